/*
 * Builds and drives the frameset and inline frame dialogs. In the frameset dialog, three radio
 * buttons with small drawn previews choose a layout. Four group boxes hold the frames' settings,
 * and updateFrameGroups enables only the ones that layout uses. OK runs BasicFrameset, which
 * copies every box into a FramesetSpec and stores the BasicFramesetPage result in FrameSeite
 * before accepting. FormShow empties that result and sets German or English texts. The inline
 * frame dialog follows the same path through MakeFrame, IFrameCode and iFrameSource, and both
 * dialogs' browse buttons keep only the chosen file's name.
 */
#include "dialogs/frames_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "workbench/app_context.h"
#include "workbench/prompts.h"
#include "dialogs/frames_code.h"

namespace {

constexpr int kFramesHelpTopic = 210;

// A small picture of a layout: rectangles in a 60 x 44 frame.
QPixmap layoutPicture(int frames)
{
    // All drawing stays within x 0..59 and y 0..43. Two frames get a single vertical split at x
    // 30, the middle of the 60 pixels.
    QPixmap pix(60, 44);
    pix.fill(Qt::white);
    QPainter p(&pix);
    p.setPen(QPen(Qt::darkGray, 1));
    const QRect all(0, 0, 59, 43);
    p.drawRect(all);
    if (frames == 2) {
        p.drawLine(30, 0, 30, 43);
    } else {
        p.drawLine(0, 9, 59, 9);
        const int bottom = frames == 4 ? 34 : 43;
        if (frames == 4) p.drawLine(0, 34, 59, 34);
        // For 3 frames the split sits at x 18, 30% of 60. For 4 frames it sits at x 24, 40% of 60.
        // Both match the nested cols of BasicFramesetPage, and y 9 and y 34 mark roughly the 20%
        // top and bottom rows.
        p.drawLine(frames == 4 ? 24 : 18, 9, frames == 4 ? 24 : 18, bottom);
    }
    return pix;
}

// The returned widget has no parent. The caller's layout adopts it, and the radio button is moved
// under it next to its preview.
QWidget* layoutChoice(QRadioButton* button, int frames)
{
    auto* box = new QWidget;
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    auto* picture = new QLabel;
    picture->setPixmap(layoutPicture(frames));
    v->addWidget(picture, 0, Qt::AlignHCenter);
    v->addWidget(button, 0, Qt::AlignHCenter);
    return box;
}

}  // namespace

