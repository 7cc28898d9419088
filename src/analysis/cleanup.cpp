#include "analysis/cleanup.h"

#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

#include "analysis/markup.h"
#include "analysis/text_scan.h"
#include "i18n/messages.h"

using namespace TextOps;
using namespace TextScan;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

void appendLowerWithoutQuotes(QString& out, QStringView part)
{
    // Written straight into the buffer (this runs for every character of every tag).
    const qsizetype old = out.size();
    out.resize(old + part.size());
    QChar* w = out.data() + old;
    for (QChar c : part) {
        const char16_t u = c.unicode();
        if (u == u'"') continue;
        if (u < 0x80) *w++ = QChar(asciiLower(u));
        else if (c.isSurrogate()) *w++ = c;
        else *w++ = c.toLower();  // one character for one, so lengths stay comparable
    }
    out.truncate(w - out.constData());
}

// An attribute value between double quotes; a double quote inside it (possible in a
// value written between single quotes or without quotes) becomes "&quot;".
void appendQuotedValue(QString& out, QStringView value)
{
    out.append(u'"');
    if (value.contains(u'"')) out.append(value.toString().replace(u'"', QStringLiteral("&quot;")));
    else out.append(value);
    out.append(u'"');
}

// NormalizeTag of one tag text that starts with "<" and ends with its ">". Every
// attribute value is copied as it is between double quotes (other pages and servers
// rely on the case of addresses, names and paths); the rest is lower-cased and loses
// its double quotes.
void normalizeTagText(QStringView tag, QString& out)
{
    const qsizetype len = tag.size();
    qsizetype scan = 0;     // where the next "=" is searched
    qsizetype segment = 0;  // start of the text not yet copied
    while (true) {
        const qsizetype eq = tag.indexOf(u'=', scan);
        if (eq < 0) break;
        qsizetype v = eq + 1;
        while (v < len && Markup::isSpace(tag[v])) ++v;
        qsizetype start = v;
        qsizetype end = -1;  // end of the value
        qsizetype resume;    // first character behind it
        if (v < len && (tag[v] == u'"' || tag[v] == u'\'')) {
            start = v + 1;
            end = tag.indexOf(tag[v], start);
            resume = end + 1;
        } else {
            end = v;
            while (end < len - 1 && !Markup::isSpace(tag[end])) ++end;
            resume = end;
        }
        if (end < 0) {
            // A quote without its closing quote: the value ends at the next ")", which
            // it includes, or else before the ">".
            const qsizetype paren = tag.indexOf(u')', start);
            end = paren >= 0 ? paren + 1 : len - 1;
            if (end < start) end = start;
            resume = end;
        }
        appendLowerWithoutQuotes(out, tag.mid(segment, eq + 1 - segment));
        appendQuotedValue(out, tag.mid(start, end - start));
        segment = scan = resume;
    }
    appendLowerWithoutQuotes(out, tag.mid(segment));
}

// br, hr, img and input are closed with " />".
void closeVoidElement(QString& norm)
{
    const QStringView head = QStringView(norm).left(4);
    const bool isVoid = head.contains(u"<br") || head.contains(u"<hr") || head == u"<img" ||
                        head == u"<inp";
    if (!isVoid || norm.endsWith(u"/>") || !norm.endsWith(u'>')) return;
    // The tag's own ">" (an earlier one may stand inside a quoted value).
    norm.replace(norm.size() - 1, 1, QStringLiteral(" />"));
}

using Markup::isNameChar;  // "<tr" must not count "<track"

// "Next free index at or after x" over 0..size, size meaning none (union-find with path halving).
class NextFree {
public:
    explicit NextFree(qsizetype size) : parent_(size_t(size) + 1)
    {
        for (size_t i = 0; i < parent_.size(); ++i) parent_[i] = qsizetype(i);
    }
    qsizetype find(qsizetype x)
    {
        while (parent_[size_t(x)] != x) {
            parent_[size_t(x)] = parent_[size_t(parent_[size_t(x)])];
            x = parent_[size_t(x)];
        }
        return x;
    }
    void take(qsizetype x) { parent_[size_t(x)] = x + 1; }

private:
    std::vector<qsizetype> parent_;
};


}  // namespace

