#pragma once

#include <QAction>
#include <QHash>
#include <QString>
#include <QStringList>

#include <type_traits>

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

    void add(const QString& name, QAction* action) { actions_.insert(name, action); }
    void add(const QString& name, QMenu* menu) { menus_.insert(name, menu); }
    void add(const QString& name, QToolBar* bar) { toolBars_.insert(name, bar); }

    // Connects an action's trigger to a handler and enables the action. A name the action
    // table does not have is a programming error: it stops a debug build and is listed in
    // unknownActionNames() for the tests.
    template <typename Obj, typename Fn>
    void connectAction(const QString& name, Obj* receiver, Fn handler);
    const QStringList& unknownActionNames() const { return unknownActionNames_; }

private:
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, QToolBar*> toolBars_;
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
    QObject::connect(a, &QAction::triggered, receiver, [receiver, handler]() {
        runGuarded([&] {
            if constexpr (std::is_member_function_pointer_v<Fn>)
                (receiver->*handler)();
            else
                handler();
        });
    });
}
