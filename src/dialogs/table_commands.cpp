// The new-table command of both views.

#include <QObject>

#include "workbench/controllers.h"
#include "workbench/workbench.h"
#include "workbench/source_editor.h"
#include "dialogs/table_code.h"
#include "dialogs/table_dialog.h"
#include "text/text_ops.h"

namespace {

class TableCommands : public QObject {
public:
    explicit TableCommands(Workbench& form) : QObject(&form), form_(form)
    {
        setObjectName(QStringLiteral("TableCommands"));
        form.connectAction(QStringLiteral("Table1"), this, &TableCommands::Table1Click);
        form.connectAction(QStringLiteral("ToolButtonInsTable"), this, &TableCommands::Table1Click);
    }

    void Table1Click()
    {
        if (form_.activeView() == 0) {
            TFormTable& dlg = TFormTable::instance(form_.context());
            dlg.TLanguage = form_.context().UiLanguage;
            dlg.NewTable = true;
            dlg.exec();
            if (dlg.Tabelle.trimmed().isEmpty()) return;
            form_.editor()->setSelText(TextOps::asciiLower(dlg.Tabelle));
            return;
        }
        // Browser view, with or without design mode.
        DesignerHost& designer = form_.designer();
        QString html = defaultBrowserTableHtml();
        const QString last = designer.lastFoundElement();
        if (lastFoundIsTable(last) &&
            form_.prompts().message(form_.msg(MsgInsertClipboardElement), QStringLiteral("Tavrino"),
                                    Prompts::Icon::Confirmation, Prompts::Buttons::YesNo) == Prompts::Answer::Yes)
            html = last + QStringLiteral("\r\n");
        if (!designer.InsertDesignerHtml(html))
            form_.prompts().show(form_.msg(designer.hasDocument() ? MsgInvalidSelection : MsgNoPageLoaded),
                                 QStringLiteral("Tavrino"), Prompts::Icon::Error);
    }

private:
    Workbench& form_;
};

}  // namespace

void createTableCommands(Workbench& f) { new TableCommands(f); }
