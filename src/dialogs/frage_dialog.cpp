#include "dialogs/frage_dialog.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "dialogs/dialog_parts.h"

RadioGroupBox::RadioGroupBox(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this))
{
    auto* v = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i]);
        r->setObjectName(QStringLiteral("RadioItem%1").arg(i));
        group_->addButton(r, i);
        v->addWidget(r);
    }
    setItemIndex(0);
}

int RadioGroupBox::itemIndex() const { return group_->checkedId(); }

void RadioGroupBox::setItemIndex(int index)
{
    if (QAbstractButton* b = group_->button(index)) b->setChecked(true);
}

int RadioGroupBox::count() const { return int(group_->buttons().size()); }

TFormFrage::TFormFrage(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormFrage"));
    setWindowTitle(QStringLiteral("Select"));
    auto* v = new QVBoxLayout(this);
    RadioGroup1 = new RadioGroupBox(QStringLiteral("HTML Tag"), {QStringLiteral("<span>"), QStringLiteral("<font>")});
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    v->addWidget(RadioGroup1);
    auto* buttons = new QHBoxLayout;
    addOkCancel(buttons, BitBtn1, "BitBtn1", BitBtn2, "BitBtn2", QStringLiteral("Abbrechen"));
    v->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TFormFrage* TFormFrage::of(AppContext& context)
{
    return &context.dialog<TFormFrage>([&context] { return new TFormFrage(context.dialogParent()); });
}

void TFormFrage::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFormFrage::FormShow()
{
    const bool en = Language != 0;
    setWindowTitle(en ? QStringLiteral("Select") : QStringLiteral("Auswählen"));
    BitBtn2->setText(en ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"));
}
