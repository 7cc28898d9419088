/*
 * Builds the one Workbench that bundles the main window's context, document, editor and action
 * registry, then hands it to each controller maker in a fixed order and returns it.
 */
#include "workbench/controllers.h"

#include "app/main_form.h"
#include "workbench/workbench.h"

Workbench& createControllers(TMainForm& form)
{
    auto* wb = new Workbench(form.context(), form.document(), *form.editor(), form.actionRegistry(), form, &form);
    // Settings come first because the other controllers read them.
    createSettingsCommands(*wb);
    createNewPageCommands(*wb);
    createRecentFilesCommands(*wb);
    createFormatCommands(*wb);
    createTransformCommands(*wb);
    createFindCommands(*wb);
    createCompletionList(*wb);
    createAnalysisCommands(*wb);
    createTableCommands(*wb);
    createCssCommands(*wb);
    createLinkCommands(*wb);
    createImageCommands(*wb);
    createFramesCommands(*wb);
    createFormCommands(*wb);
    createObjectCommands(*wb);
    createDivCommands(*wb);
    createFontSpanCommands(*wb);
    createDesigner(*wb);
    createSiteToolsCommands(*wb);
    createModifiedMark(*wb);
    createSpellingCommands(*wb);
    createSideBySide(*wb);
    return *wb;
}
