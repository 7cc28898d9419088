#pragma once

#include <vector>

#include "workbench/action_registry.h"

// One row per menu, submenu, menu item, toolbar button and separator of the main
// window. The main window builds its menus and toolbars from this table, and the
// language switch takes each caption (menu items) or hint (toolbar buttons) from
// the message-table row named here. Controllers find the actions by name.
enum class ActionKind {
    Item,        // a menu item or a toolbar button
    Checkable,   // the same, with a check mark or pressed state
    Menu,        // a menu or submenu (parent "" = menu bar, or a popup menu when popup is true)
    Separator,   // a separator line in parent
    ToolBar,     // a toolbar (parent is ignored)
};

struct ActionSpec {
    const char* name;       // object name (QAction, QMenu or QToolBar)
    const char* parent;     // menu or toolbar it sits in; "" for none
    int captionRow;         // message-table row of the caption or hint; -1 for none
    const char* caption;    // caption until the first language switch, and where there is no row
    const char* shortcut;   // key sequence in portable text ("Ctrl+Alt+K"); "" for none
    const char* icon;       // freedesktop icon name or ":/icons/..." file; "" for none
    ActionKind kind = ActionKind::Item;
    bool popup = false;     // a menu shown only as a context menu
    ActionView view = ActionView::Any;  // the view the item works in (Any: both)
    ActionRefusal refusal = {};         // what it says in the other view (row -1: nothing)
};

const std::vector<ActionSpec>& appActions();
