/*
 * Prepares a page's source for the design engine and takes the engine's edits back into the
 * source. makeDesignText swaps template and server blocks for numbered placeholders, which
 * restorePieces later puts back. spliceEdits resolves each PageEdit to a source element through a
 * SourceMap. Where an edit cannot be placed narrowly, it fetches whole element contents instead.
 * Where it can, it writes only the characters that differ from the source's own serialized form,
 * applying replacements from the end backward. The generator functions add or update a generator
 * meta element outside comments and raw text, and PageCharset converts text whose page declares a
 * charset other than the one it was read in.
 */
#include "designer/take_back.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <vector>

#include "analysis/html_check.h"
#include "designer/source_map.h"
#include "document/charset_declaration.h"
#include "document/text_file.h"

namespace designer {

namespace {

// ---- Placeholders -----------------------------------------------------------------

const QString kCommentOpen = QStringLiteral("<!--tvr:");
// The spellings of kCommentOpen and kTokenOpen, and the "__tvs" variant in makeDesignText, are
// repeated literally in restorePieces's pattern; changing one means changing the others.
const QString kTokenOpen = QStringLiteral("__tvr");

// Only ASCII letters count, so a "<" before any other character never starts a tag here.
bool isLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// These are the five HTML white-space characters; a vertical tab is not among them.
bool isSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\f');
}

// The end (exclusive) of a block of code that is not HTML starting at p, or -1.
qsizetype blockEnd(const QString& s, qsizetype p, bool inData)
{
    const qsizetype n = s.size();
    // Every opener is two characters long, so a block needs at least both of them.
    if (p + 1 >= n) return -1;
    const QChar a = s[p], b = s[p + 1];
    // The search for the closer starts after the two-character opener, so "<?>" is not closed by
    // its own characters.
    auto until = [&](const char* close, bool toEnd) -> qsizetype {
        const qsizetype e = s.indexOf(QLatin1String(close), p + 2);
        if (e >= 0) return e + qsizetype(qstrlen(close));
        return toEnd ? n : -1;
    };
    // An unclosed "<?" runs to the end of the text; every other unclosed opener returns -1 and
    // stays ordinary text.
    if (a == QLatin1Char('<') && b == QLatin1Char('?')) return until("?>", true);  // PHP may leave the last one open
    if (a == QLatin1Char('<') && b == QLatin1Char('%')) return until("%>", false);
    if (a == QLatin1Char('{') && b == QLatin1Char('%')) return until("%}", false);
    if (a == QLatin1Char('{') && b == QLatin1Char('{')) return until("}}", false);
    if (a == QLatin1Char('{') && b == QLatin1Char('#')) return until("#}", false);
    // The conditional-comment markers are recognized only outside tags.
    if (inData && a == QLatin1Char('<') && s.mid(p, 4).compare(QLatin1String("<![i"), Qt::CaseInsensitive) == 0)
        return until("]>", false);  // <![if ...]>: a downlevel-revealed conditional comment
    if (inData && a == QLatin1Char('<') && s.mid(p, 10).compare(QLatin1String("<![endif]>"), Qt::CaseInsensitive) == 0)
        return p + 10;
    return -1;
}

// Callers pass a lowered name, and the comparison is case-sensitive against lowercase entries.
bool isRawTextName(const QString& name)
{
    static const QStringList raw = {QStringLiteral("script"), QStringLiteral("style"), QStringLiteral("xmp"),
                                    QStringLiteral("iframe"), QStringLiteral("noembed"), QStringLiteral("noframes")};
    return raw.contains(name);
}

}  // namespace

