#include "spelling/visible_words.h"

#include "analysis/seo.h"
#include "text/text_ops.h"

#include <algorithm>

namespace spelling {
namespace {

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':' || c == u'.'; }

// Elements without an end tag: they never enclose text, so they are not kept on the stack.
bool isVoid(QStringView name)
{
    static const char16_t* kVoid[] = {u"area", u"base", u"br", u"col", u"embed", u"hr", u"img", u"input",
                                      u"link", u"meta", u"param", u"source", u"track", u"wbr", u"basefont",
                                      u"frame", u"isindex", u"keygen"};
    for (const char16_t* v : kVoid)
        if (name == QStringView(v)) return true;
    return false;
}

struct Attribute {
    QString name;              // lower case
    qsizetype valueStart = -1;  // -1: no value
    qsizetype valueEnd = -1;
};

struct Tag {
    QString name;  // lower case
    bool closing = false;
    bool selfClosing = false;
    qsizetype end = 0;  // just after '>'
    QList<Attribute> attributes;

    const Attribute* find(QStringView n) const
    {
        for (const Attribute& a : attributes)
            if (a.name == n) return &a;
        return nullptr;
    }
};

// Reads the tag at html[lt] == '<'; false when it is no tag (a lone '<' in text).
bool readTag(QStringView html, qsizetype lt, Tag& tag)
{
    const qsizetype n = html.size();
    qsizetype i = lt + 1;
    tag = Tag{};
    if (i < n && html[i] == u'/') {
        tag.closing = true;
        ++i;
    }
    const qsizetype nameStart = i;
    if (i >= n || !html[i].isLetter()) return false;
    while (i < n && isNameChar(html[i])) ++i;
    tag.name = TextOps::asciiLower(html.mid(nameStart, i - nameStart));
    while (i < n) {
        const QChar c = html[i];
        if (c == u'>') {
            tag.end = i + 1;
            return true;
        }
        if (c == u'/' && i + 1 < n && html[i + 1] == u'>') {
            tag.selfClosing = true;
            tag.end = i + 2;
            return true;
        }
        if (c.isSpace() || c == u'/') {
            ++i;
            continue;
        }
        Attribute a;
        const qsizetype an = i;
        while (i < n && !html[i].isSpace() && html[i] != u'=' && html[i] != u'>' &&
               !(html[i] == u'/' && i + 1 < n && html[i + 1] == u'>'))
            ++i;
        a.name = TextOps::asciiLower(html.mid(an, i - an));
        qsizetype j = i;
        while (j < n && html[j].isSpace()) ++j;
        if (j < n && html[j] == u'=') {
            ++j;
            while (j < n && html[j].isSpace()) ++j;
            if (j < n && (html[j] == u'"' || html[j] == u'\'')) {
                const QChar q = html[j];
                const qsizetype close = html.indexOf(q, j + 1);
                if (close < 0) {
                    tag.end = n;  // the value runs to the end: the rest is inside the tag
                    return false;
                }
                a.valueStart = j + 1;
                a.valueEnd = close;
                i = close + 1;
            } else {
                a.valueStart = j;
                while (j < n && !html[j].isSpace() && html[j] != u'>') ++j;
                a.valueEnd = j;
                i = j;
            }
        }
        tag.attributes.append(a);
    }
    return false;
}

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c.isMark(); }
bool isApostrophe(QChar c) { return c == u'\'' || c == QChar(0x2019); }

// A whitespace-delimited token that is an address: the whole token is left alone.
bool isAddress(QStringView token)
{
    return token.contains(u"://") || token.contains(u'@') || token.startsWith(u"www.", Qt::CaseInsensitive) ||
           token.startsWith(u"mailto:", Qt::CaseInsensitive);
}

bool worthChecking(QStringView word)
{
    if (word.size() < 2) return false;
    bool lower = false;
    for (QChar c : word) {
        if (c.isDigit()) return false;
        if (c.isLower()) lower = true;
    }
    return lower;  // words in capitals are mostly abbreviations
}

// Splits runs of visible text into words: entities decoded, template blocks skipped,
// addresses dropped.
class WordSplitter {
public:
    WordSplitter(QStringView html, QList<VisibleWord>& out) : html_(html), out_(out) {}

