/*
 * Checks the font helpers: the size list and the value sent for a chosen index, the span and font
 * tag pairs built from the toolbar boxes or the font dialog, and which font the toolbar picks for
 * a wanted name. TagPair carries the open and close tags that WrapInTags puts around a text.
 */
#include <gtest/gtest.h>

#include "commands/font_span_code.h"

TEST(FontSpan, SizeIndexMapping)
{
    const QStringList& items = FontSizeItems();
    ASSERT_EQ(items.size(), 11);
    EXPECT_EQ(items[kDefaultFontSizeIndex], QStringLiteral("10"));
    struct Case {
        const char* item;
        const char* sent;
    };
    const Case cases[] = {{"8", "0"}, {"10", "2"}, {"24", "9"}, {"", "10"}};
    for (const Case& c : cases)
        EXPECT_EQ(FontSizeCommandValue(items.indexOf(QString::fromUtf8(c.item))), QString::fromUtf8(c.sent)) << c.item;
}

TEST(FontSpan, ToolbarSpanKeepsLabelsOfEmptyBoxes)
{
    const TagPair full = ToolbarSpanTags(QStringLiteral("Arial"), QStringLiteral("10"), QStringLiteral("#000000"));
    EXPECT_EQ(full.open, QStringLiteral("<span style=\"font-family:Arial;font-size:10px;color:#000000\">"));
    EXPECT_EQ(full.close, QStringLiteral("</span>"));
    EXPECT_EQ(ToolbarSpanStyle(QString(), QString(), QStringLiteral("#FF0000")),
              QStringLiteral("font-family:;font-size:px;color:#FF0000"));
}

TEST(FontSpan, FontDialogPairs)
{
    const TagPair font = FontDialogTags(true, QStringLiteral("Times"), QStringLiteral("12"), QStringLiteral("#0000FF"));
    // The two blanks after font are part of the expected text, so the tag is compared character
    // for character.
    EXPECT_EQ(font.open, QStringLiteral("<font  face=\"Times\" size=\"12\" color=\"#0000FF\">"));
    EXPECT_EQ(font.close, QStringLiteral("</font>"));
    const TagPair span = FontDialogTags(false, QStringLiteral("Times"), QStringLiteral("12"), QStringLiteral("#0000FF"));
    EXPECT_EQ(WrapInTags(span, QStringLiteral("x")),
              QStringLiteral("<span style=\" font-family: Times; font-size: 12px; color: #0000FF\">x</span>"));
}

TEST(FontSpan, ToolbarFontChoice)
{
    const QStringList fonts = {QStringLiteral("Arial Black"), QStringLiteral("arial"), QStringLiteral("Arial Narrow"),
                               QStringLiteral("Courier")};
    // The name equal to Arial in another case wins over names that only begin with it. With no
    // Arial at all, index 0 comes back, and an empty list gives -1.
    EXPECT_EQ(ToolbarFontIndex(fonts, QStringLiteral("Arial")), 1);
    EXPECT_EQ(ToolbarFontIndex({QStringLiteral("Arial Black"), QStringLiteral("Liberation Arial Sans"),
                                QStringLiteral("Courier")},
                               QStringLiteral("Arial")),
              1);
    EXPECT_EQ(ToolbarFontIndex({QStringLiteral("Courier"), QStringLiteral("Times")}, QStringLiteral("Arial")), 0);
    EXPECT_EQ(ToolbarFontIndex({}, QStringLiteral("Arial")), -1);
}
