/*
 * Builds the form dialog, whose boxes and check boxes fill a FormSpec that FormCode turns into
 * HTML. OK runs MakeForm and then accepts, so FormCode holds the code only after OK. FormShow
 * clears it and sets the German or English captions. Ticking the upload box switches the method
 * and encoding to the values a file upload needs.
 */
#include "dialogs/form_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "workbench/app_context.h"
#include "dialogs/form_code.h"

namespace {

constexpr int kFormsHelpTopic = 150;
const QString kUrlEncoded = QStringLiteral("application/x-www-form-urlencoded");
const QString kMultipart = QStringLiteral("multipart/form-data");

}  // namespace

TFormFormular::TFormFormular(QWidget* parent) : DialogBase(parent, kFormsHelpTopic)
{
    setObjectName(QStringLiteral("FormFormular"));
    setWindowTitle(QStringLiteral("Forms"));
    GridRows rows(new QGridLayout(this), 2);
    EditName = rows.addEdit(Label1, "Label1", "Name", "EditName", "MyForm");
    EditAction = rows.addEdit(Label2, "Label2", "Action (Mail/URL)", "EditAction", "mailto:info@example.com");
    // The third item is empty, and the box is editable so that other values can be typed.
    Method = rows.add(Label3, QStringLiteral("Label3"), QStringLiteral("Method"),
                      namedCombo(QStringLiteral("Method"), {QStringLiteral("get"), QStringLiteral("post"), QString()},
                                 ComboEdit::Editable));
    // Index 1 starts the box on post.
    Method->setCurrentIndex(1);
    EncType = rows.add(Label5, QStringLiteral("Label5"), QStringLiteral("Enctype"),
                       namedCombo(QStringLiteral("EncType"), {kUrlEncoded, kMultipart, QStringLiteral("text/plain")},
                                  ComboEdit::Editable));
    EditSubmit = rows.addEdit(Label4, "Label4", "onSubmit (optional)", "EditSubmit");
    // Captions start in German; FormShow replaces them when Sprache asks for English.
    CheckInput = namedCheck(QStringLiteral("CheckInput"), QStringLiteral("Eingabefeld einfügen"), true);
    CheckUpload = namedCheck(QStringLiteral("CheckUpload"), QStringLiteral("Datei Upload einfügen"), false);
    CheckSubmit = namedCheck(QStringLiteral("CheckSubmit"), QStringLiteral("Submit Button einfügen"), true);
    CheckReset = namedCheck(QStringLiteral("CheckReset"), QStringLiteral("Reset Button einfügen"), true);
    for (QCheckBox* c : {CheckInput, CheckUpload, CheckSubmit, CheckReset}) rows.addWide(c);

    const OkCancel buttons = okCancelRow();
    BitBtn1 = buttons.ok;
    BitBtn2 = buttons.cancel;
    rows.addWide(buttons.row);

    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        MakeForm();
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // clicked fires only on user clicks, not when the box is set from code.
    connect(CheckUpload, &QCheckBox::clicked, this, &TFormFormular::CheckUploadClick);
}

TFormFormular* TFormFormular::of(AppContext& context)
{
    return contextDialog<TFormFormular>(context, [&context] { return new TFormFormular(context.dialogParent()); });
}

void TFormFormular::FormShow()
{
    // Cleared on each show so that a cancelled run returns no code from an earlier OK.
    FormCode.clear();
    const bool en = Sprache != 0;
    setCaptions(en, {{CheckSubmit, {"Submit Button einfügen", "Insert submit button"}},
                     {CheckReset, {"Reset Button einfügen", "Insert reset button"}},
                     {CheckInput, {"Eingabefeld einfügen", "Insert input"}},
                     {CheckUpload, {"Datei Upload einfügen", "Insert file upload"}},
                     {BitBtn2, kCancelCaption}});
}

void TFormFormular::CheckUploadClick()
{
    // A file upload only reaches the server in a multipart post.
    if (CheckUpload->isChecked()) {
        Method->setCurrentIndex(Method->findText(QStringLiteral("post")));
        EncType->setCurrentIndex(EncType->findText(kMultipart));
    } else {
        // Unticking restores URL encoding but leaves the method as it is.
        EncType->setCurrentIndex(EncType->findText(kUrlEncoded));
    }
}

void TFormFormular::MakeForm()
{
    FormSpec in;
    in.name = EditName->text();
    in.action = EditAction->text();
    // Method and encoding are read as shown, so typed values go into the form as they are.
    in.method = Method->currentText();
    in.encType = EncType->currentText();
    in.onSubmit = EditSubmit->text();
    in.sampleInput = CheckInput->isChecked();
    in.sampleUpload = CheckUpload->isChecked();
    in.submitButton = CheckSubmit->isChecked();
    in.resetButton = CheckReset->isChecked();
    // The :: prefix calls the free FormCode function, which the member of the same name hides
    // here.
    FormCode = ::FormCode(in);
}
