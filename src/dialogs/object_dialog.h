#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class AppContext;

// The object dialog: an object element for a Flash movie, a data file, a Java applet
// or an ActiveX control. The attribute names are the captions of the labels.
class TFormObject : public QDialog {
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
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12;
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

signals:
    void helpRequested(int topic);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
};
