#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QPageLayout;
class QTemporaryFile;
class QTimer;
class QWebEngineProfile;
namespace designer {
class PageAddressBook;
class RequestGuard;
}

// The page of the Browser view. Page dialogs and error pages follow the engine's
// Silent switch; console messages are never shown.
//
// What a page may do on its own is narrow, since pages come from anywhere: a local page
// reads no file beyond what it links below its own folder and sends nothing to the
// network by script (from the web it loads only the addresses its own text names); a
// window opens only for the link of the user's own click (and then loads in this view);
// while the view is in the background (the Editor view is active) only the program's own
// loads run.
class EnginePage : public QWebEnginePage {
    Q_OBJECT

public:
    // Page dialogs in a row (each right after the last) before further ones are dropped.
    static constexpr int kDialogRunLimit = 3;
    // Refused dialogs that keep coming in quick succession for this long mean the page's
    // script is stuck in a loop around them: the page is stopped.
    static constexpr int kDialogLoopMs = 2000;

    EnginePage(QWebEngineProfile* profile, QObject* parent);
    ~EnginePage() override;
    bool silent() const { return silent_; }
    void setSilent(bool silent);

    // The next main-frame navigation is the program's own (address box, the document's
    // file, history, reload): it always runs and counts as the user's.
    void expectOwnNavigation()
    {
        ownNavigation_ = true;
        refusedPending_ = false;
    }
    // A main-frame navigation was held back from a design load just now: the engine still
    // reports a start and a failed end for it; the page stays as it is.
    bool refusedNavigationPending() const { return refusedPending_; }
    bool takeRefusedNavigation() { return std::exchange(refusedPending_, false); }
    // The page in the view (or loading) came from the user or the program, not from the page.
    bool shownByUser() const { return userNavigation_; }
    void setBackground(bool background) { background_ = background; }
    bool background() const { return background_; }
    // The user pressed a mouse button or a key in the view just now.
    void noteUserInput() { lastInput_.start(); }
    // The program shows this text at the address (its addresses are the page's own).
    void noteShownText(const QUrl& at, const QString& html);
    // The local file shows a copy of the page at the address: its requests are judged as
    // the page's (an empty file: none is).
    void copyFor(const QUrl& file, const QUrl& page);
    // Asked for every link the user clicks in the main frame; false refuses the navigation
    // (the program may load the address itself later).
    std::function<bool(const QUrl&)> userLinkGuard;
    // Whether a page of this machine may load the web addresses its text names (pictures,
    // style sheets, fonts); none may while unset.
    std::function<bool(const QUrl& page)> remoteContentAllowed;
    // Asked before the user's click or key leaves a page of this machine for an address its
    // text does not name (a link or form a script changed, a form's data); false stays.
    // Unset: it stays.
    std::function<bool(const QUrl&)> confirmLeaving;
    // Whether the page goes anywhere by itself (a timed refresh, a script's navigation); the
    // user's links go only where userLinkGuard lets them in any case. Keep: the page stays
    // what the program shows (the preview beside the source). DesignLoad: the document is
    // loaded for design and holds the user's edits; the engine reports a start and a failed
    // end for each navigation held back, which are no load of their own. Unset: None.
    enum class PageHold { None, Keep, DesignLoad };
    std::function<PageHold()> pageHold;

signals:
    // A page of this machine named web content that was not loaded since that is not
    // allowed for it (see remoteContentAllowed).
    void remoteContentBlocked(const QUrl& page);
    // A page opened dialogs in a loop; the further ones are dropped (once per page).
    void dialogsSuppressed();
    // A page kept asking for dialogs at once after they were refused (a loop that never
    // lets go of the engine): it was stopped and an empty page shown instead.
    void pageStopped();

protected:
    void javaScriptAlert(const QUrl& origin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& origin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& origin, const QString& msg, const QString& defaultValue,
                          QString* result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int lineNumber, const QString& sourceId) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    bool allowNavigation(const QUrl& url, NavigationType type);
    bool recentUserInput() const;
    bool dialogAllowed();
    void dialogClosed() { lastDialog_.start(); }
    void noteRefusedDialog();
    void stopStuckPage();

public:
    // Discards the document (the engine lets its renderer go, also one stuck in a script)
    // and loads url in its place.
    void discardAndLoad(const QUrl& url);

private:
    // Loads url as the user's navigation when it is the address of the link the user
    // just clicked (and the link guard lets it).
    void followClickedLink(const QUrl& url);

