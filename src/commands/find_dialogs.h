#pragma once

#include "workbench/dialog_parts.h"

// The modeless find dialog (FindDialog1): search text, match case and whole word.
// Its Find Next button emits find(); the dialog stays open while the user works on.
class TFindDialog : public QDialog {
    Q_OBJECT

public:
    explicit TFindDialog(QWidget* parent = nullptr);

    int Sprache = 0;  // 0 German, anything else English; applied by applyLanguage()
    void applyLanguage();

    QString findText() const;
    void setFindText(const QString& text);
    bool matchCase() const;
    bool wholeWord() const;

    QLineEdit* EditFind;
    QCheckBox* CheckMatchCase;
    QCheckBox* CheckWholeWord;
    QPushButton* ButtonFindNext;
    QPushButton* ButtonCancel;

signals:
    void find();

private:
    QLabel* label_;
};

// The modeless replace dialog (ReplaceDialog1): search and replace texts and match
// case. Find Next emits find(); Replace and Replace All emit replace(all).
class TReplaceDialog : public QDialog {
    Q_OBJECT

public:
    explicit TReplaceDialog(QWidget* parent = nullptr);

    int Sprache = 0;
    void applyLanguage();

    QString findText() const;
    void setFindText(const QString& text);
    QString replaceText() const;
    void setReplaceText(const QString& text);
    bool matchCase() const;

    QLineEdit* EditFind;
    QLineEdit* EditReplace;
    QCheckBox* CheckMatchCase;
    QPushButton* ButtonFindNext;
    QPushButton* ButtonReplace;
    QPushButton* ButtonReplaceAll;
    QPushButton* ButtonCancel;

signals:
    void find();
    void replace(bool all);

private:
    QLabel* findLabel_;
    QLabel* replaceLabel_;
};
