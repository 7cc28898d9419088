#pragma once

// Row pieces of the property and page dialogs of the Browser view, on the shared dialog
// parts: the tag heading, icon buttons beside a box and label-and-box grid rows.

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStyle>

#include <initializer_list>

#include "workbench/dialog_parts.h"

namespace property_parts {

inline QLabel* label(QWidget* owner, const char* name, const QString& text)
{
    return namedLabel(QString::fromLatin1(name), text, owner);
}

inline QLineEdit* edit(QWidget* owner, const char* name)
{
    return namedEdit(QString::fromLatin1(name), {}, owner);
}

// An editable combo box with nothing chosen: it also shows values that are not among its items.
inline QComboBox* combo(QWidget* owner, const char* name, std::initializer_list<const char*> items,
                        bool editable = true)
{
    QStringList list;
    for (const char* item : items) list << QString::fromLatin1(item);
    QComboBox* c = namedCombo(QString::fromLatin1(name), list, editable ? ComboEdit::Editable : ComboEdit::Fixed, owner);
    c->setCurrentIndex(-1);
    return c;
}

// The large tag heading over a dialog's boxes ("<INPUT>").
inline QLabel* heading(QWidget* owner, const char* name, const QString& text)
{
    QLabel* l = label(owner, name, text);
    QFont big = l->font();
    big.setPointSize(big.pointSize() * 3 / 2);
    big.setBold(true);
    l->setFont(big);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// A small button with a standard icon, beside a box.
inline QPushButton* iconButton(QWidget* owner, const char* name, QStyle::StandardPixmap icon)
{
    auto* b = new QPushButton(owner->style()->standardIcon(icon), QString(), owner);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// A box with a button at its right end, for row().
inline QHBoxLayout* withButton(QWidget* box, QWidget* button)
{
    auto* h = new QHBoxLayout;
    h->addWidget(box, 1);
    h->addWidget(button);
    return h;
}

// A label and its box (or a layout holding it) on one row of the grid.
inline QLabel* row(QGridLayout* grid, int r, QWidget* owner, const char* labelName, const QString& text,
                   QWidget* box)
{
    QLabel* l = label(owner, labelName, text);
    l->setBuddy(box);
    grid->addWidget(l, r, 0);
    grid->addWidget(box, r, 1);
    return l;
}

inline QLabel* row(QGridLayout* grid, int r, QWidget* owner, const char* labelName, const QString& text,
                   QLayout* boxes, QWidget* buddy)
{
    QLabel* l = label(owner, labelName, text);
    l->setBuddy(buddy);
    grid->addWidget(l, r, 0);
    grid->addLayout(boxes, r, 1);
    return l;
}

}  // namespace property_parts
