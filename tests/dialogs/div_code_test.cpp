/*
 * Tests the text builders behind the div, special-character and doctype dialogs, without any
 * widgets. DivTag turns id, class, style and alignment fields into opening and closing tags.
 * FindStyleRule and CollectStyleBlocks search a document's style elements. EntityButtons and
 * NumericCharRef supply character codes, and DocTypeDeclaration gives the declaration for a
 * version.
 */
#include <gtest/gtest.h>

#include "dialogs/div_code.h"
#include "dialogs/doctype_code.h"
#include "dialogs/special_code.h"

TEST(DivTag, Cases)
{
    struct Case {
        bool span;
        const char* id;
        const char* cls;
        const char* style;
        const char* align;
        const char* expected;
    };
    const Case cases[] = {
        {false, "", "", "width: 600px; margin: 0px auto", "center",
         "<div style=\"width: 600px; margin: 0px auto; display:block; text-align: center\">"},
        {false, "#main", ".box", "", "", "<div id=\"main\" class=\"box\">"},
        {false, " ", "a.b.c", "", "", "<div class=\"ab.c\">"},
        {true, "", "", "", "right", "<span style=\" text-align: right\">"},
        {true, "", "", "  color:red  ", "", "<span style=\"color:red\">"},
        {true, "", "", "", "", "<span>"},
    };
    for (const Case& c : cases) {
        const DivResult r = DivTag({c.span, QString::fromUtf8(c.id), QString::fromUtf8(c.cls),
                                    QString::fromUtf8(c.style), QString::fromUtf8(c.align)});
        EXPECT_EQ(r.openTag, QString::fromUtf8(c.expected));
        EXPECT_EQ(r.closeTag, c.span ? QStringLiteral("</span>") : QStringLiteral("</div>"));
    }
    // The result also returns the cleaned id and class, without marker or spaces, which the dialog
    // writes back into its fields.
    const DivResult r = DivTag({false, QStringLiteral(" #main "), QStringLiteral(".box"), {}, {}});
    EXPECT_EQ(r.id, QStringLiteral("main"));
    EXPECT_EQ(r.cls, QStringLiteral("box"));
}

TEST(StyleLookup, RuleAndBlocks)
{
    const QString source = QStringLiteral(
        "<STYLE type=\"text/css\">\n.box { color: red; }\n#main{margin:0}\n</Style>\n<p class=\"box\">x</p>\n"
        "<style>.other{}</style>");
    // Style tags match in any letter case, but the selector does not ("Box" finds nothing). A
    // match returns the whole rule through its closing brace.
    EXPECT_EQ(FindStyleRule(source, QStringLiteral("box"), false), QStringLiteral(".box { color: red; }"));
    EXPECT_EQ(FindStyleRule(source, QStringLiteral("main"), true), QStringLiteral("#main{margin:0}"));
    EXPECT_EQ(FindStyleRule(source, QStringLiteral("Box"), false), QString());
    // A rule with no closing brace yields nothing.
    EXPECT_EQ(FindStyleRule(QStringLiteral(".box { open"), QStringLiteral("box"), false), QString());
    // Each style element is copied from its opening to its closing tag, with CRLF appended after
    // each one.
    EXPECT_EQ(CollectStyleBlocks(source),
              QStringLiteral("<STYLE type=\"text/css\">\n.box { color: red; }\n#main{margin:0}\n</Style>\r\n"
                             "<style>.other{}</style>\r\n"));
    // An unclosed style element is not collected.
    EXPECT_EQ(CollectStyleBlocks(QStringLiteral("<style> unclosed")), QString());
}

TEST(SpecialChars, EntitiesAndNumericCodes)
{
    const auto& buttons = EntityButtons();
    // 24 buttons; index 8 is the non-breaking space, shown with the caption Space.
    ASSERT_EQ(buttons.size(), 24);
    EXPECT_EQ(buttons[8].caption, QStringLiteral("Space"));
    EXPECT_EQ(buttons[8].code, QStringLiteral("&nbsp;"));
    EXPECT_EQ(buttons.last().caption, QStringLiteral("Ø"));
    EXPECT_EQ(buttons.last().code, QStringLiteral("&empty;"));
    // Only the first character counts (the trailing space is ignored), and it is written as a
    // decimal code point.
    EXPECT_EQ(NumericCharRef(QStringLiteral("€ ")), QStringLiteral("&#8364;"));
    EXPECT_EQ(NumericCharRef(QStringLiteral("$")), QStringLiteral("&#36;"));
    EXPECT_EQ(NumericCharRef(QString()), QString());
    // A character outside the BMP gives one code point, 128512, not its two UTF-16 units.
    EXPECT_EQ(NumericCharRef(QString::fromUcs4(U"\U0001F600")), QStringLiteral("&#128512;"));
}

TEST(DocType, Declarations)
{
    // Radio index 0 is HTML5 and index 1 is HTML 4.01 Transitional. Each declaration ends in CRLF,
    // and version 0 has no declaration.
    EXPECT_EQ(DocTypeDeclaration(HtmlVersionForIndex(0)), QStringLiteral("<!DOCTYPE html>\r\n"));
    EXPECT_EQ(DocTypeDeclaration(HtmlVersionForIndex(1)),
              QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"));
    EXPECT_EQ(DocTypeDeclaration(0), QString());
}
