/*
 * Tests buildLink and the helpers around it. buildLink turns a LinkSpec and a language's LinkTexts
 * into a LinkResult that carries an outcome, the HTML, and values written back for the dialog.
 * Other helpers guess the link type from a selection and shorten file addresses. The build helper
 * fills only the fields a test varies and uses language 1 unless told otherwise.
 */
#include "dialogs/link_code.h"

#include <gtest/gtest.h>

namespace {

LinkResult build(int type, const QString& address, const QString& text, const QString& title = {},
                 const QString& target = {}, bool fromBrowser = false, int language = 1)
{
    LinkSpec s;
    s.type = type;
    s.address = address;
    s.text = text;
    s.title = title;
    s.target = target;
    s.fromBrowser = fromBrowser;
    return buildLink(s, linkTexts(language));
}

TEST(LinkCode, WebAndPlainLinks)
{
    struct Case {
        int type;
        const char* address;
        const char* text;
        const char* title;
        const char* target;
        const char* expected;
    } cases[] = {
        {LinkWeb, "example.org", "Home", "", "_blank", "<a href=\"http://example.org\"   target=\"_blank\">Home</a>"},
        {0, "example.org", " Home ", " Tip ", "", "<a href=\"http://example.org\" title=\"Tip\" >Home</a>"},
        {LinkWeb, "https://x.org", "X", "", "_top", "<a href=\"https://x.org\"  target=\"_top\">X</a>"},
        {LinkWeb, "ftp.x.org/a", "X", "T", "", "<a href=\"ftp.x.org/a\" title=\"T\">X</a>"},
        {LinkWeb, " file.htm", "X", "", "", "<a href=\" file.htm\" >X</a>"},
        {LinkPlain, "page.htm", "X", "", "_self", "<a href=\"page.htm\"  target=\"_self\">X</a>"},
        {LinkPlain, "HTTP.htm", "X", "", "", "<a href=\"HTTP.htm\" >X</a>"},
    };
    for (const Case& c : cases) {
        const LinkResult r = build(c.type, c.address, c.text, c.title, c.target);
        EXPECT_EQ(r.outcome, LinkResult::Built) << c.address;
        EXPECT_EQ(r.html, QString(c.expected)) << c.address;
    }
}

TEST(LinkCode, WebChecks)
{
    // A blank address or blank text stops a web link. From the browser, empty text is allowed and
    // builds an empty anchor.
    EXPECT_EQ(build(LinkWeb, "  ", "Home").outcome, LinkResult::MissingAddress);
    EXPECT_EQ(build(LinkWeb, "x.org", " ").outcome, LinkResult::MissingText);
    const LinkResult r = build(LinkWeb, "x.org", "", {}, {}, true);
    EXPECT_EQ(r.outcome, LinkResult::Built);
    EXPECT_EQ(r.html, QStringLiteral("<a href=\"http://x.org\"  ></a>"));
}

TEST(LinkCode, MailLinks)
{
    // The mailto prefix matches in any case and is written in lower case. A built mail link clears
    // the address and text in the result.
    LinkResult r = build(LinkMail, "MailTo:a@b.org", "Write", "T");
    EXPECT_EQ(r.outcome, LinkResult::Built);
    EXPECT_EQ(r.html, QStringLiteral("<a href=\"mailto:a@b.org\" title=\"T\">Write</a>"));
    EXPECT_TRUE(r.address.isEmpty());
    EXPECT_TRUE(r.text.isEmpty());

    // Without an @ the link is refused, and the address is handed back unchanged.
    r = build(LinkMail, "ab.org", "Write");
    EXPECT_EQ(r.outcome, LinkResult::InvalidMail);
    EXPECT_EQ(r.address, QStringLiteral("ab.org"));

    // The blank text comes back exactly as given, blank included.
    r = build(LinkMail, "mailto:a@b.org", " ");
    EXPECT_EQ(r.outcome, LinkResult::MissingText);
    EXPECT_EQ(r.address, QStringLiteral("a@b.org"));  // written back before the text check
    EXPECT_EQ(r.text, QStringLiteral(" "));
}

TEST(LinkCode, ChapterLinks)
{
    // Language 0 with empty text uses the German default link text and anchor note, and the anchor
    // gets both name and id.
    LinkResult r = build(LinkChapter, "Kapitel1", "", {}, {}, false, 0);
    EXPECT_EQ(r.html, QStringLiteral("<a href=\"#Kapitel1\" >\"Dies ist der interner Link</a>\r\n"
                                     "<a name=\"Kapitel1\" id=\"Kapitel1\">[plazieren Sie diesen Anchor irgendwo auf "
                                     "Ihrer Seite]</a>\r\n"));

    // A leading hash stays in the href but is dropped from the anchor name and the written-back
    // address. Chapter text is not trimmed.
    r = build(LinkChapter, "#top", " Up ", "GoTo Chapter1");
    EXPECT_EQ(r.html, QStringLiteral("<a href=\"#top\" title=\"GoTo Chapter1\"> Up </a>\r\n"
                                     "<a name=\"top\" id=\"top\">[place this link anywhere in your page]</a>\r\n"));
    EXPECT_EQ(r.address, QStringLiteral("top"));

    // A lone hash leaves no name and counts as a missing address.
    EXPECT_EQ(build(LinkChapter, "#", "x").outcome, LinkResult::MissingAddress);

    // An address that looks external makes buildLink ask first. Passing true as the third argument
    // builds the chapter link anyway, with the English default text.
    LinkSpec s;
    s.type = LinkChapter;
    s.address = "www.x.org";
    EXPECT_EQ(buildLink(s, linkTexts(1)).outcome, LinkResult::AskExternalAddress);
    r = buildLink(s, linkTexts(1), true);
    EXPECT_EQ(r.outcome, LinkResult::Built);
    EXPECT_TRUE(r.html.startsWith(QStringLiteral("<a href=\"#www.x.org\" >\"This is an anchor</a>")));
}

TEST(LinkCode, TypeFromSelection)
{
    // A hash turns a web address into a chapter link, and an @ anywhere makes a mail link even
    // then. The http check is case-sensitive, and a lone @ or plain text gives 0.
    struct Case {
        const char* selection;
        int type;
    } cases[] = {
        {"", 0},
        {"@", 0},
        {"Hello", 0},
        {"http://x.org", LinkWeb},
        {"www.x.org", LinkWeb},
        {"#anchor", LinkChapter},
        {"http://x.org/#a", LinkChapter},
        {"a@b.org", LinkMail},
        {"mailto:x", LinkMail},
        {"http://x.org/#a@b", LinkMail},
        {"HTTP://X.ORG", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(deriveLinkType(c.selection), c.type) << c.selection;
}

TEST(LinkCode, FileAddressReduction)
{
    struct Case {
        const char* address;
        const char* expected;
    } cases[] = {
        {"file:///C:\\web\\pages\\index.htm", "index.htm"},
        {"FILE:///C:/web/pages/index.htm", "/web/pages/index.htm"},
        {"fileserver/a.htm", "fileserver/a.htm"},
        {"http://x.org/file", "http://x.org/file"},
    };
    for (const Case& c : cases) EXPECT_EQ(reduceFileAddress(c.address), QString(c.expected)) << c.address;
}

TEST(LinkCode, GermanTexts)
{
    // Language 0 gives the German texts, while language 2 gives Chapter as the default name.
    const LinkTexts t = linkTexts(0);
    EXPECT_EQ(t.defaultChapterName, QStringLiteral("Kapitel1"));
    EXPECT_EQ(t.chapterTitle, QStringLiteral("Zu Kapitel1"));
    EXPECT_EQ(linkTexts(2).defaultChapterName, QStringLiteral("Chapter"));
}

}  // namespace
