/*
 * Builds the element tree of a SourceMap from page text by following the browser parser's tree
 * construction. A Tokenizer cuts the text into tokens, each a range of offsets into the text, and
 * SourceMapBuilder::run passes each token to process, which dispatches it by insertion mode. The
 * builder keeps a stack of open element indices, a list of active formatting elements with -1
 * markers, and a flag per element for foreign (svg or math) content. Each element is made by
 * create, which appends it to the map and, when it has a parent, to that parent's children. The
 * builder switches the tokenizer into raw text, plain text or past a template while it inserts
 * those elements, so the token read next must be the element's content. Where the parser would
 * move nodes in ways the builder does not follow, elements are marked unclean instead.
 */
#pragma once

// The parts of the source map's builder shared by its two source files: the names the
// tree rules use, the tokenizer and the builder itself.
#include <QSet>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <vector>

#include "designer/source_map.h"

namespace designer::sourcemap {

using Names = QSet<QString>;

// Turns a list of ASCII names into a set; the lists below call it inside function-local statics,
// so each set is built on first use and shared after that.
inline Names names(std::initializer_list<const char*> list)
{
    Names set;
    for (const char* n : list) set.insert(QString::fromLatin1(n));
    return set;
}

// Whether n is one of the names, without building a set.
inline bool oneOf(const QString& n, std::initializer_list<const char*> list)
{
    // A linear scan comparing n with each entry as Latin-1, for short lists checked at a single
    // place.
    for (const char* x : list)
        if (n == QLatin1String(x)) return true;
    return false;
}

// Elements with no content: insert closes an HTML one at its start tag's end, so its content range
// is empty; a slash before the closing > makes no difference to them.
inline const Names& voidElements()
{
    static const Names s = names({"area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr",
                                  "img", "input", "keygen", "link", "meta", "param", "source", "track", "wbr"});
    return s;
}

// Elements whose content insert hands to the tokenizer's raw-text mode, so markup inside them up
// to the matching end tag is read as text; inside svg or math they are ordinary elements.
inline const Names& rawTextElements()
{
    static const Names s = names({"script", "style", "xmp", "iframe", "noembed", "noframes", "textarea", "title"});
    return s;
}

inline const Names& closesParagraph()
{
    static const Names s = names({"address", "article", "aside", "blockquote", "center", "details", "dialog", "dir",
                                  "div", "dl", "fieldset", "figcaption", "figure", "footer", "header", "hgroup",
                                  "main", "menu", "nav", "ol", "p", "search", "section", "summary", "ul"});
    return s;
}

inline const Names& blockEndTags()
{
    static const Names s = names({"address", "article", "aside", "blockquote", "button", "center", "details",
                                  "dialog", "dir", "div", "dl", "fieldset", "figcaption", "figure", "footer",
                                  "header", "hgroup", "listing", "main", "menu", "nav", "ol", "pre", "search",
                                  "section", "summary", "ul"});
    return s;
}

inline const Names& formattingElements()
{
    static const Names s = names({"a", "b", "big", "code", "em", "font", "i", "nobr", "s", "small", "strike",
                                  "strong", "tt", "u"});
    return s;
}

// Names that generateImpliedEndTags pops off the top of the stack without an end tag of their own.
inline const Names& impliedEnd()
{
    static const Names s = names({"dd", "dt", "li", "optgroup", "option", "p", "rb", "rp", "rt", "rtc"});
    return s;
}

// An end tag whose name is not open above the nearest of these is dropped by anyOtherEnd, and
// adoption treats one of these open above a formatting element as a block that makes the parser
// move nodes.
inline const Names& special()
{
    static const Names s = names(
        {"address", "applet", "area", "article", "aside", "base", "basefont", "bgsound", "blockquote", "body",
         "br", "button", "caption", "center", "col", "colgroup", "dd", "details", "dir", "div", "dl", "dt",
         "embed", "fieldset", "figcaption", "figure", "footer", "form", "frame", "frameset", "h1", "h2", "h3",
         "h4", "h5", "h6", "head", "header", "hgroup", "hr", "html", "iframe", "img", "input", "keygen", "li",
         "link", "listing", "main", "marquee", "menu", "meta", "nav", "noembed", "noframes", "noscript", "object",
         "ol", "p", "param", "plaintext", "pre", "script", "search", "section", "select", "source", "style",
         "summary", "table", "tbody", "td", "template", "textarea", "tfoot", "th", "thead", "title", "tr",
         "track", "ul", "wbr", "xmp"});
    return s;
}

inline const Names& headElements()
{
    static const Names s = names({"base", "basefont", "bgsound", "link", "meta", "noframes", "script", "style",
                                  "template", "title"});
    return s;
}

inline const Names& foreignBreakout()
{
    static const Names s = names({"b", "big", "blockquote", "body", "br", "center", "code", "dd", "div", "dl",
                                  "dt", "em", "embed", "h1", "h2", "h3", "h4", "h5", "h6", "head", "hr", "i",
                                  "img", "li", "listing", "menu", "meta", "nobr", "ol", "p", "pre", "ruby", "s",
                                  "small", "span", "strong", "strike", "sub", "sup", "table", "tt", "u", "ul",
                                  "var"});
    return s;
}

// Start tags of these names end a caption or cell in inCell, and end a row in inTable, before
// being processed again.
inline const Names& tableStructure()
{
    static const Names s = names({"caption", "col", "colgroup", "tbody", "td", "tfoot", "th", "thead", "tr"});
    return s;
}

// Matches lower-case h1 to h6 only, which is the form tag names take after the tokenizer lowers
// them; h7 and hx fail.
inline bool isHeading(const QString& n)
{
    return n.size() == 2 && n.at(0) == QLatin1Char('h') && n.at(1) >= QLatin1Char('1') && n.at(1) <= QLatin1Char('6');
}

// The five characters the HTML parser counts as white space; other Unicode spaces are ordinary
// text.
inline bool isSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\f');
}

