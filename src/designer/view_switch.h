#pragma once

#include <QObject>
#include <QString>

#include <optional>

#include "document/document.h"

class Designer;
class QUrl;
class Workbench;

// Leaving and entering the Editor and Browser views, the hand-back of the page to the
// document's source, the page-source command, and what a finished load means for the
// document.
class ViewSwitch : public QObject {
    Q_OBJECT

public:
    explicit ViewSwitch(Designer& designer);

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool leaveView(int from);
    void enterView(int to);
    void onCurrentChanged(int index);
    void returnToBrowserView();
    // The Browser view's answer to a save: the page's changes go into the source first.
    void handBackForSave(Document::SaveStep& step);
    Document& document() const;

    Designer& d_;
    Workbench& form;
    int currentView_ = 0;
    bool switching_ = false;
};
