#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

#include "workbench/dialog_parts.h"

class QListWidget;

// The choice of the sitemap file that is submitted to the search engine.
class TFormSelMap : public QDialog {
    Q_OBJECT

public:
    explicit TFormSelMap(QWidget* parent = nullptr);

    int Language = 0;
    // The chosen file name ("google_sitemap.xml.gz" or "sitemap.xml").
    QString chosenFile() const;
    void ApplyLanguage();

    QGroupBox* RadioGroup1 = nullptr;
    QRadioButton* RadioGzip = nullptr;
    QRadioButton* RadioXml = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

// The offline sitemap generator: builds the XML sitemap and an HTML list page of the
// files of local folders, writes them with a gzip copy, and can submit the sitemap.
class TFormMap : public QDialog {
    Q_OBJECT

public:
    explicit TFormMap(AppContext& context, QWidget* parent = nullptr);

    int Language = 0;

    // Handlers.
    void FormShow();
    void ApplyLanguage();
    void ButtonFolderClick();
    void ButtonDelClick();
    void ButtonDelFileClick();
    void ButtonClearClick();
    void ButtonCreateClick();
    void ButtonSaveClick();
    void ButtonGoogleClick();
    void ButtonHelpClick();
    void ListBox1Click();

    // The time of the next Create (tests fix it); empty: the current time.
    std::function<QDateTime()> clock;

    QLabel* LabelUrl = nullptr;
    QLabel* LabelFolders = nullptr;
    QLabel* LabelXml = nullptr;
    QLabel* LabelHtml = nullptr;
    QLineEdit* EditUrl = nullptr;
    QListWidget* ListBox1 = nullptr;  // folders
    QListWidget* FileList = nullptr;  // files of the shown folder
    QPlainTextEdit* Memo1 = nullptr;  // XML
    QPlainTextEdit* MemoHtml = nullptr;
    QToolButton* ButtonFolder = nullptr;
    QToolButton* ButtonDel = nullptr;
    QToolButton* ButtonDelFile = nullptr;
    QToolButton* ButtonClear = nullptr;
    QToolButton* ButtonCreate = nullptr;
    QToolButton* ButtonSave = nullptr;
    QToolButton* ButtonGoogle = nullptr;
    QToolButton* ButtonHelp = nullptr;
    QToolButton* ButtonQuit = nullptr;
    TFormSelMap* FormSelMap = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString t(const char* german, const char* english) const;
    void error(const QString& text);
    void showFolder(const QString& folder);
    int pageCount() const;  // the shown files that can become addresses
    void fitToScreen();
    bool writeFile(const QString& path, const QByteArray& bytes);

    AppContext& context_;
    QString shownFolder_;
};
