/*
 * Builds and runs the link dialog as a thin widget layer over buildLink. The four type buttons set
 * up the boxes. OK gathers the boxes into a LinkSpec, lets buildLink check it and build the HTML,
 * and shows the message for any failed check. The caller fills LinkTyp, DLanguage and FromBrowser
 * before exec. FormShow reloads the language texts, applies LinkTyp and clears LinkStart, which
 * only a successful OK fills again. done resets FromBrowser, so it holds for a single showing.
 */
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

#include "workbench/app_context.h"

namespace {
constexpr int kLinkHelpTopic = 140;
}  // namespace

TFormSettings::TFormSettings(AppContext& context)
    : DialogBase(context.dialogParent(), kLinkHelpTopic), context_(context), texts_(linkTexts(0))
{
    setObjectName(QStringLiteral("FormSettings"));
    setWindowTitle(QStringLiteral("HTML Link erstellen"));
    setModal(true);

    GroupBox1 = named<QGroupBox>(QStringLiteral("GroupBox1"), QStringLiteral("Protokoll"), this);
    RadioButton1 = named<QRadioButton>(QStringLiteral("RadioButton1"), QStringLiteral("http"), GroupBox1);
    RadioButton2 = named<QRadioButton>(QStringLiteral("RadioButton2"), QStringLiteral("mailto"), GroupBox1);
    RadioButton3 = named<QRadioButton>(QStringLiteral("RadioButton3"), QStringLiteral("anchor"), GroupBox1);
    RadioButton4 = named<QRadioButton>(QStringLiteral("RadioButton4"), QStringLiteral("ohne"), GroupBox1);
    // Web is the initial type; the four buttons share GroupBox1, so checking one unchecks the
    // others.
    RadioButton1->setChecked(true);
    auto* radios = new QHBoxLayout(GroupBox1);
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) radios->addWidget(r);

    Label1 = namedLabel(QStringLiteral("Label1"), QStringLiteral("Url"), this);
    EditName = namedEdit(QStringLiteral("EditName"), {}, this);
    Label2 = namedLabel(QStringLiteral("Label2"), QStringLiteral("Description"), this);
    EditColor = namedEdit(QStringLiteral("EditColor"), {}, this);
    EditMyTitle = namedEdit(QStringLiteral("EditMyTitle"), {}, this);
    // The combo is editable, so the target text may differ from the four items; OK reads
    // currentText.
    ComboBox1 = namedCombo(QStringLiteral("ComboBox1"), {"_blank", "_self", "_top", "_parent"},
                           ComboEdit::EditableUnlisted, this);

    const OkCancel buttons = okCancelRow({.parent = this, .cancelAutoDefault = false});
    BitBtn1 = buttons.ok;
    BitBtn2 = buttons.cancel;

    auto* fields = new QFormLayout;
    fields->addRow(Label1, EditName);
    fields->addRow(Label2, EditColor);
    fields->addRow(QStringLiteral("Title"), EditMyTitle);
    fields->addRow(QStringLiteral("Target"), ComboBox1);
    auto* main = new QVBoxLayout(this);
    main->addWidget(GroupBox1);
    main->addLayout(fields);
    main->addLayout(buttons.row);

    connect(RadioButton1, &QRadioButton::clicked, this, &TFormSettings::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &TFormSettings::RadioButton2Click);
    connect(RadioButton3, &QRadioButton::clicked, this, &TFormSettings::RadioButton3Click);
    connect(RadioButton4, &QRadioButton::clicked, this, &TFormSettings::RadioButton4Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormSettings::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormSettings::BitBtn2Click);
    connectHelp(this, context);
}

TFormSettings& TFormSettings::instance(AppContext& context)
{
    return context.dialog<TFormSettings>([&context] { return new TFormSettings(context); });
}

