#pragma once

#include <QString>

#include "workbench/dialog_parts.h"
#include "dialogs/table_code.h"

class ColorChoice;

// The new-table dialog: builds a whole table from a few numbers and attributes.
// Caller protocol: set TLanguage and NewTable, exec(), read Tabelle (empty: cancelled).
// Every box keeps what the user left in it from one showing to the next.
class TFormTable : public DialogBase {
    Q_OBJECT

public:
    explicit TFormTable(AppContext& context);
    static TFormTable& instance(AppContext& context);

    QString Tabelle;        // the generated code (upper-case tags); empty after a cancel
    bool NewTable = true;   // new-table mode, set by the caller before every showing
    int TLanguage = 0;      // 0 German, every other value English

    TableSpec currentSpec() const;
    void FormShow() override;
    void BitBtn1Click();

    // Group "Table".
    QGroupBox* GroupTable;
    QLineEdit* EditZeile;
    QLineEdit* EditSpalte;
    QLineEdit* EditBreite;
    QLineEdit* EditHoehe;
    QLineEdit* EditBorder;
    QLineEdit* EditPadding;
    QLineEdit* EditSpacing;
    QComboBox* ComboBox1;
    ColorChoice* TableColor;  // EditFarbe, Panel2, Button2
    // Group "TR/TD".
    QGroupBox* GroupCell;
    QLineEdit* EditWidth;
    QLineEdit* EditHeight;
    QComboBox* ComboBox2;
    QComboBox* ComboBox3;
    ColorChoice* CellColor;  // EditColor, Panel1, Button1
    QLineEdit* EditColspan;
    QLineEdit* EditRowspan;
    QLabel* LabelColspan;
    QLabel* LabelRowspan;
    QCheckBox* CheckBoxBehind;
    QPushButton* BitBtn1;  // OK
    QPushButton* BitBtn2;  // Cancel
    QToolButton* SpeedButton1;

private:
    AppContext& context_;
    QLabel* hintLabels_[14] = {};
};
