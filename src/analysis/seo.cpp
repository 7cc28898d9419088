/*
 * Measures a page's source for the search-engine check and inserts missing meta elements. readTag
 * parses one tag at a time into a lower-case name and attributes with their text positions. The
 * title, body-text and meta lookups each search for a tag start in any letter case and accept only
 * a tag whose read name matches exactly. Text pieces pass through DecodeEntities and then
 * CollapseWhitespace before MeasureSeo counts them; EvaluateSeo turns the counts into rule flags,
 * and InsertMissingMetaTags reuses the meta lookup's content positions to place the caret.
 */
#include "analysis/seo.h"

#include <QHash>
#include <QList>

#include "analysis/text_scan.h"

using namespace TextOps;
using namespace TextScan;

namespace {

// valueStart is the index of the value's first character, behind the opening quote when quoted; it
// stays -1 without "=", and InsertMissingMetaTags uses it as a caret position.
struct Attribute {
    QString name;   // lower case
    QString value;
    qsizetype valueStart = -1;  // position of the value in the text
};

// When no ">" follows, end is the text size, so the rest of the text belongs to the tag.
struct Tag {
    qsizetype start = 0;
    qsizetype end = 0;  // behind ">"
    QString name;       // lower case, "/x" for a closing tag
    QList<Attribute> attributes;
};

bool isTagNameChar(QChar c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u':' || c == u'_';
}

// Reads the tag that starts at text[p] == '<'; false when none starts there.
bool readTag(const QString& text, qsizetype p, Tag& tag)
{
    const qsizetype n = text.size();
    qsizetype i = p + 1;
    bool closing = false;
    if (i < n && text.at(i) == u'/') {
        closing = true;
        ++i;
    }
    // Only "<" or "</" directly followed by an ASCII letter starts a tag; "a < b" and "<!--"
    // return false here and callers handle them themselves.
    if (i >= n || !isAsciiLetter(text.at(i))) return false;
    const qsizetype nameStart = i;
    while (i < n && isTagNameChar(text.at(i))) ++i;
    tag = Tag();
    tag.start = p;
    // A closing tag gets a "/" in front, so "</TITLE>" reads as "/title" and never equals "title".
    tag.name = (closing ? QStringLiteral("/") : QString()) + text.mid(nameStart, i - nameStart).toLower();
    // Each round reads one attribute; white space and "/" in front of it are passed over, so
    // "<br/>" ends at its ">" like "<br>".
    while (i < n) {
        while (i < n && (text.at(i).isSpace() || text.at(i) == u'/')) ++i;
        if (i >= n) break;
        if (text.at(i) == u'>') {
            tag.end = i + 1;
            return true;
        }
        const qsizetype an = i;
        while (i < n && !text.at(i).isSpace() && text.at(i) != u'=' && text.at(i) != u'>') ++i;
        Attribute a;
        a.name = text.mid(an, i - an).toLower();
        while (i < n && text.at(i).isSpace()) ++i;
        if (i < n && text.at(i) == u'=') {
            ++i;
            while (i < n && text.at(i).isSpace()) ++i;
            if (i < n && (text.at(i) == u'"' || text.at(i) == u'\'')) {
                const QChar quote = text.at(i);
                // A ">" inside a quoted value does not end the tag; without the closing quote, the
                // value and the tag run to the end of the text.
                const qsizetype close = text.indexOf(quote, i + 1);
                const qsizetype stop = close < 0 ? n : close;
                a.valueStart = i + 1;
                a.value = text.mid(i + 1, stop - i - 1);
                i = close < 0 ? n : close + 1;
            } else {
                // An unquoted value ends at white space or ">": "<a href=x>" gives "x", and then
                // the ">" ends the tag.
                const qsizetype vs = i;
                while (i < n && !text.at(i).isSpace() && text.at(i) != u'>') ++i;
                a.valueStart = vs;
                a.value = text.mid(vs, i - vs);
            }
        }
        // An attribute with an empty name (a bare "=value") is dropped after its value was read.
        if (!a.name.isEmpty()) tag.attributes.append(a);
        if (i == an) ++i;  // a stray character
    }
    tag.end = n;
    return true;
}

// Returns the first attribute of that lower-case name and ignores later duplicates; the pointer is
// valid only while tag lives unchanged.
const Attribute* attribute(const Tag& tag, QStringView name)
{
    for (const Attribute& a : tag.attributes)
        if (a.name == name) return &a;
    return nullptr;
}

bool isBlockTag(const QString& name)
{
    static const QStringView kBlocks[] = {
        u"p", u"div", u"br", u"hr", u"li", u"ul", u"ol", u"dl", u"dt", u"dd", u"td", u"th", u"tr", u"table",
        u"thead", u"tbody", u"tfoot", u"caption", u"h1", u"h2", u"h3", u"h4", u"h5", u"h6", u"blockquote",
        u"pre", u"section", u"article", u"header", u"footer", u"nav", u"aside", u"main", u"form", u"fieldset",
        u"legend", u"address", u"figure", u"figcaption", u"option", u"center", u"body", u"html", u"title",
    };
    // With the leading "/" dropped, closing tags separate words just as opening tags do.
    const QStringView bare = name.startsWith(u'/') ? QStringView(name).mid(1) : QStringView(name);
    for (QStringView b : kBlocks)
        if (b == bare) return true;
    return false;
}

// Position behind the end of an element whose content is not shown ("</script>").
qsizetype skipRawContent(const QString& text, qsizetype from, QStringView name)
{
    const QString close = QStringLiteral("</") + name.toString();
    // The closing tag is found by its name in any case; without it, or without a ">" behind it,
    // everything to the end of the text is skipped.
    const qsizetype p = findCI(text, close, from);
    if (p < 0) return text.size();
    const qsizetype g = text.indexOf(u'>', p);
    return g < 0 ? text.size() : g + 1;
}

// content is empty both for content="" and for a missing content attribute; only contentStart
// tells the two apart.
struct MetaInfo {
    bool found = false;
    QString content;
    qsizetype contentStart = -1;  // -1 when the element has no content attribute
    qsizetype tagEnd = 0;
};

MetaInfo findMeta(const QString& html, QStringView name)
{
    MetaInfo info;
    // "<metadata>" does not read as "meta" and is passed over. The name value is compared trimmed
    // and in any case, and the first match wins even if a later one has content.
    for (qsizetype p = findCI(html, u"<meta"); p >= 0; p = findCI(html, u"<meta", p + 1)) {
        Tag tag;
        if (!readTag(html, p, tag) || tag.name != u"meta") continue;
        const Attribute* n = attribute(tag, u"name");
        if (!n || n->value.trimmed().compare(name, Qt::CaseInsensitive) != 0) continue;
        info.found = true;
        info.tagEnd = tag.end;
        if (const Attribute* c = attribute(tag, u"content")) {
            info.content = c->value;
            info.contentStart = c->valueStart;
        }
        return info;
    }
    return info;
}

}  // namespace

