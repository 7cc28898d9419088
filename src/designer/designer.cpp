#include "designer/designer.h"

#include <QGuiApplication>
#include <QQuickWidget>
#include <QTimer>
#include <QUrl>

#include "workbench/controllers.h"
#include "workbench/workbench.h"
#include "designer/browsing.h"
#include "designer/design_session.h"
#include "designer/designer_core.h"
#include "designer/element_commands.h"
#include "designer/engine.h"
#include "designer/view_switch.h"

namespace {

// How long after the window has shown the engine starts: the window paints first.
constexpr int kWarmUpDelayMs = 500;

}  // namespace

Designer::Designer(Workbench& f) : QObject(&f), form_(f)
{
    setObjectName(QStringLiteral("Designer"));
    // The version string is known without starting the engine.
    form_.EngineVersion = Engine::version();
    form_.DesignModeAvailable = form_.EngineVersion >= 5;
    core_ = std::make_unique<DesignerCore>(form_, this);
    // Reported once, when the window is up.
    if (!form_.DesignModeAvailable) QTimer::singleShot(0, core_.get(), &DesignerCore::ReportNoDesignEngine);

    views_ = std::make_unique<ViewSwitch>(*core_, form_.document());
    session_ = std::make_unique<DesignSession>(*core_, *views_);
    views_->setSession(*session_);
    browsing_ = std::make_unique<Browsing>(*core_, *views_, *session_);
    elements_ = std::make_unique<ElementCommands>(*core_, *session_, *views_);
    connect(core_.get(), &DesignerCore::engineMade, this, [this](Engine& engine) {
        connect(&engine, &Engine::documentComplete, views_.get(), &ViewSwitch::onDocumentComplete);
        browsing_->connectEngine(engine);
    });
    form_.setDesignerHost(this);
    resetState();
    prepareWindowSurface();
}

void Designer::prepareWindowSurface()
{
    // The engine's view draws through the graphics stack. A window that has no child of
    // that kind when it is first shown is made anew when the view first appears: it goes
    // black for a moment and comes back elsewhere. A hidden child of the kind from the
    // start makes the window right away.
    auto* surface = new QQuickWidget(form_.views().browserPage());
    surface->setObjectName(QStringLiteral("BrowserSurface"));
    surface->setAttribute(Qt::WA_DontShowOnScreen);
    surface->hide();
    form_.window()->installEventFilter(this);
}

bool Designer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == form_.window() && event->type() == QEvent::Show) {
        form_.window()->removeEventFilter(this);
        // The engine starts once the window is on the screen, so the first visit of the
        // Browser view does not wait for it. Offscreen (tests, batch runs) nobody waits.
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
            QTimer::singleShot(kWarmUpDelayMs, this, [this] { runGuarded([this] { engine().warmUp(); }); });
        }
    }
    return QObject::eventFilter(watched, event);
}

// Goes with the window, after its widgets (the engine's view among them).
Designer::~Designer() = default;

Engine& Designer::engine() { return core_->engine(); }

// ---- DesignerHost ------------------------------------------------------------------------

void Designer::SyncSourceFromView() { views_->SyncSourceFromView(); }

std::optional<QString> Designer::EngineDocumentHtml(bool wait) { return views_->EngineDocumentHtml(wait); }

std::optional<QString> Designer::TakeBackSource() { return views_->TakeBackSource(); }

void Designer::SwitchToEditorView() { views_->SwitchToEditorView(); }

bool Designer::navigate(const QString& pathOrUrl)
{
    const QUrl url = QUrl::fromUserInput(pathOrUrl);
    return url.isValid() && core_->engine().navigateAndWait(url);
}

QWidget* Designer::addressBox() const { return browsing_->addressBox(); }

bool Designer::hasDocument() const { return core_->hasPage(); }

bool Designer::IsLocalDocument() const { return core_->isLocalPage(); }

bool Designer::designMode() const { return session_->designFlag(); }

bool Designer::designModeUsed() const { return session_->designModeUsed(); }

void Designer::ToggleDesignMode() { session_->ToggleDesignMode(); }

void Designer::resetState()
{
    session_->reset();
    browsing_->reset();
    form_.document().setDocTypeLine({});
}

void Designer::clearTextExtraction() { browsing_->clearTextExtraction(); }

QString Designer::lastFoundElement() const { return session_->lastFoundElement; }

bool Designer::InsertDesignerHtml(const QString& html) { return session_->InsertDesignerHtml(html); }

QString Designer::ReadDesignerSelection() { return session_->ReadDesignerSelection(); }

bool Designer::WrapDesignerSelection(const QString& open, const QString& close)
{
    return session_->WrapDesignerSelection(open, close);
}

bool Designer::execCommand(const QString& name, bool showUi, const QVariant& value)
{
    return core_->hasPage() && core_->engine().execCommand(name, showUi, value);
}

QString Designer::selectionType()
{
    const QString type = core_->hasPage() ? core_->engine().selectionType() : QString();
    return type.isEmpty() ? QStringLiteral("None") : type;
}

std::optional<QString> Designer::selectionText()
{
    if (!core_->hasPage()) return std::nullopt;
    return core_->engine().rangeText();
}

std::optional<QString> Designer::selectionHtml()
{
    if (!core_->hasPage()) return std::nullopt;
    return core_->engine().rangeHtml();
}

bool Designer::PasteDesignerHtml(const QString& html) { return core_->hasPage() && core_->engine().pasteHtml(html, false); }

bool Designer::browserCommand(int id) { return browsing_->browserCommand(id); }

void Designer::SelectAllAndCopy() { browsing_->SelectAllAndCopy(); }

QString Designer::locationName() const { return core_->hasPage() ? core_->engine().locationName() : QString(); }

void createDesigner(Workbench& f) { new Designer(f); }
