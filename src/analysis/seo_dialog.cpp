#include "analysis/seo_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QLabel* named(QLabel* label, const char* name)
{
    label->setObjectName(QLatin1String(name));
    return label;
}

QLabel* marker(QStyle* style, bool met, const char* name)
{
    auto* l = named(new QLabel, name);
    const QIcon icon = style->standardIcon(met ? QStyle::SP_DialogApplyButton : QStyle::SP_DialogCancelButton);
    l->setPixmap(icon.pixmap(16, 16));
    l->hide();
    return l;
}

// Seventeen blanks before the check boxes' text keep it in the requirement column.
QString boxCaption(bool en)
{
    return QString(17, u' ') + (en ? QStringLiteral("(Should be available)") : QStringLiteral("(Sollte vorhanden sein)"));
}

}  // namespace

TFormSEO::TFormSEO(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSEO"));
    setWindowTitle(QStringLiteral("SEO Check"));
    QStyle* st = style();
    Label1 = named(new QLabel, "Label1");
    Label2 = named(new QLabel, "Label2");
    Label3 = named(new QLabel, "Label3");
    Label4 = named(new QLabel, "Label4");
    Label5 = named(new QLabel, "Label5");
    Label6 = named(new QLabel, "Label6");
    Label7 = named(new QLabel, "Label7");
    Label8 = named(new QLabel, "Label8");
    Label9 = named(new QLabel, "Label9");
    Label10 = named(new QLabel, "Label10");
    Label11 = named(new QLabel, "Label11");
    Label12 = named(new QLabel, "Label12");
    Label13 = named(new QLabel, "Label13");
    ImageTitle1 = marker(st, true, "ImageTitle1");
    ImageTitle2 = marker(st, false, "ImageTitle2");
    ImageText1 = marker(st, true, "ImageText1");
    ImageText2 = marker(st, false, "ImageText2");
    ImageDesc1 = marker(st, true, "ImageDesc1");
    ImageDesc2 = marker(st, false, "ImageDesc2");
    ImageContent1 = marker(st, true, "ImageContent1");
    ImageContent2 = marker(st, false, "ImageContent2");
    ImageKey1 = marker(st, true, "ImageKey1");
    ImageKey2 = marker(st, false, "ImageKey2");
    LabelTitleL = named(new QLabel(QStringLiteral("0")), "LabelTitleL");
    LabelTextL = named(new QLabel(QStringLiteral("0")), "LabelTextL");
    LabelDescL = named(new QLabel(QStringLiteral("0")), "LabelDescL");
    CheckBox1 = new QCheckBox;
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox;
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    LabelProzent = named(new QLabel(QStringLiteral("0%")), "LabelProzent");
    BitBtn1 = new QPushButton(QStringLiteral("OK"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton;
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    auto* grid = new QGridLayout;
    QWidget* rows[][5] = {
        {Label1, Label6, ImageTitle1, ImageTitle2, LabelTitleL},
        {Label2, Label7, ImageText1, ImageText2, LabelTextL},
        {Label3, Label11, ImageDesc1, ImageDesc2, nullptr},
        {Label10, Label8, ImageContent1, ImageContent2, LabelDescL},
        {Label4, Label9, ImageKey1, ImageKey2, nullptr},
        {Label12, CheckBox1, nullptr, nullptr, nullptr},
        {Label13, CheckBox2, nullptr, nullptr, nullptr},
    };
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 5; ++c) {
            if (!rows[r][c]) continue;
            // Both markers of a rule share one cell; only one is ever shown.
            const int column = c >= 3 ? c - 1 : c;
            grid->addWidget(rows[r][c], r, column);
        }
    }
    auto* scoreRow = new QHBoxLayout;
    scoreRow->addWidget(ProgressBar1, 1);
    scoreRow->addWidget(LabelProzent);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn2);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(grid);
    v->addSpacing(8);
    v->addWidget(Label5);
    v->addLayout(scoreRow);
    v->addLayout(buttons);

    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        createMetaTagsChosen = true;
        reject();  // the same result as closing the window
    });
}

