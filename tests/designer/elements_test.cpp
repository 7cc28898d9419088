// Element operations on a real page: handles, properties, table parts, the page's values.
#include <QUrl>

#include <gtest/gtest.h>

#include "designer/engine.h"
#include "designer/engine_elements.h"
#include "engine_fixture.h"

using namespace enginetest;

namespace {

// Two rows of two cells, each with an id, and the class k on c11. The body has a leftmargin of 3
// and the image sits in paragraph ip. Several tests load this page, each under its own file name.
const QByteArray kTablePage =
    "<html><head><title>Old</title></head><body leftmargin=\"3\">"
    "<div id=\"d\"><table id=\"t\" border=\"1\">"
    "<tr id=\"r0\"><td id=\"c00\">a</td><td id=\"c01\">b</td></tr>"
    "<tr id=\"r1\"><td id=\"c10\">c</td><td id=\"c11\" class=\"k\">d</td></tr>"
    "</table></div>"
    "<p id=\"ip\"><img id=\"i\" src=\"x.png\" width=\"10\" height=\"10\"></p>"
    "</body></html>";

}  // namespace

TEST(EngineElements, WalkUpFromTheSelection)
{
    Engine& e = loadBare("walk.html", kTablePage);
    EngineElements el(e);

    // Selects the first character of cell c01's text. Its selection is of type "Text", and its
    // element is the cell holding it.
    selectText(e, "c01", 0, 1);
    auto sel = el.selection();
    ASSERT_TRUE(sel);
    EXPECT_EQ(sel->type, "Text");
    EXPECT_EQ(sel->text, "b");
    EXPECT_EQ(sel->element.tag, "TD");

    // `enclosing` walks upward from the given element. It finds the row first and then, from the
    // row, the table.
    const auto row = el.enclosing(sel->element, "TR");
    ASSERT_TRUE(row);
    EXPECT_EQ(el.attribute(*row, "id").value_or("?"), "r0");
    const auto table = el.enclosing(*row, "TABLE");
    ASSERT_TRUE(table);
    EXPECT_EQ(el.text(*table, "id").value_or("?"), "t");
    // The walk starts at the element itself, so asking a TD for its enclosing TD returns the same
    // handle.
    EXPECT_EQ(el.enclosing(sel->element, "TD"), sel->element);   // the element itself counts
    // The walk ends at BODY: a FORM around the body is never reached.
    const auto none = el.enclosing(sel->element, "FORM");
    // Not finding the tag is not a failure. The result is present but holds a null handle, while
    // an absent result would mean the lookup itself failed.
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isNull());
    const auto parent = el.parent(*table);
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->tag, "DIV");

    // A control selection: the control itself.
    selectElement(e, "i");
    sel = el.selection();
    ASSERT_TRUE(sel);
    EXPECT_EQ(sel->type, "Control");
    EXPECT_EQ(sel->element.tag, "IMG");
    EXPECT_TRUE(sel->text.isEmpty());

    // With nothing else focused, the active element is the body.
    const auto active = el.activeElement();
    ASSERT_TRUE(active);
    EXPECT_EQ(active->tag, "BODY");
}

