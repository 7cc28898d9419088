#include "document/document.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "i18n/messages.h"
#include "text/text_ops.h"

namespace {

const QString kCaption = QStringLiteral("Tavrino");
const QString kSaveFilter = QStringLiteral("All (*.*)|*.*|HTML Files (*.HTM)|*.HTM;*HTML|Ascii Text (*.TXT)|*.TXT");

TextBuffer::Highlighter highlighterFor(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("css")) return TextBuffer::Highlighter::Css;
    if (ext == QLatin1String("js")) return TextBuffer::Highlighter::JavaScript;
    if (ext == QLatin1String("xml") || ext == QLatin1String("xsl") || ext == QLatin1String("xsd"))
        return TextBuffer::Highlighter::Xml;
    return TextBuffer::Highlighter::Html;
}

}  // namespace

Document::Document(TextBuffer& text, Prompts& prompts, const Messages& messages, QObject* parent)
    : QObject(parent), buffer_(text), prompts_(prompts), messages_(messages)
{
    setObjectName(QStringLiteral("Document"));
}

bool Document::isUntitled() const
{
    return TextOps::isBlank(fileName_) || fileName_.toLower() == QLatin1String("untitled");
}

void Document::setFileName(const QString& path)
{
    fileName_ = path;
    emit fileNameChanged(path);
}

QString Document::untitledName() const { return messages_.text(MsgUntitled); }

void Document::dropFileName() { setFileName(untitledName()); }

void Document::report(int messageKey, const QString& detail, Prompts::Icon icon) const
{
    prompts_.message(messages_.text(messageKey) + detail, kCaption, icon, Prompts::Buttons::Ok);
}

// ---- Becoming a document ---------------------------------------------------------------

bool Document::open(const QString& path) { return load(path, Load::Open); }

bool Document::reload(QString* error) { return load(fileName_, Load::Reload, error); }

