// The table commands as the user runs them from the toolbar, in both views, on the
// shared main window: what the page, the source and the file show afterwards.
#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

#include "app/main_form.h"
#include "workbench/source_editor.h"
#include "designer/design_session.h"
#include "designer/designer.h"
#include "designer/engine.h"
#include "designer/element_select_dialog.h"
#include "designer/page_properties_dialog.h"
#include "designer/property_dialogs.h"
#include "designer/table_dialogs.h"
#include "engine_fixture.h"
#include "support/scripted_prompts.h"

using namespace enginetest;

namespace {

// Three rows of two cells whose ids c00 to c21 give row and column, so any cell can be selected by
// id. The paragraph after the table holds text outside it, and the CRLF line ends let tests
// compare the source and the file byte for byte.
const QByteArray kThreeRows =
    "<html>\r\n<head><title>T</title></head>\r\n<body>\r\n<table id=\"t\" border=\"1\">\r\n"
    "<tr><td id=\"c00\">a</td><td id=\"c01\">b</td></tr>\r\n"
    "<tr><td id=\"c10\">c</td><td id=\"c11\">d</td></tr>\r\n"
    "<tr><td id=\"c20\">e</td><td id=\"c21\">f</td></tr>\r\n"
    "</table>\r\n<p id=\"p\">text</p>\r\n</body>\r\n</html>\r\n";

// form and prompts are references into one main window and one prompt script shared by every test,
// so SetUp calls resetForm before each test rather than building a new window.
class TableCommands : public ::testing::Test {
protected:
    void SetUp() override { resetForm(); }

    // Looks the action up by object name. A missing or disabled action fails the test here instead
    // of being triggered to no effect; the fatal assertion leaves only this helper, so the caller
    // goes on.
    void trigger(const char* name)
    {
        QAction* a = form.action(QLatin1String(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    // Once the next dialog of type D shows: fill runs on it, then its button is pressed.
    template <typename D>
    void pressNext(const char* button, std::function<void(D&)> fill = {})
    {
        // A modal dialog blocks inside trigger, so the press is armed first: a timer owned by form
        // polls every 20 ms until a visible D exists.
        auto* timer = new QTimer(&form);
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, button, fill] {
            D* d = form.findChild<D*>();
            // A D may exist before it is shown, so the poll waits for visibility.
            if (!d || !d->isVisible()) return;
            // The timer is stopped and scheduled for deletion before fill runs, so a fill that
            // spins the event loop cannot press the button twice.
            timer->stop();
            timer->deleteLater();
            if (fill) fill(*d);
            d->template findChild<QAbstractButton*>(QLatin1String(button))->click();
        });
        timer->start();
    }
    std::string shape()
    {
        // Rows are joined by '/', cells by '|', and each cell gives its innerText plus '^c' and
        // its colSpan when that is above 1. kThreeRows reads "a|b/c|d/e|f"; a two-column cell
        // holding "c d" reads "c d^c2".
        return runIsolated(engine(), "(function(){var t=document.getElementById('t');"
                                     "return Array.prototype.map.call(t.rows,function(r){"
                                     "return Array.prototype.map.call(r.cells,function(c){"
                                     "return c.innerText+(c.colSpan>1?'^c'+c.colSpan:'');}).join('|');}).join('/');})()")
            .toString()
            .toStdString();
    }
    // BrowserEditmode1 only switches design mode on from the browser view, so that view comes
    // first.
    void toDesigner()
    {
        toBrowserView();
        trigger("BrowserEditmode1");
        ASSERT_TRUE(form.designer().designMode());
    }
    void toEditor()
    {
        // Tab 0 is the source editor; activeView confirms the switch took effect.
        form.pages()->setCurrentIndex(0);
        ASSERT_EQ(form.activeView(), 0);
    }
    Engine& engine() { return engineOf(form); }
    DesignSession& session() { return designerOf(form).session(); }

    TMainForm& form = *sharedForm().form;
    ScriptedPrompts& prompts = *sharedForm().prompts;
};

}  // namespace

// With the caret just before "b", ToolButton8 selects the enclosing cell and ToolButton11 the
// enclosing row. Both selections are checked as exact source text.
TEST_F(TableCommands, EditorViewSelectsMergesInsertsAndDeletes)
{
    const QString path = openDocument("editor.htm", "<table><tr><td>a</td><td>b</td></tr></table>");
    SourceEditor& ed = *form.editor();
    ed.setCaretPosition(ed.text().indexOf("b<"));
    trigger("ToolButton8");
    EXPECT_EQ(ed.selText(), "<td>b</td>");
    trigger("ToolButton11");
    EXPECT_EQ(ed.selText(), "<tr><td>a</td><td>b</td></tr>");

    // Merging the two cells: one cell with both contents, written to the file at once.
    ed.setSelection(ed.text().indexOf("<td>a"), QString("<td>a</td><td>b</td>").size());
    // The merged text is compared exactly, including the unquoted colspan=2, the space before '>'
    // and "a b". The file and modified() are checked as well, so the merge must also write the
    // file.
    trigger("ToolButtonMerge");
    EXPECT_EQ(ed.text(), "<table><tr><td colspan=2 >a b</td></tr></table>");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "<table><tr><td colspan=2 >a b</td></tr></table>");
    EXPECT_FALSE(ed.modified());