TEST(EngineElements, PropertiesAndAttributes)
{
    Engine& e = loadBare("props.html", kTablePage);
    EngineElements el(e);
    // The handle of cell c11, the second cell of the second row.
    const ElementHandle cell = selectedElement(el, e, "c11");
    ASSERT_FALSE(cell.isNull());

    // `value_or(-1)` makes a failed read show as -1, so it can never pass for the expected 1.
    EXPECT_EQ(el.property(cell, "cellIndex").value_or(-1).toInt(), 1);
    EXPECT_EQ(el.property(cell, "colSpan").value_or(-1).toInt(), 1);
    const auto row = el.enclosing(cell, "TR");
    ASSERT_TRUE(row);
    EXPECT_EQ(el.property(*row, "rowIndex").value_or(-1).toInt(), 1);

    // "classname" is the class; a missing attribute reads empty.
    EXPECT_EQ(el.attribute(cell, "classname").value_or("?"), "k");
    EXPECT_EQ(el.attribute(cell, "align").value_or("?"), "");
    // Each write adds to the cell's markup, and the outerHTML check below shows the new attributes
    // after id in the order they were written.
    EXPECT_TRUE(el.setAttribute(cell, "classname", "m"));
    EXPECT_TRUE(el.setProperty(cell, "colSpan", 2));
    EXPECT_TRUE(el.setProperty(cell, "vAlign", "top"));
    EXPECT_TRUE(el.setProperty(cell, "style.cssText", "color: red;"));
    EXPECT_EQ(el.text(cell, "style.cssText").value_or("?"), "color: red;");
    EXPECT_EQ(el.text(cell, "outerHTML").value_or("?"),
              "<td id=\"c11\" class=\"m\" colspan=\"2\" valign=\"top\" style=\"color: red;\">d</td>");

    // A number property refuses a text; what was written before stays.
    EXPECT_FALSE(el.setProperty(cell, "rowSpan", "x"));
    EXPECT_TRUE(el.lastError().contains("not a number")) << el.lastError().toStdString();
    EXPECT_EQ(el.property(cell, "rowSpan").value_or(-1).toInt(), 1);
    EXPECT_EQ(el.property(cell, "colSpan").value_or(-1).toInt(), 2);

    // A cell's innerText is plain text; innerHTML is markup.
    EXPECT_TRUE(el.setProperty(cell, "innerText", "<b>x</b>"));
    EXPECT_EQ(el.text(cell, "innerHTML").value_or("?"), "&lt;b&gt;x&lt;/b&gt;");
    EXPECT_TRUE(el.setProperty(cell, "innerHTML", "<b>x</b>"));
    EXPECT_EQ(el.text(cell, "innerText").value_or("?"), "x");

    // A name the element has no property for is its attribute (the body's margins).
    const auto body = el.body();
    ASSERT_TRUE(body);
    EXPECT_EQ(el.text(*body, "leftMargin").value_or("?"), "3");
    EXPECT_TRUE(el.setProperty(*body, "topMargin", "7"));
    EXPECT_EQ(el.attribute(*body, "topmargin").value_or("?"), "7");
    // A dotted path that does not resolve fails the read instead of returning an empty value.
    EXPECT_FALSE(el.property(cell, "style.nothing.deeper"));
}

TEST(EngineElements, RowsCellsAndRemoval)
{
    Engine& e = loadBare("rows.html", kTablePage);
    EngineElements el(e);
    const ElementHandle cell = selectedElement(el, e, "c00");
    const auto row = el.enclosing(cell, "TR");
    const auto table = el.enclosing(cell, "TABLE");
    ASSERT_TRUE(row && table);

    // The rows and cells counts come before any change: two rows, and two cells in the first row.
    EXPECT_EQ(el.count(*table, "rows").value_or(-1), 2);
    EXPECT_EQ(el.count(*row, "cells").value_or(-1), 2);
    const auto second = el.item(*row, "cells", 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(el.attribute(*second, "id").value_or("?"), "c01");
    // An index past the last cell is no error: the result is present and holds a null handle.
    const auto beyond = el.item(*row, "cells", 5);
    ASSERT_TRUE(beyond);
    EXPECT_TRUE(beyond->isNull());

    // The new row goes between r0 and r1, as its rowIndex of 1 confirms. An index of -1 appends a
    // cell at the row's end.
    const auto newRow = el.insertRow(*table, 1);
    ASSERT_TRUE(newRow);
    EXPECT_EQ(newRow->tag, "TR");
    const auto newCell = el.insertCell(*newRow, -1);
    ASSERT_TRUE(newCell);
    EXPECT_TRUE(el.setProperty(*newCell, "innerText", "new"));
    EXPECT_EQ(el.property(*newRow, "rowIndex").value_or(-1).toInt(), 1);
    // The new row has one cell, so index 7 is past its end and the insert fails.
    EXPECT_FALSE(el.insertCell(*newRow, 7));   // beyond the row's end: the engine refuses

    // Deleting cell 0 removes c00 and leaves c01 as the first row's only cell.
    EXPECT_TRUE(el.deleteCell(*row, 0));
    EXPECT_EQ(el.count(*row, "cells").value_or(-1), 1);
    // Once removed, the row's handle reports it as not alive, and the table is back to two rows.
    EXPECT_TRUE(el.remove(*newRow));
    EXPECT_EQ(el.alive(*newRow), std::optional<bool>(false));
    EXPECT_EQ(el.count(*table, "rows").value_or(-1), 2);
    // Row 1 is now r1 again, so only r0 is left. The outerHTML shows the tbody the engine added
    // around the rows.
    EXPECT_TRUE(el.deleteRow(*table, 1));
    EXPECT_EQ(el.text(*table, "outerHTML").value_or("?"),
              "<table id=\"t\" border=\"1\"><tbody><tr id=\"r0\"><td id=\"c01\">b</td></tr></tbody></table>");

    // Selecting an element shows its content selected.
    ASSERT_TRUE(el.select(*table));
    const auto info = e.selectionInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->type, "Text");
    EXPECT_EQ(info->text.trimmed(), "b");
}