TFormFrames::TFormFrames(Prompts* prompts, QWidget* parent)
    : DialogBase(parent, kFramesHelpTopic), prompts_(prompts)
{
    setObjectName(QStringLiteral("FormFrames"));
    setWindowTitle(QStringLiteral("Frameset"));
    auto* main = new QVBoxLayout(this);

    auto* layouts = new QHBoxLayout;
    Frames2 = named<QRadioButton>(QStringLiteral("Frames2"), QStringLiteral("2 Frames"));
    Frames3 = named<QRadioButton>(QStringLiteral("Frames3"), QStringLiteral("3 Frames"));
    Frames4 = named<QRadioButton>(QStringLiteral("Frames4"), QStringLiteral("4 Frames"));
    // Two frames is the starting choice, matching FramesetSpec's default frameCount of 2.
    Frames2->setChecked(true);
    layouts->addWidget(layoutChoice(Frames2, 2));
    layouts->addWidget(layoutChoice(Frames3, 3));
    layouts->addWidget(layoutChoice(Frames4, 4));
    Borders = namedCheck(QStringLiteral("Borders"), QStringLiteral("Rahmen"), true);
    layouts->addWidget(Borders);
    layouts->addStretch();
    main->addLayout(layouts);

    auto* groups = new QGridLayout;
    // All four groups are always built, whatever the layout, and their object names get the suffix
    // 1..4. k / 2 and k % 2 place them in a 2 x 2 grid, so k = 2 lands in row 1, column 0.
    for (int k = 0; k < 4; ++k) {
        const QString n = QString::number(k + 1);
        Frame[k] = named<QGroupBox>(QStringLiteral("GroupFrame") + n, QStringLiteral("Frame") + n);
        GridRows rows(new QGridLayout(Frame[k]), 2);
        Noresize[k] = namedCheck(QStringLiteral("Noresize") + n, QStringLiteral("Noresize"), true);
        rows.addWide(Noresize[k]);
        EditHeight[k] = rows.addEdit(LabelHeight[k], QStringLiteral("LabelHeight") + n, "MarginHeight",
                                     QStringLiteral("EditHeight") + n, "5");
        EditWidth[k] = rows.addEdit(LabelWidth[k], QStringLiteral("LabelWidth") + n, "MarginWidth",
                                    QStringLiteral("EditWidth") + n, "5");
        Scrolling[k] = rows.add(LabelScrolling[k], QStringLiteral("LabelScrolling") + n, QStringLiteral("Scrolling"),
                                namedCombo(QStringLiteral("Scrolling") + n,
                                           {QStringLiteral("auto"), QStringLiteral("yes"), QStringLiteral("no")},
                                           ComboEdit::Editable));
        BtnSource[k] = named<QPushButton>(QStringLiteral("BtnSource") + n, QStringLiteral("Quelle"));
        Source[k] = rows.add(BtnSource[k],
                             named<QLineEdit>(QStringLiteral("Source") + n, QStringLiteral("Frame%1.htm").arg(k + 1)));
        groups->addWidget(Frame[k], k / 2, k % 2);
        // k is captured by value so each button serves its own frame. OpenSourceFile counts frames
        // from 1, hence k + 1.
        connect(BtnSource[k], &QPushButton::clicked, this, [this, k] { OpenSourceFile(k + 1); });
    }
    main->addLayout(groups);

    const OkCancel buttons = okCancelRow({.helpOf = this});
    BitBtn1 = buttons.ok;
    BitBtn2 = buttons.cancel;
    SpeedButton1 = buttons.help;
    main->addLayout(buttons.row);

    // The page is built before accept(), so FrameSeite already holds it when the caller reads it
    // after the dialog closes.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        BasicFrameset();
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Switching buttons fires toggled on both the old and the new button. updateFrameGroups
    // rereads all three buttons, so the order of these calls does not change the result.
    for (QRadioButton* r : {Frames2, Frames3, Frames4})
        connect(r, &QRadioButton::toggled, this, &TFormFrames::updateFrameGroups);
    // The first call runs before any toggle, so with two frames checked, groups 3 and 4 start
    // disabled.
    updateFrameGroups();
}

TFormFrames* TFormFrames::of(AppContext& context)
{
    return contextDialog<TFormFrames>(context, [&context] {
        return new TFormFrames(&context.prompts(), context.dialogParent());
    });
}

void TFormFrames::updateFrameGroups()
{
    // Only the frames of the chosen layout are read; the others are shown but not editable.
    const int count = Frames4->isChecked() ? 4 : Frames3->isChecked() ? 3 : 2;
    // A disabled group's values still reach BasicFrameset, but BasicFramesetPage reads only as
    // many frames as the count.
    for (int k = 0; k < 4; ++k) Frame[k]->setEnabled(k < count);
}

void TFormFrames::FormShow()
{
    // Only OK refills FrameSeite, so clearing it here leaves it empty after a cancel.
    FrameSeite.clear();
    const bool en = Sprache != 0;
    for (int k = 0; k < 4; ++k) {
        Noresize[k]->setToolTip(en ? QStringLiteral("Not resizeable") : QStringLiteral("Grösse kann nicht verändert werden"));
        applyHints({{LabelHeight[k], EditHeight[k], "Randhöhe", "Margin height"},
                    {LabelWidth[k], EditWidth[k], "Randbreite", "Margin width"},
                    {LabelScrolling[k], Scrolling[k], "Scrollbalken ein/aus", "Scrollbars on/off"}},
                   en);
        setCaptions(en, {{BtnSource[k], {"Quelle", "Source"}}});
        BtnSource[k]->setToolTip(en ? QStringLiteral("Url/File to be loaded into the frame")
                                    : QStringLiteral("Datei angeben, die im aktuellen Frame angezeigt werden soll"));
    }
    Borders->setToolTip(en ? QStringLiteral("Show borders") : QStringLiteral("Rahmen anzeigen"));
    setCaptions(en, {{Borders, {"Rahmen", "Border"}}, {BitBtn2, kCancelCaption}});
}