    // A row after the row at the caret, its first character selected.
    ed.setCaretPosition(ed.text().indexOf("a b"));
    // InsertRow1 shows TFormInsTR modally and blocks inside trigger, so the button press has to be
    // armed before the trigger.
    pressNext<TFormInsTR>("BitBtn1");
    trigger("InsertRow1");
    EXPECT_EQ(ed.text(), "<table><tr><td colspan=2 >a b</td></tr><tr><td align=\"left\" valign=\"top\">&nbsp;</td>"
                         "</tr></table>");
    EXPECT_EQ(ed.selText(), "<");

    // Delete the new cell after the question.
    ed.setCaretPosition(ed.text().indexOf("&nbsp;"));
    // The prompt script answers Yes to the confirmation that ToolButtonDelTD asks before deleting.
    prompts.answers.push_back(Prompts::Answer::Yes);
    trigger("ToolButtonDelTD");
    // Only the td is removed; the now empty <tr></tr> stays in the source.
    EXPECT_EQ(ed.text(), "<table><tr><td colspan=2 >a b</td></tr><tr></tr></table>");

    // The caret after the table; the two-row commands want the Designer.
    ed.setCaretPosition(ed.length());
    // The caret is now past the table. ToolButton12 reports that the cursor is not in a table, and
    // ButtonColSplit asks for design mode. The messages are expected in the order the commands
    // ran.
    prompts.clear();
    trigger("ToolButton12");
    trigger("ButtonColSplit");
    EXPECT_EQ(prompts.messages(), (QStringList{form.msg(MsgCursorIntoTable), form.msg(MsgEnableDesignMode)}));
}

TEST_F(TableCommands, DesignerSplitsACellAndTheSourceTakesIt)
{
    openDocument("split.htm", kThreeRows);
    toDesigner();
    selectText(engine(), "c10", 0, 1);
    trigger("ToolButtonSplit");
    // Splitting c adds a column: the new cell "Splitted cell" follows c, and the cells above and
    // below in that column, a and e, are widened to colspan 2.
    EXPECT_EQ(shape(), "a^c2|b/c|Splitted cell|d/e^c2|f");
    EXPECT_TRUE(session().cellSelected);
    // lastFoundElement still holds the cell's markup from before the split.
    EXPECT_EQ(session().lastFoundElement, "<td id=\"c10\">c</td>");
    toEditor();
    const QString text = form.editor()->text();
    EXPECT_TRUE(text.contains("Splitted cell")) << text.toStdString();
    // The pattern accepts colspan with or without quotes, however the source is written back.
    EXPECT_TRUE(text.contains(QRegularExpression("<td id=\"c00\" colspan=\"?2\"?>a</td>"))) << text.toStdString();
    // Text outside the table, CRLF included, must come back unchanged.
    EXPECT_TRUE(text.contains("<p id=\"p\">text</p>\r\n"));
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.messages().join('|').toStdString();
}

