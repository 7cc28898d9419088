#include "analysis/html_check.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

#include "analysis/text_scan.h"
#include "i18n/messages.h"

using namespace TextScan;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Characters that can make up the content of an element that counts as empty: blanks,
// control characters and the letters of "&nbsp;", "<br>" and "<br />".
bool mayBeBlankContent(QChar c)
{
    switch (c.unicode()) {
    case u'&': case u'n': case u'N': case u'b': case u'B': case u's': case u'S':
    case u'p': case u'P': case u';': case u'<': case u'r': case u'R': case u'>': case u'/':
        return true;
    default:
        return c.unicode() <= 0x20;
    }
}

// The content counts as empty when nothing but blanks is left after taking out every
// "&nbsp;", then every "<br>", every "<br />" and every CR LF. The quick scan stops at
// the first character none of them contains; only content made of those characters
// alone goes through the removals.
bool isBlankContent(QStringView inner)
{
    for (QChar c : inner)
        if (!mayBeBlankContent(c)) return false;
    QString rest = inner.toString();
    rest = replaceAll(rest, u"&nbsp;", u"");
    rest = replaceAll(rest, u"<br>", u"");
    rest = replaceAll(rest, u"<br />", u"");
    rest = replaceAll(rest, kCrLf, u"");
    return trimmedView(rest).isEmpty();
}

struct Edit {
    qsizetype pos;
    qsizetype removed;
    QString inserted;
};

QString applyEdits(const QString& text, std::vector<Edit>& edits)
{
    if (edits.empty()) return text;
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.pos < b.pos; });
    QString out;
    out.reserve(text.size() + text.size() / 16);
    qsizetype cur = 0;
    for (const Edit& e : edits) {
        if (e.pos < cur) continue;  // lies inside a span already replaced
        out.append(QStringView(text).mid(cur, e.pos - cur));
        out.append(e.inserted);
        cur = e.pos + e.removed;
    }
    out.append(QStringView(text).mid(cur));
    return out;
}

QString fontSizeCss(QStringView value)
{
    if (value == u"1") return QStringLiteral("10px");
    if (value == u"2") return QStringLiteral("12px");
    if (value == u"3") return QStringLiteral("16px");
    if (value == u"4") return QStringLiteral("18px");
    if (value == u"5") return QStringLiteral("24px");
    if (value == u"6") return QStringLiteral("30px");
    return QStringLiteral("44px");
}

}  // namespace

QList<Finding> FindProblems(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("<![/a-z]*>"));
    QList<Finding> list;
    QRegularExpressionMatchIterator it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        list.append({m.capturedStart(), m.capturedLength()});
    }
    return list;
}

QString checkText(int which, int language)
{
    const bool en = isEnglish(language);
    switch (which) {
    case TextFontDeprecated:
        return en ? QStringLiteral("<font tag is deprecated!\r\nUse CSS instead!")
                  : QStringLiteral("<font Tag ist veraltet!\r\nVerwenden Sie stattdessen CSS!");
    case TextBlankTagsRemoved:
        return en ? QStringLiteral("Blank tags removed.") : QStringLiteral("Leere Tags entfernt.");
    case TextNoProblems:
        return en ? QStringLiteral("No problems found.") : QStringLiteral("Keine Fehler gefunden.");
    case TextProblemsFound:
        return en ? QStringLiteral(" problems found. Press F4 to show next problem.")
                  : QStringLiteral(" Probleme gefunden. F4 drücken um nächstes Problen anzuzeigen.");
    case TextNoFurtherErrors:
        return en ? QStringLiteral("No further errors found.") : QStringLiteral("Keine weiteren Fehler vorhanden.");
    default:
        return {};
    }
}

