#include "app/controllers.h"

void createControllers(TMainForm& form)
{
    createSettingsCommands(form);
    createNewPageCommands(form);
    createRecentFilesCommands(form);
    createFormatCommands(form);
    createTransformCommands(form);
    createFindCommands(form);
    createCompletionList(form);
    createAnalysisCommands(form);
    createTableCommands(form);
    createCssCommands(form);
    createLinkCommands(form);
    createImageCommands(form);
    createFramesCommands(form);
    createFormCommands(form);
    createObjectCommands(form);
    createDivCommands(form);
    createFontSpanCommands(form);
    createDesigner(form);
    createSiteToolsCommands(form);
    createModifiedMark(form);
    createSpellingCommands(form);
}