QString DecodeEntities(QStringView text)
{
    // Names are looked up case-sensitively, so "&Auml;" and "&auml;" differ and "&AMP;" stays as
    // written. The table is built once, on the first call.
    static const QHash<QString, char32_t> kNamed = [] {
        QHash<QString, char32_t> h;
        const struct {
            const char* name;
            char32_t code;
        } basic[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''},
                     {"euro", 0x20AC}, {"hellip", 0x2026}, {"ndash", 0x2013}, {"mdash", 0x2014},
                     {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"sbquo", 0x201A}, {"ldquo", 0x201C},
                     {"rdquo", 0x201D}, {"bdquo", 0x201E}, {"bull", 0x2022}, {"trade", 0x2122},
                     {"thinsp", 0x2009}, {"ensp", 0x2002}, {"emsp", 0x2003}};
        for (const auto& b : basic) h.insert(QString::fromLatin1(b.name), b.code);
        // The Latin-1 entities, U+00A0 to U+00FF, in code order.
        static const char* latin1[] = {
            "nbsp", "iexcl", "cent", "pound", "curren", "yen", "brvbar", "sect", "uml", "copy", "ordf",
            "laquo", "not", "shy", "reg", "macr", "deg", "plusmn", "sup2", "sup3", "acute", "micro", "para",
            "middot", "cedil", "sup1", "ordm", "raquo", "frac14", "frac12", "frac34", "iquest", "Agrave",
            "Aacute", "Acirc", "Atilde", "Auml", "Aring", "AElig", "Ccedil", "Egrave", "Eacute", "Ecirc",
            "Euml", "Igrave", "Iacute", "Icirc", "Iuml", "ETH", "Ntilde", "Ograve", "Oacute", "Ocirc",
            "Otilde", "Ouml", "times", "Oslash", "Ugrave", "Uacute", "Ucirc", "Uuml", "Yacute", "THORN",
            "szlig", "agrave", "aacute", "acirc", "atilde", "auml", "aring", "aelig", "ccedil", "egrave",
            "eacute", "ecirc", "euml", "igrave", "iacute", "icirc", "iuml", "eth", "ntilde", "ograve",
            "oacute", "ocirc", "otilde", "ouml", "divide", "oslash", "ugrave", "uacute", "ucirc", "uuml",
            "yacute", "thorn", "yuml"};
        // Entry k is code point 0xA0 + k: "nbsp" is U+00A0, "copy" (k = 9) is U+00A9, "yuml" (k =
        // 95) is U+00FF.
        for (int k = 0; k < 96; ++k) h.insert(QString::fromLatin1(latin1[k]), char32_t(0xA0 + k));
        return h;
    }();
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'&') {
            out.append(c);
            continue;
        }
        const qsizetype semi = text.indexOf(u';', i + 1);
        // The ";" must lie at most 12 characters behind "&": "&hellip;" qualifies, while a lone
        // "&" in prose, or one whose ";" is far away, is copied unchanged.
        if (semi < 0 || semi - i > 12) {
            out.append(c);
            continue;
        }
        const QStringView body = text.mid(i + 1, semi - i - 1);
        char32_t code = 0;
        if (body.startsWith(u'#')) {
            bool ok = false;
            // "&#233;" and "&#xE9;" both give U+00E9; zero, surrogate code points and values above
            // U+10FFFF fail.
            const uint v = (body.size() > 1 && (body[1] == u'x' || body[1] == u'X')) ? body.mid(2).toUInt(&ok, 16)
                                                                                   : body.mid(1).toUInt(&ok, 10);
            if (ok && v > 0 && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) code = v;
        } else {
            code = kNamed.value(body.toString(), 0);
        }
        // For an unknown or invalid reference, the "&" is kept and scanning continues with the
        // next character, so the rest is copied as text.
        if (code == 0) {
            out.append(c);
            continue;
        }
        const char32_t one[1] = {code};
        out.append(QString::fromUcs4(one, 1));
        // Scanning resumes behind the ";", so a single pass decodes "&amp;lt;" to "&lt;", not "<".
        i = semi;
    }
    return out;
}

