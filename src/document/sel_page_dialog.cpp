/*
 * Builds the modal New dialog: a group of two radio buttons with Default preselected and an
 * OK/Cancel row, OK accepting and Cancel rejecting. FormShow then sets the captions in the
 * language that Language chooses.
 */
#include "document/sel_page_dialog.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFormSelPage::TFormSelPage(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("FormSelPage"));
    setModal(true);
    RadioGroup1 = named<QGroupBox>(QStringLiteral("RadioGroup1"), this);
    RadioItem0 = named<QRadioButton>(QStringLiteral("RadioItem0"), RadioGroup1);
    // "Mobile" is set here and not in FormShow, so it reads the same in both languages.
    RadioItem1 = named<QRadioButton>(QStringLiteral("RadioItem1"), QStringLiteral("Mobile"), RadioGroup1);
    RadioItem0->setChecked(true);
    auto* items = new QVBoxLayout(RadioGroup1);
    items->addWidget(RadioItem0);
    items->addWidget(RadioItem1);

    const OkCancel buttons = okCancelRow({.okName = "OKBtn", .cancelName = "CancelBtn", .cancelText = QString(),
                                          .parent = this, .cancelAutoDefault = false});
    OKBtn = buttons.ok;
    CancelBtn = buttons.cancel;
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RadioGroup1);
    layout->addLayout(buttons.row);
    // Run once here so the widgets have captions from the start; Language is still 0 then, so they
    // are German.
    FormShow();
}

int TFormSelPage::itemIndex() const { return RadioItem1->isChecked() ? 1 : 0; }

// Any index other than 1 selects Default.
void TFormSelPage::setItemIndex(int index) { (index == 1 ? RadioItem1 : RadioItem0)->setChecked(true); }

void TFormSelPage::FormShow()
{
    const bool en = Language != 0;
    setCaptions(en, {{this, {"Neu", "New"}},
                     {RadioGroup1, {"HTML Seite", "HTML page"}},
                     {RadioItem0, {"Standard", "Default"}},
                     {CancelBtn, kCancelCaption}});
}
