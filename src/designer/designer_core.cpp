/*
 * Gives the Browser and Designer parts a shared base: the lazily made engine and the helpers
 * through which they reach the workbench's actions, menus, status bar and message boxes. engine()
 * makes the engine on its first call and emits engineMade so the parts can connect to it;
 * hasPage() and isLocalPage() read it without making it.
 */
#include "designer/designer_core.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QStatusBar>
#include <QVBoxLayout>

#include "workbench/workbench.h"
#include "designer/engine.h"

namespace {

const QString kCaption = QStringLiteral("Tavrino");

}  // namespace

DesignerCore::DesignerCore(Workbench& form, QObject* parent) : QObject(parent), form_(form) {}

Engine& DesignerCore::engine()
{
    // The page gets a zero-margin vertical layout only if it has none. The version flags are
    // refreshed, and engineMade is emitted once, on this first call.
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
        emit engineMade(*engine_);
    }
    return *engine_;
}

bool DesignerCore::hasPage() const { return engine_ && engine_->hasDocument(); }

bool DesignerCore::isLocalPage() const { return engine_ && engine_->isLocal(); }

void DesignerCore::say(int messageKey, Prompts::Icon icon) const
{
    form_.prompts().message(form_.msg(messageKey), kCaption, icon, Prompts::Buttons::Ok);
}

bool DesignerCore::refusedInEditorView() const
{
    // Only view 0, the Editor view, refuses; there the user is told and true comes back.
    if (form_.activeView() != 0) return false;
    say(MsgSwitchToBrowser, Prompts::Icon::Information);
    return true;
}

void DesignerCore::setActionEnabled(ActionId name, bool enabled) const
{
    if (QAction* a = form_.action(name)) a->setEnabled(enabled);
}

void DesignerCore::setActionChecked(ActionId name, bool checked) const
{
    if (QAction* a = form_.action(name)) a->setChecked(checked);
}

void DesignerCore::setMenuEnabled(ActionId name, bool enabled) const
{
    if (QMenu* m = form_.menu(name)) m->menuAction()->setEnabled(enabled);
}

void DesignerCore::showStatus(const QString& english, const QString& german, int ms) const
{
    form_.views().status()->showMessage(isEnglish(form_.context().UiLanguage) ? english : german, ms);
}

void DesignerCore::ReportNoDesignEngine() const
{
    form_.prompts().message(form_.msg(MsgNoSupportedEngine) + QString::number(form_.EngineVersion), kCaption,
                            Prompts::Icon::Error, Prompts::Buttons::Ok);
}