// Walks the source in three states (text, inside a tag, inside a textarea or title) and replaces
// each block with a placeholder. For example, "<p>{{x}}</p>" gives the text "<p><!--tvr:0--></p>"
// with pieces ["{{x}}"], and <a href="{{u}}"> gives <a href="__tvr0__">. Blocks inside comments
// and inside raw-text elements stay unchanged, because those spans are skipped before any of their
// characters is checked for a block.
DesignText makeDesignText(const QString& source)
{
    DesignText out;
    const qsizetype n = source.size();
    out.text.reserve(n);
    enum class State { Data, Tag, RcData } state = State::Data;
    QChar quote;
    QString tagName;
    bool endTag = false;
    QString rcEnd;
    qsizetype p = 0;
    // Everything before copied has been appended to out.text; piece appends the gap up to p before
    // writing a placeholder.
    qsizetype copied = 0;  // the source up to here is in out.text
    auto piece = [&](qsizetype end, bool asComment) {
        out.text += QStringView(source).mid(copied, p - copied);
        // The number is taken before the append, so placeholders are numbered 0, 1, 2 in source
        // order and match their index in pieces.
        const QString number = QString::number(out.pieces.size());
        out.pieces.append(source.mid(p, end - p));
        // In a tag, a block right after a value ("x"{% endif %}) has no space before it:
        // its own letter tells restorePieces to drop the space the engine writes there.
        const bool glued = state == State::Tag && quote.isNull() && p > 0 && !isSpace(source[p - 1]);
        // In text, a block becomes an HTML comment; inside a tag, where a comment cannot stand, it
        // becomes a bare token.
        if (asComment)
            out.text += kCommentOpen + number + QLatin1String("-->");
        else
            out.text += (glued ? QStringLiteral("__tvs") : kTokenOpen) + number + QLatin1String("__");
        // Both positions move past the block, so the text after it is copied from there later.
        p = end;
        copied = end;
    };
    while (p < n) {
        const QChar c = source[p];
        // The block check comes first in every state, so blocks inside quoted attribute values and
        // in title or textarea text are replaced too.
        if (c == QLatin1Char('<') || c == QLatin1Char('{')) {
            const qsizetype e = blockEnd(source, p, state == State::Data);
            if (e > p) {
                piece(e, state == State::Data);
                continue;
            }
        }
        if (state == State::Data) {
            if (c == QLatin1Char('<') && source.mid(p, 4) == QLatin1String("<!--")) {
                // Comments go through as they are.
                const qsizetype e = source.indexOf(QLatin1String("-->"), p + 4);
                // An unclosed comment runs to the end of the text, so nothing after it is
                // replaced.
                p = e < 0 ? n : e + 3;
                continue;
            }
            // Only "<" plus a letter, or "</" plus a letter, opens a tag; "< b" or "<3" stay text.
            if (c == QLatin1Char('<') && p + 1 < n &&
                (isLetter(source[p + 1]) || (source[p + 1] == QLatin1Char('/') && p + 2 < n && isLetter(source[p + 2])))) {
                endTag = source[p + 1] == QLatin1Char('/');
                qsizetype q = p + (endTag ? 2 : 1);
                const qsizetype nameStart = q;
                // The name stops at white space, "/", ">" or "<"; it is lowered for the raw-text
                // and rcdata checks.
                while (q < n && !isSpace(source[q]) && source[q] != QLatin1Char('/') && source[q] != QLatin1Char('>') &&
                       source[q] != QLatin1Char('<'))
                    ++q;
                tagName = source.mid(nameStart, q - nameStart).toLower();
                p = q;
                state = State::Tag;
                quote = QChar();
                continue;
            }
        } else if (state == State::Tag) {
            // Inside quotes only the same quote ends the value, so a ">" in a quoted value does
            // not close the tag.
            if (!quote.isNull()) {
                if (c == quote) quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('>')) {
                ++p;
                state = State::Data;
                // Only start tags of raw-text elements skip their content; end tags go straight
                // back to text.
                if (!endTag && isRawTextName(tagName)) {
                    // Script and style text goes through as it is, up to its end tag.
                    static const QRegularExpression endRe(QStringLiteral("</(script|style|xmp|iframe|noembed|noframes)[\\s/>]"),
                                                          QRegularExpression::CaseInsensitiveOption);
                    QRegularExpressionMatch m;
                    qsizetype e = p;
                    for (;;) {
                        // Any raw-text end tag matches the pattern, but only one with this
                        // element's own name ends the skip, so "</style>" inside a script is
                        // passed over.
                        m = endRe.match(source, e);
                        if (!m.hasMatch()) {
                            // Without a matching end tag, the rest of the source is raw text.
                            e = n;
                            break;
                        }
                        if (m.captured(1).toLower() == tagName) {
                            e = m.capturedStart();
                            break;
                        }
                        e = m.capturedEnd();
                    }
                    // p stops on the end tag's "<", so the end tag itself is read as a tag on the
                    // next pass.
                    p = e;
                } else if (!endTag && (tagName == QLatin1String("textarea") || tagName == QLatin1String("title"))) {
                    state = State::RcData;
                    // In rcdata, tags are not recognized until the element's own end tag, found
                    // case-insensitively.
                    rcEnd = QLatin1String("</") + tagName;
                }
                continue;
            }
        } else if (c == QLatin1Char('<') && source.mid(p, rcEnd.size()).compare(rcEnd, Qt::CaseInsensitive) == 0) {
            // p is not advanced here, so the text state reads this "<" as the start of the end
            // tag.
            state = State::Data;
            continue;
        }
        ++p;
    }
    // Copies whatever follows the last placeholder.
    out.text += QStringView(source).mid(copied);
    return out;
}

