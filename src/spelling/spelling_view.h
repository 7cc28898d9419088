#pragma once

#include "spelling/spell_checker.h"
#include "spelling/visible_words.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <memory>
#include <vector>

class QMenu;
class QPoint;
class SourceEditor;

// Spell checking in the Editor view: misspelt visible words get a wavy underline (a
// Scintilla indicator, so the highlighting stays as it is).
//
// The first check reads the page in idle time in slices, checking the runs on screen
// before the others. After that, typing inside a run of text rechecks only that run (or
// its changed lines); an edit that can change the page's structure (a '<' or '>', a
// quote of an attribute, anything outside a known run) reads the page again after a
// pause in typing.
class SpellingView : public QObject {
    Q_OBJECT

public:
    SpellingView(SourceEditor& editor, spelling::SpellChecker& checker, QObject* parent = nullptr);

    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    // Language for text with no lang around it (a dictionary name or a lang value).
    void setDefaultLanguage(const QString& language);
    QString defaultLanguage() const { return defaultLanguage_; }

    // Selects the next misspelt word after the caret (whether or not underlining is on);
    // false when there is none.
    bool selectNextMisspelt();
    // Puts suggestions, "add" and "ignore" for the misspelt word at pos (widget
    // coordinates of the editor's Scintilla) at the top of menu; false when there is none.
    bool addMenuItems(QMenu& menu, const QPoint& pos, const QString& addCaption, const QString& ignoreCaption);
    // Replaces the word by replacement as one undo step, in entities where the word was
    // written with them.
    void replaceWord(const spelling::VisibleWord& word, const QString& replacement);

    // Adds word to the personal list and checks the page again.
    void addToDictionary(const QString& word);

    // Reads and checks everything now (tests, language change).
    void recheckNow();
    bool checking() const { return scanner_ != nullptr || !unchecked_.empty(); }
    // Handles the edits made since the last call now instead of in the next event-loop turn.
    void processEditsNow() { processEdits(); }
    // The dictionary names of the page's text, as found by the last complete reading.
    QStringList pageLanguages() const { return languages_; }

    static constexpr int kIndicator = 20;

signals:
    // A language without dictionary, once per language: which package is missing.
    void dictionaryMissing(const QString& language, const QString& package);
    // The set of the page's languages changed (after a complete reading).
    void pageLanguagesChanged(const QStringList& languages);
    // A word went to the personal list.
    void wordAdded();

private:
    struct Edit {
        qsizetype position = 0;  // UTF-16
        qsizetype inserted = 0;
        qsizetype removed = 0;
        bool structural = false;  // a '<' or '>' among the characters
        bool quote = false;
    };

    void restart();
    void checkSlice();
    void modified(int bytePos, int type, const char* text, int byteLength);
    void processEdits();
    void checkRange(qsizetype from, qsizetype to, const QString& language);
    void clearRange(qsizetype from, qsizetype to);
    void clearFrom(qsizetype from);  // to the end of the text
    void underline(const spelling::VisibleWord& word);
    bool wrong(const spelling::VisibleWord& word);
    qsizetype runAt(qsizetype from, qsizetype to) const;
    QString textRange(qsizetype from, qsizetype to) const;
    int bytePos(qsizetype position) const;
    // The words of the source range [from, to), a run of text in language.
    QList<spelling::VisibleWord> wordsIn(qsizetype from, qsizetype to, const QString& language) const;
    // The page's runs of text: the kept ones when they are current, else read afresh.
    QList<spelling::TextRun> currentRuns() const;

    SourceEditor& editor_;
    spelling::SpellChecker& checker_;
    bool enabled_ = true;
    QString defaultLanguage_ = QStringLiteral("de");

    // The runs of the last complete reading, kept in step with edits since.
    QList<spelling::TextRun> runs_;
    bool runsCurrent_ = false;  // runs_ hold the whole page as it is
    QStringList languages_;
    // A reading in progress: its runs so far, those not checked yet, and where the
    // underlines have been cleared up to.
    std::unique_ptr<spelling::VisibleTextScanner> scanner_;
    QList<spelling::TextRun> scanned_;
    std::deque<qsizetype> unchecked_;  // indexes into scanned_, taken from the front
    qsizetype clearedTo_ = 0;

    std::vector<Edit> edits_;
    bool sawChange_ = false;
    qsizetype removing_ = 0;  // UTF-16 length of the text about to be deleted
    bool removingStructural_ = false;
    bool removingQuote_ = false;

    // The position bytePos converted last (line -1: none since the text changed).
    mutable long lastLine_ = -1;
    mutable qsizetype lastPosition_ = 0;
    mutable long lastByte_ = 0;

    QTimer changed_;  // a pause after a structural edit
    QTimer idle_;     // the next slice of the first reading
    QTimer edited_;   // edits of one event-loop turn, handled together
    QSet<QString> reported_;  // languages whose missing dictionary was told
};
