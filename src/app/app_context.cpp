/*
 * Shared application state: the prompt service, the message table applied from UiLanguage, and the
 * parent widget for help and prompts.
 */
#include "app/app_context.h"

#include "app/help_window.h"
#include "app/qt_prompts.h"

AppContext::AppContext(std::shared_ptr<Prompts> prompts, QObject* parent)
    : QObject(parent), prompts_(std::move(prompts))
{
    if (!prompts_) prompts_ = std::make_shared<QtPrompts>();
}

AppContext::~AppContext() = default;

void AppContext::applyLanguage()
{
    messages_.apply(UiLanguage);
    emit languageApplied();
}

void AppContext::showHelpTopic(int topic) const { HelpWindow::showTopic(dialogParent_, UiLanguage, topic); }

void AppContext::setDialogParent(QWidget* parent)
{
    dialogParent_ = parent;
    // Only Qt prompts get the parent; other Prompts objects stay untouched.
    if (auto* qt = dynamic_cast<QtPrompts*>(prompts_.get())) qt->setParent(parent);
}