namespace CheckPasses {

// ‘<p align="center">’ becomes ‘<p style="text-align:center">’. A value without
// double quotes (only possible past the tenth attribute) leaves the tag as it is.
QString alignParagraphs(const QString& text)
{
    constexpr QStringView open = u"<p align=";
    QString out;
    qsizetype cur = 0;
    qsizetype from = 0;
    while (true) {
        const qsizetype p = findCS(text, open, from);
        if (p < 0) break;
        from = p + open.size();
        const qsizetype q1 = from;
        if (q1 >= text.size() || text.at(q1) != u'"') continue;
        const qsizetype q2 = text.indexOf(u'"', q1 + 1);
        const qsizetype gt = text.indexOf(u'>', q1 + 1);
        if (q2 < 0 || (gt >= 0 && gt < q2)) continue;
        if (out.isNull()) out.reserve(text.size() + text.size() / 16);
        out.append(QStringView(text).mid(cur, p - cur));
        out.append(u"<p style=\"text-align:");
        out.append(QStringView(text).mid(q1 + 1, q2 - q1 - 1));
        out.append(u'"');
        cur = q2 + 1;
        from = cur;
    }
    if (out.isNull()) return text;
    out.append(QStringView(text).mid(cur));
    return out;
}

// The search starts at the third character and goes on two characters behind each
// find, in the text as changed so far: behind an element unwrapped to less than two
// characters it passes over the first characters that follow.
QString unwrapEmpty(const QString& text, QStringView opening, QStringView closing, int& blankCount)
{
    const qsizetype n = text.size();
    QString out;
    qsizetype cur = 0;
    qsizetype from = 2;
    qsizetype nextGt = -2;     // cached lookups; both only move forward
    qsizetype nextClose = -2;
    while (from < n) {
        const qsizetype p = findCI(text, opening, from);
        if (p < 0) break;
        if (nextGt != -1 && nextGt < p) nextGt = text.indexOf(u'>', p);
        if (nextGt < 0) break;  // no ">" behind this one nor behind any later one
        const qsizetype a = nextGt;
        if (nextClose != -1 && nextClose <= a) nextClose = findCI(text, closing, a + 1);
        if (nextClose < 0) break;
        const qsizetype e = nextClose;
        const QStringView inner = QStringView(text).mid(a + 1, e - a - 1);
        if (!isBlankContent(inner)) {
            from = p + 2;
            continue;
        }
        const QStringView kept = trimmedView(inner);
        if (out.isNull()) out.reserve(n);
        out.append(QStringView(text).mid(cur, p - cur));
        out.append(kept);
        cur = e + closing.size();
        ++blankCount;
        from = cur + std::max<qsizetype>(0, 2 - kept.size());
    }
    if (out.isNull()) return text;
    out.append(QStringView(text).mid(std::min(cur, n)));
    return out;
}

// face="Arial" size="3" color="#ff0000" gives font-family:Arial;font-size:16px;color:#ff0000.
QString fontCss(const QString& attributes)
{
    QString a = trimmed(attributes);
    const qsizetype s = findCI(a, u"size=");
    if (s >= 0 && s + 5 < a.size() && a.at(s + 5) == u'"') {
        const qsizetype q = a.indexOf(u'"', s + 6);
        if (q >= 0) {
            const QString quoted = a.mid(s + 5, q - s - 4);
            const qsizetype at = findCI(a, quoted);
            a.replace(at, quoted.size(), fontSizeCss(QStringView(a).mid(s + 6, q - s - 6)));
        }
    }
    a = replaceAll(a, u"face=", u"font-family:");
    a = replaceAll(a, u"color=", u"color:");
    a = replaceAll(a, u"size=", u"font-size:");
    a.remove(u'"');
    a = replaceAll(a, u"  ", u" ");
    a = replaceAll(a, u" ", u";");
    return a;
}

// Each "<font ...>" becomes "<span style="...">" and the first "</font>" not yet
// converted at or behind the old end of the tag becomes "</span>". A "<font" with no
// ">" behind it ends the conversion; a "<font" inside the attributes of another font
// tag is not a tag and stays in the style text.
QString fontToSpan(const QString& text)
{
    constexpr QStringView open = u"<font";
    constexpr QStringView close = u"</font>";
    qsizetype p = findCS(text, open, 0);
    if (p < 0) return text;
    QList<qsizetype> closings;
    for (qsizetype c = findCS(text, close, 0); c >= 0; c = findCS(text, close, c + 1)) closings.append(c);
    std::vector<bool> converted(size_t(closings.size()), false);
    // Next closing not yet converted at or after an index.
    std::vector<qsizetype> parent(size_t(closings.size()) + 1);
    for (size_t k = 0; k < parent.size(); ++k) parent[k] = qsizetype(k);
    auto nextFree = [&parent](qsizetype x) {
        while (parent[size_t(x)] != x) {
            parent[size_t(x)] = parent[size_t(parent[size_t(x)])];
            x = parent[size_t(x)];
        }
        return x;
    };

    std::vector<Edit> edits;
    while (p >= 0) {
        const qsizetype g = text.indexOf(u'>', p + 5);
        if (g < 0) break;
        // The tag as the earlier conversions left it (a converted closing may sit inside).
        QString tag = text.mid(p, g - p + 1);
        for (qsizetype k = std::lower_bound(closings.begin(), closings.end(), p) - closings.begin();
             k < closings.size() && closings[k] <= g; ++k) {
            if (converted[size_t(k)]) tag.replace(closings[k] - p, close.size(), QStringLiteral("</span>"));
        }
        const QString attributes = tag.size() > 7 ? tag.mid(6, tag.size() - 7) : QString();
        const QString span = QStringLiteral("<span style=\"") + fontCss(attributes) + QStringLiteral("\">");
        const qsizetype grown = span.size() - tag.size();
        edits.push_back({p, tag.size(), span});
        const qsizetype threshold = std::max(g + 1, g - grown);
        const qsizetype first = std::lower_bound(closings.begin(), closings.end(), threshold) - closings.begin();
        const qsizetype k = nextFree(first);
        if (k < closings.size()) {
            converted[size_t(k)] = true;
            parent[size_t(k)] = k + 1;
            edits.push_back({closings[k], close.size(), QStringLiteral("</span>")});
        }
        p = findCS(text, open, g + 1);
    }
    return applyEdits(text, edits);
}

QString markNeutralized(const QString& input, QStringView tag, bool& tagsSeen)
{
    if (findCI(input, u"<body") < 0) return input;
    const QStringView view = trimmedView(input);
    const QString text = view.size() == input.size() ? input : view.toString();
    const QString marker = QStringLiteral("<!") + tag.toString();
    const qsizetype body = findCI(text, u"<body");
    QString out;
    qsizetype cur = 0;
    qsizetype from = body;
    while (true) {
        const qsizetype p = findCI(text, marker, from);
        if (p < 0) break;
        tagsSeen = true;
        if (out.isNull()) out.reserve(text.size() + text.size() / 16);
        out.append(QStringView(text).mid(cur, p - cur));
        out.append(u'<');
        const qsizetype g = text.indexOf(u'>', p + marker.size());
        if (g < 0) {
            cur = p + 2;
            break;
        }
        out.append(QStringView(text).mid(p + 2, g - p - 2));
        out.append(u"><!/");
        out.append(tag);
        out.append(u'>');
        cur = g + 1;
        from = cur;
    }
    if (out.isNull()) return text;
    out.append(QStringView(text).mid(cur));
    return out;
}

QString stampGenerator(const QString& input)
{
    const QString meta = QStringLiteral("<meta name=\"GENERATOR\" content=\"") +
                         QString::fromUtf16(kGeneratorName) + QStringLiteral("\">");
    QString text = input;
    qsizetype p = findCI(text, u"<meta name=generator");
    if (p < 0) p = findCI(text, u"<meta name=\"generator");
    if (p >= 0) {
        const qsizetype g = text.indexOf(u'>', p);
        if (g >= 0) text.replace(p, g - p + 1, meta);
        return text;
    }
    const qsizetype head = findCI(text, u"</head>");
    if (head >= 0) text.replace(head, 7, meta + kCrLf + QStringLiteral("</head>"));
    return text;
}

}  // namespace CheckPasses

