/*
 * Checks FirstTag, which cuts the text from the first < to the first >, and FlattenWhitespace,
 * which drops line breaks and tabs and halves runs of blanks in a fixed number of passes.
 */
#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "commands/tag_text.h"

TEST(FirstTag, TakesFromFirstOpenToFirstClose)
{
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"x <b>y</b>", "<b>"},
        {"abc>def", "abc>"},      // no "<": from the start
        {"a>b<c>", ""},           // first ">" before the first "<"
        {"<p style=\"x\">", "<p style=\"x\">"},
        {"no tag", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FirstTag(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
}

TEST(FlattenWhitespace, JoinsLinesAndShortensBlankRuns)
{
    // Tabs and line breaks vanish with no blank left in their place, so b, c and d run together,
    // and the two blanks after the break become one.
    EXPECT_EQ(FlattenWhitespace("a\r\n  b\tc\nd"), "a bcd");
    EXPECT_EQ(FlattenWhitespace("a   b"), "a b");
    EXPECT_EQ(FlattenWhitespace("a" + QString(64, ' ') + "b"), "a b");
    // Six halving passes leave two blanks of a run of 65.
    EXPECT_EQ(FlattenWhitespace("a" + QString(65, ' ') + "b"), "a  b");
    EXPECT_EQ(FlattenWhitespace(QString::fromUtf8("ä  \r\n ö")), QString::fromUtf8("ä ö"));
}