    // Adds the words of html[from, to) written in language.
    void addText(qsizetype from, qsizetype to, const QString& language)
    {
        if (language.isEmpty() || from >= to) return;
        decoded_.clear();
        offsets_.clear();
        qsizetype i = from;
        while (i < to) {
            const QChar c = html_[i];
            if ((c == u'{' && i + 1 < to && (html_[i + 1] == u'{' || html_[i + 1] == u'%')) ||
                (c == u'<' && i + 1 < to && (html_[i + 1] == u'?' || html_[i + 1] == u'%'))) {
                const QStringView close = html_[i + 1] == u'{' ? u"}}" : html_[i + 1] == u'%' ? (c == u'{' ? u"%}" : u"%>") : u"?>";
                const qsizetype e = html_.indexOf(close, i + 2);
                i = (e < 0 || e >= to) ? to : e + close.size();
                push(u" ", i);
                continue;
            }
            if (c == u'&') {
                const DecodedEntity d = DecodeEntityAt(html_, i);
                if (d.length > 0 && i + d.length <= to) {
                    if (d.text != QStringView(u"\u00AD")) push(d.text, i);  // a soft hyphen joins
                    i += d.length;
                    continue;
                }
            }
            push(QStringView(&c, 1), i);
            ++i;
        }
        offsets_.append(to);
        split(language);
    }

private:
    void push(QStringView s, qsizetype at)
    {
        for (QChar c : s) {
            decoded_.append(c);
            offsets_.append(at);
        }
    }

    // Splits decoded_ into tokens at blanks, drops addresses, and the tokens into words.
    void split(const QString& language)
    {
        const qsizetype n = decoded_.size();
        qsizetype i = 0;
        while (i < n) {
            while (i < n && (decoded_[i].isSpace() || decoded_[i] == QChar(0xA0))) ++i;
            const qsizetype ts = i;
            while (i < n && !(decoded_[i].isSpace() || decoded_[i] == QChar(0xA0))) ++i;
            const QStringView token = QStringView(decoded_).mid(ts, i - ts);
            if (token.isEmpty() || isAddress(token)) continue;
            qsizetype k = ts;
            while (k < i) {
                while (k < i && !isWordChar(decoded_[k])) ++k;
                const qsizetype ws = k;
                while (k < i && (isWordChar(decoded_[k]) ||
                                 (isApostrophe(decoded_[k]) && k + 1 < i && isWordChar(decoded_[k + 1]))))
                    ++k;
                if (k == ws) break;
                const QStringView word = QStringView(decoded_).mid(ws, k - ws);
                if (!worthChecking(word)) continue;
                VisibleWord w;
                w.start = offsets_[ws];
                // The end is where the next decoded character starts in the source.
                w.end = offsets_[k];
                w.text = word.toString();
                w.language = language;
                out_.append(std::move(w));
            }
        }
    }

    QStringView html_;
    QList<VisibleWord>& out_;
    QString decoded_;
    QList<qsizetype> offsets_;
};

// The language an element sets, or nothing when it has no lang of its own.
bool ownLanguage(const Tag& tag, QStringView html, QString& language)
{
    const Attribute* a = tag.find(u"xml:lang");
    if (!a) a = tag.find(u"lang");
    if (!a) return false;
    language = a->valueStart < 0 ? QString() : DictionaryName(html.mid(a->valueStart, a->valueEnd - a->valueStart));
    return true;
}

QStringView attributeValue(const Tag& tag, QStringView html, QStringView name)
{
    const Attribute* a = tag.find(name);
    if (!a || a->valueStart < 0) return {};
    return html.mid(a->valueStart, a->valueEnd - a->valueStart);
}

}  // namespace

namespace {
// The language names seen in this run of the program; a page names few.
QStringList& languageNames()
{
    static QStringList names;
    return names;
}
}  // namespace

QString TextRun::language() const { return languageNames().at(languageId); }

quint16 TextRun::idOf(const QString& language)
{
    QStringList& names = languageNames();
    const qsizetype at = names.indexOf(language);
    if (at >= 0) return quint16(at);
    names.append(language);
    return quint16(names.size() - 1);
}

struct VisibleTextScanner::State {
    struct Open {
        QString name;
        QString language;
    };
    QList<Open> stack;
    QString fallback;
    qsizetype textStart = 0;  // both within html_
    qsizetype i = 0;
    bool done = false;
};

VisibleTextScanner::VisibleTextScanner(QString html, const QString& defaultLanguage)
    : html_(std::move(html)), state_(std::make_unique<State>())
{
    state_->fallback = DictionaryName(defaultLanguage);
}

