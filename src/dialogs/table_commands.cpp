// The new-table command of both views.

#include "workbench/controllers.h"
#include "workbench/dialog_command.h"
#include "dialogs/table_code.h"
#include "dialogs/table_dialog.h"
#include "text/text_ops.h"

namespace {

void Table1Click(Workbench& wb)
{
    // View 0 takes the dialog path; any other view goes through the designer.
    if (wb.activeView() == 0) {
        const DialogCommand<TFormTable> command(wb, &TFormTable::TLanguage, &TFormTable::Tabelle);
        // NewTable is set before the dialog is shown.
        const QString table = command.ask([](TFormTable& d) { d.NewTable = true; });
        // The table code is ASCII-lowercased and replaces the current selection.
        command.insert(TextOps::asciiLower(table), SnippetPlace::ReplaceSelection, true);
        return;
    }
    // Browser view, with or without design mode.
    DesignerEditing& designer = wb.designer();
    QString html = defaultBrowserTableHtml();
    const QString last = designer.lastFoundElement();
    // The last found table replaces the default only if it starts like a table and the user
    // answers Yes; a CR LF is appended to it.
    if (lastFoundIsTable(last) &&
        wb.prompts().message(wb.msg(MsgInsertClipboardElement), QStringLiteral("Tavrino"),
                             Prompts::Icon::Confirmation, Prompts::Buttons::YesNo) == Prompts::Answer::Yes)
        html = last + QStringLiteral("\r\n");
    // On failure, the message depends on whether a page is loaded: no page, or an unusable
    // selection.
    if (!designer.InsertDesignerHtml(html))
        wb.prompts().show(wb.msg(designer.hasDocument() ? MsgInvalidSelection : MsgNoPageLoaded),
                          QStringLiteral("Tavrino"), Prompts::Icon::Error);
}

}  // namespace

void createTableCommands(Workbench& wb)
{
    // The menu action and the toolbar button share one handler.
    connectDialogCommands(wb, QStringLiteral("TableCommands"), {{Act::Table1, Table1Click}, {Act::ToolButtonInsTable, Table1Click}});
}
