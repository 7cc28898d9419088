#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "designer/designer_text.h"
#include "designer/source_map.h"
#include "designer/take_back.h"

class Engine;
class QLineEdit;
class QPrinter;
class QUrl;
class TFormText;
class TMainForm;

// The Browser and Designer views: the engine view in the Browser page, the view
// switch with its hand-back of the page's HTML, design mode, the design aids and the
// browsing commands. Installed as the main window's DesignerHost.
class DesignerController : public QObject {
    Q_OBJECT

public:
    explicit DesignerController(TMainForm& form);
    ~DesignerController() override;

    // The engine, created on first use (so start-up does not start the browser).
    Engine& engine();
    Engine* engineIfCreated() const { return engine_; }
    bool hasDocument() const;
    bool isLocalDocument() const;
    // The engine shows the document's own file (not a page browsed to, not an untitled text).
    bool showsDocumentFile() const;
    bool designFlag() const { return designFlag_; }
    bool designModeUsed() const { return designModeUsed_; }
    QLineEdit* addressBox() const { return EditUrl; }

    // ---- View switching and hand-back (view_switch.cpp) -------------------------
    // Makes a view active through the normal switch; false when the switch was refused.
    bool changeView(int index);
    void SwitchToEditorView();
    void SyncSourceFromView();
    std::optional<QString> EngineDocumentHtml(bool wait);
    void ToggleDesignMode();
    QString ReadDesignerSelection();
    bool InsertDesignerHtml(const QString& html);
    bool WrapDesignerSelection(const QString& open, const QString& close);
    bool InsertBesideElement(int sourceIndex, bool after);
    void PlaceEditorCaret();
    void ShowPageSource();
    void resetState();
    designer::SelectionMemory& selectionMemory() { return memory_; }
    QString elementClipboard;

    // Handlers.
    void BrowserEditmode1Click();
    // Tells the user that this engine offers no design mode.
    void ReportNoDesignEngine();
    void ToolButtonSourceClick();
    void Showsourcecode1Click();

    // ---- Design load and taking changes back (design_session.cpp) --------------------
    // The source with what the user changed on the page spliced in, plus the generator
    // element when asked; empty when the page is not a design load of the source or
    // does not answer.
    std::optional<QString> takeBackChanges(bool withGenerator);
    // What the Browser view hands to the document layer when it saves: the source with
    // the changes of a design load, or the source itself for a page of the document's
    // file that scripts may have changed; empty for any other page.
    std::optional<QString> TakeBackSource();

    // ---- Design aids (design_aids.cpp) -----------------------------------------------
    void ToolButtonBordersClick();
    void ToolButtonShowHtmlClick();
    void SwitchBorderStyle();
    void RemoveBorderStyle();
    bool borderStyleFlag() const { return borderStyleFlag_; }
    bool bordersMarked() const { return bordersMarked_; }

    // ---- Browsing (browsing.cpp) -------------------------------------------------------
    void ButtonUrlClick();
    void Back1Click();   // back
    void Back2Click();   // forward
    void Refresh1Click();
    void Stop1Click();
    void MessagesClick();
    void ButtonZoomPlusClick();
    void ButtonZoomMinusClick();
    void GetText1Click();
    void Printpreview1Click();
    void FilePrint();
    void Startsimpletexteditor1Click();
    void PopupMenu1Popup(const QPoint& globalPos);
    void SelectAllAndCopy();
    bool browserCommand(int id);
    void ShowTextEditor();
    TFormText* textEditor();
    double zoomFactor() const { return zoom_; }
    bool textExtractionPending() const { return textExtraction_; }
    void clearTextExtraction() { textExtraction_ = false; }

    // Asks for a printer (the print dialog); tests replace it. False: cancelled.
    std::function<bool(QPrinter&)> askPrinter;
    // Prints the source text of the Editor view on printer.
    void printSource(QPrinter& printer);
    // Prints the page on printer, with a busy cursor and the time taken in the status bar.
    bool printPage(QPrinter* printer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // view_switch.cpp
    bool leaveView(int from);
    void enterView(int to);
    void onCurrentChanged(int index);
    void onDocumentComplete(bool ok);
    void setDesignFlag(bool on);
    bool documentHasFile() const;
    bool nameDocumentFirst();
    void returnToBrowserView();
    // A link the user clicked: false when the save question has to come first (the
    // link is then followed after it).
    bool allowUserLink(const QUrl& url);
    // The save question before a user's navigation replaces a modified document; false: stay.
    bool mayLeaveDocument();
    // design_session.cpp
    bool enterDesignLoad();
    bool designSessionValid() const;
    // browsing.cpp
    void setupBrowsing();
    void connectBrowsing();
    void leaveDesignWithoutCommand();
    void showLoadProgress(int percent);
    void endBusy();
    void showStatus(const QString& english, const QString& german, int ms = 0);
    bool sayNoPage();
    void setZoom(double factor);
    // design_aids.cpp
    void createBorderStyle();
    void setBordersMarked(bool marked);
    void raiseShowHtml();
    bool waitReady();

    void rewordWidgets();

    TMainForm& form;
    Engine* engine_ = nullptr;
    QLineEdit* EditUrl = nullptr;
    QPointer<TFormText> textForm_;
    int currentView_ = 0;
    bool switching_ = false;

    bool designFlag_ = false;
    bool designModeUsed_ = false;
    designer::SelectionMemory memory_;
    bool borderStyleFlag_ = false;
    bool bordersMarked_ = true;
    bool addressNavigation_ = false;
    bool textExtraction_ = false;
    bool backEnabled_ = false;
    bool forwardEnabled_ = false;
    double zoom_ = 1.0;
    bool busy_ = false;

    // The source a design load showed: what changes are spliced into.
    struct DesignSession {
        QString source;
        designer::DesignText design;
        std::shared_ptr<const designer::SourceMap> map;
        int loadCount = -1;
    };
    DesignSession session_;
};
