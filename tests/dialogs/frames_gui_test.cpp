/*
 * Drives the frameset and inline frame dialogs through the main window. TFormFrames::of hands back
 * one dialog per context, and its FrameSeite holds the built page after acceptance. Frameset1 puts
 * that page into the source view as a new document and only warns in the browser view. iFrame1
 * inserts its code in front of the selection, or sends InsertIFrame to the host.
 */
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "workbench/source_editor.h"
#include "dialogs/frames_dialog.h"
#include "frames_forms_objects_gui_support.h"

using FramesGui = FormFixture;

TEST_F(FramesGui, FramesetDialogWordsItselfAndBuildsTheChosenLayout)
{
    TMainForm& form = makeForm();
    TFormFrames* d = TFormFrames::of(form.context());
    // A second lookup returns the same dialog, so values set on it survive between openings.
    EXPECT_EQ(TFormFrames::of(form.context()), d);
    d->Sprache = 1;
    // show() clears a stale FrameSeite before the dialog is used.
    d->FrameSeite = QStringLiteral("old");
    d->show();
    EXPECT_TRUE(d->FrameSeite.isEmpty());
    EXPECT_EQ(d->findChild<QCheckBox*>(QStringLiteral("Borders"))->text(), QStringLiteral("Border"));
    EXPECT_EQ(d->findChild<QPushButton*>(QStringLiteral("BtnSource3"))->text(), QStringLiteral("Source"));
    EXPECT_EQ(d->findChild<QPushButton*>(QStringLiteral("BitBtn2"))->text(), QStringLiteral("Cancel"));

    // The scripted file prompt answers the Source button of frame 2, and only the file name
    // reaches the box.
    prompts->files.push_back({QStringLiteral("/some/folder/left.htm")});
    d->findChild<QPushButton*>(QStringLiteral("BtnSource2"))->click();
    EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("Source2"))->text(), QStringLiteral("left.htm"));

    // The four-frame layout uses the picked source for Left, adds a Bottom frame and carries the
    // no-frames notice.
    d->findChild<QRadioButton*>(QStringLiteral("Frames4"))->setChecked(true);
    d->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_TRUE(d->FrameSeite.contains(QStringLiteral("<frame src=\"left.htm\" name=\"Left\"")));
    EXPECT_TRUE(d->FrameSeite.contains(QStringLiteral("name=\"Bottom\"")));
    EXPECT_TRUE(d->FrameSeite.contains(QStringLiteral("Will be displayed if browser is unabled to handle frames.")));
}

TEST_F(FramesGui, FramesetCommandStartsANewDocumentWithThePage)
{
    TMainForm& form = makeForm();
    clickOnNextModal(QStringLiteral("BitBtn1"));
    form.action(QStringLiteral("Frameset1"))->trigger();
    const QString text = form.editor()->text();
    // The new text runs from the frameset doctype to the closing html tag, and the document is
    // marked modified.
    EXPECT_TRUE(text.startsWith(QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\"")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("</frameset></html>")));
    EXPECT_TRUE(form.editor()->modified());

    // Cancelled: nothing changes.
    form.editor()->setText(QStringLiteral("keep"));
    clickOnNextModal(QStringLiteral("BitBtn2"));
    form.action(QStringLiteral("Frameset1"))->trigger();
    EXPECT_EQ(form.editor()->text(), QStringLiteral("keep"));
}

TEST_F(FramesGui, FramesetCommandInTheBrowserViewOnlyWarns)
{
    TMainForm& form = makeForm();
    // ApplyLanguage runs first so the warning can be compared with form.msg(MsgSwitchToSource).
    form.ApplyLanguage();
    browserViewWithRecorder(form);
    form.action(QStringLiteral("Frameset1"))->trigger();
    // No modal click is armed here, because the command only shows a single warning prompt.
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown[0].text, form.msg(MsgSwitchToSource));
    EXPECT_EQ(prompts->shown[0].icon, Prompts::Icon::Warning);
}

TEST_F(FramesGui, InlineFrameGoesInFrontOfTheSelectionOrToTheEngine)
{
    TMainForm& form = makeForm();
    form.editor()->setText(QStringLiteral("abc"));
    form.editor()->setSelection(0, 3);
    clickOnNextModal(QStringLiteral("BitBtn1"), [](QDialog* d) {
        // The source entered here feeds both the src and the fallback link.
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("Label4"))->text(), QStringLiteral("Quelle/URL"));
        d->findChild<QLineEdit*>(QStringLiteral("EditSource"))->setText(QStringLiteral("in.htm"));
    });
    form.action(QStringLiteral("iFrame1"))->trigger();
    EXPECT_EQ(form.editor()->text(),
              QStringLiteral("<iframe src=\"in.htm\" width=\"400\" height=\"400\" name=\"Inline Page\">\r\n"
                             "<p>Your browser is unable to display inline frames:\r\n"
                             "Use a simple link instead:<a href=\"in.htm\">Inline Page</a></p>\r\n"
                             "</iframe>\r\nabc"));

    FakeDesignerHost* host = browserViewWithRecorder(form);
    // In the browser view no dialog is needed. The command goes to the host as InsertIFrame with
    // the value MyFrame.
    form.action(QStringLiteral("iFrame1"))->trigger();
    ASSERT_EQ(host->commands.size(), 1);
    EXPECT_EQ(host->commands[0].name, QStringLiteral("InsertIFrame"));
    EXPECT_EQ(host->commands[0].value.toString(), QStringLiteral("MyFrame"));
}
