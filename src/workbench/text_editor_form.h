#pragma once

#include <QString>

#include "workbench/dialog_parts.h"
#include "document/text_file.h"

class AppContext;
class Prompts;

// The simple text editor: a plain text box with a toolbar, shown without blocking.
// Each showing starts with the clipboard's text (how the page-text extraction hands
// its result over) and alternates the word wrap.
class TFormText : public DialogBase {
    Q_OBJECT

public:
    TFormText(Prompts& prompts, QWidget* parent = nullptr);

    QString CurrentFile;
    int AppLanguage = 0;  // 0 German, otherwise English

    QPlainTextEdit* Memo = nullptr;
    QToolButton* ToolButton1 = nullptr;   // new
    QToolButton* ToolButton2 = nullptr;   // open
    QToolButton* ToolButton3 = nullptr;   // save
    QToolButton* ToolButton14 = nullptr;  // select all
    QToolButton* ToolButton6 = nullptr;   // copy
    QToolButton* ToolButton5 = nullptr;   // paste
    QToolButton* ToolButton7 = nullptr;   // cut
    QToolButton* ToolButton4 = nullptr;   // undo
    QToolButton* ToolButton10 = nullptr;  // delete
    QToolButton* ToolButton12 = nullptr;  // copy entire text
    QToolButton* ToolButton13 = nullptr;  // word wrap on/off
    QToolButton* ToolButton11 = nullptr;  // exit

    bool wordWrap() const;

    void FormShow() override;
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton12Click();
    void ToolButton13Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QToolButton* addButton(const char* name, const char* icon);
    void setWordWrap(bool on);

    Prompts& prompts_;
    TextFileFormat format_;
};

// The simple text editor a dialog keeps for itself in slot (made on first use), shown
// modally so that it works while the dialog is open; it opens with the clipboard text.
void showOwnTextEditor(AppContext& context, QWidget* owner, TFormText*& slot);
