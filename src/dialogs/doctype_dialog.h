#pragma once

#include <QDialog>

class QPushButton;
class RadioGroupBox;
class AppContext;

// The document type dialog: HTML 5 or HTML 4.01 Transitional.
class TFormDocT : public QDialog {
    Q_OBJECT

public:
    explicit TFormDocT(QWidget* parent = nullptr);
    static TFormDocT* of(AppContext& context);

    int HtmlVersion = 0;  // 5, 4, or 0 for cancelled
    int Sprache = 0;

    RadioGroupBox* RadioGroup1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
};
