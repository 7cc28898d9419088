// The designer paths of the Div, span, font and form-field commands on the real engine.
#include <QAction>
#include <QComboBox>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "app/main_form.h"
#include "workbench/source_editor.h"
#include "commands/font_span_commands.h"
#include "designer/engine.h"
#include "designer/engine_fixture.h"  // tests/designer
#include "frames_forms_objects_gui_support.h"
#include "support/scripted_prompts.h"

using namespace enginetest;

namespace {

// All tests share one main window and one prompt script, so SetUp and TearDown must bring them
// back to a known view and mode.
SharedForm& shared() { return sharedForm(); }

// The page gives the selection helpers three elements with ids to aim at: two paragraphs and a div
// holding a bold child.
const QByteArray kPage =
    "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<title>Page</title>\r\n</head>\r\n<body>\r\n"
    "<p id=\"p1\">Some word here</p>\r\n<p id=\"p2\">Second line</p>\r\n<div id=\"d1\">Third <b>bold</b> one</div>\r\n</body>\r\n</html>\r\n";

class DesignerCommands : public ::testing::Test {
protected:
    // Each test writes the page to a file and opens it in the source view. It then switches to the
    // browser view and waits for loading before design mode is checked. The action toggles design
    // mode, so it is triggered only when the mode is off.
    void SetUp() override
    {
        form.pages()->setCurrentIndex(0);
        prompts.clear();
        const QString path = shared().pages.write(QStringLiteral("page.htm"), kPage);
        ASSERT_TRUE(form.PerformFileOpen(path));
        form.pages()->setCurrentIndex(1);
        ASSERT_EQ(form.activeView(), 1);
        ASSERT_TRUE(engine().waitUntilLoaded());
        if (!form.designer().designMode()) form.action(QStringLiteral("BrowserEditmode1"))->trigger();
        ASSERT_TRUE(form.designer().designMode());
    }
    // Design mode is toggled back off and the modified flag cleared, so the next SetUp starts from
    // the source view with an unmodified document.
    void TearDown() override
    {
        if (form.designer().designMode()) form.action(QStringLiteral("BrowserEditmode1"))->trigger();
        form.pages()->setCurrentIndex(0);
        form.editor()->setModified(false);
    }
    QString html() { return engine().documentHtml().value_or(QString()); }
    Engine& engine() { return enginetest::engineOf(form); }
    FontSpanCommands& fonts() { return *form.findChild<FontSpanCommands*>(QStringLiteral("FontSpanCommands")); }

    TMainForm& form = *shared().form;
    ScriptedPrompts& prompts = *shared().prompts;
};

}  // namespace

TEST_F(DesignerCommands, DivWrapsTheSelectedMarkup)
{
    // The range runs from the start of the div's first text node to the end of its last text node,
    // " one", so it covers the whole content including the bold element.
    runIsolated(engine(), QStringLiteral(
        "var r = document.createRange(); var d = document.getElementById('d1');"
        "r.setStart(d.firstChild, 0); r.setEnd(d.lastChild, 4);"
        "var s = window.getSelection(); s.removeAllRanges(); s.addRange(r); true;"));
    clickOnNextModal(QStringLiteral("BitBtn1"));
    form.action(QStringLiteral("Div1"))->trigger();
    EXPECT_TRUE(html().contains(QStringLiteral("<div style=\"width: 600px; margin: 0px auto\">Third <b>bold</b> one</div>")))
        << html().toStdString();
}

TEST_F(DesignerCommands, ToolbarSpanWrapsTheSelectedText)
{
    // Index 4 of the size box is 12. The toolbar button wraps the first six characters of p2 in a
    // span with that pixel size, shows no prompt, and either spelling of the style passes.
    fonts().ComboBoxSize->setCurrentIndex(4);  // 12
    selectText(engine(), QStringLiteral("p2"), 0, 6);
    form.action(QStringLiteral("ToolButtonFont1"))->trigger();
    const QString page = html();
    EXPECT_TRUE(page.contains(QStringLiteral("font-size:12px")) || page.contains(QStringLiteral("font-size: 12px")))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral(">Second</span>"))) << page.toStdString();
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(DesignerCommands, SizeBoxSendsTheListIndex)
{
    // Selecting the first four characters of p1 gives the size command its target.
    selectText(engine(), QStringLiteral("p1"), 0, 4);
    fonts().ComboBoxSize->setCurrentIndex(2);  // "10" is sent as size 2
    fonts().ComboBoxSizeChange();
    EXPECT_TRUE(html().contains(QStringLiteral("size=\"2\""))) << html().toStdString();
}

TEST_F(DesignerCommands, TextFieldButtonInsertsAnInput)
{
    // A collapsed selection at the start of p2 is enough for the text-field button to insert an
    // input in design mode.
    selectText(engine(), QStringLiteral("p2"), 0, 0);
    form.action(QStringLiteral("ToolButtonInput"))->trigger();
    EXPECT_TRUE(html().contains(QStringLiteral("<input"))) << html().toStdString();
}

