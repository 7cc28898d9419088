#pragma once

#include "spelling/spell_checker.h"
#include "spelling/visible_words.h"

#include <QObject>
#include <QSet>
#include <QTimer>

class QMenu;
class QPoint;
class SourceEditor;

// Spell checking in the Editor view: misspelt visible words get a wavy underline (a
// Scintilla indicator, so the highlighting stays as it is). The check runs in idle time
// in chunks, the lines on screen first, and again shortly after each change.
class SpellingView : public QObject {
    Q_OBJECT

public:
    SpellingView(SourceEditor& editor, spelling::SpellChecker& checker, QObject* parent = nullptr);

    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    // Language for text with no lang around it (a dictionary name or a lang value).
    void setDefaultLanguage(const QString& language);

    // Selects the next misspelt word after the caret (whether or not underlining is on);
    // false when there is none.
    bool selectNextMisspelt();
    // The misspelt word at a UTF-16 position, or -1.
    int misspeltAt(int position);
    // Puts suggestions, "add" and "ignore" for the misspelt word at pos (widget
    // coordinates of the editor's Scintilla) at the top of menu; false when there is none.
    bool addMenuItems(QMenu& menu, const QPoint& pos, const QString& addCaption, const QString& ignoreCaption);
    // Replaces the word i by replacement as one undo step, in entities where the word
    // was written with them.
    void replaceWord(const spelling::VisibleWord& word, const QString& replacement);

    // Rechecks everything now (tests, language change).
    void recheckNow();
    bool checking() const { return pending_ < order_.size(); }

    static constexpr int kIndicator = 20;

signals:
    // A language without dictionary, once per language: which package is missing.
    void dictionaryMissing(const QString& language, const QString& package);

private:
    void restart();
    void checkChunk();
    void underline(const spelling::VisibleWord& word, bool on);
    bool wrong(const spelling::VisibleWord& word);

    SourceEditor& editor_;
    spelling::SpellChecker& checker_;
    bool enabled_ = true;
    QString defaultLanguage_ = QStringLiteral("de");
    QList<spelling::VisibleWord> words_;
    QList<qsizetype> order_;  // indexes into words_, the ones on screen first
    qsizetype pending_ = 0;
    QTimer changed_;          // a pause after typing
    QTimer idle_;             // the next chunk
    QSet<QString> reported_;  // languages whose missing dictionary was told
};
