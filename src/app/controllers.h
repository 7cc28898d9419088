#pragma once

class TMainForm;

// Each folder's handlers live in a controller object made once, after the window's own
// widgets and actions exist. A controller connects to the actions it serves with
// TMainForm::connectAction, which also enables them.

// Makes every controller, in the order below: the settings first (the others read them),
// the designer after the commands whose Browser-view branches it serves.
void createControllers(TMainForm& form);

// One maker per controller, defined beside the controller.
void createSettingsCommands(TMainForm& form);
void createSpellingCommands(TMainForm& form);
void createNewPageCommands(TMainForm& form);
void createRecentFilesCommands(TMainForm& form);
void createFormatCommands(TMainForm& form);
void createTransformCommands(TMainForm& form);
void createFindCommands(TMainForm& form);
void createCompletionList(TMainForm& form);
void createAnalysisCommands(TMainForm& form);
void createTableCommands(TMainForm& form);
void createCssCommands(TMainForm& form);
void createLinkCommands(TMainForm& form);
void createImageCommands(TMainForm& form);
void createFramesCommands(TMainForm& form);
void createFormCommands(TMainForm& form);
void createObjectCommands(TMainForm& form);
void createDivCommands(TMainForm& form);
void createFontSpanCommands(TMainForm& form);
void createDesigner(TMainForm& form);
void createSiteToolsCommands(TMainForm& form);
void createModifiedMark(TMainForm& form);
