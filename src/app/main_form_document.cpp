// Opening, saving, exporting and the save question of the main window.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include "app/main_form.h"
#include "app/source_editor.h"

namespace {

const QString kCaption = QStringLiteral("Tavrino");
const QString kOpenFilter = QStringLiteral("All (*.*)|*.*|HTML|*.HTML;*.HTM|TXT|*.TXT|RTF|*.RTF");
const QString kSaveFilter = QStringLiteral("All (*.*)|*.*|HTML Files (*.HTM)|*.HTM;*HTML|Ascii Text (*.TXT)|*.TXT");
const QString kBackupFilter = QStringLiteral("Backup files (*.bak)|*.bak");

SourceEditor::Highlighter highlighterFor(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("css")) return SourceEditor::Highlighter::Css;
    if (ext == QLatin1String("js")) return SourceEditor::Highlighter::JavaScript;
    if (ext == QLatin1String("xml") || ext == QLatin1String("xsl") || ext == QLatin1String("xsd"))
        return SourceEditor::Highlighter::Xml;
    return SourceEditor::Highlighter::Html;
}

QString folderOf(const QString& path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

// The editor's lines joined by CR LF, without a break after the last line.
QString joinedWithCrLf(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 32);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            if (i + 1 < n) out += QStringLiteral("\r\n");
            continue;
        }
        out += c;
    }
    return out;
}

}  // namespace

QString TMainForm::ExtractDocTypeLine(const QString& text) { return ::ExtractDocTypeLine(text); }

bool TMainForm::hasFileName() const
{
    return !isBlankText(FFileName) && FFileName.toLower() != QLatin1String("untitled");
}

bool TMainForm::PerformFileOpen(const QString& path)
{
    scripts.clear();
    DocTypeLine.clear();
    SynMemo1->clearBookmarks();
    if (hooks.ClearBookmarks) hooks.ClearBookmarks();
    SynMemo1->setHighlighter(highlighterFor(path));

    std::optional<QByteArray> bytes = readFileBytes(path);
    if (!bytes) {
        prompts_->message(msg(MsgCannotOpen) + path, kCaption, Prompts::Icon::Error, Prompts::Buttons::Ok);
        return false;
    }
    qsizetype bom = 0;
    const TextFileFormat format = detectTextFormat(*bytes, &bom);
    if (isUtf8Compatible(*bytes, format)) {
        // UTF-8 and ASCII go to the editor as they are: no UTF-16 copy of a large file.
        const char* data = bytes->constData() + bom;
        const qsizetype size = bytes->size() - bom;
        SynMemo1->loadUtf8(data, size);
        documentFormat = format;
        documentFormat.lineBreak = detectLineBreak(QByteArrayView(data, size));
        DocTypeLine = ExtractDocTypeLineUtf8(data, size);
    } else {
        const DecodedText decoded = decodeText(*bytes);
        bytes.reset();
        SynMemo1->loadText(decoded.text);
        documentFormat = decoded.format;
        DocTypeLine = ::ExtractDocTypeLine(decoded.text);
    }
    SetFileName(path);
    SynMemo1->setModified(false);
    UpdateCaretStatus();

    if (!FFileName.isEmpty() && FFileName != QLatin1String("untitled") && !makeBackupOnce(FFileName))
        prompts_->message(msg(MsgBackupFailed), kCaption, Prompts::Icon::Error, Prompts::Buttons::Ok);
    emit documentOpened(path);
    return true;
}

bool TMainForm::writeDocument(const QString& path, const QString& text, const TextFileFormat& format)
{
    if (writeTextFile(path, text, format)) return true;
    prompts_->message(msg(MsgCannotSave) + path, kCaption, Prompts::Icon::Error, Prompts::Buttons::Ok);
    return false;
}

void TMainForm::SaveDocument()
{
    SaveCancelled = false;
    if (SynMemo1->isBlank()) return;
    if (isBlankText(FFileName) || FFileName == msg(MsgUntitled)) {
        SaveDocumentAs();
        return;
    }
    if (activeView() == 1) {
        if (!designer_->hasDocument()) return;
        // A page of the source hands back the source with its changes; only another
        // page gives its whole HTML.
        if (const std::optional<QString> source = designer_->TakeBackSource()) {
            if (*source != SynMemo1->text()) SynMemo1->setText(*source);
        } else {
            std::optional<QString> page = designer_->EngineDocumentHtml(true);
            if (!page) {
                prompts_->message(msg(MsgGetSourceFailed), kCaption, Prompts::Icon::Warning, Prompts::Buttons::Ok);
                return;
            }
            // The document-type line goes back in front, with the document's own line break.
            const QString html = DocTypeLine.trimmed() + lineBreakText(documentFormat.lineBreak) + *page;
            if (isBlankText(html)) return;
            SynMemo1->setText(html);
        }
    }
    if (writeDocument(FFileName, SynMemo1->text(), documentFormat)) SynMemo1->setModified(false);
    for (const char* button : {"SaveButton", "ToolButtonShowHtml"})
        if (QAction* a = action(QString::fromLatin1(button)); a && a->isCheckable()) a->setChecked(false);
}

