// The source map and the splicing of the Designer's changes into the source.
#include <gtest/gtest.h>

#include "designer/source_map.h"
#include "designer/take_back.h"
#include "support/qt_printers.h"

using namespace designer;

namespace {

// The element tree as "name(children)"; a "!" marks an unclean element.
QString shape(const SourceMap& map, int e = 0)
{
    // Walks depth-first from element e (index 0, the root, by default) through the child indices,
    // so children print in the order the map stores them. For example, a body holding two
    // childless, clean p elements prints as "body(p p)". An unclean body holding them prints as
    // "body!(p p)".
    const SourceElement& el = map.at(e);
    QString out = el.name + (el.clean ? QString() : QStringLiteral("!"));
    if (el.children.isEmpty()) return out;
    QStringList kids;
    for (int c : el.children) kids << shape(map, c);
    return out + QLatin1Char('(') + kids.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// Cuts the half-open range [start, end) of element e out of the text. For an element whose end tag
// is implied, the range stops where the next element's source begins, so it can end in white
// space, as in "<p class=a>one\n".
QString sourceOf(const QString& text, const SourceMap& map, int e)
{
    return text.mid(map.at(e).start, map.at(e).end - map.at(e).start);
}

// Builds a Run edit as these tests use it. The path gives child indices from html down, and tags
// gives the element names along that path. The count is the element's number of element children,
// after and before are the children that bound the replaced run (-1 for the start), and html is
// the engine's new markup for it.
PageEdit run(QList<int> path, QStringList tags, int count, int after, int before, QString html)
{
    PageEdit e;
    e.kind = PageEdit::Kind::Run;
    e.path = std::move(path);
    e.tags = std::move(tags);
    e.childCount = count;
    e.after = after;
    e.before = before;
    e.html = std::move(html);
    return e;
}

// A fetcher that never supplies content, for tests whose edits must map onto the source alone; any
// splice that would need content from the engine gets nothing back.
const ContentFetcher noFetch = [](const QList<QList<int>>&) -> std::optional<QStringList> { return std::nullopt; };

}  // namespace

TEST(SourceMap, BuildsTheEnginesTree)
{
    // One parse expectation: the markup, the expected shape string and whether the map is built in
    // quirks mode (off unless a case sets it).
    struct Case {
        const char* html;
        const char* shape;
        bool quirks = false;
    } cases[] = {
        {"<p>a<p>b", "html(head body(p p))"},
        {"<!DOCTYPE html><title>t</title><div>x</div>", "html(head(title) body(div))"},
        {"<table><tr><td>1<td>2<tr><td>3</table>", "html(head body(table(tbody(tr(td td) tr(td)))))"},
        {"<ul><li>a<li>b<ul><li>c</ul></ul>", "html(head body(ul(li li(ul(li)))))"},
        {"<p>a<div>b</div>", "html(head body(p div))"},
        {"<p>a<table></table>", "html(head body(p table))"},
        {"<p>a<table></table>", "html(head body(p(table)))", true},
        {"<p><b>x<p>y</b>z", "html(head body(p(b) p(b)))"},
        {"<dl><dt>a<dd>b<dt>c</dl>", "html(head body(dl(dt dd dt)))"},
        {"<select><option>a<option>b</select>", "html(head body(select(option option)))"},
        {"<script>if (a<b) document.write('<p>')</script><p>x", "html(head(script) body(p))"},
        {"<textarea><b>x</b></textarea>", "html(head body(textarea))"},
        {"<svg><path/><circle/></svg><p>x", "html(head body(svg(path circle) p))"},
        {"<br/><img src=x /><input>", "html(head body(br img input))"},
        {"<html><head></head><body><p>a</p></body></html>\n<!-- end -->", "html(head body(p))"},
        {"<template><p>a</p></template><p>b", "html(head(template) body(p))"},
        {"<div></p></div>", "html(head body(div(p)))"},
        {"<table><tr><td>a</td></tr>text</table>", "html(head body!(table!(tbody!(tr(td)))))"},
    };
    // Each case builds its own map, so a failure in one case cannot affect the next.
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.html);
        // The second argument is the quirks flag. The two "<p>a<table>" cases differ only in it:
        // without quirks the table closes the p, and with quirks the table nests inside it.
        const SourceMap map(text, c.quirks);
        // Streaming the markup names the failing case among the table's entries.
        EXPECT_EQ(shape(map), QString::fromUtf8(c.shape)) << c.html;
    }
}

