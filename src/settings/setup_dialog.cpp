/*
 * The settings dialog: it builds its widgets once and, each time it is shown, fills them through
 * FormShow. FormShow takes the values the boxes hold, reads the settings file of IniPath over them
 * with readSetupLines and shows the result, then loads the spelling and preview choices.
 * PLanguage, Aufloesung and IniPath, and the colour and font boxes, are public inputs set by the
 * caller before exec. OK writes setupLines(values()) to the settings file first; only when that
 * works does it write the spelling and preview choices, fill Schrift, Sgroesse and ZeilenNummern
 * and close. Five colour rows share one index order between boxes, swatches, labels and chooser
 * buttons.
 */
#include "settings/setup_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "workbench/app_context.h"
#include "workbench/color_choice_widget.h"
#include "i18n/messages.h"
#include "preview/preview_text.h"
#include "settings/settings_store.h"
#include "spelling/spelling_settings.h"

namespace {

// Passed to DialogBase as the help topic of this dialog.
constexpr int kSetupHelpTopic = 90;

#ifdef Q_OS_WIN
// Pairs of shown name and pattern separated by bars; Windows offers executables first.
const char* const kProgramFilter = "EXE(*.exe)|*.exe|Alle(*.*)|*.*";
#else
// Programs have no extension here; offer every file first.
const char* const kProgramFilter = "Alle(*)|*|EXE(*.exe)|*.exe";
#endif

}  // namespace