    bool silent_ = false;
    bool ownNavigation_ = false;
    bool refusedPending_ = false;
    bool userNavigation_ = false;
    bool background_ = false;
    QElapsedTimer lastInput_;
    QElapsedTimer lastDialog_;
    int dialogRun_ = 0;
    bool dialogsDropped_ = false;
    QElapsedTimer lastRefused_;
    QElapsedTimer refusedRun_;
    int refusedCount_ = 0;
    bool stopPending_ = false;
    QUrl discardTarget_;
    std::unique_ptr<designer::PageAddressBook> addresses_;
    designer::RequestGuard* guard_ = nullptr;
};

// The view widget WebBrowser1. Its own context menu never shows: a right click asks
// for the program's popup menu instead.
class EngineView : public QWebEngineView {
    Q_OBJECT

public:
    using QWebEngineView::QWebEngineView;

signals:
    void contextMenuWanted(const QPoint& globalPos);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The user's clicks and keys reach the page through a child widget: they are noted
    // there, so the page can tell the user's navigations from its own.
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The Browser/Designer view's engine contract over Qt WebEngine. Every call is
// synchronous: it runs in the isolated world of our page script and waits in a local
// event loop, at most the given time. A page that does not answer gives an empty
// result, which the calling command turns into its failure message.
class Engine : public QObject {
    Q_OBJECT

public:
    static constexpr int kCallTimeoutMs = 5000;
    static constexpr int kLoadTimeoutMs = 15000;

    // Creates the view (WebBrowser1) as a child of parent.
    explicit Engine(QWidget* parent);
    ~Engine() override;

    EngineView* view() const { return view_; }
    EnginePage* page() const { return page_; }

    // Major version of the engine (Chromium).
    static int version();

    // ---- Page and location ----------------------------------------------------
    // A page has been loaded (anything but the empty start page).
    bool hasDocument() const;
    QUrl locationUrl() const;
    QString locationUrlText() const;
    // The file path for a local page, otherwise the address.
    QString locationName() const;
    bool isLocal() const;
    QString title() const;
    bool isLoading() const { return loading_; }
    // Waits until the page has finished loading; false when it made no progress for
    // timeoutMs (a large page that keeps loading is waited for).
    bool waitUntilLoaded(int timeoutMs = kLoadTimeoutMs);

    // ---- Navigation -------------------------------------------------------------
    void navigate(const QUrl& url);
    // Starts the engine's processes with an empty page nobody sees, so that the first page
    // shown does not wait for them; reports nothing.
    void warmUp();
    // Navigates and waits for the page; false when it failed or timed out.
    bool navigateAndWait(const QUrl& url, int timeoutMs = kLoadTimeoutMs);
    void stop();
    void refresh();
    bool refreshAndWait(int timeoutMs = kLoadTimeoutMs);
    void goBack();
    void goForward();
    // Shows a text that has no file (an untitled document); it counts as no local page.
    void showHtml(const QString& html);
    // Shows a text from memory with its relative addresses resolved against base (empty:
    // none), page scripts on. The text must fit an address (designer::fitsDataAddress).
    void showText(const QString& html, const QUrl& base);
    // While in the background the page loads nothing by itself, and what it was loading
    // or about to load by a timer stops.
    void setBackground(bool background);
    bool canGoBack() const;
    bool canGoForward() const;
    bool silent() const;
    void setSilent(bool silent);

    // ---- Script calls -----------------------------------------------------------
    // Runs a function of our page script; empty when it failed or did not answer.
    std::optional<QVariant> call(const QString& function, const QVariantList& args = {},
                                 int timeoutMs = kCallTimeoutMs);
    // Runs a function of our page script without waiting for it: for steps whose result
    // nobody needs (the page keeps the order of calls, so a later call sees the effect).
    void post(const QString& function, const QVariantList& args = {});
    // Evaluates script text in the isolated world; empty when it did not answer.
    std::optional<QVariant> evaluate(const QString& script, int timeoutMs = kCallTimeoutMs);
    QString lastError() const { return lastError_; }