// Puts back the blocks that makeDesignText replaced. Group 5 takes the ="" that the engine adds
// when a token stands as an attribute, and it is dropped for both letters. Only a "tvs" token also
// loses the space before it. Example: source "x"{% endif %} became "x"__tvs3__; the engine writes
// "x" __tvs3__="", which comes back as "x"{% endif %}. Without pieces, the text is returned as it
// is.
QString restorePieces(const QString& text, const QStringList& pieces)
{
    if (pieces.isEmpty()) return text;
    static const QRegularExpression re(QStringLiteral("<!--tvr:(\\d+)-->|( ?)__tv([rs])(\\d+)__(=\"\")?"));
    QString out;
    out.reserve(text.size() + text.size() / 8);
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const bool comment = !m.captured(1).isEmpty();
        const int index = (comment ? m.captured(1) : m.captured(4)).toInt();
        // An index out of range is skipped without moving from, so its placeholder text stays in
        // the output.
        if (index < 0 || index >= pieces.size()) continue;
        out += QStringView(text).mid(from, m.capturedStart() - from);
        // An attribute the engine made of a block glued to the one before it.
        const bool gluedAttribute = m.captured(3) == QLatin1String("s") && !m.captured(5).isEmpty();
        // A comment placeholder never captures the leading space, so this only affects tokens.
        if (!comment && !gluedAttribute) out += m.captured(2);
        out += pieces.at(index);
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

// ---- Splicing ------------------------------------------------------------------------

namespace {

// Looks up a reference name case-sensitively in a table built once on first use. Unknown names
// give 0, which normalizeRun treats as something it cannot follow.
char32_t namedReference(QStringView name)
{
    static const QHash<QString, char32_t> table = [] {
        static const struct {
            const char* name;
            char32_t code;
        } entries[] = {
    {"AElig", 0xC6}, {"Aacute", 0xC1}, {"Acirc", 0xC2}, {"Agrave", 0xC0}, {"Alpha", 0x391}, {"Aring", 0xC5},
    {"Atilde", 0xC3}, {"Auml", 0xC4}, {"Beta", 0x392}, {"Ccedil", 0xC7}, {"Chi", 0x3A7}, {"Dagger", 0x2021},
    {"Delta", 0x394}, {"ETH", 0xD0}, {"Eacute", 0xC9}, {"Ecirc", 0xCA}, {"Egrave", 0xC8}, {"Epsilon", 0x395},
    {"Eta", 0x397}, {"Euml", 0xCB}, {"Gamma", 0x393}, {"Iacute", 0xCD}, {"Icirc", 0xCE}, {"Igrave", 0xCC},
    {"Iota", 0x399}, {"Iuml", 0xCF}, {"Kappa", 0x39A}, {"Lambda", 0x39B}, {"Mu", 0x39C}, {"Ntilde", 0xD1},
    {"Nu", 0x39D}, {"OElig", 0x152}, {"Oacute", 0xD3}, {"Ocirc", 0xD4}, {"Ograve", 0xD2}, {"Omega", 0x3A9},
    {"Omicron", 0x39F}, {"Oslash", 0xD8}, {"Otilde", 0xD5}, {"Ouml", 0xD6}, {"Phi", 0x3A6}, {"Pi", 0x3A0},
    {"Prime", 0x2033}, {"Psi", 0x3A8}, {"Rho", 0x3A1}, {"Scaron", 0x160}, {"Sigma", 0x3A3}, {"THORN", 0xDE},
    {"Tau", 0x3A4}, {"Theta", 0x398}, {"Uacute", 0xDA}, {"Ucirc", 0xDB}, {"Ugrave", 0xD9}, {"Upsilon", 0x3A5},
    {"Uuml", 0xDC}, {"Xi", 0x39E}, {"Yacute", 0xDD}, {"Yuml", 0x178}, {"Zeta", 0x396}, {"aacute", 0xE1},
    {"acirc", 0xE2}, {"acute", 0xB4}, {"aelig", 0xE6}, {"agrave", 0xE0}, {"alefsym", 0x2135}, {"alpha", 0x3B1},
    {"amp", 0x26}, {"and", 0x2227}, {"ang", 0x2220}, {"apos", 0x27}, {"aring", 0xE5}, {"asymp", 0x2248},
    {"atilde", 0xE3}, {"auml", 0xE4}, {"bdquo", 0x201E}, {"beta", 0x3B2}, {"brvbar", 0xA6}, {"bull", 0x2022},
    {"cap", 0x2229}, {"ccedil", 0xE7}, {"cedil", 0xB8}, {"cent", 0xA2}, {"chi", 0x3C7}, {"circ", 0x2C6},
    {"clubs", 0x2663}, {"cong", 0x2245}, {"copy", 0xA9}, {"crarr", 0x21B5}, {"cup", 0x222A}, {"curren", 0xA4},
    {"dArr", 0x21D3}, {"dagger", 0x2020}, {"darr", 0x2193}, {"deg", 0xB0}, {"delta", 0x3B4}, {"diams", 0x2666},
    {"divide", 0xF7}, {"eacute", 0xE9}, {"ecirc", 0xEA}, {"egrave", 0xE8}, {"empty", 0x2205}, {"emsp", 0x2003},
    {"ensp", 0x2002}, {"epsilon", 0x3B5}, {"equiv", 0x2261}, {"eta", 0x3B7}, {"eth", 0xF0}, {"euml", 0xEB},
    {"euro", 0x20AC}, {"exist", 0x2203}, {"fnof", 0x192}, {"forall", 0x2200}, {"frac12", 0xBD},
    {"frac14", 0xBC}, {"frac34", 0xBE}, {"frasl", 0x2044}, {"gamma", 0x3B3}, {"ge", 0x2265}, {"gt", 0x3E},
    {"hArr", 0x21D4}, {"harr", 0x2194}, {"hearts", 0x2665}, {"hellip", 0x2026}, {"iacute", 0xED},
    {"icirc", 0xEE}, {"iexcl", 0xA1}, {"igrave", 0xEC}, {"image", 0x2111}, {"infin", 0x221E}, {"int", 0x222B},
    {"iota", 0x3B9}, {"iquest", 0xBF}, {"isin", 0x2208}, {"iuml", 0xEF}, {"kappa", 0x3BA}, {"lArr", 0x21D0},
    {"lambda", 0x3BB}, {"lang", 0x2329}, {"laquo", 0xAB}, {"larr", 0x2190}, {"lceil", 0x2308},
    {"ldquo", 0x201C}, {"le", 0x2264}, {"lfloor", 0x230A}, {"lowast", 0x2217}, {"loz", 0x25CA},
    {"lrm", 0x200E}, {"lsaquo", 0x2039}, {"lsquo", 0x2018}, {"lt", 0x3C}, {"macr", 0xAF}, {"mdash", 0x2014},
    {"micro", 0xB5}, {"middot", 0xB7}, {"minus", 0x2212}, {"mu", 0x3BC}, {"nabla", 0x2207}, {"nbsp", 0xA0},
    {"ndash", 0x2013}, {"ne", 0x2260}, {"ni", 0x220B}, {"not", 0xAC}, {"notin", 0x2209}, {"nsub", 0x2284},
    {"ntilde", 0xF1}, {"nu", 0x3BD}, {"oacute", 0xF3}, {"ocirc", 0xF4}, {"oelig", 0x153}, {"ograve", 0xF2},
    {"oline", 0x203E}, {"omega", 0x3C9}, {"omicron", 0x3BF}, {"oplus", 0x2295}, {"or", 0x2228}, {"ordf", 0xAA},
    {"ordm", 0xBA}, {"oslash", 0xF8}, {"otilde", 0xF5}, {"otimes", 0x2297}, {"ouml", 0xF6}, {"para", 0xB6},
    {"part", 0x2202}, {"permil", 0x2030}, {"perp", 0x22A5}, {"phi", 0x3C6}, {"pi", 0x3C0}, {"piv", 0x3D6},
    {"plusmn", 0xB1}, {"pound", 0xA3}, {"prime", 0x2032}, {"prod", 0x220F}, {"prop", 0x221D}, {"psi", 0x3C8},
    {"quot", 0x22}, {"rArr", 0x21D2}, {"radic", 0x221A}, {"rang", 0x232A}, {"raquo", 0xBB}, {"rarr", 0x2192},
    {"rceil", 0x2309}, {"rdquo", 0x201D}, {"real", 0x211C}, {"reg", 0xAE}, {"rfloor", 0x230B}, {"rho", 0x3C1},
    {"rlm", 0x200F}, {"rsaquo", 0x203A}, {"rsquo", 0x2019}, {"sbquo", 0x201A}, {"scaron", 0x161},
    {"sdot", 0x22C5}, {"sect", 0xA7}, {"shy", 0xAD}, {"sigma", 0x3C3}, {"sigmaf", 0x3C2}, {"sim", 0x223C},
    {"spades", 0x2660}, {"sub", 0x2282}, {"sube", 0x2286}, {"sum", 0x2211}, {"sup", 0x2283}, {"sup1", 0xB9},
    {"sup2", 0xB2}, {"sup3", 0xB3}, {"supe", 0x2287}, {"szlig", 0xDF}, {"tau", 0x3C4}, {"there4", 0x2234},
    {"theta", 0x3B8}, {"thetasym", 0x3D1}, {"thinsp", 0x2009}, {"thorn", 0xFE}, {"tilde", 0x2DC},
    {"times", 0xD7}, {"trade", 0x2122}, {"uArr", 0x21D1}, {"uacute", 0xFA}, {"uarr", 0x2191}, {"ucirc", 0xFB},
    {"ugrave", 0xF9}, {"uml", 0xA8}, {"upsih", 0x3D2}, {"upsilon", 0x3C5}, {"uuml", 0xFC}, {"weierp", 0x2118},
    {"xi", 0x3BE}, {"yacute", 0xFD}, {"yen", 0xA5}, {"yuml", 0xFF}, {"zeta", 0x3B6}, {"zwj", 0x200D},
    {"zwnj", 0x200C},
        };
        QHash<QString, char32_t> t;
        for (const auto& e : entries) t.insert(QString::fromLatin1(e.name), e.code);
        return t;
    }();
    return table.value(name.toString(), 0);
}

// Numeric references in the range of the C1 controls mean Windows-1252 characters.
char32_t numericReference(uint value)
{
    static const char16_t c1[32] = {0x20AC, 0x81,   0x201A, 0x192,  0x201E, 0x2026, 0x2020, 0x2021,
                                    0x2C6,  0x2030, 0x160,  0x2039, 0x152,  0x8D,   0x17D,  0x8F,
                                    0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x2DC,  0x2122, 0x161,  0x203A, 0x153,  0x9D,   0x17E,  0x178};
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0xFFFD;
    if (value >= 0x80 && value < 0xA0) return c1[value - 0x80];
    return value;
}

// A text as the engine serializes the nodes it parses from it, with where each
// character came from (-1 inside the expansion of one source unit).
struct Normalized {
    QString text;
    std::vector<qsizetype> from;  // text.size() + 1 entries
    // Where what the parser dropped right before each character begins (its own
    // position when nothing was dropped): a change that ends there keeps what was dropped.
    std::vector<qsizetype> dropped;
    // Marks the start of a run of dropped source that is still waiting for the next positioned
    // character.
    qsizetype dropStart = -1;

    void drop(qsizetype pos)
    {
        // Only the first position of a run of drops is kept.
        if (dropStart < 0) dropStart = pos;
    }
    void mark(qsizetype pos)
    {
        from.push_back(pos);
        // Example: "x\0y" at 0 gives text "xy", from [0, 2, 3] and dropped [0, 1, 3], so the "y"
        // remembers that the NUL at 1 preceded it.
        dropped.push_back(pos < 0 ? -1 : dropStart >= 0 ? dropStart : pos);
        // Characters inside an expansion (-1) leave the pending drop for the next real position.
        if (pos >= 0) dropStart = -1;
    }
};

// Appends one code point as the engine writes it and maps it to pos. Outside raw text, "&", "<",
// ">" and U+00A0 are written as references, so a "&" at 40 adds "&amp;" with positions [40, -1,
// -1, -1, -1].
void appendSerialized(Normalized& out, char32_t c, qsizetype pos, bool raw)
{
    auto add = [&](QStringView s) {
        for (qsizetype i = 0; i < s.size(); ++i) {
            out.text += s[i];
            out.mark(i == 0 ? pos : -1);
        }
    };
    if (!raw) {
        if (c == U'&') return add(u"&amp;");
        if (c == U'<') return add(u"&lt;");
        if (c == U'>') return add(u"&gt;");
        if (c == 0xA0) return add(u"&nbsp;");
    }
    // A code point above 0xFFFF becomes two UTF-16 units; the second gets -1.
    const QString s = QString::fromUcs4(&c, 1);
    add(s);
}

using Ranges = std::vector<std::pair<qsizetype, qsizetype>>;

// Text and comments of a source range as the engine serializes them; empty when the
// range holds something this does not follow (then the whole range is replaced).
// Tokens the parser drops (ignored, in source positions) give nothing.
std::optional<Normalized> normalizeRun(QStringView src, qsizetype offset, bool raw, bool dropFirstNewline,
                                       const Ranges& ignored)
{
    // The ignored ranges must be sorted by start. Pairing offset with -1 finds the first range
    // that starts at or after offset.
    auto nextIgnored = std::lower_bound(ignored.begin(), ignored.end(), std::make_pair(offset, qsizetype(-1)));
    Normalized out;
    out.text.reserve(src.size());
    out.from.reserve(size_t(src.size()) + 1);
    qsizetype i = 0;
    const qsizetype n = src.size();
    // Only a leading newline is dropped, and "\r\n" counts as one.
    if (dropFirstNewline) {
        if (src.startsWith(u"\r\n"))
            i = 2;
        else if (src.startsWith(u"\n") || src.startsWith(u"\r"))
            i = 1;
    }
    bool inComment = false;
    while (i < n) {
        const QChar c = src[i];
        const qsizetype pos = offset + i;
        while (nextIgnored != ignored.end() && nextIgnored->first < pos) ++nextIgnored;
        if (!raw && !inComment && nextIgnored != ignored.end() && nextIgnored->first == pos) {
            out.drop(pos);
            // The jump to the range's end is clipped to the slice.
            i = std::min(n, nextIgnored->second - offset);
            continue;
        }
        // Carriage returns are handled before the raw and comment cases, so "\r" and "\r\n" become
        // one "\n" everywhere, mapped to the "\r".
        if (c == QLatin1Char('\r')) {
            appendSerialized(out, U'\n', pos, true);
            i += (i + 1 < n && src[i + 1] == QLatin1Char('\n')) ? 2 : 1;
            continue;
        }
        // Raw text has no references or tags, and nothing in it is escaped.
        if (raw) {
            // The parser reads a NUL in raw text as the replacement character.
            appendSerialized(out, c.unicode() == 0 ? char32_t(0xFFFD) : char32_t(c.unicode()), pos, true);
            ++i;
            continue;
        }
        if (inComment) {
            // Comment text is copied without escaping up to "-->", whose three characters keep
            // their own positions.
            if (src.mid(i, 3) == u"-->") {
                appendSerialized(out, U'-', pos, true);
                appendSerialized(out, U'-', pos + 1, true);
                appendSerialized(out, U'>', pos + 2, true);
                i += 3;
                inComment = false;
                continue;
            }
            appendSerialized(out, c.unicode() == 0 ? char32_t(0xFFFD) : char32_t(c.unicode()), pos, true);
            ++i;
            continue;
        }
        if (c == QLatin1Char('<')) {
            const QChar d = i + 1 < n ? src[i + 1] : QChar();
            // "<!-->" and "<!--->" are not taken as comment starts; with "!" after "<", they fall
            // to the tag case and end the run.
            if (src.mid(i, 4) == u"<!--" && src.mid(i, 5) != u"<!-->" && src.mid(i, 6) != u"<!--->") {
                for (int k = 0; k < 4; ++k) appendSerialized(out, src[i + k].unicode(), pos + k, true);
                i += 4;
                inComment = true;
                continue;
            }
            // A tag, end tag, declaration or processing instruction cannot be followed, so the
            // caller replaces the whole range.
            if (isLetter(d) || d == QLatin1Char('/') || d == QLatin1Char('!') || d == QLatin1Char('?')) return std::nullopt;
            // A "<" that starts no markup is text and comes out as "&lt;".
            appendSerialized(out, U'<', pos, false);
            ++i;
            continue;
        }
        if (c == QLatin1Char('&')) {
            qsizetype j = i + 1;
            if (j < n && src[j] == QLatin1Char('#')) {
                ++j;
                const bool hex = j < n && (src[j] == QLatin1Char('x') || src[j] == QLatin1Char('X'));
                if (hex) ++j;
                const qsizetype digits = j;
                while (j < n && (hex ? isxdigit(src[j].toLatin1()) : isdigit(src[j].toLatin1()))) ++j;
                // A numeric reference needs at least one digit and a ";"; "&#65" or "&#;" stop the
                // run.
                if (j == digits || j >= n || src[j] != QLatin1Char(';')) return std::nullopt;
                bool ok = false;
                const uint value = src.mid(digits, j - digits).toUInt(&ok, hex ? 16 : 10);
                // A value too large for an unsigned int fails the conversion and also stops the
                // run.
                if (!ok) return std::nullopt;
                // Example: "&#x41;" becomes "A", mapped to the "&"; the other five source
                // characters have no character of their own.
                appendSerialized(out, numericReference(value), pos, false);
                i = j + 1;
                continue;
            }
            while (j < n && (isLetter(src[j]) || src[j].isDigit())) ++j;
            // A "&" not followed by a letter or digit is a plain ampersand, written as "&amp;".
            if (j == i + 1) {
                appendSerialized(out, U'&', pos, false);
                ++i;
                continue;
            }
            // A name without a closing ";" (such as "&copy ") is not followed.
            if (j >= n || src[j] != QLatin1Char(';')) return std::nullopt;
            const char32_t value = namedReference(src.mid(i + 1, j - i - 1));
            if (!value) return std::nullopt;
            appendSerialized(out, value, pos, false);
            i = j + 1;
            continue;
        }
        // A lone surrogate falls through and is copied as a single unit.
        if (c.isHighSurrogate() && i + 1 < n && src[i + 1].isLowSurrogate()) {
            appendSerialized(out, QChar::surrogateToUcs4(c, src[i + 1]), pos, false);
            i += 2;
            continue;
        }
        if (c.unicode() == 0) {
            // The tree builder drops a NUL in the body's text.
            out.drop(pos);
            ++i;
            continue;
        }
        appendSerialized(out, c.unicode(), pos, false);
        ++i;
    }
    // An unclosed comment makes the run unfollowable.
    if (inComment) return std::nullopt;
    // The final entry maps the end of the text to the end of the slice.
    out.mark(offset + n);
    return out;
}

QString withLineBreaks(QStringView text, const QString& lineBreak)
{
    // The engine's text uses "\n"; other page line breaks replace each one.
    if (lineBreak == QLatin1String("\n")) return text.toString();
    QString out;
    out.reserve(text.size() + text.size() / 16);
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            out += lineBreak;
        else
            out += c;
    }
    return out;
}

// A replacement of the source range [from, to) by text.
struct Replacement {
    qsizetype from = 0;
    qsizetype to = 0;
    QString text;
};

// The engine may take collapsible white space next to a changed word into a new inline
// element ("<b>\nword</b>"); where the old text has that white space just outside the
// change, it is written outside the element, so the source's own white space stays.
QString keepEdgeSpaceOutside(const QString& old, const QString& html)
{
    auto spaceRun = [](QStringView t, qsizetype at, int step) {
        qsizetype w = 0;
        while (at + step * w >= 0 && at + step * w < t.size() && isSpace(t[at + step * w])) ++w;
        return w;
    };
    QString now = html;
    const qsizetype on = old.size();
    qsizetype p = 0;
    while (p < on && p < now.size() && old[p] == now[p]) ++p;
    if (p + 1 < now.size() && now[p] == QLatin1Char('<') && isLetter(now[p + 1])) {
        const qsizetype gt = now.indexOf(QLatin1Char('>'), p);
        const qsizetype lt = now.indexOf(QLatin1Char('<'), p + 1);
        // The start tag must close before any further "<".
        if (gt > p && (lt < 0 || lt > gt)) {
            const qsizetype w = spaceRun(now, gt + 1, 1);
            // The white space moves only if the old text has the same characters at the same
            // place.
            if (w > 0 && QStringView(old).mid(p, w) == QStringView(now).mid(gt + 1, w))
                now = now.left(p) + now.mid(gt + 1, w) + now.mid(p, gt + 1 - p) + now.mid(gt + 1 + w);
        }
    }
    qsizetype s = 0;
    const qsizetype nn = now.size();
    while (s < on && s < nn && old[on - 1 - s] == now[nn - 1 - s]) ++s;
    const qsizetype e = nn - s;  // the changed part of now ends here
    if (e > 0 && now[e - 1] == QLatin1Char('>')) {
        const qsizetype lt = now.lastIndexOf(QLatin1Char('<'), e - 1);
        if (lt >= 0 && lt + 2 < e && now[lt + 1] == QLatin1Char('/') && isLetter(now[lt + 2])) {
            const qsizetype w = spaceRun(now, lt - 1, -1);
            // Checks that the old text is long enough before comparing its white space.
            if (w > 0 && on - s - w >= 0 && QStringView(old).mid(on - s - w, w) == QStringView(now).mid(lt - w, w))
                now = now.left(lt - w) + now.mid(lt, e - lt) + now.mid(lt - w, w) + now.mid(e);
        }
    }
    return now;
}

// The replacement for the nodes of a run: only the part that differs from what the
// source already says, so untouched text keeps its spelling (references, line breaks).
Replacement runReplacement(const QString& source, qsizetype from, qsizetype to, const QString& tail, bool raw,
                           bool dropFirstNewline, const QString& html, const QString& lineBreak, const Ranges& ignored)
{
    Replacement r{from, to, withLineBreaks(html, lineBreak)};
    std::optional<Normalized> old =
        normalizeRun(QStringView(source).mid(from, to - from), from, raw, dropFirstNewline, ignored);
    if (!old) {
        // The white space after the body's end tag stays where it is, not in the body too.
        const QString lfTail = QString(tail).remove(QLatin1Char('\r'));
        // The tail is cut from html because it stays in the source after the body's end tag.
        if (!lfTail.isEmpty() && html.endsWith(lfTail)) r.text = withLineBreaks(QStringView(html).chopped(lfTail.size()), lineBreak);
        return r;
    }
    if (!tail.isEmpty()) {
        // The end entry is removed so the tail's characters can follow before it.
        old->from.pop_back();
        old->dropped.pop_back();
        // The tail stands after the body's end tag: nothing it matches is replaced.
        for (QChar c : tail) {
            if (c == QLatin1Char('\r')) continue;
            old->text += c;
            // Each tail character maps to to, so a difference there can never reach past the
            // range.
            old->from.push_back(to);
            old->dropped.push_back(to);
        }
        old->from.push_back(to);
        old->dropped.push_back(to);
    }
    const QString& o = old->text;
    const QString now = raw ? html : keepEdgeSpaceOutside(o, html);
    const qsizetype on = o.size(), nn = now.size();
    qsizetype p = 0;
    while (p < on && p < nn && o[p] == now[p]) ++p;
    qsizetype s = 0;
    while (s < on - p && s < nn - p && o[on - 1 - s] == now[nn - 1 - s]) ++s;
    while (p > 0 && old->from[size_t(p)] < 0) --p;
    while (s > 0 && old->from[size_t(on - s)] < 0) --s;
    // No difference: an empty insertion, which spliceEdits skips.
    if (p == on && s == 0 && nn == on) return Replacement{from, from, QString()};
    r.from = old->from[size_t(p)];
    // What the parser dropped right before the unchanged end stays.
    r.to = std::max(r.from, old->dropped[size_t(on - s)]);
    r.text = withLineBreaks(QStringView(now).mid(p, nn - s - p), lineBreak);
    return r;
}

// Counts the element itself as inside. Walks parent links until a negative parent.
bool isInside(const SourceMap& map, int element, int ancestor)
{
    for (int e = element; e >= 0; e = map.at(e).parent)
        if (e == ancestor) return true;
    return false;
}

}  // namespace

