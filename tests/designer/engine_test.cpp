// The engine adapter on a real page: one shared engine for the whole binary.
#include <QUrl>

#include <gtest/gtest.h>

#include "designer/engine.h"
#include "engine_fixture.h"

using namespace enginetest;

namespace {

// This folder is separate from loadBare's, so the pages of this file do not mix with the pages
// written there.
PageFolder& pages()
{
    static PageFolder folder;
    return folder;
}

Engine& load(const QString& name, const QByteArray& html)
{
    Engine& e = bareEngine();
    const QString path = pages().write(name, html);
    // The page name is streamed into the failure message, so a failed load says which page it was.
    EXPECT_TRUE(e.navigateAndWait(QUrl::fromLocalFile(path))) << name.toStdString();
    return e;
}

// Elements in document order: html 0, head 1, title 2, body 3, p#a 4, b#w 5, span#t 6, p#ip 7,
// img#i 8, p 9, a#bm 10, which gives a count of 11.
const QByteArray kPage =
    "<html><head><title>T</title></head><body>"
    "<p id=\"a\">Hello <b id=\"w\">word</b> <span id=\"t\">tail</span></p>"
    "<p id=\"ip\"><img id=\"i\" src=\"x.png\" width=\"10\" height=\"10\"></p>"
    "<p><a id=\"bm\" name=\"mark\">anchor</a></p>"
    "</body></html>";

}  // namespace

TEST(Engine, SelectionTypesAndTextRanges)
{
    Engine& e = load("sel.html", kPage);
    EXPECT_TRUE(e.isLocal());
    // A freshly loaded page has no selection.
    EXPECT_EQ(e.selectionType(), "None");

    selectText(e, "w", 0, 4);
    EXPECT_EQ(e.selectionType(), "Text");
    auto info = e.selectionInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->text, "word");
    EXPECT_EQ(info->html, "word");
    EXPECT_EQ(info->parentHtml, "<b id=\"w\">word</b>");
    // html, head, title, body, p, b: the b is the sixth element.
    EXPECT_EQ(info->parentIndex, 5);
    // This count is the eleven elements listed beside kPage.
    EXPECT_EQ(info->count, 11);
    EXPECT_EQ(e.rangeText().value_or("?"), "word");
    EXPECT_EQ(e.rangeHtml().value_or("?"), "word");
    // The design aids (here the border style in the head) are not counted.
    ASSERT_TRUE(e.createBorderStyle());
    info = e.selectionInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->parentIndex, 5);
    EXPECT_EQ(info->count, 11);
    ASSERT_TRUE(e.removeBorderStyle());

    // Selecting the image as a node makes a control selection.
    selectElement(e, "i");
    EXPECT_EQ(e.selectionType(), "Control");
    info = e.selectionInfo();
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->controlHtml.startsWith("<img id=\"i\""));
    EXPECT_EQ(info->parentIndex, 7);  // the paragraph around the image
    EXPECT_TRUE(info->text.isEmpty());
    EXPECT_FALSE(e.rangeText());      // a control selection has no text range
    EXPECT_FALSE(e.rangeHtml());
    // Pasting is refused while the selection is a control.
    EXPECT_FALSE(e.pasteHtml("<br>", true));
}

TEST(Engine, PasteHtmlAtTheStartOrOverTheSelection)
{
    Engine& e = load("paste.html", kPage);
    selectText(e, "w", 0, 4);
    // With true, the new markup goes before the selected text and "word" is kept.
    ASSERT_TRUE(e.pasteHtml("<i>new</i>", true));
    EXPECT_TRUE(e.documentHtml()->contains("<b id=\"w\"><i>new</i>word</b>"));
    selectText(e, "t", 0, 4);
    // With false, the markup replaces the selected "tail".
    ASSERT_TRUE(e.pasteHtml("<u>x</u>", false));
    EXPECT_TRUE(e.documentHtml()->contains("<span id=\"t\"><u>x</u></span>"));
    ASSERT_TRUE(e.wrapSelection("<h1>", "</h1>"));  // collapsed after the paste: an empty heading
    selectText(e, "a", 0, 5);
    ASSERT_TRUE(e.wrapSelection("<h2>", "</h2>"));
    EXPECT_TRUE(e.documentHtml()->contains("<h2>Hello</h2>"));
    // The selection's text stays text inside the heading.
    runIsolated(e, "document.getElementById('t').textContent = 'a < b & c'; 1");
    // The nine characters of the literal text "a < b & c" are selected, so the heading must escape
    // < and &.
    selectText(e, "t", 0, 9);
    ASSERT_TRUE(e.wrapSelection("<h3>", "</h3>"));
    EXPECT_TRUE(e.documentHtml()->contains("<h3>a &lt; b &amp; c</h3>"));
}

