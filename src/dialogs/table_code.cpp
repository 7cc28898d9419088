/*
 * Turns the table dialog's box texts into table code. parseBoxInt decides what counts as an
 * integer. repairTableSpec rewrites unusable counts and sizes in place before buildTableHtml
 * assembles the table tag, one cell tag repeated per column and one row repeated per row. The
 * remaining helpers give the Browser view's default table and test a found element for a table
 * prefix.
 */
#include "dialogs/table_code.h"

#include "commands/format_text.h"

namespace {

// A blank value writes nothing. Otherwise it writes name="value" plus a trailing space, so tags
// read like <TD align="left" >.
void appendAttribute(QString& out, const char* name, const QString& value)
{
    if (value.trimmed().isEmpty()) return;
    out += QLatin1String(name);
    out += QLatin1String("=\"");
    out += value;
    out += QLatin1String("\" ");
}

}  // namespace

bool parseBoxInt(const QString& text, int* value)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    int i = 0;
    // A single leading sign is allowed, but a lone "+" or "-" fails at the next check.
    if (t[0] == u'+' || t[0] == u'-') i = 1;
    if (i >= t.size()) return false;
    // Digits only after the sign, so "1.5", "0x10" and "1 2" are rejected.
    for (int k = i; k < t.size(); ++k)
        if (t[k] < u'0' || t[k] > u'9') return false;
    bool ok = false;
    // toInt fails on values outside int, such as "99999999999".
    const int v = t.toInt(&ok, 10);
    if (!ok) return false;
    if (value) *value = v;
    return true;
}

void repairTableSpec(TableSpec& in)
{
    // Examples: "abc" becomes "1", "5000" becomes "1000", "99999999999" fails parsing but is all
    // digits so becomes "1000", and "+" becomes "1". An in-range "-3" is kept, and buildTableHtml
    // then makes no rows.
    for (QString* count : {&in.rows, &in.cols}) {
        int v = 0;
        if (!parseBoxInt(*count, &v)) {
            // A number too large for an integer is still a count the user meant big.
            const QString t = count->trimmed();
            bool digits = !t.isEmpty();
            for (int k = (t.startsWith(u'+') ? 1 : 0); k < t.size(); ++k)
                if (t[k] < u'0' || t[k] > u'9') digits = false;
            *count = digits && t != QLatin1String("+") ? QString::number(kTableMaxCount) : QStringLiteral("1");
        } else if (v > kTableMaxCount) {
            *count = QString::number(kTableMaxCount);
        }
    }
    for (QString* box : {&in.border, &in.padding, &in.spacing})
        if (!box->trimmed().isEmpty() && !parseBoxInt(*box)) *box = QStringLiteral("0");
    for (QString* box : {&in.colspan, &in.rowspan})
        if (!box->trimmed().isEmpty() && !parseBoxInt(*box)) box->clear();
}

QString buildTableHtml(const TableSpec& in)
{
    // A count that fails to parse stays 0, which yields no rows or no cells.
    int rows = 0;
    int cols = 0;
    parseBoxInt(in.rows, &rows);
    parseBoxInt(in.cols, &cols);
    // Caps the counts again in case repairTableSpec was not called.
    rows = qMin(rows, kTableMaxCount);
    cols = qMin(cols, kTableMaxCount);

    QString start = QStringLiteral("<TABLE ");
    appendAttribute(start, "width", in.width.trimmed());
    appendAttribute(start, "height", in.height.trimmed());
    appendAttribute(start, "cellspacing", in.spacing.trimmed());
    appendAttribute(start, "cellpadding", in.padding.trimmed());
    appendAttribute(start, "border", in.border.trimmed());
    appendAttribute(start, "align", in.align.trimmed());
    appendAttribute(start, "bgcolor", in.bgcolor);
    start += u'>';

    QString cell = QStringLiteral("<TD ");
    appendAttribute(cell, "align", in.cellAlign);
    appendAttribute(cell, "valign", in.cellValign);
    appendAttribute(cell, "bgcolor", in.cellBgcolor);
    appendAttribute(cell, "colspan", in.colspan);
    appendAttribute(cell, "rowspan", in.rowspan);
    appendAttribute(cell, "width", in.cellWidth);
    appendAttribute(cell, "height", in.cellHeight);
    cell += QLatin1String(">&nbsp;</TD>");
    cell += kCrLf;

    QString row = QStringLiteral("<TR>") + kCrLf;
    row.reserve(row.size() + (cols > 0 ? cols : 0) * cell.size() + 7);
    for (int c = 0; c < cols; ++c) row += cell;
    row += QLatin1String("</TR>");
    row += kCrLf;

    // Every row adds one line break in front of all rows, so the rows part is
    // R empty lines followed by the R rows.
    const int r = rows > 0 ? rows : 0;
    QString out;
    out.reserve(start.size() + 20 + r * (2 + row.size()));
    out += kCrLf;
    out += start;
    out += kCrLf;
    for (int i = 0; i < r; ++i) out += kCrLf;
    for (int i = 0; i < r; ++i) out += row;
    out += QLatin1String("</TABLE>");
    out += kCrLf;
    return out;
}

QString defaultBrowserTableHtml()
{
    return QStringLiteral("<table><tr><td>New Table</td></tr></table>");
}

bool lastFoundIsTable(const QString& lastFound)
{
    if (lastFound.trimmed().isEmpty()) return false;
    // The test is case-insensitive on the first six characters; leading blanks are not skipped, so
    // " <table" fails.
    return lastFound.left(6).toLower() == QLatin1String("<table");
}
