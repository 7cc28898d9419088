#include "analysis/html_check.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "analysis/markup.h"
#include "analysis/text_scan.h"
#include "i18n/messages.h"

using namespace TextOps;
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
void alignParagraphsInPlace(QString& text)
{
    constexpr QStringView open = u"<p align=";
    QStringView plain(text);
    const QStringView* in = &plain;
    std::optional<Rewriter> rw;
    qsizetype from = 0;
    while (true) {
        const qsizetype p = findCS(*in, open, from);
        if (p < 0) break;
        from = p + open.size();
        const qsizetype q1 = from;
        if (q1 >= in->size() || (*in)[q1] != u'"') continue;
        const qsizetype q2 = in->indexOf(u'"', q1 + 1);
        const qsizetype gt = in->indexOf(u'>', q1 + 1);
        if (q2 < 0 || (gt >= 0 && gt < q2)) continue;
        if (!rw) {
            rw.emplace(text, p, (text.size() - p) / 16 + 64);
            in = &rw->input();
        }
        rw->copyTo(p);
        rw->put(u"<p style=\"text-align:");
        rw->skipTo(q1 + 1);
        rw->copyTo(q2);
        rw->put(u'"');
        rw->skipTo(q2 + 1);
        from = q2 + 1;
    }
    if (rw) rw->finish();
}

QString alignParagraphs(const QString& text)
{
    QString t = text;
    alignParagraphsInPlace(t);
    return t;
}

// The search starts at the third character and goes on two characters behind each
// find, in the text as changed so far: behind an element unwrapped to less than two
// characters it passes over the first characters that follow.
bool unwrapEmptyInPlace(QString& text, QStringView opening, QStringView closing, int& blankCount,
                        const TagIndex* index)
{
    auto search = [index](QStringView in, QStringView pattern, qsizetype from) {
        return index ? index->find(in, pattern, from) : findCI(in, pattern, from);
    };
    const qsizetype n = text.size();
    QStringView plain(text);
    const QStringView* in = &plain;
    std::optional<Rewriter> rw;
    qsizetype from = 2;
    qsizetype nextGt = -2;     // cached lookups; both only move forward
    qsizetype nextClose = -2;
    while (from < n) {
        const qsizetype p = search(*in, opening, from);
        if (p < 0) break;
        if (nextGt != -1 && nextGt < p) nextGt = in->indexOf(u'>', p);
        if (nextGt < 0) break;  // no ">" behind this one nor behind any later one
        const qsizetype a = nextGt;
        if (nextClose != -1 && nextClose <= a) nextClose = search(*in, closing, a + 1);
        if (nextClose < 0) break;
        const qsizetype e = nextClose;
        const QStringView inner = in->mid(a + 1, e - a - 1);
        // An element with an id or name is an anchor that links from elsewhere rely on.
        if (!isBlankContent(inner) || Markup::hasAnchorAttribute(in->mid(p, a - p + 1))) {
            from = p + 2;
            continue;
        }
        const QStringView kept = trimmedView(inner);
        const qsizetype keptFrom = kept.data() - inner.data() + a + 1;
        const qsizetype keptSize = kept.size();
        if (!rw) {
            rw.emplace(text, p, 0);
            in = &rw->input();
        }
        rw->copyTo(p);
        rw->skipTo(keptFrom);
        rw->copyTo(keptFrom + keptSize);
        rw->skipTo(e + closing.size());
        ++blankCount;
        from = rw->readPos() + std::max<qsizetype>(0, 2 - keptSize);
    }
    if (!rw) return false;
    rw->finish();
    return true;
}

