#include "designer/designer.h"

#include <QAction>
#include <QLayout>
#include <QLineEdit>
#include <QGuiApplication>
#include <QMenu>
#include <QQuickWidget>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "workbench/controllers.h"
#include "workbench/workbench.h"
#include "designer/browsing.h"
#include "designer/design_session.h"
#include "designer/element_commands.h"
#include "designer/engine.h"
#include "designer/view_switch.h"

namespace {

const QString kCaption = QStringLiteral("Tavrino");
// How long after the window has shown the engine starts: the window paints first.
constexpr int kWarmUpDelayMs = 500;

}  // namespace

Designer::Designer(Workbench& f) : QObject(&f), form_(f)
{
    setObjectName(QStringLiteral("Designer"));
    // The version string is known without starting the engine.
    form_.EngineVersion = Engine::version();
    form_.DesignModeAvailable = form_.EngineVersion >= 5;
    // Reported once, when the window is up.
    if (!form_.DesignModeAvailable) QTimer::singleShot(0, this, &Designer::ReportNoDesignEngine);

    views_ = std::make_unique<ViewSwitch>(*this);
    session_ = std::make_unique<DesignSession>(*this);
    browsing_ = std::make_unique<Browsing>(*this);
    elements_ = std::make_unique<ElementCommands>(*this);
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

Engine& Designer::engine()
{
    if (!engine_) {
        QWidget* page = form_.views().browserPage();
        if (!page->layout()) {
            auto* layout = new QVBoxLayout(page);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        engine_ = new Engine(page);
        page->layout()->addWidget(engine_->view());
        form_.EngineVersion = Engine::version();
        form_.DesignModeAvailable = form_.EngineVersion >= 5;
        connect(engine_, &Engine::documentComplete, views_.get(), &ViewSwitch::onDocumentComplete);
        browsing_->connectEngine(*engine_);
    }
    return *engine_;
}

bool Designer::hasPage() const { return engine_ && engine_->hasDocument(); }

bool Designer::isLocalPage() const { return engine_ && engine_->isLocal(); }

void Designer::say(int messageKey, Prompts::Icon icon) const
{
    form_.prompts().message(form_.msg(messageKey), kCaption, icon, Prompts::Buttons::Ok);
}

bool Designer::refusedInEditorView() const
{
    if (form_.activeView() != 0) return false;
    say(MsgSwitchToBrowser, Prompts::Icon::Information);
    return true;
}

void Designer::setActionEnabled(ActionId name, bool enabled) const
{
    if (QAction* a = form_.action(name)) a->setEnabled(enabled);
}

void Designer::setActionChecked(ActionId name, bool checked) const
{
    if (QAction* a = form_.action(name)) a->setChecked(checked);
}

void Designer::setMenuEnabled(ActionId name, bool enabled) const
{
    if (QMenu* m = form_.menu(name)) m->menuAction()->setEnabled(enabled);
}

void Designer::showStatus(const QString& english, const QString& german, int ms) const
{
    form_.views().status()->showMessage(isEnglish(form_.context().UiLanguage) ? english : german, ms);
}

void Designer::ReportNoDesignEngine()
{
    form_.prompts().message(form_.msg(MsgNoSupportedEngine) + QString::number(form_.EngineVersion), kCaption,
                            Prompts::Icon::Error, Prompts::Buttons::Ok);
}

// ---- DesignerHost ------------------------------------------------------------------------

void Designer::SyncSourceFromView() { views_->SyncSourceFromView(); }

std::optional<QString> Designer::EngineDocumentHtml(bool wait) { return views_->EngineDocumentHtml(wait); }

std::optional<QString> Designer::TakeBackSource() { return views_->TakeBackSource(); }

void Designer::SwitchToEditorView() { views_->SwitchToEditorView(); }

bool Designer::navigate(const QString& pathOrUrl)
{
    const QUrl url = QUrl::fromUserInput(pathOrUrl);
    return url.isValid() && engine().navigateAndWait(url);
}

QWidget* Designer::addressBox() const { return browsing_->addressBox(); }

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
    return hasPage() && engine_->execCommand(name, showUi, value);
}

QString Designer::selectionType()
{
    const QString type = hasPage() ? engine_->selectionType() : QString();
    return type.isEmpty() ? QStringLiteral("None") : type;
}

std::optional<QString> Designer::selectionText()
{
    if (!hasPage()) return std::nullopt;
    return engine_->rangeText();
}

std::optional<QString> Designer::selectionHtml()
{
    if (!hasPage()) return std::nullopt;
    return engine_->rangeHtml();
}

bool Designer::PasteDesignerHtml(const QString& html) { return hasPage() && engine_->pasteHtml(html, false); }

bool Designer::browserCommand(int id) { return browsing_->browserCommand(id); }

void Designer::SelectAllAndCopy() { browsing_->SelectAllAndCopy(); }

QString Designer::locationName() const { return hasPage() ? engine_->locationName() : QString(); }

void createDesigner(Workbench& f) { new Designer(f); }