// Applies the engine's edits to the design text. It returns nothing when an edit belongs to
// another page, when fetch fails or returns the wrong number of contents, or when a run's bounds
// are reversed. An edit that cannot be placed narrowly widens to its element's clean ancestor
// (from SourceMap::cleanAncestor), whose whole content is then fetched and replaced. No edits
// gives the text back unchanged.
std::optional<QString> spliceEdits(const QString& designText, const SourceMap& map, const QList<PageEdit>& edits,
                                   const ContentFetcher& fetch, const QString& lineBreak)
{
    if (edits.isEmpty()) return designText;
    struct Placed {
        const PageEdit* edit;
        int element;
    };
    std::vector<Placed> placed;
    // Each element appears at most once.
    std::vector<int> widened;  // elements whose whole content is taken
    auto widen = [&](int element) {
        const int e = map.cleanAncestor(element);
        if (std::find(widened.begin(), widened.end(), e) == widened.end()) widened.push_back(e);
    };
    for (const PageEdit& edit : edits) {
        int reached = 0;
        const int e = map.resolve(edit.path, edit.tags, &reached);
        if (reached < 0) return std::nullopt;  // not this page
        // A path resolved only in part, or an element that is not clean, takes the whole content
        // of the clean ancestor.
        if (reached < edit.path.size() || !map.at(e).clean) {
            widen(e);
            continue;
        }
        if (edit.kind == PageEdit::Kind::Content) {
            widen(e);
            continue;
        }
        if (edit.kind == PageEdit::Kind::Run) {
            // A run is placed only if the child count matches the source map and -1 <= after <
            // before <= children.
            const SourceElement& el = map.at(e);
            if (edit.childCount != el.children.size() || edit.after < -1 || edit.before > el.children.size() ||
                edit.after >= edit.before) {
                widen(e);
                continue;
            }
        }
        placed.push_back({&edit, e});
    }
    // Widened elements take everything inside them; one inside another goes in the outer.
    std::vector<int> outer;
    // Keeps only widened elements that are not inside another widened one; their content also
    // covers the inner ones.
    for (int w : widened) {
        bool inOther = false;
        for (int v : widened)
            if (v != w && isInside(map, w, v)) inOther = true;
        if (!inOther) outer.push_back(w);
    }
    std::vector<Replacement> replacements;
    if (!outer.empty()) {
        QList<QList<int>> paths;
        for (int w : outer) {
            QList<int> path;
            // Each path is the chain of child indexes from the root; the loop stops at element 0,
            // whose path is empty.
            for (int e = w; e > 0; e = map.at(e).parent) path.prepend(int(map.at(map.at(e).parent).children.indexOf(e)));
            paths.append(path);
        }
        const std::optional<QStringList> contents = fetch(paths);
        if (!contents || contents->size() != paths.size()) return std::nullopt;
        for (size_t k = 0; k < outer.size(); ++k) {
            const SourceElement& el = map.at(outer[k]);
            QString html = contents->at(qsizetype(k));
            const QString tail = QString(map.bodyTail()).remove(QLatin1Char('\r'));
            // The fetched body content can end with the text that stands after the body's end tag;
            // it is cut so it is not written twice.
            if (outer[k] == map.body() && !tail.isEmpty() && html.endsWith(tail)) html.chop(tail.size());
            replacements.push_back(runReplacement(designText, el.contentStart, el.contentEnd, QString(), el.rawText,
                                                  el.dropsFirstNewline, html, lineBreak, map.ignored()));
        }
    }
    for (const Placed& p : placed) {
        bool covered = false;
        for (int w : outer)
            if (isInside(map, p.element, w) && !(p.element == w && p.edit->kind == PageEdit::Kind::StartTag)) covered = true;
        if (covered) continue;
        const SourceElement& el = map.at(p.element);
        if (p.edit->kind == PageEdit::Kind::StartTag) {
            replacements.push_back({el.start, el.contentStart, withLineBreaks(p.edit->html, lineBreak)});
            continue;
        }
        // A run lies between the end of child after (or the content start) and the start of child
        // before (or the content end).
        const qsizetype from = p.edit->after < 0 ? el.contentStart : map.at(el.children.at(p.edit->after)).end;
        const bool last = p.edit->before >= el.children.size();
        const qsizetype to = last ? el.contentEnd : map.at(el.children.at(p.edit->before)).start;
        if (from > to) return std::nullopt;
        // The tail matters only for a run that reaches the end of the body.
        const QString tail = last && p.element == map.body() ? map.bodyTail() : QString();
        replacements.push_back(runReplacement(designText, from, to, tail, el.rawText,
                                              el.dropsFirstNewline && p.edit->after < 0, p.edit->html, lineBreak,
                                              map.ignored()));
    }
    // Sorted by descending start, so each replacement leaves the positions of those still to come
    // valid; for equal starts, the longer one goes first.
    std::sort(replacements.begin(), replacements.end(),
              [](const Replacement& a, const Replacement& b) { return a.from > b.from || (a.from == b.from && a.to > b.to); });
    QString out = designText;
    qsizetype limit = out.size();
    for (const Replacement& r : replacements) {
        // limit is the start of the last applied replacement; any later one must end at or before
        // it.
        if (r.to > limit || r.from > r.to) continue;  // overlaps an edit already made
        if (r.from == r.to && r.text.isEmpty()) continue;
        out.replace(r.from, r.to - r.from, r.text);
        limit = r.from;
    }
    return out;
}

