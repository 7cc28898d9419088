#pragma once

#include <QString>
#include <QStringView>

// The text helpers every folder shares. Two kinds of "without case" live here on
// purpose and keep their own names:
//   - ASCII folding (find, matchesAt, replaceAll, asciiLower): only A-Z and a-z are
//     compared without case, every other character exactly. What tag and attribute
//     names need, and the markup commands rely on it ("Ä" never matches "ä").
//   - Unicode folding (findUnicode, replaceAllUnicode): every letter as Qt folds it,
//     for what the user typed into a search box.
// Searches are linear; positions are 0-based UTF-16 indexes.
namespace TextOps {

inline bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

inline char16_t asciiLower(char16_t u) { return (u >= u'A' && u <= u'Z') ? char16_t(u + 32) : u; }
inline char16_t asciiUpper(char16_t u) { return (u >= u'a' && u <= u'z') ? char16_t(u - 32) : u; }
// A-Z to a-z (and back); every other character keeps its case ("Ä" stays "Ä").
QString asciiLower(QStringView text);
QString asciiUpper(QStringView text);

// Index of needle in hay at or after from (below 0 counts as 0); -1 when there is
// none. An empty needle is found at from when from lies within hay. Without matchCase
// only the ASCII letters are compared without case.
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

// find with every letter compared without case unless matchCase (Unicode folding).
qsizetype findUnicode(QStringView hay, QStringView needle, qsizetype from, bool matchCase = false);

// Every non-overlapping occurrence of from, left to right, replaced by to; the
// replacement is not searched again. ASCII letters without case unless matchCase.
// Returns text itself (shared) when nothing matched or from is empty; count, when
// given, receives the number of replacements.
QString replaceAll(const QString& text, QStringView from, QStringView to, bool matchCase = false,
                   int* count = nullptr);
// The same with every letter compared without case unless matchCase (Unicode folding).
QString replaceAllUnicode(const QString& text, QStringView from, QStringView to, bool matchCase = false,
                          int* count = nullptr);

// Blanks and control characters (code <= 32), the characters a trim removes.
inline bool isBlankChar(QChar c) { return c.unicode() <= 0x20; }
// Nothing but blanks and control characters (or empty).
bool isBlank(QStringView text);
// Leading and trailing blanks and control characters removed.
QStringView trimmedView(QStringView text);
inline QString trimmed(QStringView text) { return trimmedView(text).toString(); }

}  // namespace TextOps
