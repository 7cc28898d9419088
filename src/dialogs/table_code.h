#pragma once

#include <QString>

// The new-table generator: the dialog's boxes as texts, the repairs the OK button
// makes to them, and the table code they give.

// Rows and cells beyond this make a table no page needs and would only freeze the
// program on a typo; larger counts are brought down to it.
constexpr int kTableMaxCount = 1000;

struct TableSpec {
    // Table tag.
    QString rows = QStringLiteral("1");
    QString cols = QStringLiteral("1");
    QString width;
    QString height;
    QString border = QStringLiteral("0");
    QString padding = QStringLiteral("0");
    QString spacing = QStringLiteral("0");
    QString align;
    QString bgcolor;
    // Every cell tag.
    QString cellWidth;
    QString cellHeight;
    QString cellAlign = QStringLiteral("left");
    QString cellValign = QStringLiteral("top");
    QString cellBgcolor;
    QString colspan;
    QString rowspan;
};

// The repairs made before building, in place (the dialog shows them in its boxes):
// row and cell counts that are no integer become "1" (and counts above
// kTableMaxCount become that maximum); border, padding and spacing that are not
// empty and no integer become "0"; colspan and rowspan that are not empty and no
// integer are emptied.
void repairTableSpec(TableSpec& in);

// The table code, upper-case tags, CR LF line breaks. Call repairTableSpec first;
// a row or cell count of zero or below gives no rows or no cells.
QString buildTableHtml(const TableSpec& in);

// The Browser view's one-cell table.
QString defaultBrowserTableHtml();
// True when the designer's last found element is a table worth offering again.
bool lastFoundIsTable(const QString& lastFound);

// Integer parsing the way the dialogs' boxes need it: blanks around the digits are
// allowed, an optional sign, decimal digits only; no value on anything else or on
// a number outside the int range.
bool parseBoxInt(const QString& text, int* value = nullptr);
