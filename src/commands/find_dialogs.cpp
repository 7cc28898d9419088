#include "commands/find_dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* makeButton(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TFindDialog::TFindDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FindDialog1"));
    setModal(false);
    label_ = new QLabel(this);
    EditFind = new QLineEdit(this);
    EditFind->setObjectName(QStringLiteral("EditFind"));
    label_->setBuddy(EditFind);
    CheckMatchCase = new QCheckBox(this);
    CheckMatchCase->setObjectName(QStringLiteral("CheckMatchCase"));
    CheckWholeWord = new QCheckBox(this);
    CheckWholeWord->setObjectName(QStringLiteral("CheckWholeWord"));
    ButtonFindNext = makeButton(this, "ButtonFindNext");
    // Enter in the boxes reaches the dialog, which clicks its default button once.
    ButtonFindNext->setDefault(true);
    ButtonCancel = makeButton(this, "ButtonCancel");

    auto* grid = new QGridLayout(this);
    grid->addWidget(label_, 0, 0);
    grid->addWidget(EditFind, 0, 1);
    grid->addWidget(ButtonFindNext, 0, 2);
    grid->addWidget(CheckWholeWord, 1, 0, 1, 2);
    grid->addWidget(ButtonCancel, 1, 2);
    grid->addWidget(CheckMatchCase, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    connect(ButtonFindNext, &QPushButton::clicked, this, [this] {
        if (!EditFind->text().isEmpty()) emit find();
    });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::close);
    applyLanguage();
}

void TFindDialog::applyLanguage()
{
    const bool en = Sprache != 0;
    setWindowTitle(en ? QStringLiteral("Find") : QStringLiteral("Suchen"));
    label_->setText(en ? QStringLiteral("Fi&nd what:") : QStringLiteral("Such&en nach:"));
    CheckMatchCase->setText(en ? QStringLiteral("Match &case") : QStringLiteral("&Groß-/Kleinschreibung"));
    CheckWholeWord->setText(en ? QStringLiteral("Match &whole word only") : QStringLiteral("Nur ganzes W&ort suchen"));
    ButtonFindNext->setText(en ? QStringLiteral("&Find Next") : QStringLiteral("&Weitersuchen"));
    ButtonCancel->setText(en ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"));
}

QString TFindDialog::findText() const { return EditFind->text(); }
void TFindDialog::setFindText(const QString& text) { EditFind->setText(text); }
bool TFindDialog::matchCase() const { return CheckMatchCase->isChecked(); }
bool TFindDialog::wholeWord() const { return CheckWholeWord->isChecked(); }

TReplaceDialog::TReplaceDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReplaceDialog1"));
    setModal(false);
    findLabel_ = new QLabel(this);
    replaceLabel_ = new QLabel(this);
    EditFind = new QLineEdit(this);
    EditFind->setObjectName(QStringLiteral("EditFind"));
    EditReplace = new QLineEdit(this);
    EditReplace->setObjectName(QStringLiteral("EditReplace"));
    findLabel_->setBuddy(EditFind);
    replaceLabel_->setBuddy(EditReplace);
    CheckMatchCase = new QCheckBox(this);
    CheckMatchCase->setObjectName(QStringLiteral("CheckMatchCase"));
    ButtonFindNext = makeButton(this, "ButtonFindNext");
    ButtonFindNext->setDefault(true);
    ButtonReplace = makeButton(this, "ButtonReplace");
    ButtonReplaceAll = makeButton(this, "ButtonReplaceAll");
    ButtonCancel = makeButton(this, "ButtonCancel");

    auto* grid = new QGridLayout(this);
    grid->addWidget(findLabel_, 0, 0);
    grid->addWidget(EditFind, 0, 1);
    grid->addWidget(ButtonFindNext, 0, 2);
    grid->addWidget(replaceLabel_, 1, 0);
    grid->addWidget(EditReplace, 1, 1);
    grid->addWidget(ButtonReplace, 1, 2);
    grid->addWidget(ButtonReplaceAll, 2, 2);
    grid->addWidget(CheckMatchCase, 3, 0, 1, 2);
    grid->addWidget(ButtonCancel, 3, 2);
    grid->setColumnStretch(1, 1);

    connect(ButtonFindNext, &QPushButton::clicked, this, [this] {
        if (!EditFind->text().isEmpty()) emit find();
    });
    connect(ButtonReplace, &QPushButton::clicked, this, [this] { emit replace(false); });
    connect(ButtonReplaceAll, &QPushButton::clicked, this, [this] { emit replace(true); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::close);
    auto enable = [this] {
        const bool any = !EditFind->text().isEmpty();
        ButtonFindNext->setEnabled(any);
        ButtonReplace->setEnabled(any);
        ButtonReplaceAll->setEnabled(any);
    };
    connect(EditFind, &QLineEdit::textChanged, this, enable);
    enable();
    applyLanguage();
}

void TReplaceDialog::applyLanguage()
{
    const bool en = Sprache != 0;
    setWindowTitle(en ? QStringLiteral("Replace") : QStringLiteral("Ersetzen"));
    findLabel_->setText(en ? QStringLiteral("Fi&nd what:") : QStringLiteral("Such&en nach:"));
    replaceLabel_->setText(en ? QStringLiteral("Re&place with:") : QStringLiteral("Ersetzen &durch:"));
    CheckMatchCase->setText(en ? QStringLiteral("Match &case") : QStringLiteral("&Groß-/Kleinschreibung"));
    ButtonFindNext->setText(en ? QStringLiteral("&Find Next") : QStringLiteral("&Weitersuchen"));
    ButtonReplace->setText(en ? QStringLiteral("&Replace") : QStringLiteral("&Ersetzen"));
    ButtonReplaceAll->setText(en ? QStringLiteral("Replace &All") : QStringLiteral("&Alle ersetzen"));
    ButtonCancel->setText(en ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"));
}

QString TReplaceDialog::findText() const { return EditFind->text(); }
void TReplaceDialog::setFindText(const QString& text) { EditFind->setText(text); }
QString TReplaceDialog::replaceText() const { return EditReplace->text(); }
void TReplaceDialog::setReplaceText(const QString& text) { EditReplace->setText(text); }
bool TReplaceDialog::matchCase() const { return CheckMatchCase->isChecked(); }