VisibleTextScanner::VisibleTextScanner(Source source, const QString& defaultLanguage)
    : source_(std::move(source)), state_(std::make_unique<State>())
{
    state_->fallback = DictionaryName(defaultLanguage);
}

VisibleTextScanner::~VisibleTextScanner() = default;

qsizetype VisibleTextScanner::position() const { return base_ + (state_->done ? html_.size() : state_->textStart); }
bool VisibleTextScanner::atEnd() const { return state_->done; }

// Drops the text before the current stretch and appends the next piece; false at the
// page's end. The piece grows with what is held, so markup that runs on (a comment that
// is never closed) costs reading the page once, not once per piece.
bool VisibleTextScanner::readMore()
{
    if (!source_) return false;
    const QString piece = source_(std::max<qsizetype>(64 * 1024, html_.size()));
    if (piece.isEmpty()) {
        source_ = nullptr;
        return false;
    }
    State& st = *state_;
    const qsizetype drop = std::min(st.textStart, st.i);
    html_.remove(0, drop);
    base_ += drop;
    st.textStart -= drop;
    st.i -= drop;
    html_.append(piece);
    return true;
}

bool VisibleTextScanner::scan(qsizetype chars, QList<TextRun>& runs)
{
    State& st = *state_;
    if (st.done) return false;
    QStringView html(html_);
    qsizetype n = html.size();
    qsizetype& i = st.i;
    qsizetype& textStart = st.textStart;
    // Positions held across reading more are kept in st (moved with the text dropped).
    auto more = [&] {
        if (!readMore()) return false;
        html = QStringView(html_);
        n = html.size();
        return true;
    };
    auto current = [&]() -> const QString& { return st.stack.isEmpty() ? st.fallback : st.stack.last().language; };
    auto addRun = [&](qsizetype from, qsizetype to, const QString& language, bool attribute) {
        if (language.isEmpty() || from >= to) return;
        // Runs without a letter (the line breaks and indents between tags, most runs of
        // a page) hold no word: leaving them out keeps a long page's list short.
        const QStringView run = html.mid(from, to - from);
        if (std::none_of(run.begin(), run.end(), [](QChar c) { return c.isLetter(); })) return;
        runs.append({base_ + from, base_ + to, TextRun::idOf(language), attribute});
    };

    const qsizetype stopAt = chars < 0 ? -1 : base_ + i + chars;  // page position
    for (;;) {
        if (stopAt >= 0 && base_ + i >= stopAt) return true;
        const qsizetype lt = i < n ? html.indexOf(u'<', i) : -1;
        // Every test below looks at most a few characters past the '<' without reading on.
        if ((lt < 0 || n - lt < 16) && more()) continue;
        if (lt < 0) break;
        // Skips markup up to close; false when the page must be read further first.
        auto skipTo = [&](QStringView close, bool caseless = false) {
            const qsizetype e = caseless ? TextOps::findCI(html, close, lt + 1) : html.indexOf(close, lt + 1);
            if (e < 0 && more()) return false;
            addRun(textStart, lt, current(), false);
            i = e < 0 ? n : e + close.size();
            textStart = i;
            return true;
        };
        if (TextOps::matchesAt(html, lt, u"<!--")) {
            skipTo(u"-->");
            continue;
        }
        if (TextOps::matchesAt(html, lt, u"<![CDATA[")) {
            skipTo(u"]]>");
            continue;
        }
        if (TextOps::matchesAt(html, lt, u"<?")) {
            skipTo(u"?>");
            continue;
        }
        if (TextOps::matchesAt(html, lt, u"<%")) {
            skipTo(u"%>");
            continue;
        }
        if (TextOps::matchesAt(html, lt, u"<!")) {
            skipTo(u">");
            continue;
        }
        Tag tag;
        if (!readTag(html, lt, tag)) {
            // A name was read: the tag runs past what is read so far.
            if (!tag.name.isEmpty() && more()) continue;
            const qsizetype after = lt + 1;
            const bool tagLike = after < n && (html[after].isLetter() || html[after] == u'/');
            if (!tagLike) {
                i = after;  // a lone '<' in text
                continue;
            }
            // A broken tag is markup up to its end, never text; after an unclosed
            // quote that is the end of the page.
            if (!skipTo(u">")) continue;  // read on: look at the tag again
            if (tag.end > 0) i = textStart = tag.end;
            continue;
        }
        // A script's or style's end tag is looked for before anything is taken from the
        // tag, so reading on can look at the tag again.
        qsizetype rawEnd = -1;
        if ((tag.name == u"script" || tag.name == u"style") && !tag.closing && !tag.selfClosing) {
            const qsizetype e = TextOps::findCI(html, QString(QStringLiteral("</") + tag.name), tag.end);
            const qsizetype g = e < 0 ? -1 : html.indexOf(u'>', e);
            if (g < 0 && more()) continue;
            rawEnd = e < 0 ? n : g < 0 ? n : g + 1;
        }
        addRun(textStart, lt, current(), false);
        i = tag.end;
        textStart = i;
        if (tag.closing) {
            for (qsizetype k = st.stack.size() - 1; k >= 0; --k)
                if (st.stack[k].name == tag.name) {
                    st.stack.resize(k);
                    break;
                }
            continue;
        }
        QString language = current();
        ownLanguage(tag, html, language);

        // Attribute values a reader sees, in the element's own language.
        for (const Attribute& a : tag.attributes) {
            if (a.valueStart < 0) continue;
            bool visible = a.name == u"alt" || a.name == u"title" || a.name == u"placeholder";
            if (a.name == u"value" && tag.name == u"input") {
                const QString type = TextOps::asciiLower(attributeValue(tag, html, u"type"));
                visible = type == u"button" || type == u"submit" || type == u"reset";
            }
            if (a.name == u"content" && tag.name == u"meta") {
                const QString name = TextOps::asciiLower(attributeValue(tag, html, u"name"));
                visible = name == u"description" || name == u"keywords";
            }
            if (visible) addRun(a.valueStart, a.valueEnd, language, true);
        }

        if (rawEnd >= 0) {
            i = textStart = rawEnd;
            continue;
        }
        if (!tag.selfClosing && !isVoid(tag.name)) st.stack.append({tag.name, language});
    }
    addRun(textStart, n, current(), false);
    i = textStart = n;
    st.done = true;
    return false;
}

