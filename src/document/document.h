#pragma once

#include <QObject>
#include <QString>

#include <functional>

#include "commands/script_store.h"
#include "document/text_file.h"

class AppContext;
class DesignerHost;
class SourceEditor;

// The one open document: its file name, the format its file was read in, the kept
// document-type line, the script store and the editor it shows in. Every "become this
// document" (open, new, a followed link, reload) and the discard question go through here;
// the window and the views ask it and nobody else writes these fields.
class Document : public QObject {
    Q_OBJECT

public:
    Document(SourceEditor& editor, AppContext& context, QObject* parent = nullptr);

    SourceEditor& editor() const { return editor_; }

    // The document's path (FFileName); the untitled name or empty when it has none.
    const QString& fileName() const { return fileName_; }
    // Not empty, not blank and not "untitled".
    bool hasFileName() const;
    void setFileName(const QString& path);

    const TextFileFormat& format() const { return format_; }
    // The kept document-type line (taken from the source when the Browser view is entered).
    const QString& docTypeLine() const { return docTypeLine_; }
    void setDocTypeLine(const QString& line) { docTypeLine_ = line; }
    ScriptStore& scripts() { return scripts_; }
    const ScriptStore& scripts() const { return scripts_; }

    // The user chose Cancel in the last save question.
    bool SaveCancelled = false;

    // ---- Becoming a document ---------------------------------------------------------
    // Reads a file into the editor and makes it the document: highlighter by extension,
    // bookmarks and script store cleared, unmodified, backup made once. Reports a file that
    // cannot be read (MsgCannotOpen) and returns false.
    bool open(const QString& path);
    // A new untitled document with this text (empty for none), modified when the text is not
    // empty.
    void becomeUntitled(const QString& untitledName);
    // Reads the document's own file again (after another part of the program wrote it); the
    // name, bookmarks and backup stay. False with a message when it cannot be read.
    bool reload();

    // ---- Saving ----------------------------------------------------------------------
    // The save steps need the Browser view's hand-back and the active page.
    void setViews(DesignerHost* designer, std::function<int()> activeView);
    void save();
    void saveAs();
    // Yes/No/Cancel: Yes saves, Cancel sets SaveCancelled.
    void querySaveChanges();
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
    // False when the user declined or cancelled; SaveCancelled tells the latter.
    bool maySwitchAway(Discard when, bool askScripts = true);
    // Asks MsgScriptsRemovedQuery when scripts are taken out; false when the user said No.
    bool confirmScriptsRemoved();

signals:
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
    bool load(const QString& path, Load mode);
    int activeView() const { return activeView_ ? activeView_() : 0; }

    SourceEditor& editor_;
    AppContext& context_;
    DesignerHost* designer_ = nullptr;
    std::function<int()> activeView_;
    QString fileName_;
    TextFileFormat format_;
    QString docTypeLine_;
    ScriptStore scripts_;
};
