#include <gtest/gtest.h>

#include "designer/designer_text.h"

using namespace designer;

TEST(DesignerText, FindTextNoCase)
{
    struct Case {
        QString needle, text;
        int start, expected;
    };
    const QString longNeedle = QString(150, QLatin1Char('a')) + QString(50, QLatin1Char('x'));
    const Case cases[] = {
        {"B", "abc", 1, 2},
        {"b", "ABC", 0, 2},        // start <= 0 counts as 1
        {"a", "abca", 2, 4},
        {"z", "abc", 1, 0},        // not found
        {"", "abc", 1, -1},        // blank needle
        {"a", "   ", 1, -1},       // blank text
        {"abcd", "abc", 1, -1},    // text shorter than the needle
        {"a", "abc", 4, -1},       // start past the end
        {"c", "abc", 3, 3},
        // A long needle matches on its first 150 characters only.
        {longNeedle, "b" + QString(150, QLatin1Char('A')), 1, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(FindTextNoCase(c.needle, c.text, c.start), c.expected) << c.needle.left(20).toStdString();
}

TEST(DesignerText, BodyScriptsPageExtensionAndAddresses)
{
    EXPECT_TRUE(HasBodyScripts("<html><BODY><p>x</p><Script>a()</script></body>"));
    EXPECT_FALSE(HasBodyScripts("<head><script>a()</script></head><body>x</body>"));
    EXPECT_FALSE(HasBodyScripts("<script>a()</script>no body"));

    for (const char* name : {"/a/b.htm", "C:\\x\\Y.HTML", "n.txt", "n.Xml"}) EXPECT_TRUE(hasPageExtension(name)) << name;
    for (const char* name : {"Page title", "a.php", "a.html5", ""}) EXPECT_FALSE(hasPageExtension(name)) << name;

    EXPECT_TRUE(isLocalAddress("FILE:///tmp/a.htm"));
    EXPECT_FALSE(isLocalAddress("http://127.0.0.1/a.htm"));

    for (const char* a : {"http://www.", "www", "http://WWW", "a.", "  ", ""}) EXPECT_TRUE(isRefusedAddress(a)) << a;
    for (const char* a : {"http://www.example.org", "example.org/news"}) EXPECT_FALSE(isRefusedAddress(a)) << a;

    EXPECT_EQ(localPathFromAddress("file:///tmp/dir/a%20b.htm#top"), QStringLiteral("/tmp/dir/a b.htm"));
    EXPECT_EQ(localPathFromAddress("http://example.org/a.htm"), QString());
}

TEST(DesignerText, ZoomStepsOfAHalfNeverBelowAHalf)
{
    double f = 1.0;
    f = zoomIn(f);
    EXPECT_DOUBLE_EQ(f, 1.5);
    f = zoomIn(f);
    EXPECT_DOUBLE_EQ(f, 2.0);
    f = 1.0;
    for (int i = 0; i < 3; ++i) f = zoomOut(f);
    EXPECT_DOUBLE_EQ(f, 0.5);
    EXPECT_DOUBLE_EQ(zoomIn(f), 1.0);
}

TEST(DesignerText, ComposeTakenBackHtml)
{
    const QString html = "<html><head><title>t</title></head><body>x</body></html>";
    EXPECT_EQ(composeTakenBackHtml(html, false, "<!DOCTYPE html>"),
              "<!DOCTYPE html>\r\n<html><head><title>t</title>\r\n<META content=Tavrino name=GENERATOR>\r\n</HEAD>\r\n"
              "<body>x</body></html>");
    // A page that had a generator element keeps it alone; no kept line, no first line.
    EXPECT_EQ(composeTakenBackHtml(html, true, "  "), html);
    // Only the first </head> is replaced.
    EXPECT_EQ(composeTakenBackHtml("<HEAD></HEAD></head>", false, ""),
              "<HEAD>\r\n<META content=Tavrino name=GENERATOR>\r\n</HEAD>\r\n</head>");
}

TEST(DesignerText, StripBorderStyleFromSource)
{
    struct Case {
        QString input, expected;
    };
    const Case cases[] = {
        // On its own line: the element goes with the line feed before it, one blank stays.
        {"<head>\r\n<style title=tmpie8style>TABLE {border-width: 1px}</style>\r\n<title>t</title>",
         "<head>\r \r\n<title>t</title>"},
        // Right after a tag: the tag's ">" stays.
        {"<head><style title=\"tmpie8style\">TD{}</style><title>t</title>", "<head> <title>t</title>"},
        // Ours, marked: it goes without a trace.
        {"<head><style data-tavrino-aid=\"border\" title=\"tmpie8style\">TD{}</style><title>t</title>",
         "<head><title>t</title>"},
        // The marker word in ordinary text is text.
        {"<p title=\"x\">data-tavrino-aid</p>", "<p title=\"x\">data-tavrino-aid</p>"},
        {"<p>a<style title=\"tmpie8style\"></style>b</p>", "<p>a b</p>"},
        // Glyph markers and their style sheet.
        {"<p>a<img data-tavrino-aid=\"glyph\" src=\"data:x\">b</p><style data-tavrino-aid=\"glyphs\">p{}</style>",
         "<p>ab</p>"},
        {"<p>untouched</p>", "<p>untouched</p>"},
    };
    for (const Case& c : cases) EXPECT_EQ(StripBorderStyleFromSource(c.input), c.expected) << c.input.toStdString();
}

TEST(DesignerText, LineBreaksAndLineFeedsOutsideHead)
{
    EXPECT_EQ(normalizeLineBreaks("a\nb\r\nc\rd", "\r\n"), "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(normalizeLineBreaks("a\r\nb", "\n"), "a\nb");
    EXPECT_EQ(insertLineFeedsOutsideHead("<html><head><title>t</title></head><frameset><frame></frameset>", "\r\n"),
              QString("<html>\r\n<head><title>t</title></head><frameset>\r\n<frame>\r\n</frameset>\r\n"));
    // In the file's own line break, and only where a ">" does not end its line already.
    EXPECT_EQ(insertLineFeedsOutsideHead("<html>\n<frameset cols=\"1,2\">  \n<frame src=a><frame src=b>\n</frameset>\n", "\n"),
              QString("<html>\n<frameset cols=\"1,2\">  \n<frame src=a>\n<frame src=b>\n</frameset>\n"));
}

namespace {

QString selected(const QString& source, SelectionMemory memory)
{
    const auto spot = PlaceEditorCaretSpot(source, memory);
    return spot ? source.mid(spot->start, spot->length) : QStringLiteral("<none>");
}

}  // namespace

TEST(DesignerText, PlaceEditorCaretFindsTheSelectedSpot)
{
    // A page of 40 paragraphs; paragraph 25 has a bold word, paragraph 30 an image.
    // Elements in page order: html, head, title, body, then the paragraphs.
    QString source = "<!DOCTYPE html>\r\n<html><head><title>Word</title></head>\r\n<body>\r\n";
    for (int i = 0; i < 40; ++i) {
        if (i == 25) source += "<p>Second <b>word</b> there</p>\r\n";
        else if (i == 30) source += "<p><img src=\"a.png\" alt=\"x\"></p>\r\n";
        else source += QString("<p>Paragraph %1 has a word</p>\r\n").arg(i);
    }
    source += "</body></html>";
    const int count = 4 + 40 + 2;

    SelectionMemory bold;
    bold.selectedText = "word";
    bold.selectionHtml = "word";
    bold.parentHtml = "<b>word</b>";
    bold.parentIndex = 4 + 25 + 1;
    bold.elementCount = count;
    const auto spot = PlaceEditorCaretSpot(source, bold);
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->start, source.indexOf("<b>word</b>") + 3);
    EXPECT_EQ(source.mid(spot->start, spot->length), "word");

    SelectionMemory paragraph;
    paragraph.selectedText = "Paragraph 12";
    paragraph.selectionHtml = "Paragraph 12";
    paragraph.parentHtml = "<p>Paragraph 12 has a word</p>";
    paragraph.parentIndex = 4 + 12;
    paragraph.elementCount = count;
    const auto p12 = PlaceEditorCaretSpot(source, paragraph);
    ASSERT_TRUE(p12);
    EXPECT_EQ(p12->start, source.indexOf("Paragraph 12"));
    EXPECT_EQ(p12->length, 12);

    SelectionMemory image;
    image.controlHtml = "<img src=\"a.png\" alt=\"x\">";
    image.parentIndex = 4 + 30 + 1;
    image.elementCount = count;
    EXPECT_EQ(selected(source, image), image.controlHtml);

    // Element numbers that point past the spot: the search starts at the body and
    // finds the text's first occurrence after it.
    bold.parentIndex = count - 1;
    EXPECT_EQ(selected(source, bold), "word");

    // The spot in the first hundredth of a large page: the word's own occurrence, not an
    // earlier one of the same word.
    QString large = "<html><head><title>One line</title></head><body><p>Lorem word one</p>"
                    "<p>Lorem <b>word</b> two</p>";
    while (large.size() < 200000) large += "<p>Filler paragraph</p>";
    large += "</body></html>";
    SelectionMemory early = bold;
    early.parentIndex = 4 + 1 + 1;
    early.elementCount = 4 + int(large.count("<p>")) + 1;
    const auto earlySpot = PlaceEditorCaretSpot(large, early);
    ASSERT_TRUE(earlySpot);
    EXPECT_EQ(earlySpot->start, large.indexOf("<b>word</b>") + 3);

    // Nothing remembered: nothing selected.
    SelectionMemory empty;
    EXPECT_FALSE(PlaceEditorCaretSpot(source, empty));

    // A parent shorter than the selection takes the selection's HTML.
    SelectionMemory wide;
    wide.selectedText = "x";
    wide.selectionHtml = "<p>Second <b>word</b> there</p>";
    wide.parentHtml = "<b>";
    wide.parentIndex = 1;
    wide.elementCount = count;
    PlaceEditorCaretSpot(source, wide);
    EXPECT_EQ(wide.parentHtml, wide.selectionHtml);
}

TEST(DesignerText, FolderTreeOfAPageAndHtmlNames)
{
    struct Case {
        const char* file;
        bool inside;
    };
    const Case cases[] = {
        {"/site/pages/index.html", true},          // the page itself
        {"/site/pages/img/a.png", true},           // below its folder
        {"/site/pages/../pages/b.css", true},      // back into the tree
        {"/site/pages/../secret.txt", false},      // out of it by ".."
        {"/site/pages-old/a.html", false},         // a folder that only starts alike
        {"/site/other.html", false},
        {"/etc/passwd", false},
        {"relative/a.html", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(designer::isInFolderTreeOf(c.file, "/site/pages/index.html"), c.inside) << c.file;
    EXPECT_TRUE(designer::isInFolderTreeOf("/a.png", "/index.html"));  // a page in the root

    EXPECT_TRUE(designer::isHtmlFileName("/a/b.HTM"));
    EXPECT_TRUE(designer::isHtmlFileName("/a/b.html"));
    EXPECT_FALSE(designer::isHtmlFileName("/a/b.txt"));
    EXPECT_FALSE(designer::isHtmlFileName("/etc/passwd"));
}
