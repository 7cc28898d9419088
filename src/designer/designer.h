#pragma once

#include <QObject>
#include <QString>

#include <memory>

#include "workbench/designer_host.h"

class Browsing;
class DesignerCore;
class DesignSession;
class ElementCommands;
class Engine;
class Workbench;
class ViewSwitch;

// The Browser and Designer views, installed as the main window's DesignerHost. The parts
// stand on each other in one direction, each on the DesignerCore (the engine, made on
// first use, and what the parts say): the view switch with its hand-back to the document;
// the design session (design mode, design aids, the selection and element state) above
// it; browsing and the element commands on top. This class makes them, ties them together
// and is the face the rest of the program sees; no part knows it.
class Designer : public QObject, public DesignerHost {
    Q_OBJECT

public:
    explicit Designer(Workbench& form);
    ~Designer() override;

    DesignerCore& core() const { return *core_; }
    Engine& engine();
    ViewSwitch& views() const { return *views_; }
    DesignSession& session() const { return *session_; }
    Browsing& browsing() const { return *browsing_; }
    ElementCommands& elementCommands() const { return *elements_; }

    // ---- DesignerHost ---------------------------------------------------------------
    void SyncSourceFromView() override;
    std::optional<QString> EngineDocumentHtml(bool wait) override;
    std::optional<QString> TakeBackSource() override;
    void SwitchToEditorView() override;
    bool navigate(const QString& pathOrUrl) override;
    QWidget* addressBox() const override;
    bool hasDocument() const override;
    bool designMode() const override;
    bool designModeUsed() const override;
    bool IsLocalDocument() const override;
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void prepareWindowSurface();

    Workbench& form_;
    std::unique_ptr<DesignerCore> core_;
    std::unique_ptr<ViewSwitch> views_;
    std::unique_ptr<DesignSession> session_;
    std::unique_ptr<Browsing> browsing_;
    std::unique_ptr<ElementCommands> elements_;
};