TEST_F(TableCommands, DesignerDeletedRowComesBackBehindTheRowAtTheCaret)
{
    openDocument("rows.htm", kThreeRows);
    toDesigner();
    selectText(engine(), "c10", 0, 1);
    // The deleted row is not lost; it goes into session().elementClipboard as markup.
    trigger("ToolButtonDelRow");
    EXPECT_EQ(shape(), "a|b/e|f");
    EXPECT_TRUE(session().elementClipboard.startsWith("<tr><td id=\"c10\">c</td>"));

    // Yes to the clipboard question, then "Behind current position".
    selectText(engine(), "c00", 0, 1);
    // Yes takes the clipboard row. BitBtn1 then puts it behind the row of c00, which restores the
    // original order.
    prompts.answers.push_back(Prompts::Answer::Yes);
    pressNext<TFormInsTR>("BitBtn1");
    trigger("ToolButtonInsRow");
    // The page is read only once loading has finished.
    ASSERT_TRUE(engine().waitUntilLoaded());
    EXPECT_EQ(shape(), "a|b/c|d/e|f");
    EXPECT_EQ(prompts.messages(), QStringList{form.msg(MsgInsertClipboardElement)});
    EXPECT_TRUE(form.designer().designMode());
    toEditor();
    const QString text = form.editor()->text();
    EXPECT_LT(text.indexOf("c00"), text.indexOf("c10"));
    EXPECT_LT(text.indexOf("c10"), text.indexOf("c20"));
}

TEST_F(TableCommands, DesignerInsertsRowsAndCellsAndMergesWithoutTheClipboard)
{
    openDocument("insert.htm", kThreeRows);
    toDesigner();
    // With the clipboard empty, the row insertion asks no clipboard question.
    session().elementClipboard.clear();
    selectText(engine(), "c21", 0, 1);
    pressNext<TFormInsTR>("BitBtn2");
    trigger("ToolButtonInsRow");
    // BitBtn2 puts the new row in front of the row at the caret: it lands before e|f. Its two
    // cells match the widths of that row.
    EXPECT_EQ(shape(), "a|b/c|d/This is a new inserted row|This is a new inserted row/e|f");

    // The row at the caret is in the clipboard now: No keeps to the plain insertion.
    selectText(engine(), "c00", 0, 1);
    prompts.answers.push_back(Prompts::Answer::No);
    pressNext<TFormSelTd>("BitBtn1");
    trigger("ToolButtonInsTD");
    // No message comes, although a No answer is queued.
    EXPECT_EQ(prompts.messages(), QStringList());  // the clipboard holds a row, not a cell
    // BitBtn1 puts the new cell right after c00.
    EXPECT_EQ(shape(), "a|This is a new inserted cell|b/c|d/This is a new inserted row|This is a new inserted row/e|f");

    // Selects from the start of c10's text to the end of c11's, so both cells of the row are
    // covered.
    runIsolated(engine(), "(function(){var r=document.createRange();"
                          "r.setStart(document.getElementById('c10').firstChild,0);"
                          "var t=document.getElementById('c11').firstChild;r.setEnd(t,t.length);"
                          "var s=getSelection();s.removeAllRanges();s.addRange(r);})()");
    trigger("ToolButtonMerge");
    EXPECT_EQ(shape(), "a|This is a new inserted cell|b/c d^c2/This is a new inserted row|This is a new inserted row/e|f");
}