QString unwrapEmpty(const QString& text, QStringView opening, QStringView closing, int& blankCount)
{
    QString t = text;
    unwrapEmptyInPlace(t, opening, closing, blankCount);
    return t;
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
bool fontToSpanInPlace(QString& text, const TagIndex* index)
{
    constexpr QStringView open = u"<font";
    constexpr QStringView close = u"</font>";
    auto search = [index, &text](QStringView pattern, qsizetype from) {
        return index ? index->find(text, pattern, from, true) : findCS(text, pattern, from);
    };
    qsizetype p = search(open, 0);
    if (p < 0) return false;
    QList<qsizetype> closings;
    for (qsizetype c = search(close, 0); c >= 0; c = search(close, c + 1)) closings.append(c);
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

    static const QString kSpanClose = QStringLiteral("</span>");
    std::vector<Edit> edits;
    QString tag;
    while (p >= 0) {
        const qsizetype g = text.indexOf(u'>', p + 5);
        if (g < 0) break;
        // The tag as the earlier conversions left it (a converted closing may sit inside).
        tag = text.mid(p, g - p + 1);
        for (qsizetype k = std::lower_bound(closings.begin(), closings.end(), p) - closings.begin();
             k < closings.size() && closings[k] <= g; ++k) {
            if (converted[size_t(k)]) tag.replace(closings[k] - p, close.size(), kSpanClose);
        }
        const QString attributes = tag.size() > 7 ? tag.mid(6, tag.size() - 7) : QString();
        QString span = QStringLiteral("<span style=\"");
        span += fontCss(attributes);
        span += QStringLiteral("\">");
        const qsizetype grown = span.size() - tag.size();
        edits.push_back({p, tag.size(), std::move(span)});
        const qsizetype threshold = std::max(g + 1, g - grown);
        const qsizetype first = std::lower_bound(closings.begin(), closings.end(), threshold) - closings.begin();
        const qsizetype k = nextFree(first);
        if (k < closings.size()) {
            converted[size_t(k)] = true;
            parent[size_t(k)] = k + 1;
            edits.push_back({closings[k], close.size(), kSpanClose});
        }
        p = search(open, g + 1);
    }
    applyEditsInPlace(text, edits);
    return !edits.empty();
}

QString fontToSpan(const QString& text)
{
    QString t = text;
    fontToSpanInPlace(t);
    return t;
}

bool markNeutralizedInPlace(QString& text, QStringView tag, bool& tagsSeen, const TagIndex* index)
{
    auto search = [&index](QStringView in, QStringView pattern, qsizetype from) {
        return index ? index->find(in, pattern, from) : findCI(in, pattern, from);
    };
    qsizetype body = search(text, u"<body", 0);
    if (body < 0) return false;
    const QString marker = QStringLiteral("<!") + tag.toString();
    bool changed = false;
    // The text is trimmed first (a "<body" found means it is not blank).
    const QStringView view = trimmedView(text);
    if (view.size() != text.size()) {
        const qsizetype lead = view.data() - text.constData();
        text.truncate(lead + view.size());  // positions stay: the index still serves
        if (lead > 0) {
            text.remove(0, lead);
            index = nullptr;  // positions have moved
            body -= lead;
            changed = true;
        }
    }
    qsizetype p = search(text, marker, body);
    if (p < 0) return changed;
    Rewriter rw(text, p, (text.size() - p) / 16 + 64);
    const QStringView& in = rw.input();
    while (p >= 0) {
        tagsSeen = true;
        rw.copyTo(p);
        rw.put(u'<');
        const qsizetype g = Markup::tagEnd(in, p);  // not a ">" inside a quoted value
        if (g < 0) {
            rw.skipTo(p + 2);
            break;
        }
        rw.skipTo(p + 2);
        rw.copyTo(g);
        rw.put(u"><!/");
        rw.put(tag);
        rw.put(u'>');
        rw.skipTo(g + 1);
        p = search(in, marker, g + 1);
    }
    rw.finish();
    return true;
}

QString markNeutralized(const QString& input, QStringView tag, bool& tagsSeen)
{
    QString t = input;
    markNeutralizedInPlace(t, tag, tagsSeen);
    return t;
}

bool namesGenerator(QStringView tag)
{
    qsizetype p = 1;
    const qsizetype n = tag.size();
    while (p < n && !tag[p].isSpace() && tag[p] != u'>' && tag[p] != u'/') ++p;  // the tag name
    while (p < n) {
        while (p < n && (tag[p].isSpace() || tag[p] == u'/')) ++p;
        const qsizetype nameStart = p;
        while (p < n && !tag[p].isSpace() && tag[p] != u'=' && tag[p] != u'>' && tag[p] != u'/') ++p;
        if (p == nameStart) return false;
        const QStringView name = tag.mid(nameStart, p - nameStart);
        while (p < n && tag[p].isSpace()) ++p;
        QStringView value;
        if (p < n && tag[p] == u'=') {
            ++p;
            while (p < n && tag[p].isSpace()) ++p;
            if (p < n && (tag[p] == u'"' || tag[p] == u'\'')) {
                const QChar quote = tag[p];
                const qsizetype close = tag.indexOf(quote, p + 1);
                const qsizetype end = close < 0 ? n : close;
                value = tag.mid(p + 1, end - p - 1);
                p = end + 1;
            } else {
                const qsizetype start = p;
                while (p < n && !tag[p].isSpace() && tag[p] != u'>') ++p;
                value = tag.mid(start, p - start);
            }
        }
        if (name.compare(u"name", Qt::CaseInsensitive) == 0)
            return value.trimmed().compare(u"generator", Qt::CaseInsensitive) == 0;
    }
    return false;
}

void stampGeneratorInPlace(QString& text, const TagIndex* index)
{
    auto search = [index, &text](QStringView pattern, qsizetype from) {
        return index ? index->find(text, pattern, from) : findCI(text, pattern, from);
    };
    const QString meta = QStringLiteral("<meta name=\"GENERATOR\" content=\"") +
                         QString::fromUtf16(kGeneratorName) + QStringLiteral("\">");
    // The page's own generator element is updated, whatever the letter case and the
    // order of its attributes, so that a page never ends with two.
    qsizetype p = -1;
    for (qsizetype m = search(u"<meta", 0); m >= 0; m = search(u"<meta", m + 5)) {
        const qsizetype g = text.indexOf(u'>', m);
        if (g < 0) break;
        if (m + 5 < text.size() && (text[m + 5].isSpace() || text[m + 5] == u'/') &&
            namesGenerator(QStringView(text).mid(m, g - m + 1))) {
            p = m;
            break;
        }
    }
    if (p >= 0) {
        const qsizetype g = text.indexOf(u'>', p);
        if (g >= 0) {
            std::vector<Edit> edits{{p, g - p + 1, meta}};
            applyEditsInPlace(text, edits);
        }
        return;
    }
    const qsizetype head = search(u"</head>", 0);
    if (head >= 0) {
        std::vector<Edit> edits{{head, 7, meta + kCrLf + QStringLiteral("</head>")}};
        applyEditsInPlace(text, edits);
    }
}

QString stampGenerator(const QString& input)
{
    QString t = input;
    stampGeneratorInPlace(t);
    return t;
}

}  // namespace CheckPasses