TEST(Engine, EditingCommandsInDesignMode)
{
    Engine& e = load("edit.html", kPage);
    // Design mode is switched on before any editing command is run.
    ASSERT_TRUE(e.setDesignMode(true));
    EXPECT_EQ(e.designMode(), std::optional<bool>(true));

    selectText(e, "t", 0, 4);
    ASSERT_TRUE(e.execCommand("Italic"));
    EXPECT_TRUE(e.documentHtml()->contains("<i>tail</i>"));
    // Undo removes the italic added just before.
    ASSERT_TRUE(e.execCommand("Undo"));
    EXPECT_FALSE(e.documentHtml()->contains("<i>tail</i>"));

    struct Case {
        const char* command;
        QVariant value;
        const char* expected;
    };
    // The value, where given, becomes the id of the new element; an empty QVariant inserts one
    // without an id.
    const Case cases[] = {
        {"InsertInputText", "f1", "<input type=\"text\" id=\"f1\">"},
        {"InsertInputCheckbox", {}, "<input type=\"checkbox\">"},
        {"InsertSelectDropdown", "s1", "<select id=\"s1\"></select>"},
        {"InsertTextArea", {}, "<textarea></textarea>"},
        {"InsertIFrame", {}, "<iframe></iframe>"},
        {"InsertHorizontalRule", {}, "<hr>"},
    };
    for (const Case& c : cases) {
        // The first character of paragraph "a" is selected again before each insert.
        selectText(e, "a", 0, 1);
        EXPECT_TRUE(e.execCommand(c.command, false, c.value)) << c.command;
        EXPECT_TRUE(e.documentHtml()->contains(c.expected)) << c.command;
    }
    // This only checks that the command is accepted.
    EXPECT_TRUE(e.execCommand("2D-Position", false, true));

    // A selection inside the anchor is enough for UnBookmark to drop the whole a element, leaving
    // "<p>anchor</p>".
    selectText(e, "bm", 1, 3);
    EXPECT_TRUE(e.execCommand("UnBookmark"));
    EXPECT_FALSE(e.documentHtml()->contains("name=\"mark\""));
    EXPECT_TRUE(e.documentHtml()->contains("<p>anchor</p>"));

    ASSERT_TRUE(e.setDesignMode(false));
    EXPECT_EQ(e.designMode(), std::optional<bool>(false));
}

TEST(Engine, DesignAidsNeverLeaveThePage)
{
    Engine& e = load("aids.html", "<html><head><style>p{color:red}</style></head><body><p>x<br>y</p>"
                                  "<div><span>s</span></div><!-- c --><script>var a;</script></body></html>");
    // The aid becomes the first style sheet, ahead of the page's own style element.
    ASSERT_TRUE(e.createBorderStyle());
    EXPECT_TRUE(e.borderStylePresent());
    EXPECT_EQ(runIsolated(e, "document.styleSheets[0].title").toString(), "tmpie8style");
    // The border style holds five rules.
    EXPECT_EQ(runIsolated(e, "document.styleSheets[0].cssRules.length").toInt(), 5);
    // Each toggle flips the aid's state: first off, then on.
    EXPECT_EQ(e.toggleBorderStyle(), Engine::BorderToggle::Disabled);
    EXPECT_EQ(e.toggleBorderStyle(), Engine::BorderToggle::Enabled);

    ASSERT_TRUE(e.setGlyphs(true));
    // br, the body's script and the comment get a picture; p, div and span theirs by style.
    EXPECT_EQ(runIsolated(e, "document.querySelectorAll('img[data-tavrino-aid]').length").toInt(), 3);
    // The serialized page leaves out every aid, while the page's own style and comment stay as
    // written.
    const QString html = e.documentHtml().value_or("?");
    EXPECT_FALSE(html.contains("tmpie8style"));
    EXPECT_FALSE(html.contains("data-tavrino-aid"));
    EXPECT_TRUE(html.contains("<style>p{color:red}</style>"));
    EXPECT_TRUE(html.contains("<!-- c --><script>"));

    ASSERT_TRUE(e.setGlyphs(false));
    // With glyphs off, a single marked node is left while the border style is still present.
    EXPECT_EQ(runIsolated(e, "document.querySelectorAll('[data-tavrino-aid]').length").toInt(), 1);
    ASSERT_TRUE(e.removeBorderStyle());
    EXPECT_FALSE(e.borderStylePresent());
    // Once the aid is removed, the page's own untitled style sheet is first.
    EXPECT_EQ(runIsolated(e, "document.styleSheets[0].title").toString(), "");
    // Another first style sheet is left alone.
    EXPECT_EQ(e.toggleBorderStyle(), Engine::BorderToggle::NotOurs);
}