void TFormFrames::OpenSourceFile(int frame)
{
    // Out-of-range frame numbers and a missing Prompts object return silently without showing a
    // file dialog.
    if (frame < 1 || frame > 4 || !prompts_) return;
    Prompts::FileRequest request;
    request.caption = windowTitle();
    const QString path = prompts_->openFile(request);
    if (path.isEmpty()) return;
    // Only the file name is kept and its folder is dropped: a chosen "/site/pages/a.htm" becomes
    // "a.htm".
    Source[frame - 1]->setText(QFileInfo(path).fileName());
}

void TFormFrames::BasicFrameset()
{
    FramesetSpec in;
    // 4 is tested before 3, and two frames is the fallback, the same rule updateFrameGroups uses.
    in.frameCount = Frames4->isChecked() ? 4 : Frames3->isChecked() ? 3 : 2;
    in.borders = Borders->isChecked();
    in.english = Sprache != 0;
    // All four frames are copied whatever the layout, and frameCount alone decides how many the
    // page uses.
    for (int k = 0; k < 4; ++k) {
        in.frames[k].source = Source[k]->text();
        in.frames[k].marginWidth = EditWidth[k]->text();
        in.frames[k].marginHeight = EditHeight[k]->text();
        in.frames[k].scrolling = Scrolling[k]->currentText();
        in.frames[k].noResize = Noresize[k]->isChecked();
    }
    FrameSeite = BasicFramesetPage(in);
}

// ---- Inline frame ----------------------------------------------------------

TFormIFrame::TFormIFrame(Prompts* prompts, QWidget* parent)
    : DialogBase(parent, kFramesHelpTopic), prompts_(prompts)
{
    setObjectName(QStringLiteral("FormIFrame"));
    setWindowTitle(QStringLiteral("iFrame"));
    GridRows rows(new QGridLayout(this), 3);
    EditName = rows.addEdit(Label1, "Label1", "Name", "EditName", "Inline Page");
    EditBreite = rows.addEdit(Label2, "Label2", "Width", "EditBreite", "400");
    EditHohe = rows.addEdit(Label3, "Label3", "Height", "EditHohe", "400");
    BitBtn3 = named<QPushButton>(QStringLiteral("BitBtn3"), QStringLiteral("..."));
    // The default source "Seite.htm" and the other defaults here repeat the IFrameSpec defaults.
    EditSource = rows.addEdit(Label4, "Label4", "Quelle/URL", "EditSource", "Seite.htm", BitBtn3);
    const OkCancel buttons = okCancelRow({.helpOf = this});
    BitBtn1 = buttons.ok;
    BitBtn2 = buttons.cancel;
    SpeedButton1 = buttons.help;
    rows.addWide(buttons.row);

    // As in the frameset dialog, the code is built before accept() so the caller finds it in
    // iFrameSource.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        MakeFrame();
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Same rule as OpenSourceFile: a missing Prompts object or a cancelled choice leaves the box
    // unchanged, otherwise only the file name is kept.
    connect(BitBtn3, &QPushButton::clicked, this, [this] {
        if (!prompts_) return;
        Prompts::FileRequest request;
        request.caption = windowTitle();
        const QString path = prompts_->openFile(request);
        if (!path.isEmpty()) EditSource->setText(QFileInfo(path).fileName());
    });
}

TFormIFrame* TFormIFrame::of(AppContext& context)
{
    return contextDialog<TFormIFrame>(context, [&context] {
        return new TFormIFrame(&context.prompts(), context.dialogParent());
    });
}

void TFormIFrame::FormShow()
{
    // Cleared on each show so that a cancel leaves iFrameSource empty.
    iFrameSource.clear();
    const bool en = Sprache != 0;
    applyHints({{Label1, EditName, "Name des iFrames", "Name of the iframe"},
                {Label2, EditBreite, "Breite angeben", "Width"},
                {Label3, EditHohe, "Höhe angeben", "Height"},
                {Label4, EditSource, "Datei/Url angeben, die im iFrame angezeigt werden soll", "Resource/Url"}},
               en);
    setCaptions(en, {{Label4, {"Quelle/URL", "Resource/Url"}}, {BitBtn2, kCancelCaption}});
}

void TFormIFrame::MakeFrame()
{
    // The brace list follows IFrameSpec's field order (name, width, height, source), so reordering
    // either one swaps values in the tag.
    iFrameSource = IFrameCode({EditName->text(), EditBreite->text(), EditHohe->text(), EditSource->text()});
}