bool Document::load(const QString& path, Load mode, QString* error)
{
    const bool opening = mode == Load::Open;
    if (opening) {
        scripts_.clear();
        docTypeLine_.clear();
        buffer_.clearBookmarks();
        emit bookmarksCleared();
        buffer_.setHighlighter(highlighterFor(path));
    }
    std::optional<QByteArray> bytes = readFileBytes(path, error);
    if (!bytes) {
        if (!error) {
            const bool tooLarge = QFileInfo(path).size() > kMaxTextFileBytes;
            report(tooLarge ? MsgFileTooLarge : MsgCannotOpen, path, Prompts::Icon::Error);
        }
        return false;
    }
    qsizetype bom = 0;
    const TextFileFormat format = detectTextFormat(*bytes, &bom);
    if (isUtf8Compatible(*bytes, format)) {
        // UTF-8 and ASCII go to the editor as they are: no UTF-16 copy of a large file.
        const char* data = bytes->constData() + bom;
        const qsizetype size = bytes->size() - bom;
        buffer_.loadUtf8(data, size);
        format_ = format;
        format_.lineBreak = detectLineBreak(QByteArrayView(data, size));
        if (opening) docTypeLine_ = ExtractDocTypeLineUtf8(data, size);
    } else {
        const DecodedText decoded = decodeText(*bytes);
        bytes.reset();
        buffer_.loadText(decoded.text);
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
    buffer_.setModified(false);
    if (hasFileName() && !makeBackupOnce(fileName_))
        report(MsgBackupFailed, {}, Prompts::Icon::Error);
    emit opened(path);
    return true;
}

void Document::becomeUntitled()
{
    buffer_.clearBookmarks();
    emit bookmarksCleared();
    buffer_.setHighlighter(TextBuffer::Highlighter::Html);
    dropFileName();
    buffer_.loadText(QString());
    buffer_.setModified(false);
    buffer_.setCaretPosition(0);
    rememberDiskState();
}

void Document::setNewPageText(const QString& text)
{
    if (!text.isEmpty()) buffer_.loadText(text);
    buffer_.setCaretPosition(0);
    buffer_.setModified(true);
}

void Document::takePageSource(const QString& html, bool pageIsLocal)
{
    if (!html.trimmed().isEmpty()) {
        buffer_.setText(html);
        buffer_.setModified(true);
    }
    if (!pageIsLocal) dropFileName();
}

void Document::startEmpty()
{
    docTypeLine_.clear();
    scripts_.clear();
    buffer_.clearBookmarks();
    emit bookmarksCleared();
    buffer_.setHighlighter(TextBuffer::Highlighter::Html);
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
    prompts_.message(messages_.text(MsgCannotSave) + path, kCaption, Prompts::Icon::Error,
                               Prompts::Buttons::Ok);
    return false;
}

bool Document::writeEditorToFile()
{
    if (!resolveChangeOnDisk()) return false;
    // A file that was there when it was read or written here and is gone now (its folder
    // still there) is not made again without a word.
    if (disk_.size >= 0 && !QFileInfo(fileName_).exists() && QFileInfo(fileName_).dir().exists() &&
        prompts_.message(messages_.text(MsgDeletedOnDisk) + fileName_, kCaption, Prompts::Icon::Warning,
                                   Prompts::Buttons::YesNo) != Prompts::Answer::Yes)
        return false;
    // A file that holds these bytes already is left alone: its time stays, so tools that
    // watch it (make, sync) see no change after a mere visit of the Browser view.
    const QByteArray bytes = encodeText(buffer_.text(), format_);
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
    const Prompts::Answer answer = prompts_.message(messages_.text(MsgChangedOnDisk) + fileName_, kCaption,
                                                    Prompts::Icon::Warning, Prompts::Buttons::YesNo);
    asking_ = false;
    if (answer == Prompts::Answer::Yes) {
        // A file that cannot be read leaves the text here, unsaved (the load said why);
        // this state of the file counts as seen, so the question is not asked again at once.
        if (reload()) buffer_.setModified(false);
        else {
            buffer_.setModified(true);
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
    if (buffer_.isBlank()) return;
    if (isUntitled()) {
        saveAs();
        return;
    }
    SaveStep step;
    emit aboutToSave(step);
    if (step.cancelled) return;
    if (writeEditorToFile()) buffer_.setModified(false);
    emit saveDone();
}

void Document::saveAs()
{
    SaveStep step;
    step.newName = true;
    emit aboutToSave(step);
    Prompts::FileRequest request;
    request.caption = messages_.text(135);
    request.folder = hasFileName() ? QFileInfo(fileName_).absolutePath()
                                   : (folders_ ? folders_->lastDialogFolder() : QString());
    request.fileName = QFileInfo(fileName_).fileName();
    request.filter = kSaveFilter;
    emit askingSaveName();
    const QString chosen = prompts_.saveFile(request);
    if (chosen.isEmpty()) return;
    if (folders_) folders_->rememberDialogChoice(chosen);

    if (scripts_.ScriptsSaved) emit restoreScriptsRequested();
    if (QFileInfo::exists(chosen)) {
        const Prompts::Answer answer =
            prompts_.message(messages_.text(MsgOkToOverwrite) + QFileInfo(chosen).fileName(), kCaption,
                             Prompts::Icon::Confirmation, Prompts::Buttons::OkCancel);
        if (answer != Prompts::Answer::Ok) return;
    }
    TextFileFormat format = format_;
    if (chosen.right(3).compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0) {
        // Plain text goes out in the system code page, which is UTF-8 here; no byte-order mark.
        format.encoding = TextEncoding::Utf8;
        format.trailingByte.clear();
    }
    if (!write(chosen, buffer_.text(), format)) return;
    throughLink_ = QFileInfo(chosen).isSymLink();
    setFileName(chosen);
    rememberDiskState();
    std::optional<DecodedText> reread = readTextFile(chosen);
    if (!reread) {
        report(MsgCannotSave, chosen, Prompts::Icon::Error);
        return;
    }
    buffer_.loadText(reread->text);
    format_ = reread->format;
    buffer_.setModified(false);
}

bool Document::querySaveChanges()
{
    if (editorViewActive_ && buffer_.isBlank()) return true;
    QString name = QFileInfo(fileName_).fileName();
    if (TextOps::isBlank(name)) name = QStringLiteral("untitled.html");
    const Prompts::Answer answer = prompts_.message(messages_.text(MsgSaveChangesTo) + name, kCaption,
                                                    Prompts::Icon::Confirmation, Prompts::Buttons::YesNoCancel);
    switch (answer) {
    case Prompts::Answer::Yes:
        save();
        return true;
    case Prompts::Answer::No:
        return true;
    default:
        return false;
    }
}

// ---- The discard question --------------------------------------------------------------

bool Document::confirmScriptsRemoved()
{
    if (!scripts_.ScriptsSaved) return true;
    return prompts_.message(messages_.text(MsgScriptsRemovedQuery), kCaption, Prompts::Icon::Warning,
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
        ask = buffer_.modified();
        break;
    case Discard::IfModifiedOrScripts:
        ask = buffer_.modified() || scripts_.ScriptsSaved;
        break;
    case Discard::OnClose:
        ask = !buffer_.isBlank() && (!hasFileName() || buffer_.modified());
        break;
    }
    if (!ask) return true;
    return querySaveChanges();
}
