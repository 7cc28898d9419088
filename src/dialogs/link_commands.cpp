// The link command of both views.

#include <QLineEdit>
#include <QObject>
#include <QRadioButton>

#include "workbench/controllers.h"
#include "workbench/workbench.h"
#include "workbench/source_editor.h"
#include "dialogs/link_code.h"
#include "dialogs/link_dialog.h"

namespace {

class LinkCommands : public QObject {
public:
    explicit LinkCommands(Workbench& form) : QObject(&form), form_(form)
    {
        setObjectName(QStringLiteral("LinkCommands"));
        form.connectAction(QStringLiteral("Link1"), this, &LinkCommands::Link1Click);
        form.connectAction(QStringLiteral("ToolButtonLink1"), this, &LinkCommands::Link1Click);
    }

    void Link1Click()
    {
        if (form_.activeView() != 0) {
            DesignerHost& designer = form_.designer();
            if (!designer.designMode()) return;
            // The engine has no address dialog of its own for "CreateLink": ask here.
            const bool de = form_.context().UiLanguage == 0;
            const std::optional<QString> address =
                form_.prompts().input(de ? QStringLiteral("Link erstellen") : QStringLiteral("Create link"),
                                      de ? QStringLiteral("Adresse des Links:") : QStringLiteral("Link address:"),
                                      QStringLiteral("http://"));
            if (!address || address->trimmed().isEmpty()) return;
            designer.execCommand(QStringLiteral("CreateLink"), false, *address);
            return;
        }

        TFormSettings& dlg = TFormSettings::instance(form_.context());
        dlg.LinkTyp = 0;
        SourceEditor* ed = form_.editor();
        const QString selected = ed->selText();
        if (selected.size() >= 2) {
            const int type = deriveLinkType(selected);
            if (type != 0) {
                if (type == LinkMail)
                    dlg.RadioButton2->setChecked(true);
                else
                    dlg.RadioButton1->setChecked(true);
                dlg.EditName->setText(selected);
                dlg.LinkTyp = type;
            }
        }
        dlg.EditColor->setText(selected);
        dlg.DLanguage = form_.context().UiLanguage;
        dlg.exec();
        if (!dlg.LinkStart.isEmpty()) ed->setSelText(dlg.LinkStart);
    }

private:
    Workbench& form_;
};

}  // namespace

void createLinkCommands(Workbench& f) { new LinkCommands(f); }