TEST(SourceMap, RangesCoverExplicitAndImpliedTags)
{
    const QString text = QStringLiteral("<body>\n<p class=a>one\n<p>two</p>\n<ul><li>x</li><li>y</ul>\n</body>\n");
    // The source has no html or head tags, so those elements exist only as implied ones in the
    // map.
    const SourceMap map(text, false);
    const SourceElement& body = map.at(map.body());
    // The body's children are the two p elements and the ul; the text between them adds no
    // elements.
    ASSERT_EQ(body.children.size(), 3);
    // The first p has no end tag, so its range runs up to the next "<p" and includes the trailing
    // newline.
    EXPECT_EQ(sourceOf(text, map, body.children[0]), "<p class=a>one\n");
    EXPECT_EQ(sourceOf(text, map, body.children[1]), "<p>two</p>");
    const int ul = body.children[2];
    // The second li also has no end tag; its range stops before "</ul>", which belongs to the ul.
    EXPECT_EQ(sourceOf(text, map, map.at(ul).children[1]), "<li>y");
    // The content range excludes the body's own tags. Between them lie "<p class", "<p>", "</p>",
    // "<ul>", "<li>", "</li>", "<li>" and "</ul>", which makes eight '<'.
    EXPECT_EQ(text.mid(body.contentStart, body.contentEnd - body.contentStart).count(QLatin1Char('<')), 8);
    // bodyTail is the text after "</body>", here the final newline alone.
    EXPECT_EQ(map.bodyTail(), "\n");
    int reached = 0;
    // Resolution follows child 1 of html (body), child 2 of body (the ul) and child 1 of the ul
    // (the second li), checking each name. All three steps match, so reached is 3.
    EXPECT_EQ(map.resolve({1, 2, 1}, {"html", "body", "ul", "li"}, &reached), map.at(ul).children[1]);
    EXPECT_EQ(reached, 3);
    // At the second step the name "ol" does not match the ul, so resolution stops at the body and
    // reports a single step reached.
    EXPECT_EQ(map.resolve({1, 2, 1}, {"html", "body", "ol", "li"}, &reached), map.body());
    EXPECT_EQ(reached, 1);
}

TEST(TakeBack, RunEditsKeepTheSourcesSpelling)
{
    // Upper-case tags, CR LF breaks and character references are the spellings the splice has to
    // keep.
    const QString source = QStringLiteral(
        "<HTML><BODY>\r\n<P CLASS=x>Caf&eacute; and\r\nmore &amp; <A HREF=a>link</A> words &rsquo; here\r\n</P>\r\n</BODY></HTML>");
    // The word "words" made bold: the run after the link changes.
    const auto out = spliceEdits(source, SourceMap(source, false),
                                 {run({1, 0}, {"html", "body", "p"}, 1, 0, 1, " <b>words</b> \u2019 here\n")}, noFetch,
                                 QStringLiteral("\r\n"));
    // The run covers the text between the link (child 0) and the p's end (child 1); the engine's
    // html spells the reference as a character and the breaks as "\n".
    ASSERT_TRUE(out);
    // Only the changed word differs: &eacute;, &rsquo;, &amp; and the CR LF breaks all come back
    // exactly as the source spelled them.
    EXPECT_EQ(*out, QString(source).replace(QStringLiteral(" words "), QStringLiteral(" <b>words</b> ")));

    // Text typed at the start of a paragraph whose first run has references.
    const auto typed = spliceEdits(source, SourceMap(source, false),
                                   {run({1, 0}, {"html", "body", "p"}, 1, -1, 0, "New Caf\u00e9 and\nmore &amp; ")},
                                   noFetch, QStringLiteral("\r\n"));
    // after = -1 and before = 0 put the run before the link, at the start of the paragraph.
    ASSERT_TRUE(typed);
    // The typed word goes in, while the é written as a character still comes out as &eacute; and
    // the "\n" as "\r\n".
    EXPECT_TRUE(typed->contains("<P CLASS=x>New Caf&eacute; and\r\nmore &amp; <A HREF=a>"));

    // Nothing changed: the source comes back as it was.
    const auto same = spliceEdits(source, SourceMap(source, false),
                                  {run({1, 0}, {"html", "body", "p"}, 1, 0, 1, " words \u2019 here\n")}, noFetch,
                                  QStringLiteral("\r\n"));
    // An edit whose text equals the source's meaning leaves the source byte for byte unchanged.
    EXPECT_EQ(same.value_or(QString()), source);
}

