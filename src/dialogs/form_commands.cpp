// The form and form-field commands of the "Forms..." submenu and their toolbar buttons.
#include <QObject>
#include <QVariant>

#include <optional>

#include "workbench/controllers.h"
#include "workbench/workbench.h"
#include "workbench/source_editor.h"
#include "dialogs/form_code.h"
#include "dialogs/form_dialog.h"
#include "dialogs/input_code.h"
#include "dialogs/input_dialog.h"

namespace {

class FormCommands : public QObject {
public:
    explicit FormCommands(Workbench& form) : QObject(&form), form_(form)
    {
        setObjectName(QStringLiteral("FormCommands"));
        form.connectAction(QStringLiteral("Form1"), this, &FormCommands::Form1Click);
        form.connectAction(QStringLiteral("ToolButtonForm"), this, &FormCommands::Form1Click);
        form.connectAction(QStringLiteral("Inputbox1"), this, &FormCommands::Inputbox1Click);
        form.connectAction(QStringLiteral("ToolButtonInput"), this, &FormCommands::ToolButtonInputClick);
        form.connectAction(QStringLiteral("ToolButtonPassword"), this, &FormCommands::ToolButtonPasswordClick);
        form.connectAction(QStringLiteral("ToolButtonUpload"), this, &FormCommands::ToolButtonUploadClick);
        form.connectAction(QStringLiteral("ToolButtonHidden"), this, &FormCommands::ToolButtonHiddenClick);
        for (const char* name : {"Radiobutton1", "ToolButtonRadio"})
            form.connectAction(QString::fromLatin1(name), this, &FormCommands::Radiobutton1Click);
        for (const char* name : {"CheckBox1", "ToolButtonCheck"})
            form.connectAction(QString::fromLatin1(name), this, &FormCommands::CheckBox1Click);
        for (const char* name : {"Button1", "ToolButtonButton"})
            form.connectAction(QString::fromLatin1(name), this, &FormCommands::Button1Click);
        for (const char* name : {"Textarea1", "ToolButtonArea"})
            form.connectAction(QString::fromLatin1(name), this, &FormCommands::Textarea1Click);
        for (const char* name : {"Selectbox1", "ToolButtonList"})
            form.connectAction(QString::fromLatin1(name), this, &FormCommands::Selectbox1Click);
        for (const char* name : {"Dropdownlist1", "ToolButtonDropdown"})
            form.connectAction(QString::fromLatin1(name), this, &FormCommands::Dropdownlist1Click);
    }

    void Form1Click()
    {
        TFormFormular* d = TFormFormular::of(form_.context());
        d->Sprache = form_.context().UiLanguage;
        if (d->exec() == QDialog::Rejected) return;
        if (form_.activeView() == 1) {
            if (!form_.designer().InsertDesignerHtml(d->FormCode) && form_.designer().selectionType() != QLatin1String("Control"))
                form_.prompts().show(form_.msg(MsgSelAcrossRows), QStringLiteral("Tavrino"), Prompts::Icon::Error);
            return;
        }
        SourceEditor* ed = form_.editor();
        ed->setSelText(d->FormCode + ed->selText());
    }

    // The menu entry keeps the type of the last use; in the Browser view it does nothing.
    void Inputbox1Click()
    {
        if (form_.activeView() == 1) return;
        TFormInput* d = TFormInput::of(form_.context());
        field(d->InpTyp, false, true);
    }
    void ToolButtonInputClick() { fieldButton(InputText, "InsertInputText", QStringLiteral("Text1")); }
    void ToolButtonPasswordClick() { fieldButton(InputPassword, "InsertInputPassword", QStringLiteral("Password1")); }
    void ToolButtonUploadClick() { fieldButton(InputFile, "InsertInputFileUpload", QStringLiteral("File1")); }
    void ToolButtonHiddenClick() { fieldButton(InputHidden, "InsertInputHidden", QStringLiteral("Hidden")); }

    void Radiobutton1Click() { fieldCommand(InputRadio, std::nullopt, "InsertInputRadio"); }
    void CheckBox1Click() { fieldCommand(InputCheckbox, std::nullopt, "InsertInputCheckbox"); }
    void Button1Click() { fieldCommand(InputButton, true, "InsertInputButton"); }
    void Textarea1Click() { fieldCommand(InputTextarea, std::nullopt, "InsertTextArea"); }

    void Selectbox1Click() { listCommand(SelectBoxSnippet(), "InsertSelectListbox"); }
    void Dropdownlist1Click() { listCommand(DropDownSnippet(), "InsertSelectDropdown"); }

private:
    // Shows the field dialog and puts its code in front of the selected text.
    void field(int type, std::optional<bool> notInput, bool atSelectionStart)
    {
        TFormInput* d = TFormInput::of(form_.context());
        d->Sprache = form_.context().UiLanguage;
        d->InpTyp = type;
        if (notInput) d->NotInput = *notInput;
        if (d->exec() == QDialog::Rejected || d->HTMCode.isEmpty()) return;
        SourceEditor* ed = form_.editor();
        if (atSelectionStart) {
            ed->setSelection(ed->selStart(), 0);
            ed->setSelText(d->HTMCode);
        } else {
            ed->setSelText(d->HTMCode + ed->selText());
        }
    }

    void fieldButton(int type, const char* engineCommand, const QString& value)
    {
        if (form_.activeView() == 1) {
            form_.designer().execCommand(QString::fromLatin1(engineCommand), false, value);
            return;
        }
        field(type, false, true);
    }

    void fieldCommand(int type, std::optional<bool> notInput, const char* engineCommand)
    {
        if (form_.activeView() == 1) {
            form_.designer().execCommand(QString::fromLatin1(engineCommand), false, QVariant());
            return;
        }
        field(type, notInput, false);
    }

    void listCommand(const QString& snippet, const char* engineCommand)
    {
        if (form_.activeView() == 1) {
            form_.designer().execCommand(QString::fromLatin1(engineCommand), false, QVariant());
            return;
        }
        SourceEditor* ed = form_.editor();
        ed->setSelText(snippet + ed->selText());
    }

    Workbench& form_;
};

}  // namespace

void createFormCommands(Workbench& f) { new FormCommands(f); }