// Widgets are made with object names; captions that depend on the language come from setCaptions
// at the end and again on every show.
TFormSetup::TFormSetup(AppContext& context) : DialogBase(context.dialogParent(), kSetupHelpTopic), context_(context)
{
    setObjectName(QStringLiteral("FormSetup"));
    setModal(true);

    EditFontName = named<QLineEdit>("EditFontName");
    EditFontSize = named<QLineEdit>("EditFontSize");
    EditFontSize->setMaximumWidth(60);
    BitBtn3 = named<QPushButton>("BitBtn3", QStringLiteral("..."));
    Label2 = named<QLabel>("Label2");
    auto* labelSize = named<QLabel>("Label3", QStringLiteral("Größe"));

    GroupBox1 = named<QGroupBox>("GroupBox1");
    RadioButton1 = named<QRadioButton>("RadioButton1");
    RadioButton2 = named<QRadioButton>("RadioButton2");
    // "On" is preselected until showValues sets the stored choice.
    RadioButton1->setChecked(true);
    auto* lineBox = new QHBoxLayout(GroupBox1);
    lineBox->addWidget(RadioButton1);
    lineBox->addWidget(RadioButton2);

    auto* ftpBox = named<QGroupBox>("GroupBox2", QStringLiteral("FTP Login"));
    EditUser = named<QLineEdit>("EditUser");
    MaskEditPass = named<QLineEdit>("MaskEditPass");
    MaskEditPass->setEchoMode(QLineEdit::Password);
    MaskEditPass->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    EditServer = named<QLineEdit>("EditServer");
    CheckAnonym = named<QCheckBox>("CheckAnonym");
    Label5 = named<QLabel>("Label5");
    auto* ftpGrid = new QGridLayout(ftpBox);
    ftpGrid->addWidget(CheckAnonym, 0, 0, 1, 2);
    ftpGrid->addWidget(named<QLabel>("Label4", QStringLiteral("User")), 1, 0);
    ftpGrid->addWidget(EditUser, 1, 1);
    ftpGrid->addWidget(Label5, 2, 0);
    ftpGrid->addWidget(MaskEditPass, 2, 1);
    ftpGrid->addWidget(named<QLabel>("Label7", QStringLiteral("Server")), 3, 0);
    ftpGrid->addWidget(EditServer, 3, 1);

    ComboISO = named<QComboBox>("ComboISO");
    for (const CharsetEntry& c : charsetList()) ComboISO->addItem(c.name);
    // The label shows the region of the first charset until ComboISOChange sets the one chosen.
    LabelIso = named<QLabel>("LabelIso", charsetList().first().region);

    EditBrowser = named<QLineEdit>("EditBrowser");
    BitBtn4 = named<QPushButton>("BitBtn4", QStringLiteral("..."));
    Label6 = named<QLabel>("Label6");
    // The same default the loader uses for a blank client line.
    EditClient = named<QLineEdit>("EditClient", QStringLiteral("explorer.exe"));
    BitBtn10 = named<QPushButton>("BitBtn10", QStringLiteral("..."));

    LabelSpelling = named<QLabel>("LabelSpelling");
    ComboSpelling = named<QComboBox>("ComboSpelling");
    // Three placeholder items whose texts setCaptions fills; their indexes are cast to and from
    // spelling::SpellingLanguage.
    ComboSpelling->addItems({QString(), QString(), QString()});
    LabelPreview = named<QLabel>("LabelPreview");
    ComboPreviewDelay = named<QComboBox>("ComboPreviewDelay");
    // Each item carries its pause in milliseconds as data; 0 means a preview on save, as
    // setCaptions words it.
    for (int ms : preview::delayChoices()) ComboPreviewDelay->addItem(QString(), ms);
    ComboPreviewSplit = named<QComboBox>("ComboPreviewSplit");
    // Index 0 is beside, index 1 below; FormShow and BitBtn1Click rely on this order.
    ComboPreviewSplit->addItems({QString(), QString()});

    GroupBox3 = named<QGroupBox>("GroupBox3");
    EditIdentifier = named<QLineEdit>("EditIdentifier");
    EditParameter = named<QLineEdit>("EditParameter");
    EditValue = named<QLineEdit>("EditValue");
    EditComment = named<QLineEdit>("EditComment");
    EditAnd = named<QLineEdit>("EditAnd");
    Panel1 = named<QFrame>("Panel1");
    Panel2 = named<QFrame>("Panel2");
    Panel3 = named<QFrame>("Panel3");
    Panel4 = named<QFrame>("Panel4");
    Panel5 = named<QFrame>("Panel5");
    BitBtn5 = named<QPushButton>("BitBtn5", QStringLiteral("..."));
    BitBtn6 = named<QPushButton>("BitBtn6", QStringLiteral("..."));
    BitBtn7 = named<QPushButton>("BitBtn7", QStringLiteral("..."));
    BitBtn8 = named<QPushButton>("BitBtn8", QStringLiteral("..."));
    BitBtn9 = named<QPushButton>("BitBtn9", QStringLiteral("..."));
    Label8 = named<QLabel>("Label8");
    Label10 = named<QLabel>("Label10");
    Label12 = named<QLabel>("Label12");
    QLabel* colorLabels[5] = {Label8, named<QLabel>("Label9", QStringLiteral("Parameter")), Label10, Label12,
                              named<QLabel>("Label13", QStringLiteral("Entities"))};
    QPushButton* colorButtons[5] = {BitBtn5, BitBtn6, BitBtn7, BitBtn8, BitBtn9};
    auto* colorGrid = new QGridLayout(GroupBox3);
    for (int i = 0; i < 5; ++i) {
        QLineEdit* box = colorBox(i);
        // Read-only, so a colour value changes only through the chooser button of its row.
        box->setReadOnly(true);
        box->setMinimumWidth(90);
        QFrame* panel = swatch(i);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setFixedSize(24, 20);
        panel->setAutoFillBackground(true);
        colorGrid->addWidget(colorLabels[i], i, 0);
        colorGrid->addWidget(box, i, 1);
        colorGrid->addWidget(panel, i, 2);
        colorGrid->addWidget(colorButtons[i], i, 3);
    }
    for (int i = 0; i < 5; ++i) {
        colorButtons[i]->setToolTip(QStringLiteral("Farbe auswählen"));
        colorButtons[i]->setAutoDefault(false);
        // i is captured by value, so each button opens the chooser for its own row.
        connect(colorButtons[i], &QPushButton::clicked, this, [this, i] { colorButtonClick(i); });
    }

    // The help button is made with the dialog as its parent, so it comes first in the tab order.
    SpeedButton1 = helpButton(this);
    // The help button sits at the left of the OK and Cancel row, and Cancel is kept from becoming
    // the default button.
    const OkCancel buttons = okCancelRow({.cancelText = QString(), .left = SpeedButton1, .cancelAutoDefault = false});
    BitBtn1 = buttons.ok;
    BitBtn2 = buttons.cancel;
    // The browse buttons never become the default button that Enter presses while a box has focus.
    for (QPushButton* b : {BitBtn3, BitBtn4, BitBtn10}) b->setAutoDefault(false);
    for (QPushButton* b : {BitBtn3, BitBtn4, BitBtn10, BitBtn5, BitBtn6, BitBtn7, BitBtn8, BitBtn9})
        b->setFixedWidth(32);
    EditFontName->setMinimumWidth(160);
    EditBrowser->setMinimumWidth(220);

    // Labels in column 0 and fields in column 1; row advances after each filled row.
    auto* grid = new QGridLayout;
    int row = 0;
    grid->addWidget(Label2, row, 0);
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(EditFontName, 1);
    fontRow->addWidget(labelSize);
    fontRow->addWidget(EditFontSize);
    fontRow->addWidget(BitBtn3);
    grid->addLayout(fontRow, row++, 1);
    grid->addWidget(GroupBox1, row++, 0, 1, 2);
    grid->addWidget(named<QLabel>("Label1", QStringLiteral("HTML Charset")), row, 0);
    auto* isoRow = new QHBoxLayout;
    isoRow->addWidget(ComboISO);
    isoRow->addWidget(LabelIso, 1);
    grid->addLayout(isoRow, row++, 1);
    grid->addWidget(Label6, row, 0);
    auto* browserRow = new QHBoxLayout;
    browserRow->addWidget(EditBrowser, 1);
    browserRow->addWidget(BitBtn4);
    grid->addLayout(browserRow, row++, 1);
    grid->addWidget(named<QLabel>("Label11", QStringLiteral("Ftp-Client")), row, 0);
    auto* clientRow = new QHBoxLayout;
    clientRow->addWidget(EditClient, 1);
    clientRow->addWidget(BitBtn10);
    grid->addLayout(clientRow, row++, 1);
    grid->addWidget(LabelSpelling, row, 0);
    grid->addWidget(ComboSpelling, row++, 1);
    grid->addWidget(LabelPreview, row, 0);
    auto* previewRow = new QHBoxLayout;
    previewRow->addWidget(ComboPreviewDelay, 1);
    previewRow->addWidget(ComboPreviewSplit, 1);
    grid->addLayout(previewRow, row++, 1);

    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addLayout(grid);
    left->addWidget(ftpBox);
    left->addStretch(1);
    columns->addLayout(left, 1);
    columns->addWidget(GroupBox3, 1);

    auto* main = new QVBoxLayout(this);
    main->addLayout(columns);
    main->addLayout(buttons.row);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormSetup::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormSetup::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormSetup::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormSetup::BitBtn4Click);
    connect(BitBtn10, &QPushButton::clicked, this, &TFormSetup::BitBtn10Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormSetup::SpeedButton1Click);
    // The slot takes no argument and reads the current index itself.
    connect(ComboISO, &QComboBox::currentIndexChanged, this, &TFormSetup::ComboISOChange);
    connect(CheckAnonym, &QCheckBox::toggled, this, &TFormSetup::CheckAnonymClick);
    connectHelp(this, context);
    setCaptions();
}

