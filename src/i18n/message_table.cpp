/*
 * Gives each message key its English or German text from two constant tables: kRows, indexed
 * directly by row number, and kBesideRows, which pairs a key with its texts and is searched by
 * value. messageText looks in kBesideRows first and falls back to kRows only for numbers inside
 * the table's range. messageList builds the whole kRows column of one language in row order. A
 * Messages object remembers a language through apply and answers text requests through
 * messageText. Before the first apply it answers every key with an empty string.
 */
#include "i18n/messages.h"

#include <array>

namespace {

// One message in both languages, as UTF-8 string literals that pick converts on each request. The
// same struct serves the numbered table and the keyed entries beside it.
struct Row {
    // Returned when isEnglish accepts the language passed to pick.
    const char* english;
    // Returned for every language that isEnglish does not accept, so any language other than
    // English falls back to this text.
    const char* german;
};

// Rows 0..221; a row with no text in either language is empty.
constexpr std::array<Row, kMessageRowCount> kRows = {{
    {"Untitled", "Untitled"},  // 0 MsgUntitled
    {"Changed", "Geändert"},  // 1 MsgChanged
    {"Row %3d   Col: %3d", "Zeile: %3d   Spalte: %3d"},  // 2 MsgCaretPos
    {"TR not found!", "Tabellenzeile nicht gefunden!"},  // 3 MsgTrNotFound
    {"Invalid selection!", "Ungültige Auswahl!"},  // 4 MsgInvalidSelection
    {"TD not found!", "Keine TD gefunden"},  // 5 MsgTdNotFound
    {"", ""},  // 6
    {"", ""},  // 7
    {"", ""},  // 8
    {"", ""},  // 9
    {"", ""},  // 10
    {"Quots added to parameters.", "Parameter mit Anführungszeichen versehen"},  // 11 MsgQuotesAdded
    {" closing Tag(s) missing.", " fehlt der schliessende Tag."},  // 12 MsgClosingTagsMissing
    {"For", "Für "},  // 13 MsgFor
    {"missing", "fehlt(en) "},  // 14 MsgMissing
    {" closing", " schliessende(r)  "},  // 15 MsgClosing
    {" redundant", " überzählige "},  // 16 MsgRedundant
    {" deleted.", " gelöscht."},  // 17 MsgDeleted
    {"Search string not found.", "Suchbegriff nicht gefunden."},  // 18 MsgSearchNotFound
    {"Set the cursor into a table structure to select a table element.", "Bitte plazieren Sie den Cursor innerhalb einer Tabelle, um ein Element auszuwählen."},  // 19 MsgCursorIntoTable
    {"No file/page loaded!", "Keine Seite geladen!"},  // 20 MsgNoPageLoaded
    {"Save changes to:", "Änderungen speichern in: "},  // 21 MsgSaveChangesTo
    {"Cannot open file:", "Datei kann nicht geöffnet werden:"},  // 22 MsgCannotOpen
    {"Creating backup file failed!", "Kann Sicherungsdatei nicht erstellen!"},  // 23 MsgBackupFailed
    {"Cannot save file:", "Datei kann nicht gespeichert werden: "},  // 24 MsgCannotSave
    {"OK to overwrite", "OK zum Überschreiben von "},  // 25 MsgOkToOverwrite
    {"Selection erro! Do not select a range across several tables.", "Fehler Auswahl! Bitte selektieren Sie keinen Bereich der mehrere Tabellen umfasst."},  // 26 MsgSelAcrossTables
    {"No supported IE version found. Design mode not available. See system requirements! IE version:", "Keine unterstützte IE Version gefunden! Designmodus nicht verfügbar. Bitte sehen Sie sich die Systemanforderungen an! IE-Version: "},  // 27 MsgNoSupportedEngine
    {"Switch to source editor please.", "Bitte zum Quellcode-Editor wechseln."},  // 28 MsgSwitchToSource
    {"Delete?", "Löschen?"},  // 29 MsgDeleteQuery
    {"Enter line number:", "Zeilennummer eingeben;"},  // 30 MsgEnterLineNumber
    {"Invalid input!", "Ungültige Eingabe!"},  // 31 MsgInvalidInput
    {"Code check finished.", "Codeprüfung abgeschlossen."},  // 32 MsgCodeCheckFinished
    {"Url not found!", "Url nicht gefunden!"},  // 33 MsgUrlNotFound
    {" x hyphenation deleted.", " x Silbentrennung gelöscht"},  // 34 MsgHyphenationDeleted
    {"Getting source failed!", "Abruf des Quellcodes fehlgeschlagen!"},  // 35 MsgGetSourceFailed
    {"Switch to browser please.", "Bitte zur Browseransicht wechseln."},  // 36 MsgSwitchToBrowser
    {"To edit an online resource you have to save it on your local system first!", "Um eine Online-Seite zu editieren, müssen Sie sie zuerst lokal speichern!"},  // 37 MsgSaveOnlineFirst
    {"To get the HTML code of a character select it first!", "Bitte einen Buchstaben markieren, dessen HTMLcode Sie erhalten wollen!"},  // 38 MsgSelectCharFirst
    {" not found!", "nicht gefunden!"},  // 39 MsgNotFound
    {"Select at least two TDs to merge them!", "Bitte zwei TDs markieren, um sie zusammenzufügen!"},  // 40 MsgSelectTwoTds
    {"Merging across several tables not supported!", " Zusammenfügen über mehrere Tabellen nicht zulässig!"},  // 41 MsgMergeAcrossTables
    {"Merging failed. check your selection.", "Zusammenfügen fehlgeschlagen, überprüfen Sie ihre Auswahl."},  // 42 MsgMergeFailed
    {"Use command buttons of the buttonbar to select an entire TR.", "Bitte benutzen Sie die Buttons in der Befehlsleiste, um eine gesamte TR zu markieren!"},  // 43 MsgUseButtonsForTr
    {"Insert prior copied or deleted TABLE/TR/TD? (If NO a new element will be created)", "Vorher gelöschte oder kopierte Tabelle/TR/TD einfügen? (Wenn Sie NEIN wählen, wird ein neues Element eingefügt.)"},  // 44 MsgInsertClipboardElement
    {"Selection error! Do not select a range across several table rows.", "Fehler Auswahl! Bitte markieren Sie keinen Bereich, der mehrere Tabellenzeilen umfasst."},  // 45 MsgSelAcrossRows
    {"Select at least two table cells!", "Bitte wählen Sie mindestens 2 TDs aus!"},  // 46 MsgSelectTwoCells
    {"TD not found!", "Keine TD gefunden"},  // 47 MsgTdNotFound2
    {"Table not found!", "Keine Tabelle gefunden!"},  // 48 MsgTableNotFound
    {"Unexpected error element properties!", "Unerwarteter Fehler Elementeigenschaften!"},  // 49 MsgElementPropsError
    {"No TD selected!", "Keine TD markiert!"},  // 50 MsgNoTdSelected
    {"Enable design mode to use this feature!", "Schalten Sie den Designmodus ein, um dieses Feature zu nutzen!"},  // 51 MsgEnableDesignMode
    {"Not available withi Framesets!", "Nicht verfügbar bei Framesets!"},  // 52 MsgNotInFramesets
    {"Delete backup file(s)?", "Sicherungsdatei(en) löschen?"},  // 53 MsgDeleteBackups
    {"  files deleted.", "  Dateien gelöscht!"},  // 54 MsgFilesDeleted
    {"Online update failed or cancelled by user!", "Online Update konnte nicht gestartet werden oder vom Benutzer abgebrochen!"},  // 55 MsgUpdateFailed
    {"New document", "Neue Datei erstellen"},  // 56
    {"Open file", "Datei öffnen"},  // 57
    {"Save file", "Aktuelle Datei speichern"},  // 58
    {"Print", "Aktuelle Datei drucken"},  // 59
    {"Cut", "Auswahl ausschneiden"},  // 60
    {"Copy", "Auswahl in Zwischenablage kopieren"},  // 61
    {"Paste", "Aus Zwischenablage einfügen"},  // 62
    {"Undo", "Rückgängig"},  // 63
    {"WordWrap on/off", "Zeilenbegrenzung ein/aus"},  // 64
    {"Bold", "Schrift fett setzen (Bold)"},  // 65
    {"Italic", "Schrift kursiv setzen (Italic)"},  // 66
    {"Underline", "Schrift unterstrichen"},  // 67
    {"Strike through", "Schrift durchgestrichen"},  // 68
    {"Unordered list", "Unsortierte Liste"},  // 69
    {"Ordered list", "Nummerierte Liste"},  // 70
    {"Align left", "Linksbündig"},  // 71
    {"Align center", "Zentriert"},  // 72
    {"Align justify", "Blocksatz"},  // 73
    {"Align right", "Rechtsbündig"},  // 74
    {"Indent", "Einrücken"},  // 75
    {"Outdent", "Einrückung aufheben"},  // 76
    {"Show HTMl source", "HTMl Quellcode anzeigen"},  // 77
    {"Get text of document", "Text der Seite extrahieren"},  // 78
    {"Design mode on/off", "Designmodus ein/aus"},  // 79
    {"Go to Url", "Gehe zu Url"},  // 80
    {"Settings", "Einstellungen"},  // 81
    {"About Tavrino...", "Über Tavrino..."},  // 82
    {"Help", "Hilfe"},  // 83
    {"Show simple text editor", "Einfachen Texteditor starten"},  // 84
    {"Find", "Suchen"},  // 85
    {"Show document in external browser...", "Datei in externen Browser anzeigen..."},  // 86
    {"Zoom in", "Heineinzoomen"},  // 87
    {"Zoom out", "Herauszoomen"},  // 88
    {"Insert line feed <BR>", "Zeilenumbruch (BR) einfügen"},  // 89
    {"Define style", "Style definieren"},  // 90
    {"Superscriptt", "Hochgestellt"},  // 91
    {"Subscript", "Tiefgestellt"},  // 92
    {"Insert horizontal line", "Horizontale Linie einfügen"},  // 93
    {"Define HTML color code", "HTML Farbcode definieren"},  // 94
    {"Remove all font formatting", "Textformatierung entfernen"},  // 95
    {"Create link", "Link erstellen"},  // 96
    {"Insert image", "Bild einfügen"},  // 97
    {"Select font attributes", "Schriftattribute auswählen"},  // 98
    {"Select cell  TD", "Zelle (TD) auswählen"},  // 99
    {"Select table row", "Zeile (TR) auswählen"},  // 100
    {"Select tabel (and copy)", "Tabelle auswählen (und kopieren)"},  // 101
    {"Select form", "Formular auswählen"},  // 102
    {"Create new table/Insert copied table", "Neue Tabelle erstellen"},  // 103
    {"Delete/cut  table", "Tabelle löschen/ausschneiden"},  // 104
    {"Add table row", "Zeile (TR) einfügen"},  // 105
    {"Remove tabele row", "Zeile (TR) löschen/ausschneiden"},  // 106
    {"Add cell TD", "Zelle (TD) einfügen"},  // 107
    {"Remove cell TD", "Zelle (TD) entfernen/ausschneiden"},  // 108
    {"Select two cells TD in a row to merge them", "Markieren sie zwei Zellen(TD) in einer Zeile, um sie zusammenzufügen"},  // 109
    {"Select a cell TD to split horizontal (two cells)", "Markieren Sie eine Zelle(TD), die  in zwei Zellen(horinzontal) aufgesplittet werden soll"},  // 110
    {"Select a cell  TD to merge it with the cell in the following  row", "Markieren Sie eine Zelle(TD), die mit der darunterliegenden in der nächsten Zeile verbunden werden soll"},  // 111
    {"Select a cell TD to split  vertical (two rows)", "Markieren Sie eine Zelle(TD), die  in zwei Zeilen (vertikal) aufgesplittet werden soll"},  // 112
    {"Insert form", "Formular einfügen"},  // 113
    {"Insert input", "Eingabezeile einfügen"},  // 114
    {"Insert input password", "Passwortfeld einfügen"},  // 115
    {"Insert file upload", "Dateiupload einfügen"},  // 116
    {"Insert hidden input", "Verdecktes Feld einfügen"},  // 117
    {"Insert textarea", "Mehrzeiliges Textfeld einfügen"},  // 118
    {"Insert selectbox", "Auswahlliste einfügen"},  // 119
    {"Insert drop down list", "Aufklappliste einfügen"},  // 120
    {"Insert button", "Schaltfläche einfügen"},  // 121
    {"Insert radiobutton", "Radiobutton einfügen"},  // 122
    {"Insert checkbox", "Auswahlbox einfügen"},  // 123
    {"Remove block elements DIV, SPAN, P", "Blockelemente DIV, SPAN, P entfernen"},  // 124
    {"Show properties of an element", "Eigenschaften eines ausgewählten HTML Elementes anzeigen"},  // 125
    {"Show properties of the HTML document", "Eigenschaften des HTML Dokumentes anzeigen"},  // 126
    {"Show HTML Tags as graphics", "HTML Tags grafisch anzeigen"},  // 127
    {"Design time borders on/off", "Hilfsrahmen im Designmodus ein-/ausschalten"},  // 128
    {"File", "Datei"},  // 129
    {"Edit", "Bearbeiten"},  // 130
    {"Help", "Hilfe"},  // 131
    {"New", "Neu"},  // 132
    {"Open", "Öffnen"},  // 133
    {"Save", "Speichern"},  // 134
    {"Save as...", "Speichern unter..."},  // 135
    {"Save as Ascii file", "Ascii Text speichern"},  // 136
    {"Save UTF-8 encoded", "Im UTF-8 Format speichern"},  // 137
    {"Delete backup files", "Backup Dateien löschen"},  // 138
    {"Print preview", "Druckvorschau"},  // 139
    {"Print", "Drucken"},  // 140
    {"Exit", "Exit"},  // 141
    {"Undo                        CTRL+Z", "Rückgängig             STRG+Z"},  // 142
    {"Select all                  CTRL+A", "Alles auswählen       STRG+A"},  // 143
    {"Cut                           CTRL+X", "Ausschneiden          STRG+X"},  // 144
    {"Copy                        CTRL+C", "Kopieren                  STRG+C"},  // 145
    {"Paste                       CTRL+V", "Einfügen                  STRG+V"},  // 146
    {"Find...", "Suchen...                "},  // 147
    {"Find next", "Weitersuchen"},  // 148
    {"Replace...", "Ersetzen..."},  // 149
    {"Multi Search/Replace...", "Multi Suchen/Ersetzen..."},  // 150
    {"Goto line...", "Gehe zu Zeile..."},  // 151
    {"Remove LF", "Zeilenumbrüche entfernen"},  // 152
    {"Insert LF", "Zeilenumbrüche einfügen"},  // 153
    {"Remove hyphenation", "Silbentrennung entfernen"},  // 154
    {"Upper- to lowercase", "Groß- zu Kleinschreibung"},  // 155
    {"Lower- to uppercase", "Klein- zu Großschreibung"},  // 156
    {"Create new table", "Neue Tabelle erstellen"},  // 157
    {"Insert TR", "Tabellenzeile (TR) einfügen"},  // 158
    {"Insert TD", "Tabellenzelle (TD) einfügen"},  // 159
    {"Merge cells", "Zellen zusammenfügen"},  // 160
    {"Split cells", "Zellen splitten"},  // 161
    {"Merge cols", "Spalten zusammenfügen"},  // 162
    {"Split cols", "Spalten splitten"},  // 163
    {"Remove font formatting", "Schriftformatierung entfernen"},  // 164
    {"Replace special chars", "Ersetze Umlaute"},  // 165
    {"Create char code", "Zeichencode erstellen"},  // 166
    {"Check HTML", "Prüfe HTML"},  // 167
    {"Create Javascript string variable", "Erstelle Javascript String Variable"},  // 168
    {"Design mode on/off", "Designmodus ein/aus"},  // 169
    {"Enable Browser messages", "Browsermeldungen einschalten"},  // 170
    {"Reload", "Aktualisieren"},  // 171
    {"Forward", "Vorwärts"},  // 172
    {"Back", "Zurück"},  // 173
    {"Goto Url", "Gehe zu Url"},  // 174
    {"Get HTML source", "HTML Quellcode"},  // 175
    {"Get text", "Text ausfiltern"},  // 176
    {"Zoom in", "Hinein zoomen"},  // 177
    {"Zoom out", "Heraus zoomen"},  // 178
    {"Language", "Sprache"},  // 179
    {"English", "Englisch"},  // 180
    {"German", "Deutsch"},  // 181
    {"Settings", "Einstellungen"},  // 182
    {"Find update online", "Nach Update suchen"},  // 183
    {"FTP", "FTP"},  // 184
    {"Start simple text editor", "Einfachen Texteditor starten"},  // 185
    {"", ""},  // 186
    {"Content", "Inhalt"},  // 187
    {"About...", "Info..."},  // 188
    {"Source", "Quellcode"},  // 189
    {"Copy", "Kopieren"},  // 190
    {"Paste", "Einfügen"},  // 191
    {"Print", "Drucken"},  // 192
    {"Zoom in", "Hereinzoomen"},  // 193
    {"Zoom out", "Herauszoomen"},  // 194
    {"Html source", "Quellcode"},  // 195
    {"Get text", "Text extrahieren"},  // 196
    {"Properties", "Eigenschaften"},  // 197
    {"New HTML doc?", "Neue HTML-Seite?"},  // 198 MsgNewHtmlDoc
    {"Undo", "Rückgängig"},  // 199
    {"Copy", "Kopieren"},  // 200
    {"Cut", "Ausschneiden"},  // 201
    {"Paste", "Einfügen"},  // 202
    {"Find", "Suchen"},  // 203
    {"Find next", "Weitersuchen"},  // 204
    {"Replace", "Ersetzen"},  // 205
    {"Behind current selection?", "Hinter aktueller Auswahl einfügen?"},  // 206 MsgBehindSelection
    {"Comment", "Kommentar"},  // 207
    {"Special character", "Sonderzeichen"},  // 208
    {"Redundant code removed", "Überflüssigen Code entfernt"},  // 209 MsgRedundantRemoved
    {"Set Bookmark...", "Lesezeichen setzen..."},  // 210
    {"Goto Bookmark...", "Gehe zu Lesezeichen..."},  // 211
    {"Clear Bookmarks", "Alle Lesezeichen löschen"},  // 212
    {"Bookmark ", "Lesezeichen "},  // 213 MsgBookmarkPrefix
    {"Clear last files...", "Letzte Dateien löschen..."},  // 214
    {"No FTP connection specified!", "Keine FTP Verbindung angegeben!"},  // 215 MsgNoFtpConnection
    {"Code revision", "Code bereinigen"},  // 216
    {"Save scripts", "Scripte sichern"},  // 217
    {"Restore scripts", "Scripte wiederherstellen"},  // 218
    {"Available for HTM files only", "Check nur auf HTML-Dateien anwendbar"},  // 219 MsgHtmFilesOnly
    {"Insert non breaking space", "Geschütztes Leerzeichen einfügen"},  // 220
    {"Remove comment tags", "Kommentarzeichen entfernen"},  // 221
}};

// Texts kept beside the table, by key.
struct BesideRow {
    // Compared for equality with the number given to messageText. If two entries share a key, only
    // the first in array order is ever returned.
    int key;
    // The texts for that key, handed to pick exactly as the rows of kRows are.
    Row row;
};
// The size comes from the initializers, so entries can be added here without changing
// kMessageRowCount. messageList never sees these entries: they are reachable only through
// messageText and Messages::text.
constexpr BesideRow kBesideRows[] = {
    {MsgNavigationTimeout,
     {"Timeout error loading html file! Navigation cancelled.",
      "Zeitüberschreitung beim Laden der HTML-Datei. Navigation abgebrochen."}},
    {MsgScriptsRemovedQuery,
     {"Scripts removed. They will be lost if you quit the application. Continue anyway?",
      "Scripte wurden entfernt. Beim Beenden gehen diese verloren. Trotzdem fortfahren?"}},
    {MsgNoUpdater,
     {"No online updater is installed with this program.",
      "Zu diesem Programm ist kein Online-Updater installiert."}},
    {MsgChangedOnDisk,
     {"Another program has changed this file since it was opened or saved here. Load the file from "
      "disk (Yes; unsaved changes here are lost), or keep the text here and overwrite the file when "
      "saving (No)?\n\n",
      "Ein anderes Programm hat diese Datei geändert, seit sie hier geöffnet oder gespeichert wurde. "
      "Die Datei von der Festplatte laden (Ja; ungespeicherte Änderungen hier gehen verloren) oder den "
      "Text hier behalten und die Datei beim Speichern überschreiben (Nein)?\n\n"}},
    {MsgPageNotAnswering,
     {"This page does not answer: a script on it keeps the browser busy. Stop the page? It is then shown "
      "again without its scripts. (No: wait for it.)",
      "Diese Seite antwortet nicht: ein Script auf ihr hält den Browser beschäftigt. Seite anhalten? Sie wird "
      "dann ohne ihre Scripte erneut angezeigt. (Nein: weiter warten.)"}},
    {MsgPageStopped,
     {"The page was stopped and is shown without its scripts.",
      "Die Seite wurde angehalten und wird ohne ihre Scripte angezeigt."}},
    {MsgPageEnded,
     {"The page stopped: the browser part that showed it has ended. Your text is kept as it is. "
      "Load the page again?",
      "Die Seite ist stehen geblieben: der Teil des Browsers, der sie anzeigte, wurde beendet. Ihr Text "
      "bleibt, wie er ist. Seite neu laden?"}},
    {MsgSitemapGenerator, {"Sitemap generator...", "Sitemap-Generator..."}},
    {MsgSitemapGeneratorHint,
     {"Builds an XML sitemap and an HTML site map of local folders",
      "Erstellt eine XML-Sitemap und eine HTML-Übersichtsseite aus lokalen Ordnern"}},
    {MsgFileTooLarge,
     {"The file is larger than 256 MB, more than this program opens:\n",
      "Die Datei ist größer als 256 MB, mehr als dieses Programm öffnet:\n"}},
    {MsgDeletedOnDisk,
     {"This file is no longer on disk (it was deleted or moved). Save it again under its name?\n\n",
      "Diese Datei ist nicht mehr auf der Festplatte (sie wurde gelöscht oder verschoben). Unter ihrem "
      "Namen neu speichern?\n\n"}},
    {MsgLessThanInText,
     {" \"<\" in the text open no tag (write \"&lt;\" for a \"<\" to be shown).",
      " \"<\" im Text öffnen keinen Tag (für ein sichtbares \"<\" \"&lt;\" schreiben)."}},
    {MsgSpellChecking, {"Spell checking", "Rechtschreibprüfung"}},
    {MsgNextMisspelt, {"Next misspelt word", "Nächstes falsch geschriebenes Wort"}},
    {MsgAddToDictionary, {"Add to dictionary", "Zum Wörterbuch hinzufügen"}},
    {MsgIgnoreWord, {"Ignore", "Ignorieren"}},
    {MsgDictionaryMissing,
     {"No spelling dictionary for %1: install the package %2.",
      "Kein Wörterbuch für %1: bitte das Paket %2 installieren."}},
    {MsgRemoteContentWanted,
     {"This page wants to load content from the internet", "Diese Seite möchte Inhalte aus dem Internet laden"}},
    {MsgAllowForFolder, {"Allow for this folder", "Für diesen Ordner erlauben"}},
    {MsgNotNow, {"Not now", "Jetzt nicht"}},
    {MsgOpenAddress, {"Open this address?\n\n", "Diese Adresse öffnen?\n\n"}},
    {MsgPagePrintFailed,
     {"The page could not be prepared for printing.", "Die Seite konnte nicht für den Druck aufbereitet werden."}},
    {MsgSideBySide, {"Side by side", "Nebeneinander"}},
    {MsgSideBySideHint,
     {"Source and live page side by side (F12)", "Quelltext und Seite nebeneinander (F12)"}},
    {MsgPreviewLargeDocument,
     {"This document is large: the page beside the source follows on saving or on F5 only.",
      "Dieses Dokument ist groß: die Seite neben dem Quelltext folgt nur beim Speichern oder mit F5."}},
    {MsgPreviewLinkElsewhere,
     {"This link leads away from the document: open it in the Browser view.",
      "Dieser Link führt vom Dokument weg: bitte in der Browseransicht öffnen."}},
    {MsgPreviewRefresh, {"Refresh", "Aktualisieren"}},
    {MsgPreviewFollow, {"Page follows typing", "Seite folgt der Eingabe"}},
    {MsgPreviewAfterMs, {"after a pause of %1 ms", "nach %1 ms Pause"}},
    {MsgPreviewOnSave, {"on saving only (F5: at once)", "nur beim Speichern (F5: sofort)"}},
    {MsgPreviewTextCopied,
     {"The text of the page is on the clipboard.", "Der Text der Seite ist in der Zwischenablage."}},
    {MsgPreviewDialogsDropped,
     {"The page beside the source keeps opening message boxes: further ones are not shown.",
      "Die Seite neben dem Quelltext öffnet ein Meldungsfenster nach dem anderen: weitere werden nicht angezeigt."}},
    {MsgPreviewDelayHint,
     {"Side by side: how long typing must pause before the page follows",
      "Nebeneinander: wie lange die Eingabe ruhen muss, bis die Seite folgt"}},
    {MsgPreviewSplitBeside, {"Page beside the source", "Seite neben dem Quelltext"}},
    {MsgPreviewSplitBelow, {"Page below the source", "Seite unter dem Quelltext"}},
    {MsgSpellCheckingHint,
     {"Underline misspelt words in the Editor view and in the Designer view",
      "Falsch geschriebene Wörter in der Editor- und der Designer-Ansicht unterstreichen"}},
    {MsgNextMisspeltHint,
     {"Select the next misspelt word after the cursor in the Editor view",
      "Das nächste falsch geschriebene Wort nach dem Cursor in der Editor-Ansicht markieren"}},
    {MsgEngineDictionariesMissing,
     {"The Designer view has no spelling dictionaries: they are made when building, with the package "
      "qt6-webengine-dev-tools installed.",
      "Die Designer-Ansicht hat keine Wörterbücher für die Rechtschreibprüfung: sie entstehen beim Bauen, "
      "wenn das Paket qt6-webengine-dev-tools installiert ist."}},
};

// Chooses one column of a row and turns it into a QString. For example, row 1 with an English
// language gives "Changed", and with any other language "Geändert". A fresh QString is built on
// every call; nothing is cached.
QString pick(const Row& row, int uiLanguage)
{
    // fromUtf8 reads the literal as UTF-8, so accented German text comes out as the right
    // characters only while this source is compiled with UTF-8 string literals.
    return QString::fromUtf8(isEnglish(uiLanguage) ? row.english : row.german);
}

}  // namespace

