#pragma once

class Workbench;

// Each folder's handlers live in a controller object made once, after the window's own
// widgets and actions exist. A controller is handed the Workbench (never the window) and
// connects to the actions it serves with Workbench::connectAction, which also enables them.
// The window makes them all, in one order (createControllers in app/controllers.cpp).

// One maker per controller, defined beside the controller.
void createSettingsCommands(Workbench& wb);
void createNewPageCommands(Workbench& wb);
void createRecentFilesCommands(Workbench& wb);
void createFormatCommands(Workbench& wb);
void createTransformCommands(Workbench& wb);
void createFindCommands(Workbench& wb);
void createCompletionList(Workbench& wb);
void createAnalysisCommands(Workbench& wb);
void createTableCommands(Workbench& wb);
void createCssCommands(Workbench& wb);
void createLinkCommands(Workbench& wb);
void createImageCommands(Workbench& wb);
void createFramesCommands(Workbench& wb);
void createFormCommands(Workbench& wb);
void createObjectCommands(Workbench& wb);
void createDivCommands(Workbench& wb);
void createFontSpanCommands(Workbench& wb);
void createDesigner(Workbench& wb);
void createSiteToolsCommands(Workbench& wb);
void createModifiedMark(Workbench& wb);
void createSpellingCommands(Workbench& wb);
void createSideBySide(Workbench& wb);
