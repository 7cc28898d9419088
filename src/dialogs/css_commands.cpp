// The style command: a style element into the document head.
#include <QAction>
#include <QMenu>

#include "workbench/controllers.h"
#include "workbench/dialog_command.h"
#include "commands/find_word.h"
#include "dialogs/css_dialog.h"

namespace {

void Font2Click(Workbench& wb)
{
    // The Browser1 menu's action is disabled before the dialog is shown.
    if (QMenu* m = wb.menu(Act::Browser1)) m->menuAction()->setEnabled(false);
    // The dialog is run in block mode, so the result is a whole style element. A blank result
    // inserts nothing.
    const QString style = DialogCommand<TFormCss>(wb, &TFormCss::Sprache, &TFormCss::MyStyle)
                              .ask([](TFormCss& d) { d.OneLine = false; });
    if (style.trimmed().isEmpty()) return;

    SourceEditor* ed = wb.editor();
    const QString text = ed->text();
    // If "</head>" is found, it is selected and written back after the style, so the style lands
    // just before the closing tag. Otherwise, the style goes in front of the current selection.
    const int at = FindWord(text, QStringLiteral("</head>"), 1, int(text.size()), false, false);
    SourceEditor::UndoGroup group(*ed);
    if (at > 0) ed->setSelection(at - 1, 7);
    const QString selected = ed->selText();
    ed->setSelText(QStringLiteral("\r\n") + style + QStringLiteral("\r\n") + selected);
}

}  // namespace

void createCssCommands(Workbench& wb)
{
    // The menu item and the toolbar button both run the same command.
    connectDialogCommands(wb, QStringLiteral("CssCommands"), {{Act::Font2, Font2Click}, {Act::ToolButtonStyle1, Font2Click}});
}
