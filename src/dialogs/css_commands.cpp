// The style command: a style element into the document head.

#include <QAction>
#include <QMenu>
#include <QObject>

#include "workbench/controllers.h"
#include "workbench/workbench.h"
#include "workbench/source_editor.h"
#include "commands/find_word.h"
#include "dialogs/css_dialog.h"

namespace {

class CssCommands : public QObject {
public:
    explicit CssCommands(Workbench& form) : QObject(&form), form_(form)
    {
        setObjectName(QStringLiteral("CssCommands"));
        form.connectAction(QStringLiteral("Font2"), this, &CssCommands::Font2Click);
        form.connectAction(QStringLiteral("ToolButtonStyle1"), this, &CssCommands::Font2Click);
    }

    void Font2Click()
    {
        if (form_.activeView() == 1) {
            form_.prompts().show(form_.msg(MsgSwitchToSource), QStringLiteral("Tavrino"), Prompts::Icon::Warning);
            return;
        }
        if (QMenu* m = form_.menu(QStringLiteral("Browser1"))) m->menuAction()->setEnabled(false);
        TFormCss& dlg = TFormCss::instance(form_.context());
        dlg.OneLine = false;
        dlg.Sprache = form_.context().UiLanguage;
        dlg.exec();
        if (dlg.MyStyle.trimmed().isEmpty()) return;

        SourceEditor* ed = form_.editor();
        const QString text = ed->text();
        const int at = FindWord(text, QStringLiteral("</head>"), 1, int(text.size()), false, false);
        SourceEditor::UndoGroup group(*ed);
        if (at > 0) ed->setSelection(at - 1, 7);
        const QString selected = ed->selText();
        ed->setSelText(QStringLiteral("\r\n") + dlg.MyStyle + QStringLiteral("\r\n") + selected);
    }

private:
    Workbench& form_;
};

}  // namespace

void createCssCommands(Workbench& f) { new CssCommands(f); }
