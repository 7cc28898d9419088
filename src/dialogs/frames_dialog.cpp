#include "dialogs/frames_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "dialogs/dialog_parts.h"
#include "app/prompts.h"
#include "dialogs/frames_code.h"

namespace {

constexpr int kFramesHelpTopic = 210;

// A small picture of a layout: rectangles in a 60 x 44 frame.
QPixmap layoutPicture(int frames)
{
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
        p.drawLine(frames == 4 ? 24 : 18, 9, frames == 4 ? 24 : 18, bottom);
    }
    return pix;
}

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

QLabel* namedLabel(const QString& name, const QString& text)
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    return l;
}

}  // namespace

TFormFrames::TFormFrames(Prompts* prompts, QWidget* parent) : QDialog(parent), prompts_(prompts)
{
    setObjectName(QStringLiteral("FormFrames"));
    setWindowTitle(QStringLiteral("Frameset"));
    auto* main = new QVBoxLayout(this);

    auto* layouts = new QHBoxLayout;
    Frames2 = new QRadioButton(QStringLiteral("2 Frames"));
    Frames2->setObjectName(QStringLiteral("Frames2"));
    Frames3 = new QRadioButton(QStringLiteral("3 Frames"));
    Frames3->setObjectName(QStringLiteral("Frames3"));
    Frames4 = new QRadioButton(QStringLiteral("4 Frames"));
    Frames4->setObjectName(QStringLiteral("Frames4"));
    Frames2->setChecked(true);
    layouts->addWidget(layoutChoice(Frames2, 2));
    layouts->addWidget(layoutChoice(Frames3, 3));
    layouts->addWidget(layoutChoice(Frames4, 4));
    Borders = new QCheckBox(QStringLiteral("Rahmen"));
    Borders->setObjectName(QStringLiteral("Borders"));
    Borders->setChecked(true);
    layouts->addWidget(Borders);
    layouts->addStretch();
    main->addLayout(layouts);

    auto* groups = new QGridLayout;
    for (int k = 0; k < 4; ++k) {
        const QString n = QString::number(k + 1);
        Frame[k] = new QGroupBox(QStringLiteral("Frame") + n);
        Frame[k]->setObjectName(QStringLiteral("GroupFrame") + n);
        auto* g = new QGridLayout(Frame[k]);
        Noresize[k] = new QCheckBox(QStringLiteral("Noresize"));
        Noresize[k]->setObjectName(QStringLiteral("Noresize") + n);
        Noresize[k]->setChecked(true);
        LabelHeight[k] = namedLabel(QStringLiteral("LabelHeight") + n, QStringLiteral("MarginHeight"));
        EditHeight[k] = new QLineEdit(QStringLiteral("5"));
        EditHeight[k]->setObjectName(QStringLiteral("EditHeight") + n);
        LabelWidth[k] = namedLabel(QStringLiteral("LabelWidth") + n, QStringLiteral("MarginWidth"));
        EditWidth[k] = new QLineEdit(QStringLiteral("5"));
        EditWidth[k]->setObjectName(QStringLiteral("EditWidth") + n);
        LabelScrolling[k] = namedLabel(QStringLiteral("LabelScrolling") + n, QStringLiteral("Scrolling"));
        Scrolling[k] = new QComboBox;
        Scrolling[k]->setObjectName(QStringLiteral("Scrolling") + n);
        Scrolling[k]->setEditable(true);
        Scrolling[k]->addItems({QStringLiteral("auto"), QStringLiteral("yes"), QStringLiteral("no")});
        BtnSource[k] = new QPushButton(QStringLiteral("Quelle"));
        BtnSource[k]->setObjectName(QStringLiteral("BtnSource") + n);
        Source[k] = new QLineEdit(QStringLiteral("Frame%1.htm").arg(k + 1));
        Source[k]->setObjectName(QStringLiteral("Source") + n);
        g->addWidget(Noresize[k], 0, 0, 1, 2);
        g->addWidget(LabelHeight[k], 1, 0);
        g->addWidget(EditHeight[k], 1, 1);
        g->addWidget(LabelWidth[k], 2, 0);
        g->addWidget(EditWidth[k], 2, 1);
        g->addWidget(LabelScrolling[k], 3, 0);
        g->addWidget(Scrolling[k], 3, 1);
        g->addWidget(BtnSource[k], 4, 0);
        g->addWidget(Source[k], 4, 1);
        groups->addWidget(Frame[k], k / 2, k % 2);
        connect(BtnSource[k], &QPushButton::clicked, this, [this, k] { OpenSourceFile(k + 1); });
    }
    main->addLayout(groups);

    auto* buttons = new QHBoxLayout;
    SpeedButton1 = new QToolButton;
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("?"));
    addOkCancel(buttons, BitBtn1, "BitBtn1", BitBtn2, "BitBtn2", QStringLiteral("Abbrechen"), SpeedButton1);
    main->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        BasicFrameset();
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { emit helpRequested(kFramesHelpTopic); });
    for (QRadioButton* r : {Frames2, Frames3, Frames4})
        connect(r, &QRadioButton::toggled, this, &TFormFrames::updateFrameGroups);
    updateFrameGroups();
}

