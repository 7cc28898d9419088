#pragma once

#include <QDialog>

#include "analysis/seo.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

// The search-engine check dialog: seven rules with their markers and values, and the
// score as a progress bar and a percentage.
class TFormSEO : public QDialog {
    Q_OBJECT

public:
    explicit TFormSEO(QWidget* parent = nullptr);

    int Language = 0;  // 0 German, otherwise English
    // Set when the dialog was closed with "Create META Tags".
    bool createMetaTagsChosen = false;

    // Shows the met or the not-met marker of the five source rules and the values.
    void setResults(const SeoMeasures& measures, const SeoRules& rules);
    int score() const;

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
    QLabel* Label13;
    QLabel* ImageTitle1;
    QLabel* ImageTitle2;
    QLabel* ImageText1;
    QLabel* ImageText2;
    QLabel* ImageDesc1;
    QLabel* ImageDesc2;
    QLabel* ImageContent1;
    QLabel* ImageContent2;
    QLabel* ImageKey1;
    QLabel* ImageKey2;
    QLabel* LabelTitleL;
    QLabel* LabelTextL;
    QLabel* LabelDescL;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QProgressBar* ProgressBar1;
    QLabel* LabelProzent;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

signals:
    void helpRequested(int topic);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void CheckBox1Click();
    void updateScore();
};