HtmlCheckResult RunHtmlCheck(QString source, int language)
{
    using namespace CheckPasses;
    static const QStringView kUnwrapPairs[][2] = {
        {u"<blockquote", u"</blockquote>"}, {u"<span", u"</span>"}, {u"<strike", u"</strike>"},
        {u"<a href", u"</a>"},              {u"<h1", u"</h1>"},     {u"<h2", u"</h2>"},
        {u"<h3", u"</h3>"},                 {u"<h4", u"</h4>"},     {u"<h5", u"</h5>"},
        {u"<h6", u"</h6>"},
    };
    static const QStringView kMarkedTags[] = {u"div", u"span", u"table", u"tbody", u"td", u"tr"};

    HtmlCheckResult result;
    CheckState state;
    state.language = language;
    const QString lineBreak = firstLineBreak(source);

    // The source is let go as soon as the first pass has copied it, so that a large page
    // is held at most twice at a time.
    QString text = toCrLf(source);
    source = QString();
    text = CleanupHtml(std::move(text), state);
    text = alignParagraphs(text);
    text = unwrapEmpty(text, u"<font", u"</font>", result.blankCount);
    text = fontToSpan(text);
    for (const auto& pair : kUnwrapPairs) text = unwrapEmpty(text, pair[0], pair[1], result.blankCount);
    for (QStringView tag : kMarkedTags) text = markNeutralized(text, tag, state.CheckTagsSeen);
    text = stampGenerator(text);
    result.fontLeft = text.contains(u"<font");

    const QString finished = messageText(MsgCodeCheckFinished, language);
    QString report = finished;
    if (!trimmedView(state.CheckReport).isEmpty()) report += kCrLf + state.CheckReport;
    if (result.fontLeft) report += kCrLf + checkText(TextFontDeprecated, language);
    if (result.blankCount > 0) report += kCrLf + checkText(TextBlankTagsRemoved, language);

    result.text = lineBreak == kCrLf ? text : convertLineBreaks(text, lineBreak);
    result.report = report;
    result.tagsSeen = state.CheckTagsSeen;
    result.scanProblems = state.CheckTagsSeen && report != finished;
    return result;
}
