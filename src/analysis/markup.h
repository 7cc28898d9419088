#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Comments, scripts and style sheets, taken out of the text while the cleanup and
// check passes run. Each stands in the text as a marker: "<!--comment" + i + "-->",
// "<!--script" + i + "-->", "<!--style" + i + "-->".
struct ShieldedBlocks {
    QStringList comments;
    QStringList scripts;
    QStringList styles;
};

// What the cleanup needs to know about HTML to leave what a reader sees alone: which
// "<" starts a tag, where a tag ends, which element names exist and which elements
// are blocks (white space between two of them cannot show).
namespace Markup {

// Whether c may continue an element or attribute name.
bool isNameChar(QChar c);
// Blank, tab, CR, LF or form feed: what separates attributes.
inline bool isSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\r' || u == u'\n' || u == u'\f';
}

// Whether the "<" at lt starts a tag as a browser reads one: "<" or "</" followed by
// a letter, or "<!" (a declaration or a comment). "a < b" and "x <= y" are text.
bool startsTag(QStringView text, qsizetype lt);
// Whether the ">" at gt ends a tag: the nearest "<" or ">" in front of it is a "<"
// that starts a tag, and gt is where that tag ends (not a ">" inside a quoted value).
bool closesTag(QStringView text, qsizetype gt);
// The ">" that ends the tag starting at lt, passing over ">" inside quoted attribute
// values (a quote without its closing quote counts as text); -1 when there is none.
// lessThanInside (when given) is set when a "<" stands in the tag outside quoted values.
qsizetype tagEnd(QStringView text, qsizetype lt, bool* lessThanInside = nullptr);

// The number of "<" a browser shows as text: those that start no tag, outside the
// elements whose content is not markup (xmp, iframe, noembed, noframes, noscript,
// plaintext). A tag cut off at the end of the text ends the count.
qsizetype lessThanInTextCount(QStringView text);

// The element name behind "<", "</" or "<!" at lt (as written; empty when none).
QStringView tagName(QStringView text, qsizetype lt);
// An element name of HTML (any case), current or from older versions.
bool isKnownElement(QStringView name);
// Elements between whose tags white space cannot show: blocks, table parts and the
// elements of the head. Preformatted text is not among them.
bool isBlockElement(QStringView name);

// Whether the opening tag text carries an id or name attribute (an anchor other pages
// may link to).
bool hasAnchorAttribute(QStringView openingTag);

// Comments ("<!--" through "-->"), processing instructions ("<?" through "?>"), script
// and style elements, taken out of text in one sweep, each replaced by its marker
// (see ShieldedBlocks). A tag or bogus comment with a "<" in it ("<b<i>", "<?</a>",
// "</1<b>") goes among the comments: what looks like a tag inside it is none. Comments and instructions count only outside scripts and
// styles, scripts and styles only outside comments; a script or style without its
// closing tag, and every later one of its kind, stays markup.
void shieldInPlace(QString& text, ShieldedBlocks& blocks);

}  // namespace Markup
