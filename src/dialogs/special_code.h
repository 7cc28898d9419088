#pragma once

#include <QList>
#include <QString>

// Character references for the special character dialog.

struct EntityButton {
    QString caption;
    QString code;
};

// The 24 entity buttons in order: the first nine sit on the first tool bar.
const QList<EntityButton>& EntityButtons();
// "&#" + the first character's code in decimal + ";"; empty for an empty text.
QString NumericCharRef(const QString& text);
// The two lines of sample characters.
QString SpecialSampleText();
