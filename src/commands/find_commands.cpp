/*
 * Connects the edit menu, the toolbar and the bookmark items to find, replace, go-to-line,
 * bookmark, undo, clipboard and select-all commands. Each command first asks which view is active:
 * in the source view it works on the editor, and in the browser view it goes to the designer or to
 * the address box. The find and replace dialogs are created on first use and then kept. Both
 * dialogs and Find next share the search state in search_, so a dialog search must come before
 * Find next. The checked marks of the bookmark items mirror the editor's bookmarks.
 */
#include "commands/find_commands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QThread>

#include "workbench/controllers.h"
#include "workbench/workbench.h"
#include "workbench/source_editor.h"
#include "commands/find_dialogs.h"

// The controller has the workbench as its QObject parent, so nothing has to hold the returned
// pointer.
void createFindCommands(Workbench& f) { new FindCommands(f); }

namespace {

QString clipboardText() { return QApplication::clipboard()->text(); }

QString normalizedBreaks(QString text)
{
    // CR LF is replaced before a lone CR, so "a\r\nb\rc" becomes "a\nb\nc"; in the other order
    // each CR LF would turn into two breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// A copy succeeded when the clipboard holds what was copied (a platform may store
// line breaks its own way).
bool copyVerified(const QString& text, const std::function<void()>& copy)
{
    copy();
    return normalizedBreaks(QApplication::clipboard()->text()) == normalizedBreaks(text);
}

}  // namespace

// This makes up to 51 tries with a 20 ms sleep between them, which is 50 pauses or about one
// second at most on the calling thread, and it returns false only when every try failed.
bool retryClipboard(const std::function<bool()>& operation)
{
    constexpr int kAttempts = 51;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (operation()) return true;
        if (attempt + 1 < kAttempts) QThread::msleep(20);
    }
    return false;
}

FindCommands::FindCommands(Workbench& f) : CommandsBase(f)
{
    using C = FindCommands;
    // Several menu and toolbar entries share one handler.
    for (ActionId name : {Act::Find1, Act::ToolButtonFind1, Act::Suchen1}) form.connectAction(name, this, &C::Find1Click);
    form.connectAction(Act::Findnext1, this, &C::Findnext1Click);
    form.connectAction(Act::Weitersuchen1, this, &C::Findnext1Click);
    form.connectAction(Act::Replace1, this, &C::Replace1Click);
    form.connectAction(Act::Ersetzen1, this, &C::Replace1Click);
    form.connectAction(Act::GoToLine1, this, &C::GoToLine1Click);
    form.connectAction(Act::AlleLesezeichenlschen1, this, &C::AlleLesezeichenlschen1Click);
    form.connectAction(Act::EditUndoItem, this, &C::EditUndo);
    form.connectAction(Act::Rckgngig1, this, &C::EditUndo);
    form.connectAction(Act::EditCutItem, this, &C::EditCut);
    form.connectAction(Act::Ausschneiden1, this, &C::EditCut);
    for (ActionId name : {Act::EditCopyItem, Act::Kopieren1, Act::Kopieren2}) form.connectAction(name, this, &C::EditCopy);
    for (ActionId name : {Act::EditPasteItem, Act::Einfuegen1, Act::Einfgen1}) form.connectAction(name, this, &C::EditPaste);
    form.connectAction(Act::Selectall1, this, &C::Selectall1Click);
    // bookmarkItem gives no item for numbers beyond 9, so only bookmarks 0 to 9 get menu handlers.
    for (int n = 0; n < SourceEditor::kBookmarkCount; ++n) {
        if (QAction* a = bookmarkItem(n, 1)) {
            a->setEnabled(true);
            connect(a, &QAction::triggered, this, [this, n] { SetBookmark(n); });
        }
        if (QAction* a = bookmarkItem(n, 2)) {
            a->setEnabled(true);
            connect(a, &QAction::triggered, this, [this, n] { GotoBookmark(n); });
        }
    }
    // The click's modifier keys are ignored.
    connect(form.editor(), &SourceEditor::gutterClicked, this, [this](int line, Qt::KeyboardModifiers) {
        SynMemo1GutterClick(line);
    });
    // A new document cleared the editor's bookmarks: the menus follow.
    connect(&form.document(), &Document::bookmarksCleared, this, [this] { AlleLesezeichenlschen1Click(); });
    // An open find or replace dialog follows a language switch.
    connect(&form, &Workbench::languageApplied, this, [this] {
        // A dialog that has not been opened yet is null and is skipped.
        if (FindDialog1) {
            FindDialog1->Sprache = form.context().UiLanguage;
            FindDialog1->applyLanguage();
        }
        if (ReplaceDialog1) {
            ReplaceDialog1->Sprache = form.context().UiLanguage;
            ReplaceDialog1->applyLanguage();
        }
    });
}