// A letter after < or </ is what makes a tag; any other character there leaves the < as text or a
// bogus comment.
inline bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// One token as the range [start, end) of the text; name is filled for start and end tags only,
// lower-cased in ASCII.
struct Token {
    enum Type { Text, Comment, Doctype, Start, End, Eof } type = Eof;
    qsizetype start = 0;
    qsizetype end = 0;
    QString name;
    bool selfClosing = false;
};

// The engine's tokenizer, as far as the shape of the tree depends on it.
class Tokenizer {
public:
    explicit Tokenizer(QStringView text) : t_(text), n_(text.size()) {}

    // One-shot: the next call to next reads text up to the first end tag of this name and then
    // forgets the name.
    void setRawText(const QString& endName) { rawEnd_ = endName; }
    // Sticky: from the next call on, the rest of the text is a single text token.
    void setPlainText() { plain_ = true; }
    qsizetype position() const { return pos_; }
    // Used to jump over template content; the next token begins at pos.
    void skipTo(qsizetype pos) { pos_ = pos; }

    // Returns the token at the current position and moves past it; at the end of the text, or when
    // a tag runs off the end, the type is Eof.
    Token next()
    {
        Token k;
        k.start = pos_;
        if (pos_ >= n_) return k;
        if (plain_) return text(n_);
        // When close equals the current position the end tag comes right away, so control falls
        // through and it is read as an ordinary end tag.
        if (!rawEnd_.isEmpty()) {
            const qsizetype close = findEndTag(rawEnd_, pos_);
            rawEnd_.clear();
            // For example, with "a<b</script>" following a script start tag, the text token covers
            // "a<b" and the end tag is read on the next call.
            if (close > pos_) return text(close);
            if (close < 0) return text(n_);
        }
        for (;;) {
            if (pos_ >= n_) return k;
            const qsizetype lt = t_.indexOf(QLatin1Char('<'), pos_);
            // Text runs to the next < that can start markup, so "a < b" stays in one text token.
            if (lt != pos_) return text(lt < 0 ? n_ : nextMarkup(lt));
            const QChar c = pos_ + 1 < n_ ? t_[pos_ + 1] : QChar();
            if (isAsciiLetter(c)) return tag(Token::Start, pos_ + 1);
            if (c == QLatin1Char('/')) {
                const QChar d = pos_ + 2 < n_ ? t_[pos_ + 2] : QChar();
                if (isAsciiLetter(d)) return tag(Token::End, pos_ + 2);
                if (d == QLatin1Char('>')) {
                    pos_ += 3;  // "</>" is dropped
                    k.start = pos_;
                    continue;
                }
                return bogusComment(pos_ + 2);
            }
            if (c == QLatin1Char('!')) {
                // "<!--" starts a real comment; any other "<!" runs to the next > as a bogus
                // comment.
                if (t_.mid(pos_, 4) == QLatin1String("<!--")) return comment();
                // A doctype is scanned as a bogus comment and only retyped, so it ends at the
                // first >.
                if (t_.mid(pos_ + 2, 7).compare(QLatin1String("doctype"), Qt::CaseInsensitive) == 0) {
                    Token d = bogusComment(pos_ + 2);
                    d.type = Token::Doctype;
                    return d;
                }
                return bogusComment(pos_ + 2);
            }
            // A processing instruction is read as a bogus comment that begins with the ?.
            if (c == QLatin1Char('?')) return bogusComment(pos_ + 1);
            // A < followed by anything else is text, together with what follows up to the next
            // markup.
            return text(nextMarkup(pos_ + 1));
        }
    }