// row is either a table index or a key of kBesideRows, and both share the same int space. The
// result is an empty QString when neither knows the number.
QString messageText(int row, int uiLanguage)
{
    // The keyed entries are searched before the table, one by one, so a key equal to a table index
    // gets the keyed text, not the table row. This is also the only way to reach a key outside
    // 0..kMessageRowCount-1, because the range check below rejects such numbers.
    for (const BesideRow& beside : kBesideRows)
        if (beside.key == row) return pick(beside.row, uiLanguage);
    // A negative number, or kMessageRowCount or more, not matched above gives an empty QString
    // rather than reading past kRows. For example, -1 and kMessageRowCount both return {}.
    if (row < 0 || row >= kMessageRowCount) return {};
    // The size_t cast comes only after the range check, so a negative row never turns into a huge
    // index.
    return pick(kRows[size_t(row)], uiLanguage);
}

// Returns one entry per row of kRows, so list position equals row number. Row 6 of the result is
// row 6 of the table, empty when the table row is empty, which keeps later positions aligned.
// Keyed texts beside the table are not included.
QStringList messageList(int uiLanguage)
{
    // Starts empty and grows to exactly kMessageRowCount entries.
    QStringList list;
    // Reserving the final count up front avoids growing the list while the rows are appended.
    list.reserve(kMessageRowCount);
    // The range-for walks kRows in index order, which is what keeps list positions equal to row
    // numbers.
    for (const Row& row : kRows) list.append(pick(row, uiLanguage));
    // Returned by value. Each call builds the strings again from the literals.
    return list;
}

// Switches the language of every later text call. Nothing else is recomputed here, because text
// looks each message up when it is asked for it.
void Messages::apply(int uiLanguage)
{
    // The value is kept as given; whether it counts as English is decided by isEnglish at each
    // lookup.
    language_ = uiLanguage;
    // Once set, applied_ is never cleared in the code shown, so later calls only change the
    // language.
    applied_ = true;
}

// Looks up key in the language of the last apply, accepting both table rows and keyed entries,
// since messageText handles both.
QString Messages::text(int key) const
{
    // Nothing is shown before the first language switch: the active list is still empty.
    if (!applied_) return {};
    // Passes the stored language, so the result follows the most recent apply. An unknown key
    // still yields an empty QString.
    return messageText(key, language_);
}