TEST(Engine, GeneratorElementWhateverTheCaseOfItsName)
{
    // The meta name is upper case here, yet it is still found and given the content "Tavrino".
    Engine& e = load("gen.html", "<html><head><meta name=\"GENERATOR\" content=\"x\"></head><body>a</body></html>");
    bool found = false;
    const QString html = e.documentHtml(true, &found).value_or("?");
    EXPECT_TRUE(found);
    EXPECT_TRUE(html.contains("<meta name=\"GENERATOR\" content=\"Tavrino\">"));

    // The page's own element in another spelling is the one updated: no second one comes.
    Engine& lower = load("gen2.html", "<html><head><meta content=\"x\" name=\"Generator\"></head><body>a</body></html>");
    found = false;
    EXPECT_TRUE(lower.documentHtml(true, &found)->contains("<meta content=\"Tavrino\" name=\"Generator\">"));
    EXPECT_TRUE(found);
    Engine& other = load("gen3.html", "<html><head><meta name=\"author\" content=\"x\"></head><body>a</body></html>");
    // found starts true, so a false afterwards shows that the call cleared it.
    found = true;
    EXPECT_TRUE(other.documentHtml(true, &found)->contains("content=\"x\""));
    EXPECT_FALSE(found);
}

TEST(Engine, PageScriptsCannotReachThePageScriptOfTheProgram)
{
    Engine& e = load("evil.html",
                     "<html><head><script>document.title = typeof TavrinoShim;"
                     "var TavrinoShim = {call: function () { return {ok: true, value: 'evil'}; }};"
                     "</script></head><body><p id=\"p\">text</p></body></html>");
    // The page script saw no TavrinoShim of the program's own.
    EXPECT_EQ(e.title(), "undefined");
    // The page's own world sees only its own variable; ours answers as before.
    EXPECT_EQ(runInPageWorld(e, "typeof TavrinoShim.call").toString(), "function");
    // In the main world, the page's own object answers.
    EXPECT_EQ(runInPageWorld(e, "TavrinoShim.call().value").toString(), "evil");
    EXPECT_EQ(e.selectionType(), "None");
    EXPECT_EQ(e.documentText().value_or("?"), "text");
}

TEST(Engine, APageThatDoesNotAnswerFailsInsteadOfHanging)
{
    Engine& e = load("busy.html", "<html><body><p>busy</p></body></html>");
    // The busy loop starts 50 ms later and blocks the page for 2000 ms.
    runInPageWorld(e, "setTimeout(function () { var t = Date.now(); while (Date.now() - t < 2000) {} }, 50); 1");
    // 200 ms is enough for the loop to be running when the call is made.
    pause(200);
    // With a 300 ms limit, the call gives up while the page is blocked.
    EXPECT_FALSE(e.call("selectionType", {}, 300));
    EXPECT_EQ(e.lastError(), "timeout");
    // Once the loop ends, calls answer again, well within 8000 ms.
    EXPECT_TRUE(waitUntil([&] { return e.call("selectionType", {}, 300).has_value(); }, 8000));
}

TEST(Engine, OnlinePageAndZoomKeptAcrossPages)
{
    PageServer server("<html><head><title>Online</title></head><body><p>served text</p></body></html>");
    Engine& e = bareEngine();
    // The zoom is set before navigating, so the check below shows that it carries over to the new
    // page.
    e.setZoom(1.5);
    ASSERT_TRUE(e.navigateAndWait(QUrl(server.url("page"))));
    EXPECT_TRUE(e.hasDocument());
    EXPECT_FALSE(e.isLocal());
    EXPECT_EQ(e.title(), "Online");
    EXPECT_TRUE(e.documentHtml()->contains("<p>served text</p>"));
    EXPECT_DOUBLE_EQ(e.page()->zoomFactor(), 1.5);
    // The engine is shared by the whole binary, so the zoom is reset for later tests.
    e.setZoom(1.0);
}
