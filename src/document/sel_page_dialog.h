#pragma once

#include "workbench/dialog_parts.h"

// File > New: the choice between the two built-in pages. The dialog is kept, so it
// offers the last choice again next time.
class TFormSelPage : public DialogBase {
    Q_OBJECT

public:
    explicit TFormSelPage(QWidget* parent = nullptr);

    int Language = 0;  // 0 German, otherwise English; set before showing

    // RadioGroup1's selected item: 0 Default, 1 Mobile.
    int itemIndex() const;
    void setItemIndex(int index);

    QGroupBox* RadioGroup1;
    QRadioButton* RadioItem0;
    QRadioButton* RadioItem1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    void FormShow() override;
};
