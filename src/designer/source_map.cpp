#include "designer/source_map.h"

#include <QSet>

namespace designer {

namespace {

using Names = QSet<QString>;

Names names(std::initializer_list<const char*> list)
{
    Names set;
    for (const char* n : list) set.insert(QString::fromLatin1(n));
    return set;
}

const Names& voidElements()
{
    static const Names s = names({"area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr",
                                  "img", "input", "keygen", "link", "meta", "param", "source", "track", "wbr"});
    return s;
}

const Names& rawTextElements()
{
    static const Names s = names({"script", "style", "xmp", "iframe", "noembed", "noframes", "textarea", "title"});
    return s;
}

const Names& closesParagraph()
{
    static const Names s = names({"address", "article", "aside", "blockquote", "center", "details", "dialog", "dir",
                                  "div", "dl", "fieldset", "figcaption", "figure", "footer", "header", "hgroup",
                                  "main", "menu", "nav", "ol", "p", "search", "section", "summary", "ul"});
    return s;
}

const Names& blockEndTags()
{
    static const Names s = names({"address", "article", "aside", "blockquote", "button", "center", "details",
                                  "dialog", "dir", "div", "dl", "fieldset", "figcaption", "figure", "footer",
                                  "header", "hgroup", "listing", "main", "menu", "nav", "ol", "pre", "search",
                                  "section", "summary", "ul"});
    return s;
}

const Names& formattingElements()
{
    static const Names s = names({"a", "b", "big", "code", "em", "font", "i", "nobr", "s", "small", "strike",
                                  "strong", "tt", "u"});
    return s;
}

const Names& impliedEnd()
{
    static const Names s = names({"dd", "dt", "li", "optgroup", "option", "p", "rb", "rp", "rt", "rtc"});
    return s;
}

const Names& special()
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

const Names& headElements()
{
    static const Names s = names({"base", "basefont", "bgsound", "link", "meta", "noframes", "script", "style",
                                  "template", "title"});
    return s;
}

const Names& foreignBreakout()
{
    static const Names s = names({"b", "big", "blockquote", "body", "br", "center", "code", "dd", "div", "dl",
                                  "dt", "em", "embed", "h1", "h2", "h3", "h4", "h5", "h6", "head", "hr", "i",
                                  "img", "li", "listing", "menu", "meta", "nobr", "ol", "p", "pre", "ruby", "s",
                                  "small", "span", "strong", "strike", "sub", "sup", "table", "tt", "u", "ul",
                                  "var"});
    return s;
}

const Names& tableStructure()
{
    static const Names s = names({"caption", "col", "colgroup", "tbody", "td", "tfoot", "th", "thead", "tr"});
    return s;
}

bool isHeading(const QString& n)
{
    return n.size() == 2 && n.at(0) == QLatin1Char('h') && n.at(1) >= QLatin1Char('1') && n.at(1) <= QLatin1Char('6');
}

bool isSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\f');
}

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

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

    void setRawText(const QString& endName) { rawEnd_ = endName; }
    void setPlainText() { plain_ = true; }
    qsizetype position() const { return pos_; }
    void skipTo(qsizetype pos) { pos_ = pos; }

    Token next()
    {
        Token k;
        k.start = pos_;
        if (pos_ >= n_) return k;
        if (plain_) return text(n_);
        if (!rawEnd_.isEmpty()) {
            const qsizetype close = findEndTag(rawEnd_, pos_);
            rawEnd_.clear();
            if (close > pos_) return text(close);
            if (close < 0) return text(n_);
        }
        for (;;) {
            if (pos_ >= n_) return k;
            const qsizetype lt = t_.indexOf(QLatin1Char('<'), pos_);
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
                if (t_.mid(pos_, 4) == QLatin1String("<!--")) return comment();
                if (t_.mid(pos_ + 2, 7).compare(QLatin1String("doctype"), Qt::CaseInsensitive) == 0) {
                    Token d = bogusComment(pos_ + 2);
                    d.type = Token::Doctype;
                    return d;
                }
                return bogusComment(pos_ + 2);
            }
            if (c == QLatin1Char('?')) return bogusComment(pos_ + 1);
            return text(nextMarkup(pos_ + 1));
        }
    }

    // Where "</name" (followed by a space, "/" or ">") next starts from from; -1 when never.
    qsizetype findEndTag(const QString& name, qsizetype from) const
    {
        for (qsizetype p = t_.indexOf(QLatin1String("</"), from); p >= 0; p = t_.indexOf(QLatin1String("</"), p + 2)) {
            const qsizetype e = p + 2 + name.size();
            if (e > n_) return -1;
            if (t_.mid(p + 2, name.size()).compare(name, Qt::CaseInsensitive) != 0) continue;
            if (e == n_ || isSpace(t_[e]) || t_[e] == QLatin1Char('/') || t_[e] == QLatin1Char('>')) return p;
        }
        return -1;
    }

