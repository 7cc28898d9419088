#include "reference.h"

#include "analysis/cleanup.h"
#include "analysis/text_scan.h"
#include "commands/tag_text.h"

using namespace TextScan;

namespace Reference {

QString normalizeAllTags(const QString& input)
{
    QString t = input;
    qsizetype start = 0;
    while (true) {
        const qsizetype f = t.indexOf(u'<', start);
        if (f < 0) break;
        const QString rest = t.mid(f);
        const QString tag = FirstTag(rest);
        if (tag.isEmpty()) {  // no ">" behind this "<": skip it
            start = f + 1;
            continue;
        }
        QString norm = NormalizeTag(rest);
        const QString head = norm.left(4);
        if ((head.contains(QLatin1String("<br")) || head.contains(QLatin1String("<hr")) ||
             head == QLatin1String("<img") || head == QLatin1String("<inp")) &&
            !norm.endsWith(QLatin1String("/>"))) {
            const qsizetype gt = norm.indexOf(u'>');
            if (gt >= 0) norm.replace(gt, 1, QStringLiteral(" />"));
        }
        t.replace(f, tag.size(), norm);
        start = std::max<qsizetype>(1, f) + tag.size() - 1;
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
        const qsizetype gt = t.indexOf(u'>', c);
        const qsizetype lt = t.indexOf(u'<', c);
        if (gt < 0 || (lt >= 0 && gt < lt)) t.replace(c, 2, QStringLiteral(" "));
        from = c + 2;
    }
    return t;
}

QString unwrapEmpty(const QString& input, const QString& opening, const QString& closing, int& blankCount)
{
    QString t = input;
    const qsizetype length = t.size();
    qsizetype start = 2;
    while (start < length) {
        const qsizetype p = findCI(t, opening, start);
        if (p < 0) break;
        start = p + 2;
        const qsizetype a = t.indexOf(u'>', p);
        if (a < 0) continue;
        const qsizetype e = findCI(t, closing, a + 1);
        if (e < 0) continue;
        const QString inner = trimmed(QStringView(t).mid(a + 1, e - a - 1));
        QString rest = replaceAll(inner, u"&nbsp;", u"");
        rest = replaceAll(rest, u"<br>", u"");
        rest = replaceAll(rest, u"<br />", u"");
        rest = replaceAll(rest, u"\r\n", u"");
        if (!trimmedView(rest).isEmpty()) continue;
        t.replace(p, e + closing.size() - p, inner);
        ++blankCount;
    }
    return t;
}

QString removeOpeningTags(const QString& input, const QString& opening)
{
    QString t = input;
    while (true) {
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
    static const char16_t* const kRules[][2] = {
        {u"<br>", u"<br />"},
        {u" >", u">"},
        {u"<o:p>", u""},
        {u"<strong><strong>", u"<strong>"},
        {u"</strong></strong>", u"</strong>"},
        {u"<strong></strong>", u""},
        {u"<strong>\r\n</strong>", u""},
        {u"<strong>&nbsp;</strong>", u"&nbsp;"},
        {u"<strong><br></strong>", u"<br />"},
        {u"<strong><br /></strong>", u"<br />"},
        {u"<strong><strong>", u"<strong>"},
        {u"<strong> <strong>", u"<strong>"},
        {u"<b></b>", u""},
        {u"<b>&nbsp;</b>", u"&nbsp;"},
        {u"<b><br /></b>", u"<br />"},
        {u"<b><br></b>", u"<br />"},
        {u"<b>\r\n</b>", u""},
        {u"<i></i>", u""},
        {u"<i>&nbsp;</i>", u"&nbsp;"},
        {u"<i><br></i>", u"<br />"},
        {u"<i><br /></i>", u"<br />"},
        {u"<i>\r\n</i>", u""},
        {u"<u></u>", u""},
        {u"<u>&nbsp;</u>", u"&nbsp;"},
        {u"<u><br /></u>", u"<br />"},
        {u"<u><br></u>", u"<br />"},
        {u"<u>\r\n</u>", u"<br />"},
        {u"<<", u"<"},
        {u">>", u">"},
        {u"< <", u"<"},
        {u"> >", u">"},
    };
    QString t = replaceAll(text, u"&NBSP;", u"&nbsp;", true);
    for (const auto& rule : kRules) t = replaceAll(t, QStringView(rule[0]), QStringView(rule[1]));
    return t;
}

QString findingLines(const QString& path, const QString& text, const QList<Finding>& findings)
{
    QString out;
    for (const Finding& f : findings) {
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