    // Where "</name" (followed by a space, "/" or ">") next starts from from; -1 when never.
    qsizetype findEndTag(const QString& name, qsizetype from) const
    {
        // Each "</" is tried in turn; once the name would run past the end of the text no later
        // match can fit, so the search stops with -1.
        for (qsizetype p = t_.indexOf(QLatin1String("</"), from); p >= 0; p = t_.indexOf(QLatin1String("</"), p + 2)) {
            const qsizetype e = p + 2 + name.size();
            if (e > n_) return -1;
            if (t_.mid(p + 2, name.size()).compare(name, Qt::CaseInsensitive) != 0) continue;
            // The name must end here: "</scriptx" does not match script, while "</SCRIPT >" and a
            // "</script" at the very end of the text do.
            if (e == n_ || isSpace(t_[e]) || t_[e] == QLatin1Char('/') || t_[e] == QLatin1Char('>')) return p;
        }
        return -1;
    }

private:
    // The first "<" from from that begins markup, or the end.
    qsizetype nextMarkup(qsizetype from) const
    {
        // Skips each < not followed by a letter, /, ! or ?, since the tokenizer reads such a < as
        // text.
        for (qsizetype p = t_.indexOf(QLatin1Char('<'), from); p >= 0; p = t_.indexOf(QLatin1Char('<'), p + 1)) {
            const QChar c = p + 1 < n_ ? t_[p + 1] : QChar();
            if (isAsciiLetter(c) || c == QLatin1Char('/') || c == QLatin1Char('!') || c == QLatin1Char('?')) return p;
        }
        return n_;
    }

    Token text(qsizetype end)
    {
        Token k;
        k.type = Token::Text;
        k.start = pos_;
        k.end = end;
        pos_ = end;
        return k;
    }

    // Called at "<!--". An immediate > or -> closes the comment, so "<!-->" and "<!--->" are
    // complete; otherwise the first run of two or more dashes followed by > or !> ends it, and
    // without one the comment takes the rest of the text.
    Token comment()
    {
        Token k;
        k.type = Token::Comment;
        k.start = pos_;
        qsizetype p = pos_ + 4;
        if (t_.mid(p, 1) == QLatin1String(">")) {
            k.end = p + 1;
        } else if (t_.mid(p, 2) == QLatin1String("->")) {
            k.end = p + 2;
        } else {
            for (;;) {
                const qsizetype d = t_.indexOf(QLatin1String("--"), p);
                if (d < 0) {
                    k.end = n_;
                    break;
                }
                qsizetype q = d + 2;
                while (q < n_ && t_[q] == QLatin1Char('-')) ++q;
                if (q < n_ && t_[q] == QLatin1Char('>')) {
                    k.end = q + 1;
                    break;
                }
                if (q + 1 < n_ && t_[q] == QLatin1Char('!') && t_[q + 1] == QLatin1Char('>')) {
                    k.end = q + 2;
                    break;
                }
                // Searching again from one past d lets an overlapping run of dashes be tried from
                // its second dash.
                p = d + 1;
            }
        }
        pos_ = k.end;
        return k;
    }

