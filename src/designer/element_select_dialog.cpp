/*
 * Builds the element chooser in code, gives every widget its object name, and stores the chosen
 * row in SelectIndex before accepting. Each time the dialog is shown, SelectIndex is reset to -1,
 * the first row is preselected and the captions follow Sprache. The action button's role is read
 * back from its current caption, so the caller sets BitBtn2's text before every show. Cancel,
 * Escape or closing the window leaves SelectIndex at -1.
 */
#include "designer/element_select_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFormSelect::TFormSelect(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSelect"));
    auto* v = new QVBoxLayout(this);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    v->addWidget(Label3);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    v->addWidget(ListBox1);
    auto* row = new QHBoxLayout;
    BitBtn2 = new QPushButton(QStringLiteral("Property"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setDefault(true);
    BitBtn3 = new QPushButton(this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    row->addStretch();
    row->addWidget(BitBtn2);
    row->addWidget(BitBtn3);
    v->addLayout(row);
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        // currentRow() is -1 for an empty list, so accepting with no entries still reports that
        // nothing was chosen.
        SelectIndex = ListBox1->currentRow();
        accept();
    });
    // A double click goes through the button, so it takes the same path and stores the row.
    connect(ListBox1, &QListWidget::itemDoubleClicked, BitBtn2, &QPushButton::click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormSelect::showEvent(QShowEvent* event)
{
    SelectIndex = -1;
    // Row 0 is preselected, so pressing the default button at once chooses the first entry.
    if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
    // Sprache is read on every show, so a change of language takes effect the next time the dialog
    // opens.
    const bool en = Sprache != 0;
    setWindowTitle(en ? QStringLiteral("Select an element") : QStringLiteral("Element wählen"));
    Label3->setText(en ? QStringLiteral("Current elements") : QStringLiteral("Aktuelle HTML Elemente"));
    BitBtn3->setText(en ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"));
    // The caption tells the two uses apart: block removal sets "Delete".
    if (BitBtn2->text() == QLatin1String("Delete"))
        BitBtn2->setText(en ? QStringLiteral("Delete") : QStringLiteral("Löschen"));
    else
        BitBtn2->setText(en ? QStringLiteral("Properties") : QStringLiteral("Eigenschaften"));
    QDialog::showEvent(event);
}

void TFormSelect::keyPressEvent(QKeyEvent* event)
{
    // F1 is consumed and reported as help topic kHelpTopic; every other key, Escape included,
    // keeps the dialog's default handling.
    if (event->key() == Qt::Key_F1) {
        emit helpRequested(kHelpTopic);
        return;
    }
    QDialog::keyPressEvent(event);
}