private:
    // The first "<" from from that begins markup, or the end.
    qsizetype nextMarkup(qsizetype from) const
    {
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
                p = d + 1;
            }
        }
        pos_ = k.end;
        return k;
    }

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

    Token tag(Token::Type type, qsizetype nameStart)
    {
        Token k;
        k.type = type;
        k.start = pos_;
        qsizetype p = nameStart;
        while (p < n_ && !isSpace(t_[p]) && t_[p] != QLatin1Char('/') && t_[p] != QLatin1Char('>')) ++p;
        k.name = t_.mid(nameStart, p - nameStart).toString().toLower();
        // Attributes: only their quoting matters here.
        for (;;) {
            while (p < n_ && isSpace(t_[p])) ++p;
            if (p >= n_) break;
            if (t_[p] == QLatin1Char('>')) {
                k.end = p + 1;
                pos_ = k.end;
                return k;
            }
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
            if (p >= n_ || t_[p] != QLatin1Char('=')) continue;
            ++p;
            while (p < n_ && isSpace(t_[p])) ++p;
            if (p < n_ && (t_[p] == QLatin1Char('"') || t_[p] == QLatin1Char('\''))) {
                const qsizetype q = t_.indexOf(t_[p], p + 1);
                p = q < 0 ? n_ : q + 1;
            } else {
                while (p < n_ && !isSpace(t_[p]) && t_[p] != QLatin1Char('>')) ++p;
            }
        }
        // A tag cut off by the end of the text is dropped.
        pos_ = n_;
        Token eof;
        eof.start = n_;
        return eof;
    }

    QStringView t_;
    qsizetype n_;
    qsizetype pos_ = 0;
    QString rawEnd_;
    bool plain_ = false;
};

}  // namespace

class SourceMapBuilder {
public:
    SourceMapBuilder(QStringView text, bool quirks, SourceMap& map) : t_(text), quirks_(quirks), m_(map), tok_(text)
    {
    }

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
        if (m_.body_ < 0 && mode_ != Mode::InBody) {
            while (stack_.size() > 1) popImplied(t_.size());
            m_.body_ = implied(QStringLiteral("body"), t_.size());
        }
        while (!stack_.empty()) popImplied(t_.size());
        if (m_.head_ < 0) m_.head_ = 0;
        if (m_.body_ < 0) m_.body_ = 0;
    }

