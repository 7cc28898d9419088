#pragma once

#include "workbench/dialog_parts.h"
#include <QString>

#include <functional>

class AppContext;
class ColorChoice;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TFormText;

// What the property dialogs of the Browser view share: OK (BitBtn1) and cancel
// (BitBtn2) buttons, the words of the current language applied on every showing, and
// F1 asking for the dialog's help topic. Each dialog is made once per run (of()) and
// keeps its boxes between uses; the caller fills them before showing.
class ElementPropertyDialog : public DialogBase {
    Q_OBJECT

public:
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel

protected:
    ElementPropertyDialog(const QString& objectName, const QString& caption, int helpTopic, QWidget* parent);
    // The OK and cancel row under the grid.
    void addButtons(QGridLayout* grid, int row, int columns);
    // Words the dialog in its language (its own language field) before it shows.
    virtual void applyLanguage(bool english);
    virtual bool english() const = 0;

    void FormShow() override { applyLanguage(english()); }
};

// TABLE: OK sets NeueTabelle; cancel and the close box leave it false.
class TFormTable2 : public ElementPropertyDialog {
    Q_OBJECT

public:
    explicit TFormTable2(AppContext& context, QWidget* parent = nullptr);
    static TFormTable2& of(AppContext& context);

    int MyLanguage = 0;  // 0 German, any other value English
    bool NeueTabelle = false;

    QComboBox* ComboBoxAlign;
    QLineEdit* EditBreite;
    QLineEdit* EditHoehe;
    QLineEdit* EditBorder;
    QLineEdit* Editpadding;
    QLineEdit* Editspacing;
    QLineEdit* EditBgColor;
    ColorChoice* BgColor;

protected:
    void applyLanguage(bool english) override;
    bool english() const override { return MyLanguage != 0; }
    void showEvent(QShowEvent* event) override;
};

// TD, with the button that shows the style rules of the cell's class (SpeedButton1).
class TFormTD : public ElementPropertyDialog {
    Q_OBJECT

public:
    explicit TFormTD(AppContext& context, QWidget* parent = nullptr);
    static TFormTD& of(AppContext& context);

    int CurLanguage = 0;

    QComboBox* ComboBox2;  // align
    QComboBox* ComboBox3;  // vAlign
    QLineEdit* Edit1;      // width
    QLineEdit* Edit2;      // height
    QLineEdit* Edit3;      // colSpan
    QLineEdit* Edit4;      // rowSpan
    QLineEdit* EditColor;
    ColorChoice* BgColor;
    QLineEdit* EditTDClass;
    QToolButton* SpeedButton1;

    // The style rules of the class (or all style blocks) to the clipboard and into the
    // simple text editor; a message when the source has none.
    void SpeedButton1Click();

    // What the dialog reaches outside itself; set by of(), replaceable in tests.
    std::function<QString()> sourceText;   // the editor's whole text
    std::function<void()> showTextEditor;  // shows the clipboard text, modally

protected:
    void applyLanguage(bool english) override;
    bool english() const override { return CurLanguage != 0; }
    void showEvent(QShowEvent* event) override;

private:
    AppContext& context_;
    TFormText* textEditor_ = nullptr;
};

// IMG (help topic 200).
class TFormImgInfo : public ElementPropertyDialog {
    Q_OBJECT

public:
    explicit TFormImgInfo(QWidget* parent = nullptr);
    static TFormImgInfo& of(AppContext& context);

    int Sprache = 0;

    QLineEdit* Edit1;  // src
    QLineEdit* Edit2;  // alt
    QLineEdit* EditStyle;
    QLineEdit* Edit3;  // width
    QLineEdit* Edit4;  // height
    QLineEdit* Edit5;  // border
    QComboBox* ComboBox1;  // align
    QLineEdit* Edit6;  // vspace
    QLineEdit* Edit7;  // hspace

protected:
    bool english() const override { return Sprache != 0; }
};

// INPUT, BUTTON, TEXTAREA and SELECT: the heading and three labels change with the tag.
class TFormPropInp : public ElementPropertyDialog {
    Q_OBJECT

public:
    explicit TFormPropInp(QWidget* parent = nullptr);
    static TFormPropInp& of(AppContext& context);

    int Sprache = 0;

    // Empties the six boxes and the option list and lays the dialog out for the tag.
    void setTag(const QString& tag);
    // The option texts of ListBox1, each editable.
    void setOptions(const QStringList& texts);
    QStringList options() const;

    QLabel* Label1;  // heading
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLineEdit* Edit1;  // name
    QLineEdit* Edit6;  // type, shown only
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;  // value
    QListWidget* ListBox1;  // option texts (SELECT); double-click edits one

protected:
    bool english() const override { return Sprache != 0; }
};

// FONT.
class TFormPropFont : public ElementPropertyDialog {
    Q_OBJECT

public:
    explicit TFormPropFont(AppContext& context, QWidget* parent = nullptr);
    static TFormPropFont& of(AppContext& context);

    int Sprache = 0;

    QLabel* Label1;    // heading
    QLineEdit* Edit1;  // face
    QLineEdit* Edit2;  // size
    QLineEdit* Edit3;  // color
    ColorChoice* FontColor;  // Edit3 with the swatch Panel1 and the button BitBtn3

protected:
    bool english() const override { return Sprache != 0; }
    void showEvent(QShowEvent* event) override;
};

// FRAMESET, FRAME and IFRAME: the heading, three labels and the visible boxes change
// with the tag.
class TFormFInfo : public ElementPropertyDialog {
    Q_OBJECT

public:
    explicit TFormFInfo(AppContext& context, QWidget* parent = nullptr);
    static TFormFInfo& of(AppContext& context);

    int Sprache = 0;

    // Lays the dialog out for the tag; the boxes keep their texts.
    void setTag(const QString& tag);

    QLabel* Label7;  // heading
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QLineEdit* Edit6;  // name
    QLineEdit* Edit1;  // border
    QLineEdit* Edit2;  // frameBorder
    QLineEdit* Edit3;  // frameSpacing
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit8;
    QPushButton* BtnColor;
    ColorChoice* BorderColor;  // Edit8 with the swatch Panel1 and BtnColor
    QLineEdit* Edit9;      // src
    QComboBox* ComboBox1;  // noResize: "True" / "False"

protected:
    bool english() const override { return Sprache != 0; }
    void showEvent(QShowEvent* event) override;

private:
    QString tag_;
};

// Every other element: its inner and outer HTML. Editing a box sets its flag; both
// flags are false when the dialog shows.
class TFormProperty : public ElementPropertyDialog {
    Q_OBJECT

public:
    explicit TFormProperty(QWidget* parent = nullptr);
    static TFormProperty& of(AppContext& context);

    int Sprache = 0;
    bool InnerChanged = false;
    bool OuterChanged = false;

    QLabel* Label1;
    QPlainTextEdit* Edit1;  // innerHTML
    QLabel* Label2;
    QPlainTextEdit* Edit2;  // outerHTML

protected:
    void applyLanguage(bool english) override;
    bool english() const override { return Sprache != 0; }
    void showEvent(QShowEvent* event) override;
};
