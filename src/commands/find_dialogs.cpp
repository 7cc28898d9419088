/*
 * Builds the two modeless search dialogs: the find dialog, with search text, match case and whole
 * word, and the replace dialog, with search text, replace text and match case. Both report only
 * through signals. Find Next emits find() only while the search box holds text. The replace
 * dialog's Replace and Replace All emit replace(false) and replace(true). Cancel just closes
 * either dialog. Widgets are created with object names so they can be found by name, and their
 * captions come from applyLanguage(), which must be called again whenever Sprache changes.
 */
#include "commands/find_dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The buttons act only when clicked; Enter in the boxes means the default button.
QPushButton* makeButton(QWidget* parent, const char* name)
{
    // Auto-default is off so that a focused button never becomes the default, and Enter always
    // reaches the one explicit default button (Find Next), even after the user tabs onto Cancel.
    auto* b = named<QPushButton>(QString::fromLatin1(name), parent);
    b->setAutoDefault(false);
    return b;
}

// The captions both dialogs share.
constexpr Caption kFindWhat{"Such&en nach:", "Fi&nd what:"};
constexpr Caption kMatchCase{"&Groß-/Kleinschreibung", "Match &case"};
constexpr Caption kFindNext{"&Weitersuchen", "&Find Next"};

}  // namespace

TFindDialog::TFindDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FindDialog1"));
    // Modeless, so the editor keeps taking input while the dialog is open; callers learn of clicks
    // only through the find and replace signals.
    setModal(false);
    label_ = new QLabel(this);
    EditFind = named<QLineEdit>(QStringLiteral("EditFind"), this);
    // The buddy lets the label's mnemonic, such as the n in "Fi&nd what:", move focus into the
    // search box.
    label_->setBuddy(EditFind);
    CheckMatchCase = named<QCheckBox>(QStringLiteral("CheckMatchCase"), this);
    CheckWholeWord = named<QCheckBox>(QStringLiteral("CheckWholeWord"), this);
    ButtonFindNext = makeButton(this, "ButtonFindNext");
    // Enter in the boxes reaches the dialog, which clicks its default button once.
    ButtonFindNext->setDefault(true);
    ButtonCancel = makeButton(this, "ButtonCancel");

    // Three columns: labels, then the edit box, which takes all extra width through the column
    // stretch, then the buttons; check boxes span the first two columns.
    auto* grid = new QGridLayout(this);
    grid->addWidget(label_, 0, 0);
    grid->addWidget(EditFind, 0, 1);
    grid->addWidget(ButtonFindNext, 0, 2);
    grid->addWidget(CheckWholeWord, 1, 0, 1, 2);
    grid->addWidget(ButtonCancel, 1, 2);
    grid->addWidget(CheckMatchCase, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    // An empty search text emits nothing. Unlike the replace dialog, this button is never
    // disabled, so a click on an empty box simply does nothing.
    connect(ButtonFindNext, &QPushButton::clicked, this, [this] {
        if (!EditFind->text().isEmpty()) emit find();
    });
    // Cancel emits no signal; the typed text and check states stay in the widgets.
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::close);
    // Runs last because it captions every widget created above; Sprache is still 0 here, so the
    // first captions are the German ones.
    applyLanguage();
}

void TFindDialog::applyLanguage()
{
    // A non-zero Sprache picks the second (English) text of each pair, and zero picks the first;
    // the window title is set through the dialog itself.
    setCaptions(Sprache != 0, {{this, {"Suchen", "Find"}},
                               {label_, kFindWhat},
                               {CheckMatchCase, kMatchCase},
                               {CheckWholeWord, {"Nur ganzes W&ort suchen", "Match &whole word only"}},
                               {ButtonFindNext, kFindNext},
                               {ButtonCancel, kCancelCaption}});
}

// The accessors read the widgets live, so they always return what is on screen.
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
    EditFind = named<QLineEdit>(QStringLiteral("EditFind"), this);
    EditReplace = named<QLineEdit>(QStringLiteral("EditReplace"), this);
    findLabel_->setBuddy(EditFind);
    replaceLabel_->setBuddy(EditReplace);
    CheckMatchCase = named<QCheckBox>(QStringLiteral("CheckMatchCase"), this);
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
    // These emit without checking the text; the enable lambda below keeps both buttons disabled
    // while the search box is empty.
    connect(ButtonReplace, &QPushButton::clicked, this, [this] { emit replace(false); });
    connect(ButtonReplaceAll, &QPushButton::clicked, this, [this] { emit replace(true); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::close);
    // Connected to textChanged, which also fires on setFindText, so the buttons follow every edit.
    // It is called once directly because the initially empty box emits no change.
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
    // Same language rule as the find dialog: a non-zero Sprache selects English.
    setCaptions(Sprache != 0, {{this, {"Ersetzen", "Replace"}},
                               {findLabel_, kFindWhat},
                               {replaceLabel_, {"Ersetzen &durch:", "Re&place with:"}},
                               {CheckMatchCase, kMatchCase},
                               {ButtonFindNext, kFindNext},
                               {ButtonReplace, {"&Ersetzen", "&Replace"}},
                               {ButtonReplaceAll, {"&Alle ersetzen", "Replace &All"}},
                               {ButtonCancel, kCancelCaption}});
}

QString TReplaceDialog::findText() const { return EditFind->text(); }
void TReplaceDialog::setFindText(const QString& text) { EditFind->setText(text); }
QString TReplaceDialog::replaceText() const { return EditReplace->text(); }
void TReplaceDialog::setReplaceText(const QString& text) { EditReplace->setText(text); }
bool TReplaceDialog::matchCase() const { return CheckMatchCase->isChecked(); }