    // Runs from the current < to the first > at or after from, or to the end of the text when
    // there is none.
    Token bogusComment(qsizetype from)
    {
        Token k;
        k.type = Token::Comment;
        k.start = pos_;
        const qsizetype gt = t_.indexOf(QLatin1Char('>'), from);
        k.end = gt < 0 ? n_ : gt + 1;
        pos_ = k.end;
        return k;
    }

    // Reads a tag whose name begins at nameStart; the name runs to white space, / or >, and only
    // ASCII letters are lowered.
    Token tag(Token::Type type, qsizetype nameStart)
    {
        Token k;
        k.type = type;
        k.start = pos_;
        qsizetype p = nameStart;
        while (p < n_ && !isSpace(t_[p]) && t_[p] != QLatin1Char('/') && t_[p] != QLatin1Char('>')) ++p;
        k.name = QString(p - nameStart, Qt::Uninitialized);
        for (qsizetype i = nameStart; i < p; ++i) {
            const char16_t u = t_[i].unicode();
            k.name[i - nameStart] = QChar(u >= 'A' && u <= 'Z' ? char16_t(u + 32) : u);
        }
        // Attributes: only their quoting matters here.
        for (;;) {
            while (p < n_ && isSpace(t_[p])) ++p;
            if (p >= n_) break;
            if (t_[p] == QLatin1Char('>')) {
                k.end = p + 1;
                pos_ = k.end;
                return k;
            }
            // "/>" marks the tag self-closing, which only foreign elements honour; a / elsewhere
            // between attributes is skipped.
            if (t_[p] == QLatin1Char('/')) {
                if (p + 1 < n_ && t_[p + 1] == QLatin1Char('>')) {
                    k.selfClosing = true;
                    k.end = p + 2;
                    pos_ = k.end;
                    return k;
                }
                ++p;
                continue;
            }
            ++p;  // the first character of a name may be "="
            while (p < n_ && !isSpace(t_[p]) && t_[p] != QLatin1Char('/') && t_[p] != QLatin1Char('>') &&
                   t_[p] != QLatin1Char('='))
                ++p;
            while (p < n_ && isSpace(t_[p])) ++p;
            // A name with no = after it is an attribute without a value; the loop goes on to the
            // next one.
            if (p >= n_ || t_[p] != QLatin1Char('=')) continue;
            ++p;
            while (p < n_ && isSpace(t_[p])) ++p;
            // A quoted value runs to the same quote character, so a > inside quotes does not end
            // the tag: in <a title="x>y"> the tag ends at the second >. An unclosed quote takes
            // the rest of the text.
            if (p < n_ && (t_[p] == QLatin1Char('"') || t_[p] == QLatin1Char('\''))) {
                const qsizetype q = t_.indexOf(t_[p], p + 1);
                p = q < 0 ? n_ : q + 1;
            } else {
                while (p < n_ && !isSpace(t_[p]) && t_[p] != QLatin1Char('>')) ++p;
            }
        }
        // A tag cut off by the end of the text is dropped.
        pos_ = n_;
        // Returning Eof here ends run's loop, so nothing after the cut-off tag is processed.
        Token eof;
        eof.start = n_;
        return eof;
    }

    QStringView t_;
    qsizetype n_;
    qsizetype pos_ = 0;
    // Name of the end tag that ends pending raw text; empty when none is pending.
    QString rawEnd_;
    // Set by setPlainText and never reset.
    bool plain_ = false;
};


}  // namespace designer::sourcemap

namespace designer {

using namespace sourcemap;

// Fills a SourceMap through its friend access; construct it with the text and the map, then call
// run.
class SourceMapBuilder {
public:
    SourceMapBuilder(QStringView text, bool quirks, SourceMap& map) : t_(text), quirks_(quirks), m_(map), tok_(text)
    {
    }

