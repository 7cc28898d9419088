#pragma once

#include <QObject>
#include <QString>

#include <memory>

#include "workbench/action_id.h"
#include "workbench/designer_host.h"
#include "workbench/prompts.h"

class Browsing;
class DesignSession;
class ElementCommands;
class Engine;
class Workbench;
class ViewSwitch;

// The Browser and Designer views, installed as the main window's DesignerHost. Three
// parts do the work: the view switch with its hand-back to the document, the design
// session (design mode, design aids, the selection and element state) and browsing.
// This class owns them and the engine, which it creates on first use so that start-up
// does not start the browser.
class Designer : public QObject, public DesignerHost {
    Q_OBJECT

public:
    explicit Designer(Workbench& form);
    ~Designer() override;

    Workbench& form() const { return form_; }
    Engine& engine();
    Engine* engineIfCreated() const { return engine_; }
    ViewSwitch& views() const { return *views_; }
    DesignSession& session() const { return *session_; }
    Browsing& browsing() const { return *browsing_; }
    ElementCommands& elementCommands() const { return *elements_; }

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

    // ---- DesignerHost ---------------------------------------------------------------
    void SyncSourceFromView() override;
    std::optional<QString> EngineDocumentHtml(bool wait) override;
    std::optional<QString> TakeBackSource() override;
    void SwitchToEditorView() override;
    bool navigate(const QString& pathOrUrl) override;
    QWidget* addressBox() const override;
    bool hasDocument() const override { return hasPage(); }
    bool designMode() const override;
    bool designModeUsed() const override;
    bool IsLocalDocument() const override { return isLocalPage(); }
    void ToggleDesignMode() override;
    void resetState() override;
    void clearTextExtraction() override;
    QString lastFoundElement() const override;
    bool InsertDesignerHtml(const QString& html) override;
    QString ReadDesignerSelection() override;
    bool WrapDesignerSelection(const QString& open, const QString& close) override;
    bool execCommand(const QString& name, bool showUi, const QVariant& value) override;
    QString selectionType() override;
    std::optional<QString> selectionText() override;
    std::optional<QString> selectionHtml() override;
    bool PasteDesignerHtml(const QString& html) override;
    bool browserCommand(int id) override;
    void SelectAllAndCopy() override;
    QString locationName() const override;

    // Tells the user that this engine offers no design mode.
    void ReportNoDesignEngine();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void prepareWindowSurface();

    Workbench& form_;
    Engine* engine_ = nullptr;
    std::unique_ptr<ViewSwitch> views_;
    std::unique_ptr<DesignSession> session_;
    std::unique_ptr<Browsing> browsing_;
    std::unique_ptr<ElementCommands> elements_;
};