// ---------------------------------------------------------------------------------------

QString NormalizeTag(const QString& text)
{
    qsizetype a = text.indexOf(u'<');
    qsizetype b;
    if (a < 0) {
        a = 0;
        b = text.indexOf(u'>');
    } else {
        b = Markup::tagEnd(text, a);
    }
    if (b < 0) return {};
    QString out;
    normalizeTagText(QStringView(text).mid(a, b - a + 1), out);
    return out;
}

namespace {

// Whether the "</" at p stands inside a tag that opens before it ("<x</b>" is one tag
// to a browser, "</</b>" a bogus comment), where it is no closing tag to take out.
bool insideTag(QStringView text, qsizetype p)
{
    for (qsizetype i = p - 1; i >= 0; --i) {
        if (text[i] == u'>') return false;
        if (text[i] == u'<') return Markup::startsTag(text, i) || (text[i + 1] == u'/' && text[i + 2] != u'>');
    }
    return false;
}

// The balance check of one pair on text, whose tags index holds; the changes it makes
// go to edits (none when the pair is balanced).
void checkPair(const QString& opening, const QString& closing, const QString& text, const TagIndex& index,
               CheckState& state, std::vector<Edit>& edits)
{
    // An opening such as "<tr" counts "<tr>" and "<tr class=...>" but not "<track>".
    const bool needsBoundary = !opening.endsWith(u'>') && isNameChar(opening.back());
    QList<qsizetype> P;
    index.occurrences(text, opening, P, false, needsBoundary);
    if (opening.endsWith(u'>')) {
        // "<b>" counts "<b class=...>" too: otherwise the closing tag of such an element
        // would count as redundant and be removed, and the formatting run on.
        QList<qsizetype> withAttributes;
        index.occurrences(text, QStringView(opening).chopped(1).toString() + u' ', withAttributes);
        if (!withAttributes.isEmpty()) {
            QList<qsizetype> all(P.size() + withAttributes.size());
            std::merge(P.begin(), P.end(), withAttributes.begin(), withAttributes.end(), all.begin());
            P = std::move(all);
        }
    }
    if (!P.isEmpty()) state.CheckTagsSeen = true;
    QList<qsizetype> Q;
    index.occurrences(text, closing, Q);
    const qsizetype i = P.size();
    const qsizetype j = Q.size();
    if (i == j) return;

    // From the last opening to the first: each takes the first closing behind it that
    // no later opening has taken.
    std::vector<qsizetype> match(size_t(i), -1);
    std::vector<bool> closingMatched(size_t(j), false);
    NextFree freeClosing(j);
    qsizetype firstBehind = j;
    for (qsizetype k = i - 1; k >= 0; --k) {
        while (firstBehind > 0 && Q[firstBehind - 1] > P[k]) --firstBehind;
        const qsizetype l = freeClosing.find(firstBehind);
        if (l < j) {
            match[size_t(k)] = l;
            closingMatched[size_t(l)] = true;
            freeClosing.take(l);
        }
    }

    const int lang = state.language;
    const QString name = opening.mid(1);
    // Closing tags that lost their "<", each usable once, looked up only when needed.
    struct LostBracket {
        QList<qsizetype> at;
        NextFree unused{0};
    };
    LostBracket lost[3];
    bool lostSearched = false;
    for (qsizetype k = 0; k < i; ++k) {
        if (match[size_t(k)] >= 0) continue;
        if (!lostSearched) {
            // One search for "/" + name; the character(s) before it tell the three kinds.
            const QString slashName = QStringLiteral("/") + name;
            for (qsizetype p = findCS(text, slashName, 1); p >= 0; p = findCS(text, slashName, p + 1)) {
                const QChar before = text.at(p - 1);
                if (before == u' ') lost[0].at.append(p - 1);
                else if (before == u'>') lost[1].at.append(p - 1);
                else if (before == u'\n' && p >= 2 && text.at(p - 2) == u'\r') lost[2].at.append(p - 2);
            }
            for (LostBracket& l : lost) l.unused = NextFree(l.at.size());
            lostSearched = true;
        }
        bool repaired = false;
        for (int t = 0; t < 3 && !repaired; ++t) {
            const QList<qsizetype>& at = lost[t].at;
            const qsizetype first = std::lower_bound(at.begin(), at.end(), P[k]) - at.begin();
            const qsizetype idx = lost[t].unused.find(first);
            if (idx >= at.size()) continue;
            lost[t].unused.take(idx);
            const qsizetype pos = at[idx];
            if (t == 0) edits.push_back({pos, 1, QStringLiteral("<")});           // " /div" -> "</div"
            else if (t == 1) edits.push_back({pos + 1, 0, QStringLiteral("<")});  // ">/div" -> "></div"
            else edits.push_back({pos + 1, 1, QStringLiteral("<")});              // CR LF "/div" -> CR "</div"
            repaired = true;
        }
        if (!repaired) edits.push_back({P[k] + 1, 0, QStringLiteral("!")});  // "<div" -> "<!div"
        state.CheckReport += kCrLf + messageText(MsgFor, lang) + u' ' + opening + u' ' +
                             messageText(MsgClosingTagsMissing, lang);
    }
    if (i > j) {
        state.CheckReport += kCrLf + QString::number(i - j) + closing + u' ' + messageText(MsgMissing, lang);
    } else {
        // A redundant closing tag is taken out, not blanked: a browser ignores the tag, but
        // blanks in its place would show between the words around it ("a</b>b").
        qsizetype removed = 0;
        for (qsizetype l = 0; l < j; ++l) {
            if (closingMatched[size_t(l)] || insideTag(text, Q[l])) continue;
            // A "<" of the text right before it would meet what follows the tag and could
            // open a tag with it ("<</b>td" must not become "<td"): it is written "&lt;".
            if (Q[l] > 0 && text.at(Q[l] - 1) == u'<')
                edits.push_back({Q[l] - 1, closing.size() + 1, QStringLiteral("&lt;")});
            else
                edits.push_back({Q[l], closing.size(), QString()});
            ++removed;
        }
        state.CheckReport += kCrLf + QString::number(removed) + messageText(MsgRedundant, lang) + closing +
                             messageText(MsgDeleted, lang);
    }
}

}  // namespace

