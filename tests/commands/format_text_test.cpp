/*
 * Checks ListToggle, which turns the lines of a selection into a ul or ol list or strips a list
 * that is already there. Also checks OutdentText, which removes the first blockquote or styled p
 * pair and gives no value for plain text.
 */
#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "commands/format_text.h"

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
}  // namespace

TEST(ListToggle, BuildsAndRemovesLists)
{
    struct Case {
        const char* selection;
        bool ordered;
        const char* expected;
    } cases[] = {
        {"", false, "<ul type=\"disc\">\r\n<li></li>\r\n</ul>"},
        {"one\r\ntwo", false, "<ul type=\"disc\">\r\n<li>one</li>\r\n<li>two </li>\r\n</ul>"},
        {"one\r\ntwo\r\n", false, "<ul type=\"disc\">\r\n<li>one</li>\r\n<li>two</li>\r\n</ul>"},
        {"one\r\n\r\ntwo\r\n", true, "<ol type=\"1\">\r\n<li>one</li>\r\n<li>two</li>\r\n</ol>"},
        {"a   b", false, "<ul type=\"disc\">\r\n<li>a b </li>\r\n</ul>"},
        // Removing: line breaks stay; the first tag decides which list goes.
        {"<ul type=\"disc\">\r\n<li>one</li>\r\n</ul>", false, "\r\none\r\n"},
        {"<UL type=\"disc\">\r\n<LI>one</LI>\r\n</UL>", true, "\r\none\r\n"},
        {"<ol type=\"1\">\r\n<li>x</li>\r\n</ol>", false, "\r\nx\r\n"},
    };
    // Blank lines are skipped and runs of blanks shrink. A last line with no line break after it
    // keeps a trailing blank, as in "two " and "a b ".
    for (const Case& c : cases) EXPECT_EQ(ListToggle(u(c.selection), c.ordered), u(c.expected)) << c.selection;
}

TEST(ListToggle, FollowsTheDocumentLineBreak)
{
    // The third argument is the line break put between the tags.
    EXPECT_EQ(ListToggle("one\ntwo\n", false, "\n"), "<ul type=\"disc\">\n<li>one</li>\n<li>two</li>\n</ul>");
}

TEST(OutdentText, RemovesTheFirstIndentPair)
{
    struct Case {
        const char* selection;
        const char* expected;  // nullptr: no change
    } cases[] = {
        {"plain text", nullptr},
        {"  <blockquote>\r\n  quoted\r\n</blockquote>  ", " quoted"},
        {"x <p style=\"text-align:left; margin-left:50px\">text</p> y", "x text y"},
        {"<P STYLE=\"a\">t</P>", "t"},
        {"<p style =\"x\">text</p>\r\n", "<p style =\"x\">text</p>"},  // flattened and trimmed only
        {"<blockquote cite=\"a\">q</BLOCKQUOTE>", "q"},
    };
    for (const Case& c : cases) {
        const auto result = OutdentText(u(c.selection));
        if (!c.expected)
            EXPECT_FALSE(result.has_value()) << c.selection;
        else
            EXPECT_EQ(result.value_or("<none>"), u(c.expected)) << c.selection;
    }
}