TEST(TakeBack, StartTagsAndWideningToAnElementThatMaps)
{
    // The text "stray" sits inside the table outside any cell, which makes the table and tbody
    // unclean in the map (compare the last shape case).
    const QString source = QStringLiteral("<p id=a>x</p>\n<table><tr><td>1</td></tr>stray</table>\n<p>y</p>");
    PageEdit tag;
    tag.kind = PageEdit::Kind::StartTag;
    tag.path = {1, 0};
    tag.tags = {"html", "body", "p"};
    // The engine's spelling of the start tag, with quoted values and an added attribute.
    tag.html = QStringLiteral("<p id=\"a\" class=\"k\">");
    QList<QList<int>> asked;
    // Records which paths the splice asks the engine for and answers with a fixed string, so the
    // test can see both the widening and its result.
    const ContentFetcher fetch = [&](const QList<QList<int>>& paths) -> std::optional<QStringList> {
        asked = paths;
        return QStringList{QStringLiteral("BODY")};
    };
    // The table holds text the engine moves in front of it: an edit there widens to the body.
    const PageEdit group = run({1, 1, 0}, {"html", "body", "table", "tbody"}, 1, 0, 1, "");
    // The source has no body tags, so the body spans the whole text and the fetched "BODY" becomes
    // the whole output; the start-tag edit lies inside that range and leaves no separate trace.
    const auto out = spliceEdits(source, SourceMap(source, false), {tag, group}, fetch, QStringLiteral("\n"));
    ASSERT_TRUE(out);
    // Only the body's path {1} is requested, a single time, even though two edits were given.
    EXPECT_EQ(asked, QList<QList<int>>{{1}});
    EXPECT_EQ(*out, "BODY");
    // Its cell still maps.
    const PageEdit cell = run({1, 1, 0, 0, 0}, {"html", "body", "table", "tbody", "tr", "td"}, 0, -1, 0, "2");
    EXPECT_EQ(spliceEdits(source, SourceMap(source, false), {cell}, fetch, QStringLiteral("\n")).value_or(QString()),
              QString(source).replace("<td>1", "<td>2"));

    // Alone, the start-tag edit replaces just the p's start tag with the engine's spelling, and
    // the rest stays as it was.
    const auto tagOnly = spliceEdits(source, SourceMap(source, false), {tag}, fetch, QStringLiteral("\n"));
    EXPECT_EQ(tagOnly.value_or(QString()), QString(source).replace("<p id=a>", "<p id=\"a\" class=\"k\">"));
}

