/*
 * Builds the before-or-after question dialogs for inserting table rows and cells.
 * TableInsertQuestion lays out a label above one row holding BitBtn2, BitBtn1 and BitBtn3, left to
 * right. It turns F1 into helpRequested and a bare Escape into a click on BitBtn3. TFormInsTR
 * records its answer in Vor, or sets Abbruch on cancel. TFormSelTd records its answer in Position.
 * Each subclass's showEvent resets its result fields and sets the texts according to Sprache, so
 * Sprache must be set before the dialog is shown, and the dialog can be shown again.
 */
#include "designer/table_dialogs.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TableInsertQuestion::TableInsertQuestion(const QString& objectName, const QString& caption, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* v = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    v->addWidget(Label1);
    auto* row = new QHBoxLayout;
    auto button = [this, row](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        // With auto-default off, no button becomes the dialog's default button when it gets focus.
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    // Creation order is layout order: before, after, then cancel.
    BitBtn2 = button("BitBtn2");
    BitBtn1 = button("BitBtn1");
    BitBtn3 = button("BitBtn3");
    v->addLayout(row);
}

void TableInsertQuestion::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        emit helpRequested(kHelpTopic);
        return;
    }
    // Escape is the cancel button, not the close box (which leaves the choice open).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        BitBtn3->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

TFormInsTR::TFormInsTR(QWidget* parent)
    : TableInsertQuestion(QStringLiteral("FormInsTR"), QStringLiteral("TR/TD"), parent)
{
    // The side is stored before accept(), so the field is set by the time exec() returns.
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
    // Resetting here means a reused dialog closed by its close box reports -1 and not the previous
    // answer.
    Vor = -1;
    Abbruch = false;
    const bool en = Sprache != 0;
    Label1->setText(en ? QStringLiteral("Insert TR/TD ...") : QStringLiteral("TR/TD einfügen..."));
    BitBtn2->setText(en ? QStringLiteral("Before current position") : QStringLiteral("Vor akt. Position"));
    BitBtn1->setText(en ? QStringLiteral("Behind current position") : QStringLiteral("Nach akt. Position"));
    BitBtn3->setText(en ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"));
    QDialog::showEvent(event);
}

TFormSelTd::TFormSelTd(QWidget* parent) : TableInsertQuestion(QStringLiteral("FormSelTd"), QStringLiteral("TD"), parent)
{
    // Arrows instead of captions; the hints say which side.
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        Position = 0;
        accept();
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        Position = 1;
        accept();
    });
    // Cancel leaves Position untouched, so the caller must check the dialog's result rather than
    // Position.
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormSelTd::showEvent(QShowEvent* event)
{
    // Position starts at 0 on every showing, so a cancelled dialog still reads 0.
    Position = 0;
    const bool en = Sprache != 0;
    Label1->setText(en ? QStringLiteral("Insert TD...") : QStringLiteral("Zelle einfügen..."));
    BitBtn1->setToolTip(en ? QStringLiteral("Behind current selection") : QStringLiteral("Nach aktueller Auswahl"));
    BitBtn2->setToolTip(en ? QStringLiteral("Before current selection") : QStringLiteral("Vor aktueller Auswahl"));
    BitBtn3->setText(en ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"));
    QDialog::showEvent(event);
}
