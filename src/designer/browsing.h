#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

#include "designer/page_preview.h"

class DesignerCore;
class DesignSession;
class Engine;
class EnginePage;
class RemoteContentBar;
class RemoteContentFolders;
class QLineEdit;
class QTimer;
class QPoint;
class QPrinter;
class TFormText;
class ViewSwitch;
class Workbench;

// The Browser view as a small web browser: address box, history, reload and stop,
// engine messages, zoom, text extraction, the popup menu and printing, with feedback
// while the engine works. It asks the view switch before a navigation replaces the
// document and ends design mode through the session; the view switch's signals tell it
// when a view changes.
class Browsing : public QObject {
    Q_OBJECT

public:
    Browsing(DesignerCore& core, ViewSwitch& views, DesignSession& session);

    QLineEdit* addressBox() const { return EditUrl; }
    // The bar that asks to let a local page load its content from the internet.
    RemoteContentBar* remoteContentBar() const { return remoteBar_; }
    // The folders allowed to (set when the engine is made).
    RemoteContentFolders* remoteContentFolders() const { return remoteFolders_.get(); }
    // The engine was made: its signals and the page's guards.
    void connectEngine(Engine& engine);
    // Forgets everything of the document before.
    void reset();

    void ButtonUrlClick();
    void Back1Click();  // back
    void Back2Click();  // forward
    void Refresh1Click();
    void Stop1Click();
    void MessagesClick();
    void ButtonZoomPlusClick();
    void ButtonZoomMinusClick();
    void GetText1Click();
    void Printpreview1Click();
    // The print preview while it is open.
    PagePreview* pagePreview() const { return preview_; }
    void FilePrint();
    void Startsimpletexteditor1Click() { ShowTextEditor(); }
    void PopupMenu1Popup(const QPoint& globalPos);
    void SelectAllAndCopy();
    bool browserCommand(int id);
    void ShowTextEditor();
    TFormText* textEditor();

    double zoomFactor() const { return zoom_; }
    bool textExtractionPending() const { return textExtraction_; }
    void clearTextExtraction() { textExtraction_ = false; }
    // The Editor view came: a text extraction still waiting opens the text editor now.
    void showPendingText();
    // A load ended: no more busy cursor.
    void endBusy();

    // Asks for a printer (the print dialog); tests replace it. False: cancelled.
    std::function<bool(QPrinter&)> askPrinter;
    // Prints the source text of the Editor view on printer.
    void printSource(QPrinter& printer);
    // Prints the page on printer, with a busy cursor and the time taken in the status bar.
    bool printPage(QPrinter* printer);

private:
    void connectRemoteContentBar(EnginePage& page);
    void showLoadProgress(int percent);
    // The page stopped answering: asks whether to stop it.
    void askToStopPage();
    // The page's renderer ended: says so and offers to load the page again.
    void askToReloadEndedPage();
    bool sayNoPage();
    void setZoom(double factor);
    bool hasDocument() const;

    DesignerCore& core_;
    Workbench& form;
    ViewSwitch& views_;
    DesignSession& session_;
    Engine* engine_ = nullptr;  // set when the designer makes the engine
    QLineEdit* EditUrl = nullptr;
    QTimer* Timer1 = nullptr;
    QPointer<TFormText> textForm_;
    QPointer<PagePreview> preview_;
    bool textExtraction_ = false;
    bool backEnabled_ = false;
    bool forwardEnabled_ = false;
    double zoom_ = 1.0;
    bool busy_ = false;
    bool askingToStop_ = false;
    RemoteContentBar* remoteBar_ = nullptr;
    std::shared_ptr<RemoteContentFolders> remoteFolders_;
    bool remoteAsked_ = false;
    bool askingToReload_ = false;
};
