#pragma once

#include <QString>

// An entry of the action table (an action, menu or toolbar) by its object name. The names
// themselves are made from the table (workbench/action_ids.h, namespace Act), so a name the
// table does not have is a compile error.
struct ActionId {
    const char* name;

    QString text() const { return QString::fromLatin1(name); }
};
