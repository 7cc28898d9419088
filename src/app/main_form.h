#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <memory>

#include "workbench/action_registry.h"
#include "workbench/app_context.h"
#include "workbench/designer_host.h"
#include "workbench/workbench.h"
#include "document/document.h"

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QTabWidget;
class QToolBar;
class SourceEditor;

// The main window: owns the one document, the active view, the language, the
// settings values, the status bar and the show and close steps. Handlers of the
// other folders live in controllers (workbench/controllers.h) that are handed a Workbench,
// never the window; the public members below are for main() and the tests.
class TMainForm : public QMainWindow, public ViewHost {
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
    // What the controllers are handed (made with them in controllers.cpp).
    Workbench& workbench() const { return *workbench_; }
    // The Browser/Designer view; installed while the window is made.
    DesignerHost& designer() const
    {
        Q_ASSERT(workbench_->designerIfInstalled());
        return *workbench_->designerIfInstalled();
    }
    // Not owned: the designer (or a test's double) lives as long as the window.
    void setDesignerHost(DesignerHost* host) { workbench_->setDesignerHost(host); }

    // Action by object name from the action table; null when there is none.
    QAction* action(const QString& name) const { return actions_.action(name); }
    QMenu* menu(const QString& name) const { return actions_.menu(name); }
    QToolBar* toolBar(const QString& name) const { return actions_.toolBar(name); }
    ActionRegistry& actionRegistry() { return actions_; }
    const QStringList& unknownActionNames() const { return actions_.unknownActionNames(); }

    // ---- ViewHost -------------------------------------------------------------
    // 0 Editor view, 1 Browser view.
    int activeView() const override;
    void setActiveView(int index) override;
    QTabWidget* pages() const override { return PageControl1; }
    QWidget* browserPage() const override { return TabSheet2; }
    QStatusBar* status() const override { return StatusBar; }
    void setCaption(const QString& caption) override { setWindowTitle(caption); }
    QMainWindow* mainWindow() override { return this; }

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
    // Files dropped on the window (only the first is opened); false when none was opened.
    bool dropFiles(const QStringList& paths);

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
    // A drag of local files over any part of the window: accepted, and opened when dropped.
    bool takeFileDrag(QEvent* event);

    AppContext* context_ = nullptr;
    Document* document_ = nullptr;
    Workbench* workbench_ = nullptr;
    ActionRegistry actions_;
    QStringList arguments_;
    bool shown_ = false;

    QTabWidget* PageControl1 = nullptr;
    SourceEditor* SynMemo1 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QStatusBar* StatusBar = nullptr;
    QLabel* panels_[4] = {};
    QLabel* hintPanel_ = nullptr;
    QString lastExportFolder_;
    QString lastExportName_;
};

// Makes the Workbench over the window's parts and every controller (controllers.cpp), in
// the order given there: the settings first (the others read them), the designer after the
// commands whose Browser-view branches it serves. The Workbench lives as long as the window.
Workbench& createControllers(TMainForm& form);
