#pragma once

#include <QList>
#include <QString>

#include "workbench/dialog_parts.h"

class QToolBar;

// The special character dialog: an entity or a numeric character reference.
class TFormSpecial : public DialogBase {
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

private:
    void FormShow() override;
};
