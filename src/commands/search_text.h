#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Search state of the main window: lives for the whole run, also across documents.
struct SearchState {
    QString LastFindText;   // text of the last search started in the find dialog
    int FindNextStart = 0;  // 1-based position from which Find next continues
    bool SearchMatchCase = false;
    bool SearchWholeWord = false;
};

// A hit as a 1-based position; 0 when there is none.
struct SearchHit {
    int position = 0;
    int length = 0;
    bool found() const { return position > 0; }
};

// Find in the dialog: from the start of text, or just after the selection when one
// is given (selStart 0-based, selLength > 0). Records the text and options in state;
// a hit moves FindNextStart just past the hit's first character.
SearchHit FindFromDialog(const QString& text, const QString& what, bool matchCase, bool wholeWord,
                         int selStart, int selLength, SearchState& state);

// Find next: continues at FindNextStart and wraps to the beginning once, so every
// occurrence is reached in turn ("ab" in "ababab" gives 1, 3, 5, 1, ...). After a
// hit FindNextStart is just past the hit's first character; without one it is 1.
// Returns no hit (and leaves state alone) when LastFindText is blank or text empty:
// the command then does nothing.
std::optional<SearchHit> FindNext(const QString& text, SearchState& state);

// Find in the replace dialog: whole word off, the dialog's match case; start as in
// FindFromDialog. Sets SearchWholeWord false and SearchMatchCase; keeps the rest.
SearchHit FindForReplace(const QString& text, const QString& what, bool matchCase, int selStart,
                         int selLength, SearchState& state);

// Every occurrence of what replaced by with, in one pass. Without matchCase letters
// are compared without case (all letters, not only ASCII). count receives the number
// of replacements.
QString ReplaceAllText(const QString& text, const QString& what, const QString& with, bool matchCase,
                       int* count = nullptr);

// Go to line: the answer read as a decimal integer (blanks around it allowed), or
// empty when it is not one. ClampLine lowers it to lineCount and raises a negative
// number to 0; the result is the 1-based line (0 meaning the first line too).
std::optional<int> ParseLineNumber(const QString& answer);
int ClampLine(int number, int lineCount);

// The completion list: 52 items in list order and the text each inserts.
struct CompletionItem {
    QString item;
    QString insert;
};
const QList<CompletionItem>& CompletionItems();
