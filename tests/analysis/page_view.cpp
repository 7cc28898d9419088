/*
 * viewPage turns HTML into what a browser shows of it. It encodes the HTML to UTF-8, lets Gumbo
 * parse it into a tree and walks that tree depth first with walk. walk appends shown text to one
 * QString and fills the PageView with id and anchor names, href and src values, and comments. A
 * hiding element switches shown off for its whole subtree, while attributes and comments below it
 * are still collected. Blocks add a blank on each side of their children; viewPage then folds
 * white space, trims the text and sorts and de-duplicates anchors and addresses.
 */
#include "page_view.h"

#include <gumbo.h>

#include <cstring>

namespace {

// Elements laid out as blocks, table parts or line breaks: text on either side of
// them does not run together.
bool breaksText(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_ADDRESS: case GUMBO_TAG_ARTICLE: case GUMBO_TAG_ASIDE: case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_BODY: case GUMBO_TAG_BR: case GUMBO_TAG_CAPTION: case GUMBO_TAG_CENTER: case GUMBO_TAG_DD:
    case GUMBO_TAG_DETAILS: case GUMBO_TAG_DIR: case GUMBO_TAG_DIV: case GUMBO_TAG_DL: case GUMBO_TAG_DT:
    case GUMBO_TAG_FIELDSET: case GUMBO_TAG_FIGCAPTION: case GUMBO_TAG_FIGURE: case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_FORM: case GUMBO_TAG_H1: case GUMBO_TAG_H2: case GUMBO_TAG_H3: case GUMBO_TAG_H4:
    case GUMBO_TAG_H5: case GUMBO_TAG_H6: case GUMBO_TAG_HEADER: case GUMBO_TAG_HR: case GUMBO_TAG_HTML:
    case GUMBO_TAG_LEGEND: case GUMBO_TAG_LI: case GUMBO_TAG_MAIN: case GUMBO_TAG_MENU: case GUMBO_TAG_NAV:
    case GUMBO_TAG_OL: case GUMBO_TAG_OPTION: case GUMBO_TAG_P: case GUMBO_TAG_PRE: case GUMBO_TAG_SECTION:
    case GUMBO_TAG_SELECT: case GUMBO_TAG_SUMMARY: case GUMBO_TAG_TABLE: case GUMBO_TAG_TBODY:
    case GUMBO_TAG_TD: case GUMBO_TAG_TFOOT: case GUMBO_TAG_TH: case GUMBO_TAG_THEAD: case GUMBO_TAG_TR:
    case GUMBO_TAG_UL:
        return true;
    default:
        return false;
    }
}

// Elements whose content is not shown on the page.
bool hidesText(GumboTag tag)
{
    return tag == GUMBO_TAG_HEAD || tag == GUMBO_TAG_SCRIPT || tag == GUMBO_TAG_STYLE || tag == GUMBO_TAG_TITLE ||
           tag == GUMBO_TAG_TEMPLATE;
}

// Reads up to the terminating NUL, so it suits only NUL-terminated strings such as Gumbo's decoded
// text and attribute names and values.
QString fromUtf8(const char* s) { return QString::fromUtf8(s, qsizetype(std::strlen(s))); }

// shown is passed by value, so switching it off hides only the current subtree; text and view are
// shared by every level of the recursion.
void walk(const GumboNode* node, bool shown, QString& text, PageView& view)
{
    switch (node->type) {
    case GUMBO_NODE_TEXT:
    case GUMBO_NODE_WHITESPACE:
    case GUMBO_NODE_CDATA:
        // Gumbo hands over decoded text, so "Caf&eacute;" arrives as "Café"; white space nodes are
        // kept so that "<b>a</b> <i>b</i>" still reads "a b".
        if (shown) text += fromUtf8(node->v.text.text);
        return;
    case GUMBO_NODE_COMMENT: {
        // Comments proper and processing instructions; "<!b>" and the like are tags
        // taken out by the check, not comments of the page.
        const GumboStringPiece& original = node->v.text.original_text;
        // original_text points into the parsed buffer and is not NUL-terminated, so its length is
        // given explicitly.
        const QString source = QString::fromUtf8(original.data, qsizetype(original.length));
        if (source.startsWith(QLatin1String("<!--")) || source.startsWith(QLatin1String("<?")))
            view.comments.append(source);
        return;
    }
    case GUMBO_NODE_DOCUMENT:
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE:
        break;
    }
    // The document node keeps its children in v.document, elements and templates in v.element, so
    // the pointer is switched for the latter.
    const GumboVector* children = &node->v.document.children;
    bool breaks = false;
    if (node->type != GUMBO_NODE_DOCUMENT) {
        const GumboElement& e = node->v.element;
        children = &e.children;
        breaks = breaksText(e.tag);
        // shown is only ever turned off here, never back on, so a block inside script or head
        // stays hidden.
        if (hidesText(e.tag)) shown = false;
        for (unsigned i = 0; i < e.attributes.length; ++i) {
            const auto* a = static_cast<const GumboAttribute*>(e.attributes.data[i]);
            const QString name = fromUtf8(a->name);
            if (name == QLatin1String("id") || (name == QLatin1String("name") && e.tag == GUMBO_TAG_A))
                view.anchors.append(fromUtf8(a->value));
            else if (name == QLatin1String("href") || name == QLatin1String("src"))
                view.addresses.append(fromUtf8(a->value));
        }
    }
    // For "<p>a</p><p>b</p>" this yields " a  b " before folding and "a b" after it; without the
    // blanks it would read "ab".
    if (breaks) text += u' ';
    for (unsigned i = 0; i < children->length; ++i)
        walk(static_cast<const GumboNode*>(children->data[i]), shown, text, view);
    if (breaks) text += u' ';
}

}  // namespace

PageView viewPage(const QString& html)
{
    const QByteArray utf8 = html.toUtf8();
    // utf8 must outlive output, because the original_text of comments points into it.
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, utf8.constData(), size_t(utf8.size()));
    PageView view;
    QString text;
    walk(output->document, true, text, view);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    // Runs of the white space HTML folds (not the no-break space) become one blank.
    QString folded;
    folded.reserve(text.size());
    // Starting as if a blank had just been written drops any leading white space.
    bool blank = true;  // no blank at the start
    for (QChar c : text) {
        // U+00A0 is not in this set, so a no-break space stays as it is.
        const bool space = c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
        if (space) {
            if (!blank) folded += u' ';
            blank = true;
        } else {
            folded += c;
            blank = false;
        }
    }
    // Folding leaves at most one blank at the end, so a single chop removes trailing white space.
    if (folded.endsWith(u' ')) folded.chop(1);
    view.text = folded;
    // Sorting first means removeDuplicates leaves a sorted list; comments are not touched here and
    // keep document order.
    for (QStringList* list : {&view.anchors, &view.addresses}) {
        list->sort();
        list->removeDuplicates();
    }
    return view;
}