QList<VisibleWord> WordsOfRun(QStringView html, qsizetype from, qsizetype to, const QString& language)
{
    QList<VisibleWord> out;
    WordSplitter(html, out).addText(from, to, language);
    return out;
}

QString DictionaryName(QStringView lang)
{
    const QString v = TextOps::asciiLower(TextOps::trimmedView(lang)).replace(u'_', u'-');
    if (v.isEmpty()) return {};
    const qsizetype dash = v.indexOf(u'-');
    const QString primary = dash < 0 ? v : v.left(dash);
    // The region is the first two-letter subtag after the language (skipping a script).
    QString region;
    if (dash >= 0)
        for (const QString& part : v.mid(dash + 1).split(u'-'))
            if (part.size() == 2) {
                region = part;
                break;
            }
    if (primary == u"de") {
        if (region == u"at") return QStringLiteral("de_AT");
        if (region == u"ch" || region == u"li") return QStringLiteral("de_CH");
        return QStringLiteral("de_DE");
    }
    if (primary == u"en") {
        if (region == u"gb" || region == u"uk" || region == u"ie") return QStringLiteral("en_GB");
        return QStringLiteral("en_US");
    }
    return region.isEmpty() ? primary : primary + u'_' + region.toUpper();
}

QString DictionaryPackage(const QString& dictionaryName)
{
    return QStringLiteral("hunspell-") + TextOps::asciiLower(dictionaryName).replace(u'_', u'-');
}

DecodedEntity DecodeEntityAt(QStringView html, qsizetype at)
{
    if (at >= html.size() || html[at] != u'&') return {};
    const qsizetype semi = html.indexOf(u';', at + 1);
    if (semi < 0 || semi - at > 12) return {};
    const QStringView ref = html.mid(at, semi - at + 1);
    QString d = DecodeEntities(ref);
    if (d == ref) return {};
    return {std::move(d), ref.size()};
}

QList<VisibleWord> VisibleWords(QStringView html, const QString& defaultLanguage)
{
    VisibleTextScanner scanner(html.toString(), defaultLanguage);
    QList<TextRun> runs;
    scanner.scan(-1, runs);
    QList<VisibleWord> out;
    WordSplitter splitter(html, out);
    for (const TextRun& r : runs) splitter.addText(r.start, r.end, r.language());
    return out;
}

}  // namespace spelling
