#pragma once

#include <QString>

#include "workbench/dialog_parts.h"

// The object dialog: an object element for a Flash movie, a data file, a Java applet
// or an ActiveX control. The attribute names are the captions of the labels.
class TFormObject : public DialogBase {
    Q_OBJECT

public:
    explicit TFormObject(QWidget* parent = nullptr);
    static TFormObject* of(AppContext& context);

    QString ObjectTag;  // empty after the close button
    int Sprache = 0;

    void MakeTag();
    void ClearAll();
    void ComboBox1Change();  // object type chosen
    void ComboBox2Change();  // MIME type chosen

    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10, *Label11,
        *Label12;
    QLineEdit* EditClass;
    QLineEdit* EditCode;
    QLineEdit* EditName;
    QLineEdit* EditMap;
    QLineEdit* EditBorder;
    QLineEdit* EditWidth;
    QLineEdit* EditHeight;
    QLineEdit* EditPName;
    QLineEdit* EditPValue;
    QPushButton* ButtonAdd;
    QPlainTextEdit* Memo1;
    QPushButton* Button1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QToolButton* SpeedButton1;

private:
    void FormShow() override;
};