namespace CleanupPasses {

QString documentType(const QString& text)
{
    const qsizetype a = findCI(text, u"<!DOCTYPE");
    if (a < 0) return {};
    const qsizetype b = text.indexOf(u'>', a);
    if (b < 0) return {};
    return text.mid(a, b - a + 1);
}

// "<a  href" and "<a  name" lose one blank. (Neither replacement can make the other
// pattern appear, so one sweep does both.)
void joinAnchorBlanksInPlace(QString& text)
{
    auto next = [](QStringView in, qsizetype from) {
        for (qsizetype p = findCI(in, u"<a  ", from); p >= 0; p = findCI(in, u"<a  ", p + 1))
            if (matchesAt(in, p + 4, u"href") || matchesAt(in, p + 4, u"name")) return p;
        return qsizetype(-1);
    };
    qsizetype p = next(text, 0);
    if (p < 0) return;
    Rewriter rw(text, p, 0);
    const QStringView& in = rw.input();
    while (p >= 0) {
        rw.copyTo(p + 2);  // "<a"
        rw.skipTo(p + 3);  // one blank dropped
        p = next(in, p + 8);
    }
    rw.finish();
}

// Every tag ("<" or "</" and a letter) through its ">"; text such as "a < b", comments
// and declarations stay as they are. A "<" without an end is passed over.
void normalizeAllTagsInPlace(QString& text)
{
    // No tag can start behind the last ">" (this also keeps a page full of "<" without
    // ends from being searched to its end from each of them).
    const qsizetype lastGt = text.lastIndexOf(u'>');
    qsizetype f = text.indexOf(u'<');
    while (f >= 0 && f < lastGt &&
           !(Markup::startsTag(text, f) && text.at(f + 1) != u'!' && Markup::tagEnd(text, f) >= 0))
        f = text.indexOf(u'<', f + 1);
    if (f < 0 || f > lastGt) return;
    Rewriter rw(text, f, (text.size() - f) / 16 + 64);
    const QStringView& in = rw.input();
    QString norm;
    while (f >= 0 && f < lastGt) {
        const qsizetype b = Markup::startsTag(in, f) && in[f + 1] != u'!' ? Markup::tagEnd(in, f) : -1;
        if (b < 0) {
            f = in.indexOf(u'<', f + 1);
            continue;
        }
        rw.copyTo(f);
        norm.resize(0);
        normalizeTagText(in.mid(f, b - f + 1), norm);
        closeVoidElement(norm);
        rw.skipTo(b + 1);  // the tag text is read; the result may now overwrite it
        rw.put(norm);
        f = in.indexOf(u'<', b + 1);
    }
    rw.finish();
}

QString normalizeAllTags(const QString& text)
{
    QString t = text;
    normalizeAllTagsInPlace(t);
    return t;
}

namespace {

struct Rule {
    QStringView from;
    QStringView to;
    bool matchCase;
    // Where set, the "<" or ">" at this offset of a match must start or end a tag; a
    // match in text such as "a > b" or "x << 2" is left alone.
    int tagBracket = -1;
};

const Rule kRedundantRules[] = {
    {u"&NBSP;", u"&nbsp;", true},
    {u"<br>", u"<br />", false},
    {u" >", u">", false, 1},
    {u"<o:p>", u"", false},
    {u"<strong><strong>", u"<strong>", false},
    {u"</strong></strong>", u"</strong>", false},
    {u"<strong></strong>", u"", false},
    {u"<strong>\r\n</strong>", u"", false},
    {u"<strong>&nbsp;</strong>", u"&nbsp;", false},
    {u"<strong><br></strong>", u"<br />", false},
    {u"<strong><br /></strong>", u"<br />", false},
    {u"<strong><strong>", u"<strong>", false},
    {u"<strong> <strong>", u"<strong>", false},
    {u"<b></b>", u"", false},
    {u"<b>&nbsp;</b>", u"&nbsp;", false},
    {u"<b><br /></b>", u"<br />", false},
    {u"<b><br></b>", u"<br />", false},
    {u"<b>\r\n</b>", u"", false},
    {u"<i></i>", u"", false},
    {u"<i>&nbsp;</i>", u"&nbsp;", false},
    {u"<i><br></i>", u"<br />", false},
    {u"<i><br /></i>", u"<br />", false},
    {u"<i>\r\n</i>", u"", false},
    {u"<u></u>", u"", false},
    {u"<u>&nbsp;</u>", u"&nbsp;", false},
    {u"<u><br /></u>", u"<br />", false},
    {u"<u><br></u>", u"<br />", false},
    {u"<u>\r\n</u>", u"<br />", false},
    // No rule for a doubled bracket ("<<", ">>", "< <", "> >"): next to a tag the other
    // bracket is text a browser shows ("x <<b>", "<b>>"), inside a tag it is part of a value.
};
constexpr int kRuleCount = int(sizeof(kRedundantRules) / sizeof(kRedundantRules[0]));
static_assert(kRuleCount <= 64);

// One bit per rule whose pattern occurs in text, found in one sweep: every pattern
// starts with "<", ">", a blank or "&"; the rules are grouped by their first two
// characters (the second folded).
quint64 presentRules(QStringView text)
{
    struct Groups {
        std::vector<int> lt[128];  // rules starting with "<", by their second character
        std::vector<int> other[128];  // rules starting with ">", " " or "&", likewise
    };
    static const Groups groups = [] {
        Groups g;
        for (int r = 0; r < kRuleCount; ++r) {
            const QStringView from = kRedundantRules[r].from;
            const char16_t second = asciiLower(from[1].unicode());
            (from[0] == u'<' ? g.lt : g.other)[second].push_back(r);
        }
        return g;
    }();
    const char16_t* d = text.utf16();
    const qsizetype n = text.size();
    quint64 present = 0;
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const char16_t c = d[i];
        if (c != u'<' && c != u'>' && c != u' ' && c != u'&') continue;
        const char16_t second = asciiLower(d[i + 1]);
        if (second >= 128) continue;
        for (const int r : (c == u'<' ? groups.lt : groups.other)[second]) {
            const Rule& rule = kRedundantRules[r];
            if (rule.from[0] != c || (present & (quint64(1) << r))) continue;
            if (matchesAt(text, i, rule.from, rule.matchCase)) present |= quint64(1) << r;
        }
    }
    return present;
}

}  // namespace

