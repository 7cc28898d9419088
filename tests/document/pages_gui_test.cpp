/*
 * Drives the main form through its New and recent-files commands, with the template dialog and the
 * prompts answered by the test. answerTemplate queues a zero-delay timer before the action is
 * triggered, so the lambda runs inside the modal dialog's event loop, records what the dialog
 * showed, and then clicks OK or Cancel. The recent-files menu is read through its four slot
 * actions. Its persistence is checked through files.txt in the fixture's data folder, across a
 * form reset and re-creation.
 */
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>

#include "workbench/source_editor.h"
#include "document/new_page_templates.h"
#include "document/new_page_templates_commands.h"
#include "document/recent_files_commands.h"
#include "document/sel_page_dialog.h"
#include "support/fake_designer_host.h"
#include "support/form_fixture.h"

namespace {

class Pages : public FormFixture {
protected:
    // Answers the template dialog once it is shown: item 0 or 1, or -1 for Cancel.
    void answerTemplate(int item)
    {
        // The timer fires only once the modal dialog's own event loop runs, which is why
        // answerTemplate must be called before the action is triggered; if the active modal widget
        // is not a TFormSelPage, the ASSERT ends the lambda.
        QTimer::singleShot(0, [this, item] {
            auto* dlg = qobject_cast<TFormSelPage*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            dialogShown = true;
            shownItem = dlg->itemIndex();
            shownTitle = dlg->windowTitle();
            viewWhenShown = form->activeView();
            if (item < 0) {
                dlg->CancelBtn->click();
                return;
            }
            dlg->setItemIndex(item);
            dlg->OKBtn->click();
        });
    }
    QString filesTxt() const { return QDir(dataDir.path()).filePath("files.txt"); }
    QStringList recentCaptions() const
    {
        QStringList out;
        // Slot actions are listed top to bottom, and a hidden action gives an empty string, so
        // empty slots keep their place in the comparison.
        for (const char* name : {"file11", "file21", "file31", "file41"}) {
            QAction* a = form->action(name);
            out.append(a->isVisible() ? a->text() : QString());
        }
        return out;
    }

    bool dialogShown = false;
    int shownItem = -1;
    int viewWhenShown = -1;
    QString shownTitle;
};

}  // namespace

TEST_F(Pages, NewOffersBothTemplatesAndRemembersTheChoice)
{
    TMainForm& form = makeForm();
    form.context().settings.HtmlCharset = "UTF-8";
    form.context().UiLanguage = 1;
    answerTemplate(1);
    form.action("FileNewItem")->trigger();
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(shownItem, 0);
    EXPECT_EQ(shownTitle, "New");
    // Item 1 chose the Mobile page, built with the form's charset and language.
    EXPECT_EQ(form.editor()->text(), NewPageTemplates::page(NewPageTemplates::Kind::Mobile, "UTF-8", 1));
    EXPECT_TRUE(form.editor()->modified());
    EXPECT_EQ(form.document().fileName(), form.msg(MsgUntitled));
    EXPECT_TRUE(prompts->shown.isEmpty());  // nothing was modified before

    // The modified template now asks to save; Cancel keeps it.
    form.editor()->setText(form.editor()->text() + "x");
    form.editor()->setModified(true);
    const QString before = form.editor()->text();
    dialogShown = false;
    // Because the editor is modified, the save question comes before the template dialog, so the
    // dialog is never shown here.
    form.action("ToolButton1")->trigger();
    EXPECT_FALSE(dialogShown);
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown[0].buttons, Prompts::Buttons::YesNoCancel);
    EXPECT_EQ(form.editor()->text(), before);

    // No: the German Default page, and the dialog offers the last choice.
    prompts->answers.push_back(Prompts::Answer::No);
    form.context().UiLanguage = 0;
    answerTemplate(0);
    form.action("ToolButton1")->trigger();
    // The dialog now starts on item 1, the choice made in the first New.
    EXPECT_EQ(shownItem, 1);
    EXPECT_EQ(shownTitle, "Neu");
    EXPECT_EQ(form.editor()->text(), NewPageTemplates::page(NewPageTemplates::Kind::Default, "UTF-8", 0));
}

TEST_F(Pages, NewFromTheBrowserViewShowsTheBlankPageAndReturnsToTheEditorFirst)
{
    TMainForm& form = makeForm();
    FakeDesignerHost& recorder = FakeDesignerHost::showBrowserView(form);
    recorder.document = false;
    answerTemplate(0);
    form.action("FileNewItem")->trigger();
    // Order matters: the browser view is cleared and sent to a blank page before the editor view
    // returns, and the dialog already sees view 0.
    EXPECT_EQ(recorder.calls, (QStringList{"clear", "navigate about:blank", "editor"}));
    EXPECT_EQ(viewWhenShown, 0);
    EXPECT_EQ(form.activeView(), 0);
    EXPECT_TRUE(form.editor()->text().startsWith("<!DOCTYPE"));
}

