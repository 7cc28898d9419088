// The frameset and inline-frame commands of the "Frames..." submenu.
#include "workbench/controllers.h"
#include "workbench/dialog_command.h"
#include "dialogs/frames_dialog.h"
#include "document/new_page_templates_commands.h"

namespace {

// Nothing is created when the returned page is empty. Otherwise the page text becomes a new
// frameset document.
void Frameset1Click(Workbench& wb)
{
    const QString page =
        DialogCommand<TFormFrames>(wb, &TFormFrames::Sprache, &TFormFrames::FrameSeite).acceptedOnly().ask();
    if (!page.isEmpty()) FileNewFrameset(wb, page);
}

void iFrame1Click(Workbench& wb)
{
    // View 1 hands the insertion to the designer's InsertIFrame command with the fixed name
    // MyFrame and never shows the dialog.
    if (wb.activeView() == 1) {
        wb.designer().execCommand(QStringLiteral("InsertIFrame"), false, QStringLiteral("MyFrame"));
        return;
    }
    // Other views show the dialog and place its iFrameSource before the selection.
    DialogCommand<TFormIFrame>(wb, &TFormIFrame::Sprache, &TFormIFrame::iFrameSource)
        .acceptedOnly()
        .run(SnippetPlace::BeforeSelection);
}

}  // namespace

// Registers both handlers under one name for the submenu's two actions.
void createFramesCommands(Workbench& wb)
{
    connectDialogCommands(wb, QStringLiteral("FramesCommands"),
                          {{Act::Frameset1, Frameset1Click}, {Act::iFrame1, iFrame1Click}});
}
