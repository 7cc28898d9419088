/*
 * Keeps the references handed to controllers and checks each action against the active view.
 */
#include "workbench/workbench.h"

Workbench::Workbench(AppContext& context, Document& document, SourceEditor& editor, ActionRegistry& actions,
                     ViewHost& views, QObject* parent)
    : QObject(parent), context_(context), document_(document), editor_(editor), actions_(actions), views_(views)
{
    setObjectName(QStringLiteral("Workbench"));
}

// Editor rules need page 0 and any other rule needs page 1; a negative row refuses without a
// message.
bool Workbench::refuses(const ActionRule& rule) const
{
    const int needed = rule.view == ActionView::Editor ? 0 : 1;
    if (rule.view == ActionView::Any || activeView() == needed) return false;
    if (rule.refusal.row >= 0) prompts().show(msg(rule.refusal.row), QStringLiteral("Tavrino"), rule.refusal.icon);
    return true;
}
