// The form and form-field commands of the "Forms..." submenu and their toolbar buttons.
#include <QVariant>

#include <optional>

#include "workbench/controllers.h"
#include "workbench/dialog_command.h"
#include "dialogs/form_code.h"
#include "dialogs/form_dialog.h"
#include "dialogs/input_code.h"
#include "dialogs/input_dialog.h"

namespace {

// Shows the field dialog and puts its code in front of the selected text.
void field(Workbench& wb, int type, std::optional<bool> notInput, bool atSelectionStart)
{
    // The setup lambda prepares the dialog for this command: it always sets the field type, and it
    // sets NotInput only when the caller gives a value.
    DialogCommand<TFormInput>(wb, &TFormInput::Sprache, &TFormInput::HTMCode)
        .acceptedOnly()
        .run(atSelectionStart ? SnippetPlace::AtSelectionStart : SnippetPlace::BeforeSelection,
             [type, notInput](TFormInput& d) {
                 d.InpTyp = type;
                 // With no value, NotInput keeps what the dialog last had, as for radio buttons,
                 // check boxes and text areas.
                 if (notInput) d.NotInput = *notInput;
             });
}

void fieldButton(Workbench& wb, int type, const char* engineCommand, const QString& value)
{
    // In the designer view (activeView 1), the engine command inserts the field directly with
    // value as its argument, and no dialog is shown.
    if (wb.activeView() == 1) {
        wb.designer().execCommand(QString::fromLatin1(engineCommand), false, value);
        return;
    }
    // In the source view, the toolbar buttons clear NotInput and place the code at the selection
    // start.
    field(wb, type, false, true);
}

void fieldCommand(Workbench& wb, int type, std::optional<bool> notInput, const char* engineCommand)
{
    // The menu commands pass no value to the engine command. In the source view their code goes
    // before the selection instead.
    if (wb.activeView() == 1) {
        wb.designer().execCommand(QString::fromLatin1(engineCommand), false, QVariant());
        return;
    }
    field(wb, type, notInput, false);
}

void listCommand(Workbench& wb, const QString& snippet, const char* engineCommand)
{
    if (wb.activeView() == 1) {
        wb.designer().execCommand(QString::fromLatin1(engineCommand), false, QVariant());
        return;
    }
    SourceEditor* ed = wb.editor();
    // The fixed snippet is put in front of the selected text, which stays after it.
    ed->setSelText(snippet + ed->selText());
}

void Form1Click(Workbench& wb)
{
    const DialogCommand<TFormFormular> command(wb, &TFormFormular::Sprache);
    TFormFormular& d = command.dialog();
    // show returns false on cancel, and then nothing is inserted in either view.
    if (!command.show(d)) return;
    if (wb.activeView() == 1) {
        // An error prompt appears only when the insertion fails and the designer's selection is
        // not a control.
        if (!wb.designer().InsertDesignerHtml(d.FormCode) && wb.designer().selectionType() != QLatin1String("Control"))
            wb.prompts().show(wb.msg(MsgSelAcrossRows), QStringLiteral("Tavrino"), Prompts::Icon::Error);
        return;
    }
    SourceEditor* ed = wb.editor();
    // In the source view, the form code goes in front of the selected text.
    ed->setSelText(d.FormCode + ed->selText());
}

// The menu entry keeps the type of the last use; in the Browser view it does nothing.
void Inputbox1Click(Workbench& wb) { field(wb, TFormInput::of(wb.context())->InpTyp, false, true); }
// Each toolbar field button passes its engine command and the default value handed to it in the
// designer.
void ToolButtonInputClick(Workbench& wb) { fieldButton(wb, InputText, "InsertInputText", QStringLiteral("Text1")); }
void ToolButtonPasswordClick(Workbench& wb) { fieldButton(wb, InputPassword, "InsertInputPassword", QStringLiteral("Password1")); }
void ToolButtonUploadClick(Workbench& wb) { fieldButton(wb, InputFile, "InsertInputFileUpload", QStringLiteral("File1")); }
void ToolButtonHiddenClick(Workbench& wb) { fieldButton(wb, InputHidden, "InsertInputHidden", QStringLiteral("Hidden")); }

void Radiobutton1Click(Workbench& wb) { fieldCommand(wb, InputRadio, std::nullopt, "InsertInputRadio"); }
void CheckBox1Click(Workbench& wb) { fieldCommand(wb, InputCheckbox, std::nullopt, "InsertInputCheckbox"); }
// Button is the only one of these four to set NotInput to true.
void Button1Click(Workbench& wb) { fieldCommand(wb, InputButton, true, "InsertInputButton"); }
void Textarea1Click(Workbench& wb) { fieldCommand(wb, InputTextarea, std::nullopt, "InsertTextArea"); }

void Selectbox1Click(Workbench& wb) { listCommand(wb, SelectBoxSnippet(), "InsertSelectListbox"); }
void Dropdownlist1Click(Workbench& wb) { listCommand(wb, DropDownSnippet(), "InsertSelectDropdown"); }

}  // namespace

void createFormCommands(Workbench& wb)
{
    // Each menu entry and its toolbar button share one handler, so both behave the same.
    connectDialogCommands(wb, QStringLiteral("FormCommands"), {
        {Act::Form1, Form1Click},
        {Act::ToolButtonForm, Form1Click},
        {Act::Inputbox1, Inputbox1Click},
        {Act::ToolButtonInput, ToolButtonInputClick},
        {Act::ToolButtonPassword, ToolButtonPasswordClick},
        {Act::ToolButtonUpload, ToolButtonUploadClick},
        {Act::ToolButtonHidden, ToolButtonHiddenClick},
        {Act::Radiobutton1, Radiobutton1Click},
        {Act::ToolButtonRadio, Radiobutton1Click},
        {Act::CheckBox1, CheckBox1Click},
        {Act::ToolButtonCheck, CheckBox1Click},
        {Act::Button1, Button1Click},
        {Act::ToolButtonButton, Button1Click},
        {Act::Textarea1, Textarea1Click},
        {Act::ToolButtonArea, Textarea1Click},
        {Act::Selectbox1, Selectbox1Click},
        {Act::ToolButtonList, Selectbox1Click},
        {Act::Dropdownlist1, Dropdownlist1Click},
        {Act::ToolButtonDropdown, Dropdownlist1Click}
    });
}
