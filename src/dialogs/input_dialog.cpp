/*
 * Builds and runs the form-field dialog: a type combo and six text boxes whose contents MakeCode
 * hands to InputCode, leaving the result in HTMCode. The caller sets InpTyp and Sprache before
 * showing. FormShow selects that type and calls ComboBoxTypeChange, which refills the name, the
 * length and the two labels from InputDefaultsForIndex. OK builds the code and accepts, while
 * reject clears HTMCode, so an empty HTMCode afterwards means a cancel or an unknown type. The
 * button beside the image box asks the Prompts service for a file and keeps only its file name.
 */
#include "dialogs/input_dialog.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "workbench/app_context.h"
#include "workbench/prompts.h"
#include "dialogs/input_code.h"

namespace {
constexpr int kFormsHelpTopic = 150;
}  // namespace

TFormInput::TFormInput(Prompts* prompts, QWidget* parent)
    : DialogBase(parent, kFormsHelpTopic), prompts_(prompts)
{
    setObjectName(QStringLiteral("FormInput"));
    setWindowTitle(QStringLiteral("Input"));
    GridRows rows(new QGridLayout(this), 3);
    // The type combo is editable, so a type name that is not in the list can be typed; both
    // ComboBoxTypeChange and InputCode receive that typed text.
    ComboBoxType = rows.add(Label4, QStringLiteral("Label4"), QStringLiteral("Type"),
                            namedCombo(QStringLiteral("ComboBoxType"), InputTypeNames(), ComboEdit::Editable));
    EditName = rows.addEdit(Label1, "Label1", "Name", "EditName", "Input1");
    EditSize = rows.addEdit(Label2, "Label2", "Size", "EditSize", "50");
    EditLength = rows.addEdit(Label3, "Label3", "MaxLength", "EditLength", "50");
    EditValue = rows.addEdit(Label5, "Label5", "Value/Alt", "EditValue", "Default text");
    EditClick = rows.addEdit(Label6, "Label6", "onclick", "EditClick", "alert('Use JavaScript');");
    BitBtn1 = named<QPushButton>(QStringLiteral("BitBtn1"), QStringLiteral("..."));
    // BitBtn1 sits in the image row, beside the box it fills.
    EditImage = rows.addEdit(Label7, "Label7", "Grafik Schaltfläche", "EditImage", {}, BitBtn1);
    const OkCancel buttons = okCancelRow({.okName = "BitBtn2", .cancelName = "BitBtn3"});
    BitBtn2 = buttons.ok;
    BitBtn3 = buttons.cancel;
    rows.addWide(buttons.row);

    // MakeCode runs before accept, so HTMCode is already set when exec returns.
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        MakeCode();
        accept();
    });
    connect(BitBtn3, &QPushButton::clicked, this, &TFormInput::reject);
    // activated fires only on a user choice, not on setCurrentIndex, which is why FormShow calls
    // ComboBoxTypeChange itself.
    connect(ComboBoxType, &QComboBox::activated, this, &TFormInput::ComboBoxTypeChange);
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        // A dialog built with a null Prompts pointer has a browse button that does nothing.
        if (!prompts_) return;
        Prompts::FileRequest request;
        request.caption = windowTitle();
        request.filter = QStringLiteral(
            "Pictures(*.gif,*.jpg,*.png,*.bmp ...)|*.gif;*jpg;*.jpeg;*.png;*.bmp;*.ico;*.pcx;*.ani;*.wmf;*.cur|"
            "All(*.*)|*.*");
        const QString path = prompts_->openFile(request);
        // Only the file name is kept, e.g. a chosen "/home/u/pics/btn.png" puts "btn.png" in the
        // box.
        if (!path.isEmpty()) EditImage->setText(QFileInfo(path).fileName());
    });
}

TFormInput* TFormInput::of(AppContext& context)
{
    return contextDialog<TFormInput>(context, [&context] {
        return new TFormInput(&context.prompts(), context.dialogParent());
    });
}

void TFormInput::reject()
{
    // Cleared before closing, so a caller that reads HTMCode after a cancel sees empty text and
    // not code from an earlier OK.
    HTMCode.clear();
    QDialog::reject();
}

void TFormInput::FormShow()
{
    // Sprache 0 picks the German hints and captions; any other value picks the English ones.
    const bool en = Sprache != 0;
    applyHints({{Label1, EditName, "Name des Feldes", "Name attribute"},
                {Label2, EditSize, "Grösse", "Size"},
                {Label3, EditLength, "Maximale Anzahl Zeichen", "Max length(number of characters)"},
                {Label4, ComboBoxType, "Typ des Feldes", "Type attribute"},
                {Label5, EditValue, "Wert", "Value"},
                {Label6, EditClick, "OnClick Ereignis definieren", "Define OnClick event"},
                {Label7, EditImage, "Bild für Schaltfläche verwenden (optional)", "Use button image (optional)"}},
               en);
    setCaptions(en, {{Label7, {"Grafik Schaltfläche", "Button graphics"}}, {BitBtn3, kCancelCaption}});
    HTMCode.clear();
    // An InpTyp outside the combo's range leaves the previous selection in place.
    if (InpTyp >= 0 && InpTyp < ComboBoxType->count()) ComboBoxType->setCurrentIndex(InpTyp);
    // The defaults are applied on every show, so name and length are reset to the selected type's
    // values even if the user changed them last time.
    ComboBoxTypeChange();
}

void TFormInput::ComboBoxTypeChange()
{
    // A typed type that is no item counts as "other", like a text area.
    int index = ComboBoxType->currentIndex();
    // The comparison is exact, so a typed "Text" over the item "text" is also treated as unlisted
    // here, although InputCode compares lower-cased.
    if (index >= 0 && ComboBoxType->itemText(index) != ComboBoxType->currentText()) index = -1;
    const InputTypeDefaults d = InputDefaultsForIndex(index);
    // Only the labels and the length text change; a size typed earlier survives a type change.
    Label2->setText(d.textareaLabels ? QStringLiteral("Cols") : QStringLiteral("Size"));
    Label3->setText(d.textareaLabels ? QStringLiteral("Rows") : QStringLiteral("MaxLength"));
    EditLength->setText(d.length);
    EditName->setText(d.name);
}

void TFormInput::MakeCode()
{
    // The brace order must follow InputSpec's fields: name, size, length, type, value, onClick,
    // image, notInput. The type is the combo's current text, so an unlisted typed name reaches
    // InputCode as typed.
    HTMCode = InputCode({EditName->text(), EditSize->text(), EditLength->text(), ComboBoxType->currentText(),
                         EditValue->text(), EditClick->text(), EditImage->text(), NotInput});
}
