#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolBar;
class QToolButton;
class AppContext;

// The special character dialog: an entity or a numeric character reference.
class TFormSpecial : public QDialog {
    Q_OBJECT

public:
    explicit TFormSpecial(QWidget* parent = nullptr);
    static TFormSpecial* of(AppContext& context);

    int Language = 0;
    QString sCode;  // the code to insert

    void MakeCharCode();  // BitBtn3: the selected sample character as "&#n;"

    QToolBar* ToolBar1;
    QToolBar* ToolBar2;
    QList<QToolButton*> EntityButtons;  // in the order of the entity table
    QLabel* Label1;
    QLineEdit* Edit1;
    QPlainTextEdit* SynMemo1;
    QPushButton* BitBtn3;
    QPushButton* BitBtnOk;
    QPushButton* BitBtn2;

signals:
    void helpRequested(int topic);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
};
