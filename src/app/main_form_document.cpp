// Opening, saving, exporting and the save question of the main window.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include "app/main_form.h"
#include "workbench/source_editor.h"

namespace {

// Used as the caption of the error box that an export shows when the file cannot be written.
const QString kCaption = QStringLiteral("Tavrino");
// Each filter is a chain of description|patterns pairs separated by "|", and a pattern list uses
// ";" between its patterns.
const QString kOpenFilter = QStringLiteral("All (*.*)|*.*|HTML|*.HTML;*.HTM|TXT|*.TXT|RTF|*.RTF");
const QString kExportFilter = QStringLiteral("All (*.*)|*.*|HTML Files (*.HTM)|*.HTM;*HTML|Ascii Text (*.TXT)|*.TXT");
const QString kBackupFilter = QStringLiteral("Backup files (*.bak)|*.bak");

// An empty path gives an empty folder rather than the absolute path of an empty file name, so
// callers can fall back to another folder.
QString folderOf(const QString& path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

// The editor's lines joined by CR LF, without a break after the last line.
QString joinedWithCrLf(const QString& text)
{
    // The spare capacity of one character in 32 covers the extra CR of each break; for example,
    // 3200 characters reserve 3300.
    QString out;
    out.reserve(text.size() + text.size() / 32);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            // CR LF, a lone CR and a lone LF each count as one break: "a\rb\nc\r\nd" becomes
            // "a\r\nb\r\nc\r\nd".
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            // No break is written when the break is the last character, so "a\nb\n" becomes
            // "a\r\nb", and "\r\r" becomes a single "\r\n".
            if (i + 1 < n) out += QStringLiteral("\r\n");
            continue;
        }
        out += c;
    }
    return out;
}

}  // namespace

Prompts::FileRequest TMainForm::openRequest() const
{
    Prompts::FileRequest request;
    request.caption = msg(133);
    request.filter = kOpenFilter;
    return request;
}

void TMainForm::FileOpen()
{
    Document& doc = *document_;
    // Checked before any dialog, so a refusal here leaves the view, the design mode and the
    // document untouched.
    if (!doc.confirmScriptsRemoved()) return;
    Prompts::FileRequest request = openRequest();
    if (activeView() == 1) {
        // Design mode is left before the dialog opens, so the chosen file is navigated to in the
        // plain browser.
        if (designer().designMode()) designer().ToggleDesignMode();
        request.folder = doc.hasFileName() ? folderOf(doc.fileName()) : context_->lastDialogFolder();
        request.fileName = QFileInfo(doc.fileName()).fileName();
        const QString chosen = prompts().openFile(request);
        // Called with the dialog's result even when the user cancelled, before the emptiness
        // check.
        context_->rememberDialogChoice(chosen);
        if (!chosen.isEmpty()) {
            // The page, once loaded, makes its file the document; what it did not make the
            // document (the same file again, a failed load) is read here, and nothing twice.
            bool openedByPage = false;
            // The lambda holds a reference to a local, so the connection is cut right after
            // navigate() returns and before openedByPage goes out of scope.
            const QMetaObject::Connection watch =
                connect(document_, &Document::opened, this, [&openedByPage] { openedByPage = true; });
            const bool shown = designer().navigate(chosen);
            disconnect(watch);
            // A failed navigation only reports the error, and the file can still become the
            // document through doc.open below.
            if (!shown)
                prompts().message(msg(MsgNavigationTimeout), QStringLiteral("Browser"), Prompts::Icon::Error,
                                  Prompts::Buttons::Ok);
            if (!openedByPage) doc.open(chosen);
        }
    } else {
        // In the source view the switch is allowed only when an unsaved change or scripts may be
        // discarded, and no file name is preset in the dialog.
        if (!doc.maySwitchAway(Document::Discard::IfModifiedOrScripts, false)) return;
        request.folder = doc.hasFileName() ? folderOf(doc.fileName()) : context_->lastDialogFolder();
        const QString chosen = prompts().openFile(request);
        context_->rememberDialogChoice(chosen);
        if (!chosen.isEmpty()) doc.open(chosen);
    }
}

// ---- Exports -----------------------------------------------------------------

void TMainForm::exportText(bool utf8)
{
    // A blank editor exports nothing and opens no dialog.
    if (SynMemo1->isBlank()) return;
    Prompts::FileRequest request;
    request.caption = msg(utf8 ? 137 : 136);
    request.filter = kExportFilter;
    if (document_->hasFileName()) {
        request.folder = folderOf(document_->fileName());
        request.fileName = QFileInfo(document_->fileName()).fileName();
    } else {
        // For an unsaved document the last export's folder and name are offered, falling back to
        // the context's last dialog folder on the first export.
        request.folder = lastExportFolder_.isEmpty() ? context_->lastDialogFolder() : lastExportFolder_;
        request.fileName = lastExportName_;
    }
    const QString chosen = prompts().saveFile(request);
    // A cancelled dialog leaves the remembered export folder and name as they were.
    if (chosen.isEmpty()) return;
    context_->rememberDialogChoice(chosen);
    lastExportFolder_ = folderOf(chosen);
    lastExportName_ = QFileInfo(chosen).fileName();
    const QString text = joinedWithCrLf(SynMemo1->text());
    // The UTF-8 export gets a fixed three-byte prefix before its bytes, while the other export
    // goes through encodeAnsi with "?" as its second argument.
    const QByteArray bytes = utf8 ? QByteArray("\xEF\xBB\xBF") + text.toUtf8() : encodeAnsi(text, QStringLiteral("?"));
    if (!writeFileAtomic(chosen, bytes))
        prompts().message(QStringLiteral("Error saving file: ") + chosen, kCaption, Prompts::Icon::Error,
                          Prompts::Buttons::Ok);
}

// Both menu entries share exportText and differ only in the encoding flag.
void TMainForm::ASCIITextspeichern1Click() { exportText(false); }

void TMainForm::Utf8speichern1Click() { exportText(true); }

void TMainForm::Deletebackupfiles1Click()
{
    Prompts::FileRequest request;
    request.caption = msg(138);
    request.filter = kBackupFilter;
    // The dialog lists only files that match the backup filter and allows several to be chosen;
    // only the first choice is remembered as the dialog folder.
    request.defaultSuffix = QStringLiteral("bak");
    request.folder = document_->hasFileName() ? folderOf(document_->fileName()) : context_->lastDialogFolder();
    const QStringList chosen = prompts().openFiles(request);
    if (chosen.isEmpty()) return;
    context_->rememberDialogChoice(chosen.first());
    QString list;
    // The question shows one file name per line, without folders.
    for (const QString& path : chosen) list += QFileInfo(path).fileName() + QStringLiteral("\r\n");
    // Only an explicit No cancels the deletion; any other answer deletes every chosen file.
    if (prompts().message(list, msg(MsgDeleteBackups), Prompts::Icon::Question, Prompts::Buttons::YesNo) ==
        Prompts::Answer::No)
        return;
    for (const QString& path : chosen) QFile::remove(path);  // a file that cannot be deleted is skipped
}