TEST(TakeBack, CodeThatIsNotHtmlBecomesPlaceholdersAndComesBack)
{
    // Mixes processing instructions, template blocks and expressions, a downlevel conditional
    // comment, an ordinary comment, script text and server tags in text, attribute values and
    // attribute positions.
    const QString source = QStringLiteral(
        "<?xml version=\"1.0\"?>\n<?php $a = 1 > 0; ?><table>{% for r in rows %}<tr><td>{{ r.name }}</td></tr>{% endfor %}"
        "</table><a href=\"<?= $u ?>\" {% if x %}class=\"on\"{% endif %}>l</a><![if !IE]><p>x</p><![endif]>"
        "<!-- {{ kept }} --><script>var t = '{{ t }}';</script><title><% x %></title>");
    // The design text replaces code the HTML parser cannot keep with placeholder tokens and
    // records the replaced pieces for restoring.
    const DesignText design = makeDesignText(source);
    EXPECT_FALSE(design.text.contains("<?"));
    EXPECT_FALSE(design.text.contains("{%"));
    EXPECT_FALSE(design.text.contains("<![if"));
    // Comments and script bodies are already text to the parser, so code inside them stays as it
    // is.
    EXPECT_TRUE(design.text.contains("<!-- {{ kept }} -->"));
    EXPECT_TRUE(design.text.contains("var t = '{{ t }}';"));
    // Code inside an attribute value becomes a placeholder token inside the same quotes.
    EXPECT_TRUE(design.text.contains("href=\"__tvr"));
    // Restoring every recorded piece into the unedited design text gives back the source exactly.
    EXPECT_EQ(restorePieces(design.text, design.pieces), source);
    // An edited element whose attribute placeholder the engine wrote as an empty attribute.
    QString edited = design.text;
    // The tests rely on this token being an attribute-position placeholder in this source.
    const QString token = QStringLiteral("__tvr5__");
    ASSERT_TRUE(edited.contains(token));
    // Imitates the engine serializing a bare attribute as name="": restoring must still drop the
    // added ="".
    edited.replace(token, token + "=\"\"");
    EXPECT_EQ(restorePieces(edited, design.pieces), source);
    // A block glued to the value before it, which the engine writes after a space.
    const QString glued = QStringLiteral("__tvs7__");
    // This placeholder follows the closing quote of class="on" with no space between, and the
    // engine separates attributes with a space.
    ASSERT_TRUE(edited.contains("\"on\"" + glued));
    // Both the added space and the ="" must vanish on restoring for the source to come back
    // unchanged.
    edited.replace(glued, " " + glued + "=\"\"");
    EXPECT_EQ(restorePieces(edited, design.pieces), source);
    // Placeholders keep the table's structure.
    const SourceMap map(design.text, false);
    // The loop blocks around the row left no text between table and tr, so the table still parses
    // as table/tbody/tr/td.
    EXPECT_EQ(shape(map), "html(head body(table(tbody(tr(td))) a p script title))");
}

TEST(TakeBack, GeneratorElementGoesBeforeTheHeadsEnd)
{
    // Placed on its own line ahead of the indent before "</head>", using the given break "\r\n",
    // so the end tag keeps its indentation.
    EXPECT_EQ(insertGeneratorElement("<head>\r\n  <title>t</title>\r\n  </head>", "\r\n"),
              "<head>\r\n  <title>t</title>\r\n<META content=Tavrino name=GENERATOR>\r\n  </head>");
    // With nothing between the title and "</head>", the element is placed directly before the end
    // tag, with no break added.
    EXPECT_EQ(insertGeneratorElement("<title>t</title></head>", "\n"),
              "<title>t</title><META content=Tavrino name=GENERATOR></head>");
    // Without "</head>", the head ends where the body content starts, so the element goes after
    // the title's line and takes a break before "<p>".
    EXPECT_EQ(insertGeneratorElement("<title>t</title>\n<p>x", "\n"),
              "<title>t</title>\n<META content=Tavrino name=GENERATOR>\n<p>x");
    // "</head>" in a comment or a script is text, not the head's end.
    EXPECT_EQ(insertGeneratorElement("<head><!-- old </HEAD> -->\n<script>w('</head>')</script>\n</head>", "\n"),
              "<head><!-- old </HEAD> -->\n<script>w('</head>')</script>\n<META content=Tavrino name=GENERATOR>\n</head>");
}

