// The link command of both views.

#include <QLineEdit>
#include <QRadioButton>

#include "workbench/controllers.h"
#include "workbench/dialog_command.h"
#include "dialogs/link_code.h"
#include "dialogs/link_dialog.h"

namespace {

void Link1Click(Workbench& wb)
{
    // View 0 uses the link dialog on the editor selection; any other view hands the link to the
    // designer's CreateLink command.
    if (wb.activeView() != 0) {
        DesignerEditing& designer = wb.designer();
        // Outside design mode the command does nothing.
        if (!designer.designMode()) return;
        // The engine has no address dialog of its own for "CreateLink": ask here.
        const bool de = wb.context().UiLanguage == 0;
        const std::optional<QString> address =
            wb.prompts().input(de ? QStringLiteral("Link erstellen") : QStringLiteral("Create link"),
                               de ? QStringLiteral("Adresse des Links:") : QStringLiteral("Link address:"),
                               QStringLiteral("http://"));
        if (!address || address->trimmed().isEmpty()) return;
        designer.execCommand(QStringLiteral("CreateLink"), false, *address);
        return;
    }

    const QString selected = wb.editor()->selText();
    DialogCommand<TFormSettings>(wb, &TFormSettings::DLanguage, &TFormSettings::LinkStart)
        .run(SnippetPlace::ReplaceSelection, [&selected](TFormSettings& dlg) {
            // Reset before guessing, so an unrecognised selection opens the dialog as web type 0.
            dlg.LinkTyp = 0;
            if (selected.size() >= 2) {
                const int type = deriveLinkType(selected);
                if (type != 0) {
                    // For the chapter type this checks the http button; FormShow later switches to
                    // the chapter button because LinkTyp is 3.
                    if (type == LinkMail)
                        dlg.RadioButton2->setChecked(true);
                    else
                        dlg.RadioButton1->setChecked(true);
                    dlg.EditName->setText(selected);
                    dlg.LinkTyp = type;
                }
            }
            // The selection always becomes the link text, also when no type was guessed and the
            // address box keeps its earlier content.
            dlg.EditColor->setText(selected);
        });
}

}  // namespace

void createLinkCommands(Workbench& wb)
{
    // The menu item and the toolbar button run the same handler.
    connectDialogCommands(wb, QStringLiteral("LinkCommands"), {{Act::Link1, Link1Click}, {Act::ToolButtonLink1, Link1Click}});
}
