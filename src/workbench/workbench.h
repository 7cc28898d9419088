#pragma once

#include <functional>

#include <QMainWindow>
#include <QObject>
#include <QString>

#include "workbench/action_ids.h"
#include "workbench/action_registry.h"
#include "workbench/app_context.h"
#include "workbench/designer_host.h"
#include "document/document.h"

class QMainWindow;
class QStatusBar;
class QTabWidget;
class SourceEditor;

// The window's two pages (0 Editor view, 1 Browser view), its status line and caption,
// as the controllers see them. The main window is the one implementation.
class ViewHost {
public:
    virtual ~ViewHost() = default;
    virtual int activeView() const = 0;
    // Shows a page without the view switch's questions (the switch itself, tests).
    virtual void setActiveView(int index) = 0;
    // The page control, for the view switch that asks before a page is left.
    virtual QTabWidget* pages() const = 0;
    // The Browser view's page (the designer puts the engine view there).
    virtual QWidget* browserPage() const = 0;
    virtual QStatusBar* status() const = 0;
    virtual void setCaption(const QString& caption) = 0;
    // The window itself: the parent of dialogs and of the controllers, its size and place.
    virtual QMainWindow* mainWindow() = 0;
};

// What every controller is handed when it is made (controllers.cpp): the running program's
// context, the document and its editor, the Browser/Designer view, the actions and the view
// host. Controllers see the window only through these, never through TMainForm.
class Workbench : public QObject {
    Q_OBJECT

public:
    Workbench(AppContext& context, Document& document, SourceEditor& editor, ActionRegistry& actions,
              ViewHost& views, QObject* parent = nullptr);

    AppContext& context() const { return context_; }
    Prompts& prompts() const { return context_.prompts(); }
    // The text of a message row (MsgKey) in the current language.
    QString msg(int key) const { return context_.msg(key); }
    Document& document() const { return document_; }
    SourceEditor* editor() const { return &editor_; }
    ActionRegistry& actions() const { return actions_; }
    ViewHost& views() const { return views_; }
    QMainWindow* window() const { return views_.mainWindow(); }

    // The Browser/Designer view, installed by the designer (or a test's double): what the
    // editing commands ask of it, and its hand-back and switching for the document's handlers.
    DesignerEditing& designer() const
    {
        Q_ASSERT(designer_);
        return *designer_;
    }
    DesignerHandBack& handBack() const
    {
        Q_ASSERT(designer_);
        return *designer_;
    }
    DesignerHost* designerIfInstalled() const { return designer_; }
    void setDesignerHost(DesignerHost* host) { designer_ = host; }

    // Shortcuts for what nearly every controller does, by the typed names of the action
    // table (Act::BoldButton).
    QAction* action(ActionId id) const { return actions_.action(id.text()); }
    QMenu* menu(ActionId id) const { return actions_.menu(id.text()); }
    QToolBar* toolBar(ActionId id) const { return actions_.toolBar(id.text()); }
    // Connects the handler and enables the action; an action the table gives one view
    // only says its refusal in the other one instead of running the handler.
    // A command the widget with the focus takes for itself (see setFocusTaker) is not
    // handed to it either.
    template <typename Obj, typename Fn>
    void connectAction(ActionId id, Obj* receiver, Fn handler)
    {
        const ActionRule rule = actions_.rule(id.text());
        actions_.connectAction(id.text(), receiver, [this, id, rule, receiver, handler] {
            if (takenByFocus(id) || refuses(rule)) return;
            if constexpr (std::is_member_function_pointer_v<Fn>)
                (receiver->*handler)();
            else
                handler();
        });
    }
    // True (after saying the refusal) when the active view is not the rule's.
    bool refuses(const ActionRule& rule) const;
    // A part whose widget can have the focus beside the editor (the side-by-side page)
    // answers true for the commands it carries out itself while it has it (print, zoom,
    // text); the handlers connected above then leave those to it.
    void setFocusTaker(std::function<bool(ActionId)> taker) { focusTaker_ = std::move(taker); }
    bool takenByFocus(ActionId id) const { return focusTaker_ && focusTaker_(id); }
    int activeView() const { return views_.activeView(); }
    void setActiveView(int index) { views_.setActiveView(index); }

    // A part that may show its own menu for a right click in the editor (spelling
    // suggestions) answers true when it did, so the editor's menu does not follow.
    void setEditorMenuProvider(std::function<bool(const QPoint&)> provider) { editorMenu_ = std::move(provider); }
    bool showEditorMenu(const QPoint& pos) const { return editorMenu_ && editorMenu_(pos); }

    // The browser engine's major version and whether it offers design mode (the designer
    // sets both when it is made).
    int EngineVersion = 0;
    bool DesignModeAvailable = true;

signals:
    // After every language switch, once the window's own captions are set.
    void languageApplied();
    // The active page changed (0 Editor view, 1 Browser view).
    void viewChanged(int index);

    // The window's show and close steps, each served by one controller.
    void loadSettingsRequested();         // start-up, after the recent-files list is cleared; after the settings dialog
    void toolbarFontRequested();          // start-up, after the file of the command line
    void recentFilesClearRequested();     // start-up, first
    void recentFilesLoadRequested();      // start-up, last
    void sessionSettingsSaveRequested();  // closing
    void recentFilesSaveRequested();      // closing, after the settings
    // F4: the next finding of the HTML check.
    void nextFindingRequested();

private:
    AppContext& context_;
    Document& document_;
    SourceEditor& editor_;
    ActionRegistry& actions_;
    ViewHost& views_;
    DesignerHost* designer_ = nullptr;
    std::function<bool(ActionId)> focusTaker_;
    std::function<bool(const QPoint&)> editorMenu_;
};
