#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Row numbers of the message table. Texts are used exactly as stored, blanks included:
// a message is usually followed directly by a name or a number.
enum MsgKey : int {
    MsgUntitled = 0,
    MsgChanged = 1,
    MsgCaretPos = 2,
    MsgTrNotFound = 3,
    MsgInvalidSelection = 4,
    MsgTdNotFound = 5,
    MsgQuotesAdded = 11,
    MsgClosingTagsMissing = 12,
    MsgFor = 13,
    MsgMissing = 14,
    MsgClosing = 15,
    MsgRedundant = 16,
    MsgDeleted = 17,
    MsgSearchNotFound = 18,
    MsgCursorIntoTable = 19,
    MsgNoPageLoaded = 20,
    MsgSaveChangesTo = 21,
    MsgCannotOpen = 22,
    MsgBackupFailed = 23,
    MsgCannotSave = 24,
    MsgOkToOverwrite = 25,
    MsgSelAcrossTables = 26,
    MsgNoSupportedEngine = 27,
    MsgSwitchToSource = 28,
    MsgDeleteQuery = 29,
    MsgEnterLineNumber = 30,
    MsgInvalidInput = 31,
    MsgCodeCheckFinished = 32,
    MsgUrlNotFound = 33,
    MsgHyphenationDeleted = 34,
    MsgGetSourceFailed = 35,
    MsgSwitchToBrowser = 36,
    MsgSaveOnlineFirst = 37,
    MsgSelectCharFirst = 38,
    MsgNotFound = 39,
    MsgSelectTwoTds = 40,
    MsgMergeAcrossTables = 41,
    MsgMergeFailed = 42,
    MsgUseButtonsForTr = 43,
    MsgInsertClipboardElement = 44,
    MsgSelAcrossRows = 45,
    MsgSelectTwoCells = 46,
    MsgTdNotFound2 = 47,
    MsgTableNotFound = 48,
    MsgElementPropsError = 49,
    MsgNoTdSelected = 50,
    MsgEnableDesignMode = 51,
    MsgNotInFramesets = 52,
    MsgDeleteBackups = 53,
    MsgFilesDeleted = 54,
    MsgUpdateFailed = 55,
    MsgNewHtmlDoc = 198,
    MsgBehindSelection = 206,
    MsgRedundantRemoved = 209,
    MsgBookmarkPrefix = 213,
    MsgNoFtpConnection = 215,
    MsgHtmFilesOnly = 219,
    // Language texts kept beside the table.
    MsgNavigationTimeout = 1000,
    MsgScriptsRemovedQuery = 1001,
    MsgNoUpdater = 1002,
    MsgChangedOnDisk = 1003,
    MsgPageNotAnswering = 1004,
    MsgPageStopped = 1005,
    MsgSitemapGenerator = 1006,      // the Extras menu item's caption
    MsgSitemapGeneratorHint = 1007,  // and its hint
    MsgFileTooLarge = 1008,
    MsgDeletedOnDisk = 1009,
    MsgLessThanInText = 1010,
    MsgSpellChecking = 1100,
    MsgNextMisspelt = 1101,
    MsgAddToDictionary = 1102,
    MsgIgnoreWord = 1103,
    MsgDictionaryMissing = 1104,
    MsgRemoteContentWanted = 1220,  // the bar above a local page with web content
    MsgAllowForFolder = 1221,
    MsgNotNow = 1222,
    MsgOpenAddress = 1223,  // followed by the address
    MsgSideBySide = 1240,             // the Browser menu item's caption
    MsgSideBySideHint = 1241,         // its hint and the toolbar button's
    MsgPreviewLargeDocument = 1242,
    MsgPreviewLinkElsewhere = 1243,
    MsgPreviewRefresh = 1244,
    MsgPreviewFollow = 1245,
    MsgPreviewAfterMs = 1246,
    MsgPreviewOnSave = 1247,
    MsgPreviewTextCopied = 1248,
    MsgPreviewDialogsDropped = 1249,
    MsgPreviewDelayHint = 1250,   // the settings dialog's choice of the pause
    MsgPreviewSplitBeside = 1251,
    MsgPreviewSplitBelow = 1252,
    MsgSpellCheckingHint = 1105,
    MsgNextMisspeltHint = 1106,
    MsgEngineDictionariesMissing = 1107,
    MsgPageEnded = 1200,
    MsgPagePrintFailed = 1270,
};

constexpr int kMessageRowCount = 222;

// 0 is German, every other value English.
inline bool isEnglish(int uiLanguage) { return uiLanguage != 0; }

// The stored text of one row (0..221) or of one of the texts beside the table;
// an unknown row gives an empty text.
QString messageText(int row, int uiLanguage);

// The whole list of one language, one entry per row.
QStringList messageList(int uiLanguage);


// The active list: empty until the first apply(), then the rows of the chosen language.
class Messages {
public:
    void apply(int uiLanguage);
    bool applied() const { return applied_; }
    int language() const { return language_; }
    QString text(int key) const;
    QString operator()(int key) const { return text(key); }

private:
    bool applied_ = false;
    int language_ = 0;
};