private:
    enum class Mode { Initial, BeforeHead, InHead, InHeadNoscript, AfterHead, InBody, AfterBody };

    SourceElement& el(int i) { return m_.elements_[size_t(i)]; }
    int current() const { return stack_.empty() ? -1 : stack_.back(); }
    const QString& currentName() const
    {
        static const QString none;
        return stack_.empty() ? none : m_.elements_[size_t(stack_.back())].name;
    }
    bool foreign(int i) const { return i >= 0 && foreign_.size() > size_t(i) && foreign_[size_t(i)]; }

    int create(const QString& name, qsizetype start, qsizetype contentStart, int parent, int before = -1)
    {
        SourceElement e;
        e.name = name;
        e.parent = parent;
        e.start = start;
        e.contentStart = contentStart;
        const int index = int(m_.elements_.size());
        bool isForeign = name == QLatin1String("svg") || name == QLatin1String("math");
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
        const int i = create(name, pos, pos, current());
        stack_.push_back(i);
        return i;
    }

    int insert(const Token& k, const QString& name)
    {
        int parent = current();
        int before = -1;
        if (fosterParenting_) {
            // Content misplaced in a table goes in front of the table.
            for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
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
        if (voidElements().contains(name) && !isForeign) {
            close(k.end, k.end);
        } else if (isForeign && k.selfClosing) {
            close(k.end, k.end);
        } else if (!isForeign && rawTextElements().contains(name)) {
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
            skipTemplate(k.end);
        }
        return i;
    }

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
        const int i = stack_.back();
        stack_.pop_back();
        if (el(i).contentEnd < 0) {
            el(i).contentEnd = contentEnd;
            el(i).end = end;
        }
    }

    void popImplied(qsizetype pos) { close(pos, pos); }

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
        close(start, end);
    }

    enum class Scope { Default, Button, ListItem, Table, Select };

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

    void generateImpliedEndTags(qsizetype pos, const QString& except = QString())
    {
        while (!stack_.empty() && impliedEnd().contains(currentName()) && currentName() != except) popImplied(pos);
    }

    void closeParagraph(qsizetype pos)
    {
        if (!inScope(QStringLiteral("p"), Scope::Button)) return;
        generateImpliedEndTags(pos, QStringLiteral("p"));
        popThrough(stackIndexOf(QStringLiteral("p")), pos, pos);
    }

    void markOpenUnclean()
    {
        for (int i : stack_) {
            el(i).clean = false;
            el(i).childrenClean = false;
        }
    }

    // ---- Active formatting elements ----------------------------------------------

    bool onStack(int i) const { return std::find(stack_.begin(), stack_.end(), i) != stack_.end(); }

    void reconstructFormatting(qsizetype pos)
    {
        if (active_.empty() || active_.back() < 0 || onStack(active_.back())) return;
        size_t a = active_.size() - 1;
        while (a > 0 && active_[a - 1] >= 0 && !onStack(active_[a - 1])) --a;
        for (; a < active_.size(); ++a) {
            // The parser opens a new element with the same name where the old one was cut off.
            active_[a] = implied(el(active_[a]).name, pos);
        }
    }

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

    int activeAfterMarker(const QString& name) const
    {
        for (auto it = active_.rbegin(); it != active_.rend() && *it >= 0; ++it)
            if (m_.elements_[size_t(*it)].name == name) return *it;
        return -1;
    }

    // The end tag of a formatting element.
    void adoption(const Token& k)
    {
        const int f = activeAfterMarker(k.name);
        if (f < 0) {
            anyOtherEnd(k);
            return;
        }
        const auto pos = std::find(stack_.begin(), stack_.end(), f);
        if (pos == stack_.end()) {
            removeFormatting(f);
            return;
        }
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

    void anyOtherEnd(const Token& k)
    {
        for (int s = int(stack_.size()) - 1; s >= 0; --s) {
            const QString& n = el(stack_[size_t(s)]).name;
            if (n == k.name) {
                generateImpliedEndTags(k.start, k.name);
                popThrough(s, k.start, k.end);
                return;
            }
            if (special().contains(n)) return;
        }
    }

    // ---- Modes ------------------------------------------------------------------------

    // The table-related context of the current node, from the stack.
    QString context() const
    {
        static const Names stops = names({"td", "th", "tr", "tbody", "thead", "tfoot", "caption", "colgroup",
                                          "table", "select", "body", "html", "head", "template", "frameset"});
        for (int s = int(stack_.size()) - 1; s >= 0; --s) {
            const QString& n = m_.elements_[size_t(stack_[size_t(s)])].name;
            if (stops.contains(n)) return n;
        }
        return QString();
    }

    void process(Token k)
    {
        if (k.type == Token::Doctype) return;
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
        qsizetype p = k.start;
        while (p < k.end && isSpace(t_[p])) ++p;
        if (hadSpace) *hadSpace = p > k.start;
        k.start = p;
        return p < k.end;
    }

    void beforeBody(Token k)
    {
        if (k.type == Token::Comment) return;
        if (k.type == Token::Text && !splitSpace(k)) return;
        const bool start = k.type == Token::Start;
        const bool end = k.type == Token::End;
        const QString& n = k.name;
        if (mode_ == Mode::Initial) {
            if (start && n == QLatin1String("html")) {
                stack_.push_back(create(n, k.start, k.end, -1));
                mode_ = Mode::BeforeHead;
                return;
            }
            if (end && !names({"head", "body", "html", "br"}).contains(n)) return;
            implied(QStringLiteral("html"), k.start);
            mode_ = Mode::BeforeHead;
        }
        if (mode_ == Mode::BeforeHead) {
            if (start && n == QLatin1String("html")) {
                el(0).clean = false;
                return;
            }
            if (start && n == QLatin1String("head")) {
                m_.head_ = insert(k, n);
                mode_ = Mode::InHead;
                return;
            }
            if (end && !names({"head", "body", "html", "br"}).contains(n)) return;
            m_.head_ = implied(QStringLiteral("head"), k.start);
            mode_ = Mode::InHead;
        }
        if (mode_ == Mode::InHeadNoscript) {
            if (end && n == QLatin1String("noscript")) {
                close(k.start, k.end);
                mode_ = Mode::InHead;
                return;
            }
            if (start && names({"basefont", "bgsound", "link", "meta", "noframes", "style"}).contains(n)) {
                insert(k, n);
                return;
            }
            el(current()).clean = false;
            popImplied(k.start);
            mode_ = Mode::InHead;
        }
        if (mode_ == Mode::InHead) {
            if (start && headElements().contains(n)) {
                insert(k, n);
                return;
            }
            if (start && n == QLatin1String("noscript")) {
                insert(k, n);
                mode_ = Mode::InHeadNoscript;
                return;
            }
            if (start && n == QLatin1String("head")) return;
            if (end && n == QLatin1String("head")) {
                close(k.start, k.end);
                mode_ = Mode::AfterHead;
                return;
            }
            if (end && !names({"body", "html", "br"}).contains(n)) return;
            popImplied(k.start);
            mode_ = Mode::AfterHead;
        }
        // After the head.
        if (start && n == QLatin1String("body")) {
            m_.body_ = insert(k, n);
            mode_ = Mode::InBody;
            return;
        }
        if (start && headElements().contains(n)) {
            // Put back into the head, which no longer lies in one piece.
            el(m_.head_).clean = false;
            stack_.push_back(m_.head_);
            insert(k, n);
            stack_.erase(std::find(stack_.begin(), stack_.end(), m_.head_));
            return;
        }
        if (start && n == QLatin1String("head")) return;
        if (end && !names({"body", "html", "br"}).contains(n)) return;
        m_.body_ = implied(QStringLiteral("body"), k.start);
        if (start && n == QLatin1String("frameset")) el(m_.body_).clean = false;
        mode_ = Mode::InBody;
        inBody(k);
    }

    void afterBody(Token k)
    {
        if (k.type == Token::Comment) return;
        if (k.type == Token::Text) {
            bool space = false;
            const qsizetype from = k.start;
            if (!splitSpace(k, &space)) {
                m_.bodyTail_ += t_.mid(from, k.end - from);
                return;
            }
        }
        if (k.type == Token::End && k.name == QLatin1String("html")) return;
        // Content after the body's end: the parser takes it into the body.
        el(m_.body_).clean = false;
        mode_ = Mode::InBody;
        inBody(k);
    }

    void inBody(Token k)
    {
        if (k.type == Token::Comment) return;
        const QString ctx = context();
        if (foreign(current())) {
            inForeign(k);
            return;
        }
        if (k.type == Token::Text) {
            if (ctx == QLatin1String("table") || ctx == QLatin1String("tbody") || ctx == QLatin1String("thead") ||
                ctx == QLatin1String("tfoot") || ctx == QLatin1String("tr")) {
                Token rest = k;
                if (splitSpace(rest)) {
                    // Text inside a table outside its cells is moved in front of the table:
                    // the elements keep their children, but not their content.
                    const int t = stackIndexOf(QStringLiteral("table"));
                    for (size_t s = size_t(std::max(t, 0)); s < stack_.size(); ++s) el(stack_[s]).clean = false;
                    if (t >= 0 && el(stack_[size_t(t)]).parent >= 0) el(el(stack_[size_t(t)]).parent).clean = false;
                }
                return;
            }
            if (ctx == QLatin1String("colgroup")) {
                Token rest = k;
                if (splitSpace(rest)) {
                    popImplied(rest.start);
                    inBody(rest);
                }
                return;
            }
            if (!el(current()).rawText) reconstructFormatting(k.start);
            return;
        }
        if (ctx == QLatin1String("table") || ctx == QLatin1String("tbody") || ctx == QLatin1String("thead") ||
            ctx == QLatin1String("tfoot") || ctx == QLatin1String("tr")) {
            if (inTable(k, ctx)) return;
        } else if (ctx == QLatin1String("td") || ctx == QLatin1String("th") || ctx == QLatin1String("caption")) {
            if (inCell(k, ctx)) return;
        } else if (ctx == QLatin1String("colgroup")) {
            if (inColgroup(k)) return;
        } else if (ctx == QLatin1String("select")) {
            inSelect(k);
            return;
        }
        if (k.type == Token::Start)
            bodyStart(k);
        else
            bodyEnd(k);
    }

    void inForeign(const Token& k)
    {
        if (k.type == Token::Text) return;
        if (k.type == Token::Start) {
            if (foreignBreakout().contains(k.name)) {
                markOpenUnclean();
                while (!stack_.empty() && foreign(current())) popImplied(k.start);
                inBody(k);
                return;
            }
            insert(k, k.name);
            return;
        }
        for (int s = int(stack_.size()) - 1; s >= 0; --s) {
            const int e = stack_[size_t(s)];
            if (!foreign(e)) break;
            if (el(e).name == k.name) {
                popThrough(s, k.start, k.end);
                return;
            }
        }
        bodyEnd(k);
    }

    // Returns true when the token was handled by the table rules.
    bool inTable(const Token& k, const QString& ctx)
    {
        const QString& n = k.name;
        const bool start = k.type == Token::Start;
        auto clearTo = [&](const Names& stop) {
            while (!stack_.empty() && !stop.contains(currentName())) popImplied(k.start);
        };
        static const Names tableCtx = names({"table", "template", "html"});
        static const Names bodyCtx = names({"tbody", "tfoot", "thead", "template", "html"});
        static const Names rowCtx = names({"tr", "template", "html"});
        if (ctx == QLatin1String("tr")) {
            if (start && (n == QLatin1String("td") || n == QLatin1String("th"))) {
                clearTo(rowCtx);
                insert(k, n);
                active_.push_back(-1);
                return true;
            }
            if ((start && tableStructure().contains(n)) || (!start && n == QLatin1String("table")) ||
                (!start && (n == QLatin1String("tbody") || n == QLatin1String("thead") || n == QLatin1String("tfoot")) &&
                 inScope(n, Scope::Table))) {
                clearTo(rowCtx);
                popImplied(k.start);
                inBody(k);
                return true;
            }
            if (!start && n == QLatin1String("tr")) {
                clearTo(rowCtx);
                close(k.start, k.end);
                return true;
            }
            if (!start && names({"body", "caption", "col", "colgroup", "html", "td", "th", "tbody", "tfoot", "thead"})
                              .contains(n))
                return true;
        } else if (ctx != QLatin1String("table")) {  // a row group
            if (start && n == QLatin1String("tr")) {
                clearTo(bodyCtx);
                insert(k, n);
                return true;
            }
            if (start && (n == QLatin1String("td") || n == QLatin1String("th"))) {
                clearTo(bodyCtx);
                implied(QStringLiteral("tr"), k.start);
                inBody(k);
                return true;
            }
            if ((start && names({"caption", "col", "colgroup", "tbody", "tfoot", "thead"}).contains(n)) ||
                (!start && n == QLatin1String("table"))) {
                clearTo(bodyCtx);
                popImplied(k.start);
                inBody(k);
                return true;
            }
            if (!start && (n == QLatin1String("tbody") || n == QLatin1String("thead") || n == QLatin1String("tfoot"))) {
                if (!inScope(n, Scope::Table)) return true;
                clearTo(bodyCtx);
                close(k.start, k.end);
                return true;
            }
            if (!start && names({"body", "caption", "col", "colgroup", "html", "td", "th", "tr"}).contains(n))
                return true;
        }
        // The table itself.
        if (start) {
            if (n == QLatin1String("caption")) {
                clearTo(tableCtx);
                active_.push_back(-1);
                insert(k, n);
                return true;
            }
            if (n == QLatin1String("colgroup") || n == QLatin1String("tbody") || n == QLatin1String("thead") ||
                n == QLatin1String("tfoot")) {
                clearTo(tableCtx);
                insert(k, n);
                return true;
            }
            if (n == QLatin1String("col")) {
                clearTo(tableCtx);
                implied(QStringLiteral("colgroup"), k.start);
                inBody(k);
                return true;
            }
            if (n == QLatin1String("td") || n == QLatin1String("th") || n == QLatin1String("tr")) {
                clearTo(tableCtx);
                implied(QStringLiteral("tbody"), k.start);
                inBody(k);
                return true;
            }
            if (n == QLatin1String("table")) {
                markOpenUnclean();
                const int s = stackIndexOf(n);
                popThrough(s, k.start, k.start);
                inBody(k);
                return true;
            }
            if (n == QLatin1String("style") || n == QLatin1String("script") || n == QLatin1String("template")) {
                insert(k, n);
                return true;
            }
            if (n == QLatin1String("input") || n == QLatin1String("form")) {
                markOpenUnclean();
                insert(k, n);
                if (n == QLatin1String("form")) popImplied(k.end);
                return true;
            }
        } else {
            if (n == QLatin1String("table")) {
                if (!inScope(n, Scope::Table)) return true;
                popThrough(stackIndexOf(n), k.start, k.end);
                return true;
            }
            if (names({"body", "caption", "col", "colgroup", "html", "tbody", "td", "tfoot", "th", "thead", "tr"})
                    .contains(n))
                return true;
        }
        // Anything else is moved in front of the table.
        markOpenUnclean();
        fosterParenting_ = true;
        if (start)
            bodyStart(k);
        else
            bodyEnd(k);
        fosterParenting_ = false;
        return true;
    }

    void closeCell(qsizetype pos)
    {
        generateImpliedEndTags(pos);
        int s = int(stack_.size()) - 1;
        while (s >= 0 && el(stack_[size_t(s)]).name != QLatin1String("td") && el(stack_[size_t(s)]).name != QLatin1String("th")) --s;
        if (s < 0) return;
        popThrough(s, pos, pos);
        clearFormattingToMarker();
    }

    bool inCell(const Token& k, const QString& ctx)
    {
        const QString& n = k.name;
        const bool start = k.type == Token::Start;
        if (ctx == QLatin1String("caption")) {
            if (!start && n == QLatin1String("caption")) {
                generateImpliedEndTags(k.start);
                popThrough(stackIndexOf(n), k.start, k.end);
                clearFormattingToMarker();
                return true;
            }
            if ((start && tableStructure().contains(n)) || (!start && n == QLatin1String("table"))) {
                generateImpliedEndTags(k.start);
                popThrough(stackIndexOf(QStringLiteral("caption")), k.start, k.start);
                clearFormattingToMarker();
                inBody(k);
                return true;
            }
            if (!start && names({"body", "col", "colgroup", "html", "tbody", "td", "tfoot", "th", "thead", "tr"}).contains(n))
                return true;
            return false;
        }
        if (start && tableStructure().contains(n)) {
            closeCell(k.start);
            inBody(k);
            return true;
        }
        if (!start && (n == QLatin1String("td") || n == QLatin1String("th"))) {
            if (!inScope(n, Scope::Table)) return true;
            generateImpliedEndTags(k.start);
            popThrough(stackIndexOf(n), k.start, k.end);
            clearFormattingToMarker();
            return true;
        }
        if (!start && names({"body", "caption", "col", "colgroup", "html"}).contains(n)) return true;
        if (!start && names({"table", "tbody", "tfoot", "thead", "tr"}).contains(n)) {
            if (!inScope(n, Scope::Table)) return true;
            closeCell(k.start);
            inBody(k);
            return true;
        }
        return false;
    }

    bool inColgroup(const Token& k)
    {
        const QString& n = k.name;
        const bool start = k.type == Token::Start;
        if (start && n == QLatin1String("col")) {
            insert(k, n);
            return true;
        }
        if (!start && n == QLatin1String("colgroup")) {
            close(k.start, k.end);
            return true;
        }
        if (!start && n == QLatin1String("col")) return true;
        if (start && n == QLatin1String("template")) return false;
        popImplied(k.start);
        inBody(k);
        return true;
    }

    void inSelect(const Token& k)
    {
        const QString& n = k.name;
        const bool start = k.type == Token::Start;
        if (start) {
            if (n == QLatin1String("option")) {
                if (currentName() == n) popImplied(k.start);
                insert(k, n);
            } else if (n == QLatin1String("optgroup") || n == QLatin1String("hr")) {
                if (currentName() == QLatin1String("option")) popImplied(k.start);
                if (currentName() == QLatin1String("optgroup")) popImplied(k.start);
                insert(k, n);
            } else if (n == QLatin1String("script") || n == QLatin1String("template")) {
                insert(k, n);
            } else if (n == QLatin1String("select") || n == QLatin1String("input") || n == QLatin1String("textarea") ||
                       n == QLatin1String("keygen")) {
                markOpenUnclean();
                popThrough(stackIndexOf(QStringLiteral("select")), k.start, k.start);
                if (n != QLatin1String("select")) inBody(k);
            } else {
                // Other markup in a list box: how the engine treats it depends on its version.
                markOpenUnclean();
            }
            return;
        }
        if (n == QLatin1String("option")) {
            if (currentName() == n) close(k.start, k.end);
        } else if (n == QLatin1String("optgroup")) {
            if (currentName() == QLatin1String("option") && stack_.size() > 1 &&
                el(stack_[stack_.size() - 2]).name == n)
                popImplied(k.start);
            if (currentName() == n) close(k.start, k.end);
        } else if (n == QLatin1String("select") || tableStructure().contains(n) || n == QLatin1String("table")) {
            const int s = stackIndexOf(QStringLiteral("select"));
            if (n == QLatin1String("select")) {
                popThrough(s, k.start, k.end);
            } else if (inScope(n, Scope::Table)) {
                popThrough(s, k.start, k.start);
                inBody(k);
            }
        }
    }

    void bodyStart(const Token& k)
    {
        const QString& n = k.name;
        if (n == QLatin1String("html") || n == QLatin1String("body") || n == QLatin1String("frameset")) {
            // Attributes merged into an existing element, or a frameset that replaces the body.
            el(n == QLatin1String("html") ? 0 : m_.body_).clean = false;
            return;
        }
        if (closesParagraph().contains(n)) {
            closeParagraph(k.start);
            insert(k, n);
            return;
        }
        if (isHeading(n)) {
            closeParagraph(k.start);
            if (isHeading(currentName())) popImplied(k.start);
            insert(k, n);
            return;
        }
        if (n == QLatin1String("pre") || n == QLatin1String("listing") || n == QLatin1String("plaintext")) {
            closeParagraph(k.start);
            insert(k, n);
            return;
        }
        if (n == QLatin1String("form")) {
            if (form_ >= 0 && onStack(form_)) return;  // a form inside a form is dropped
            closeParagraph(k.start);
            form_ = insert(k, n);
            return;
        }
        if (n == QLatin1String("li") || n == QLatin1String("dd") || n == QLatin1String("dt")) {
            for (int s = int(stack_.size()) - 1; s >= 0; --s) {
                const QString& on = el(stack_[size_t(s)]).name;
                const bool same = n == QLatin1String("li") ? on == n
                                                           : (on == QLatin1String("dd") || on == QLatin1String("dt"));
                if (same) {
                    generateImpliedEndTags(k.start, on);
                    popThrough(s, k.start, k.start);
                    break;
                }
                if (special().contains(on) && on != QLatin1String("address") && on != QLatin1String("div") &&
                    on != QLatin1String("p"))
                    break;
            }
            closeParagraph(k.start);
            insert(k, n);
            return;
        }
        if (n == QLatin1String("button")) {
            if (inScope(n)) {
                generateImpliedEndTags(k.start);
                popThrough(stackIndexOf(n), k.start, k.start);
            }
            reconstructFormatting(k.start);
            insert(k, n);
            return;
        }
        if (n == QLatin1String("a") && activeAfterMarker(n) >= 0) {
            // An open link closed by the next one.
            markOpenUnclean();
            const int a = activeAfterMarker(n);
            const int s = int(std::find(stack_.begin(), stack_.end(), a) - stack_.begin());
            if (s < int(stack_.size())) popThrough(s, k.start, k.start);
            removeFormatting(a);
        }
        if (formattingElements().contains(n)) {
            reconstructFormatting(k.start);
            active_.push_back(insert(k, n));
            return;
        }
        if (n == QLatin1String("applet") || n == QLatin1String("marquee") || n == QLatin1String("object")) {
            reconstructFormatting(k.start);
            insert(k, n);
            active_.push_back(-1);
            return;
        }
        if (n == QLatin1String("table")) {
            if (!quirks_) closeParagraph(k.start);
            insert(k, n);
            return;
        }
        if (n == QLatin1String("hr") || n == QLatin1String("xmp")) {
            closeParagraph(k.start);
            if (n == QLatin1String("xmp")) reconstructFormatting(k.start);
            insert(k, n);
            return;
        }
        if (n == QLatin1String("image")) {
            reconstructFormatting(k.start);
            insert(k, QStringLiteral("img"));
            return;
        }
        if (n == QLatin1String("option") || n == QLatin1String("optgroup")) {
            if (currentName() == QLatin1String("option")) popImplied(k.start);
            reconstructFormatting(k.start);
            insert(k, n);
            return;
        }
        if (n == QLatin1String("rb") || n == QLatin1String("rtc") || n == QLatin1String("rp") || n == QLatin1String("rt")) {
            if (inScope(QStringLiteral("ruby"))) {
                generateImpliedEndTags(k.start, (n == QLatin1String("rp") || n == QLatin1String("rt")) ? QStringLiteral("rtc") : QString());
            }
            insert(k, n);
            return;
        }
        if (tableStructure().contains(n) || n == QLatin1String("frame") || n == QLatin1String("head")) return;
        if (!headElements().contains(n)) reconstructFormatting(k.start);
        insert(k, n);
    }

    void bodyEnd(const Token& k)
    {
        const QString& n = k.name;
        if (n == QLatin1String("body") || n == QLatin1String("html")) {
            if (!inScope(QStringLiteral("body"))) return;
            // The body stays open: white space after its end tag still goes into it.
            for (int i : stack_) {
                if (i == 0) continue;
                if (el(i).contentEnd < 0) {
                    el(i).contentEnd = k.start;
                    el(i).end = n == QLatin1String("body") || i != m_.body_ ? (i == m_.body_ ? k.end : k.start) : k.start;
                }
            }
            if (n == QLatin1String("html") && el(0).contentEnd < 0) {
                el(0).contentEnd = k.start;
                el(0).end = k.end;
            }
            mode_ = Mode::AfterBody;
            return;
        }
        if (n == QLatin1String("p")) {
            if (!inScope(n, Scope::Button)) {
                // "</p>" alone makes an empty paragraph.
                reconstructFormatting(k.start);
                const int p = implied(n, k.start);
                (void)p;
                close(k.start, k.end);
                return;
            }
            generateImpliedEndTags(k.start, n);
            popThrough(stackIndexOf(n), k.start, k.end);
            return;
        }
        if (n == QLatin1String("li") || n == QLatin1String("dd") || n == QLatin1String("dt")) {
            if (!inScope(n, n == QLatin1String("li") ? Scope::ListItem : Scope::Default)) return;
            generateImpliedEndTags(k.start, n);
            popThrough(stackIndexOf(n), k.start, k.end);
            return;
        }
        if (isHeading(n)) {
            int s = int(stack_.size()) - 1;
            while (s >= 0 && !isHeading(el(stack_[size_t(s)]).name)) --s;
            bool scoped = false;
            for (int h = 1; h <= 6 && !scoped; ++h) scoped = inScope(QStringLiteral("h%1").arg(h));
            if (s < 0 || !scoped) return;
            generateImpliedEndTags(k.start);
            popThrough(s, k.start, k.end);
            return;
        }
        if (blockEndTags().contains(n) || n == QLatin1String("form") || n == QLatin1String("applet") ||
            n == QLatin1String("marquee") || n == QLatin1String("object")) {
            if (n == QLatin1String("form")) form_ = -1;
            if (!inScope(n)) return;
            generateImpliedEndTags(k.start);
            popThrough(stackIndexOf(n), k.start, k.end);
            if (n == QLatin1String("applet") || n == QLatin1String("marquee") || n == QLatin1String("object"))
                clearFormattingToMarker();
            return;
        }
        if (formattingElements().contains(n)) {
            adoption(k);
            return;
        }
        if (n == QLatin1String("br")) {
            // "</br>" is a line break.
            el(current()).clean = false;
            reconstructFormatting(k.start);
            implied(n, k.start);
            close(k.end, k.end);
            return;
        }
        anyOtherEnd(k);
    }

    QStringView t_;
    bool quirks_;
    SourceMap& m_;
    Tokenizer tok_;
    std::vector<int> stack_;
    std::vector<int> active_;  // -1 is a marker
    std::vector<bool> foreign_;
    Mode mode_ = Mode::Initial;
    int form_ = -1;
    bool fosterParenting_ = false;
};

