#pragma once

#include <QString>

#include "workbench/dialog_parts.h"

// The form dialog: a form element with optional sample fields. The element-properties
// command also uses it to edit an existing form: it hides EditSubmit and Label4,
// disables the four check boxes and reads the boxes back after OK.
class TFormFormular : public DialogBase {
    Q_OBJECT

public:
    explicit TFormFormular(QWidget* parent = nullptr);
    static TFormFormular* of(AppContext& context);

    QString FormCode;  // empty after a cancel
    int Sprache = 0;

    void MakeForm();  // builds FormCode from the boxes

    QLabel *Label1, *Label2, *Label3, *Label5, *Label4;
    QLineEdit* EditName;
    QLineEdit* EditAction;
    QComboBox* Method;
    QComboBox* EncType;
    QLineEdit* EditSubmit;
    QCheckBox* CheckInput;
    QCheckBox* CheckUpload;
    QCheckBox* CheckSubmit;
    QCheckBox* CheckReset;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

private:
    void FormShow() override;
    void CheckUploadClick();
};
