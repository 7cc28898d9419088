#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "text/text_ops.h"

using namespace TextOps;

// The two foldings on the same cases: ASCII folding leaves every other letter exact,
// Unicode folding does not.
TEST(TextOps, FindFoldsAsciiOnlyAndFindUnicodeFoldsEveryLetter)
{
    struct Case {
        const char* hay;
        const char* needle;
        qsizetype from;
        bool matchCase;
        qsizetype ascii, unicode;
    } cases[] = {
        {"Hello", "hello", 0, false, 0, 0},
        {"Hello", "hello", 0, true, -1, -1},
        {"xÄy", "ä", 0, false, -1, 1},
        {"GRÖSSE", "grÖsse", 0, false, 0, 0},
        {"a <DIV> <Äbc>", "<div>", 0, false, 2, 2},   // long needle (skip table)
        {"a <DIV> <Äbc>", "<äBC>", 0, false, -1, 8},
        {"abab", "ab", 1, false, 2, 2},
        {"abab", "ab", 3, false, -1, -1},
        {"abab", "ab", -5, false, 0, 0},             // below 0 counts as 0
        {"abc", "", 1, false, 1, 1},                  // an empty needle is found where the search starts
    };
    for (const Case& c : cases) {
        const QString hay = QString::fromUtf8(c.hay);
        const QString needle = QString::fromUtf8(c.needle);
        EXPECT_EQ(find(hay, needle, c.from, c.matchCase), c.ascii) << c.hay << " / " << c.needle;
        EXPECT_EQ(findUnicode(hay, needle, c.from, c.matchCase), c.unicode) << c.hay << " / " << c.needle;
    }
    EXPECT_TRUE(matchesAt(u"x<Td>", 1, u"<tD>"));
    EXPECT_FALSE(matchesAt(u"x<Td>", 1, u"<tD>", true));
    EXPECT_FALSE(matchesAt(u"x<Td", 1, u"<td>"));  // runs past the end
}

TEST(TextOps, ReplaceAllCountsAndNeverSearchesTheReplacementAgain)
{
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        bool matchCase;
        const char* ascii;
        int asciiCount;
        const char* unicode;
        int unicodeCount;
    } cases[] = {
        {"aAa", "a", "aa", false, "aaaaaa", 3, "aaaaaa", 3},
        {"aAa", "a", "b", true, "bAb", 2, "bAb", 2},
        {"Ärger ärger", "ä", "ae", false, "Ärger aerger", 1, "aerger aerger", 2},
        {"<LI>x</li>", "<li>", "", false, "x</li>", 1, "x</li>", 1},
        {"aaa", "", "x", false, "aaa", 0, "aaa", 0},
        {"abc", "x", "y", false, "abc", 0, "abc", 0},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        int n = -1;
        EXPECT_EQ(replaceAll(text, QString::fromUtf8(c.from), QString::fromUtf8(c.to), c.matchCase, &n),
                  QString::fromUtf8(c.ascii))
            << c.text;
        EXPECT_EQ(n, c.asciiCount) << c.text;
        EXPECT_EQ(replaceAllUnicode(text, QString::fromUtf8(c.from), QString::fromUtf8(c.to), c.matchCase, &n),
                  QString::fromUtf8(c.unicode))
            << c.text;
        EXPECT_EQ(n, c.unicodeCount) << c.text;
    }
    // Nothing replaced: the text itself comes back, not a copy.
    const QString page = QString::fromLatin1("<p>text</p>");
    EXPECT_EQ(replaceAll(page, u"<div", u"<span").constData(), page.constData());
    EXPECT_EQ(replaceAllUnicode(page, u"<div", u"<span").constData(), page.constData());
}

TEST(TextOps, CaseChangesAndBlanksAreAsciiOnly)
{
    EXPECT_EQ(asciiLower(QString::fromUtf8("<TD>ÄÖÜ Größe")), QString::fromUtf8("<td>ÄÖÜ größe"));
    EXPECT_EQ(asciiUpper(QString::fromUtf8("<td>äöü Größe")), QString::fromUtf8("<TD>äöü GRößE"));

    EXPECT_TRUE(isBlank(QString()));
    EXPECT_TRUE(isBlank(QStringLiteral(" \r\n\t \x01")));
    EXPECT_FALSE(isBlank(QStringLiteral("  x ")));
    EXPECT_FALSE(isBlank(QString(QChar(0xA0))));  // a no-break space is no blank here
    EXPECT_EQ(trimmed(QStringLiteral("\t\x1f a b \r\n")), QStringLiteral("a b"));
    EXPECT_EQ(trimmed(QString(QChar(0xA0)) + u'x'), QString(QChar(0xA0)) + u'x');
    EXPECT_EQ(trimmedView(u"   "), QStringView());
}