    // Feeds every token to process, then supplies what the text left out: an html element when
    // there was none, a head when the html element is the only one open, and a body when none was
    // recorded and the mode is not InBody. Whatever is still open then ends at the end of the
    // text.
    void run()
    {
        for (;;) {
            Token k = tok_.next();
            if (k.type == Token::Eof) break;
            process(k);
        }
        if (m_.elements_.empty()) implied(QStringLiteral("html"), t_.size());
        if (m_.head_ < 0) {
            if (stack_.size() == 1) implied(QStringLiteral("head"), t_.size());
        }
        // Everything but the bottom element is closed first, so the supplied body becomes a child
        // of that element.
        if (m_.body_ < 0 && mode_ != Mode::InBody) {
            while (stack_.size() > 1) popImplied(t_.size());
            m_.body_ = implied(QStringLiteral("body"), t_.size());
        }
        while (!stack_.empty()) popImplied(t_.size());
        // Puts the dropped ranges in text order and removes exact duplicates.
        std::sort(m_.ignored_.begin(), m_.ignored_.end());
        m_.ignored_.erase(std::unique(m_.ignored_.begin(), m_.ignored_.end()), m_.ignored_.end());
        // Without a recorded head or body, both fall back to element 0, the index html() returns.
        if (m_.head_ < 0) m_.head_ = 0;
        if (m_.body_ < 0) m_.body_ = 0;
    }

private:
    enum class Mode { Initial, BeforeHead, InHead, InHeadNoscript, AfterHead, InBody, AfterBody };

    SourceElement& el(int i) { return m_.elements_[size_t(i)]; }
    int current() const { return stack_.empty() ? -1 : stack_.back(); }
    // Gives an empty string on an empty stack, so callers can compare names without checking.
    const QString& currentName() const
    {
        static const QString none;
        return stack_.empty() ? none : m_.elements_[size_t(stack_.back())].name;
    }
    // foreign_ runs parallel to the elements; a negative or out-of-range index counts as not
    // foreign.
    bool foreign(int i) const { return i >= 0 && foreign_.size() > size_t(i) && foreign_[size_t(i)]; }

    // Appends an element and links it into its parent's children, in front of before when before
    // is one of them and at the end otherwise; foster parenting passes the table as before, so the
    // new element lands just ahead of it.
    int create(const QString& name, qsizetype start, qsizetype contentStart, int parent, int before = -1)
    {
        SourceElement e;
        e.name = name;
        e.parent = parent;
        e.start = start;
        e.contentStart = contentStart;
        const int index = int(m_.elements_.size());
        bool isForeign = name == QLatin1String("svg") || name == QLatin1String("math");
        // Inside foreign content only the parent's name decides: children stay foreign except
        // under foreignobject, desc, title and the MathML text elements, where HTML resumes. For
        // example, a path in an svg is foreign and a div in a foreignobject is not.
        if (parent >= 0 && foreign(parent)) {
            const QString& pn = el(parent).name;
            isForeign = pn != QLatin1String("foreignobject") && pn != QLatin1String("desc") &&
                        pn != QLatin1String("title") && pn != QLatin1String("mi") && pn != QLatin1String("mo") &&
                        pn != QLatin1String("mn") && pn != QLatin1String("ms") && pn != QLatin1String("mtext");
        }
        m_.elements_.push_back(std::move(e));
        foreign_.push_back(isForeign);
        if (parent >= 0) {
            QList<int>& siblings = el(parent).children;
            const qsizetype at = before >= 0 ? siblings.indexOf(before) : -1;
            if (at >= 0)
                siblings.insert(at, index);
            else
                siblings.append(index);
        }
        return index;
    }

    // An element whose start tag the parser supplies at pos.
    int implied(const QString& name, qsizetype pos)
    {
        // The supplied start tag is empty, so start and contentStart are both pos.
        const int i = create(name, pos, pos, current());
        stack_.push_back(i);
        return i;
    }

    // Creates the element for a start tag as a child of the current node, or before the nearest
    // open table while foster parenting, pushes it, then sets up what its content needs.
    int insert(const Token& k, const QString& name)
    {
        int parent = current();
        int before = -1;
        if (fosterParenting_) {
            // Content misplaced in a table goes in front of the table.
            for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
                // The table, its parent and the moved element are all marked unclean, since the
                // moved element's text lies inside the table's range while the tree puts it
                // outside.
                if (el(*it).name == QLatin1String("table")) {
                    before = *it;
                    parent = el(*it).parent;
                    el(*it).clean = false;
                    if (parent >= 0) el(parent).clean = false;
                    break;
                }
            }
        }
        const int i = create(name, k.start, k.end, parent, before);
        if (before >= 0) el(i).clean = false;
        stack_.push_back(i);
        const bool isForeign = foreign(i);
        // Void HTML elements and self-closing foreign ones close at once, with an empty content
        // range at the tag's end.
        if (voidElements().contains(name) && !isForeign) {
            close(k.end, k.end);
        } else if (isForeign && k.selfClosing) {
            close(k.end, k.end);
        } else if (!isForeign && rawTextElements().contains(name)) {
            // The tokenizer's raw-text mode applies to its next call only, so no other token may
            // be read between this insert and the element's content.
            el(i).rawText = true;
            tok_.setRawText(name);
            if (name == QLatin1String("textarea")) el(i).dropsFirstNewline = true;
        } else if (name == QLatin1String("pre") || name == QLatin1String("listing")) {
            el(i).dropsFirstNewline = true;
        } else if (name == QLatin1String("plaintext")) {
            el(i).rawText = true;
            tok_.setPlainText();
        } else if (name == QLatin1String("template")) {
            // Template content lives apart from the document: no element children here.
            el(i).rawText = true;
            // skipTemplate sets the tokenizer at the matching end tag, which process then takes as
            // the raw-text end of this template.
            skipTemplate(k.end);
        }
        return i;
    }