namespace {

// The first tag matching target (a pattern with no groups of its own) from from that
// is markup: not in a comment, a script, a style or a title.
qsizetype findTag(const QString& s, const QString& target, qsizetype from = 0)
{
    // Group 1 holds the raw-text element's name, so target must add no groups. Comments are
    // skipped to "-->", and script, style, title, textarea and xmp are skipped to "</" plus their
    // name. An unclosed one ends the search with -1.
    const QRegularExpression markup(QStringLiteral("<!--|<(script|style|title|textarea|xmp)[\\s>/]|(?:") + target +
                                        QLatin1Char(')'),
                                    QRegularExpression::CaseInsensitiveOption);
    for (;;) {
        const QRegularExpressionMatch m = markup.match(s, from);
        if (!m.hasMatch()) return -1;
        const QString what = m.captured(0);
        // Any match that is not a comment start and did not capture a raw-text name is the target.
        if (what != QLatin1String("<!--") && m.captured(1).isEmpty()) return m.capturedStart();
        if (what == QLatin1String("<!--")) {
            const qsizetype e = s.indexOf(QLatin1String("-->"), m.capturedEnd());
            if (e < 0) return -1;
            from = e + 3;
            continue;
        }
        const qsizetype e = s.indexOf(QLatin1String("</") + m.captured(1), m.capturedEnd(), Qt::CaseInsensitive);
        if (e < 0) return -1;
        // The search resumes inside the end tag; its "/" keeps it from matching the raw-text start
        // alternative again.
        from = e + 2;
    }
}

}  // namespace

