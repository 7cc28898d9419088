/*
 * Drives the object dialog and the main window's Object1 action through real Qt widgets. Choosing
 * a type fills the dialog's labels and sample values, the mime picker writes into the type box,
 * and added parameters become param lines after the sample's own. Only the OK button (BitBtn1)
 * leads to text in the editor. A last test presses F1 on several dialogs and checks that each
 * emits helpRequested once with its own topic number.
 */
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "workbench/source_editor.h"
#include "dialogs/div_dialog.h"
#include "dialogs/form_dialog.h"
#include "dialogs/frames_dialog.h"
#include "dialogs/input_dialog.h"
#include "dialogs/object_dialog.h"
#include "dialogs/special_dialog.h"
#include "frames_forms_objects_gui_support.h"

using ObjectGui = FormFixture;

TEST_F(ObjectGui, TypeChoiceFillsTheSampleAndMimePickerFillsTheTypeBox)
{
    TMainForm& form = makeForm();
    TFormObject* d = TFormObject::of(form.context());
    // Sprache is set before show so that the labels come up in language 1, which gives the English
    // texts expected below.
    d->Sprache = 1;
    d->show();
    EXPECT_EQ(d->Label7->text(), QStringLiteral("Select object type"));
    EXPECT_EQ(d->BitBtn2->text(), QStringLiteral("Quit"));
    // The first entry, None, offers no image map, so the map box starts disabled.
    EXPECT_FALSE(d->EditMap->isEnabled());

    d->ComboBox1->setCurrentIndex(1);  // Data
    // The test calls the change handler itself after setting the index, so the labels and the map
    // box follow the choice.
    d->ComboBox1Change();
    EXPECT_EQ(d->Label1->text(), QStringLiteral("data"));
    EXPECT_EQ(d->Label2->text(), QStringLiteral("type"));
    EXPECT_TRUE(d->EditMap->isEnabled());
    d->ComboBox2->setCurrentIndex(d->ComboBox2->findText(QStringLiteral("text/html")));
    d->ComboBox2Change();
    // The chosen mime type is copied into the code box, and that box supplies the type attribute
    // of the tag.
    EXPECT_EQ(d->EditCode->text(), QStringLiteral("text/html"));

    d->EditPName->setText(QStringLiteral("autoplay"));
    d->EditPValue->setText(QStringLiteral("false"));
    // ButtonAdd builds a param line from the name and value boxes; it lands after the sample's src
    // line.
    d->ButtonAdd->click();
    d->EditMap->setText(QStringLiteral("#map1"));

    // Escape does not close the dialog.
    QTest::keyClick(d, Qt::Key_Escape);
    EXPECT_TRUE(d->isVisible());

    d->BitBtn1->click();
    // OK stores the built tag in the dialog's ObjectTag member, in the same CRLF layout as the
    // free ObjectTag function.
    EXPECT_EQ(d->ObjectTag,
              QStringLiteral("\r\n<object data=\"MyFile.txt\" type=\"text/html\" width=\"300\" height=\"300\" usemap=\"#map1\">\r\n"
                             "<param name=\"src\" value=\"MyFile.txt\">\r\n<param name=\"autoplay\" value=\"false\">\r\n"
                             "</object>\r\n"));
}

TEST_F(ObjectGui, ObjectCommandInsertsOnOkOnly)
{
    TMainForm& form = makeForm();
    form.editor()->setText(QStringLiteral("x"));
    form.editor()->setSelection(0, 1);
    // clickOnNextModal queues a click on the named button of the next modal dialog. Quit (BitBtn2)
    // must leave the editor text and the selected x as they were.
    clickOnNextModal(QStringLiteral("BitBtn2"));
    form.action(QStringLiteral("Object1"))->trigger();
    EXPECT_EQ(form.editor()->text(), QStringLiteral("x"));

    clickOnNextModal(QStringLiteral("BitBtn1"));
    form.action(QStringLiteral("Object1"))->trigger();
    // With OK, the default empty object goes in at the start of the selection, in front of the
    // selected x rather than replacing it.
    EXPECT_EQ(form.editor()->text(),
              QStringLiteral("\r\n<object width=\"300\" height=\"300\">\r\n</object>\r\nx"));

    browserViewWithRecorder(form);
    // In the browser view the command shows a warning prompt instead of opening the dialog.
    form.action(QStringLiteral("Object1"))->trigger();
    ASSERT_FALSE(prompts->shown.isEmpty());
    EXPECT_EQ(prompts->shown.last().icon, Prompts::Icon::Warning);
}

TEST(DialogsBHelp, F1AsksForTheDialogsHelpTopic)
{
    ScriptedPrompts prompts;
    TFormFrames frames(&prompts);
    TFormIFrame iframe(&prompts);
    TFormFormular formular;
    TFormInput input(&prompts);
    TFormObject object;
    TFormDIV div(&prompts);
    TFormSpecial special;
    // Topics come in groups: 210 for the two frame dialogs, 150 for form and input, and 140 for
    // object, div and special.
    const std::pair<QDialog*, int> cases[] = {{&frames, 210}, {&iframe, 210}, {&formular, 150}, {&input, 150},
                                              {&object, 140}, {&div, 140},    {&special, 140}};
    for (const auto& [dialog, topic] : cases) {
        QSignalSpy spy(dialog, SIGNAL(helpRequested(int)));
        dialog->show();
        QTest::keyClick(dialog, Qt::Key_F1);
        // The object name is streamed so that a failing case names its dialog.
        ASSERT_EQ(spy.count(), 1) << dialog->objectName().toStdString();
        EXPECT_EQ(spy.at(0).at(0).toInt(), topic) << dialog->objectName().toStdString();
        dialog->hide();
    }
}