    // Counts nested "<template" starts against template end tags from from. When the count reaches
    // zero the tokenizer is set at that end tag; with no match it is set at the end of the text,
    // where run closes the template. For example, in <template><template></template></template>
    // the inner start raises the count to 2, and the second end tag is the match.
    void skipTemplate(qsizetype from)
    {
        int depth = 1;
        qsizetype p = from;
        while (depth > 0) {
            const qsizetype open = t_.indexOf(QLatin1String("<template"), p, Qt::CaseInsensitive);
            const qsizetype close = tok_.findEndTag(QStringLiteral("template"), p);
            if (close < 0) {
                tok_.skipTo(t_.size());
                return;
            }
            if (open >= 0 && open < close) {
                ++depth;
                // Skips the 9 characters of "<template"; the skip past an end tag below is the 11
                // of "</template".
                p = open + 9;
                continue;
            }
            if (--depth == 0) {
                tok_.skipTo(close);
                return;
            }
            p = close + 11;
        }
    }

    // Pops the current node: its content ends at contentEnd, its end tag at end.
    void close(qsizetype contentEnd, qsizetype end)
    {
        // A range already set is kept, so the first end recorded for an element wins.
        const int i = stack_.back();
        stack_.pop_back();
        if (el(i).contentEnd < 0) {
            el(i).contentEnd = contentEnd;
            el(i).end = end;
        }
    }

    // An end with no end tag of its own: content and element both end at pos.
    void popImplied(qsizetype pos) { close(pos, pos); }

    // Stack position of the topmost open element with this name, or -1.
    int stackIndexOf(const QString& name) const
    {
        for (int s = int(stack_.size()) - 1; s >= 0; --s)
            if (m_.elements_[size_t(stack_[size_t(s)])].name == name) return s;
        return -1;
    }

    // Pops through the element at stack index s; it ends with the token [start, end).
    void popThrough(int s, qsizetype start, qsizetype end)
    {
        while (int(stack_.size()) > s + 1) popImplied(start);
        // For example, with html, body, div and span open, "</div>" spanning 100 to 106 and s at
        // the div, the span ends at 100 with no end tag, and the div gets contentEnd 100 and end
        // 106.
        close(start, end);
    }

    enum class Scope { Default, Button, ListItem, Table, Select };

    // Whether an element named name is open with no boundary element above it. Table scope stops
    // at html, table and template only; the other scopes stop at the base set, button scope also
    // at button, and list-item scope also at ol and ul. A name that is not open gives false.
    bool inScope(const QString& name, Scope scope = Scope::Default) const
    {
        static const Names base = names({"applet", "caption", "html", "table", "td", "th", "marquee", "object",
                                         "template", "mi", "mo", "mn", "ms", "mtext", "annotation-xml",
                                         "foreignobject", "desc"});
        for (int s = int(stack_.size()) - 1; s >= 0; --s) {
            const QString& n = m_.elements_[size_t(stack_[size_t(s)])].name;
            if (n == name) return true;
            if (scope == Scope::Table) {
                if (n == QLatin1String("html") || n == QLatin1String("table") || n == QLatin1String("template"))
                    return false;
                continue;
            }
            if (base.contains(n)) return false;
            if (scope == Scope::Button && n == QLatin1String("button")) return false;
            if (scope == Scope::ListItem && (n == QLatin1String("ol") || n == QLatin1String("ul"))) return false;
        }
        return false;
    }