TEST(EngineElements, PageProperties)
{
    Engine& e = loadBare("page.html",
                         "<html><head><title>Old</title><link rel=\"stylesheet\" href=\"a.css\">"
                         "<script>var x;</script></head><body bgcolor=\"#FFFFFF\" link=\"#0000FF\" topmargin=\"4\">"
                         "<a href=\"x.html\">x</a><img src=\"a.png\"><form></form></body></html>");
    EngineElements el(e);
    // With the glyph pictures on, the page still counts one image.
    ASSERT_TRUE(e.setGlyphs(true));   // our glyph pictures are not the page's images
    auto props = el.pageProperties();
    ASSERT_TRUE(props);
    EXPECT_EQ(props->value("title").toString(), "Old");
    EXPECT_EQ(props->value("bgColor").toString().toUpper(), "#FFFFFF");
    EXPECT_EQ(props->value("linkColor").toString().toUpper(), "#0000FF");
    EXPECT_EQ(props->value("vlinkColor").toString(), "");
    EXPECT_EQ(props->value("topmargin").toString(), "4");
    EXPECT_EQ(props->value("background").toString(), "");
    EXPECT_EQ(props->value("links").toInt(), 1);
    EXPECT_EQ(props->value("images").toInt(), 1);
    EXPECT_EQ(props->value("scripts").toInt(), 1);
    EXPECT_EQ(props->value("forms").toInt(), 1);
    EXPECT_EQ(props->value("frames").toInt(), 0);
    // The border style is present here, yet the count of style sheets stays 1: the linked a.css.
    ASSERT_TRUE(e.createBorderStyle());   // nor is our border style one of its style sheets
    EXPECT_EQ(el.documentCount("styleSheets").value_or(-1), 1);
    ASSERT_TRUE(e.setGlyphs(false));
    ASSERT_TRUE(e.removeBorderStyle());

    // Writes the title, colors, background and margins. The title goes to the document, and the
    // rest become body attributes.
    for (const auto& [name, value] : {std::pair{"title", "New"}, {"bgColor", "#FF0000"}, {"alinkColor", "#00FF00"},
                                      {"background", "b.png"}, {"leftMargin", "5"}, {"bottomMargin", "6"}})
        EXPECT_TRUE(el.setPageProperty(name, value)) << name;
    // The counters are read-only, so writing links fails.
    EXPECT_FALSE(el.setPageProperty("links", "3"));
    EXPECT_EQ(e.title(), "New");
    const auto body = el.body();
    ASSERT_TRUE(body);
    // The body's start tag keeps its original attributes first and then adds the new ones in the
    // order they were written. The title is not among them.
    EXPECT_EQ(el.text(*body, "outerHTML").value_or("?").section('>', 0, 0),
              "<body bgcolor=\"#FF0000\" link=\"#0000FF\" topmargin=\"4\" alink=\"#00FF00\" background=\"b.png\" "
              "leftmargin=\"5\" bottommargin=\"6\"");
}

