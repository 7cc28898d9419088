#include "analysis/markup.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "analysis/text_scan.h"

using namespace TextOps;
using namespace TextScan;

namespace Markup {

bool isNameChar(QChar c)
{
    const char16_t u = c.unicode();
    return isAsciiLetter(c) || (u >= u'0' && u <= u'9') || u == u'-' || u == u'_' || u == u':';
}

bool startsTag(QStringView text, qsizetype lt)
{
    const qsizetype n = text.size();
    if (lt + 1 >= n) return false;
    const QChar c = text[lt + 1];
    if (isAsciiLetter(c) || c == u'!') return true;
    return c == u'/' && lt + 2 < n && isAsciiLetter(text[lt + 2]);
}

bool closesTag(QStringView text, qsizetype gt)
{
    for (qsizetype i = gt - 1; i >= 0; --i) {
        const QChar c = text[i];
        if (c == u'>') return false;
        if (c == u'<') return startsTag(text, i) && tagEnd(text, i) == gt;
    }
    return false;
}

qsizetype tagEnd(QStringView text, qsizetype lt, bool* lessThanInside)
{
    const qsizetype n = text.size();
    const QChar* d = text.data();
    qsizetype i = lt + 1;
    while (i < n) {
        const QChar c = d[i];
        if (c == u'>') return i;
        if (c == u'<' && lessThanInside) *lessThanInside = true;
        if (c == u'=') {
            // A quoted value may hold ">": the tag goes on behind its closing quote.
            qsizetype v = i + 1;
            while (v < n && isSpace(d[v])) ++v;
            if (v < n && (d[v] == u'"' || d[v] == u'\'')) {
                const qsizetype close = text.indexOf(d[v], v + 1);
                if (close >= 0) {
                    i = close + 1;
                    continue;
                }
            }
            i = v;
            continue;
        }
        ++i;
    }
    return -1;
}

qsizetype lessThanInTextCount(QStringView text)
{
    static const QStringView kRawText[] = {u"xmp", u"iframe", u"noembed", u"noframes", u"noscript", u"plaintext"};
    qsizetype count = 0;
    for (qsizetype p = text.indexOf(u'<'); p >= 0;) {
        if (!startsTag(text, p)) {
            ++count;
            p = text.indexOf(u'<', p + 1);
            continue;
        }
        const qsizetype end = tagEnd(text, p);
        if (end < 0) break;
        qsizetype next = end + 1;
        const QStringView name = text[p + 1] == u'/' || text[p + 1] == u'!' ? QStringView() : tagName(text, p);
        for (QStringView raw : kRawText) {
            if (name.compare(raw, Qt::CaseInsensitive) != 0) continue;
            const qsizetype close = findCI(text, QStringLiteral("</") + raw.toString(), next);
            next = close < 0 ? text.size() : close;
            break;
        }
        p = text.indexOf(u'<', next);
    }
    return count;
}

QStringView tagName(QStringView text, qsizetype lt)
{
    qsizetype a = lt + 1;
    if (a < text.size() && (text[a] == u'/' || text[a] == u'!')) ++a;
    qsizetype b = a;
    while (b < text.size() && isNameChar(text[b])) ++b;
    return text.mid(a, b - a);
}

namespace {

// Lower-case ASCII copy of a short name into a fixed buffer; empty when too long.
std::optional<std::array<char, 12>> folded(QStringView name)
{
    if (name.isEmpty() || name.size() > 11) return std::nullopt;
    std::array<char, 12> out{};
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = asciiLower(name[i].unicode());
        if (u >= 128) return std::nullopt;
        out[size_t(i)] = char(u);
    }
    return out;
}

bool inList(QStringView name, std::initializer_list<const char*> list)
{
    const auto f = folded(name);
    if (!f) return false;
    return std::any_of(list.begin(), list.end(), [&](const char* n) { return std::strcmp(n, f->data()) == 0; });
}

}  // namespace

