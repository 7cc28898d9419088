#include "document/document.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/app_context.h"
#include "app/designer_host.h"
#include "app/source_editor.h"
#include "text/text_ops.h"

namespace {

const QString kCaption = QStringLiteral("Tavrino");
const QString kSaveFilter = QStringLiteral("All (*.*)|*.*|HTML Files (*.HTM)|*.HTM;*HTML|Ascii Text (*.TXT)|*.TXT");

SourceEditor::Highlighter highlighterFor(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("css")) return SourceEditor::Highlighter::Css;
    if (ext == QLatin1String("js")) return SourceEditor::Highlighter::JavaScript;
    if (ext == QLatin1String("xml") || ext == QLatin1String("xsl") || ext == QLatin1String("xsd"))
        return SourceEditor::Highlighter::Xml;
    return SourceEditor::Highlighter::Html;
}

}  // namespace

Document::Document(SourceEditor& editor, AppContext& context, QObject* parent)
    : QObject(parent), editor_(editor), context_(context)
{
    setObjectName(QStringLiteral("Document"));
}

bool Document::hasFileName() const
{
    return !TextOps::isBlank(fileName_) && fileName_.toLower() != QLatin1String("untitled");
}

void Document::setFileName(const QString& path)
{
    fileName_ = path;
    emit fileNameChanged(path);
}

void Document::setViews(DesignerHost* designer, std::function<int()> activeView)
{
    designer_ = designer;
    activeView_ = std::move(activeView);
}

// ---- Becoming a document ---------------------------------------------------------------

bool Document::open(const QString& path) { return load(path, Load::Open); }

bool Document::reload() { return load(fileName_, Load::Reload); }

bool Document::load(const QString& path, Load mode)
{
    const bool opening = mode == Load::Open;
    if (opening) {
        scripts_.clear();
        docTypeLine_.clear();
        editor_.clearBookmarks();
        emit bookmarksCleared();
        editor_.setHighlighter(highlighterFor(path));
    }
    std::optional<QByteArray> bytes = readFileBytes(path);
    if (!bytes) {
        const bool tooLarge = QFileInfo(path).size() > kMaxTextFileBytes;
        context_.prompts().message(context_.msg(tooLarge ? MsgFileTooLarge : MsgCannotOpen) + path, kCaption,
                                   Prompts::Icon::Error, Prompts::Buttons::Ok);
        return false;
    }
    qsizetype bom = 0;
    const TextFileFormat format = detectTextFormat(*bytes, &bom);
    if (isUtf8Compatible(*bytes, format)) {
        // UTF-8 and ASCII go to the editor as they are: no UTF-16 copy of a large file.
        const char* data = bytes->constData() + bom;
        const qsizetype size = bytes->size() - bom;
        editor_.loadUtf8(data, size);
        format_ = format;
        format_.lineBreak = detectLineBreak(QByteArrayView(data, size));
        if (opening) docTypeLine_ = ExtractDocTypeLineUtf8(data, size);
    } else {
        const DecodedText decoded = decodeText(*bytes);
        bytes.reset();
        editor_.loadText(decoded.text);
        format_ = decoded.format;
        if (opening) docTypeLine_ = ::ExtractDocTypeLine(decoded.text);
    }
    if (!opening) {
        rememberDiskState();
        return true;
    }
    throughLink_ = QFileInfo(path).isSymLink();
    setFileName(path);
    rememberDiskState();
    editor_.setModified(false);
    if (hasFileName() && !makeBackupOnce(fileName_))
        context_.prompts().message(context_.msg(MsgBackupFailed), kCaption, Prompts::Icon::Error,
                                   Prompts::Buttons::Ok);
    emit opened(path);
    return true;
}

void Document::becomeUntitled(const QString& untitledName)
{
    editor_.clearBookmarks();
    emit bookmarksCleared();
    editor_.setHighlighter(SourceEditor::Highlighter::Html);
    setFileName(untitledName);
    editor_.loadText(QString());
    editor_.setModified(false);
    editor_.setCaretPosition(0);
    rememberDiskState();
}

// ---- Saving -----------------------------------------------------------------------------

bool Document::write(const QString& path, const QString& text, const TextFileFormat& format)
{
    return writeBytes(path, encodeText(text, format));
}