TEST_F(TableCommands, DesignerSaysWhatItDidNotFind)
{
    openDocument("missing.htm", kThreeRows);
    // Only the p is selected, so no cell, row or table encloses the caret.
    toBrowserView();  // the select commands work without design mode too
    selectText(engine(), "p", 0, 2);
    trigger("ToolButton8");
    trigger("ToolButton11");
    trigger("ToolButton12");
    // One message per command, in order. Two of the texts are given literally and one is built
    // from MsgNotFound.
    EXPECT_EQ(prompts.messages(), (QStringList{"TD nicht gefunden", "TR" + form.msg(MsgNotFound), "TABLE nicht gefunden"}));
    prompts.clear();
    toDesigner();
    selectText(engine(), "p", 0, 2);
    trigger("ButtonColMerge");
    EXPECT_EQ(prompts.messages(), QStringList{form.msg(MsgTdNotFound)});
    // The last cell's merge with the row below: nothing to do.
    prompts.clear();
    // c21 is in the last row, so no row below exists to merge with: the table stays as it was and
    // nothing is shown.
    selectText(engine(), "c21", 0, 1);
    trigger("ButtonColMerge");
    EXPECT_EQ(shape(), "a|b/c|d/e|f");
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(TableCommands, ASelectedElementIsSelectedWholeInTheSourceAfterwards)
{
    // Upper-case tags the engine writes otherwise: found by the map, not by the engine's text.
    const QByteArray page = "<HTML><BODY>\r\n<TABLE ID=t BORDER=1>\r\n<TR><TD ID=c00>a</TD><TD ID=c01>b</TD></TR>\r\n"
                            "<TR><TD ID=c10>a b</TD><TD ID=c11>d</TD></TR>\r\n</TABLE>\r\n</BODY></HTML>\r\n";
    const struct {
        const char* command;
        const char* selected;
    } cases[] = {
        {"ToolButton8", "<TD ID=c10>a b</TD>"},
        {"ToolButton11", "<TR><TD ID=c10>a b</TD><TD ID=c11>d</TD></TR>"},
    };
    for (const auto& c : cases) {
        // Each case reopens the document, so every command starts from the unchanged page.
        openDocument("selected.htm", page);
        toDesigner();
        selectText(engine(), "c10", 0, 1);
        trigger(c.command);
        toEditor();
        EXPECT_EQ(form.editor()->selText(), QString::fromLatin1(c.selected)) << c.command;
    }
}

TEST_F(TableCommands, ChangesToTheBrowsedPageAskForDesignMode)
{
    const QString path = openDocument("browsed.htm", kThreeRows);
    toBrowserView();
    // A row in the element clipboard would otherwise be offered for putting back.
    selectText(engine(), "c10", 0, 1);
    // ToolButton11 in the browser view also fills the element clipboard with the row. The
    // assertion makes sure that state is present for the loop.
    trigger("ToolButton11");
    ASSERT_TRUE(session().elementClipboard.startsWith("<tr>"));
    prompts.clear();
    // Every editing command must give only MsgEnableDesignMode. The unchanged shape and the
    // byte-identical file then show that none of them edited anything.
    for (const char* command : {"ToolButtonDelRow", "ToolButtonDelTD", "ToolButtonDelTable", "ToolButtonInsRow",
                                "ToolButtonInsTD", "ToolButtonMerge", "ToolButtonSplit", "ButtonColMerge",
                                "ButtonColSplit", "ToolButtonProperty"}) {
        selectText(engine(), "c10", 0, 1);
        trigger(command);
        EXPECT_EQ(prompts.messages(), QStringList{form.msg(MsgEnableDesignMode)}) << command;
        prompts.clear();
    }
    EXPECT_EQ(shape(), "a|b/c|d/e|f");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kThreeRows);
}