void TMainForm::SaveDocumentAs()
{
    SaveCancelled = false;
    if (activeView() == 1) {
        if (!designer_->IsLocalDocument()) {
            if (std::optional<QString> page = designer_->EngineDocumentHtml(false)) SynMemo1->setText(*page);
        }
        designer_->SwitchToEditorView();
    }
    Prompts::FileRequest request;
    request.caption = msg(135);
    request.folder = folderOf(FFileName);
    request.fileName = QFileInfo(FFileName).fileName();
    request.filter = kSaveFilter;
    if (QMenu* browserMenu = menu(QStringLiteral("Browser1"))) browserMenu->menuAction()->setEnabled(false);
    const QString chosen = prompts_->saveFile(request);
    if (chosen.isEmpty()) return;

    if (scripts.ScriptsSaved && hooks.RestoreScripts) hooks.RestoreScripts();
    if (QFileInfo::exists(chosen)) {
        const Prompts::Answer answer = prompts_->message(msg(MsgOkToOverwrite) + QFileInfo(chosen).fileName(), kCaption,
                                                         Prompts::Icon::Confirmation, Prompts::Buttons::OkCancel);
        if (answer != Prompts::Answer::Ok) return;
    }
    TextFileFormat format = documentFormat;
    if (chosen.right(3).compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0) {
        // Plain text goes out in the system code page, which is UTF-8 here; no byte-order mark.
        format.encoding = TextEncoding::Utf8;
        format.trailingByte.clear();
    }
    if (!writeDocument(chosen, SynMemo1->text(), format)) return;
    SetFileName(chosen);
    std::optional<DecodedText> reread = readTextFile(chosen);
    if (!reread) {
        prompts_->message(msg(MsgCannotSave) + chosen, kCaption, Prompts::Icon::Error, Prompts::Buttons::Ok);
        return;
    }
    SynMemo1->loadText(reread->text);
    documentFormat = reread->format;
    SynMemo1->setModified(false);
}

void TMainForm::QuerySaveChanges()
{
    if (activeView() == 0 && SynMemo1->isBlank()) return;
    QString name = QFileInfo(FFileName).fileName();
    if (isBlankText(name)) name = QStringLiteral("untitled.html");
    const Prompts::Answer answer = prompts_->message(msg(MsgSaveChangesTo) + name, kCaption,
                                                     Prompts::Icon::Confirmation, Prompts::Buttons::YesNoCancel);
    switch (answer) {
    case Prompts::Answer::Yes:
        SaveDocument();
        break;
    case Prompts::Answer::No:
        SaveCancelled = false;
        break;
    default:
        SaveCancelled = true;
        break;
    }
}

Prompts::FileRequest TMainForm::openRequest() const
{
    Prompts::FileRequest request;
    request.caption = msg(133);
    request.filter = kOpenFilter;
    return request;
}

void TMainForm::FileOpen()
{
    if (!confirmScriptsRemoved()) return;
    Prompts::FileRequest request = openRequest();
    if (activeView() == 1) {
        if (designer_->designMode()) designer_->ToggleDesignMode();
        request.folder = folderOf(FFileName);
        request.fileName = QFileInfo(FFileName).fileName();
        const QString chosen = prompts_->openFile(request);
        if (!chosen.isEmpty()) {
            if (!designer_->navigate(chosen))
                prompts_->message(msg(MsgNavigationTimeout), QStringLiteral("Browser"), Prompts::Icon::Error,
                                  Prompts::Buttons::Ok);
            PerformFileOpen(chosen);
        }
    } else {
        if (SynMemo1->modified() || scripts.ScriptsSaved) {
            QuerySaveChanges();
            if (SaveCancelled) return;
        }
        request.folder = (!SynMemo1->isBlank() && FFileName.toLower() != QLatin1String("untitled"))
                             ? folderOf(FFileName)
                             : QDir::rootPath();
        if (request.folder.isEmpty()) request.folder = QDir::homePath();
        const QString chosen = prompts_->openFile(request);
        if (!chosen.isEmpty()) PerformFileOpen(chosen);
    }
    SaveCancelled = false;
}

// ---- Exports -----------------------------------------------------------------

void TMainForm::exportText(bool utf8)
{
    if (SynMemo1->isBlank()) return;
    Prompts::FileRequest request;
    request.caption = msg(utf8 ? 137 : 136);
    request.filter = kSaveFilter;
    if (hasFileName()) {
        request.folder = folderOf(FFileName);
        request.fileName = QFileInfo(FFileName).fileName();
    } else {
        request.folder = lastExportFolder_;
        request.fileName = lastExportName_;
    }
    const QString chosen = prompts_->saveFile(request);
    if (chosen.isEmpty()) return;
    lastExportFolder_ = folderOf(chosen);
    lastExportName_ = QFileInfo(chosen).fileName();
    const QString text = joinedWithCrLf(SynMemo1->text());
    const QByteArray bytes = utf8 ? QByteArray("\xEF\xBB\xBF") + text.toUtf8() : encodeAnsi(text, QStringLiteral("?"));
    if (!writeFileAtomic(chosen, bytes))
        prompts_->message(QStringLiteral("Error saving file: ") + chosen, kCaption, Prompts::Icon::Error,
                          Prompts::Buttons::Ok);
}

void TMainForm::ASCIITextspeichern1Click() { exportText(false); }

void TMainForm::Utf8speichern1Click() { exportText(true); }

void TMainForm::Deletebackupfiles1Click()
{
    Prompts::FileRequest request;
    request.caption = msg(138);
    request.filter = kBackupFilter;
    request.defaultSuffix = QStringLiteral("bak");
    if (FFileName.toLower() != QLatin1String("untitled")) request.folder = folderOf(FFileName);
    const QStringList chosen = prompts_->openFiles(request);
    if (chosen.isEmpty()) return;
    QString list;
    for (const QString& path : chosen) list += QFileInfo(path).fileName() + QStringLiteral("\r\n");
    if (prompts_->message(list, msg(MsgDeleteBackups), Prompts::Icon::Question, Prompts::Buttons::YesNo) ==
        Prompts::Answer::No)
        return;
    for (const QString& path : chosen) QFile::remove(path);  // a file that cannot be deleted is skipped
}