    // ---- Selection and editing --------------------------------------------------
    // "None", "Text" or "Control"; empty when the page does not answer.
    QString selectionType();
    struct SelectionInfo {
        int count = 0;
        QString type;
        QString text;
        QString html;
        QString parentHtml;
        int parentIndex = 0;
        QString controlHtml;
    };
    std::optional<SelectionInfo> selectionInfo();
    std::optional<QString> rangeText();
    // The HTML of the text range (none for a control selection).
    std::optional<QString> rangeHtml();
    // pasteHTML on the selection's range, collapsed to its start first when atStart.
    bool pasteHtml(const QString& html, bool atStart);
    bool wrapSelection(const QString& open, const QString& close);
    std::optional<bool> designMode();
    bool setDesignMode(bool on);
    // An editing command by name; the clipboard and undo commands go through the
    // engine's own actions, the others through the page script.
    bool execCommand(const QString& name, bool showUi = false, const QVariant& value = {});
    bool selectAll();

    // ---- Content ----------------------------------------------------------------
    // documentElement.outerHTML without our design aids; generatorFound tells whether
    // a META named "GENERATOR" was set to "Tavrino" (only when setGenerator).
    std::optional<QString> documentHtml(bool setGenerator = false, bool* generatorFound = nullptr);
    std::optional<QString> documentText();
    std::optional<int> elementCount();

    // ---- Design aids --------------------------------------------------------------
    bool createBorderStyle();
    // Enables or disables the border style when it is the first style sheet.
    enum class BorderToggle { Failed, NotOurs, Enabled, Disabled };
    BorderToggle toggleBorderStyle();
    bool removeBorderStyle();
    bool borderStylePresent();
    bool setGlyphs(bool on);

    // ---- Design load and change tracking (engine_changes.cpp) ------------------------
    // Shows html as the page at url for design mode: page scripts do not run. Waits
    // until it is loaded; false when that failed.
    bool loadForDesign(const QString& html, const QUrl& url, int timeoutMs = kLoadTimeoutMs);
    // Whether the page can take a design text in place of its content without a load
    // (it has loaded completely).
    bool canReplaceForDesign() const;
    // Page scripts off, and the page's content replaced by html parsed without running
    // anything: a design load without loading again. False when the page did not answer.
    bool replaceForDesign(const QString& html);
    // Parses html on the page ahead of time, under token, for startDesign to swap in
    // (not waited for: the user goes on looking at the page meanwhile).
    void prepareDesignLoad(int token, const QString& html);
    // The page shown is a design load (no reload or navigation since).
    bool isDesignLoad() const { return designLoad_; }
    // Takes the page as it is for a design load (it has nothing a script could change).
    void adoptAsDesignLoad() { designLoad_ = true; }
    // Counts the loads that began: tells whether the page is still the one loaded.
    int loadCount() const { return loadCount_; }
    // Records from now on what changes on the page.
    bool startChangeTracking();
    // Design mode on, tracking started (when track), dragging of positioned elements on
    // and the border style made (when borders), in one call so that the engine lays the
    // page out once for all of it. Empty when the page did not answer; each part's
    // success otherwise.
    // With a swapToken, the copy prepared under it first takes the page's place (page
    // scripts off); without one (swapped false) nothing else is done.
    struct DesignStart {
        bool swapped = false;
        bool designMode = false;
        bool tracking = false;
        bool borders = false;
    };
    std::optional<DesignStart> startDesign(bool track, bool borders, int swapToken = 0);
    struct PageChanges {
        QVariantList edits;  // {kind: "tag"|"run", path, tags, count, after, before, html}
        bool generatorFound = false;
    };
    // The changes since tracking began; setGenerator first sets the content of META
    // elements named exactly "GENERATOR" to "Tavrino".
    std::optional<PageChanges> pageChanges(bool setGenerator);
    // The current content of the elements at these paths (as loaded).
    std::optional<QStringList> contentAt(const QList<QList<int>>& paths);

