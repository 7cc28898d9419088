#pragma once

#include <QString>

#include "workbench/dialog_parts.h"
#include "settings/setup_values.h"

class QFrame;

// Extras > Settings: edits the settings file. Every showing reads the file afresh;
// OK writes lines 0 to 17 of it, enciphered.
class TFormSetup : public DialogBase {
    Q_OBJECT

public:
    explicit TFormSetup(AppContext& context);

    // Public fields set by the caller before showing and read after it.
    QString IniPath;       // the data folder
    int PLanguage = 0;     // 0 German, otherwise English
    QString Schrift;       // font name at the last confirmation
    QString Sgroesse;      // font size at the last confirmation
    bool ZeilenNummern = true;
    QString Aufloesung;    // window size "height;width" written to line 16

    // Opening step: the highlighter's colours and the editor's font as they are now.
    void setColorBoxes(const QString (&values)[5]);
    void setFontBoxes(const QString& name, const QString& size);

    // Handlers.
    void FormShow() override;
    void BitBtn1Click();  // OK: write the file, then close
    void BitBtn2Click();  // Cancel
    void BitBtn3Click();  // font dialog
    void BitBtn4Click();  // browse for the external browser
    void BitBtn10Click(); // browse for the FTP client
    void colorButtonClick(int index);  // BitBtn5..BitBtn9
    void ComboISOChange();
    void CheckAnonymClick();
    void SpeedButton1Click();  // help

    // The controls, named as their objects.
    QLineEdit* EditFontName;
    QLineEdit* EditFontSize;
    QPushButton* BitBtn3;
    QGroupBox* GroupBox1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QLineEdit* EditUser;
    QLineEdit* MaskEditPass;
    QLineEdit* EditServer;
    QCheckBox* CheckAnonym;
    QComboBox* ComboISO;
    QLabel* LabelIso;
    QLineEdit* EditBrowser;
    QPushButton* BitBtn4;
    QGroupBox* GroupBox3;
    QLineEdit* EditIdentifier;
    QLineEdit* EditParameter;
    QLineEdit* EditValue;
    QLineEdit* EditComment;
    QLineEdit* EditAnd;
    QFrame *Panel1, *Panel2, *Panel3, *Panel4, *Panel5;  // colour swatches
    QPushButton *BitBtn5, *BitBtn6, *BitBtn7, *BitBtn8, *BitBtn9;  // colour choices
    QLineEdit* EditClient;
    QPushButton* BitBtn10;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QToolButton* SpeedButton1;
    QLabel* Label2;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label8;
    QLabel* Label10;
    QLabel* Label12;
    QLabel* LabelSpelling;
    QComboBox* ComboSpelling;  // spelling language of text without lang: Automatic, German, English
    QLabel* LabelPreview;
    QComboBox* ComboPreviewDelay;  // the side-by-side page's pause, in the order of preview::delayChoices()
    QComboBox* ComboPreviewSplit;  // the page beside or below the source

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setCaptions();
    SetupValues values() const;
    void showValues(const SetupValues& v);
    void updateSwatches();
    QLineEdit* colorBox(int index) const;
    QFrame* swatch(int index) const;
    QString browseProgram(const QString& current);

    AppContext& context_;
    // Lines 12 to 14 as read, written back unchanged.
    QString reserved_[3];
};