QString CollapseWhitespace(QStringView text)
{
    QString out;
    out.reserve(text.size());
    bool blank = false;
    for (QChar c : text) {
        // Every Unicode space, including the no-break space, and every control character below
        // U+0020 counts as blank.
        if (c.isSpace() || c.unicode() < 0x20) {
            blank = true;
            continue;
        }
        // A blank is written only in front of a following visible character and never at the
        // start, so "  a \t b  " becomes "a b".
        if (blank && !out.isEmpty()) out.append(u' ');
        blank = false;
        out.append(c);
    }
    return out;
}

QString TitleText(const QString& html)
{
    // Only a tag named exactly "title" counts, not "<titles". Its text runs to the next "</title"
    // or to the end, and tags inside it stay as text.
    for (qsizetype p = findCI(html, u"<title"); p >= 0; p = findCI(html, u"<title", p + 1)) {
        Tag tag;
        if (!readTag(html, p, tag) || tag.name != u"title") continue;
        const qsizetype close = findCI(html, u"</title", tag.end);
        const qsizetype stop = close < 0 ? html.size() : close;
        return CollapseWhitespace(DecodeEntities(QStringView(html).mid(tag.end, stop - tag.end)));
    }
    return {};
}

QString VisibleBodyText(const QString& html)
{
    qsizetype from = 0;
    qsizetype to = html.size();
    Tag tag;
    qsizetype body = -1;
    for (qsizetype p = findCI(html, u"<body"); p >= 0; p = findCI(html, u"<body", p + 1))
        if (readTag(html, p, tag) && tag.name == u"body") {
            body = tag.end;
            break;
        }
    // With a body tag, the range ends at "</body" or at the end. Without one, it starts behind the
    // ">" of the first "</head"; without either, the whole text counts.
    if (body >= 0) {
        from = body;
        const qsizetype close = findCI(html, u"</body", from);
        if (close >= 0) to = close;
    } else {
        const qsizetype headEnd = findCI(html, u"</head");
        if (headEnd >= 0) {
            const qsizetype g = html.indexOf(u'>', headEnd);
            from = g < 0 ? html.size() : g + 1;
        }
    }
    QString raw;
    raw.reserve(to - from);
    qsizetype i = from;
    while (i < to) {
        const qsizetype lt = html.indexOf(u'<', i);
        if (lt < 0 || lt >= to) {
            raw.append(QStringView(html).mid(i, to - i));
            break;
        }
        raw.append(QStringView(html).mid(i, lt - i));
        // A comment is skipped through its "-->", and an unterminated one through the end of the
        // range; other "<!" and "<?" constructs end at the next ">".
        if (matchesAt(html, lt, u"<!--")) {
            const qsizetype end = html.indexOf(u"-->", lt + 4);
            i = end < 0 ? to : end + 3;
            continue;
        }
        if (matchesAt(html, lt, u"<!") || matchesAt(html, lt, u"<?")) {
            const qsizetype g = html.indexOf(u'>', lt);
            i = g < 0 ? to : g + 1;
            continue;
        }
        if (!readTag(html, lt, tag)) {
            raw.append(u'<');
            i = lt + 1;
            continue;
        }
        i = tag.end;
        // After the opening tag of these elements, the scan moves behind their closing tag, so
        // their content never counts.
        if (tag.name == u"script" || tag.name == u"style" || tag.name == u"head" || tag.name == u"noscript" ||
            tag.name == u"template")
            i = skipRawContent(html, i, tag.name);
        // The blank keeps words apart: "a<br>b" counts as "a b" (3 characters), while "a<b>b</b>"
        // counts as "ab".
        if (isBlockTag(tag.name)) raw.append(u' ');
    }
    // Decoding after tag removal makes "&lt;b&gt;" count as the visible text "<b>".
    return CollapseWhitespace(DecodeEntities(raw));
}

