#pragma once

#include <QString>

#include <functional>

#include "designer/property_dialogs.h"

class QGroupBox;

// The page's title, colours, background image and margins, counts of its parts and the
// style sheets its source names. The caller fills the boxes, shows it and on OK writes
// them back. The find button (BitBtn8) looks the chosen style sheet up in the source
// and closes the dialog without OK; the caller then shows FoundPosition/FoundLength
// selected in the Editor view.
class TfrmPageProp : public ElementPropertyDialog {
    Q_OBJECT

public:
    explicit TfrmPageProp(AppContext& context, QWidget* parent = nullptr);
    static TfrmPageProp& of(AppContext& context);

    int Planguage = 0;        // 0 German, any other value English
    bool DesignMode = false;  // the find button is shown only while design mode is off
    // Where the find button found the style sheet's name in the source; -1: not used.
    int FoundPosition = -1;
    int FoundLength = 0;

    // The source text the CSS list and the find button read; set by the caller.
    std::function<QString()> sourceText;

    QLabel* Label1;
    QLineEdit* edTitle;
    QLabel* Label2;
    QLineEdit* cmbBackColor;
    QLabel* Label3;
    QLineEdit* cmbALinkColor;
    QLabel* Label4;
    QLineEdit* cmbVLinkColor;
    QLabel* Label5;
    QLineEdit* cmbLinkColor;
    ColorChoice* BackColor;   // cmbBackColor, Panel1, BitBtn3
    ColorChoice* ALinkColor;  // cmbALinkColor, Panel2, BitBtn4
    ColorChoice* VLinkColor;  // cmbVLinkColor, Panel3, BitBtn5
    ColorChoice* LinkColor;   // cmbLinkColor, Panel4, BitBtn6
    QLabel* Label6;
    QLineEdit* bgImage;
    QPushButton* BitBtn7;  // picture
    QLabel* Label13;
    QLineEdit* EditLeft;
    QLabel* Label14;
    QLineEdit* EditTop;
    QLabel* Label15;
    QLineEdit* EditRight;
    QLabel* Label16;
    QLineEdit* EditBottom;
    QGroupBox* GroupBox1;
    QLabel* Label7;
    QLineEdit* EditLinks;
    QLabel* Label8;
    QLineEdit* EditImages;
    QLabel* Label9;
    QLineEdit* EditScript;
    QLabel* Label10;
    QLineEdit* EditForms;
    QLabel* Label11;
    QLineEdit* EditFrames;
    QLabel* Label12;
    QLineEdit* EditStyles;
    QLabel* Label17;
    QComboBox* ComboBox1;  // CSS files of the source
    QPushButton* BitBtn8;  // find the style sheet in the source

    void BitBtn7Click();
    void BitBtn8Click();
    // Fills the CSS list from the source and enables the find button when it has entries.
    void FillCssList();

protected:
    void applyLanguage(bool english) override;
    bool english() const override { return Planguage != 0; }
    void showEvent(QShowEvent* event) override;

private:
    AppContext& context_;
};
