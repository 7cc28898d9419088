#pragma once

#include "commands/commands_base.h"
#include "document/script_store.h"

// The text transformations of the Edit and HTML menus and the script store commands.
class TransformCommands : public CommandsBase {
    Q_OBJECT

public:
    explicit TransformCommands(Workbench& form);

    void NoLineFeed1Click();
    void InsertLineFeeds1Click();
    void RemoveHyphenation1Click();
    void UppertoLower1Click();
    void LowertoUpper1Click();
    void Replace3Click();
    void MakeEntitie1Click();
    void MakeStringVariable1Click();
    void Kommentar1Click();
    void Kommentarentfernen1Click();
    void Script1Click();
    void Scriptesichern1Click();
    void Scriptewiederherstellen1Click();

private:
    void changeCase(bool toLower);
};

// The script store on the editor's text (the main window's store, form.document().scripts()).
// SaveScripts shows the count message ("n scripts saved.") when the text has a head;
// RestoreScripts puts every saved script back and returns how many the store held.
SaveScriptsResult SaveScripts(Workbench& form);
int RestoreScripts(Workbench& form);
