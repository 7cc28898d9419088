#include "dialogs/input_dialog.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/app_context.h"
#include "dialogs/dialog_parts.h"
#include "app/prompts.h"
#include "dialogs/input_code.h"

namespace {

constexpr int kFormsHelpTopic = 150;

QLabel* namedLabel(const QString& name, const QString& text)
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    return l;
}

QLineEdit* namedEdit(const QString& name, const QString& text)
{
    auto* e = new QLineEdit(text);
    e->setObjectName(name);
    return e;
}

}  // namespace

TFormInput::TFormInput(Prompts* prompts, QWidget* parent) : QDialog(parent), prompts_(prompts)
{
    setObjectName(QStringLiteral("FormInput"));
    setWindowTitle(QStringLiteral("Input"));
    auto* g = new QGridLayout(this);
    Label1 = namedLabel(QStringLiteral("Label1"), QStringLiteral("Name"));
    Label2 = namedLabel(QStringLiteral("Label2"), QStringLiteral("Size"));
    Label3 = namedLabel(QStringLiteral("Label3"), QStringLiteral("MaxLength"));
    Label4 = namedLabel(QStringLiteral("Label4"), QStringLiteral("Type"));
    Label5 = namedLabel(QStringLiteral("Label5"), QStringLiteral("Value/Alt"));
    Label6 = namedLabel(QStringLiteral("Label6"), QStringLiteral("onclick"));
    Label7 = namedLabel(QStringLiteral("Label7"), QStringLiteral("Grafik Schaltfläche"));
    EditName = namedEdit(QStringLiteral("EditName"), QStringLiteral("Input1"));
    EditSize = namedEdit(QStringLiteral("EditSize"), QStringLiteral("50"));
    EditLength = namedEdit(QStringLiteral("EditLength"), QStringLiteral("50"));
    ComboBoxType = new QComboBox;
    ComboBoxType->setObjectName(QStringLiteral("ComboBoxType"));
    ComboBoxType->setEditable(true);
    ComboBoxType->addItems(InputTypeNames());
    ComboBoxType->setCurrentIndex(0);
    EditValue = namedEdit(QStringLiteral("EditValue"), QStringLiteral("Default text"));
    EditClick = namedEdit(QStringLiteral("EditClick"), QStringLiteral("alert('Use JavaScript');"));
    EditImage = namedEdit(QStringLiteral("EditImage"), QString());
    BitBtn1 = new QPushButton(QStringLiteral("..."));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));

    g->addWidget(Label4, 0, 0);
    g->addWidget(ComboBoxType, 0, 1, 1, 2);
    g->addWidget(Label1, 1, 0);
    g->addWidget(EditName, 1, 1, 1, 2);
    g->addWidget(Label2, 2, 0);
    g->addWidget(EditSize, 2, 1, 1, 2);
    g->addWidget(Label3, 3, 0);
    g->addWidget(EditLength, 3, 1, 1, 2);
    g->addWidget(Label5, 4, 0);
    g->addWidget(EditValue, 4, 1, 1, 2);
    g->addWidget(Label6, 5, 0);
    g->addWidget(EditClick, 5, 1, 1, 2);
    g->addWidget(Label7, 6, 0);
    g->addWidget(EditImage, 6, 1);
    g->addWidget(BitBtn1, 6, 2);

    auto* buttons = new QHBoxLayout;
    addOkCancel(buttons, BitBtn2, "BitBtn2", BitBtn3, "BitBtn3", QStringLiteral("Abbrechen"));
    g->addLayout(buttons, 7, 0, 1, 3);

    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        MakeCode();
        accept();
    });
    connect(BitBtn3, &QPushButton::clicked, this, &TFormInput::reject);
    connect(ComboBoxType, &QComboBox::activated, this, &TFormInput::ComboBoxTypeChange);
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        if (!prompts_) return;
        Prompts::FileRequest request;
        request.caption = windowTitle();
        request.filter = QStringLiteral(
            "Pictures(*.gif,*.jpg,*.png,*.bmp ...)|*.gif;*jpg;*.jpeg;*.png;*.bmp;*.ico;*.pcx;*.ani;*.wmf;*.cur|"
            "All(*.*)|*.*");
        const QString path = prompts_->openFile(request);
        if (!path.isEmpty()) EditImage->setText(QFileInfo(path).fileName());
    });
}

TFormInput* TFormInput::of(AppContext& context)
{
    return &context.dialog<TFormInput>([&context] {
        auto* d = new TFormInput(&context.prompts(), context.dialogParent());
        connect(d, &TFormInput::helpRequested, &context, &AppContext::showHelpTopic);
        return d;
    });
}

void TFormInput::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFormInput::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        emit helpRequested(kFormsHelpTopic);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormInput::reject()
{
    HTMCode.clear();
    QDialog::reject();
}

void TFormInput::FormShow()
{
    const bool en = Sprache != 0;
    applyHints(
        {
            {Label1, EditName, "Name des Feldes", "Name attribute"},
            {Label2, EditSize, "Grösse", "Size"},
            {Label3, EditLength, "Maximale Anzahl Zeichen", "Max length(number of characters)"},
            {Label4, ComboBoxType, "Typ des Feldes", "Type attribute"},
            {Label5, EditValue, "Wert", "Value"},
            {Label6, EditClick, "OnClick Ereignis definieren", "Define OnClick event"},
            {Label7, EditImage, "Bild für Schaltfläche verwenden (optional)", "Use button image (optional)"},
        },
        en);
    Label7->setText(en ? QStringLiteral("Button graphics") : QStringLiteral("Grafik Schaltfläche"));
    BitBtn3->setText(en ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"));
    HTMCode.clear();
    if (InpTyp >= 0 && InpTyp < ComboBoxType->count()) ComboBoxType->setCurrentIndex(InpTyp);
    ComboBoxTypeChange();
}

void TFormInput::ComboBoxTypeChange()
{
    // A typed type that is no item counts as "other", like a text area.
    int index = ComboBoxType->currentIndex();
    if (index >= 0 && ComboBoxType->itemText(index) != ComboBoxType->currentText()) index = -1;
    const InputTypeDefaults d = InputDefaultsForIndex(index);
    Label2->setText(d.textareaLabels ? QStringLiteral("Cols") : QStringLiteral("Size"));
    Label3->setText(d.textareaLabels ? QStringLiteral("Rows") : QStringLiteral("MaxLength"));
    EditLength->setText(d.length);
    EditName->setText(d.name);
}

void TFormInput::MakeCode()
{
    HTMCode = InputCode({EditName->text(), EditSize->text(), EditLength->text(), ComboBoxType->currentText(),
                         EditValue->text(), EditClick->text(), EditImage->text(), NotInput});
}
