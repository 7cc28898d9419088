#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <vector>

#include "text/text_ops.h"

// Rewrite helpers of the analysis passes, on top of the shared search and replace of
// text/text_ops.h. Each works in one forward sweep, so a pass over a large page stays
// linear; the "InPlace" forms rewrite the text in its own buffer (Rewriter) instead of
// building a second copy of it.
namespace TextScan {

// Rewrites a text in its own buffer in one forward sweep, so that a pass over a large
// page needs no second copy of it. The input behind the first change moves to the end
// of the buffer and the result grows from the front; input(), with the positions the
// text had before, stays readable from the read position on (what lies before it may
// already be overwritten). A result that outgrows the spare room gets a larger buffer.
class Rewriter {
public:
    // firstChange: nothing before it changes. growth: how much longer the result may get.
    Rewriter(QString& text, qsizetype firstChange, qsizetype growth);
    Rewriter(const Rewriter&) = delete;
    Rewriter& operator=(const Rewriter&) = delete;

    // The input. Held by reference: a larger buffer moves it.
    const QStringView& input() const { return in_; }
    qsizetype readPos() const { return cur_; }
    // Length of the result so far.
    qsizetype written() const { return w_; }
    // Copies the input from the read position up to pos into the result.
    void copyTo(qsizetype pos);
    // Drops the input from the read position up to pos.
    void skipTo(qsizetype pos) { cur_ = pos; }
    void put(QStringView s);
    void put(QChar c) { put(QStringView(&c, 1)); }
    // Copies the rest of the input; the text is now the result (its capacity kept).
    void finish();

private:
    void makeRoom(qsizetype len);

    QString& text_;
    QChar* buf_ = nullptr;
    qsizetype offset_ = 0;  // where input position 0 would lie in the buffer
    qsizetype n_ = 0;       // input length
    qsizetype cur_ = 0;     // read position
    qsizetype w_ = 0;       // result length
    QStringView in_;
};

// Every "<" of a text, grouped by the two characters behind it (ASCII letters folded),
// so that a search for a tag such as "<div" or "</td>" looks only at the "<" of its
// group instead of the whole text. Valid for the text it was built on; a pass that
// rewrites a text with a Rewriter may go on using it on the input, whose positions
// stay as they were.
class TagIndex {
public:
    TagIndex() = default;
    explicit TagIndex(QStringView text) { build(text); }
    void build(QStringView text);
    void clear();

    // Every position of pattern in text (ASCII letters without case unless matchCase),
    // ascending. wholeName: only where no name character (letter, digit, "-", "_", ":")
    // follows, so that "<tr" does not count "<track".
    void occurrences(QStringView text, QStringView pattern, QList<qsizetype>& out, bool matchCase = false,
                     bool wholeName = false) const;
    // The first position of pattern at or after from; -1 when there is none.
    qsizetype find(QStringView text, QStringView pattern, qsizetype from, bool matchCase = false) const;

private:
    // A "<" and the four characters after the two of its group (positions 3 to 6 behind
    // it) folded, one byte each: most tag names are told apart without reading the text.
    struct Entry {
        quint32 pos;
        quint32 tail;
    };
    static constexpr int kTailFrom = 3;
    static constexpr int kTailTo = 7;  // one past the last position held
    static quint8 tailByte(quint32 tail, qsizetype at) { return quint8(tail >> (8 * (at - kTailFrom))); }
    bool matches(QStringView text, const Entry& e, QStringView pattern, bool matchCase) const;
    bool covers(QStringView pattern) const;
    static int keyChar(QChar c)
    {
        const char16_t u = TextOps::asciiLower(c.unicode());
        return u < 128 ? int(u) : kOther;
    }
    static int keyOf(QChar a, QChar b) { return keyChar(a) * (kOther + 1) + keyChar(b); }

    static constexpr int kOther = 128;  // any character outside ASCII
    static constexpr int kBuckets = (kOther + 1) * (kOther + 1);
    bool built_ = false;
    bool usable_ = false;
    // Positions per group, ascending; kept with their storage from build to build.
    std::vector<std::vector<Entry>> groups_;
    std::vector<int> used_;  // the groups that are not empty
};

// One change of a text: removed characters at pos replaced by inserted.
struct Edit {
    qsizetype pos;
    qsizetype removed;
    QString inserted;
};
// Makes the changes on text itself in position order (the order given for equal
// positions); a change that starts inside a span already replaced is left out. edits
// is sorted on the way and the changes left out get removed = -1.
void applyEditsInPlace(QString& text, std::vector<Edit>& edits);
// what inserted into text at pos.
void insertInPlace(QString& text, qsizetype pos, QStringView what);

// TextOps::replaceAll on text itself; true when something was replaced.
bool replaceAllInPlace(QString& text, QStringView from, QStringView to, bool matchCase = false);
// convertLineBreaks on text itself.
void convertLineBreaksInPlace(QString& text, QStringView lineBreak);

// Every CR LF, lone CR and lone LF turned into CR LF.
QString toCrLf(const QString& text);
// Every CR LF, lone CR and lone LF turned into lineBreak ("\r\n", "\n" or "\r").
QString convertLineBreaks(const QString& text, QStringView lineBreak);
// The first line break of text ("\r\n", "\n" or "\r"); CR LF when it has none.
QString firstLineBreak(const QString& text);

// Characters of a text counted as a reader counts them: a surrogate pair is one.
qsizetype characterCount(QStringView text);

}  // namespace TextScan
