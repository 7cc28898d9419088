#include "document/sel_page_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFormSelPage::TFormSelPage(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSelPage"));
    setModal(true);
    RadioGroup1 = new QGroupBox(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioItem0 = new QRadioButton(RadioGroup1);
    RadioItem0->setObjectName(QStringLiteral("RadioItem0"));
    RadioItem1 = new QRadioButton(QStringLiteral("Mobile"), RadioGroup1);
    RadioItem1->setObjectName(QStringLiteral("RadioItem1"));
    RadioItem0->setChecked(true);
    auto* items = new QVBoxLayout(RadioGroup1);
    items->addWidget(RadioItem0);
    items->addWidget(RadioItem1);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RadioGroup1);
    layout->addLayout(buttons);
    FormShow();
}

int TFormSelPage::itemIndex() const { return RadioItem1->isChecked() ? 1 : 0; }

void TFormSelPage::setItemIndex(int index) { (index == 1 ? RadioItem1 : RadioItem0)->setChecked(true); }

void TFormSelPage::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFormSelPage::FormShow()
{
    const bool en = Language != 0;
    setWindowTitle(en ? QStringLiteral("New") : QStringLiteral("Neu"));
    RadioGroup1->setTitle(en ? QStringLiteral("HTML page") : QStringLiteral("HTML Seite"));
    RadioItem0->setText(en ? QStringLiteral("Default") : QStringLiteral("Standard"));
    CancelBtn->setText(en ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"));
}
