#pragma once

#include <QString>
#include <QStringList>

// The scripts taken out of the document by "Save scripts"; while ScriptsSaved is
// true, New, Open, opening a recent file and closing ask before they go on.
struct ScriptStore {
    bool ScriptsSaved = false;
    QStringList SavedScripts;

    void clear()
    {
        ScriptsSaved = false;
        SavedScripts.clear();
    }
};
