/*
 * Builds the tag choice dialog on the shared choice base, whose OK button accepts it, and in
 * FormShow relabels the window and Cancel button in German or English.
 */
#include "dialogs/frage_dialog.h"

#include <QPushButton>

#include "workbench/app_context.h"

TFormFrage::TFormFrage(QWidget* parent)
    : ChoiceDialog(parent, QStringLiteral("HTML Tag"), {QStringLiteral("<span>"), QStringLiteral("<font>")})
{
    setObjectName(QStringLiteral("FormFrage"));
    setWindowTitle(QStringLiteral("Select"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

TFormFrage* TFormFrage::of(AppContext& context)
{
    return &context.dialog<TFormFrage>([&context] { return new TFormFrage(context.dialogParent()); });
}

void TFormFrage::FormShow()
{
    // Any nonzero Language gives the English captions, and 0 keeps the German ones.
    const bool en = Language != 0;
    setCaptions(en, {{this, {"Auswählen", "Select"}}, {BitBtn2, kCancelCaption}});
}