TEST_F(Pages, CancelledTemplateLeavesAnEmptyModifiedDocumentThatClosesSilently)
{
    TMainForm& form = makeForm();
    form.editor()->setText("<p>old</p>");
    form.editor()->setModified(false);
    answerTemplate(-1);
    form.action("FileNewItem")->trigger();
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(form.editor()->text(), "");
    EXPECT_TRUE(form.editor()->modified());
    form.close();
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(Pages, SavedScriptsAskFirstAndNoEndsNew)
{
    TMainForm& form = makeForm();
    form.editor()->setText("<p>keep</p>");
    form.document().scripts().ScriptsSaved = true;
    prompts->answers.push_back(Prompts::Answer::No);
    form.action("FileNewItem")->trigger();
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown[0].icon, Prompts::Icon::Warning);
    EXPECT_EQ(form.editor()->text(), "<p>keep</p>");
    // Cleared again before the test ends, so the form is not left holding saved scripts.
    form.document().scripts().ScriptsSaved = false;
}

TEST_F(Pages, FramesetPageBecomesTheNewDocumentWithoutTemplateDialog)
{
    TMainForm& form = makeForm();
    // FileNewFrameset takes the page text directly, so no dialog is answered and none is needed.
    FileNewFrameset(form.workbench(), "<frameset></frameset>");
    EXPECT_EQ(form.editor()->text(), "<frameset></frameset>");
    EXPECT_TRUE(form.editor()->modified());
    EXPECT_EQ(form.document().fileName(), form.msg(MsgUntitled));
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(Pages, RecentFilesFillTheMenuAndSurviveARestart)
{
    TMainForm& form = makeForm();
    QStringList paths;
    for (const char* name : {"one.html", "two.html", "three.html", "four.html", "five.html"}) {
        paths.append(tempFile(name, QByteArray("<p>") + name + "</p>"));
        ASSERT_TRUE(form.PerformFileOpen(paths.last()));
    }
    // Five opens go into four slots: the newest is at the top, and the first file opened,
    // one.html, has dropped out.
    EXPECT_EQ(recentCaptions(), (QStringList{"five.html", "four.html", "three.html", "two.html"}));
    // The caption is the bare file name, and the full path is kept as the status tip.
    EXPECT_EQ(form.action("file11")->statusTip(), paths[4]);
    EXPECT_TRUE(form.action("DelLast")->isVisible());
    // Same file in other letter case: neither added nor moved.
    form.document().setFileName(paths[2].toUpper());
    EXPECT_EQ(recentCaptions(), (QStringList{"five.html", "four.html", "three.html", "two.html"}));

    // Opening a slot reads its file.
    form.action("file41")->trigger();
    EXPECT_EQ(form.document().fileName(), paths[1]);
    EXPECT_EQ(form.editor()->text(), "<p>two.html</p>");

    form.close();
    QFile f(filesTxt());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // files.txt holds eight CRLF-ended lines: four names, then four paths.
    EXPECT_EQ(f.readAll().count("\r\n"), 8);
    f.close();

    // Line 5 (slot 1) names a file that is gone: its slot stays empty after a restart.
    QFile::remove(paths[3]);
    this->form.reset();
    makeForm();
    EXPECT_EQ(recentCaptions(), (QStringList{"five.html", "", "three.html", "two.html"}));
    // Missing files are dropped at load without any prompt.
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(Pages, ClearCommandDeletesTheFileAndCloseWritesEightEmptyLines)
{
    TMainForm& form = makeForm();
    form.PerformFileOpen(tempFile("a.html", "a"));
    form.close();
    ASSERT_TRUE(QFileInfo::exists(filesTxt()));
    this->form.reset();
    TMainForm& again = makeForm();
    EXPECT_EQ(recentCaptions(), (QStringList{"", "", "", "a.html"}));
    again.action("DelLast")->trigger();
    // DelLast removes files.txt at once, not only at close.
    EXPECT_FALSE(QFileInfo::exists(filesTxt()));
    EXPECT_EQ(recentCaptions(), (QStringList{"", "", "", ""}));
    EXPECT_FALSE(again.action("DelLast")->isVisible());
    again.close();
    QFile f(filesTxt());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Even with every slot empty, closing writes files.txt again as eight empty lines.
    EXPECT_EQ(f.readAll(), QByteArray("\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"));
}

TEST_F(Pages, OddFilesTxtLoadsWhatItCan)
{
    const QString a = tempFile("a.html", "a");
    QFile f(filesTxt());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString("a.html\r\n\xff\xfe\r\n\r\n\r\n" + a + "\r\n").toUtf8());
    f.close();
    makeForm();
    EXPECT_EQ(recentCaptions(), (QStringList{"a.html", "", "", ""}));

    // A slot whose file vanished while running opens nothing and stays.
    QFile::remove(a);
    form->editor()->setText("<p>x</p>");
    form->editor()->setModified(false);
    // The editor is unmodified, so no save question comes first and any change in text could only
    // come from the open.
    form->action("file11")->trigger();
    EXPECT_EQ(form->editor()->text(), "<p>x</p>");
    EXPECT_EQ(recentCaptions(), (QStringList{"a.html", "", "", ""}));
    EXPECT_TRUE(prompts->shown.isEmpty());
}