bool isBlockElement(QStringView name)
{
    return inList(name, {"address", "article", "aside", "base", "blockquote", "body", "caption", "center", "col",
                         "colgroup", "dd", "details", "dialog", "dir", "div", "dl", "doctype", "dt", "fieldset",
                         "figcaption", "figure", "footer", "form", "frame", "frameset", "h1", "h2", "h3", "h4",
                         "h5", "h6", "head", "header", "hgroup", "hr", "html", "legend", "li", "link", "main",
                         "menu", "meta", "nav", "noframes", "ol", "optgroup", "option", "p", "script", "section",
                         "style", "summary", "table", "tbody", "td", "tfoot", "th", "thead", "title", "tr", "ul"});
}

bool isKnownElement(QStringView name)
{
    if (isBlockElement(name)) return !inList(name, {"doctype"});
    return inList(name, {"a", "abbr", "acronym", "applet", "area", "audio", "b", "basefont", "bdi", "bdo",
                         "bgsound", "big", "blink", "br", "button", "canvas", "cite", "code", "data", "datalist",
                         "del", "dfn", "em", "embed", "font", "i", "iframe", "img", "input", "ins", "isindex",
                         "kbd", "keygen", "label", "listing", "map", "mark", "marquee", "math", "meter", "nobr",
                         "noembed", "noscript", "object", "output", "param", "picture", "plaintext", "pre",
                         "progress", "q", "rp", "rt", "ruby", "s", "samp", "search", "select", "slot", "small",
                         "source", "span", "strike", "strong", "sub", "sup", "svg", "template", "textarea", "time",
                         "track", "tt", "u", "var", "video", "wbr", "xmp"});
}

bool hasAnchorAttribute(QStringView tag)
{
    for (qsizetype i = 1; i + 2 < tag.size(); ++i) {
        if (!isSpace(tag[i - 1])) continue;
        qsizetype e;
        if (matchesAt(tag, i, u"id")) e = i + 2;
        else if (matchesAt(tag, i, u"name")) e = i + 4;
        else continue;
        while (e < tag.size() && isSpace(tag[e])) ++e;
        if (e < tag.size() && tag[e] == u'=') return true;
    }
    return false;
}

namespace {

// The end (one past) of the comment or processing instruction at p, or -1 when p
// starts neither or it has no end.
qsizetype commentEnd(QStringView in, qsizetype p)
{
    if (matchesAt(in, p, u"<!--", true)) {
        // "<!-->" and "<!--->" are complete (empty) comments too.
        if (matchesAt(in, p + 4, u">", true)) return p + 5;
        if (matchesAt(in, p + 4, u"->", true)) return p + 6;
        const qsizetype e = findCS(in, u"-->", p + 4);
        return e < 0 ? -1 : e + 3;
    }
    if (matchesAt(in, p, u"<?", true)) {
        const qsizetype e = findCS(in, u"?>", p + 2);
        return e < 0 ? -1 : e + 2;
    }
    return -1;
}

// The first "<script" or "<style" (as a whole name) at or after from; -1 when none.
qsizetype rawTextStart(QStringView in, QStringView open, qsizetype from)
{
    for (qsizetype p = findCI(in, open, from); p >= 0; p = findCI(in, open, p + 1)) {
        const qsizetype after = p + open.size();
        if (after >= in.size() || !isNameChar(in[after])) return p;
    }
    return -1;
}

// The first tag or bogus comment at or after from that holds a "<" (outside quoted
// values), and its end (one past its ">"): "<b<i>", "<b <--</div>", "<?</a>", "<!-<b>",
// "</1<b>", "</<</div>". A browser reads it as one piece up to its ">", so nothing in it
// is a tag of its own; -1 when there is none (one cut off at the end is left as it is).
qsizetype trapStart(QStringView in, qsizetype from, qsizetype& end)
{
    const qsizetype n = in.size();
    for (qsizetype p = in.indexOf(u'<', from); p >= 0 && p + 2 < n;) {
        const QChar c = in[p + 1];
        bool inside = false;
        qsizetype close = -1;
        if (isAsciiLetter(c) || (c == u'/' && isAsciiLetter(in[p + 2]))) {
            close = tagEnd(in, p, &inside);
        } else if ((c == u'!' && !matchesAt(in, p, u"<!--", true)) || c == u'?' || (c == u'/' && in[p + 2] != u'>')) {
            // A bogus comment: up to the first ">", quotes or not.
            close = in.indexOf(u'>', p + 2);
            inside = close >= 0 && in.mid(p + 1, close - p - 1).contains(u'<');
        } else {
            p = in.indexOf(u'<', p + 1);
            continue;
        }
        if (close < 0) return -1;
        if (inside) {
            end = close + 1;
            return p;
        }
        p = in.indexOf(u'<', close + 1);
    }
    return -1;
}

// The first "<?" at or after from, found by its "?" (far rarer than "<").
qsizetype instructionStart(QStringView in, qsizetype from)
{
    for (qsizetype q = in.indexOf(u'?', from + 1); q >= 0; q = in.indexOf(u'?', q + 1))
        if (in[q - 1] == u'<') return q - 1;
    return -1;
}

}  // namespace