void TFormSettings::FormShow()
{
    // Cleared first, so the caller finds LinkStart empty unless OK succeeds during this showing.
    LinkStart.clear();
    const bool de = DLanguage == 0;
    // Reloaded on each show, so the messages and chapter defaults follow the caller's DLanguage.
    texts_ = linkTexts(DLanguage);
    setCaptions(!de, {{this, {"HTML Link erstellen", "Create link"}},
                      {GroupBox1, {"Protokoll", "Protocol"}},
                      {RadioButton4, {"ohne", "none"}},
                      {BitBtn2, kCancelCaption}});
    RadioButton1->setToolTip(de ? QStringLiteral("Verlinken auf URL") : QStringLiteral("Link to URL"));
    RadioButton2->setToolTip(de ? QStringLiteral("Maillink") : QStringLiteral("Mail link"));
    RadioButton3->setToolTip(de ? QStringLiteral("Kapitel/Abschnitt der aktuellen Seite verlinken")
                                : QStringLiteral("Link to chapter of the current document"));
    RadioButton4->setToolTip(de ? QStringLiteral("Ohne Angaben") : QStringLiteral("No speci" "fication"));

    // Types 0 and 1 set up web, 2 mail and 3 chapter; any other value leaves the buttons and boxes
    // as the caller set them. The click handlers do not read the buttons, so calling them before
    // or after setChecked gives the same result.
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
        // The chapter setup overwrites any address and text the caller put in with the default
        // chapter name.
        RadioButton3Click();
        break;
    default:
        break;
    }
    // Cleared after the switch, so the chapter title that RadioButton3Click sets for LinkTyp 3
    // does not survive FormShow; a later click on the chapter button does fill it.
    EditMyTitle->clear();
    EditName->setFocus();
}

void TFormSettings::RadioButton1Click()
{
    ComboBox1->setEnabled(true);
    Label1->setText(QStringLiteral("Url"));
    // Choosing web always selects the first target, "_blank".
    ComboBox1->setCurrentIndex(0);
}

void TFormSettings::RadioButton2Click()
{
    Label1->setText(QStringLiteral("Mail"));
    ComboBox1->setEditText(QString());
    // Mail and chapter links take no target. RadioButton1Click enables the combo again, while
    // RadioButton4Click empties it but leaves it enabled or disabled as it was.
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

// If no button is checked, the type counts as web.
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

    // The first call is made without confirmation; on AskExternalAddress the user decides, and a
    // Yes repeats the call with confirmation.
    LinkResult r = buildLink(s, texts_);
    if (r.outcome == LinkResult::AskExternalAddress) {
        if (context_.prompts().message(texts_.externalQuestion, windowTitle(), Prompts::Icon::Confirmation,
                                    Prompts::Buttons::YesNo) != Prompts::Answer::Yes)
            return;
        r = buildLink(s, texts_, true);
    }
    // buildLink may have removed '#' or "mailto:", or emptied both boxes after building a mail
    // link; the boxes are updated even when a check then fails.
    if (EditName->text() != r.address) EditName->setText(r.address);
    if (EditColor->text() != r.text) EditColor->setText(r.text);

    QString problem;
    // Built and AskExternalAddress raise no message; after the confirmed call AskExternalAddress
    // cannot come back.
    switch (r.outcome) {
    case LinkResult::MissingAddress: problem = texts_.missingAddress; break;
    case LinkResult::MissingText: problem = texts_.missingText; break;
    case LinkResult::InvalidMail: problem = texts_.invalidMail; break;
    default: break;
    }
    if (!problem.isEmpty()) {
        // The message leaves the dialog open, so the user can correct the box and press OK again.
        context_.prompts().show(problem, windowTitle(), Prompts::Icon::None);
        return;
    }
    // accept closes through done, which also resets FromBrowser.
    LinkStart = r.html;
    accept();
}

void TFormSettings::BitBtn2Click()
{
    // Cancel also empties the address and the text, so the next showing starts with empty boxes
    // unless the caller fills them.
    LinkStart.clear();
    EditName->clear();
    EditColor->clear();
    reject();
}

void TFormSettings::done(int result)
{
    // accept and reject both end up here, so FromBrowser lasts for one showing only.
    FromBrowser = false;
    QDialog::done(result);
}

void TFormSettings::keyPressEvent(QKeyEvent* event)
{
    // Escape goes through BitBtn2Click, so it clears the boxes and LinkStart just as Cancel does.
    if (event->key() == Qt::Key_Escape) {
        BitBtn2Click();
        return;
    }
    DialogBase::keyPressEvent(event);
}
