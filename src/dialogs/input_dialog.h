#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Prompts;
class AppContext;

// The form-field dialog: one field of a chosen type.
class TFormInput : public QDialog {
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

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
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

signals:
    void helpRequested(int topic);

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    Prompts* prompts_;
};
