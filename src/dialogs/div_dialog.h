#pragma once

#include <QString>

#include <functional>

#include "workbench/dialog_parts.h"

class Prompts;
class SourceEditor;
class TFormText;

// The block style dialog: the opening tag of a div or span with class, id, inline
// style and alignment; it can look up the document's style rules for a class or id.
class TFormDIV : public DialogBase {
    Q_OBJECT

public:
    explicit TFormDIV(Prompts* prompts, QWidget* parent = nullptr);
    // The form's one instance, made on first use and wired to the editor's text, the
    // style dialog and the simple text editor.
    // The one block-style dialog; sourceText reads this editor.
    static TFormDIV* of(AppContext& context, SourceEditor* editor);

    int Sprache = 0;
    int Typ = 0;          // 0 div, 1 span, 2 an existing element (the caller fills the boxes)
    QString HtmlCode;     // the opening tag; empty after a cancel and with InfoOnly
    QString HTMClose;     // "</div>" or "</span>"
    bool InfoOnly = false;

    void ClearAll();
    void MakeTag();       // OK without InfoOnly
    void LookupStyle(bool byId);  // the two lookup buttons

    // What the dialog reaches outside itself; set by of(), replaceable in tests.
    std::function<QString()> sourceText;           // the editor's whole text
    std::function<QString(int sprache)> styleLine;  // the style dialog in one-line mode
    std::function<void()> showTextEditor;          // shows the clipboard text

    QLabel* TagName;
    QLabel* Label1;
    QLineEdit* Edit1;  // class
    QToolButton* SpeedButton2;
    QLabel* Label2;
    QLineEdit* Edit2;  // id
    QToolButton* SpeedButton1;
    QLabel* Label3;
    QComboBox* ComboBox1;  // text-align
    QPushButton* Button1;  // "Style="
    QLineEdit* Edit3;      // style
    QPushButton* BitBtn3;  // clear the style box
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

public slots:
    void reject() override;

private:
    void FormShow() override;
    Prompts* prompts_;
    QString lookupMessage_;
    TFormText* textEditor_ = nullptr;  // made on first use by showTextEditor
};