TFormFrames* TFormFrames::of(AppContext& context)
{
    return &context.dialog<TFormFrames>([&context] {
        auto* d = new TFormFrames(&context.prompts(), context.dialogParent());
        connect(d, &TFormFrames::helpRequested, &context, &AppContext::showHelpTopic);
        return d;
    });
}

void TFormFrames::updateFrameGroups()
{
    // Only the frames of the chosen layout are read; the others are shown but not editable.
    const int count = Frames4->isChecked() ? 4 : Frames3->isChecked() ? 3 : 2;
    for (int k = 0; k < 4; ++k) Frame[k]->setEnabled(k < count);
}

void TFormFrames::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFormFrames::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        emit helpRequested(kFramesHelpTopic);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormFrames::FormShow()
{
    FrameSeite.clear();
    const bool en = Sprache != 0;
    for (int k = 0; k < 4; ++k) {
        Noresize[k]->setToolTip(en ? QStringLiteral("Not resizeable") : QStringLiteral("Grösse kann nicht verändert werden"));
        const QString height = en ? QStringLiteral("Margin height") : QStringLiteral("Randhöhe");
        LabelHeight[k]->setToolTip(height);
        EditHeight[k]->setToolTip(height);
        const QString width = en ? QStringLiteral("Margin width") : QStringLiteral("Randbreite");
        LabelWidth[k]->setToolTip(width);
        EditWidth[k]->setToolTip(width);
        const QString scrolling = en ? QStringLiteral("Scrollbars on/off") : QStringLiteral("Scrollbalken ein/aus");
        LabelScrolling[k]->setToolTip(scrolling);
        Scrolling[k]->setToolTip(scrolling);
        BtnSource[k]->setText(en ? QStringLiteral("Source") : QStringLiteral("Quelle"));
        BtnSource[k]->setToolTip(en ? QStringLiteral("Url/File to be loaded into the frame")
                                    : QStringLiteral("Datei angeben, die im aktuellen Frame angezeigt werden soll"));
    }
    Borders->setText(en ? QStringLiteral("Border") : QStringLiteral("Rahmen"));
    Borders->setToolTip(en ? QStringLiteral("Show borders") : QStringLiteral("Rahmen anzeigen"));
    BitBtn2->setText(en ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"));
}

void TFormFrames::OpenSourceFile(int frame)
{
    if (frame < 1 || frame > 4 || !prompts_) return;
    Prompts::FileRequest request;
    request.caption = windowTitle();
    const QString path = prompts_->openFile(request);
    if (path.isEmpty()) return;
    Source[frame - 1]->setText(QFileInfo(path).fileName());
}

void TFormFrames::BasicFrameset()
{
    FramesetSpec in;
    in.frameCount = Frames4->isChecked() ? 4 : Frames3->isChecked() ? 3 : 2;
    in.borders = Borders->isChecked();
    in.english = Sprache != 0;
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

TFormIFrame::TFormIFrame(Prompts* prompts, QWidget* parent) : QDialog(parent), prompts_(prompts)
{
    setObjectName(QStringLiteral("FormIFrame"));
    setWindowTitle(QStringLiteral("iFrame"));
    auto* g = new QGridLayout(this);
    Label1 = namedLabel(QStringLiteral("Label1"), QStringLiteral("Name"));
    Label2 = namedLabel(QStringLiteral("Label2"), QStringLiteral("Width"));
    Label3 = namedLabel(QStringLiteral("Label3"), QStringLiteral("Height"));
    Label4 = namedLabel(QStringLiteral("Label4"), QStringLiteral("Quelle/URL"));
    EditName = new QLineEdit(QStringLiteral("Inline Page"));
    EditName->setObjectName(QStringLiteral("EditName"));
    EditBreite = new QLineEdit(QStringLiteral("400"));
    EditBreite->setObjectName(QStringLiteral("EditBreite"));
    EditHohe = new QLineEdit(QStringLiteral("400"));
    EditHohe->setObjectName(QStringLiteral("EditHohe"));
    EditSource = new QLineEdit(QStringLiteral("Seite.htm"));
    EditSource->setObjectName(QStringLiteral("EditSource"));
    BitBtn3 = new QPushButton(QStringLiteral("..."));
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    g->addWidget(Label1, 0, 0);
    g->addWidget(EditName, 0, 1, 1, 2);
    g->addWidget(Label2, 1, 0);
    g->addWidget(EditBreite, 1, 1, 1, 2);
    g->addWidget(Label3, 2, 0);
    g->addWidget(EditHohe, 2, 1, 1, 2);
    g->addWidget(Label4, 3, 0);
    g->addWidget(EditSource, 3, 1);
    g->addWidget(BitBtn3, 3, 2);

    auto* buttons = new QHBoxLayout;
    SpeedButton1 = new QToolButton;
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("?"));
    addOkCancel(buttons, BitBtn1, "BitBtn1", BitBtn2, "BitBtn2", QStringLiteral("Abbrechen"), SpeedButton1);
    g->addLayout(buttons, 4, 0, 1, 3);

    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        MakeFrame();
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { emit helpRequested(kFramesHelpTopic); });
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
    return &context.dialog<TFormIFrame>([&context] {
        auto* d = new TFormIFrame(&context.prompts(), context.dialogParent());
        connect(d, &TFormIFrame::helpRequested, &context, &AppContext::showHelpTopic);
        return d;
    });
}