// ---- Find and replace ---------------------------------------------------------

TFindDialog* FindCommands::ensureFindDialog()
{
    // A dialog is created once, parented to the window, and then reused; its language is set again
    // each time it is requested.
    if (!FindDialog1) {
        FindDialog1 = new TFindDialog(form.window());
        connect(FindDialog1, &TFindDialog::find, this, &FindCommands::FindDialog1Find);
    }
    FindDialog1->Sprache = form.context().UiLanguage;
    FindDialog1->applyLanguage();
    return FindDialog1;
}

TReplaceDialog* FindCommands::ensureReplaceDialog()
{
    if (!ReplaceDialog1) {
        ReplaceDialog1 = new TReplaceDialog(form.window());
        connect(ReplaceDialog1, &TReplaceDialog::find, this, &FindCommands::ReplaceDialog1Find);
        connect(ReplaceDialog1, &TReplaceDialog::replace, this, &FindCommands::ReplaceDialog1Replace);
    }
    ReplaceDialog1->Sprache = form.context().UiLanguage;
    ReplaceDialog1->applyLanguage();
    return ReplaceDialog1;
}

// This leaves the caret at 0 with no selection, and that is the selStart and selLength the next
// dialog search receives.
void FindCommands::caretToStart() { editor().setCaretPosition(0); }

void FindCommands::selectHit(const SearchHit& hit)
{
    editor().setFocus();
    // Hit positions count from 1; for example, position 5 with length 3 selects offsets 4 to 6.
    editor().setSelection(hit.position - 1, hit.length);
    editor().ensureCaretVisible();
}

void FindCommands::Find1Click()
{
    if (browserView()) {
        form.designer().browserCommand(32);
        return;
    }
    caretToStart();
    TFindDialog* dlg = ensureFindDialog();
    const QString clip = clipboardText();
    // An empty clipboard keeps the dialog's previous search text, whereas Replace always
    // overwrites it.
    if (!clip.isEmpty()) dlg->setFindText(clip);
    dlg->show();
    dlg->raise();
    dlg->activateWindow();
    dlg->EditFind->setFocus();
}

void FindCommands::FindDialog1Find()
{
    if (browserView()) {
        form.designer().browserCommand(32);
        return;
    }
    // search_ is updated here and read back by Find next.
    const SearchHit hit = FindFromDialog(editor().text(), FindDialog1->findText(), FindDialog1->matchCase(),
                                         FindDialog1->wholeWord(), editor().selStart(), editor().selLength(),
                                         search_);
    // A miss in the dialog also moves the caret back to the top, which Find next does not do.
    if (!hit.found()) {
        showMsg(MsgSearchNotFound, Prompts::Icon::None);
        caretToStart();
        return;
    }
    selectHit(hit);
}

void FindCommands::Findnext1Click()
{
    // No result at all returns silently, while a result that found nothing shows the not-found
    // message.
    const std::optional<SearchHit> hit = FindNext(editor().text(), search_);
    if (!hit) return;
    if (!hit->found()) {
        showMsg(MsgSearchNotFound, Prompts::Icon::None);
        return;
    }
    selectHit(*hit);
}

void FindCommands::Replace1Click()
{
    caretToStart();
    TReplaceDialog* dlg = ensureReplaceDialog();
    // The search text is set even from an empty clipboard, and the replace text always starts
    // empty.
    dlg->setFindText(clipboardText());
    dlg->setReplaceText(QString());
    if (QMenu* m = form.menu(Act::Browser1)) m->menuAction()->setEnabled(false);
    dlg->show();
    dlg->raise();
    dlg->activateWindow();
    dlg->EditFind->setFocus();
    editor().setModified(true);
}

