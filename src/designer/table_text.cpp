#include "designer/table_text.h"

#include <QStringView>

#include <algorithm>
#include <limits>

#include "commands/format_text.h"
#include "commands/tag_text.h"
#include "text/text_ops.h"

namespace designer {

namespace {

// needle (ASCII letters without case) lies at pos of text, wholly inside [0, limit).
bool matchesAt(QStringView text, qsizetype pos, QStringView needle, qsizetype limit)
{
    return pos >= 0 && pos + needle.size() <= limit && TextOps::matchesAt(text, pos, needle);
}

// First start of needle at or after from whose start lies before limit; -1 when none.
qsizetype findNoCase(QStringView text, QStringView needle, qsizetype from, qsizetype limit = -1)
{
    if (limit < 0 || limit > text.size()) limit = text.size();
    if (needle.isEmpty() || from < 0) return -1;
    // Only as far as a match starting before limit can reach.
    return TextOps::find(text.first(std::min(text.size(), limit + needle.size() - 1)), needle, from);
}

// Last start of needle at or before pos; -1 when none.
qsizetype findLastNoCase(QStringView text, QStringView needle, qsizetype pos)
{
    for (qsizetype i = std::min(pos, text.size() - needle.size()); i >= 0; --i) {
        if (matchesAt(text, i, needle, text.size())) return i;
    }
    return -1;
}

}  // namespace

QString newSourceCell()
{
    return QStringLiteral("<td align=\"left\" valign=\"top\">&nbsp;</td>");
}

QString newSourceRow()
{
    return QStringLiteral("<tr>") + newSourceCell() + QStringLiteral("</tr>");
}

std::optional<SourceRange> SelectEnclosingInSource(const QString& text, int caret, const QString& openTag,
                                                   const QString& closeTag)
{
    const QStringView t(text);
    const qsizetype n = t.size();
    const qsizetype L = openTag.size();
    const QStringView closePrefix = QStringView(closeTag).left(L + 1);
    const qsizetype p = std::clamp<qsizetype>(caret, 0, n);
    if (L == 0 || closeTag.isEmpty()) return std::nullopt;

    // Scan back from the caret for the start tag, skipping the elements that close
    // before the caret. A start tag right at the caret counts; otherwise a tag must end
    // at or before the caret.
    qsizetype start = -1;
    if (matchesAt(t, p, openTag, n)) start = p;
    int depth = 0;
    for (qsizetype k = p - L; start < 0 && k >= 0; --k) {
        if (t[k] != u'<') continue;
        if (matchesAt(t, k, closePrefix, p)) ++depth;
        if (matchesAt(t, k, openTag, n)) {
            if (depth > 0)
                --depth;
            else
                start = k;
        }
    }
    if (start < 0) return std::nullopt;

    qsizetype closeAt = findNoCase(t, closeTag, start);
    if (closeAt < 0) return std::nullopt;
    qsizetype end = closeAt + closeTag.size();

    // A nested table before the first closing tag: the element closes after it.
    qsizetype from = start + L;
    for (;;) {
        if (findNoCase(t, u"<table", from, end) < 0) break;
        const qsizetype tableEnd = findNoCase(t, u"</table", from);
        if (tableEnd < 0) break;
        from = tableEnd + 4;
        const qsizetype next = findNoCase(t, closeTag, from);
        if (next < 0) break;
        end = next + closeTag.size();
        if (end >= n) break;
    }
    return SourceRange{int(start), int(end - start)};
}

QString AdjustCellSpan(const QString& text, const QString& attribute, int from, int adjustment)
{
    const QStringView t(text);
    const QStringView trimmed = t.trimmed();
    qsizetype start = -1;
    if (matchesAt(trimmed, 0, u"<td", trimmed.size()))
        start = 0;
    else if (matchesAt(trimmed, 0, u"<tr", trimmed.size()))
        start = findNoCase(t, u"<td", 0);
    if (start < 0) start = findLastNoCase(t, u"<td", qsizetype(from) - 1);
    if (start < 0) return text;
    const qsizetype close = t.indexOf(u'>', start);
    if (close < 0) return text;

    const qsizetype at = t.sliced(start, close - start + 1).indexOf(attribute);
    if (at < 0) {
        if (adjustment <= 1) return text;
        QString out = text;
        out.insert(close, QLatin1Char(' ') + attribute + QString::number(adjustment) + QLatin1Char(' '));
        return out;
    }
    // The value runs to the first blank or ">" after the name; its digits are the number
    // (quotes and other characters around them stay).
    const qsizetype valueStart = start + at + attribute.size();
    qsizetype valueEnd = valueStart;
    while (valueEnd < t.size() && t[valueEnd] != u' ' && t[valueEnd] != u'>') ++valueEnd;
    qsizetype firstDigit = -1;
    qsizetype lastDigit = -1;
    QString digits;
    for (qsizetype i = valueStart; i < valueEnd; ++i) {
        if (!t[i].isDigit() || t[i].unicode() > 127) continue;
        if (firstDigit < 0) firstDigit = i;
        lastDigit = i;
        digits.append(t[i]);
    }
    if (digits.isEmpty()) return text;
    bool ok = false;
    qint64 value = digits.toLongLong(&ok);
    if (!ok) value = std::numeric_limits<int>::max();
    const qint64 span = std::max<qint64>(1, value + adjustment - 1);
    QString out = text;
    out.replace(firstDigit, lastDigit - firstDigit + 1, QString::number(span));
    return out;
}

MergeResult MergeCellsInSource(const QString& selection)
{
    MergeResult result;
    const QString sel = FlattenWhitespace(selection);
    if (QStringView(sel).trimmed().isEmpty() || !matchesAt(sel, 0, u"<td", sel.size())) {
        result.error = MsgSelectTwoTds;
        return result;
    }
    const QString t = TextOps::asciiLower(sel);
    const QStringView v(t);
    const qsizetype g = v.indexOf(u'>', 0);
    if (g < 0) {
        result.error = MsgMergeFailed;
        result.errorShown = false;
        return result;
    }
    const qsizetype z = v.lastIndexOf(u"</td>");
    if (z <= g) return result;  // no closing cell tag: nothing to merge
    const QStringView middle = v.sliced(g + 1, z - g - 1);
    if (middle.indexOf(u"<table") >= 0) {
        result.error = MsgMergeAcrossTables;
        return result;
    }

    // One pass over the middle: closing cell tags become blanks, start tags of cells
    // go (each one a cell more for the span), bare row tags go.
    int cells = 1;
    QString joined;
    joined.reserve(middle.size());
    const qsizetype m = middle.size();
    for (qsizetype i = 0; i < m;) {
        if (middle[i] != u'<') {
            // Text up to the next tag goes over in one piece.
            qsizetype next = i + 1;
            while (next < m && middle[next] != u'<') ++next;
            joined.append(middle.sliced(i, next - i));
            i = next;
        } else if (matchesAt(middle, i, u"</td>", m)) {
            joined.append(QLatin1Char(' '));
            i += 5;
        } else if (matchesAt(middle, i, u"<td", m)) {
            qsizetype close = i + 3;
            while (close < m && middle[close] != u'>') ++close;
            if (close == m) {
                result.error = MsgMergeFailed;
                result.errorShown = false;
                return result;
            }
            ++cells;
            i = close + 1;
        } else if (matchesAt(middle, i, u"<tr>", m)) {
            i += 4;
        } else if (matchesAt(middle, i, u"</tr>", m)) {
            i += 5;
        } else {
            joined.append(middle[i]);
            ++i;
        }
    }
    if (QStringView(joined).trimmed().isEmpty()) {
        result.error = MsgMergeFailed;
        result.errorShown = false;
        return result;
    }
    // The span is written into the first cell's tag, which is all of the prefix.
    QString prefix = v.first(g + 1).toString();
    if (cells > 1) prefix = AdjustCellSpan(prefix, QStringLiteral("colspan="), 1, cells);
    result.text.reserve(prefix.size() + joined.size() + t.size() - z);
    result.text.append(prefix).append(joined).append(v.sliced(z));
    return result;
}

std::optional<SplitResult> SplitCellInSource(const QString& selection)
{
    if (QStringView(selection).trimmed().isEmpty()) return std::nullopt;
    SplitResult result;
    result.text = AdjustCellSpan(selection, QStringLiteral("colspan="), 1, -1).trimmed();
    // The caret after the text should stay inside the row for the cell insertion.
    if (result.text.endsWith(QLatin1String("</tr>"), Qt::CaseInsensitive)) result.caretBack = 5;
    return result;
}

SourceEdit InsertTablePartInSource(const QString& source, int selStart, int selLength, TablePart part, bool after)
{
    const QStringView t(source);
    const bool cell = part == TablePart::Cell;
    const QStringView closing = cell ? QStringView(u"</td>") : QStringView(u"</tr>");
    const QStringView opening = cell ? QStringView(u"<td") : QStringView(u"<tr");
    qsizetype p = std::clamp<qsizetype>(selStart, 0, t.size());
    qsizetype len = std::clamp<qsizetype>(selLength, 0, t.size() - p);

    // Caret inside a cell (row): go to its end or its start.
    const qsizetype e = findNoCase(t, closing, p);
    const qsizetype a = findNoCase(t, opening, p);
    if (e >= 0 && (a < 0 || e < a)) {
        if (after) {
            p = e + closing.size();
            len = 0;
        } else {
            const qsizetype v = findLastNoCase(t, opening, e);
            if (v >= 0) {
                p = v;
                len = 0;
            }
        }
    }
    QString selected = t.sliced(p, len).toString();
    SourceEdit edit;
    if (cell) {
        // A selected row: the cell goes at its start.
        if (QStringView(selected).first(std::min<qsizetype>(4, selected.size())).trimmed().compare(
                u"<tr>", Qt::CaseInsensitive) == 0) {
            p = std::min<qsizetype>(p + 4, t.size());
            len = 0;
            selected.clear();
        }
        edit.text = selected + newSourceCell();
    } else {
        edit.text = after ? selected + newSourceRow() : newSourceRow() + selected;
    }
    edit.replace = SourceRange{int(p), int(len)};
    edit.select = SourceRange{int(p), 1};
    return edit;
}

}  // namespace designer
