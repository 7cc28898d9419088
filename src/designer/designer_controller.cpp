/*
 * Runs the Browser and Designer views behind the main window and answers the window's DesignerHost
 * calls through a small adapter. The constructor reads the engine version without starting the
 * engine, installs the adapter, routes the page control's view changes through the controller,
 * wires the toolbar and menu actions and clears the per-document state. The engine itself is made
 * only when engine() is first called; hasDocument() and the adapter's guards read it without
 * making it. The adapter holds the controller through a QPointer, so once the controller is
 * destroyed each call does nothing or gives a neutral answer.
 */
#include "designer/designer_controller.h"

#include <QAction>
#include <QLayout>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/controllers.h"
#include "app/designer_host.h"
#include "app/main_form.h"
#include "designer/engine.h"

namespace {

// The main window's DesignerHost: every call goes to the controller while it exists.
class BrowserHost : public DesignerHost {
public:
    // The QPointer becomes null when the controller is destroyed; every method below tests it
    // first and then answers false, std::nullopt, an empty string, "None" or nullptr.
    explicit BrowserHost(DesignerController* c) : c_(c) {}

    void SyncSourceFromView() override
    {
        if (c_) c_->SyncSourceFromView();
    }
    std::optional<QString> EngineDocumentHtml(bool wait) override
    {
        return c_ ? c_->EngineDocumentHtml(wait) : std::nullopt;
    }
    std::optional<QString> TakeBackSource() override { return c_ ? c_->TakeBackSource() : std::nullopt; }
    void SwitchToEditorView() override
    {
        if (c_) c_->SwitchToEditorView();
    }
    bool hasDocument() const override { return c_ && c_->hasDocument(); }
    bool designMode() const override { return c_ && c_->designFlag(); }
    bool designModeUsed() const override { return c_ && c_->designModeUsed(); }
    bool IsLocalDocument() const override { return c_ && c_->isLocalDocument(); }
    void ToggleDesignMode() override
    {
        if (c_) c_->ToggleDesignMode();
    }
    void resetState() override
    {
        if (c_) c_->resetState();
    }
    void clearTextExtraction() override
    {
        if (c_) c_->clearTextExtraction();
    }
    // This goes through engine(), so a navigation makes the engine when none exists yet.
    // QUrl::fromUserInput turns a plain path into a file URL; input that gives no valid URL
    // answers false without touching the engine.
    bool navigate(const QString& pathOrUrl) override
    {
        if (!c_) return false;
        const QUrl url = QUrl::fromUserInput(pathOrUrl);
        return url.isValid() && c_->engine().navigateAndWait(url);
    }
    bool InsertDesignerHtml(const QString& html) override { return c_ && c_->InsertDesignerHtml(html); }
    QString ReadDesignerSelection() override { return c_ ? c_->ReadDesignerSelection() : QString(); }
    bool WrapDesignerSelection(const QString& open, const QString& close) override
    {
        return c_ && c_->WrapDesignerSelection(open, close);
    }
    bool execCommand(const QString& name, bool showUi, const QVariant& value) override
    {
        // hasDocument() is false while no engine exists, so engine() here only returns the
        // existing one and never makes it.
        return c_ && c_->hasDocument() && c_->engine().execCommand(name, showUi, value);
    }
    QString selectionType() override
    {
        // "None" covers no controller, no page and an empty answer from the engine alike.
        if (!c_ || !c_->hasDocument()) return QStringLiteral("None");
        const QString type = c_->engine().selectionType();
        return type.isEmpty() ? QStringLiteral("None") : type;
    }
    std::optional<QString> selectionText() override
    {
        if (!c_ || !c_->hasDocument()) return std::nullopt;
        return c_->engine().rangeText();
    }
    bool PasteDesignerHtml(const QString& html) override
    {
        return c_ && c_->hasDocument() && c_->engine().pasteHtml(html, false);
    }
    bool browserCommand(int id) override { return c_ && c_->browserCommand(id); }
    void SelectAllAndCopy() override
    {
        if (c_) c_->SelectAllAndCopy();
    }
    QString locationName() const override
    {
        // engineIfCreated() is non-null here because hasDocument() has just required an engine.
        return c_ && c_->hasDocument() ? c_->engineIfCreated()->locationName() : QString();
    }
    QWidget* addressBox() const override { return c_ ? c_->addressBox() : nullptr; }
    bool InsertBesideElement(int sourceIndex, bool after) override
    {
        return c_ && c_->InsertBesideElement(sourceIndex, after);
    }
    QString elementClipboard() const override { return c_ ? c_->elementClipboard : QString(); }
    void setElementClipboard(const QString& html) override
    {
        if (c_) c_->elementClipboard = html;
    }
    // Unlike the other members, this makes the engine on its first call.
    Engine* engine() override { return c_ ? &c_->engine() : nullptr; }

private:
    QPointer<DesignerController> c_;
};

}  // namespace