// index must be 0 to 4; there is no range check.
QLineEdit* TFormSetup::colorBox(int index) const
{
    QLineEdit* boxes[5] = {EditIdentifier, EditParameter, EditValue, EditComment, EditAnd};
    return boxes[index];
}

QFrame* TFormSetup::swatch(int index) const
{
    QFrame* panels[5] = {Panel1, Panel2, Panel3, Panel4, Panel5};
    return panels[index];
}

// Fills the five colour boxes in row order; swatches are repainted only in FormShow or by the
// chooser.
void TFormSetup::setColorBoxes(const QString (&values)[5])
{
    for (int i = 0; i < 5; ++i) colorBox(i)->setText(values[i]);
}

void TFormSetup::setFontBoxes(const QString& name, const QString& size)
{
    EditFontName->setText(name);
    EditFontSize->setText(size);
}

void TFormSetup::setCaptions()
{
    // Any PLanguage other than 0 gives English captions, matching the 0/1 language values of the
    // settings file.
    const bool en = PLanguage != 0;
    ::setCaptions(en, {{this, {"Einstellungen", "Settings"}},
                       {Label2, {"Schriftgrösse", "Font size"}},
                       {GroupBox1, {"Zeilennummerierung", "Line numbering"}},
                       {RadioButton1, {"An", "On"}},
                       {RadioButton2, {"Aus", "Off"}},
                       {GroupBox3, {"Farben", "Colors"}},
                       {Label8, {"Schlüsselwort", "Keyword"}},
                       {Label10, {"Werte", "Values"}},
                       {Label12, {"Kommentar", "Comment"}},
                       {Label5, {"Passwort", "Password"}},
                       {CheckAnonym, {"Anonym", "Anonymous"}},
                       {Label6, {"Externer Browser", "External browser"}},
                       {BitBtn2, kCancelCaption}});
    BitBtn4->setToolTip(en ? QStringLiteral("Open path") : QStringLiteral("Durchsuchen"));
    LabelSpelling->setText(en ? QStringLiteral("Spelling") : QStringLiteral("Rechtschreibung"));
    ComboSpelling->setItemText(0, en ? QStringLiteral("Automatic") : QStringLiteral("Automatisch"));
    ComboSpelling->setItemText(1, en ? QStringLiteral("German") : QStringLiteral("Deutsch"));
    ComboSpelling->setItemText(2, en ? QStringLiteral("English") : QStringLiteral("Englisch"));
    ComboSpelling->setToolTip(en ? QStringLiteral("Language of text without a lang attribute; Automatic: the language "
                                                  "of the user interface")
                                 : QStringLiteral("Sprache von Text ohne lang-Attribut; Automatisch: die Sprache der "
                                                  "Benutzeroberfläche"));
    LabelPreview->setText(context_.msg(MsgSideBySide));
    for (int i = 0; i < ComboPreviewDelay->count(); ++i) {
        // A pause of 750 reads as the after-milliseconds message with 750 filled in; 0 reads as
        // the on-save message.
        const int ms = ComboPreviewDelay->itemData(i).toInt();
        ComboPreviewDelay->setItemText(i, ms ? context_.msg(MsgPreviewAfterMs).arg(ms) : context_.msg(MsgPreviewOnSave));
    }
    ComboPreviewDelay->setToolTip(context_.msg(MsgPreviewDelayHint));
    ComboPreviewSplit->setItemText(0, context_.msg(MsgPreviewSplitBeside));
    ComboPreviewSplit->setItemText(1, context_.msg(MsgPreviewSplitBelow));
}