HtmlCheckResult RunHtmlCheck(QString source, int language, const std::function<void(int percent)>& progress)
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
    const bool lastBreak = CleanupPasses::endsWithLineBreak(source);
    constexpr int kPasses = 1 + kCleanupPasses + 2 + 2 + int(std::size(kUnwrapPairs)) + int(std::size(kMarkedTags)) + 1;
    int passes = 0;
    auto passDone = [&] {
        if (progress) progress(std::min(100, ++passes * 100 / kPasses));
    };

    // Every pass works on this one buffer; the spare room lets the passes that lengthen
    // the text do so without a second copy of the page.
    QString text = std::move(source);
    text.reserve(text.size() + text.size() / 8 + 256);
    convertLineBreaksInPlace(text, kCrLf);
    passDone();
    TagIndex index;  // one storage for every tag index of the run
    // Comments, scripts and style sheets stay out of the passes below too; they come
    // back at the end.
    ShieldedBlocks shielded;
    CleanupHtmlInPlace(text, state, &index, &shielded, passDone);
    alignParagraphsInPlace(text);
    passDone();
    // One tag index serves the searches of the passes below until one changes the text.
    index.build(text);
    passDone();
    auto changed = [&](bool c) {
        if (c) index.build(text);
        passDone();
    };
    changed(unwrapEmptyInPlace(text, u"<font", u"</font>", result.blankCount, &index));
    changed(fontToSpanInPlace(text, &index));
    for (const auto& pair : kUnwrapPairs)
        changed(unwrapEmptyInPlace(text, pair[0], pair[1], result.blankCount, &index));
    for (QStringView tag : kMarkedTags) changed(markNeutralizedInPlace(text, tag, state.CheckTagsSeen, &index));
    stampGeneratorInPlace(text, &index);
    passDone();
    index.clear();
    restoreShielded(text, shielded);
    CleanupPasses::keepLastLineBreak(text, lastBreak);
    result.fontLeft = findCS(text, u"<font") >= 0;

    const QString finished = messageText(MsgCodeCheckFinished, language);
    QString report = finished;
    if (!trimmedView(state.CheckReport).isEmpty()) report += kCrLf + state.CheckReport;
    if (result.fontLeft) report += kCrLf + checkText(TextFontDeprecated, language);
    if (result.blankCount > 0) report += kCrLf + checkText(TextBlankTagsRemoved, language);

    if (lineBreak != kCrLf) convertLineBreaksInPlace(text, lineBreak);
    result.text = std::move(text);
    result.report = report;
    result.tagsSeen = state.CheckTagsSeen;
    result.scanProblems = state.CheckTagsSeen && report != finished;
    return result;
}