    // ---- A page that stops answering -----------------------------------------------
    // While the view is in front, the page is asked every second whether it answers; a
    // page that has not answered for kUnresponsiveMs (its script runs in a loop) counts as
    // not answering: every call fails at once instead of waiting, and pageUnresponsive
    // is emitted (again every kUnresponsiveAgainMs while it lasts).
    // A load may keep the renderer busy longer (kBusyLoadMs): parsing and laying out a
    // large page on a busy machine holds it for seconds, and a new renderer answers only
    // once it has the page. That time is given to a load begun while the renderer was
    // answering, or one the renderer has shown to be working on (it answered, or reported
    // progress, since the load began). A renderer already stuck when the load began (a
    // question unanswered for kSuspectMs) shows neither, so its loop is still noticed after
    // kUnresponsiveMs; a loop that starts during a load is noticed after kBusyLoadMs.
    static constexpr int kUnresponsiveMs = 5000;
    static constexpr int kBusyLoadMs = 30000;
    static constexpr int kSuspectMs = 1500;
    static constexpr int kUnresponsiveAgainMs = 15000;
    bool unresponsive() const { return unresponsive_; }
    // The renderer is busy with the load under way (see kBusyLoadMs).
    bool busyWithLoad() const;
    // Ends the page that does not answer (its renderer goes) and shows it again without
    // its scripts; pageStopped follows once it is there.
    void stopUnresponsivePage();
    // The page's renderer ended (it crashed or was killed) and no load has begun since:
    // calls fail at once, and what the page held is gone.
    bool rendererGone() const { return rendererGone_; }

    // ---- View -----------------------------------------------------------------------
    void setZoom(double factor);
    double zoom() const { return zoom_; }
    bool isPrinting() const { return printing_; }
    // Prints the page to PDF in layout without waiting: done gets the document (empty
    // when printing failed, also when the renderer ends meanwhile). False when the engine
    // is still at another print job.
    bool printToPdf(const QPageLayout& layout, std::function<void(const QByteArray&)> done);
    // The page that prints a copy of the page shown (made on first use; tests look at it).
    QWebEnginePage* printPage() const { return printPage_; }

signals:
    // A page finished loading (ok false: it failed).
    void documentComplete(bool ok);
    // 1 forward, 2 back, with the new state.
    void commandStateChange(int command, bool enabled);
    // A page started loading, and how far it got (0..100).
    void loadProgress(int percent);
    void contextMenuWanted(const QPoint& globalPos);
    // The page has not answered for a while (see unresponsive()).
    void pageUnresponsive();
    // A page that did not answer was stopped and is shown again.
    void pageStopped();
    // The page's renderer ended by itself (a crash, or killed from outside).
    void rendererEnded();

private:
    void heartbeat();
    bool busyLoadAllowed() const;
    void onRendererEnded();
    // Ends the print job under way with done(pdf), once.
    void finishPrintJob(const QByteArray& pdf);
    // Ends the print job under way with nothing, from the event loop.
    void failPrintJobLater();
    // Prints a copy of the page (its document type line and its markup) in printPage_;
    // baseUrl is where the page's addresses lead from.
    void printCopy(const QPageLayout& layout, const QString& doctype, const QString& html, const QUrl& baseUrl);
    void answered(int ping);
    void setUnresponsive(bool on);
    void injectShim();
    void injectChangeTracking();
    // Page scripts off for the page shown, in effect before the next call into it.
    void scriptsOff();
    std::optional<QVariant> changesCall(const QString& function, const QVariantList& args);
    static QString shimSource();

    EngineView* view_ = nullptr;
    QWebEngineProfile* profile_ = nullptr;
    EnginePage* page_ = nullptr;
    bool loading_ = false;
    bool loadOk_ = false;
    bool everLoaded_ = false;
    double zoom_ = 1.0;
    bool printing_ = false;
    int printJob_ = 0;
    std::function<void(const QByteArray&)> printDone_;
    EnginePage* printPage_ = nullptr;
    std::unique_ptr<QTemporaryFile> printFile_;  // a copy too large to hand over directly
    bool rendererGone_ = false;
    QString lastError_;
    bool designLoad_ = false;
    bool designLoadPending_ = false;
    bool warming_ = false;
    bool restarting_ = false;  // a page that did not answer is being made anew
    int loadCount_ = 0;
    QTimer* heartbeat_ = nullptr;
    int ping_ = 0;              // the last question sent (0: none waiting)
    int pingLoad_ = 0;          // the load under way when it was sent
    bool loadWorking_ = false;  // the renderer has shown it works on the load under way
    bool loadSuspect_ = false;  // the renderer was not answering when the load began
    bool skipLoad_ = false;     // the load reported is a refused navigation
    QElapsedTimer pingSent_;    // since the oldest unanswered question
    bool unresponsive_ = false;
    QElapsedTimer told_;        // since pageUnresponsive was last emitted
};
