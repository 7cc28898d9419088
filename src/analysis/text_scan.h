#pragma once

#include <QString>
#include <QStringView>

// Small search and rewrite helpers shared by the analysis passes. Each works in one
// forward sweep and builds a new string instead of editing a long text in place,
// so a pass over a large page stays linear.
namespace TextScan {

inline bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

inline char16_t asciiLower(char16_t u)
{
    return (u >= u'A' && u <= u'Z') ? char16_t(u + 32) : u;
}

// Blanks and control characters, the characters a trim removes.
inline bool isTrimmable(QChar c) { return c.unicode() <= 0x20; }

// 0-based index of needle in hay at or after from; -1 when there is none. Without
// matchCase only the ASCII letters are compared without case.
qsizetype find(QStringView hay, QStringView needle, qsizetype from, bool matchCase = false);
inline qsizetype findCS(QStringView hay, QStringView needle, qsizetype from = 0)
{
    return find(hay, needle, from, true);
}
inline qsizetype findCI(QStringView hay, QStringView needle, qsizetype from = 0)
{
    return find(hay, needle, from, false);
}
// Whether needle occurs in hay at position at (ASCII letters without case unless matchCase).
bool matchesAt(QStringView hay, qsizetype at, QStringView needle, bool matchCase = false);

// Every non-overlapping occurrence of from, left to right, replaced by to; the
// replacement is not searched again. Returns text itself (shared) when nothing matched.
QString replaceAll(const QString& text, QStringView from, QStringView to, bool matchCase = false);

// Leading and trailing blanks and control characters removed.
QStringView trimmedView(QStringView text);
inline QString trimmed(QStringView text) { return trimmedView(text).toString(); }

// Every CR LF, lone CR and lone LF turned into CR LF.
QString toCrLf(const QString& text);
// Every CR LF, lone CR and lone LF turned into lineBreak ("\r\n", "\n" or "\r").
QString convertLineBreaks(const QString& text, QStringView lineBreak);
// The first line break of text ("\r\n", "\n" or "\r"); CR LF when it has none.
QString firstLineBreak(const QString& text);

// Characters of a text counted as a reader counts them: a surrogate pair is one.
qsizetype characterCount(QStringView text);

}  // namespace TextScan
