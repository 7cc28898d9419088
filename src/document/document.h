#pragma once

#include <QObject>
#include <QString>

#include "workbench/prompts.h"
#include "document/script_store.h"
#include "document/text_buffer.h"
#include "document/text_file.h"

class Messages;

// Where a save dialog starts when the document has no folder of its own, and what it notes of
// the user's choice (the window keeps it across runs).
class DialogFolderMemory {
public:
    virtual ~DialogFolderMemory() = default;
    virtual QString lastDialogFolder() const = 0;
    virtual void rememberDialogChoice(const QString& path) = 0;
};

// The one open document: its file name, the format its file was read in, the kept
// document-type line, the script store and its text (the source editor in the window, a
// plain buffer in tests). Every "become this document" (open, new, the page's source, a
// followed link, reload, the first show) and the discard question go through here; the
// window and the views ask it and nobody else writes these fields. It knows no view: the
// Browser view hands its page back when aboutToSave is emitted.
class Document : public QObject {
    Q_OBJECT

public:
    // messages: the message table in the current language (it follows language changes).
    Document(TextBuffer& text, Prompts& prompts, const Messages& messages, QObject* parent = nullptr);

    TextBuffer& buffer() const { return buffer_; }

    // The document's path (FFileName); the untitled name or empty when it has none.
    const QString& fileName() const { return fileName_; }
    // No file of its own: the name is empty, blank or "untitled" (in any case).
    bool isUntitled() const;
    bool hasFileName() const { return !isUntitled(); }
    void setFileName(const QString& path);
    // The document keeps its text but no longer stands for a file.
    void dropFileName();
    QString untitledName() const;

    const TextFileFormat& format() const { return format_; }
    // The kept document-type line (taken from the source when the Browser view is entered).
    const QString& docTypeLine() const { return docTypeLine_; }
    void setDocTypeLine(const QString& line) { docTypeLine_ = line; }
    ScriptStore& scripts() { return scripts_; }
    const ScriptStore& scripts() const { return scripts_; }

    // The Editor view is the one shown (a blank text there needs no save question); the
    // window tells it whenever the view changes.
    void setEditorViewActive(bool active) { editorViewActive_ = active; }
    void setDialogFolders(DialogFolderMemory* folders) { folders_ = folders; }

    // ---- Becoming a document ---------------------------------------------------------
    // Reads a file into the editor and makes it the document: highlighter by extension,
    // bookmarks and script store cleared, unmodified, backup made once. Reports a file that
    // cannot be read (MsgCannotOpen) and returns false.
    bool open(const QString& path);
    // A new, empty untitled document: bookmarks cleared, HTML highlighting, unmodified.
    void becomeUntitled();
    // The text a new document starts with (a template, a frameset page, or nothing when the
    // user cancelled the choice): caret at the start, modified.
    void setNewPageText(const QString& text);
    // The page's own source shown as the document's text (modified); a page from elsewhere
    // leaves the document untitled.
    void takePageSource(const QString& html, bool pageIsLocal);
    // The window's first show: no scripts, no document-type line, no bookmarks, HTML
    // highlighting.
    void startEmpty();
    // Reads the document's own file again (after another part of the program wrote it); the
    // name, bookmarks and backup stay. False with a message when it cannot be read; with
    // `error` given, the system's reason goes there instead and the caller tells the user.
    bool reload(QString* error = nullptr);

    // ---- Saving ----------------------------------------------------------------------
    // What a view answers to aboutToSave before the text is written.
    struct SaveStep {
        bool newName = false;    // Save as: the user is asked for a name next
        bool cancelled = false;  // set by a view that could not hand its page back
    };
    void save();
    void saveAs();
    // Yes/No/Cancel: Yes saves. False when the user cancelled.
    bool querySaveChanges();
    // Writes text to path in format; reports MsgCannotSave and returns false on failure.
    bool write(const QString& path, const QString& text, const TextFileFormat& format);
    bool writeBytes(const QString& path, const QByteArray& bytes);
    // Writes the editor's text to the document's own file; when another program changed
    // the file meanwhile, asks first (the user may load the file instead: false).
    bool writeEditorToFile();

    // ---- Changes by other programs -------------------------------------------------------
    // True when the file on disk is not the one last read or written here.
    bool changedOnDisk() const;
    // Asks whether to load the file again or keep the text here (the window calls it when it
    // is activated). False when the file was loaded again.
    bool resolveChangeOnDisk();

    // ---- The discard question ----------------------------------------------------------
    enum class Discard {
        Always,          // ask the save question whatever the state
        IfModified,      // ask when the editor is modified
        IfModifiedOrScripts,  // ask when modified or while scripts are taken out
        OnClose,         // ask when there is text and it is unsaved or has no file name
    };
    // The scripts question first (unless skipped), then the save question when `when` says so.
    // False when the user declined or cancelled.
    bool maySwitchAway(Discard when, bool askScripts = true);
    // Asks MsgScriptsRemovedQuery when scripts are taken out; false when the user said No.
    bool confirmScriptsRemoved();

signals:
    // Before the text is written: the view shown puts its changes into the text first, or
    // cancels the save.
    void aboutToSave(Document::SaveStep& step);
    void fileNameChanged(const QString& path);
    // A file was read into the editor and became the document.
    void opened(const QString& path);
    // The editor's bookmarks were cleared (a new document); the bookmark menus follow.
    void bookmarksCleared();
    // A save finished (whether or not the write succeeded).
    void saveDone();
    // Save as is about to ask for the new name.
    void askingSaveName();
    // Save as needs the scripts put back before the text is written.
    void restoreScriptsRequested();

private:
    enum class Load { Open, Reload };
    // What the file looked like when it was last read or written here.
    struct DiskState {
        qint64 size = -1;
        qint64 modified = 0;  // milliseconds since the epoch
        QByteArray hash;      // of the bytes, only while a change could keep size and time
        bool link = false;    // the path is a symbolic link
        bool operator==(const DiskState&) const = default;
    };
    static DiskState diskStateOf(const QString& path, bool withHash);
    // The document's path was a symbolic link when it was opened (saving goes into its target).
    bool throughLink_ = false;
    void rememberDiskState();
    bool asking_ = false;
    DiskState disk_;
    bool load(const QString& path, Load mode, QString* error = nullptr);
    void report(int messageKey, const QString& detail, Prompts::Icon icon) const;

    TextBuffer& buffer_;
    Prompts& prompts_;
    const Messages& messages_;
    bool editorViewActive_ = true;
    DialogFolderMemory* folders_ = nullptr;
    QString fileName_;
    TextFileFormat format_;
    QString docTypeLine_;
    ScriptStore scripts_;
};
