#include "dialogs/doctype_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "dialogs/dialog_parts.h"
#include "dialogs/doctype_code.h"
#include "dialogs/frage_dialog.h"

TFormDocT::TFormDocT(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDocT"));
    setWindowTitle(QStringLiteral("DocType"));
    auto* v = new QVBoxLayout(this);
    RadioGroup1 = new RadioGroupBox(QStringLiteral("Auswählen"), {QStringLiteral("HTML 5"), QStringLiteral("HTML 4")});
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    v->addWidget(RadioGroup1);
    auto* buttons = new QHBoxLayout;
    addOkCancel(buttons, BitBtn1, "BitBtn1", BitBtn2, "BitBtn2", QStringLiteral("Abbrechen"));
    v->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        HtmlVersion = HtmlVersionForIndex(RadioGroup1->itemIndex());
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &TFormDocT::reject);
}

TFormDocT* TFormDocT::of(AppContext& context)
{
    return &context.dialog<TFormDocT>([&context] { return new TFormDocT(context.dialogParent()); });
}

void TFormDocT::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFormDocT::reject()
{
    HtmlVersion = 0;
    QDialog::reject();
}

void TFormDocT::FormShow()
{
    HtmlVersion = 0;
    const bool en = Sprache != 0;
    RadioGroup1->setTitle(en ? QStringLiteral("Select") : QStringLiteral("Auswählen"));
    BitBtn2->setText(en ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"));
}
