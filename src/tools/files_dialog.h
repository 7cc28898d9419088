#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <map>
#include <utility>

#include "workbench/dialog_parts.h"
#include "tools/multi_replace.h"

class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QThread;
class Document;

// Multi-file search and replace: a non-modal window that searches a text in the loaded
// files and optionally replaces it on disk. The file work runs on worker threads; results
// come back to this window as queued calls and are applied in list order, so the window
// stays usable and the run can be stopped. Nothing touches a widget off the UI thread.
class TFormFiles : public QDialog {
    Q_OBJECT

public:
    // showEditorView makes the Editor view active before a found file is opened.
    TFormFiles(AppContext& context, Document& document, std::function<void()> showEditorView,
               QWidget* parent = nullptr);
    ~TFormFiles() override;

    // Public fields.
    QString FileName;  // the file being processed, or the file chosen for opening
    QString CurDir;    // folder in which the file dialogs start
    int Sprache = 0;   // 0 German, otherwise English

    // Handlers.
    void FormShow();
    void ApplyLanguage();
    void BitBtn1Click();           // load files
    void ButtonLoadFolderClick();  // load every matching file below a folder
    void BitBtn3Click();           // start
    void ButtonStopClick();
    void BitBtn4Click();  // new (reset)
    void BitBtn5Click();  // remove the selected files of the search list
    void BtnBackToSearchClick();
    void ButtonSearchOpenClick();
    void ButtonResultOpenClick();
    void SpeedButton1Click();  // help

    bool running() const { return worker_ != nullptr; }
    // The pattern proposed by "Load folder".
    QString folderPattern = QStringLiteral("*.htm;*.html");

    // Controls (object names as the members).
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* LabelTreffer = nullptr;
    QLabel* LabelFiles1 = nullptr;
    QLabel* LabelFiles2 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLineEdit* EditSearch = nullptr;
    QLineEdit* EditReplace = nullptr;
    QLineEdit* EditTreffer = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QCheckBox* CheckBoxCase = nullptr;
    QCheckBox* CheckBoxWord = nullptr;
    QCheckBox* CheckBoxSearch = nullptr;
    QCheckBox* CheckBoxAll = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* ButtonLoadFolder = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* ButtonStop = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QPushButton* BtnBackToSearch = nullptr;
    QPushButton* ButtonSearchOpen = nullptr;
    QPushButton* ButtonResultOpen = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QListWidget* ListBox1 = nullptr;  // loaded paths (hidden)
    QListWidget* ListBoxSearch = nullptr;
    QListWidget* ListBoxResult = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

signals:
    // A run (or a Start that processed nothing) has ended and the counters are set.
    void runFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString t(const char* german, const char* english) const;
    void message(const QString& text);
    void setLoadedFiles(const FileSelection& selection, const QString& baseFolder);
    QString skipReasonText(SkipReason reason) const;
    QListWidgetItem* makeItem(const QString& path) const;
    void updateCounts();
    void showFile(QListWidget* list, const QString& noSelectionText);
    void setRunning(bool running);
    // Results come from several threads out of order; they are applied in list order.
    void fileDone(int index, const QString& path, const FileOutcome& outcome);
    void applyOutcome(const QString& path, const FileOutcome& outcome);
    void finishRun();
    void stopAndWait();

    AppContext& context_;
    Document& document_;
    std::function<void()> showEditorView_;
    QHash<QString, QString> displayText_;  // loaded path -> text of its list items
    // During a run.
    QThread* worker_ = nullptr;
    std::atomic<bool> stop_{false};
    int total_ = 0;
    QString rememberedDocument_;
    bool documentWritten_ = false;
    QStringList failures_;
    QStringList parted_;  // files written whose other names (hard links) keep the old text
    // Paths one a line, the first kMaxNamedFailures of them, after a heading.
    QString pathList(const QString& heading, const QStringList& paths) const;
    std::map<int, std::pair<QString, FileOutcome>> pending_;
    int nextIndex_ = 0;
};
