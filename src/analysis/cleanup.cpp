#include "analysis/cleanup.h"

#include <QStringList>

#include <algorithm>
#include <vector>

#include "analysis/text_scan.h"
#include "i18n/messages.h"

using namespace TextScan;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Every attribute value of a tag up to this count keeps its case and gets quotes.
constexpr int kProtectedValues = 10;

void appendLowerWithoutQuotes(QString& out, QStringView part)
{
    for (QChar c : part) {
        const char16_t u = c.unicode();
        if (u == u'"') continue;
        if (u < 0x80) out.append(QChar(asciiLower(u)));
        else if (c.isSurrogate()) out.append(c);
        else out.append(c.toLower());  // one character for one, so lengths stay comparable
    }
}

// NormalizeTag of one tag text that starts with "<" and ends with its first ">".
// Protected values are copied between quotes as they are; the rest is lower-cased and
// loses its double quotes. (Building the result directly, rather than through
// placeholder words put into the tag, keeps values apart from attribute text that
// happens to look like such a placeholder.)
QString normalizeTagText(QStringView tag)
{
    QString out;
    out.reserve(tag.size() + 2 * kProtectedValues);
    const qsizetype len = tag.size();
    qsizetype scan = 0;     // where the next "=" is searched
    qsizetype segment = 0;  // start of the text not yet copied
    for (int k = 0; k < kProtectedValues; ++k) {
        const qsizetype eq = tag.indexOf(u'=', scan);
        if (eq < 0) break;
        qsizetype start;
        qsizetype end;
        if (eq + 1 < len && tag[eq + 1] == u'"') {
            start = eq + 2;
            end = tag.indexOf(u'"', start);
        } else {
            start = eq + 1;
            end = tag.indexOf(u' ', start);
        }
        if (end < 0) {
            const qsizetype paren = tag.indexOf(u')', start);
            if (paren >= 0) {
                end = paren + 1;
            } else {
                end = tag.indexOf(u'>', start);
                if (end < 0) break;  // a value without an end stops the protection
            }
        }
        appendLowerWithoutQuotes(out, tag.mid(segment, start - segment));
        out.append(u'"');
        out.append(tag.mid(start, end - start));
        out.append(u'"');
        segment = end;
        scan = end;  // the value itself is never searched for "=" again
    }
    appendLowerWithoutQuotes(out, tag.mid(segment));
    return out;
}

// br, hr, img and input are closed with " />".
void closeVoidElement(QString& norm)
{
    const QStringView head = QStringView(norm).left(4);
    const bool isVoid = head.contains(u"<br") || head.contains(u"<hr") || head == u"<img" ||
                        head == u"<inp";
    if (!isVoid || norm.endsWith(u"/>")) return;
    const qsizetype gt = norm.indexOf(u'>');
    if (gt >= 0) norm.replace(gt, 1, QStringLiteral(" />"));
}

// Whether c can continue a tag name ("<tr" must not count "<track").
bool isNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return isAsciiLetter(c) || (u >= u'0' && u <= u'9') || u == u'-' || u == u'_' || u == u':';
}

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
    out.reserve(text.size() + qsizetype(edits.size()));
    qsizetype cur = 0;
    for (const Edit& e : edits) {
        if (e.pos < cur) continue;  // cannot happen: edits never overlap
        out.append(QStringView(text).mid(cur, e.pos - cur));
        out.append(e.inserted);
        cur = e.pos + e.removed;
    }
    out.append(QStringView(text).mid(cur));
    return out;
}

QList<qsizetype> occurrences(const QString& text, QStringView needle, bool matchCase)
{
    QList<qsizetype> list;
    for (qsizetype p = find(text, needle, 0, matchCase); p >= 0; p = find(text, needle, p + 1, matchCase))
        list.append(p);
    return list;
}