    // Pops supplied-end elements such as li or p off the top, stopping at except, at any other
    // name or at an empty stack.
    void generateImpliedEndTags(qsizetype pos, const QString& except = QString())
    {
        while (!stack_.empty() && impliedEnd().contains(currentName()) && currentName() != except) popImplied(pos);
    }

    // Ends an open p that is in button scope where pos lies, with no end tag; when there is none,
    // nothing happens.
    void closeParagraph(qsizetype pos)
    {
        if (!inScope(QStringLiteral("p"), Scope::Button)) return;
        generateImpliedEndTags(pos, QStringLiteral("p"));
        popThrough(stackIndexOf(QStringLiteral("p")), pos, pos);
    }

    // Used where the engine's recovery reparents nodes: every open element loses both its clean
    // and childrenClean flags.
    void markOpenUnclean()
    {
        for (int i : stack_) {
            el(i).clean = false;
            el(i).childrenClean = false;
        }
    }

    // ---- Active formatting elements ----------------------------------------------

    bool onStack(int i) const { return std::find(stack_.begin(), stack_.end(), i) != stack_.end(); }

    // Reopens formatting elements that were cut off. From the newest entry back to just after the
    // last marker or the last entry still open, each entry is replaced, in list order, by a new
    // supplied element of the same name at pos. For example, with entries marker, b, i and neither
    // element open, a new b and then a new i open at pos inside the current node.
    void reconstructFormatting(qsizetype pos)
    {
        // Nothing to do when the list is empty, ends in a marker, or its newest entry is still
        // open.
        if (active_.empty() || active_.back() < 0 || onStack(active_.back())) return;
        size_t a = active_.size() - 1;
        while (a > 0 && active_[a - 1] >= 0 && !onStack(active_[a - 1])) --a;
        for (; a < active_.size(); ++a) {
            // The parser opens a new element with the same name where the old one was cut off.
            active_[a] = implied(el(active_[a]).name, pos);
        }
    }

    // Pops entries up to and including the last marker, or all of them when there is no marker.
    void clearFormattingToMarker()
    {
        while (!active_.empty()) {
            const int e = active_.back();
            active_.pop_back();
            if (e < 0) break;
        }
    }

    void removeFormatting(int i)
    {
        const auto it = std::find(active_.begin(), active_.end(), i);
        if (it != active_.end()) active_.erase(it);
    }

    // The newest entry named name after the last marker, or -1.
    int activeAfterMarker(const QString& name) const
    {
        for (auto it = active_.rbegin(); it != active_.rend() && *it >= 0; ++it)
            if (m_.elements_[size_t(*it)].name == name) return *it;
        return -1;
    }

    // The end tag of a formatting element.
    void adoption(const Token& k)
    {
        // A reduced adoption agency: the element is ended by the tag when it is open and in scope,
        // and a special element open above it marks all open elements unclean instead of following
        // the engine's node moves. For example, in <b><p>x</b> the p lies above the b, so every
        // open element becomes unclean, the p ends where </b> starts, and the b gets </b> as its
        // end tag.
        const int f = activeAfterMarker(k.name);
        if (f < 0) {
            anyOtherEnd(k);
            return;
        }
        const auto pos = std::find(stack_.begin(), stack_.end(), f);
        if (pos == stack_.end()) {
            // Listed but no longer open: the entry is removed and the tag closes nothing.
            removeFormatting(f);
            return;
        }
        // Open but out of scope: the tag changes nothing.
        if (!inScope(k.name)) return;
        const int s = int(pos - stack_.begin());
        bool furthestBlock = false;
        for (size_t b = size_t(s) + 1; b < stack_.size(); ++b)
            if (special().contains(el(stack_[b]).name)) furthestBlock = true;
        // Misnested blocks make the parser move nodes around: not followed here.
        if (furthestBlock) markOpenUnclean();
        popThrough(s, k.start, k.end);
        removeFormatting(f);
    }