SeoMeasures MeasureSeo(const QString& html)
{
    SeoMeasures m;
    m.titleLength = characterCount(TitleText(html));
    m.textLength = characterCount(VisibleBodyText(html));
    const MetaInfo description = findMeta(html, u"description");
    m.hasDescription = description.found;
    m.descriptionLength = characterCount(CollapseWhitespace(DecodeEntities(description.content)));
    const MetaInfo keywords = findMeta(html, u"keywords");
    // content="&nbsp;" decodes to a no-break space, which collapses to nothing, so the keywords
    // rule fails.
    m.hasKeywords = keywords.found && !CollapseWhitespace(DecodeEntities(keywords.content)).isEmpty();
    return m;
}

SeoRules EvaluateSeo(const SeoMeasures& m)
{
    SeoRules r;
    // The bounds are inclusive: 30 and 66 pass, 67 fails. The text needs at least 501 characters.
    r.title = m.titleLength >= 30 && m.titleLength <= 66;
    r.text = m.textLength > 500;
    r.description = m.hasDescription;
    r.descriptionLength = m.descriptionLength >= 130 && m.descriptionLength <= 160;
    r.keywords = m.hasKeywords;
    return r;
}

int SeoScore(int rulesMet)
{
    // The dialog counts seven rules: six give 84, and all seven give 98, shown as 100.
    const int value = 14 * rulesMet;
    return value > 95 ? 100 : value;
}

MetaInsertion InsertMissingMetaTags(const QString& html, const QString& lineBreak)
{
    MetaInsertion r;
    r.text = html;
    const MetaInfo description = findMeta(html, u"description");
    const MetaInfo keywords = findMeta(html, u"keywords");
    QString block;
    qsizetype caretInBlock = -1;
    // Missing elements go in fixed order, description before keywords, each followed by lineBreak.
    for (const auto& [info, name] : {std::pair{&description, u"description"}, std::pair{&keywords, u"keywords"}}) {
        if (info->found) continue;
        const QString element = QStringLiteral("<meta name=\"") + QString::fromUtf16(name) +
                                QStringLiteral("\" content=\"\">");
        // The element ends in content="">, so size - 2 is the closing quote and the caret lands
        // between the quotes: 34 for the 36-character description element.
        if (caretInBlock < 0) caretInBlock = block.size() + element.size() - 2;
        block += element + lineBreak;
    }
    // When nothing is missing, the text stays unchanged. The caret goes into the first existing
    // element with a content attribute whose value is blank, or stays -1.
    if (block.isEmpty()) {
        for (const MetaInfo* info : {&description, &keywords})
            if (info->contentStart >= 0 && info->content.trimmed().isEmpty()) {
                r.caret = info->contentStart;
                break;
            }
        return r;
    }
    qsizetype at = findCI(html, u"</head");
    if (at < 0) {
        Tag tag;
        for (qsizetype p = findCI(html, u"<head"); p >= 0; p = findCI(html, u"<head", p + 1))
            if (readTag(html, p, tag) && tag.name == u"head") {
                at = tag.end;
                // Behind the head's opening tag, the line break moves in front of the block and
                // the trailing one is dropped; the caret shifts with it.
                block = lineBreak + block;
                caretInBlock += lineBreak.size();
                block.chop(lineBreak.size());
                break;
            }
    }
    if (at < 0) at = 0;
    r.text = html.left(at) + block + html.mid(at);
    // For example, both elements missing and "</head" at index 200 give caret 200 + 34 = 234.
    r.caret = at + caretInBlock;
    r.inserted = true;
    return r;
}
