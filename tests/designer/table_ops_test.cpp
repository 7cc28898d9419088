// Table structure operations of the Browser view on a real page: the table after each.
#include <gtest/gtest.h>

#include "designer/engine.h"
#include "designer/engine_elements.h"
#include "engine_fixture.h"

using namespace enginetest;
using Outcome = EngineElements::TableOutcome;

namespace {

const QByteArray kThreeRows =
    "<html><body><table id=\"t\">"
    "<tr><td id=\"c00\">a</td><td id=\"c01\">b</td></tr>"
    "<tr><td id=\"c10\">c</td><td id=\"c11\">d</td></tr>"
    "<tr><td id=\"c20\">e</td><td id=\"c21\">f</td></tr>"
    "</table><p id=\"p\">text</p><img id=\"i\" src=\"x.png\"></body></html>";

// The table as rows separated by "/", cells by "|", spans as "^c2" and "^r2".
std::string tableShape(Engine& e)
{
    return runIsolated(e, "(function(){var t=document.getElementById('t');"
                          "return Array.prototype.map.call(t.rows,function(r){"
                          "return Array.prototype.map.call(r.cells,function(c){"
                          "return c.innerText+(c.colSpan>1?'^c'+c.colSpan:'')+(c.rowSpan>1?'^r'+c.rowSpan:'');"
                          "}).join('|');}).join('/');})()")
        .toString()
        .toStdString();
}

// A selection from the start of one element's text to the end of another's.
void selectAcross(Engine& e, const QString& fromId, const QString& toId)
{
    runIsolated(e, QStringLiteral("(function(){var r=document.createRange();"
                                  "r.setStart(document.getElementById('%1').firstChild,0);"
                                  "var t=document.getElementById('%2').firstChild;r.setEnd(t,t.length);"
                                  "var s=getSelection();s.removeAllRanges();s.addRange(r);})()")
                       .arg(fromId, toId));
}

ElementHandle cellOf(EngineElements& el, Engine& e, const QString& id)
{
    selectText(e, id, 0, 1);
    const auto sel = el.selection();
    return sel ? sel->element : ElementHandle{};
}

}  // namespace

TEST(TableOperations, SplitCell)
{
    Engine& e = loadBare("split.html", kThreeRows);
    EngineElements el(e);
    // A cell without a span: the new cell after it, the same column widened elsewhere.
    EXPECT_EQ(el.splitCell(cellOf(el, e, "c10")), Outcome::Done);
    EXPECT_EQ(tableShape(e), "a^c2|b/c|Splitted cell|d/e^c2|f");

    // A cell with a span gives one column to the new cell; the other rows stay.
    EXPECT_EQ(el.splitCell(cellOf(el, e, "c00")), Outcome::Done);
    EXPECT_EQ(tableShape(e), "a|Splitted cell|b/c|Splitted cell|d/e^c2|f");

    loadBare("split2.html", kThreeRows);
    EXPECT_EQ(el.splitCell(cellOf(el, e, "c01")), Outcome::Done);
    EXPECT_EQ(tableShape(e), "a|b|Splitted cell/c|d^c2/e|f^c2");

    // After a full-width row (a rule across an index) the same column widens, not the first.
    loadBare("split3.html", "<html><body><table id=\"t\"><tr><td>a</td><td id=\"b\">b</td></tr>"
                            "<tr><td colspan=\"2\">hr</td></tr><tr><td>c</td><td>d</td></tr>"
                            "<tr><td>e</td><td>f</td></tr></table></body></html>");
    EXPECT_EQ(el.splitCell(cellOf(el, e, "b")), Outcome::Done);
    EXPECT_EQ(tableShape(e), "a|b|Splitted cell/hr^c3/c|d^c2/e|f^c2");
}

