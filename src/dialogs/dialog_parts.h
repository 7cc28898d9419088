#pragma once

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QString>

#include <initializer_list>

// Small pieces the snippet dialogs share.

// The row at the bottom of a dialog: an optional widget on the left, then the default
// OK button and the closing button on the right.
inline void addOkCancel(QHBoxLayout* row, QPushButton*& ok, const char* okName, QPushButton*& cancel,
                        const char* cancelName, const QString& cancelText, QWidget* left = nullptr)
{
    ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QString::fromLatin1(okName));
    ok->setDefault(true);
    cancel = new QPushButton(cancelText);
    cancel->setObjectName(QString::fromLatin1(cancelName));
    if (left) row->addWidget(left);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
}

// One hint shown on a label and on the box it names, in both languages.
struct LabelledHint {
    QLabel* label;
    QWidget* box;
    const char* german;
    const char* english;
};

inline void applyHints(std::initializer_list<LabelledHint> hints, bool english)
{
    for (const LabelledHint& h : hints) {
        const QString text = QString::fromUtf8(english ? h.english : h.german);
        h.label->setToolTip(text);
        h.box->setToolTip(text);
    }
}