SetupValues TFormSetup::values() const
{
    SetupValues v;
    v.fontName = EditFontName->text();
    v.fontSize = EditFontSize->text();
    // Line numbers are off only when "Off" is checked.
    v.lineNumbers = !RadioButton2->isChecked();
    v.user = EditUser->text();
    v.password = MaskEditPass->text();
    v.server = EditServer->text();
    v.anonymous = CheckAnonym->isChecked();
    v.charsetIndex = ComboISO->currentIndex();
    v.browser = EditBrowser->text();
    for (int i = 0; i < 5; ++i) v.colors[i] = colorBox(i)->text();
    // The reserved values pass through unchanged from the last showValues.
    v.reserved12 = reserved_[0];
    v.reserved13 = reserved_[1];
    v.reserved14 = reserved_[2];
    v.language = PLanguage;
    v.resolution = Aufloesung;
    v.client = EditClient->text();
    return v;
}

void TFormSetup::showValues(const SetupValues& v)
{
    EditFontName->setText(v.fontName);
    EditFontSize->setText(v.fontSize);
    ZeilenNummern = v.lineNumbers;
    (v.lineNumbers ? RadioButton1 : RadioButton2)->setChecked(true);
    EditUser->setText(v.user);
    MaskEditPass->setText(v.password);
    EditServer->setText(v.server);
    CheckAnonym->setChecked(v.anonymous);
    // Called directly because setChecked emits toggled only when the state changes, so an
    // unchanged box would leave the enabled state as it was.
    CheckAnonymClick();
    ComboISO->setCurrentIndex(v.charsetIndex);
    EditBrowser->setText(v.browser);
    for (int i = 0; i < 5; ++i) colorBox(i)->setText(v.colors[i]);
    reserved_[0] = v.reserved12;
    reserved_[1] = v.reserved13;
    reserved_[2] = v.reserved14;
    EditClient->setText(v.client);
}

void TFormSetup::showEvent(QShowEvent* event)
{
    // The boxes are filled after the dialog is placed.
    QDialog::showEvent(event);
    FormShow();
}

void TFormSetup::FormShow()
{
    // Cleared on each show, so these hold values only after OK.
    Schrift.clear();
    Sgroesse.clear();
    setCaptions();
    SetupValues v = values();
    const QString path = QDir(IniPath).filePath(QLatin1String(SettingsStore::kFileName));
    // A missing or unreadable file gives an empty list, and the values taken from the boxes stay.
    readSetupLines(SettingsStore::ReadSettingsLines(path).value_or(QStringList()), v);
    showValues(v);
    // Called directly because setting an unchanged index emits no signal.
    ComboISOChange();
    updateSwatches();
    // The stored spelling language is cast straight to a combo index.
    ComboSpelling->setCurrentIndex(int(spelling::ReadSpellingSettings(IniPath).language));
    const preview::PreviewSettings preview = preview::readPreviewSettings(IniPath);
    int delayIndex = ComboPreviewDelay->findData(preview.delayMs);
    if (delayIndex < 0) {
        // A pause set outside the dialog stays on offer, so confirming keeps it.
        ComboPreviewDelay->addItem(context_.msg(MsgPreviewAfterMs).arg(preview.delayMs), preview.delayMs);
        delayIndex = ComboPreviewDelay->count() - 1;
    }
    ComboPreviewDelay->setCurrentIndex(delayIndex);
    // true selects item 1, "below".
    ComboPreviewSplit->setCurrentIndex(preview.below ? 1 : 0);
}

