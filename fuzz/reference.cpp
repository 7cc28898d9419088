/*
 * Gives plain step-by-step versions of cleanup and check passes, which the fuzz targets compare
 * with the single-sweep ones. Each works on a copy of its input, searching again with indexOf
 * after every edit and returning the new string, so no position is carried across changes except
 * by recomputing it.
 */
#include "reference.h"

#include "analysis/cleanup.h"
#include "analysis/markup.h"
#include "analysis/text_scan.h"

using namespace TextOps;
using namespace TextScan;

namespace Reference {

QString normalizeAllTags(const QString& input)
{
    QString t = input;
    qsizetype start = 0;
    while (true) {
        const qsizetype f = t.indexOf(u'<', start);
        if (f < 0) break;
        start = f + 1;
        // Only "<" or "</" and a letter start a tag; text and "<!" stay.
        if (!Markup::startsTag(t, f) || t.at(f + 1) == u'!') continue;
        const QString rest = t.mid(f);
        const qsizetype end = Markup::tagEnd(rest, 0);
        if (end < 0) continue;  // no ">" behind this "<": skip it
        QString norm = NormalizeTag(rest);
        // br and hr are found anywhere in the first four characters (so "</br" counts), while img
        // and input must start them exactly.
        const QString head = norm.left(4);
        if ((head.contains(QLatin1String("<br")) || head.contains(QLatin1String("<hr")) ||
             head == QLatin1String("<img") || head == QLatin1String("<inp")) &&
            !norm.endsWith(QLatin1String("/>"))) {
            const qsizetype gt = norm.lastIndexOf(u'>');
            // The last ">" becomes " />", so "<br>" turns into "<br />".
            norm.replace(gt, 1, QStringLiteral(" />"));
        }
        // The whole tag up to its ">" is swapped for the normalized form, and the search resumes
        // after it so that form is not scanned again.
        t.replace(f, end + 1, norm);
        start = f + norm.size();
    }
    return t;
}

QString joinLineBreaksInTags(const QString& input)
{
    QString t = input;
    qsizetype from = 0;
    while (true) {
        const qsizetype c = t.indexOf(QLatin1String("\r\n"), from);
        if (c < 0) break;
        from = c + 2;
        const qsizetype gt = t.indexOf(u'>', c);
        const qsizetype lt = t.indexOf(u'<', c);
        // Goes on only if no ">" follows the break, or a ">" comes before the next "<"; otherwise
        // the break lies between tags.
        if (!(gt < 0 || (lt >= 0 && gt < lt))) continue;
        // Inside a tag: the last "<" or ">" in front of the break is a "<" starting one.
        qsizetype back = c - 1;
        while (back >= 0 && t.at(back) != u'<' && t.at(back) != u'>') --back;
        if (back < 0 || t.at(back) != u'<' || !Markup::startsTag(t, back)) continue;
        // The search goes on three characters behind the break as it was.
        if (c + 2 < t.size() && t.at(c + 2) == u'>') {
            t.remove(c, 2);
            from = c + 1;
        } else {
            t.replace(c, 2, QStringLiteral(" "));
            from = c + 2;
        }
    }
    return t;
}

QString unwrapEmpty(const QString& input, const QString& opening, const QString& closing, int& blankCount)
{
    QString t = input;
    const qsizetype length = t.size();
    // The search starts at index 2, so an opening at index 0 or 1 is not considered.
    qsizetype start = 2;
    while (start < length) {
        const qsizetype p = findCI(t, opening, start);
        if (p < 0) break;
        // The next search starts two units after the match, also when the element was replaced.
        start = p + 2;
        const qsizetype a = t.indexOf(u'>', p);
        if (a < 0) continue;
        const qsizetype e = findCI(t, closing, a + 1);
        if (e < 0) continue;
        // Elements with an anchor attribute are kept even when empty.
        if (Markup::hasAnchorAttribute(QStringView(t).mid(p, a - p + 1))) continue;
        const QString inner = trimmed(QStringView(t).mid(a + 1, e - a - 1));
        QString rest = replaceAll(inner, u"&nbsp;", u"");
        rest = replaceAll(rest, u"<br>", u"");
        rest = replaceAll(rest, u"<br />", u"");
        rest = replaceAll(rest, u"\r\n", u"");
        if (!trimmedView(rest).isEmpty()) continue;
        // Counts as empty when only &nbsp;, <br>, <br />, CRLF and whitespace remain; the element
        // is then replaced by its trimmed inner text, so "<span> &nbsp; </span>" becomes "&nbsp;"
        // and the count rises by one.
        t.replace(p, e + closing.size() - p, inner);
        ++blankCount;
    }
    return t;
}

QString removeOpeningTags(const QString& input, const QString& opening)
{
    QString t = input;
    while (true) {
        // Always searches again from 0, since each removal shifts the text; it stops when no
        // opening is left or one has no ">" after it.
        const qsizetype p = findCI(t, opening, 0);
        if (p < 0) break;
        const qsizetype g = t.indexOf(u'>', p);
        if (g < 0) break;
        t.remove(p, g - p + 1);
    }
    return t;
}

QString replaceRedundantFormatting(const QString& text)
{
    QString t = text;
    // Applies each rule in order over the whole text.
    for (int r = 0; r < CleanupPasses::redundantRuleCount(); ++r) CleanupPasses::applyRedundantRule(t, r);
    return t;
}

QString findingLines(const QString& path, const QString& text, const QList<Finding>& findings)
{
    QString out;
    for (const Finding& f : findings) {
        // A line ends at LF or at a CR not followed by LF, so CRLF counts once; the column counts
        // UTF-16 units from the line start but skips low surrogates, so a surrogate pair is one
        // column. Each finding gives a "path:line:column: text" line.
        qsizetype line = 1;
        qsizetype lineStart = 0;
        for (qsizetype i = 0; i < f.position; ++i) {
            const bool cr = text[i] == u'\r' && !(i + 1 < text.size() && text[i + 1] == u'\n');
            if (text[i] == u'\n' || cr) {
                ++line;
                lineStart = i + 1;
            }
        }
        qsizetype column = 1;
        for (qsizetype i = lineStart; i < f.position; ++i) column += text[i].isLowSurrogate() ? 0 : 1;
        out += QStringLiteral("%1:%2:%3: %4\n").arg(path).arg(line).arg(column).arg(text.mid(f.position, f.length));
    }
    return out;
}

}  // namespace Reference