TEST(TableOperations, InsertRowAndCell)
{
    Engine& e = loadBare("insert.html", kThreeRows);
    EngineElements el(e);
    const ElementHandle c00 = cellOf(el, e, "c00");
    const auto row0 = el.enclosing(c00, "TR");
    ASSERT_TRUE(row0);
    const std::string n = "This is a new inserted row";
    EXPECT_EQ(el.insertRowBeside(*row0, 1), Outcome::Done);
    EXPECT_EQ(tableShape(e), "a|b/" + n + "|" + n + "/c|d/e|f");
    EXPECT_EQ(el.insertRowBeside(*row0, -1), Outcome::Done);   // the dialog's close box: at the end
    EXPECT_EQ(el.insertRowBeside(*row0, 0), Outcome::Done);
    EXPECT_EQ(tableShape(e), n + "|" + n + "/a|b/" + n + "|" + n + "/c|d/e|f/" + n + "|" + n);

    loadBare("insert2.html", kThreeRows);
    const std::string c = "This is a new inserted cell";
    EXPECT_EQ(el.insertCellBeside(cellOf(el, e, "c00"), 1), Outcome::Done);
    EXPECT_EQ(el.insertCellBeside(cellOf(el, e, "c11"), 1), Outcome::Done);   // after the last: appended
    EXPECT_EQ(el.insertCellBeside(cellOf(el, e, "c20"), 0), Outcome::Done);
    EXPECT_EQ(tableShape(e), "a|" + c + "|b/c|d|" + c + "/" + c + "|e|f");
    const auto row = el.enclosing(cellOf(el, e, "c00"), "TR");
    ASSERT_TRUE(row);
    EXPECT_EQ(el.insertCellBeside(*row, 1), Outcome::NotACell);
}

TEST(TableOperations, MergeBelowAndSplitIntoTwoRows)
{
    Engine& e = loadBare("rows.html", kThreeRows);
    EngineElements el(e);
    selectText(e, "c10", 0, 1);
    EXPECT_EQ(el.mergeWithCellBelow(), Outcome::Done);
    EXPECT_EQ(tableShape(e), "a|b/c e^r2|d/f");
    // Splitting the two-row cell gives its lower row back as a new cell.
    selectText(e, "c10", 0, 1);
    EXPECT_EQ(el.splitIntoTwoRows(), Outcome::Done);
    EXPECT_EQ(tableShape(e), "a|b/c e|d/Splitted row.|f");

    // A cell in the last row has nothing below it.
    selectText(e, "c21", 0, 1);
    EXPECT_EQ(el.mergeWithCellBelow(), Outcome::Nothing);
    EXPECT_EQ(tableShape(e), "a|b/c e|d/Splitted row.|f");

    // A one-row cell: its row-mates grow a row and an empty row comes below.
    loadBare("rows2.html", kThreeRows);
    selectText(e, "c00", 0, 1);
    EXPECT_EQ(el.splitIntoTwoRows(), Outcome::Done);
    EXPECT_EQ(tableShape(e), "a|b^r2//c|d/e|f");

    selectText(e, "p", 0, 2);
    EXPECT_EQ(el.splitIntoTwoRows(), Outcome::NoCell);
    EXPECT_EQ(el.mergeWithCellBelow(), Outcome::NoCell);
    selectElement(e, "i");
    EXPECT_EQ(el.mergeWithCellBelow(), Outcome::Nothing);
}

TEST(TableOperations, MergeCells)
{
    Engine& e = loadBare("merge.html", kThreeRows);
    EngineElements el(e);
    selectAcross(e, "c00", "c01");
    EXPECT_EQ(el.mergeCells(), Outcome::Done);
    EXPECT_EQ(tableShape(e), "a b^c2/c|d/e|f");

    selectAcross(e, "c10", "c21");
    EXPECT_EQ(el.mergeCells(), Outcome::AcrossRows);
    selectText(e, "c11", 0, 1);
    EXPECT_EQ(el.mergeCells(), Outcome::TooFewCells);
    selectElement(e, "i");
    EXPECT_EQ(el.mergeCells(), Outcome::Nothing);
    EXPECT_EQ(tableShape(e), "a b^c2/c|d/e|f");
}