// Inserts the generator meta element before "</head" in markup. The line break goes after the
// element only when the end tag starts its line.
QString insertGeneratorElement(const QString& source, const QString& lineBreak)
{
    static const QString meta = QStringLiteral("<META content=Tavrino name=GENERATOR>");
    qsizetype at = findTag(source, QStringLiteral("</head[\\s>/]"));
    if (at < 0) {
        // Without an explicit end tag, the head's content end from a SourceMap is used; a negative
        // end leaves the source unchanged.
        const SourceMap map(source, false);
        at = map.at(map.head()).contentEnd;
        if (at < 0) return source;
    }
    qsizetype lineStart = at;
    while (lineStart > 0 && (source[lineStart - 1] == QLatin1Char(' ') || source[lineStart - 1] == QLatin1Char('\t')))
        --lineStart;
    QString out = source;
    // Example: on a line "  </head>", the element and a line break go before the indentation, so
    // the indented end tag stays on its own line.
    if (lineStart == 0 || source[lineStart - 1] == QLatin1Char('\n') || source[lineStart - 1] == QLatin1Char('\r'))
        out.insert(lineStart, meta + lineBreak);
    else
        out.insert(at, meta);
    return out;
}

// Sets the content of the first generator meta element found in markup to the generator name. Its
// quoting is kept, and the source comes back unchanged if the value already matches. An element
// without content gets the attribute right after "<meta". A page without such an element gets a
// new one from insertGeneratorElement.
QString stampGeneratorElement(const QString& source, const QString& lineBreak)
{
    for (qsizetype m = findTag(source, QStringLiteral("<meta[\\s/]")); m >= 0;
         m = findTag(source, QStringLiteral("<meta[\\s/]"), m + 5)) {
        const qsizetype gt = source.indexOf(QLatin1Char('>'), m);
        if (gt < 0) break;
        const QStringView tag = QStringView(source).mid(m, gt + 1 - m);
        if (!CheckPasses::namesGenerator(tag)) continue;
        // The page's own element: only its content changes, in the spelling it has.
        static const QRegularExpression content(
            QStringLiteral("\\scontent\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>\"']+))"),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch c = content.match(tag);
        QString out = source;
        if (!c.hasMatch()) {
            out.insert(m + 5, QStringLiteral(" content=\"Tavrino\""));
            return out;
        }
        // Only one of the three groups (double-quoted, single-quoted, bare) takes part in a match.
        const int group = c.capturedStart(1) >= 0 ? 1 : c.capturedStart(2) >= 0 ? 2 : 3;
        if (c.captured(group) == QLatin1String("Tavrino")) return source;
        out.replace(m + c.capturedStart(group), c.capturedLength(group), QStringLiteral("Tavrino"));
        return out;
    }
    return insertGeneratorElement(source, lineBreak);
}

// ---- Declared charsets -----------------------------------------------------------------

std::optional<PageCharset> PageCharset::of(const QString& ansiText)
{
    const QByteArray head = encodeAnsi(ansiText.left(8192));
    const QByteArray name = declaredCharsetName(head);
    // The charsets the file is read in already (browsers read Latin-1 and ASCII as 1252).
    static const QList<QByteArray> asRead = {"utf-8", "utf8", "windows-1252", "cp1252", "x-cp1252", "iso-8859-1",
                                             "iso8859-1", "latin1", "l1", "us-ascii", "ascii"};
    // Names are compared exactly as declaredCharsetName returns them.
    if (name.isEmpty() || asRead.contains(name)) return std::nullopt;
    QStringDecoder decode(name.constData(), QStringConverter::Flag::Stateless);
    QStringEncoder encode(name.constData(), QStringConverter::Flag::Stateless);
    if (!decode.isValid() || !encode.isValid()) return std::nullopt;
    const QByteArray bytes = encodeAnsi(ansiText);
    const QString page = decode(bytes);
    if (decode.hasError()) return std::nullopt;
    const QByteArray back = encode(page);
    if (encode.hasError() || back != bytes) return std::nullopt;
    PageCharset charset;
    charset.name_ = name;
    return charset;
}

QString PageCharset::toPage(const QString& ansiText) const
{
    QStringDecoder decode(name_.constData(), QStringConverter::Flag::Stateless);
    // name_ is set only by of(), so a PageCharset from of() always has a name the converters
    // accepted.
    return decode(encodeAnsi(ansiText));
}

QString PageCharset::fromPage(const QString& pageText) const
{
    QStringEncoder encode(name_.constData(), QStringConverter::Flag::Stateless);
    QByteArray bytes = encode(pageText);
    if (encode.hasError()) {
        // Character by character, so only what the charset lacks becomes a reference.
        bytes.clear();
        bytes.reserve(pageText.size());
        for (qsizetype i = 0; i < pageText.size();) {
            // A surrogate pair is encoded together; a lone high surrogate at the end is encoded
            // alone.
            const qsizetype len = pageText.at(i).isHighSurrogate() && i + 1 < pageText.size() ? 2 : 1;
            QStringEncoder one(name_.constData(), QStringConverter::Flag::Stateless);
            const QByteArray b = one(QStringView(pageText).mid(i, len));
            if (one.hasError())
                bytes += "&#" + QByteArray::number(QStringView(pageText).mid(i, len).toUcs4().value(0)) + ';';
            else
                bytes += b;
            i += len;
        }
    }
    return decodeAnsi(bytes);
}

}  // namespace designer
