#pragma once

#include <QObject>
#include <QString>

#include <optional>

#include "document/document.h"

class DesignerCore;
class QUrl;
class Workbench;

// Leaving and entering the Editor and Browser views, the hand-back of the page to the
// document's source, the page-source command, and what a finished load means for the
// document. It knows the design session only as the small Session below; browsing
// follows its signals.
class ViewSwitch : public QObject {
    Q_OBJECT

public:
    // What the switch asks of the design session (the session implements it).
    class Session {
    public:
        virtual ~Session() = default;
        // The Browser view is left: what is selected on the page is remembered.
        virtual void rememberSelection() = 0;
        virtual void ToggleDesignMode() = 0;
        // Design mode ends without the command (a view switch, a navigation, a reload).
        virtual void leaveDesignWithoutCommand() = 0;
        // The Browser view was entered: nothing found before counts any more.
        virtual void browserViewEntered() = 0;
        // The Editor view was entered: its caret goes where the page's selection was.
        virtual void editorViewEntered() = 0;
        // The page is the design load the session made of the source.
        virtual bool valid() const = 0;
        virtual std::optional<QString> takeBackChanges(bool withGenerator) = 0;
        // The design-time borders leave the page (when they were made).
        virtual void dropBorderStyle() = 0;
        virtual QString restorePieces(const QString& html) const = 0;
        // A page finished loading.
        virtual void pageLoaded() = 0;
    };

    ViewSwitch(DesignerCore& core, Document& document);
    // The session is made after the switch; set once, before any view changes.
    void setSession(Session& session) { session_ = &session; }

    int current() const { return currentView_; }
    // Makes a view active through the normal switch; false when the switch was refused.
    bool changeView(int index);
    void SwitchToEditorView() { changeView(0); }

    // The source takes the page's changes (the Browser view is left or saved).
    void SyncSourceFromView();
    std::optional<QString> EngineDocumentHtml(bool wait);
    // What the Browser view hands to the document layer when it saves.
    std::optional<QString> TakeBackSource();

    // The document has a file of its own (not untitled).
    bool documentHasFile() const;
    // The engine shows the document's own file (not a page browsed to, not an untitled text).
    bool showsDocumentFile() const;
    // Design mode edits the saved file: an untitled document is named first.
    bool nameDocumentFirst();
    // The save question before a user's navigation replaces a modified document; false: stay.
    bool mayLeaveDocument();
    // A link the user clicked: false when the save question has to come first (the
    // link is then followed after it).
    bool allowUserLink(const QUrl& url);

    void ToolButtonSourceClick();
    void Showsourcecode1Click() { ShowPageSource(); }
    void ShowPageSource();
    void onDocumentComplete(bool ok);

signals:
    // A text extraction waiting for the text editor no longer applies.
    void textExtractionVoided();
    // Whatever the user waited for on the page is over (a load ended, the Editor view came).
    void pageWaitOver();
    // The Editor view was entered, after all its steps.
    void editorViewEntered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool leaveView(int from);
    void enterView(int to);
    void onCurrentChanged(int index);
    void returnToBrowserView();
    // The Browser view's answer to a save: the page's changes go into the source first.
    void handBackForSave(Document::SaveStep& step);
    Document& document() const { return document_; }

    DesignerCore& core_;
    Workbench& form;
    Document& document_;
    Session* session_ = nullptr;
    int currentView_ = 0;
    bool switching_ = false;
};