TEST(TakeBack, OneGeneratorElementWhateverItsSpelling)
{
    const struct {
        const char* source;
        const char* expected;
    } cases[] = {
        {"<head><meta name=\"Generator\" content=\"makeinfo\">\n</head>", "<head><meta name=\"Generator\" content=\"Tavrino\">\n</head>"},
        {"<head><META content=Tavrino name=GENERATOR>\n</head>", "<head><META content=Tavrino name=GENERATOR>\n</head>"},
        {"<head><meta CONTENT='x' name=generator /></head>", "<head><meta CONTENT='Tavrino' name=generator /></head>"},
        {"<head><meta name=generator /></head>", "<head><meta content=\"Tavrino\" name=generator /></head>"},
        // Only an element counts: not one in a comment, not another name.
        {"<head><!-- <meta name=generator content=x> --><meta name=author content=generator>\n</head>",
         "<head><!-- <meta name=generator content=x> --><meta name=author content=generator>\n"
         "<META content=Tavrino name=GENERATOR>\n</head>"},
    };
    // An existing generator meta element keeps its own spelling, and only its content value
    // changes, in the same quoting. A missing content attribute is added, and with no such element
    // one is inserted before the head's end.
    for (const auto& c : cases) EXPECT_EQ(stampGeneratorElement(c.source, "\n"), QString::fromUtf8(c.expected)) << c.source;
}

TEST(TakeBack, EditsAtThePageEdgesKeepWhatLiesAroundThem)
{
    struct Case {
        // A NUL cannot be written in the C string literal, so "@" is swapped for it before parsing
        // and before comparing.
        const char* source;  // "@" stands for a NUL character
        PageEdit edit;
        const char* expected;
    } cases[] = {
        // A header line before the doctype puts everything into the body; the tags the
        // parser then drops stay in the source.
        {"Content-type: text/html\n\n<!DOCTYPE HTML>\n<HTML><HEAD><TITLE>t</TITLE>\n</HEAD><BODY>\n<H1>x</H1>\nsome words\n<P>p\n</BODY>\n</HTML>\n",
         run({1}, {"html", "body"}, 3, 1, 2, "\nsome <b>words</b>\n"),
         "Content-type: text/html\n\n<!DOCTYPE HTML>\n<HTML><HEAD><TITLE>t</TITLE>\n</HEAD><BODY>\n<H1>x</H1>\nsome <b>words</b>\n<P>p\n</BODY>\n</HTML>\n"},
        {"Content-type: text/html\n\n<!DOCTYPE HTML>\n<HTML><HEAD><TITLE>t</TITLE>\n</HEAD><BODY>\n<H1>x</H1>\n</BODY>\n</HTML>\n",
         run({1}, {"html", "body"}, 2, -1, 0, "<i>Content</i>-type: text/html\n\n\n"),
         "<i>Content</i>-type: text/html\n\n<!DOCTYPE HTML>\n<HTML><HEAD><TITLE>t</TITLE>\n</HEAD><BODY>\n<H1>x</H1>\n</BODY>\n</HTML>\n"},
        // Text after "</html>" is the body's: an edit of it stays where it is.
        {"<body>\n<p>a</p>\n</body>\n</html>\nTrailing words.\n",
         run({1}, {"html", "body"}, 1, 0, 1, "\n\n\nTrailing <b>words</b>.\n"),
         "<body>\n<p>a</p>\n</body>\n</html>\nTrailing <b>words</b>.\n"},
        // The white space after the body's end stays there when the body's last text changes.
        {"<body>\n<p>a</p>\nlast words\n</body>\n\n</html>\n\n",
         run({1}, {"html", "body"}, 1, 0, 1, "\nlast <b>words</b>\n\n\n\n\n"),
         "<body>\n<p>a</p>\nlast <b>words</b>\n</body>\n\n</html>\n\n"},
        // A NUL the parser drops keeps its place.
        {"<body><p>one@two three</p></body>", run({1, 0}, {"html", "body", "p"}, 0, -1, 0, "onetwo <b>three</b>"),
         "<body><p>one@two <b>three</b></p></body>"},
    };
    // Applied to source and expected text alike, so both sides hold the same NUL characters.
    auto withNul = [](const char* s) { return QString::fromUtf8(s).replace(QLatin1Char('@'), QChar(0)); };
    for (const Case& c : cases) {
        const QString source = withNul(c.source);
        // These maps are built in quirks mode, unlike most of the earlier tests.
        const auto out = spliceEdits(source, SourceMap(source, true), {c.edit}, noFetch, QStringLiteral("\n"));
        // A failed splice shows up as "(failed)" in the message instead of an empty string.
        EXPECT_EQ(out.value_or(QStringLiteral("(failed)")), withNul(c.expected)) << c.source;
    }
}