void shieldInPlace(QString& text, ShieldedBlocks& blocks)
{
    std::optional<Rewriter> rw;
    QStringView plain(text);
    const QStringView* in = &plain;
    // The next comment, instruction, script and style, each looked up again only once
    // the scan has passed it (-2: not looked up yet, -1: none left).
    // A trap (see trapStart) counts last: a processing instruction or a script at the
    // same place goes first.
    enum { Comment, Instruction, Script, Style, Trap, Kinds };
    qsizetype next[Kinds] = {-2, -2, -2, -2, -2};
    qsizetype trapEnd = -1;
    QString marker;
    qsizetype from = 0;
    while (true) {
        if (next[Comment] != -1 && next[Comment] < from) next[Comment] = findCS(*in, u"<!--", from);
        if (next[Instruction] != -1 && next[Instruction] < from) next[Instruction] = instructionStart(*in, from);
        if (next[Script] != -1 && next[Script] < from) next[Script] = rawTextStart(*in, u"<script", from);
        if (next[Style] != -1 && next[Style] < from) next[Style] = rawTextStart(*in, u"<style", from);
        if (next[Trap] != -1 && next[Trap] < from) next[Trap] = trapStart(*in, from, trapEnd);
        int kind = -1;
        for (int k = 0; k < Kinds; ++k)
            if (next[k] >= 0 && (kind < 0 || next[k] < next[kind])) kind = k;
        if (kind < 0) break;
        const qsizetype p = next[kind];
        qsizetype end;
        if (kind == Script || kind == Style) {
            const QStringView close = kind == Script ? QStringView(u"</script>") : QStringView(u"</style>");
            end = findCI(*in, close, p + 1);
            if (end < 0) {
                // Without its closing tag the rest is markup, and so are later ones.
                next[kind] = -1;
                continue;
            }
            end += close.size();
        } else if (kind == Trap) {
            end = trapEnd;
        } else {
            end = commentEnd(*in, p);
            if (end < 0 && next[Trap] == p) {
                // "<?" without "?>": a bogus comment up to its ">".
                kind = Trap;
                end = trapEnd;
            } else if (end < 0) {
                from = p + 1;
                continue;
            }
        }
        if (!rw) {
            rw.emplace(text, p, 64);  // a marker may be longer than a short comment
            in = &rw->input();
        }
        QStringList& list = kind == Script ? blocks.scripts : kind == Style ? blocks.styles : blocks.comments;
        list.append(in->mid(p, end - p).toString());
        const QStringView name = kind == Script ? QStringView(u"script") : kind == Style ? QStringView(u"style")
                                                                                         : QStringView(u"comment");
        marker = QStringLiteral("<!--");
        marker += name;
        marker += QString::number(list.size() - 1);
        marker += QStringLiteral("-->");
        rw->copyTo(p);
        rw->put(marker);
        rw->skipTo(end);
        from = end;
    }
    if (rw) rw->finish();
}

}  // namespace Markup
