#pragma once

#include <QPointer>

#include "commands/commands_base.h"
#include "commands/search_text.h"

class QAction;
class TFindDialog;
class TReplaceDialog;

// Find, find next, replace, go to line, the ten bookmarks, undo, the clipboard
// commands and select all.
class FindCommands : public CommandsBase {
    Q_OBJECT

public:
    explicit FindCommands(Workbench& form);

    void Find1Click();
    void FindDialog1Find();
    void Findnext1Click();
    void Replace1Click();
    void ReplaceDialog1Find();
    void ReplaceDialog1Replace(bool all);
    void GoToLine1Click();
    void SetBookmark(int n);   // Lesezeichen01Click ... Lesezeichen91Click
    void GotoBookmark(int n);  // Lesezeichen02Click ... Lesezeichen92Click
    void AlleLesezeichenlschen1Click();
    void SynMemo1GutterClick(int line);
    void EditUndo();
    void EditCut();
    void EditCopy();
    void EditPaste();
    void Selectall1Click();

    SearchState& searchState() { return search_; }
    TFindDialog* findDialog() const { return FindDialog1; }
    TReplaceDialog* replaceDialog() const { return ReplaceDialog1; }

private:
    TFindDialog* ensureFindDialog();
    TReplaceDialog* ensureReplaceDialog();
    void selectHit(const SearchHit& hit);
    void caretToStart();
    void checkBookmarkItems(int n, bool checked);
    void syncBookmarkItems();
    QAction* bookmarkItem(int n, int submenu) const;  // submenu 1 set, 2 go to

    SearchState search_;
    QPointer<TFindDialog> FindDialog1;
    QPointer<TReplaceDialog> ReplaceDialog1;
};

// Runs a clipboard operation until it succeeds, waiting 20 ms between attempts,
// at most 51 attempts; false when the last one failed too.
bool retryClipboard(const std::function<bool()>& operation);