void FindCommands::ReplaceDialog1Find()
{
    const SearchHit hit = FindForReplace(editor().text(), ReplaceDialog1->findText(), ReplaceDialog1->matchCase(),
                                         editor().selStart(), editor().selLength(), search_);
    if (!hit.found()) {
        showMsg(MsgSearchNotFound, Prompts::Icon::Information);
        caretToStart();
        return;
    }
    selectHit(hit);
}

void FindCommands::ReplaceDialog1Replace(bool all)
{
    // Replace all changes the whole text as one undo step; Replace changes only an existing
    // selection, such as the one a Find has just made.
    if (all) {
        replaceWholeText(ReplaceAllText(editor().text(), ReplaceDialog1->findText(), ReplaceDialog1->replaceText(),
                                        ReplaceDialog1->matchCase()));
        return;
    }
    if (editor().selLength() > 0) replaceSelection(ReplaceDialog1->replaceText());
}

void FindCommands::GoToLine1Click()
{
    if (QMenu* m = form.menu(Act::Browser1)) m->menuAction()->setEnabled(false);
    const std::optional<QString> answer =
        form.prompts().input(QStringLiteral("GoTo"), form.msg(MsgEnterLineNumber), QString());
    // A cancelled input box and text that does not parse both show the invalid-input message.
    const std::optional<int> number = answer ? ParseLineNumber(*answer) : std::nullopt;
    if (!number) {
        showMsg(MsgInvalidInput, Prompts::Icon::None);
        return;
    }
    const int line = ClampLine(*number, editor().lineCount());
    // Line numbers count from 1; 0 stays on the first line.
    editor().setCaretLineColumn(qMax(line, 1) - 1, 0);
    editor().ensureCaretVisible();
    editor().setFocus();
}

// ---- Bookmarks ------------------------------------------------------------------

QAction* FindCommands::bookmarkItem(int n, int submenu) const
{
    // Bookmark n's item in "Set bookmark" (submenu 1) and in "Go to bookmark" (submenu 2).
    static const ActionId kSet[10] = {Act::Lesezeichen01, Act::Lesezeichen11, Act::Lesezeichen21, Act::Lesezeichen31,
                                      Act::Lesezeichen41, Act::Lesezeichen51, Act::Lesezeichen61, Act::Lesezeichen71,
                                      Act::Lesezeichen81, Act::Lesezeichen91};
    static const ActionId kGo[10] = {Act::Lesezeichen02, Act::Lesezeichen12, Act::Lesezeichen22, Act::Lesezeichen32,
                                     Act::Lesezeichen42, Act::Lesezeichen52, Act::Lesezeichen62, Act::Lesezeichen72,
                                     Act::Lesezeichen82, Act::Lesezeichen92};
    // A number outside 0 to 9, or a submenu other than 1 or 2, gives nullptr, and every caller
    // checks for that.
    if (n < 0 || n > 9 || (submenu != 1 && submenu != 2)) return nullptr;
    return form.action(submenu == 1 ? kSet[n] : kGo[n]);
}

void FindCommands::checkBookmarkItems(int n, bool checked)
{
    for (int submenu = 1; submenu <= 2; ++submenu)
        if (QAction* a = bookmarkItem(n, submenu)) a->setChecked(checked);
}

void FindCommands::syncBookmarkItems()
{
    // An item is checked exactly when the editor reports a line of 0 or more for that bookmark.
    for (int n = 0; n < SourceEditor::kBookmarkCount; ++n) checkBookmarkItems(n, editor().bookmarkLine(n) >= 0);
}

void FindCommands::SetBookmark(int n)
{
    // In an empty document no bookmark is set, and the items are synced again so that a click does
    // not leave a false check mark.
    if (editor().length() == 0) {
        syncBookmarkItems();
        return;
    }
    // Clearing first means setting a number that is already in use moves it to the caret line.
    editor().clearBookmark(n);
    editor().setBookmark(n, editor().caretLine());
    checkBookmarkItems(n, true);
}

void FindCommands::GotoBookmark(int n)
{
    // The items show which bookmarks are set; a click does not toggle that.
    syncBookmarkItems();
    const int line = editor().bookmarkLine(n);
    if (line < 0) return;
    editor().setCaretLineColumn(line, 0);
    editor().ensureCaretVisible();
    editor().setFocus();
}

