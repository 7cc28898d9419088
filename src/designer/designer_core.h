#pragma once

#include <QObject>
#include <QString>

#include "workbench/action_id.h"
#include "workbench/prompts.h"

class Engine;
class Workbench;

// What every part of the Browser and Designer views stands on: the workbench, the browser
// engine (made on first use, so that start-up does not start the browser) and the way the
// parts speak to the user. The parts know this and the parts below them, never the
// Designer that owns them all.
class DesignerCore : public QObject {
    Q_OBJECT

public:
    DesignerCore(Workbench& form, QObject* parent);

    Workbench& form() const { return form_; }
    Engine& engine();
    Engine* engineIfCreated() const { return engine_; }
    // The engine shows a page, a local one.
    bool hasPage() const;
    bool isLocalPage() const;

    // What the parts say to the user.
    void say(int messageKey, Prompts::Icon icon) const;
    // In the Editor view: says "switch to the Browser view" and answers true.
    bool refusedInEditorView() const;
    void setActionEnabled(ActionId name, bool enabled) const;
    void setActionChecked(ActionId name, bool checked) const;
    void setMenuEnabled(ActionId name, bool enabled) const;
    void showStatus(const QString& english, const QString& german, int ms = 0) const;
    // Tells the user that this engine offers no design mode.
    void ReportNoDesignEngine() const;

signals:
    // The engine was made (first use): the parts connect to it.
    void engineMade(Engine& engine);

private:
    Workbench& form_;
    Engine* engine_ = nullptr;
};
