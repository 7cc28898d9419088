#include "dialogs/link_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/app_context.h"

TFormSettings::TFormSettings(AppContext& context) : QDialog(context.dialogParent()), context_(context), texts_(linkTexts(0))
{
    setObjectName(QStringLiteral("FormSettings"));
    setWindowTitle(QStringLiteral("HTML Link erstellen"));
    setModal(true);

    GroupBox1 = new QGroupBox(QStringLiteral("Protokoll"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto makeRadio = [this](const char* name, const char* text) {
        auto* r = new QRadioButton(QString::fromUtf8(text), GroupBox1);
        r->setObjectName(QLatin1String(name));
        return r;
    };
    RadioButton1 = makeRadio("RadioButton1", "http");
    RadioButton2 = makeRadio("RadioButton2", "mailto");
    RadioButton3 = makeRadio("RadioButton3", "anchor");
    RadioButton4 = makeRadio("RadioButton4", "ohne");
    RadioButton1->setChecked(true);
    auto* radios = new QHBoxLayout(GroupBox1);
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) radios->addWidget(r);

    Label1 = new QLabel(QStringLiteral("Url"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    EditName = new QLineEdit(this);
    EditName->setObjectName(QStringLiteral("EditName"));
    Label2 = new QLabel(QStringLiteral("Description"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    EditColor = new QLineEdit(this);
    EditColor->setObjectName(QStringLiteral("EditColor"));
    EditMyTitle = new QLineEdit(this);
    EditMyTitle->setObjectName(QStringLiteral("EditMyTitle"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems({"_blank", "_self", "_top", "_parent"});

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Abbrechen"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);

    auto* fields = new QFormLayout;
    fields->addRow(Label1, EditName);
    fields->addRow(Label2, EditColor);
    fields->addRow(QStringLiteral("Title"), EditMyTitle);
    fields->addRow(QStringLiteral("Target"), ComboBox1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* main = new QVBoxLayout(this);
    main->addWidget(GroupBox1);
    main->addLayout(fields);
    main->addLayout(buttons);

    connect(RadioButton1, &QRadioButton::clicked, this, &TFormSettings::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &TFormSettings::RadioButton2Click);
    connect(RadioButton3, &QRadioButton::clicked, this, &TFormSettings::RadioButton3Click);
    connect(RadioButton4, &QRadioButton::clicked, this, &TFormSettings::RadioButton4Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormSettings::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormSettings::BitBtn2Click);
}

TFormSettings& TFormSettings::instance(AppContext& context)
{
    return context.dialog<TFormSettings>([&context] { return new TFormSettings(context); });
}

void TFormSettings::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFormSettings::FormShow()
{
    LinkStart.clear();
    const bool de = DLanguage == 0;
    texts_ = linkTexts(DLanguage);
    setWindowTitle(de ? QStringLiteral("HTML Link erstellen") : QStringLiteral("Create link"));
    GroupBox1->setTitle(de ? QStringLiteral("Protokoll") : QStringLiteral("Protocol"));
    RadioButton4->setText(de ? QStringLiteral("ohne") : QStringLiteral("none"));
    BitBtn2->setText(de ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel"));
    RadioButton1->setToolTip(de ? QStringLiteral("Verlinken auf URL") : QStringLiteral("Link to URL"));
    RadioButton2->setToolTip(de ? QStringLiteral("Maillink") : QStringLiteral("Mail link"));
    RadioButton3->setToolTip(de ? QStringLiteral("Kapitel/Abschnitt der aktuellen Seite verlinken")
                                : QStringLiteral("Link to chapter of the current document"));
    RadioButton4->setToolTip(de ? QStringLiteral("Ohne Angaben") : QStringLiteral("No speci" "fication"));

    switch (LinkTyp) {
    case 0:
    case 1:
        RadioButton1Click();
        RadioButton1->setChecked(true);
        break;
    case 2:
        RadioButton2->setChecked(true);
        RadioButton2Click();
        break;
    case 3:
        RadioButton3->setChecked(true);
        RadioButton3Click();
        break;
    default:
        break;
    }
    EditMyTitle->clear();
    EditName->setFocus();
}

void TFormSettings::RadioButton1Click()
{
    ComboBox1->setEnabled(true);
    Label1->setText(QStringLiteral("Url"));
    ComboBox1->setCurrentIndex(0);
}

void TFormSettings::RadioButton2Click()
{
    Label1->setText(QStringLiteral("Mail"));
    ComboBox1->setEditText(QString());
    ComboBox1->setEnabled(false);
}

void TFormSettings::RadioButton3Click()
{
    Label1->setText(QStringLiteral("#"));
    EditName->setText(texts_.defaultChapterName);
    EditColor->setText(texts_.defaultChapterName);
    EditMyTitle->setText(texts_.chapterTitle);
    ComboBox1->setEditText(QString());
    ComboBox1->setEnabled(false);
}

void TFormSettings::RadioButton4Click()
{
    Label1->setText(QStringLiteral("Url"));
    ComboBox1->setEditText(QString());
    EditName->setText(reduceFileAddress(EditName->text()));
}

int TFormSettings::selectedType() const
{
    if (RadioButton2->isChecked()) return LinkMail;
    if (RadioButton3->isChecked()) return LinkChapter;
    if (RadioButton4->isChecked()) return LinkPlain;
    return LinkWeb;
}

void TFormSettings::BitBtn1Click()
{
    LinkSpec s;
    s.type = selectedType();
    s.address = EditName->text();
    s.text = EditColor->text();
    s.title = EditMyTitle->text();
    s.target = ComboBox1->currentText();
    s.fromBrowser = FromBrowser;

    LinkResult r = buildLink(s, texts_);
    if (r.outcome == LinkResult::AskExternalAddress) {
        if (context_.prompts().message(texts_.externalQuestion, windowTitle(), Prompts::Icon::Confirmation,
                                    Prompts::Buttons::YesNo) != Prompts::Answer::Yes)
            return;
        r = buildLink(s, texts_, true);
    }
    if (EditName->text() != r.address) EditName->setText(r.address);
    if (EditColor->text() != r.text) EditColor->setText(r.text);

    QString problem;
    switch (r.outcome) {
    case LinkResult::MissingAddress: problem = texts_.missingAddress; break;
    case LinkResult::MissingText: problem = texts_.missingText; break;
    case LinkResult::InvalidMail: problem = texts_.invalidMail; break;
    default: break;
    }
    if (!problem.isEmpty()) {
        context_.prompts().show(problem, windowTitle(), Prompts::Icon::None);
        return;
    }
    LinkStart = r.html;
    accept();
}

void TFormSettings::BitBtn2Click()
{
    LinkStart.clear();
    EditName->clear();
    EditColor->clear();
    reject();
}

void TFormSettings::done(int result)
{
    FromBrowser = false;
    QDialog::done(result);
}

void TFormSettings::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        context_.showHelpTopic(140);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        BitBtn2Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
