/*
 * Maps an HTML text to the elements a parser would build from it, following the parser's insertion
 * modes (initial, before head, in head, after head, in body, after body) so that each element
 * records where in the text it starts and ends. SourceMapBuilder takes the tokens one by one:
 * beforeBody handles everything up to the body, inBody sends each token to the table, cell,
 * colgroup, select or foreign-content handlers or to bodyStart and bodyEnd, and afterBody handles
 * what follows the body's end tag. Where the parser would move, merge or reorder content, so that
 * an element no longer matches one stretch of text, the element's clean flag is cleared.
 * SourceMap::resolve then follows a path of child indices through the finished map, and
 * cleanAncestor climbs from an element to the nearest one still clean.
 */
#include "designer/source_map.h"

#include "designer/source_map_builder.h"

namespace designer {

// Each mode block either consumes the token and returns, or switches mode and falls through to the
// next block with the same token. A first start tag "p", for instance, implies html, then head,
// then closes the head, implies body and ends in inBody.
void SourceMapBuilder::beforeBody(Token k)
{
    if (k.type == Token::Comment) return;
    // Text that splitSpace finds to be white space only is dropped; otherwise k is narrowed to
    // what follows it, as the colgroup case in inBody uses it.
    if (k.type == Token::Text && !splitSpace(k)) return;
    const bool start = k.type == Token::Start;
    const bool end = k.type == Token::End;
    const QString& n = k.name;
    if (mode_ == Mode::Initial) {
        if (start && n == QLatin1String("html")) {
            // The html element is created before any other element, which is why index 0 names it
            // elsewhere; -1 stands for no parent.
            stack_.push_back(create(n, k.start, k.end, -1));
            mode_ = Mode::BeforeHead;
            return;
        }
        // Before html exists, an end tag other than these four is dropped; these four imply html
        // like any other token.
        if (end && !oneOf(n, {"head", "body", "html", "br"})) return;
        implied(QStringLiteral("html"), k.start);
        mode_ = Mode::BeforeHead;
    }
    if (mode_ == Mode::BeforeHead) {
        if (start && n == QLatin1String("html")) {
            // A second html tag with attributes merges them into the existing element, which then
            // no longer matches its own text; without attributes the tag changes nothing.
            if (withoutAttributes(k))
                ignore(k);
            else
                el(0).clean = false;
            return;
        }
        if (start && n == QLatin1String("head")) {
            m_.head_ = insert(k, n);
            mode_ = Mode::InHead;
            return;
        }
        if (end && !oneOf(n, {"head", "body", "html", "br"})) return;
        m_.head_ = implied(QStringLiteral("head"), k.start);
        mode_ = Mode::InHead;
    }
    if (mode_ == Mode::InHeadNoscript) {
        if (end && n == QLatin1String("noscript")) {
            close(k.start, k.end);
            mode_ = Mode::InHead;
            return;
        }
        if (start && oneOf(n, {"basefont", "bgsound", "link", "meta", "noframes", "style"})) {
            insert(k, n);
            return;
        }
        // Anything else closes the noscript without an end tag in the text, so it is marked
        // unclean and the token is handled again in the head.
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
        if (start && n == QLatin1String("head")) {
            ignore(k);
            return;
        }
        if (end && n == QLatin1String("head")) {
            close(k.start, k.end);
            mode_ = Mode::AfterHead;
            return;
        }
        // An end tag of body, html or br closes the head implicitly; other end tags are dropped.
        if (end && !oneOf(n, {"body", "html", "br"})) return;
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
        // The head is pushed back on the stack only long enough for insert to place the element
        // under it, then taken off wherever it lies.
        stack_.push_back(m_.head_);
        insert(k, n);
        stack_.erase(std::find(stack_.begin(), stack_.end(), m_.head_));
        return;
    }
    if (start && n == QLatin1String("head")) {
        ignore(k);
        return;
    }
    if (end && !oneOf(n, {"body", "html", "br"})) return;
    // Any other token implies the body; a frameset start tag also marks it unclean, since
    // bodyStart treats frameset as replacing the body. The token is then handled again in body
    // mode.
    m_.body_ = implied(QStringLiteral("body"), k.start);
    if (start && n == QLatin1String("frameset")) el(m_.body_).clean = false;
    mode_ = Mode::InBody;
    inBody(k);
}

void SourceMapBuilder::afterBody(Token k)
{
    // A comment here belongs to the html element or the document, not to the body.
    if (k.type == Token::Comment) {
        ignore(k);
        return;
    }
    const Token whole = k;
    if (k.type == Token::Text) {
        bool space = false;
        const qsizetype from = k.start;
        if (!splitSpace(k, &space)) {
            // White space after the body's end is held in bodyTail_ rather than given to an
            // element, since it only becomes the body's if more content follows.
            m_.bodyTail_ += t_.mid(from, k.end - from);
            return;
        }
    }
    if (k.type == Token::End && k.name == QLatin1String("html")) {
        ignore(k);
        return;
    }
    // Content after the body's end: the parser takes it into the body, which goes on as
    // if the end tags were not there. The white space before it is the body's own now.
    for (int i : closedByBodyEnd_) {
        // Undoes the ends bodyEnd recorded: -1 marks the element open again.
        el(i).contentEnd = -1;
        el(i).end = -1;
    }
    closedByBodyEnd_.clear();
    m_.bodyTail_.clear();
    mode_ = Mode::InBody;
    // The whole token goes on, not the narrowed one, so its leading white space is handled in the
    // body too.
    inBody(whole);
}

void SourceMapBuilder::inBody(Token k)
{
    if (k.type == Token::Comment) return;
    // The name of the current context element picks the handler; inTable, inCell and inColgroup
    // return false when the token must still be handled as ordinary body content by bodyStart or
    // bodyEnd.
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
                // Every element from the table up the stack, and the table's parent, is marked
                // unclean, since the text is moved out of them. With no table open, t is -1 and
                // the whole stack is marked.
                for (size_t s = size_t(std::max(t, 0)); s < stack_.size(); ++s) el(stack_[s]).clean = false;
                if (t >= 0 && el(stack_[size_t(t)]).parent >= 0) el(el(stack_[size_t(t)]).parent).clean = false;
            }
            return;
        }
        if (ctx == QLatin1String("colgroup")) {
            Token rest = k;
            // Non-space text closes the colgroup and is handled again in its parent's context;
            // white space alone stays.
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

void SourceMapBuilder::inForeign(const Token& k)
{
    if (k.type == Token::Text) return;
    if (k.type == Token::Start) {
        // A breakout tag closes every foreign element open on the stack, none of which has an end
        // tag in the text (hence unclean), and is handled again as body content.
        if (foreignBreakout().contains(k.name)) {
            markOpenUnclean();
            while (!stack_.empty() && foreign(current())) popImplied(k.start);
            inBody(k);
            return;
        }
        insert(k, k.name);
        return;
    }
    // An end tag closes the nearest foreign element of the same name, looking no further than the
    // first element that is not foreign; otherwise bodyEnd handles it.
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

void SourceMapBuilder::bodyStart(const Token& k)
{
    const QString& n = k.name;
    if (n == QLatin1String("html") || n == QLatin1String("body") || n == QLatin1String("frameset")) {
        // Attributes merged into an existing element, or a frameset that replaces the body;
        // without attributes the tag changes nothing.
        if (n != QLatin1String("frameset") && withoutAttributes(k))
            ignore(k);
        else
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
        // For li the nearest open li is closed; for dd or dt the nearest dd or dt. The search
        // stops at a special element other than address, div and p, so an item still finds its
        // open sibling beyond those three.
        for (int s = int(stack_.size()) - 1; s >= 0; --s) {
            const QString& on = el(stack_[size_t(s)]).name;
            const bool same = n == QLatin1String("li") ? on == n
                                                       : (on == QLatin1String("dd") || on == QLatin1String("dt"));
            if (same) {
                generateImpliedEndTags(k.start, on);
                // No end tag exists, so the closed elements end at the new tag's start.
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
    // A new a start tag while one is active after the last marker closes the earlier one: it is
    // popped from the stack if there and dropped from the formatting list.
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
        // Formatting elements are also recorded in active_ so later steps can reopen them.
        active_.push_back(insert(k, n));
        return;
    }
    if (n == QLatin1String("applet") || n == QLatin1String("marquee") || n == QLatin1String("object")) {
        reconstructFormatting(k.start);
        insert(k, n);
        // -1 in active_ is a marker that activeAfterMarker and clearFormattingToMarker stop at, so
        // formatting opened inside an applet, marquee or object stays inside it.
        active_.push_back(-1);
        return;
    }
    if (n == QLatin1String("table")) {
        // In quirks mode a table does not close an open paragraph.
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
        // The image tag is recorded under the name img.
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
    // Table parts, frame and head are dropped when they reach body content.
    if (tableStructure().contains(n) || n == QLatin1String("frame") || n == QLatin1String("head")) {
        ignore(k);
        return;
    }
    if (!headElements().contains(n)) reconstructFormatting(k.start);
    insert(k, n);
}

void SourceMapBuilder::bodyEnd(const Token& k)
{
    const QString& n = k.name;
    if (n == QLatin1String("body") || n == QLatin1String("html")) {
        ignore(k);
        if (!inScope(QStringLiteral("body"))) return;
        // The body stays open: white space after its end tag still goes into it.
        for (int i : stack_) {
            if (i == 0) continue;
            // Only elements without a recorded end get one here; each is remembered in
            // closedByBodyEnd_ so afterBody can reopen them.
            if (el(i).contentEnd < 0) {
                el(i).contentEnd = k.start;
                // The body ends after its tag only when the tag is "</body>"; with "</html>", and
                // for every other element, the end is the tag's start. In "<body><p>x</body>", p
                // ends where "</body>" begins, the body where it finishes.
                el(i).end = n == QLatin1String("body") || i != m_.body_ ? (i == m_.body_ ? k.end : k.start) : k.start;
                closedByBodyEnd_.push_back(i);
            }
        }
        if (n == QLatin1String("html") && el(0).contentEnd < 0) {
            el(0).contentEnd = k.start;
            el(0).end = k.end;
            closedByBodyEnd_.push_back(0);
        }
        // From here on tokens go to afterBody.
        mode_ = Mode::AfterBody;
        return;
    }
    if (n == QLatin1String("p")) {
        if (!inScope(n, Scope::Button)) {
            // "</p>" alone makes an empty paragraph.
            reconstructFormatting(k.start);
            // implied creates the paragraph at the tag's start and close ends it at once over the
            // tag's span.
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
        if (!inScope(n, n == QLatin1String("li") ? Scope::ListItem : Scope::Default)) {
            ignore(k);
            return;
        }
        generateImpliedEndTags(k.start, n);
        popThrough(stackIndexOf(n), k.start, k.end);
        return;
    }
    if (isHeading(n)) {
        // The nearest open heading of any level is closed, so "</h2>" ends an open h3; the tag is
        // ignored when none is open or none of h1 to h6 is in scope.
        int s = int(stack_.size()) - 1;
        while (s >= 0 && !isHeading(el(stack_[size_t(s)]).name)) --s;
        bool scoped = false;
        for (int h = 1; h <= 6 && !scoped; ++h) scoped = inScope(QStringLiteral("h%1").arg(h));
        if (s < 0 || !scoped) {
            ignore(k);
            return;
        }
        generateImpliedEndTags(k.start);
        popThrough(s, k.start, k.end);
        return;
    }
    if (blockEndTags().contains(n) || n == QLatin1String("form") || n == QLatin1String("applet") ||
        n == QLatin1String("marquee") || n == QLatin1String("object")) {
        // form_ is reset even when the tag is then ignored, so a later form start tag is accepted
        // again.
        if (n == QLatin1String("form")) form_ = -1;
        if (!inScope(n)) {
            ignore(k);
            return;
        }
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

SourceMap::SourceMap(QStringView text, bool quirks)
{
    // The builder writes straight into this map; the map is complete once run returns.
    SourceMapBuilder builder(text, quirks, *this);
    builder.run();
}

int SourceMap::resolve(const QList<int>& path, const QStringList& tags, int* reached) const
{
    // Walks path as child indices from the html element, comparing each child's name with tags at
    // the next depth without case. tags[0] is checked against the root; a mismatch there gives
    // reached -1 and returns 0. Otherwise reached is the number of steps taken: with path {1,0}
    // and tags {"html","body","p"}, both steps pass only if child 1 of html is body and its child
    // 0 is p, giving 2.
    int node = 0;
    int depth = 0;
    if (!tags.isEmpty() && tags.at(0).compare(elements_[0].name, Qt::CaseInsensitive) != 0) {
        if (reached) *reached = -1;
        return 0;
    }
    for (; depth < path.size(); ++depth) {
        const SourceElement& e = elements_[size_t(node)];
        // The children of an element whose children are not clean are not followed.
        if (!e.childrenClean) break;
        const int index = path.at(depth);
        if (index < 0 || index >= e.children.size()) break;
        const int child = e.children.at(index);
        // A tags list shorter than the path checks only the first steps; the rest go by index
        // alone.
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
    // Climbs parents until an element marked clean; the html element, index 0, never counts.
    // Failing that, the head or body containing the element is given, and the body when it lies in
    // neither, as for html itself.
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
