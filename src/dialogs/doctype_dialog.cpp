/*
 * Runs the two-choice document type dialog and turns the chosen radio button into HtmlVersion,
 * which stays 0 unless OK is pressed.
 */
#include "dialogs/doctype_dialog.h"

#include <QPushButton>

#include "workbench/app_context.h"
#include "dialogs/doctype_code.h"

TFormDocT::TFormDocT(QWidget* parent)
    : ChoiceDialog(parent, QStringLiteral("Auswählen"), {QStringLiteral("HTML 5"), QStringLiteral("HTML 4")})
{
    setObjectName(QStringLiteral("FormDocT"));
    setWindowTitle(QStringLiteral("DocType"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        // Index 0 gives 5 and index 1 gives 4.
        HtmlVersion = HtmlVersionForIndex(RadioGroup1->itemIndex());
        accept();
    });
}

TFormDocT* TFormDocT::of(AppContext& context)
{
    return &context.dialog<TFormDocT>([&context] { return new TFormDocT(context.dialogParent()); });
}

void TFormDocT::reject()
{
    // A value of 0 makes DocTypeDeclaration return an empty string, so nothing is inserted.
    HtmlVersion = 0;
    QDialog::reject();
}

void TFormDocT::FormShow()
{
    HtmlVersion = 0;
    const bool en = Sprache != 0;
    setCaptions(en, {{RadioGroup1, {"Auswählen", "Select"}}, {BitBtn2, kCancelCaption}});
}