void TFormSetup::updateSwatches()
{
    // The first three swatches start from the button face. A box whose text swatchColors turns
    // into no colour leaves its swatch as it stands.
    const QColor face = palette().color(QPalette::Button);
    for (int i = 0; i < 3; ++i) {
        QPalette p = swatch(i)->palette();
        p.setColor(QPalette::Window, face);
        swatch(i)->setPalette(p);
    }
    std::array<QString, 5> boxes;
    for (int i = 0; i < 5; ++i) boxes[i] = colorBox(i)->text();
    const auto colors = swatchColors(boxes);
    for (int i = 0; i < 5; ++i) {
        if (!colors[i]) continue;
        QPalette p = swatch(i)->palette();
        p.setColor(QPalette::Window, toQColor(*colors[i]));
        swatch(i)->setPalette(p);
    }
}

void TFormSetup::BitBtn1Click()
{
    const QString path = QDir(IniPath).filePath(QLatin1String(SettingsStore::kFileName));
    // A failed write is not reported; the dialog stays open so nothing typed is lost.
    if (!SettingsStore::WriteSettingsLines(path, setupLines(values()))) return;
    // Spelling and preview are written only after the settings file was written.
    spelling::WriteSpellingLanguage(IniPath, spelling::SpellingLanguage(ComboSpelling->currentIndex()));
    preview::writePreviewChoices(IniPath, ComboPreviewDelay->currentData().toInt(), ComboPreviewSplit->currentIndex() == 1);
    Schrift = EditFontName->text();
    Sgroesse = EditFontSize->text();
    // Read back for the caller after the dialog closes.
    ZeilenNummern = RadioButton1->isChecked();
    accept();
}

void TFormSetup::BitBtn2Click() { reject(); }

void TFormSetup::BitBtn3Click()
{
    // The chooser starts from the boxes; the size counts only when it is a positive integer, so
    // "12" is used and "0" or "x" is not.
    QFont initial(EditFontName->text());
    bool ok = false;
    const int size = EditFontSize->text().trimmed().toInt(&ok);
    if (ok && size > 0) initial.setPointSize(size);
    const std::optional<QFont> font = context_.prompts().chooseFont(initial);
    // A cancelled chooser leaves both boxes unchanged.
    if (!font) return;
    EditFontName->setText(font->family());
    EditFontSize->setText(QString::number(font->pointSize()));
}

QString TFormSetup::browseProgram(const QString& current)
{
    Prompts::FileRequest request;
    request.fileName = current;
    request.filter = QLatin1String(kProgramFilter);
    return context_.prompts().openFile(request);
}

void TFormSetup::BitBtn4Click()
{
    const QString path = browseProgram(EditBrowser->text());
    // An empty result, as after a cancelled chooser, leaves the box unchanged.
    if (!path.isEmpty()) EditBrowser->setText(QDir::toNativeSeparators(path));
}

void TFormSetup::BitBtn10Click()
{
    const QString path = browseProgram(EditClient->text());
    if (!path.isEmpty()) EditClient->setText(QDir::toNativeSeparators(path));
}

void TFormSetup::colorButtonClick(int index)
{
    QColor initial;
    // A box without an integer leaves initial as an invalid QColor.
    if (const std::optional<int> v = SettingsStore::toInt(colorBox(index)->text())) initial = toQColor(*v);
    const std::optional<QColor> color = context_.prompts().chooseColor(initial);
    if (!color || !color->isValid()) return;
    // The chosen colour is stored as its number, and the swatch is painted from that number so
    // both show the same value.
    const TColor value = fromQColor(*color);
    colorBox(index)->setText(QString::number(value));
    QPalette p = swatch(index)->palette();
    p.setColor(QPalette::Window, toQColor(value));
    swatch(index)->setPalette(p);
}

void TFormSetup::ComboISOChange()
{
    const int index = ComboISO->currentIndex();
    // Guards against index -1 of an empty combo and indexes past the list.
    if (index >= 0 && index < charsetList().size()) LabelIso->setText(charsetList().at(index).region);
}

void TFormSetup::CheckAnonymClick()
{
    // Anonymous login disables the user and password boxes; their texts stay.
    const bool named = !CheckAnonym->isChecked();
    EditUser->setEnabled(named);
    MaskEditPass->setEnabled(named);
}

// Opens the help of this dialog's topic.
void TFormSetup::SpeedButton1Click() { requestHelp(); }