int redundantRuleCount() { return kRuleCount; }

bool applyRedundantRule(QString& text, int r)
{
    const Rule& rule = kRedundantRules[r];
    if (rule.tagBracket < 0) return replaceAllInPlace(text, rule.from, rule.to, rule.matchCase);
    std::vector<Edit> edits;
    const QStringView t(text);
    const qsizetype len = rule.from.size();
    for (qsizetype p = find(t, rule.from, 0, rule.matchCase); p >= 0;) {
        const qsizetype at = p + rule.tagBracket;
        const bool ok = t[at] == u'<' ? Markup::startsTag(t, at) : Markup::closesTag(t, at);
        if (!ok) {
            p = find(t, rule.from, p + 1, rule.matchCase);
            continue;
        }
        edits.push_back({p, len, rule.to.toString()});
        p = find(t, rule.from, p + len, rule.matchCase);
    }
    applyEditsInPlace(text, edits);
    return !edits.empty();
}

// The rules in their order, each over the whole text. A rule whose pattern does not
// occur changes nothing, so the occurrences are looked up once and again only after a
// rule has changed the text.
void replaceRedundantFormattingInPlace(QString& text)
{
    quint64 present = presentRules(text);
    for (int r = 0; r < kRuleCount && present != 0; ++r) {
        if (!(present & (quint64(1) << r))) continue;
        if (applyRedundantRule(text, r)) present = presentRules(text);
    }
}

