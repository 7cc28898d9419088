// The Div, special character and document type commands of the HTML menu.
#include <QObject>

#include "workbench/controllers.h"
#include "workbench/workbench.h"
#include "workbench/source_editor.h"
#include "commands/tag_text.h"
#include "dialogs/div_dialog.h"
#include "dialogs/doctype_code.h"
#include "dialogs/doctype_dialog.h"
#include "dialogs/special_dialog.h"

namespace {

class DivCommands : public QObject {
public:
    explicit DivCommands(Workbench& form) : QObject(&form), form_(form)
    {
        setObjectName(QStringLiteral("DivCommands"));
        form.connectAction(QStringLiteral("Div1"), this, &DivCommands::Div1Click);
        form.connectAction(QStringLiteral("Sonderzeichen1"), this, &DivCommands::Sonderzeichen1Click);
        form.connectAction(QStringLiteral("Doctype1"), this, &DivCommands::Doctype1Click);
    }

    void Div1Click()
    {
        TFormDIV* d = TFormDIV::of(form_.context(), form_.editor());
        d->ClearAll();
        d->Typ = 0;
        d->InfoOnly = false;
        d->Sprache = form_.context().UiLanguage;
        d->exec();
        const QString open = d->HtmlCode;
        if (form_.activeView() == 1) {
            wrapDesignerSelection(open);
            return;
        }
        if (open.trimmed().isEmpty()) return;
        SourceEditor* ed = form_.editor();
        ed->setSelText(open + ed->selText() + QStringLiteral("</div>"));
    }

    void Sonderzeichen1Click()
    {
        TFormSpecial* d = TFormSpecial::of(form_.context());
        d->Language = form_.context().UiLanguage;
        if (d->exec() == QDialog::Rejected || d->sCode.isEmpty()) return;
        // The code goes in front of the selected text, which stays in place.
        SourceEditor* ed = form_.editor();
        ed->setSelection(ed->selStart(), 0);
        ed->setSelText(d->sCode);
    }

    void Doctype1Click()
    {
        if (form_.activeView() == 1) {
            form_.prompts().show(form_.msg(MsgSwitchToSource), QStringLiteral("Tavrino"), Prompts::Icon::Warning);
            return;
        }
        TFormDocT* d = TFormDocT::of(form_.context());
        d->Sprache = form_.context().UiLanguage;
        d->exec();
        const QString declaration = DocTypeDeclaration(d->HtmlVersion);
        if (declaration.isEmpty()) return;
        SourceEditor* ed = form_.editor();
        ed->setText(declaration + ed->text());
        ed->setModified(true);
    }

private:
    // Pastes the div with the selection's markup, flattened to one line, over the
    // designer's text selection. Engine errors leave the page as it was, silently.
    void wrapDesignerSelection(const QString& open)
    {
        if (open.trimmed().isEmpty()) return;
        DesignerHost& view = form_.designer();
        const std::optional<QString> selected = view.selectionHtml();
        if (!selected) return;
        view.PasteDesignerHtml(open + FlattenWhitespace(*selected) + QStringLiteral("</div>"));
    }

    Workbench& form_;
};

}  // namespace

void createDivCommands(Workbench& f) { new DivCommands(f); }
