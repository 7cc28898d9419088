/*
 * Covers the table code builder. repairTableSpec forces the rows, border and colspan boxes into
 * accepted values. buildTableHtml writes upper-case TABLE, TR and TD markup with CRLF breaks from
 * a TableSpec. The file also covers the ASCII-only lower-casing and the check for a table element
 * found in the browser view. A default TableSpec gives one row and one column, left/top cells, and
 * zero spacing, padding and border.
 */
#include "dialogs/table_code.h"
#include "text/text_ops.h"

#include <gtest/gtest.h>

namespace {

// The default cell is aligned left and top. Every attribute is followed by a space, which is why a
// space always stands before >.
const QString kCell = QStringLiteral("<TD align=\"left\" valign=\"top\" >&nbsp;</TD>\r\n");

TEST(TableCode, InitialValuesOneByOne)
{
    TableSpec in;
    repairTableSpec(in);
    EXPECT_EQ(buildTableHtml(in),
              QStringLiteral("\r\n<TABLE cellspacing=\"0\" cellpadding=\"0\" border=\"0\" >\r\n\r\n<TR>\r\n") + kCell +
                  QStringLiteral("</TR>\r\n</TABLE>\r\n"));
}

// Rows and columns are 2 here, with no repair. Each row puts one CRLF in front of all rows, right
// after the table head, so two rows give three breaks in a row there.
TEST(TableCode, EveryRowAddsALineBreakInFront)
{
    TableSpec in;
    in.rows = "2";
    in.cols = "2";
    const QString row = QStringLiteral("<TR>\r\n") + kCell + kCell + QStringLiteral("</TR>\r\n");
    EXPECT_EQ(buildTableHtml(in),
              QStringLiteral("\r\n<TABLE cellspacing=\"0\" cellpadding=\"0\" border=\"0\" >\r\n\r\n\r\n") + row + row +
                  QStringLiteral("</TABLE>\r\n"));
}

// Width is trimmed to 100%, while bgcolor "#FF0000 " and cell width " 10" are written as typed. An
// empty border drops that attribute, and empty cell align and valign drop theirs, which leaves
// bgcolor first in the TD.
TEST(TableCode, AttributesInOrderTrimmedOrAsTyped)
{
    TableSpec in;
    in.width = " 100% ";
    in.height = "50";
    in.align = "center";
    in.bgcolor = "#FF0000 ";
    in.border = "";
    in.cellAlign = "";
    in.cellValign = "";
    in.cellBgcolor = "red";
    in.colspan = "2";
    in.rowspan = "3";
    in.cellWidth = " 10";
    in.cellHeight = "20";
    in.cols = "1";
    const QString html = buildTableHtml(in);
    EXPECT_TRUE(html.contains(QStringLiteral(
        "<TABLE width=\"100%\" height=\"50\" cellspacing=\"0\" cellpadding=\"0\" align=\"center\" bgcolor=\"#FF0000 \" >")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral(
        "<TD bgcolor=\"red\" colspan=\"2\" rowspan=\"3\" width=\" 10\" height=\"20\" >&nbsp;</TD>")))
        << html.toStdString();
}

TEST(TableCode, EmptyCellBoxesGiveBareCell)
{
    TableSpec in;
    in.cellAlign = "";
    // A valign of a single space counts as empty and is left out like the empty align.
    in.cellValign = " ";
    EXPECT_TRUE(buildTableHtml(in).contains(QStringLiteral("<TD >&nbsp;</TD>\r\n")));
}

TEST(TableCode, Repairs)
{
    // Each case gives inputs and what repair leaves. Rows that are not a number become 1 and are
    // capped at 1000 (5000 becomes 1000). A border that is not a number, or too large, becomes 0.
    // Colspan is cleared unless it parses as a whole number. Surrounding spaces stay when the
    // number parses. Negative rows and border stay as typed. 1e3 and 0x10 do not count as numbers.
    struct Case {
        const char* rows;
        const char* border;
        const char* colspan;
        const char* rowsAfter;
        const char* borderAfter;
        const char* colspanAfter;
    } cases[] = {
        {"abc", "x", "y", "1", "0", ""},
        {"", "", "", "1", "", ""},
        {" 3 ", " 2 ", " 4", " 3 ", " 2 ", " 4"},
        {"-2", "-1", "2.5", "-2", "-1", ""},
        {"5000", "1", "", "1000", "1", ""},
        {"99999999999999", "99999999999999", "", "1000", "0", ""},
        {"1e3", "0x10", "", "1", "0", ""},
    };
    for (const Case& c : cases) {
        TableSpec in;
        in.rows = c.rows;
        in.border = c.border;
        in.colspan = c.colspan;
        repairTableSpec(in);
        EXPECT_EQ(in.rows, QString(c.rowsAfter)) << c.rows;
        EXPECT_EQ(in.border, QString(c.borderAfter)) << c.border;
        EXPECT_EQ(in.colspan, QString(c.colspanAfter)) << c.colspan;
    }
}

TEST(TableCode, RepairedBorderIsWritten)
{
    TableSpec in;
    in.border = "x";
    repairTableSpec(in);
    // The 0 that repair puts into the border box is the value the builder writes.
    EXPECT_TRUE(buildTableHtml(in).contains(QStringLiteral("border=\"0\" ")));
}

TEST(TableCode, ZeroOrNegativeCountsGiveOnlyTheTableTags)
{
    TableSpec in;
    in.rows = "0";
    // With no rows there is no TR and no extra break. Negative columns still give TR pairs, but
    // with no cells inside.
    EXPECT_EQ(buildTableHtml(in),
              QStringLiteral("\r\n<TABLE cellspacing=\"0\" cellpadding=\"0\" border=\"0\" >\r\n</TABLE>\r\n"));
    in.rows = "2";
    in.cols = "-3";
    EXPECT_EQ(buildTableHtml(in), QStringLiteral("\r\n<TABLE cellspacing=\"0\" cellpadding=\"0\" border=\"0\" >\r\n"
                                                   "\r\n\r\n<TR>\r\n</TR>\r\n<TR>\r\n</TR>\r\n</TABLE>\r\n"));
}

TEST(TableCode, CapAtMaximum)
{
    TableSpec in;
    in.rows = "1000";
    in.cols = "2";
    repairTableSpec(in);
    // 1000 is the repair cap, and building at the cap writes that many rows.
    EXPECT_EQ(buildTableHtml(in).count(QStringLiteral("<TR>")), 1000);
}

TEST(TableCode, AsciiLowerKeepsUmlauts)
{
    // Only A to Z are lowered, so Ä, Ö and Ü stay upper case while G becomes g.
    EXPECT_EQ(TextOps::asciiLower(QStringLiteral("<TD bgcolor=\"#FF0000\">ÄÖÜ Größe</TD>")),
              QStringLiteral("<td bgcolor=\"#ff0000\">ÄÖÜ größe</td>"));
}

TEST(TableCode, LastFoundTable)
{
    // The match ignores case and needs a TABLE start tag; a TR alone, blanks and a null string
    // give false.
    EXPECT_TRUE(lastFoundIsTable(QStringLiteral("<TABLE border=1><tr><td>x</td></tr></TABLE>")));
    EXPECT_TRUE(lastFoundIsTable(QStringLiteral("<table>")));
    EXPECT_FALSE(lastFoundIsTable(QStringLiteral("<TR><td>x</td></TR>")));
    EXPECT_FALSE(lastFoundIsTable(QStringLiteral("   ")));
    EXPECT_FALSE(lastFoundIsTable(QString()));
    // The default table offered in the browser view is already lower case.
    EXPECT_EQ(defaultBrowserTableHtml(), QStringLiteral("<table><tr><td>New Table</td></tr></table>"));
}

}  // namespace