// A handle is valid only for the document it came from and only until the handles are dropped.
TEST(EngineElements, NoHandleSurvivesAPageChange)
{
    Engine& e = loadBare("first.html", kTablePage);
    EngineElements el(e);
    const ElementHandle cell = selectedElement(el, e, "c00");
    ASSERT_FALSE(cell.isNull());
    EXPECT_EQ(el.text(cell, "innerText").value_or("?"), "a");

    // Dropped on request ...
    ASSERT_TRUE(el.releaseAll());
    EXPECT_FALSE(el.property(cell, "innerText"));
    EXPECT_EQ(el.lastError(), "stale handle");

    // ... and by every new document, even the same page again.
    const ElementHandle again = selectedElement(el, e, "c00");
    ASSERT_FALSE(again.isNull());
    // Reloading the same page also makes handles stale. A handle taken afterwards carries a
    // different page value.
    ASSERT_TRUE(e.refreshAndWait());
    EXPECT_FALSE(el.property(again, "innerText"));
    EXPECT_FALSE(el.remove(again));
    const ElementHandle fresh = selectedElement(el, e, "c00");
    EXPECT_FALSE(fresh.isNull());
    EXPECT_NE(fresh.page, again.page);
    // Loading another page makes the fresh handle stale too.
    loadBare("second.html", "<html><body><p id=\"p\">x</p></body></html>");
    EXPECT_FALSE(el.property(fresh, "innerText"));
    EXPECT_EQ(el.lastError(), "stale handle");
}

TEST(EngineElements, FindAroundTheSelectionChainAndUnwrap)
{
    Engine& e = loadBare("find.html",
                         "<html><body><div id=\"d\"><table id=\"t\">\n<tr><td id=\"c\">one<br>two\t</td></tr>\n"
                         "</table></div><p id=\"p\">word <b>bold</b></p><p><img id=\"i\" src=\"x.png\"></p></body></html>");
    EngineElements el(e);
    selectText(e, "c", 0, 2);
    // From a text selection in cell c, the search walks up to the row. The row's outerHtml as
    // returned lacks the tab after "two", and the text joins the lines at the br with a space.
    auto found = el.findAroundSelection("TR");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->type, "Text");
    EXPECT_EQ(found->element.tag, "TR");
    EXPECT_EQ(found->outerHtml, "<tr><td id=\"c\">one<br>two</td></tr>");
    EXPECT_EQ(found->text, "one two");
    // The found element is selected whole.
    const auto info = e.selectionInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->html, "<td id=\"c\">one<br>two\t</td>");

    // No FORM encloses the cell. The result is still present, with a null element and empty
    // outerHtml.
    found = el.findAroundSelection("FORM");
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->element.isNull());
    EXPECT_TRUE(found->outerHtml.isEmpty());

    // From a control selection the walk starts at the control; nothing is selected anew.
    selectElement(e, "i");
    found = el.findAroundSelection("P");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->type, "Control");
    EXPECT_EQ(found->element.tag, "P");
    EXPECT_EQ(e.selectionType(), "Control");

    // The element chooser's list: up to the stop tag, or up to BODY, at most max.
    selectText(e, "c", 0, 1);
    const auto cell = el.findAroundSelection("TD");
    ASSERT_TRUE(cell);
    // Returns the tags of the chain from the cell upward. A failed chain counts as an empty list.
    auto tags = [&](const QString& stop, int max) {
        QStringList out;
        for (const ElementHandle& h : el.chain(cell->element, stop, max).value_or(QList<ElementHandle>{})) out << h.tag;
        return out.join(' ').toStdString();
    };
    // The stop tag is included. "FO" matches no tag, so the chain runs up to BODY and includes it,
    // and a maximum of 3 cuts it to three elements.
    EXPECT_EQ(tags("TABLE", 10), "TD TR TBODY TABLE");
    EXPECT_EQ(tags("FO", 10), "TD TR TBODY TABLE DIV BODY");
    EXPECT_EQ(tags("FO", 3), "TD TR TBODY");

    // A marker beside an element (for placing the element clipboard by way of the source).
    ASSERT_TRUE(el.insertTextBeside(cell->element, true, "{mark}"));
    ASSERT_TRUE(el.insertTextBeside(cell->element, false, "<b>"));
    EXPECT_EQ(el.text(*el.enclosing(cell->element, "TR"), "innerHTML").value_or("?"),
              "&lt;b&gt;<td id=\"c\">one<br>two\t</td>{mark}");

    // Block removal: the paragraph goes, its words and their markup stay.
    selectText(e, "p", 0, 2);
    const auto paragraph = el.findAroundSelection("P");
    ASSERT_TRUE(paragraph && !paragraph->element.isNull());
    ASSERT_TRUE(el.unwrap(paragraph->element));
    const auto body = el.body();
    ASSERT_TRUE(body);
    EXPECT_TRUE(el.text(*body, "innerHTML").value_or("").contains("</div>word <b>bold</b><p>"));
}