QString replaceRedundantFormatting(const QString& text)
{
    QString t = text;
    replaceRedundantFormattingInPlace(t);
    return t;
}

void restoreBlocksInPlace(QString& text, QStringView kind, const QStringList& blocks)
{
    if (blocks.isEmpty()) return;
    const QString prefix = QStringLiteral("<!--") + kind.toString();
    // The next placeholder at or after from: its position, the end of its "-->" and its block.
    auto next = [&](QStringView in, qsizetype from, qsizetype& end, qsizetype& block) {
        const qsizetype n = in.size();
        while (true) {
            const qsizetype p = findCI(in, prefix, from);
            if (p < 0) return p;
            from = p + 1;
            qsizetype d = p + prefix.size();
            const qsizetype digits = d;
            qint64 index = 0;
            while (d < n && d - digits < 10 && in[d].isDigit() && in[d].unicode() < 0x80) {
                index = index * 10 + (in[d].unicode() - u'0');
                ++d;
            }
            const qsizetype count = d - digits;
            if (count == 0 || (count > 1 && in[digits] == u'0')) continue;
            if (!matchesAt(in, d, u"-->") || index >= blocks.size()) continue;
            end = d + 3;
            block = qsizetype(index);
            return p;
        }
    };
    qsizetype end = 0;
    qsizetype block = 0;
    qsizetype p = next(text, 0, end, block);
    if (p < 0) return;
    qsizetype growth = 0;
    for (const QString& b : blocks) growth += b.size();
    Rewriter rw(text, p, growth);
    const QStringView& in = rw.input();
    while (p >= 0) {
        rw.copyTo(p);
        rw.put(blocks.at(block));
        rw.skipTo(end);
        p = next(in, end, end, block);
    }
    rw.finish();
}