    // Walks down from the top: the first open element with the tag's name is ended by it, after
    // supplied ends above it; a special element met first makes the tag dropped. For example, with
    // html, body, div and span open, </em> stops at the div and is ignored.
    void anyOtherEnd(const Token& k)
    {
        for (int s = int(stack_.size()) - 1; s >= 0; --s) {
            const QString& n = el(stack_[size_t(s)]).name;
            if (n == k.name) {
                generateImpliedEndTags(k.start, k.name);
                popThrough(s, k.start, k.end);
                return;
            }
            if (special().contains(n)) {
                ignore(k);
                return;
            }
        }
        ignore(k);
    }

    // ---- Modes ------------------------------------------------------------------------

    // The table-related context of the current node, from the stack.
    QString context() const
    {
        // The nearest of these names on the stack, empty when none; with html, body, table, tbody,
        // tr, td and div open it is td.
        static const Names stops = names({"td", "th", "tr", "tbody", "thead", "tfoot", "caption", "colgroup",
                                          "table", "select", "body", "html", "head", "template", "frameset"});
        for (int s = int(stack_.size()) - 1; s >= 0; --s) {
            const QString& n = m_.elements_[size_t(stack_[size_t(s)])].name;
            if (stops.contains(n)) return n;
        }
        return QString();
    }

    // A token the parser drops: runs of text around it read as if it were not there.
    void ignore(const Token& k)
    {
        // Empty ranges are not recorded.
        if (k.end > k.start) m_.ignored_.emplace_back(k.start, k.end);
    }

    // A start tag with nothing but its name (and perhaps a closing slash).
    bool withoutAttributes(const Token& k) const
    {
        // Scans from just after the name to just before the final >, where only white space and /
        // may stand: <body > and <body/> pass, <body class=x> does not.
        for (qsizetype p = k.start + 1 + k.name.size(); p < k.end - 1; ++p)
            if (!isSpace(t_[p]) && t_[p] != QLatin1Char('/')) return false;
        return true;
    }

    // Doctypes are dropped in every mode. The end tag of the current raw-text element, and text
    // inside such an element, are handled before the mode is looked at; that text is part of the
    // element's range and needs no node.
    void process(Token k)
    {
        if (k.type == Token::Doctype) {
            ignore(k);
            return;
        }
        if (k.type == Token::End && current() >= 0 && el(current()).rawText && !foreign(current()) &&
            currentName() == k.name) {
            close(k.start, k.end);
            return;
        }
        if (k.type == Token::Text && current() >= 0 && el(current()).rawText) return;
        switch (mode_) {
        case Mode::Initial:
        case Mode::BeforeHead:
        case Mode::InHead:
        case Mode::InHeadNoscript:
        case Mode::AfterHead:
            beforeBody(k);
            return;
        case Mode::AfterBody:
            afterBody(k);
            return;
        case Mode::InBody:
            inBody(k);
            return;
        }
    }

    // Splits leading white space off a text token; true when something else follows.
    bool splitSpace(Token& k, bool* hadSpace = nullptr)
    {
        // For " \n x" start moves by 3 and the result is true; for text that is all white space,
        // start reaches end and the result is false.
        qsizetype p = k.start;
        while (p < k.end && isSpace(t_[p])) ++p;
        if (hadSpace) *hadSpace = p > k.start;
        k.start = p;
        return p < k.end;
    }

    void beforeBody(Token k);

    void afterBody(Token k);

    void inBody(Token k);

    void inForeign(const Token& k);

    // Returns true when the token was handled by the table rules.
    bool inTable(const Token& k, const QString& ctx);

    void closeCell(qsizetype pos);

    bool inCell(const Token& k, const QString& ctx);

    bool inColgroup(const Token& k);

    void inSelect(const Token& k);

    void bodyStart(const Token& k);

    void bodyEnd(const Token& k);

    QStringView t_;
    bool quirks_;
    SourceMap& m_;
    Tokenizer tok_;
    // Open element indices, bottom first; current() is the top.
    std::vector<int> stack_;
    std::vector<int> active_;  // -1 is a marker
    // One flag per element, pushed alongside it by create.
    std::vector<bool> foreign_;
    Mode mode_ = Mode::Initial;
    std::vector<int> closedByBodyEnd_;  // elements whose content "</body>" or "</html>" ended
    int form_ = -1;
    // True only while inTable passes a misplaced token to the body rules, so that insert places
    // new elements before the table.
    bool fosterParenting_ = false;
};

}  // namespace designer