TEST(EngineElements, StripFormattingAroundTheSelection)
{
    struct Case {
        const char* body;
        const char* id;  // the selection: the first two characters of this element's text
        bool designMode;
        const char* expected;
    };
    // Each case runs with the design mode set as given, and the selection covers the first two
    // characters of the element with id "s".
    const Case cases[] = {
        // A heading or span around the selection becomes its text.
        {"<h2 id=\"s\">Title</h2><p>x</p>", "s", false, "Title<p>x</p>"},
        {"<p>a <span id=\"s\" style=\"color:red\">red &lt;b&gt;</span> b</p>", "s", true, "<p>a red &lt;b&gt; b</p>"},
        // Other elements stay.
        {"<p>a <b id=\"s\">bold</b></p>", "s", false, "<p>a <b id=\"s\">bold</b></p>"},
    };
    for (const Case& c : cases) {
        // Each case loads a fresh page, so no case sees the changes of an earlier one.
        Engine& e = loadBare("strip.html", QByteArray("<html><body>") + c.body + "</body></html>");
        EngineElements el(e);
        ASSERT_TRUE(e.setDesignMode(c.designMode));
        selectText(e, c.id, 0, 2);
        EXPECT_TRUE(el.stripFormattingAtSelection()) << c.body;
        const auto body = el.body();
        ASSERT_TRUE(body);
        EXPECT_EQ(el.text(*body, "innerHTML").value_or("?"), c.expected) << c.body;
    }

    // A selection that starts with a span: the selection becomes plain text in its element.
    for (bool designMode : {false, true}) {
        Engine& e = loadBare("strip2.html",
                             "<html><body><p id=\"p\">a <span style=\"color:red\">red</span> b</p></body></html>");
        EngineElements el(e);
        ASSERT_TRUE(e.setDesignMode(designMode));
        // The range starts at offset 2 of "a ", right before the span, and ends at the end of "
        // b". The selection therefore starts with the span itself.
        runIsolated(e, "(function(){var p=document.getElementById('p');var r=document.createRange();"
                       "r.setStart(p.firstChild,2);r.setEnd(p.lastChild,2);"
                       "var s=getSelection();s.removeAllRanges();s.addRange(r);})()");
        EXPECT_TRUE(el.stripFormattingAtSelection());
        const auto body = el.body();
        ASSERT_TRUE(body);
        EXPECT_EQ(el.text(*body, "innerHTML").value_or("?"), "<p id=\"p\">a red b</p>") << designMode;
    }
}