void TFormSEO::setResults(const SeoMeasures& m, const SeoRules& rules)
{
    const struct {
        QLabel* met;
        QLabel* notMet;
        bool ok;
    } markers[] = {
        {ImageTitle1, ImageTitle2, rules.title},
        {ImageText1, ImageText2, rules.text},
        {ImageDesc1, ImageDesc2, rules.description},
        {ImageContent1, ImageContent2, rules.descriptionLength},
        {ImageKey1, ImageKey2, rules.keywords},
    };
    for (const auto& mk : markers) {
        mk.met->setVisible(mk.ok);
        mk.notMet->setVisible(!mk.ok);
    }
    LabelTitleL->setText(QString::number(m.titleLength));
    LabelTextL->setText(QString::number(m.textLength));
    LabelDescL->setText(QString::number(m.descriptionLength));
}

int TFormSEO::score() const
{
    int n = 0;
    for (const QLabel* met : {ImageTitle1, ImageText1, ImageDesc1, ImageKey1, ImageContent1})
        if (!met->isHidden()) ++n;
    if (CheckBox1->isChecked()) ++n;
    if (CheckBox2->isChecked()) ++n;
    return SeoScore(n);
}

void TFormSEO::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFormSEO::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        emit helpRequested(220);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormSEO::FormShow()
{
    createMetaTagsChosen = false;
    ProgressBar1->setValue(0);
    LabelProzent->setText(QStringLiteral("0%"));
    CheckBox1->setChecked(false);  // the mobile-version box keeps its state
    const bool en = Language != 0;
    auto word = [en](QLabel* l, const char* english, const char* german) {
        l->setText(QString::fromUtf8(en ? english : german));
    };
    auto hint = [en](QLabel* l, const char* english, const char* german) {
        l->setToolTip(QString::fromUtf8(en ? english : german));
    };
    word(Label1, "Title Length", "Title Länge");
    word(Label2, "Text Length", "Text Länge");
    word(Label3, "Meta Tag Description", "Meta Tag Description");
    word(Label10, "Description Length", "Description Länge");
    word(Label4, "Meta Tag Keywords", "Meta Tag Keywords");
    word(Label12, "Sitemap on web page?", "Sitemap auf Webseite?");
    word(Label13, "Mobile version?", "Mobile Version?");
    word(Label6, "(Should have 30 up to 66 chars)", "(Sollten 30 bis 66 Zeichen sein)");
    word(Label7, "(Should have more than 500 chars)", "(Sollten mehr als 500 Zeichen sein)");
    word(Label11, "(Should be available)", "(Sollte vorhanden sein)");
    word(Label8, "(Should have 130 up to 160 chars)", "(Sollten 130 bis 160 Zeichen sein)");
    word(Label9, "(Should be available)", "(Sollte vorhanden sein)");
    word(Label5, "Search Engine Optimization", "Suchmaschinen-Optimierung");
    CheckBox1->setText(boxCaption(en));
    CheckBox2->setText(boxCaption(en));
    BitBtn2->setText(en ? QStringLiteral("Create META Tags") : QStringLiteral("META Tags erstellen"));
    hint(Label1, "Length of Title Tag should be 30 up to 66 characters",
         "Die Länge des Title Tags im Head sollte zwischen 30 und 66 Zeichen betragen");
    hint(Label2, "Length of page text should be not less than 500 characters",
         "Die Länge des Seitentextes sollte nicht unter 500 Zeichen sein");
    hint(Label3, "Head of your index page should contain Meta Tag Description",
         "Meta Tag Description (Beschreibung) sollte im Head Ihrer Seite vorhanden sein");
    hint(Label10, "Length of description should be 130 up to 160 characters",
         "Die Länge der Seitenbeschreibung sollte zwischen 130 und 160 Zeichen betragen");
    hint(Label4, "Head of your index page should contain Meta Tag Keywords",
         "Meta Tag Keywords (Schüsselwörter) sollte im Head Ihrer Seite vorhanden sein");
    hint(Label12, "A site map should be available online", "Eine Sitemap sollte online verfügbar sein");
    hint(Label13, "An optimized version of your site for mobile devices should be available",
         "Für mobile Endgeräte optimierte Version Ihrer Seite sollte verfügbar sein");
    updateScore();
}

void TFormSEO::CheckBox1Click() { updateScore(); }

void TFormSEO::updateScore()
{
    const int value = score();
    ProgressBar1->setValue(value);
    LabelProzent->setText(QString::number(value) + u'%');
}