QString restoreBlocks(const QString& text, QStringView kind, const QStringList& blocks)
{
    QString t = text;
    restoreBlocksInPlace(t, kind, blocks);
    return t;
}

namespace {

// Whether needle occurs in text. Closing tags such as "</html>" mostly stand at the end
// of a page, so the last few thousand characters are tried first.
bool containsNearEnd(QStringView text, QStringView needle)
{
    const qsizetype tail = std::max<qsizetype>(0, text.size() - 4096);
    return findCI(text, needle, tail) >= 0 || (tail > 0 && findCI(text, needle, 0) >= 0);
}

}  // namespace

void completeSkeletonInPlace(QString& text)
{
    if (findCI(text, u"<html") < 0) {
        const QString docType = documentType(text);
        if (!docType.isEmpty()) {
            text.remove(findCI(text, u"<!DOCTYPE"), docType.size());
            insertInPlace(text, 0, docType + kCrLf + QStringLiteral("<html>"));
        } else {
            insertInPlace(text, 0, u"\r\n<html>");
        }
    }
    if (!containsNearEnd(text, u"</html>")) text += QStringLiteral("</html>");
    if (findCI(text, u"<head>") < 0) {
        const qsizetype h = findCI(text, u"<html>");
        if (h >= 0) insertInPlace(text, h + 6, u"\r\n<head>");
    }
    if (findCI(text, u"</head>") < 0) {
        const qsizetype b = findCI(text, u"<body");
        if (b >= 0) insertInPlace(text, b, u"\r\n</head>\r\n");
    }
    if (findCI(text, u"<body") < 0) {
        const qsizetype h = findCI(text, u"</head>");
        if (h >= 0) insertInPlace(text, h + 7, u"\r\n<body>");
    }
    if (!containsNearEnd(text, u"</body>")) {
        const qsizetype h = findCI(text, u"</html>");
        if (h >= 0) insertInPlace(text, h, u"\r\n</body>");
    }
    const qsizetype title = findCI(text, u"<title>");
    if (title >= 0) {
        if (findCI(text, u"</title>", title + 1) < 0) {
            const qsizetype lt = text.indexOf(u'<', title + 1);
            if (lt >= 0) insertInPlace(text, lt, u"</title>");
        }
    } else {
        const qsizetype close = findCI(text, u"</title>");
        if (close >= 0) insertInPlace(text, close, u"<title></title>");
    }
}

QString completeSkeleton(const QString& input)
{
    QString t = input;
    completeSkeletonInPlace(t);
    return t;
}

void checkAllPairsInPlace(QString& text, CheckState& state, TagIndex* index)
{
    static const QString kPairs[][2] = {
        {QStringLiteral("<div"), QStringLiteral("</div>")},
        {QStringLiteral("<span"), QStringLiteral("</span>")},
        {QStringLiteral("<table"), QStringLiteral("</table>")},
        {QStringLiteral("<tr"), QStringLiteral("</tr>")},
        {QStringLiteral("<td"), QStringLiteral("</td>")},
        {QStringLiteral("<font"), QStringLiteral("</font>")},
        {QStringLiteral("<a "), QStringLiteral("</a>")},
        {QStringLiteral("<strong>"), QStringLiteral("</strong>")},
        {QStringLiteral("<b>"), QStringLiteral("</b>")},
        {QStringLiteral("<ul"), QStringLiteral("</ul>")},
        {QStringLiteral("<i>"), QStringLiteral("</i>")},
        {QStringLiteral("<em>"), QStringLiteral("</em>")},
        {QStringLiteral("<b>"), QStringLiteral("</b>")},
        {QStringLiteral("<tbody"), QStringLiteral("</tbody>")},
        {QStringLiteral("<sup>"), QStringLiteral("</sup>")},
        {QStringLiteral("<sub>"), QStringLiteral("</sub>")},
        {QStringLiteral("<del>"), QStringLiteral("</del>")},
        {QStringLiteral("<strike>"), QStringLiteral("</strike>")},
        {QStringLiteral("<u>"), QStringLiteral("</u>")},
        {QStringLiteral("<small>"), QStringLiteral("</small>")},
    };
    // One index of the tags serves every pair until a pair changes the text.
    TagIndex own;
    if (!index) index = &own;
    index->build(text);
    std::vector<Edit> edits;
    for (const auto& pair : kPairs) {
        edits.clear();
        checkPair(pair[0], pair[1], text, *index, state, edits);
        if (edits.empty()) continue;
        applyEditsInPlace(text, edits);
        index->build(text);
    }
    index->clear();
}