TEST_F(TableCommands, PropertiesOfACellReachThePageAndTheSource)
{
    openDocument("props.htm", kThreeRows);
    toDesigner();
    selectText(engine(), "c11", 0, 1);
    // The chooser lists the cell and its parents up to the table; the cell is first.
    QStringList listed;
    // The chooser's items are copied before BitBtn2 is pressed, so the whole list can be checked
    // afterwards.
    pressNext<TFormSelect>("BitBtn2", [&](TFormSelect& d) {
        for (int i = 0; i < d.ListBox1->count(); ++i) listed << d.ListBox1->item(i)->text();
    });
    // The cell dialog opens once the chooser has closed.
    QTimer::singleShot(0, [this] {
        // Edit3 set to "2" gives the cell colSpan 2, which the shape shows as "d^c2".
        pressNext<TFormTD>("BitBtn1", [](TFormTD& d) { d.findChild<QLineEdit*>("Edit3")->setText("2"); });
    });
    trigger("ToolButtonProperty");
    // TBODY is listed although the source has none, because the DOM puts it between TR and TABLE.
    EXPECT_EQ(listed, (QStringList{"<TD>", "<TR>", "<TBODY>", "<TABLE>"}));
    EXPECT_EQ(shape(), "a|b/c|d^c2/e|f");
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.messages().join('|').toStdString();
    toEditor();
    EXPECT_TRUE(form.editor()->text().contains(QRegularExpression("<td id=\"c11\" colspan=\"?2\"?>d</td>")))
        << form.editor()->text().toStdString();
}

TEST_F(TableCommands, PagePropertiesTitleShowsInTheCaption)
{
    openDocument("page.htm", kThreeRows);
    toDesigner();
    pressNext<TfrmPageProp>("BitBtn1", [](TfrmPageProp& d) { d.edTitle->setText("New title"); });
    trigger("ToolButton20");
    // The new title shows in brackets after "Tavrino".
    EXPECT_EQ(form.windowTitle(), "Tavrino [New title]");
    toEditor();
    EXPECT_TRUE(form.editor()->text().contains("<title>New title</title>")) << form.editor()->text().toStdString();
}

TEST_F(TableCommands, BlockRemovalKeepsTheWordsAndTheirMarkup)
{
    openDocument("block.htm", "<html><body><div id=\"d\"><p id=\"p\">one <b>bold</b> word</p></div></body></html>");
    toDesigner();
    selectText(engine(), "p", 0, 2);
    // Any UiLanguage other than 0 is taken as English. The delete button's caption is checked in
    // the active language.
    const bool english = form.context().UiLanguage != 0;
    pressNext<TFormSelect>("BitBtn2", [english](TFormSelect& d) {
        EXPECT_EQ(d.BitBtn2->text(), english ? "Delete" : "Löschen");
        d.ListBox1->setCurrentRow(2);  // P
    });
    trigger("ToolButtonNoDiv");
    // Only the chosen element is removed: its words and the <b> inside it stay where they were, in
    // the div.
    EXPECT_EQ(runIsolated(engine(), "document.getElementById('d').innerHTML").toString(), "one <b>bold</b> word");
    toEditor();
    EXPECT_TRUE(form.editor()->text().contains("<div id=\"d\">one <b>bold</b> word</div>"))
        << form.editor()->text().toStdString();
}

TEST_F(TableCommands, RemoveFormattingInTheDesignerLeavesThePlainHeadingText)
{
    const QString path =
        openDocument("format.htm", "<html><body><h2 id=\"h\">Some <i>styled</i> heading</h2><p>rest</p></body></html>");
    toDesigner();
    selectText(engine(), "h", 0, 4);
    // Removing the formatting removes the h2 element itself, not only the <i>, and its text stays
    // in the body.
    trigger("RemoveFormat1");
    EXPECT_FALSE(runIsolated(engine(), "document.body.innerHTML").toString().contains("<h2"));
    EXPECT_TRUE(runIsolated(engine(), "document.body.innerText").toString().contains("Some styled heading"));
    // Taken back and saved at once.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_FALSE(saved.contains("<h2")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("Some styled heading")) << saved.toStdString();
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.messages().join('|').toStdString();
}
