/*
 * Drives the form and form-field dialogs through the main window, both in the source view and in
 * the browser view over a recording host. clickOnNextModal must be armed before an action is
 * triggered, because the action blocks in the dialog's exec(). Its callback can inspect or fill
 * the dialog before the named button is clicked. In the source view the built code goes in front
 * of the current selection. In the browser view it reaches the host as inserted HTML or as named
 * insert commands.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "workbench/source_editor.h"
#include "dialogs/form_code.h"
#include "dialogs/form_dialog.h"
#include "dialogs/input_dialog.h"
#include "frames_forms_objects_gui_support.h"

using FormGui = FormFixture;

TEST_F(FormGui, FormDialogUploadBoxSetsMethodAndEncoding)
{
    TMainForm& form = makeForm();
    TFormFormular* d = TFormFormular::of(form.context());
    // Sprache is set before show(), so the dialog carries the English captions checked below.
    d->Sprache = 1;
    d->show();
    EXPECT_EQ(d->CheckUpload->text(), QStringLiteral("Insert file upload"));
    // Starting from get shows that ticking the upload box forces post and the multipart encoding.
    // Unticking restores the URL encoding but leaves the method at post.
    d->Method->setCurrentIndex(0);  // get
    d->CheckUpload->click();
    EXPECT_EQ(d->Method->currentText(), QStringLiteral("post"));
    EXPECT_EQ(d->EncType->currentText(), QStringLiteral("multipart/form-data"));
    d->CheckUpload->click();
    EXPECT_EQ(d->EncType->currentText(), QStringLiteral("application/x-www-form-urlencoded"));
    EXPECT_EQ(d->Method->currentText(), QStringLiteral("post"));
    // Leaving through BitBtn2 builds nothing, so FormCode stays empty.
    d->BitBtn2->click();
    EXPECT_TRUE(d->FormCode.isEmpty());
}

TEST_F(FormGui, FormCommandInBothViews)
{
    TMainForm& form = makeForm();
    form.editor()->setText(QStringLiteral("sel"));
    form.editor()->setSelection(0, 3);
    // The click has to be armed first. The action opens the dialog modally and returns only after
    // BitBtn1 has accepted it.
    clickOnNextModal(QStringLiteral("BitBtn1"));
    form.action(QStringLiteral("ToolButtonForm"))->trigger();
    // The expectation takes whatever action the dialog's EditAction box held, so it does not
    // depend on that box's initial text.
    FormSpec initial;
    initial.action = TFormFormular::of(form.context())->EditAction->text();
    EXPECT_EQ(form.editor()->text(), FormCode(initial) + QStringLiteral("sel"));

    // In the browser view the same dialog result reaches the host once, as inserted HTML.
    FakeDesignerHost* host = browserViewWithRecorder(form);
    clickOnNextModal(QStringLiteral("BitBtn1"));
    form.action(QStringLiteral("Form1"))->trigger();
    EXPECT_EQ(host->inserted, QStringList{FormCode(initial)});
}

TEST_F(FormGui, FieldButtonsPreselectTheirTypeAndInsertInFrontOfTheSelection)
{
    TMainForm& form = makeForm();
    form.editor()->setText(QStringLiteral("abc"));
    form.editor()->setSelection(1, 1);
    // The password button preselects the password type and its default name. The field then lands
    // at the collapsed selection after the a.
    clickOnNextModal(QStringLiteral("BitBtn2"), [](QDialog* d) {
        EXPECT_EQ(d->findChild<QComboBox*>(QStringLiteral("ComboBoxType"))->currentText(), QStringLiteral("password"));
        EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("EditName"))->text(), QStringLiteral("password1"));
    });
    form.action(QStringLiteral("ToolButtonPassword"))->trigger();
    EXPECT_EQ(form.editor()->text(), QStringLiteral("a<br>Enter password:<br><input name=\"password1\" type=\"password\" "
                                                    "size=\"50\" maxlength=\"50\" />bc"));

    // The text area: columns from the size box, five rows.
    form.editor()->setText(QString());
    clickOnNextModal(QStringLiteral("BitBtn2"), [](QDialog* d) {
        // The textarea type relabels the size and length boxes as Cols and Rows.
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Cols"));
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("Rows"));
    });
    form.action(QStringLiteral("Textarea1"))->trigger();
    EXPECT_EQ(form.editor()->text(),
              QStringLiteral("<br><textarea name=\"textarea1\" cols=\"50\" rows=\"5\" wrap=\"hard\">Default text</textarea><br>"));

    // Cancel leaves the text alone, also for the menu entry with the last type.
    clickOnNextModal(QStringLiteral("BitBtn3"));
    form.action(QStringLiteral("Inputbox1"))->trigger();
    // After the cancel, HTMCode stays empty and InpTyp is still 9 from the textarea command, so
    // Inputbox1 reopens with that type.
    EXPECT_TRUE(TFormInput::of(form.context())->HTMCode.isEmpty());
    EXPECT_EQ(TFormInput::of(form.context())->InpTyp, 9);
    EXPECT_TRUE(form.editor()->text().startsWith(QStringLiteral("<br><textarea")));
}

TEST_F(FormGui, FieldDialogTypeChoiceAndButtonWithImage)
{
    TMainForm& form = makeForm();
    TFormInput* d = TFormInput::of(form.context());
    d->Sprache = 1;
    // InpTyp 10 loads the textarea fallback defaults while the image caption is shown. Picking
    // index 3 and calling ComboBoxTypeChange reloads the button defaults.
    d->InpTyp = 10;  // image
    d->show();
    EXPECT_EQ(d->EditName->text(), QStringLiteral("textarea1"));
    EXPECT_EQ(d->Label7->text(), QStringLiteral("Button graphics"));
    d->ComboBoxType->setCurrentIndex(3);
    d->ComboBoxTypeChange();
    EXPECT_EQ(d->EditName->text(), QStringLiteral("button1"));
    EXPECT_EQ(d->EditLength->text(), QStringLiteral("50"));
    // The scripted prompt answers the picture chooser. Only the file name is kept in EditImage,
    // and the chooser's filter begins with Pictures(.
    prompts->files.push_back({QStringLiteral("/pics/go.png")});
    d->BitBtn1->click();
    EXPECT_EQ(d->EditImage->text(), QStringLiteral("go.png"));
    EXPECT_TRUE(prompts->shown.last().request.filter.startsWith(QStringLiteral("Pictures(")));
    // With NotInput set, the button is built as a button element wrapping an img whose alt is the
    // value box text.
    d->NotInput = true;
    d->BitBtn2->click();
    EXPECT_TRUE(d->HTMCode.startsWith(QStringLiteral("<br><button name=\"button1\" type=\"button\"")));
    EXPECT_TRUE(d->HTMCode.contains(QStringLiteral("<img src=\"go.png\"  alt=\"Default text\">")));
}

TEST_F(FormGui, BrowserViewSendsTheEngineInsertCommands)
{
    TMainForm& form = makeForm();
    FakeDesignerHost* host = browserViewWithRecorder(form);
    const char* actions[] = {"ToolButtonInput", "ToolButtonPassword", "ToolButtonUpload", "ToolButtonHidden",
                             "Inputbox1",       "Radiobutton1",       "CheckBox1",        "Button1",
                             "Textarea1",       "Selectbox1",         "Dropdownlist1"};
    for (const char* a : actions) form.action(QString::fromLatin1(a))->trigger();
    QStringList sent;
    for (const auto& c : host->commands) sent.append(c.name + u'=' + c.value.toString());
    EXPECT_EQ(sent, (QStringList{"InsertInputText=Text1", "InsertInputPassword=Password1", "InsertInputFileUpload=File1",
                                 "InsertInputHidden=Hidden", "InsertInputRadio=", "InsertInputCheckbox=",
                                 "InsertInputButton=", "InsertTextArea=", "InsertSelectListbox=",
                                 "InsertSelectDropdown="}));
}

TEST_F(FormGui, ListCommandsPutTheSnippetInFrontOfTheSelection)
{
    TMainForm& form = makeForm();
    form.editor()->setText(QStringLiteral("x"));
    form.editor()->setSelection(0, 1);
    form.action(QStringLiteral("ToolButtonDropdown"))->trigger();
    EXPECT_EQ(form.editor()->text(), DropDownSnippet() + QStringLiteral("x"));
}
