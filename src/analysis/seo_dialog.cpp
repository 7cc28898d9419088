/*
 * Shows the outcome of the search-engine check and a percentage score. setResults shows the met or
 * not-met marker of each of the five measured rules and writes the three measured lengths.
 * FormShow sets the captions in the chosen language, clears the sitemap box and the meta-tag
 * choice, and computes the score. score() reads the rules back from the visible met markers and
 * adds the two check boxes, so it reflects the latest setResults call made before it runs. The
 * create-meta-tags button closes the dialog like cancelling and leaves createMetaTagsChosen set
 * for the caller.
 */
#include "analysis/seo_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kSeoHelpTopic = 220;

// The style's apply icon marks a met rule and its cancel icon an unmet one, at 16 × 16 pixels; the
// label starts hidden until setResults picks one.
QLabel* marker(QStyle* style, bool met, const QString& name)
{
    auto* l = named<QLabel>(name);
    const QIcon icon = style->standardIcon(met ? QStyle::SP_DialogApplyButton : QStyle::SP_DialogCancelButton);
    l->setPixmap(icon.pixmap(16, 16));
    l->hide();
    return l;
}

// This caption pair, German first and English second, serves both presence rules and, through
// boxCaption, both check boxes.
constexpr Caption kAvailable{"(Sollte vorhanden sein)", "(Should be available)"};

// Seventeen blanks before the check boxes' text keep it in the requirement column.
QString boxCaption(bool en) { return QString(17, u' ') + kAvailable.text(en); }

}  // namespace

TFormSEO::TFormSEO(QWidget* parent) : DialogBase(parent, kSeoHelpTopic)
{
    setObjectName(QStringLiteral("FormSEO"));
    setWindowTitle(QStringLiteral("SEO Check"));
    QStyle* st = style();
    QLabel** labels[] = {&Label1, &Label2, &Label3,  &Label4,  &Label5,  &Label6, &Label7,
                         &Label8, &Label9, &Label10, &Label11, &Label12, &Label13};
    for (int i = 0; i < 13; ++i) *labels[i] = named<QLabel>(QStringLiteral("Label%1").arg(i + 1));
    const struct {
        QLabel** met;
        QLabel** notMet;
        const char* name;
    } markers[] = {{&ImageTitle1, &ImageTitle2, "ImageTitle"},
                   {&ImageText1, &ImageText2, "ImageText"},
                   {&ImageDesc1, &ImageDesc2, "ImageDesc"},
                   {&ImageContent1, &ImageContent2, "ImageContent"},
                   {&ImageKey1, &ImageKey2, "ImageKey"}};
    // Each rule gets a marker named with "1" (met) and one with "2" (not met), such as
    // "ImageTitle1" and "ImageTitle2".
    for (const auto& m : markers) {
        *m.met = marker(st, true, QLatin1String(m.name) + u'1');
        *m.notMet = marker(st, false, QLatin1String(m.name) + u'2');
    }
    LabelTitleL = namedLabel(QStringLiteral("LabelTitleL"), QStringLiteral("0"));
    LabelTextL = namedLabel(QStringLiteral("LabelTextL"), QStringLiteral("0"));
    LabelDescL = namedLabel(QStringLiteral("LabelDescL"), QStringLiteral("0"));
    CheckBox1 = named<QCheckBox>(QStringLiteral("CheckBox1"));
    CheckBox2 = named<QCheckBox>(QStringLiteral("CheckBox2"));
    ProgressBar1 = named<QProgressBar>(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    // The bar shows 0 to 100 without text of its own; LabelProzent shows the number.
    ProgressBar1->setTextVisible(false);
    LabelProzent = namedLabel(QStringLiteral("LabelProzent"), QStringLiteral("0%"));
    BitBtn1 = named<QPushButton>(QStringLiteral("BitBtn1"), QStringLiteral("OK"));
    BitBtn1->setDefault(true);
    BitBtn2 = named<QPushButton>(QStringLiteral("BitBtn2"));

    auto* grid = new QGridLayout;
    // Columns are caption, requirement or check box, met marker, not-met marker and measured
    // length; a null entry leaves its cell empty.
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
            // Source columns 3 and 4 move one to the left: both markers go to grid column 2 and
            // the length to column 3.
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
    // Both boxes run the same handler, which only recomputes the score.
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        // Because reject() gives the same result as closing, this flag is the only sign the button
        // was pressed; FormShow clears it.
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
    // After this, exactly one marker of each pair is visible, which score() relies on.
    for (const auto& mk : markers) {
        mk.met->setVisible(mk.ok);
        mk.notMet->setVisible(!mk.ok);
    }
    LabelTitleL->setText(QString::number(m.titleLength));
    LabelTextL->setText(QString::number(m.textLength));
    // The description length shows even when there is no description element, as 0.
    LabelDescL->setText(QString::number(m.descriptionLength));
}

int TFormSEO::score() const
{
    int n = 0;
    // isHidden reads the explicit visibility state, so this works before the dialog is shown.
    // Before any setResults call, all markers are hidden and count nothing.
    for (const QLabel* met : {ImageTitle1, ImageText1, ImageDesc1, ImageKey1, ImageContent1})
        if (!met->isHidden()) ++n;
    // Each checked box counts as one more rule: four rules met plus the sitemap box give 5 × 14 =
    // 70.
    if (CheckBox1->isChecked()) ++n;
    if (CheckBox2->isChecked()) ++n;
    return SeoScore(n);
}

void TFormSEO::FormShow()
{
    createMetaTagsChosen = false;
    ProgressBar1->setValue(0);
    LabelProzent->setText(QStringLiteral("0%"));
    CheckBox1->setChecked(false);  // the mobile-version box keeps its state
    // Any nonzero Language selects English. The caption pairs list German first, while the hint
    // calls take English first.
    const bool en = Language != 0;
    auto hint = [en](QLabel* l, const char* english, const char* german) {
        l->setToolTip(QString::fromUtf8(en ? english : german));
    };
    setCaptions(en, {{Label1, {"Title Länge", "Title Length"}},
                     {Label2, {"Text Länge", "Text Length"}},
                     {Label3, {"Meta Tag Description", "Meta Tag Description"}},
                     {Label10, {"Description Länge", "Description Length"}},
                     {Label4, {"Meta Tag Keywords", "Meta Tag Keywords"}},
                     {Label12, {"Sitemap auf Webseite?", "Sitemap on web page?"}},
                     {Label13, {"Mobile Version?", "Mobile version?"}},
                     {Label6, {"(Sollten 30 bis 66 Zeichen sein)", "(Should have 30 up to 66 chars)"}},
                     {Label7, {"(Sollten mehr als 500 Zeichen sein)", "(Should have more than 500 chars)"}},
                     {Label11, kAvailable},
                     {Label8, {"(Sollten 130 bis 160 Zeichen sein)", "(Should have 130 up to 160 chars)"}},
                     {Label9, kAvailable},
                     {Label5, {"Suchmaschinen-Optimierung", "Search Engine Optimization"}},
                     {BitBtn2, {"META Tags erstellen", "Create META Tags"}}});
    // Through boxCaption, the requirement caption follows seventeen blanks.
    CheckBox1->setText(boxCaption(en));
    CheckBox2->setText(boxCaption(en));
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
    // The score follows the reset, using the markers setResults left visible and the kept state of
    // the mobile box.
    updateScore();
}

void TFormSEO::CheckBox1Click() { updateScore(); }

// The bar and the percent label always show the same value.
void TFormSEO::updateScore()
{
    const int value = score();
    ProgressBar1->setValue(value);
    LabelProzent->setText(QString::number(value) + u'%');
}
