#pragma once

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QString>
#include <QStringList>

#include <type_traits>
#include <vector>

#include "workbench/prompts.h"

class QMenu;
class QToolBar;

// Runs a handler the way every user action runs: an exception that escapes it ends
// the handler and is discarded, so the program never terminates from it.
template <typename Fn>
void runGuarded(Fn&& fn)
{
    try {
        fn();
    } catch (...) {
    }
}

// Which view an action works in. In the other view it does not run its handler but says
// its refusal.
enum class ActionView { Any, Editor, Browser };

// What an action says when it is used in a view it does not work in: a message row in a
// box captioned with the program's name, or nothing at all (row -1). A greyed item (or
// menu) says nothing either: it is disabled whenever the view switch shows the other view
// and enabled again with its own (ActionRegistry::showView).
struct ActionRefusal {
    int row = -1;
    Prompts::Icon icon = Prompts::Icon::None;
    bool greyed = false;
};

struct ActionRule {
    ActionView view = ActionView::Any;
    ActionRefusal refusal;
};

// The window's actions, menus and toolbars by object name (built from the action table)
// and the one way a controller connects a handler to an action.
class ActionRegistry {
public:
    // Null when there is none.
    QAction* action(const QString& name) const { return actions_.value(name); }
    QMenu* menu(const QString& name) const { return menus_.value(name); }
    QToolBar* toolBar(const QString& name) const { return toolBars_.value(name); }
    const QHash<QString, QAction*>& actions() const { return actions_; }
    const QHash<QString, QMenu*>& menus() const { return menus_; }
    const QHash<QString, QToolBar*>& toolBars() const { return toolBars_; }

    void add(const QString& name, QAction* action, ActionRule rule = {})
    {
        actions_.insert(name, action);
        if (rule.view != ActionView::Any) rules_.insert(name, rule);
    }
    // The view an action works in and its refusal (from the action table).
    ActionRule rule(const QString& name) const { return rules_.value(name); }
    void add(const QString& name, QMenu* menu, ActionRule rule = {});
    void add(const QString& name, QToolBar* bar) { toolBars_.insert(name, bar); }

    // Connects an action's trigger to a handler and enables the action. A name the action
    // table does not have is a programming error: it stops a debug build and is listed in
    // unknownActionNames() for the tests.
    template <typename Obj, typename Fn>
    void connectAction(const QString& name, Obj* receiver, Fn handler);
    const QStringList& unknownActionNames() const { return unknownActionNames_; }

    // The view switch shows view: the greyed items of the other view are disabled, those of
    // this one enabled (an item only once its handler is connected).
    void showView(ActionView view);

private:
    struct Greyed {
        QAction* action;
        ActionView view;
    };
    std::vector<Greyed> greyed_;
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, QToolBar*> toolBars_;
    QHash<QString, ActionRule> rules_;
    QStringList unknownActionNames_;
};

template <typename Obj, typename Fn>
void ActionRegistry::connectAction(const QString& name, Obj* receiver, Fn handler)
{
    QAction* a = action(name);
    if (!a) {
        unknownActionNames_.append(name);
        Q_ASSERT_X(false, "ActionRegistry::connectAction", qPrintable(name));
        return;
    }
    a->setEnabled(true);
    if (const ActionRule r = rule(name); r.refusal.greyed) greyed_.push_back({a, r.view});
    QObject::connect(a, &QAction::triggered, receiver, [receiver, handler]() {
        runGuarded([&] {
            if constexpr (std::is_member_function_pointer_v<Fn>)
                (receiver->*handler)();
            else
                handler();
        });
    });
}

inline void ActionRegistry::add(const QString& name, QMenu* menu, ActionRule rule)
{
    menus_.insert(name, menu);
    if (rule.refusal.greyed) greyed_.push_back({menu->menuAction(), rule.view});
}

inline void ActionRegistry::showView(ActionView view)
{
    for (const Greyed& g : greyed_) g.action->setEnabled(g.view == view);
}
