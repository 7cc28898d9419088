#pragma once

#include "analysis/seo.h"
#include "workbench/dialog_parts.h"

class QProgressBar;

// The search-engine check dialog: seven rules with their markers and values, and the
// score as a progress bar and a percentage.
class TFormSEO : public DialogBase {
    Q_OBJECT

public:
    explicit TFormSEO(QWidget* parent = nullptr);

    int Language = 0;  // 0 German, otherwise English
    // Set when the dialog was closed with "Create META Tags".
    bool createMetaTagsChosen = false;

    // Shows the met or the not-met marker of the five source rules and the values.
    void setResults(const SeoMeasures& measures, const SeoRules& rules);
    int score() const;

    // The rules' captions and requirements.
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10, *Label11,
        *Label12, *Label13;
    // Met (1) and not-met (2) markers of the five source rules.
    QLabel *ImageTitle1, *ImageTitle2, *ImageText1, *ImageText2, *ImageDesc1, *ImageDesc2, *ImageContent1,
        *ImageContent2, *ImageKey1, *ImageKey2;
    QLabel *LabelTitleL, *LabelTextL, *LabelDescL;  // measured lengths
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QProgressBar* ProgressBar1;
    QLabel* LabelProzent;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

private:
    void FormShow() override;
    void CheckBox1Click();
    void updateScore();
};
