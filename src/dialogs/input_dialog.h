#pragma once

#include <QString>

#include "workbench/dialog_parts.h"

class Prompts;

// The form-field dialog: one field of a chosen type.
class TFormInput : public DialogBase {
    Q_OBJECT

public:
    explicit TFormInput(Prompts* prompts, QWidget* parent = nullptr);
    static TFormInput* of(AppContext& context);

    int InpTyp = 0;         // type index preselected by the caller
    int Sprache = 0;
    QString HTMCode;        // empty after a cancel or for an unknown type
    bool NotInput = false;  // "button": a button element with an image

    void MakeCode();        // builds HTMCode from the boxes
    void ComboBoxTypeChange();

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;
    QLineEdit* EditName;
    QLineEdit* EditSize;
    QLineEdit* EditLength;
    QComboBox* ComboBoxType;
    QLineEdit* EditValue;
    QLineEdit* EditClick;
    QLineEdit* EditImage;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

public slots:
    void reject() override;

private:
    void FormShow() override;
    Prompts* prompts_;
};