bool Document::writeBytes(const QString& path, const QByteArray& bytes)
{
    // A file opened through a symbolic link is saved into the link's target; a link that
    // took the place of the file since is replaced by the file, its target left alone.
    WriteOptions options;
    options.replaceLink = path == fileName_ && !throughLink_;
    if (writeFileAtomic(path, bytes, nullptr, options)) return true;
    context_.prompts().message(context_.msg(MsgCannotSave) + path, kCaption, Prompts::Icon::Error,
                               Prompts::Buttons::Ok);
    return false;
}

bool Document::writeEditorToFile()
{
    if (!resolveChangeOnDisk()) return false;
    // A file that was there when it was read or written here and is gone now (its folder
    // still there) is not made again without a word.
    if (disk_.size >= 0 && !QFileInfo(fileName_).exists() && QFileInfo(fileName_).dir().exists() &&
        context_.prompts().message(context_.msg(MsgDeletedOnDisk) + fileName_, kCaption, Prompts::Icon::Warning,
                                   Prompts::Buttons::YesNo) != Prompts::Answer::Yes)
        return false;
    // A file that holds these bytes already is left alone: its time stays, so tools that
    // watch it (make, sync) see no change after a mere visit of the Browser view.
    const QByteArray bytes = encodeText(editor_.text(), format_);
    const QFileInfo info(fileName_);
    const bool same = info.isFile() && info.size() == bytes.size() && readFileBytes(fileName_).value_or(QByteArray()) == bytes;
    if (!same && !writeBytes(fileName_, bytes)) return false;
    rememberDiskState();
    return true;
}

// ---- Changes by other programs -----------------------------------------------------------

Document::DiskState Document::diskStateOf(const QString& path, bool withHash)
{
    DiskState state;
    const QFileInfo info(path);
    if (!info.isFile()) return state;
    state.link = info.isSymLink();
    state.size = info.size();
    state.modified = info.lastModified().toMSecsSinceEpoch();
    QFile file(path);
    if (withHash && state.size <= 4 * 1024 * 1024 && file.open(QIODevice::ReadOnly))
        state.hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
    return state;
}

void Document::rememberDiskState()
{
    if (!hasFileName()) {
        disk_ = {};
        return;
    }
    disk_ = diskStateOf(fileName_, false);
    // A file written within the last seconds could be written again with the same size and
    // time stamp; only then do its bytes take part. Small files only: hashing a large one on
    // every activation of the window would cost more than the rare case is worth.
    if (disk_.size >= 0 && QDateTime::currentMSecsSinceEpoch() - disk_.modified < 3000)
        disk_ = diskStateOf(fileName_, true);
}

bool Document::changedOnDisk() const
{
    // A file that is gone, or a document that never had one, has nothing to compare with.
    if (!hasFileName() || disk_.size < 0 || !QFileInfo(fileName_).isFile()) return false;
    return !(diskStateOf(fileName_, !disk_.hash.isEmpty()) == disk_);
}

bool Document::resolveChangeOnDisk()
{
    if (asking_ || !changedOnDisk()) return true;
    asking_ = true;
    const Prompts::Answer answer = context_.prompts().message(context_.msg(MsgChangedOnDisk) + fileName_, kCaption,
                                                              Prompts::Icon::Warning, Prompts::Buttons::YesNo);
    asking_ = false;
    if (answer == Prompts::Answer::Yes) {
        // A file that cannot be read leaves the text here, unsaved (the load said why);
        // this state of the file counts as seen, so the question is not asked again at once.
        if (reload()) editor_.setModified(false);
        else {
            editor_.setModified(true);
            rememberDiskState();
        }
        return false;
    }
    // Keep the text here: this file state counts as seen, the next save overwrites it.
    rememberDiskState();
    return true;
}