void FindCommands::AlleLesezeichenlschen1Click()
{
    for (int n = 0; n < SourceEditor::kBookmarkCount; ++n) {
        editor().clearBookmark(n);
        checkBookmarkItems(n, false);
    }
}

// A click on a line that has a bookmark removes that bookmark. Otherwise the lowest free number is
// placed on the line: with bookmarks 0 and 1 set, a click adds bookmark 2, and when all numbers
// are in use nothing happens.
void FindCommands::SynMemo1GutterClick(int line)
{
    for (int n = 0; n < SourceEditor::kBookmarkCount; ++n) {
        if (editor().bookmarkLine(n) == line) {
            editor().clearBookmark(n);
            checkBookmarkItems(n, false);
            return;
        }
    }
    for (int n = 0; n < SourceEditor::kBookmarkCount; ++n) {
        QAction* item = bookmarkItem(n, 1);
        // Whether a number is free comes from its Set item's check mark, and from the editor only
        // when that item does not exist.
        const bool inUse = item ? item->isChecked() : editor().bookmarkLine(n) >= 0;
        if (inUse) continue;
        // A click in the margin puts the caret on the clicked line first.
        if (editor().length() > 0) editor().setCaretLineColumn(line, 0);
        SetBookmark(n);
        return;
    }
}

// ---- Undo, clipboard, select all ---------------------------------------------------

void FindCommands::EditUndo()
{
    if (!browserView()) {
        editor().undo();
        return;
    }
    // In the browser view, design mode undoes in the designer; otherwise the undo goes to the
    // address box, but only if that box is a QLineEdit.
    if (form.designer().designMode()) {
        form.designer().execCommand(QStringLiteral("Undo"));
    } else if (auto* box = qobject_cast<QLineEdit*>(form.handBack().addressBox())) {
        box->undo();
    }
}

void FindCommands::EditCut()
{
    if (!browserView()) {
        SourceEditor& ed = editor();
        const QString s = ed.selText();
        if (s.isEmpty()) return;
        // The text leaves the editor only once it is on the clipboard.
        if (retryClipboard([&ed, &s] { return copyVerified(s, [&ed] { ed.copy(); }); })) ed.setSelText(QString());
        return;
    }
    // In the browser view, the address box is cut only while it has focus. Otherwise Cut goes to
    // the designer, even outside design mode.
    auto* box = qobject_cast<QLineEdit*>(form.handBack().addressBox());
    if (box && box->hasFocus()) {
        const QString s = box->selectedText();
        if (s.isEmpty()) return;
        if (retryClipboard([box, &s] { return copyVerified(s, [box] { box->copy(); }); })) box->del();
        return;
    }
    form.designer().execCommand(QStringLiteral("Cut"));
}

void FindCommands::EditCopy()
{
    if (!browserView()) {
        SourceEditor& ed = editor();
        const QString s = ed.selText();
        if (s.isEmpty()) return;
        // A copy that still fails after every try is dropped without a message.
        retryClipboard([&ed, &s] { return copyVerified(s, [&ed] { ed.copy(); }); });
        return;
    }
    if (form.designer().designMode()) {
        form.designer().execCommand(QStringLiteral("Copy"));
        return;
    }
    if (auto* box = qobject_cast<QLineEdit*>(form.handBack().addressBox())) {
        const QString s = box->selectedText();
        if (s.isEmpty()) return;
        retryClipboard([box, &s] { return copyVerified(s, [box] { box->copy(); }); });
    }
}

void FindCommands::EditPaste()
{
    if (!browserView()) {
        editor().paste();
        return;
    }
    if (form.designer().designMode()) {
        form.designer().execCommand(QStringLiteral("Paste"));
        return;
    }
    // Outside design mode, pasting in the browser view goes only into the address box.
    if (auto* box = qobject_cast<QLineEdit*>(form.handBack().addressBox())) box->paste();
}

void FindCommands::Selectall1Click()
{
    if (browserView()) {
        // In the browser view, Select all goes through the designer's SelectAllAndCopy and not
        // through the editor.
        form.designer().SelectAllAndCopy();
        return;
    }
    editor().selectAll();
}