SourceMap::SourceMap(QStringView text, bool quirks)
{
    SourceMapBuilder builder(text, quirks, *this);
    builder.run();
}

int SourceMap::resolve(const QList<int>& path, const QStringList& tags, int* reached) const
{
    int node = 0;
    int depth = 0;
    if (!tags.isEmpty() && tags.at(0).compare(elements_[0].name, Qt::CaseInsensitive) != 0) {
        if (reached) *reached = -1;
        return 0;
    }
    for (; depth < path.size(); ++depth) {
        const SourceElement& e = elements_[size_t(node)];
        if (!e.childrenClean) break;
        const int index = path.at(depth);
        if (index < 0 || index >= e.children.size()) break;
        const int child = e.children.at(index);
        if (depth + 1 < tags.size() &&
            tags.at(depth + 1).compare(elements_[size_t(child)].name, Qt::CaseInsensitive) != 0)
            break;
        node = child;
    }
    if (reached) *reached = depth;
    return node;
}

int SourceMap::cleanAncestor(int element) const
{
    int e = element;
    while (e > 0 && !elements_[size_t(e)].clean) e = elements_[size_t(e)].parent;
    if (e > 0) return e;
    // Nothing clean below the html element: the body or the head as a whole.
    for (int a = element; a > 0; a = elements_[size_t(a)].parent) {
        if (a == head_) return head_;
        if (a == body_) return body_;
    }
    return body_;
}

}  // namespace designer
