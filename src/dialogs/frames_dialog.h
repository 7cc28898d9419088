#pragma once

#include <QString>

#include "workbench/dialog_parts.h"

class Prompts;

// The frameset dialog: a whole page with two, three or four frames in fixed layouts.
class TFormFrames : public DialogBase {
    Q_OBJECT

public:
    explicit TFormFrames(Prompts* prompts, QWidget* parent = nullptr);
    // The form's one instance, made on first use.
    static TFormFrames* of(AppContext& context);

    QString FrameSeite;  // the generated page; empty after a cancel
    int Sprache = 0;

    void BasicFrameset();
    void OpenSourceFile(int frame);  // frame 1..4

    QRadioButton* Frames2;
    QRadioButton* Frames3;
    QRadioButton* Frames4;
    QCheckBox* Borders;
    QGroupBox* Frame[4];
    QCheckBox* Noresize[4];
    QLineEdit* EditHeight[4];
    QLineEdit* EditWidth[4];
    QComboBox* Scrolling[4];
    QPushButton* BtnSource[4];
    QLineEdit* Source[4];
    QLabel* LabelHeight[4];
    QLabel* LabelWidth[4];
    QLabel* LabelScrolling[4];
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QToolButton* SpeedButton1;

private:
    void FormShow() override;
    void updateFrameGroups();
    Prompts* prompts_;
};

// The inline frame dialog: an iframe with a fallback link.
class TFormIFrame : public DialogBase {
    Q_OBJECT

public:
    explicit TFormIFrame(Prompts* prompts, QWidget* parent = nullptr);
    static TFormIFrame* of(AppContext& context);

    QString iFrameSource;
    int Sprache = 0;

    void MakeFrame();

    QLabel *Label1, *Label2, *Label3, *Label4;
    QLineEdit* EditName;
    QLineEdit* EditBreite;
    QLineEdit* EditHohe;
    QLineEdit* EditSource;
    QPushButton* BitBtn3;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QToolButton* SpeedButton1;

private:
    void FormShow() override;
    Prompts* prompts_;
};