void Document::save()
{
    SaveCancelled = false;
    if (editor_.isBlank()) return;
    if (TextOps::isBlank(fileName_) || fileName_ == context_.msg(MsgUntitled)) {
        saveAs();
        return;
    }
    if (activeView() == 1 && designer_) {
        if (!designer_->hasDocument()) return;
        // A page of the source hands back the source with its changes; only another
        // page gives its whole HTML.
        if (const std::optional<QString> source = designer_->TakeBackSource()) {
            editor_.replaceChangedPart(*source);
        } else {
            std::optional<QString> page = designer_->EngineDocumentHtml(true);
            if (!page) {
                context_.prompts().message(context_.msg(MsgGetSourceFailed), kCaption, Prompts::Icon::Warning,
                                           Prompts::Buttons::Ok);
                return;
            }
            // The document-type line goes back in front, with the document's own line break.
            const QString html = docTypeLine_.trimmed() + lineBreakText(format_.lineBreak) + *page;
            if (TextOps::isBlank(html)) return;
            editor_.setText(html);
        }
    }
    if (writeEditorToFile()) editor_.setModified(false);
    emit saveDone();
}

void Document::saveAs()
{
    SaveCancelled = false;
    if (activeView() == 1 && designer_) {
        if (!designer_->IsLocalDocument()) {
            if (std::optional<QString> page = designer_->EngineDocumentHtml(false)) editor_.setText(*page);
        }
        designer_->SwitchToEditorView();
    }
    Prompts::FileRequest request;
    request.caption = context_.msg(135);
    request.folder = fileName_.isEmpty() ? QString() : QFileInfo(fileName_).absolutePath();
    request.fileName = QFileInfo(fileName_).fileName();
    request.filter = kSaveFilter;
    emit askingSaveName();
    const QString chosen = context_.prompts().saveFile(request);
    if (chosen.isEmpty()) return;

    if (scripts_.ScriptsSaved) emit restoreScriptsRequested();
    if (QFileInfo::exists(chosen)) {
        const Prompts::Answer answer =
            context_.prompts().message(context_.msg(MsgOkToOverwrite) + QFileInfo(chosen).fileName(), kCaption,
                                       Prompts::Icon::Confirmation, Prompts::Buttons::OkCancel);
        if (answer != Prompts::Answer::Ok) return;
    }
    TextFileFormat format = format_;
    if (chosen.right(3).compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0) {
        // Plain text goes out in the system code page, which is UTF-8 here; no byte-order mark.
        format.encoding = TextEncoding::Utf8;
        format.trailingByte.clear();
    }
    if (!write(chosen, editor_.text(), format)) return;
    throughLink_ = QFileInfo(chosen).isSymLink();
    setFileName(chosen);
    rememberDiskState();
    std::optional<DecodedText> reread = readTextFile(chosen);
    if (!reread) {
        context_.prompts().message(context_.msg(MsgCannotSave) + chosen, kCaption, Prompts::Icon::Error,
                                   Prompts::Buttons::Ok);
        return;
    }
    editor_.loadText(reread->text);
    format_ = reread->format;
    editor_.setModified(false);
}

void Document::querySaveChanges()
{
    if (activeView() == 0 && editor_.isBlank()) return;
    QString name = QFileInfo(fileName_).fileName();
    if (TextOps::isBlank(name)) name = QStringLiteral("untitled.html");
    const Prompts::Answer answer = context_.prompts().message(context_.msg(MsgSaveChangesTo) + name, kCaption,
                                                              Prompts::Icon::Confirmation,
                                                              Prompts::Buttons::YesNoCancel);
    switch (answer) {
    case Prompts::Answer::Yes:
        save();
        break;
    case Prompts::Answer::No:
        SaveCancelled = false;
        break;
    default:
        SaveCancelled = true;
        break;
    }
}

// ---- The discard question --------------------------------------------------------------

bool Document::confirmScriptsRemoved()
{
    if (!scripts_.ScriptsSaved) return true;
    return context_.prompts().message(context_.msg(MsgScriptsRemovedQuery), kCaption, Prompts::Icon::Warning,
                                      Prompts::Buttons::YesNo) == Prompts::Answer::Yes;
}

bool Document::maySwitchAway(Discard when, bool askScripts)
{
    if (askScripts && !confirmScriptsRemoved()) return false;
    bool ask = false;
    switch (when) {
    case Discard::Always:
        ask = true;
        break;
    case Discard::IfModified:
        ask = editor_.modified();
        break;
    case Discard::IfModifiedOrScripts:
        ask = editor_.modified() || scripts_.ScriptsSaved;
        break;
    case Discard::OnClose:
        ask = !editor_.isBlank() && (!hasFileName() || editor_.modified());
        break;
    }
    if (!ask) return true;
    SaveCancelled = false;
    querySaveChanges();
    return !SaveCancelled;
}