QString checkAllPairs(const QString& input, CheckState& state)
{
    QString t = input;
    checkAllPairsInPlace(t, state);
    return t;
}

}  // namespace CleanupPasses

QString CheckTagPair(const QString& opening, const QString& closing, const QString& text,
                     CheckState& state)
{
    if (opening.isEmpty() || closing.isEmpty()) return text;
    std::vector<Edit> edits;
    checkPair(opening, closing, text, TagIndex(text), state, edits);
    QString t = text;
    applyEditsInPlace(t, edits);
    return t;
}

namespace CleanupPasses {

bool endsWithLineBreak(QStringView text)
{
    return !text.isEmpty() && (text.back() == u'\n' || text.back() == u'\r');
}

void keepLastLineBreak(QString& text, bool hadOne)
{
    if (hadOne && !endsWithLineBreak(text)) text += kCrLf;
}

}  // namespace CleanupPasses

void restoreShielded(QString& text, ShieldedBlocks& blocks)
{
    using namespace CleanupPasses;
    restoreBlocksInPlace(text, u"script", blocks.scripts);
    restoreBlocksInPlace(text, u"style", blocks.styles);
    restoreBlocksInPlace(text, u"comment", blocks.comments);
    blocks = {};
}

void CleanupHtmlInPlace(QString& text, CheckState& state, TagIndex* index, ShieldedBlocks* kept,
                        const std::function<void()>& passDone)
{
    using namespace CleanupPasses;
    auto done = [&passDone] {
        if (passDone) passDone();
    };
    const QString docType = documentType(text);
    const bool lastBreak = endsWithLineBreak(text);
    // Comments, scripts and styles stay out of every pass: a tag-like text inside a
    // script ("if (a<b && c>d)") must not be counted, neutralized or lose its blanks.
    ShieldedBlocks shielded;
    Markup::shieldInPlace(text, shielded);
    // A "<" that opens no tag is shown as text; every pass leaves it alone, and the report
    // names it, since the page is not written as it is meant to be read.
    const qsizetype lessThanInText = Markup::lessThanInTextCount(text);
    done();
    trimTagBlanksInPlace(text);
    done();
    joinAnchorBlanksInPlace(text);
    done();
    normalizeAllTagsInPlace(text);
    done();
    replaceRedundantFormattingInPlace(text);
    done();
    joinLineBreaksInTagsInPlace(text);
    done();
    completeSkeletonInPlace(text);
    done();
    checkAllPairsInPlace(text, state, index);
    if (lessThanInText > 0)
        state.CheckReport += kCrLf + QString::number(lessThanInText) + messageText(MsgLessThanInText, state.language);
    done();
    joinBlanksBetweenBlocksInPlace(text);
    done();
    if (!docType.isEmpty()) {
        // The declaration as written goes back in its place (a blank in front of its
        // ">" may have been taken out).
        const qsizetype at = findCI(text, u"<!DOCTYPE");
        const qsizetype end = at >= 0 ? text.indexOf(u'>', at) : -1;
        if (end >= 0) {
            std::vector<Edit> edits{{at, end - at + 1, docType}};
            applyEditsInPlace(text, edits);
        }
    } else {
        insertInPlace(text, 0, u"<!DOCTYPE html>\r\n");
    }
    if (kept) *kept = std::move(shielded);
    else restoreShielded(text, shielded);
    keepLastLineBreak(text, lastBreak);
    done();
}

QString CleanupHtml(QString text, CheckState& state)
{
    CleanupHtmlInPlace(text, state);
    return text;
}