void TFormIFrame::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFormIFrame::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        emit helpRequested(kFramesHelpTopic);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormIFrame::FormShow()
{
    iFrameSource.clear();
    const bool en = Sprache != 0;
    const QString name = en ? QStringLiteral("Name of the iframe") : QStringLiteral("Name des iFrames");
    Label1->setToolTip(name);
    EditName->setToolTip(name);
    const QString width = en ? QStringLiteral("Width") : QStringLiteral("Breite angeben");
    Label2->setToolTip(width);
    EditBreite->setToolTip(width);
    const QString height = en ? QStringLiteral("Height") : QStringLiteral("Höhe angeben");
    Label3->setToolTip(height);
    EditHohe->setToolTip(height);
    const QString source = en ? QStringLiteral("Resource/Url")
                              : QStringLiteral("Datei/Url angeben, die im iFrame angezeigt werden soll");
    Label4->setToolTip(source);
    EditSource->setToolTip(source);
    Label4->setText(en ? QStringLiteral("Resource/Url") : QStringLiteral("Quelle/URL"));
    BitBtn2->setText(en ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"));
}

void TFormIFrame::MakeFrame()
{
    iFrameSource = IFrameCode({EditName->text(), EditBreite->text(), EditHohe->text(), EditSource->text()});
}