DesignerController::DesignerController(TMainForm& f) : QObject(&f), form(f)
{
    setObjectName(QStringLiteral("DesignerController"));
    // The version string is known without starting the engine.
    form.EngineVersion = Engine::version();
    // engine() sets this again when the engine is made; until then it rests on the static version
    // alone.
    form.DesignModeAvailable = form.EngineVersion >= 5;
    // Reported once, when the window is up.
    if (!form.DesignModeAvailable) QTimer::singleShot(0, this, &DesignerController::ReportNoDesignEngine);

    // The form owns the adapter through the unique_ptr; the adapter only points back at this
    // controller.
    form.setDesignerHost(std::make_unique<BrowserHost>(this));

    // The view switch: a click on a tab is asked first; any other change of the page
    // (keyboard, program) is turned back and asked the same way.
    if (form.PageControl1) {
        form.PageControl1->tabBar()->installEventFilter(this);
        connect(form.PageControl1, &QTabWidget::currentChanged, this, &DesignerController::onCurrentChanged);
        // The page shown at start is remembered as the view that a first change of page leaves.
        currentView_ = form.PageControl1->currentIndex();
    }

    // The first two handlers are each shared by two actions, so a menu item and a toolbar button
    // do the same thing.
    form.connectAction(QStringLiteral("BrowserEditmode1"), this, &DesignerController::BrowserEditmode1Click);
    form.connectAction(QStringLiteral("ToolButtonEdit"), this, &DesignerController::BrowserEditmode1Click);
    form.connectAction(QStringLiteral("ToolButtonSource"), this, &DesignerController::ToolButtonSourceClick);
    form.connectAction(QStringLiteral("GetHTMLSource1"), this, &DesignerController::ToolButtonSourceClick);
    form.connectAction(QStringLiteral("Showsourcecode1"), this, &DesignerController::Showsourcecode1Click);
    form.connectAction(QStringLiteral("ToolButtonBorders"), this, &DesignerController::ToolButtonBordersClick);
    form.connectAction(QStringLiteral("ToolButtonShowHtml"), this, &DesignerController::ToolButtonShowHtmlClick);
    setupBrowsing();

    form.hooks.ShowTextEditor = [this] { ShowTextEditor(); };
    connect(&form, &TMainForm::languageApplied, this, &DesignerController::rewordWidgets);
    resetState();
}

DesignerController::~DesignerController() = default;

Engine& DesignerController::engine()
{
    // On the first call the Browser page gets a zero-margin vertical layout if it has none and the
    // engine's view is added to it. The version flags are refreshed, the stored zoom is applied
    // and the engine's signals are wired once. Later calls return the same engine.
    if (!engine_) {
        QWidget* page = form.browserPage();
        if (!page->layout()) {
            auto* layout = new QVBoxLayout(page);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        engine_ = new Engine(page);
        page->layout()->addWidget(engine_->view());
        form.EngineVersion = Engine::version();
        form.DesignModeAvailable = form.EngineVersion >= 5;
        engine_->setZoom(zoom_);
        connect(engine_, &Engine::documentComplete, this, &DesignerController::onDocumentComplete);
        // Command 1 updates forwardEnabled_ and command 2 updates backEnabled_; any other command
        // is ignored.
        connect(engine_, &Engine::commandStateChange, this, [this](int command, bool enabled) {
            if (command == 1) forwardEnabled_ = enabled;
            if (command == 2) backEnabled_ = enabled;
        });
        connect(engine_, &Engine::contextMenuWanted, this, &DesignerController::PopupMenu1Popup);
        connectBrowsing();
    }
    return *engine_;
}

bool DesignerController::hasDocument() const
{
    return engine_ && engine_->hasDocument();
}

bool DesignerController::isLocalDocument() const
{
    return engine_ && engine_->isLocal();
}

bool DesignerController::showsDocumentFile() const
{
    return isLocalDocument() &&
           designer::samePath(designer::localPathFromAddress(engine_->locationUrlText()), form.document().fileName());
}

void DesignerController::resetState()
{
    // Only these fields go back to their defaults; designFlag_, bordersMarked_, zoom_ and the
    // engine itself keep their values.
    memory_ = designer::SelectionMemory();
    borderStyleFlag_ = false;
    designModeUsed_ = false;
    textExtraction_ = false;
    addressNavigation_ = false;
    elementClipboard.clear();
    form.document().setDocTypeLine({});
}

void DesignerController::rewordWidgets()
{
    // Tab 1 reads Designer in design mode and Browser otherwise; with fewer than two tabs nothing
    // changes.
    if (form.PageControl1 && form.PageControl1->count() > 1) {
        form.PageControl1->setTabText(1, designFlag_ ? QStringLiteral("Designer") : QStringLiteral("Browser"));
    }
}

// The form becomes the QObject parent, so the controller lives and dies with the form and no
// pointer to it is kept here.
void createDesignerController(TMainForm& f) { new DesignerController(f); }
