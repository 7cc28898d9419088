#include "designer/table_dialogs.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QPushButton* button(const char* name, QWidget* parent)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// The label above a row of the three buttons.
void layOut(QDialog* dialog, QLabel* label, std::initializer_list<QPushButton*> buttons)
{
    auto* v = new QVBoxLayout(dialog);
    v->addWidget(label);
    auto* row = new QHBoxLayout;
    for (QPushButton* b : buttons) row->addWidget(b);
    v->addLayout(row);
}

bool isHelpKey(QKeyEvent* event)
{
    return event->key() == Qt::Key_F1;
}

}  // namespace

TFormInsTR::TFormInsTR(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormInsTR"));
    setWindowTitle(QStringLiteral("TR/TD"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    BitBtn2 = button("BitBtn2", this);
    BitBtn1 = button("BitBtn1", this);
    BitBtn3 = button("BitBtn3", this);
    layOut(this, Label1, {BitBtn2, BitBtn1, BitBtn3});
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        Vor = 0;
        accept();
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        Vor = 1;
        accept();
    });
    connect(BitBtn3, &QPushButton::clicked, this, [this] {
        Abbruch = true;
        reject();
    });
}

void TFormInsTR::showEvent(QShowEvent* event)
{
    Vor = -1;
    Abbruch = false;
    const bool en = Sprache != 0;
    Label1->setText(en ? QStringLiteral("Insert TR/TD ...") : QStringLiteral("TR/TD einfügen..."));
    BitBtn2->setText(en ? QStringLiteral("Before current position") : QStringLiteral("Vor akt. Position"));
    BitBtn1->setText(en ? QStringLiteral("Behind current position") : QStringLiteral("Nach akt. Position"));
    BitBtn3->setText(en ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"));
    QDialog::showEvent(event);
}

void TFormInsTR::keyPressEvent(QKeyEvent* event)
{
    if (isHelpKey(event)) {
        emit helpRequested(kHelpTopic);
        return;
    }
    QDialog::keyPressEvent(event);
}

TFormSelTd::TFormSelTd(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSelTd"));
    setWindowTitle(QStringLiteral("TD"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    BitBtn2 = button("BitBtn2", this);
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    BitBtn1 = button("BitBtn1", this);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    BitBtn3 = button("BitBtn3", this);
    layOut(this, Label1, {BitBtn2, BitBtn1, BitBtn3});
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        Position = 0;
        accept();
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        Position = 1;
        accept();
    });
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormSelTd::showEvent(QShowEvent* event)
{
    Position = 0;
    const bool en = Sprache != 0;
    Label1->setText(en ? QStringLiteral("Insert TD...") : QStringLiteral("Zelle einfügen..."));
    BitBtn1->setToolTip(en ? QStringLiteral("Behind current selection") : QStringLiteral("Nach aktueller Auswahl"));
    BitBtn2->setToolTip(en ? QStringLiteral("Before current selection") : QStringLiteral("Vor aktueller Auswahl"));
    BitBtn3->setText(en ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"));
    QDialog::showEvent(event);
}

void TFormSelTd::keyPressEvent(QKeyEvent* event)
{
    if (isHelpKey(event)) {
        emit helpRequested(kHelpTopic);
        return;
    }
    QDialog::keyPressEvent(event);
}
