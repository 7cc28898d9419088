#pragma once

#include <QString>

#include "workbench/dialog_parts.h"
#include "dialogs/link_code.h"

// The link dialog ("HTML Link erstellen"): one link from an address, a link text, an
// optional title and target; web, mail, chapter (with its named anchor) or plain.
// Caller protocol: set LinkTyp (and fill EditName / EditColor, select a type button),
// DLanguage and FromBrowser, exec(), read LinkStart (empty: cancelled).
class TFormSettings : public DialogBase {
    Q_OBJECT

public:
    explicit TFormSettings(AppContext& context);
    static TFormSettings& instance(AppContext& context);

    QString LinkStart;         // the generated HTML; empty after a cancel
    int LinkTyp = 0;           // 0 or 1 web, 2 mail, 3 chapter; other values keep the buttons
    int DLanguage = 0;         // 0 German, every other value English
    bool FromBrowser = false;  // an empty link text is accepted; reset whenever the dialog closes

    QGroupBox* GroupBox1;
    QRadioButton* RadioButton1;  // http
    QRadioButton* RadioButton2;  // mailto
    QRadioButton* RadioButton3;  // anchor
    QRadioButton* RadioButton4;  // none
    QLabel* Label1;
    QLineEdit* EditName;
    QLabel* Label2;
    QLineEdit* EditColor;        // the link text
    QLineEdit* EditMyTitle;
    QComboBox* ComboBox1;        // target
    QPushButton* BitBtn1;        // OK
    QPushButton* BitBtn2;        // Cancel

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int selectedType() const;

    AppContext& context_;
    LinkTexts texts_;
};
