#pragma once

#include <QAction>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <type_traits>
#include <optional>

#include "app/app_context.h"
#include "app/designer_host.h"
#include "document/document.h"

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolBar;
class SourceEditor;

// Calls the main window makes to parts of the program that install them. While a
// hook is empty its call does nothing and the Editor view works alone.
struct MainHooks {
    std::function<void()> LoadSettings;          // start-up step 7 and after the settings dialog
    std::function<void()> SaveSessionSettings;   // closing
    std::function<void()> ClearRecentFiles;      // start-up step 3
    std::function<void()> LoadRecentFiles;       // start-up step 14
    std::function<void()> SaveRecentFiles;       // closing, after the settings
    std::function<void(const QString&)> AddRecentFile;  // SetFileName
    std::function<void()> ClearBookmarks;        // start-up, opening a file, New
    std::function<void()> CheckNextFinding;      // F4
    std::function<void()> SelectToolbarFont;     // start-up step 11 ("Arial" in the font box)
    std::function<void()> ShowTextEditor;        // Timer1: the simple text editor after a text extraction
    std::function<void(const QString&)> RequestUpdaterDelete;  // retry path of the settings and recent-files writers (the file to delete)
    std::function<void()> RestoreScripts;        // Save as while scripts are taken out
    std::function<bool(const QPoint&)> EditorContextMenu;  // true: shown in place of the editor's menu
};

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

// The main window: owns the one document, the active view, the language, the
// settings values, the status bar and the show and close steps. Handlers of the
// other folders live in controllers (controllers.h) that reach the window
// through the public members below.
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    // prompts: the dialog seam (a scripted one in tests); null means real dialogs.
    // arguments: the command-line arguments after the program name.
    explicit TMainForm(std::shared_ptr<Prompts> prompts = {}, QStringList arguments = {},
                       QWidget* parent = nullptr);
    ~TMainForm() override;

    // ---- Seams -------------------------------------------------------------
    SourceEditor* editor() const { return SynMemo1; }
    AppContext& context() const { return *context_; }
    Document& document() const { return *document_; }
    Prompts& prompts() const { return context_->prompts(); }
    const Messages& messages() const { return context_->messages(); }
    // The text of a message row (MsgKey) in the current language; empty before ApplyLanguage.
    QString msg(int key) const { return context_->msg(key); }
    // The Browser/Designer view; installed while the window is made.
    DesignerHost& designer() const
    {
        Q_ASSERT(designer_);
        return *designer_;
    }
    // Not owned: the designer (or a test's double) lives as long as the window.
    void setDesignerHost(DesignerHost* host);
    MainHooks hooks;

    // Action by object name from the action table; null when there is none.
    QAction* action(const QString& name) const;
    QMenu* menu(const QString& name) const;
    QToolBar* toolBar(const QString& name) const;
    // Connects an action's trigger to a handler and enables the action. A name the action
    // table does not have is a programming error: it stops a debug build and is listed in
    // unknownActionNames() for the tests.
    template <typename Obj, typename Fn>
    void connectAction(const QString& name, Obj* receiver, Fn handler);
    // The Browser view's page (the engine view is put there by the designer folder).
    QWidget* browserPage() const { return TabSheet2; }
    const QStringList& unknownActionNames() const { return unknownActionNames_; }

    // ---- State -------------------------------------------------------------
    // The document's state is Document's; the language and settings are the context's.
    int EngineVersion = 0;
    bool DesignModeAvailable = true;

    // 0 Editor view, 1 Browser view.
    int activeView() const;
    void setActiveView(int index);
    QTabWidget* PageControl1 = nullptr;
    QTimer* Timer1 = nullptr;

    // ---- Operations used across the program ---------------------------------
    void UpdateCaretStatus();
    void OpenWithShell(const QString& path);
    void ApplyLanguage();

    bool PerformFileOpen(const QString& path) { return document_->open(path); }
    void SaveDocument() { document_->save(); }
    void SaveDocumentAs() { document_->saveAs(); }
    // Shows a help topic by number (the current language's pages).
    void showHelpTopic(int topic);
    void showHelpContents();

    // Handlers of the window itself.
    void FileOpen();
    void FileExit();
    void ToolButton3Click();
    void Help1Click();
    void Englisch1Click();
    void Deutsch1Click();
    void ASCIITextspeichern1Click();
    void Utf8speichern1Click();
    void Deletebackupfiles1Click();
    void Timer1Timer();
    // Files dropped on the window (only the first is opened).
    void dropFiles(const QStringList& paths);

signals:
    // After every ApplyLanguage, for controllers that word their own widgets.
    void languageApplied();
    // The active page changed (0 Editor view, 1 Browser view).
    void viewChanged(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    void ShowHint(const QString& hint);
    void buildActions();
    void buildStatusBar();
    void onFileNameChanged(const QString& path);
    void exportText(bool utf8);
    Prompts::FileRequest openRequest() const;

    AppContext* context_ = nullptr;
    DesignerHost* designer_ = nullptr;
    Document* document_ = nullptr;
    QStringList arguments_;
    bool shown_ = false;

    SourceEditor* SynMemo1 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QStatusBar* StatusBar = nullptr;
    QLabel* panels_[4] = {};
    QLabel* hintPanel_ = nullptr;
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, QToolBar*> toolBars_;
    QStringList unknownActionNames_;
    QString lastDialogFolder_;
    QString lastExportFolder_;
    QString lastExportName_;
};

template <typename Obj, typename Fn>
void TMainForm::connectAction(const QString& name, Obj* receiver, Fn handler)
{
    QAction* a = action(name);
    if (!a) {
        unknownActionNames_.append(name);
        Q_ASSERT_X(false, "TMainForm::connectAction", qPrintable(name));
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
