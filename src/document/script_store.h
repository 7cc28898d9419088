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

// The marker that stands in the source for saved script number: "<!--DocScript" +
// number + "-->" (decimal, no leading zeros). The closing "-->" keeps marker 1 from
// matching the start of marker 10.
QString ScriptMarker(int number);

// What SaveScripts did to a text.
struct SaveScriptsResult {
    bool saved = false;  // false: empty text or no "<head"; store and text unchanged
    int count = 0;       // entries added, an unmatched "<script" included
};

// Takes every script element from the first "<head" on out of text: each
// "<script" ... "</script>" (any letter case) is replaced by its marker and stored
// as an entry of store.SavedScripts. A "<script" without "</script>" ends the run
// with an empty entry and no marker. Sets store.ScriptsSaved when the text has a
// "<head". The store is emptied first unless keepExisting, in which case new
// entries are numbered after the existing ones (the earlier markers stay valid).
SaveScriptsResult SaveScripts(QString& text, ScriptStore& store, bool keepExisting = false);

// Puts the entries of store.SavedScripts (from firstEntry on) back in place of their
// markers (letter case ignored; a missing marker is skipped, a doubled one comes back
// twice), then drops those entries. With firstEntry 0 the store is emptied and
// ScriptsSaved cleared. Returns the number of entries the store held from firstEntry on.
int RestoreScripts(QString& text, ScriptStore& store, int firstEntry = 0);
