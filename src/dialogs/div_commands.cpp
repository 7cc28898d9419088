// The Div, special character and document type commands of the HTML menu.
#include "workbench/controllers.h"
#include "workbench/dialog_command.h"
#include "commands/tag_text.h"
#include "dialogs/div_dialog.h"
#include "dialogs/doctype_code.h"
#include "dialogs/doctype_dialog.h"
#include "dialogs/special_dialog.h"

namespace {

// Pastes the div with the selection's markup, flattened to one line, over the
// designer's text selection. Engine errors leave the page as it was, silently.
void wrapDesignerSelection(Workbench& wb, const QString& open)
{
    if (open.trimmed().isEmpty()) return;
    DesignerEditing& view = wb.designer();
    const std::optional<QString> selected = view.selectionHtml();
    if (!selected) return;
    view.PasteDesignerHtml(open + FlattenWhitespace(*selected) + QStringLiteral("</div>"));
}

void Div1Click(Workbench& wb)
{
    const QString open = DialogCommand<TFormDIV>(wb, &TFormDIV::Sprache, &TFormDIV::HtmlCode)
                             .ask(*TFormDIV::of(wb.context(), wb.editor()), [](TFormDIV& d) {
                                 d.ClearAll();
                                 d.Typ = 0;
                                 d.InfoOnly = false;
                             });
    if (wb.activeView() == 1) {
        wrapDesignerSelection(wb, open);
        return;
    }
    if (open.trimmed().isEmpty()) return;
    SourceEditor* ed = wb.editor();
    ed->setSelText(open + ed->selText() + QStringLiteral("</div>"));
}

// The code goes in front of the selected text, which stays in place.
void Sonderzeichen1Click(Workbench& wb)
{
    DialogCommand<TFormSpecial>(wb, &TFormSpecial::Language, &TFormSpecial::sCode)
        .acceptedOnly()
        .run(SnippetPlace::AtSelectionStart);
}

void Doctype1Click(Workbench& wb)
{
    const DialogCommand<TFormDocT> command(wb, &TFormDocT::Sprache);
    TFormDocT& d = command.dialog();
    command.show(d);
    const QString declaration = DocTypeDeclaration(d.HtmlVersion);
    if (declaration.isEmpty()) return;
    SourceEditor* ed = wb.editor();
    ed->setText(declaration + ed->text());
    ed->setModified(true);
}

}  // namespace

void createDivCommands(Workbench& wb)
{
    connectDialogCommands(wb, QStringLiteral("DivCommands"), {
        {Act::Div1, Div1Click},
        {Act::Sonderzeichen1, Sonderzeichen1Click},
        {Act::Doctype1, Doctype1Click}
    });
}
