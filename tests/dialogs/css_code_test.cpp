/*
 * Tests buildCss and normaliseCssSelector. A CssSpec holds a selector, an id flag, an array of
 * property values and link-style settings, and buildCss turns it into a CssResult with the CSS
 * text and the selector it used. Block mode wraps the rule in a style element with CRLF line
 * breaks and an HTML comment. One-line mode gives only the declarations, run together.
 */
#include "dialogs/css_code.h"

#include <gtest/gtest.h>

namespace {

TEST(CssCode, InitialBlockMode)
{
    // A default CssSpec gives the class selector .myClass with an Arial,Helvetica font family and
    // a 12px size, as the expected text shows.
    const CssResult r = buildCss(CssSpec(), false);
    EXPECT_EQ(r.css, QStringLiteral("<style type=\"text/css\">\r\n<!--\r\n.myClass{\r\nfont-family:Arial,Helvetica;\r\n"
                                    "font-size:12px;\r\n}\r\n\r\n-->\r\n</style>"));
    EXPECT_EQ(r.selector, QStringLiteral(".myClass"));
}

TEST(CssCode, InitialOneLineMode)
{
    EXPECT_EQ(buildCss(CssSpec(), true).css, QStringLiteral("font-family:Arial,Helvetica;font-size:12px;"));
}

TEST(CssCode, SelectorNormalisation)
{
    struct Case {
        const char* typed;
        bool id;
        const char* expected;
    } cases[] = {
        {".myClass", true, "#myClass"}, {"box", false, ".box"}, {"box", true, "#box"},
        {" #x ", false, ".x"},         {"..a", false, "..a"},  {"", true, "#"},
    };
    for (const Case& c : cases) EXPECT_EQ(normaliseCssSelector(c.typed, c.id), QString(c.expected)) << c.typed;

    // With useId set, the default .myClass selector is written as #myClass both in the rule and in
    // the returned selector.
    CssSpec in;
    in.useId = true;
    const CssResult r = buildCss(in, false);
    EXPECT_TRUE(r.css.contains(QStringLiteral("\r\n#myClass{\r\n")));
    EXPECT_EQ(r.selector, QStringLiteral("#myClass"));
}

TEST(CssCode, EmptySelectorBlockModeGivesOnlyTheFrame)
{
    CssSpec in;
    // A whitespace-only selector in block mode gives only the style frame. The rule and even the
    // requested link styles are left out, and the selector is returned untrimmed.
    in.selector = "  ";
    in.linkStyles = true;
    const CssResult r = buildCss(in, false);
    EXPECT_EQ(r.css, QStringLiteral("<style type=\"text/css\">\r\n<!--\r\n-->\r\n</style>"));
    EXPECT_EQ(r.selector, QStringLiteral("  "));
    // One-line mode normalises the empty selector anyway.
    EXPECT_EQ(buildCss(in, true).selector, QStringLiteral("."));
}

TEST(CssCode, EveryPropertyInOrder)
{
    CssSpec in;
    // Clearing the defaults first means every value in the output comes from this loop.
    in.properties.fill(QString());
    for (int i = 0; i < kCssPropertyCount; ++i) in.properties[i] = QStringLiteral("v%1").arg(i);
    const QString css = buildCss(in, true).css;
    QString expected;
    for (int i = 0; i < kCssPropertyCount; ++i)
        expected += cssPropertyPrefix(i) + QStringLiteral("v%1").arg(i) + (i == CssBackgroundImage ? ");" : ";");
    EXPECT_EQ(css, expected);
    // v16 lands inside url(...), so CssBackgroundImage is index 16.
    EXPECT_TRUE(css.contains(QStringLiteral("background-image:url(v16);")));
}

TEST(CssCode, BackgroundImageLineAndBlankValuesSkipped)
{
    CssSpec in;
    in.properties[CssBackgroundImage] = "img/bg.gif";
    // A whitespace-only value counts as blank and writes no declaration.
    in.properties[CssTop] = "   ";
    const QString css = buildCss(in, false).css;
    EXPECT_TRUE(css.contains(QStringLiteral("\r\nbackground-image:url(img/bg.gif);\r\n")));
    EXPECT_FALSE(css.contains(QStringLiteral("top:")));
}

TEST(CssCode, LinkStyles)
{
    CssSpec in;
    in.linkStyles = true;
    // Even with links[2] blanked, all four a: rules are written, each with its fixed bold weight,
    // colour and decoration.
    in.links[2] = " ";
    const QString css = buildCss(in, false).css;
    EXPECT_TRUE(css.endsWith(QStringLiteral(
        "}\r\n\r\na:link {font-weight:bold; color:blue; text-decoration:underline;}\r\n"
        "a:visited {font-weight:bold; color:silver; text-decoration:underline;}\r\n"
        "a:hover {font-weight:bold; color:purple; text-decoration:none; }\r\n"
        "a:active {font-weight:bold; color:black; text-decoration:underline;}\r\n-->\r\n</style>")))
        << css.toStdString();
    // One-line mode writes them too, run together.
    EXPECT_TRUE(buildCss(in, true).css.endsWith(
        QStringLiteral("}a:active {font-weight:bold; color:black; text-decoration:underline;}")));
}

}  // namespace
