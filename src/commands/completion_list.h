#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QTimer;
class QWidget;
class SourceEditor;

// The tag completion list of the source editor (SynCompletionProposal1, title
// "Html"): opens 500 ms after "<" is typed and on Ctrl+Space, shows the items that
// start with the word typed before the caret, and on Tab or Enter replaces that word
// by the item's text (CompletionItems()). "(", ")", "[", "]", "." and blanks end a word.
class TCompletionList : public QObject {
    Q_OBJECT

public:
    explicit TCompletionList(SourceEditor* editor);

    static constexpr int kListId = 1;
    static constexpr int kDelayMs = 500;

    // The typed word before the caret and where it starts (UTF-16 position).
    struct Word {
        int start = 0;
        QString text;
    };
    Word typedWord() const;
    // Item texts that match a typed word (all of them for an empty word).
    static QStringList matchingItems(const QString& word);
    // Opens the list for the current word; false when nothing matches.
    bool showList();
    // Inserts the text of the item in place of the typed word.
    void complete(const QString& item);
    QTimer* timer() const { return timer_; }

private:
    void charAdded(int ch);

    SourceEditor* editor_;
    QTimer* timer_;
    QWidget* title_ = nullptr;  // the list's title strip, made when the list first shows
};
