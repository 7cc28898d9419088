#pragma once

#include <QString>

#include <array>

#include "dialogs/css_code.h"
#include "workbench/dialog_parts.h"

class ColorChoice;

// The style dialog: builds a style element with one class or id rule (block mode,
// the main window's style command) or the declarations of a "style" attribute on one
// line (one-line mode, used by the block style dialog).
//
// Caller protocol: set Sprache and OneLine, exec(), read MyStyle (empty: cancelled).
// The one dialog of a main window is TFormCss::instance(form); for one-line mode
// TFormCss::styleLine(form, sprache) does all three steps.
class TFormCss : public DialogBase {
    Q_OBJECT

public:
    explicit TFormCss(AppContext& context);

    // The main window's style dialog, created on first use and kept as its child.
    static TFormCss& instance(AppContext& context);
    // Shows the dialog in one-line mode in the given language and returns MyStyle
    // (empty when the user cancelled).
    static QString styleLine(AppContext& context, int sprache);

    // ---- Public fields -----------------------------------------------------
    QString MyStyle;       // the generated CSS; empty after a cancel
    bool OneLine = false;  // set before showing: one-line mode
    int Sprache = 0;       // 0 German, every other value English

    // The boxes as a value (what OK builds from) and back.
    CssSpec currentSpec() const;

    // ---- Controls (object names as the members) ---------------------------
    QLineEdit* EditClass;
    QRadioButton* RadioButton1;  // Class
    QRadioButton* RadioButton2;  // ID
    QComboBox* ComboBoxPosition;
    QLineEdit* EditTop;
    QLineEdit* EditLeft;
    QLineEdit* EditWidth;
    QLineEdit* EditMargin;
    QComboBox* EditBorder;
    ColorChoice* BorderColor;  // EditBColor, Panel3, BitBtn5
    QComboBox* ComboBStyle;
    QLineEdit* EditPadding;
    QLineEdit* EditFont;
    QLineEdit* EditFontSize;
    QComboBox* ComboBoxWeight;
    QComboBox* ComboBoxStyle;
    ColorChoice* FontColor;  // EditFColor, Panel2, BitBtn4
    QComboBox* ComboBox1;    // text-decoration
    QComboBox* ComboBox2;    // text-align
    QLineEdit* EditBackUrl;
    QComboBox* ComboRepeat;
    QComboBox* ComboPosition;
    QComboBox* ComboAttach;
    ColorChoice* BackColor;  // EditBgColor, Panel1, BitBtn3
    QCheckBox* CheckBox1;    // use link styles
    std::array<QLineEdit*, kCssLinkStyleCount> LinkEdits;  // Edit1..Edit5
    QPushButton* BitBtn1;    // OK
    QPushButton* BitBtn2;    // Cancel
    QToolButton* SpeedButton1;  // help
    QGroupBox* GroupMisc;
    QGroupBox* GroupBorder;
    QGroupBox* GroupFont;
    QGroupBox* GroupBackground;
    QGroupBox* GroupLinks;

    void FormShow() override;
    void BitBtn1Click();

private:
    QString propertyText(int property) const;

    AppContext& context_;
};