QString insertAt(const QString& text, qsizetype pos, QStringView what)
{
    QString out;
    out.reserve(text.size() + what.size());
    out.append(QStringView(text).left(pos));
    out.append(what);
    out.append(QStringView(text).mid(pos));
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------

QString NormalizeTag(const QString& text)
{
    qsizetype a = text.indexOf(u'<');
    if (a < 0) a = 0;
    const qsizetype b = text.indexOf(u'>');
    if (b < 0 || b < a) return {};
    return normalizeTagText(QStringView(text).mid(a, b - a + 1));
}

namespace CleanupPasses {

QString documentType(const QString& text)
{
    const qsizetype a = findCI(text, u"<!DOCTYPE");
    if (a < 0) return {};
    const qsizetype b = text.indexOf(u'>', a);
    if (b < 0) return {};
    return text.mid(a, b - a + 1);
}

QString protectBlocks(const QString& text, QStringView open, QStringView close, QStringView kind,
                      QStringList& blocks)
{
    const qsizetype n = text.size();
    QString out;
    qsizetype cur = 0;
    qsizetype from = 0;
    while (true) {
        const qsizetype start = findCI(text, open, from);
        if (start < 0) break;
        const qsizetype stop = findCI(text, close, start + 1);
        if (stop < 0) break;  // an unclosed block ends the protection of this kind
        const qsizetype end = stop + close.size();
        if (out.isNull()) out.reserve(n);
        out.append(QStringView(text).mid(cur, start - cur));
        out.append(u"<!--");
        out.append(kind);
        out.append(QString::number(blocks.size()));
        out.append(u"-->");
        blocks.append(text.mid(start, end - start));
        cur = end;
        from = end;
        if (end >= n - 1) break;
    }
    if (out.isNull()) return text;
    out.append(QStringView(text).mid(cur));
    return out;
}

QString trimTagBlanks(const QString& text)
{
    QString t = text;
    for (int round = 0; round < 2; ++round) {
        t = replaceAll(t, u"< ", u"<");
        t = replaceAll(t, u" >", u">");
    }
    return t;
}

// Every tag from the first "<" on goes through NormalizeTag. The next search starts
// one character before the end of the replaced span (as long as the old tag was), so a
// normalized tag that grew is partly searched again and one that shrank lets the
// search skip as many characters behind it. The part searched again is kept in carry.
// A "<" with no ">" anywhere behind it is left as it is.
QString normalizeAllTags(const QString& text)
{
    const qsizetype n = text.size();
    QString out;
    out.reserve(n + n / 16);
    QString carry;
    qsizetype i = 0;
    while (true) {
        QString tag;
        if (!carry.isEmpty()) {
            const qsizetype j = carry.indexOf(u'<');
            if (j < 0) {
                out.append(carry);
                carry.clear();
                continue;
            }
            out.append(QStringView(carry).left(j));
            tag = carry.mid(j);  // a normalized tag has its only ">" at its end
            carry.clear();
        } else {
            const qsizetype f = text.indexOf(u'<', i);
            if (f < 0) break;
            const qsizetype b = text.indexOf(u'>', f);
            if (b < 0) break;
            out.append(QStringView(text).mid(i, f - i));
            tag = text.mid(f, b - f + 1);
            i = b + 1;
        }
        const qsizetype at = out.size();
        QString norm = normalizeTagText(tag);
        closeVoidElement(norm);
        const qsizetype resume = (at == 0) ? tag.size() : tag.size() - 1;
        if (resume < norm.size()) {
            out.append(QStringView(norm).left(resume));
            carry = norm.mid(resume);
        } else {
            out.append(norm);
            const qsizetype skip = std::min(resume - norm.size(), n - i);
            out.append(QStringView(text).mid(i, skip));
            i += skip;
        }
    }
    out.append(QStringView(text).mid(i));
    return out;
}

QString replaceRedundantFormatting(const QString& text)
{
    static const QStringView kRules[][2] = {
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
    for (const auto& rule : kRules) t = replaceAll(t, rule[0], rule[1]);
    return t;
}

// A CR LF becomes a blank when no ">" follows it or when the next ">" comes before
// the next "<" (it sits inside a tag). After a joined break the search goes on two
// characters behind it in the changed text, which passes over one character.
QString joinLineBreaksInTags(const QString& text)
{
    const qsizetype n = text.size();
    QString out;
    qsizetype cur = 0;
    qsizetype nextGt = -2;  // cached positions; -2 = not looked up yet, -1 = none left
    qsizetype nextLt = -2;
    qsizetype from = 0;
    while (true) {
        const qsizetype c = findCS(text, kCrLf, from);
        if (c < 0) break;
        if (nextGt != -1 && nextGt < c) nextGt = text.indexOf(u'>', c);
        if (nextLt != -1 && nextLt < c) nextLt = text.indexOf(u'<', c);
        const bool join = nextGt < 0 || (nextLt >= 0 && nextGt < nextLt);
        if (join) {
            if (out.isNull()) out.reserve(n);
            out.append(QStringView(text).mid(cur, c - cur));
            out.append(u' ');
            cur = c + 2;
            from = c + 3;
        } else {
            from = c + 2;
        }
    }
    if (out.isNull()) return text;
    out.append(QStringView(text).mid(cur));
    return out;
}

QString restoreBlocks(const QString& text, QStringView kind, const QStringList& blocks)
{
    if (blocks.isEmpty()) return text;
    const QString prefix = QStringLiteral("<!--") + kind.toString();
    QString out;
    qsizetype cur = 0;
    qsizetype from = 0;
    const qsizetype n = text.size();
    while (true) {
        const qsizetype p = findCI(text, prefix, from);
        if (p < 0) break;
        from = p + 1;
        qsizetype d = p + prefix.size();
        const qsizetype digits = d;
        qint64 index = 0;
        while (d < n && d - digits < 10 && text.at(d).isDigit() && text.at(d).unicode() < 0x80) {
            index = index * 10 + (text.at(d).unicode() - u'0');
            ++d;
        }
        const qsizetype count = d - digits;
        if (count == 0 || (count > 1 && text.at(digits) == u'0')) continue;
        if (!matchesAt(text, d, u"-->") || index >= blocks.size()) continue;
        if (out.isNull()) out.reserve(n + n / 4);
        out.append(QStringView(text).mid(cur, p - cur));
        out.append(blocks.at(qsizetype(index)));
        cur = d + 3;
        from = cur;
    }
    if (out.isNull()) return text;
    out.append(QStringView(text).mid(cur));
    return out;
}

QString completeSkeleton(const QString& input)
{
    QString text = input;
    if (findCI(text, u"<html") < 0) {
        const QString docType = documentType(text);
        if (!docType.isEmpty()) {
            text.remove(findCI(text, u"<!DOCTYPE"), docType.size());
            text = docType + kCrLf + QStringLiteral("<html>") + text;
        } else {
            text = QStringLiteral("\r\n<html>") + text;
        }
    }
    if (findCI(text, u"</html>") < 0) text += QStringLiteral("</html>");
    if (findCI(text, u"<head>") < 0) {
        const qsizetype h = findCI(text, u"<html>");
        if (h >= 0) text = insertAt(text, h + 6, u"\r\n<head>");
    }
    if (findCI(text, u"</head>") < 0) {
        const qsizetype b = findCI(text, u"<body");
        if (b >= 0) text = insertAt(text, b, u"\r\n</head>\r\n");
    }
    if (findCI(text, u"<body") < 0) {
        const qsizetype h = findCI(text, u"</head>");
        if (h >= 0) text = insertAt(text, h + 7, u"\r\n<body>");
    }
    if (findCI(text, u"</body>") < 0) {
        const qsizetype h = findCI(text, u"</html>");
        if (h >= 0) text = insertAt(text, h, u"\r\n</body>");
    }
    const qsizetype title = findCI(text, u"<title>");
    if (title >= 0) {
        if (findCI(text, u"</title>", title + 1) < 0) {
            const qsizetype lt = text.indexOf(u'<', title + 1);
            if (lt >= 0) text = insertAt(text, lt, u"</title>");
        }
    } else {
        const qsizetype close = findCI(text, u"</title>");
        if (close >= 0) text = insertAt(text, close, u"<title></title>");
    }
    return text;
}

QString checkAllPairs(const QString& input, CheckState& state)
{
    static const QStringView kPairs[][2] = {
        {u"<div", u"</div>"},       {u"<span", u"</span>"},     {u"<table", u"</table>"},
        {u"<tr", u"</tr>"},         {u"<td", u"</td>"},         {u"<font", u"</font>"},
        {u"<a ", u"</a>"},          {u"<strong>", u"</strong>"}, {u"<b>", u"</b>"},
        {u"<ul", u"</ul>"},         {u"<i>", u"</i>"},          {u"<em>", u"</em>"},
        {u"<b>", u"</b>"},          {u"<tbody", u"</tbody>"},   {u"<sup>", u"</sup>"},
        {u"<sub>", u"</sub>"},      {u"<del>", u"</del>"},      {u"<strike>", u"</strike>"},
        {u"<u>", u"</u>"},          {u"<small>", u"</small>"},
    };
    QString text = input;
    for (const auto& pair : kPairs)
        text = CheckTagPair(pair[0].toString(), pair[1].toString(), text, state);
    return text;
}

}  // namespace CleanupPasses

QString CheckTagPair(const QString& opening, const QString& closing, const QString& text,
                     CheckState& state)
{
    const qsizetype n = text.size();
    if (opening.isEmpty() || closing.isEmpty()) return text;
    // An opening such as "<tr" counts "<tr>" and "<tr class=...>" but not "<track>".
    const bool needsBoundary = !opening.endsWith(u'>') && isNameChar(opening.back());
    QList<qsizetype> P;
    for (qsizetype p = findCI(text, opening, 0); p >= 0; p = findCI(text, opening, p + 1)) {
        const qsizetype after = p + opening.size();
        if (needsBoundary && after < n && isNameChar(text.at(after))) continue;
        P.append(p);
    }
    if (!P.isEmpty()) state.CheckTagsSeen = true;
    const QList<qsizetype> Q = occurrences(text, closing, false);
    const qsizetype i = P.size();
    const qsizetype j = Q.size();
    if (i == j) return text;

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
    std::vector<Edit> edits;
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
        qsizetype blanked = 0;
        for (qsizetype l = 0; l < j; ++l) {
            if (closingMatched[size_t(l)]) continue;
            edits.push_back({Q[l], closing.size(), QString(closing.size(), u' ')});
            ++blanked;
        }
        state.CheckReport += kCrLf + QString::number(blanked) + messageText(MsgRedundant, lang) + closing +
                             messageText(MsgDeleted, lang);
    }
    return applyEdits(text, edits);
}

QString CleanupHtml(QString text, CheckState& state)
{
    using namespace CleanupPasses;
    const QString docType = documentType(text);
    QStringList scripts;
    QStringList styles;
    text = protectBlocks(text, u"<script", u"</script>", u"script", scripts);
    text = protectBlocks(text, u"<style", u"</style>", u"style", styles);
    text = trimTagBlanks(text);
    text = replaceAll(text, u"<a  href", u"<a href");
    text = replaceAll(text, u"<a  name", u"<a name");
    text = normalizeAllTags(text);
    text = replaceRedundantFormatting(text);
    text = joinLineBreaksInTags(text);
    text = restoreBlocks(text, u"script", scripts);
    text = restoreBlocks(text, u"style", styles);
    text = completeSkeleton(text);
    text = checkAllPairs(text, state);
    text = replaceAll(text, u"> <", u"><");
    if (!docType.isEmpty()) {
        // The tag pass lower-cased the document type and took its quotes out; the
        // declaration as written goes back in its place.
        const qsizetype at = findCI(text, u"<!DOCTYPE");
        const qsizetype end = at >= 0 ? text.indexOf(u'>', at) : -1;
        if (end >= 0) text.replace(at, end - at + 1, docType);
    } else {
        text = QStringLiteral("<!DOCTYPE html>\r\n") + text;
    }
    return text;
}
