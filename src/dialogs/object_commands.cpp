// The object command (HTML > Object...), Editor view only.
#include "workbench/controllers.h"
#include "workbench/dialog_command.h"
#include "dialogs/object_dialog.h"

namespace {

void Object1Click(Workbench& wb)
{
    // The dialog is run through its Sprache and ObjectTag members, and the element it yields goes
    // in before the current selection.
    DialogCommand<TFormObject>(wb, &TFormObject::Sprache, &TFormObject::ObjectTag)
        .run(SnippetPlace::BeforeSelection, {}, true);
}

}  // namespace

void createObjectCommands(Workbench& wb)
{
    // Binds the Object1 action to Object1Click under the ObjectCommands name.
    connectDialogCommands(wb, QStringLiteral("ObjectCommands"), {{Act::Object1, Object1Click}});
}
