/*
 * Checks the text transforms: joining lines, adding line breaks after tags, removing hyphens,
 * ASCII-only case changes, entities, JavaScript strings and comments. It also checks
 * RemoveLineFeeds with the ScriptStore that SaveScripts fills and RestoreScripts reads back into a
 * page. ScriptsSaved in the store tells whether scripts saved earlier are still held for
 * restoring.
 */
#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "commands/transform_text.h"

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
}  // namespace

TEST(LineFeeds, JoinKeepsNothingButCollapsesBlanks)
{
    EXPECT_EQ(JoinLines("Hello\r\nWorld"), "HelloWorld");
    EXPECT_EQ(JoinLines("a  \r\n  b"), "a b");
    EXPECT_EQ(JoinLines("a" + QString(65, ' ') + "b"), "a  b");
    EXPECT_EQ(JoinLines("a\nb", "\n"), "ab");
}

TEST(LineFeeds, InsertBreaksAfterTagsButKeepsTheHead)
{
    // A break follows each tag, but none is put between the tags inside the head. The uppercase
    // HEAD is recognised too.
    EXPECT_EQ(InsertLineFeeds("<p>x</p>"), "<p>\r\nx</p>\r\n");
    EXPECT_EQ(InsertLineFeeds("<html><HEAD><title>t</title></head><body>b</body>"),
              "<html>\r\n<HEAD><title>t</title></head>\r\n<body>\r\nb</body>\r\n");
}

TEST(RemoveHyphenation, DeletesOnlySoftLineHyphens)
{
    struct Case {
        const char* text;
        const char* expected;
        // count is the number of hyphens removed, so "a--b" loses one of its two hyphens and
        // counts 1.
        int count;
    } cases[] = {
        {"<body>Silben-trennung face-to-face Know-how know-how E-Mail <a href=\"x-y\">z</a>",
         "<body>Silbentrennung face-to-face Know-how knowhow E-Mail <a href=\"x-y\">z</a>", 2},
        {"pre-fix <body>a-b", "pre-fix <body>ab", 1},               // before <body untouched
        {"no body a-b", "no body ab", 1},                           // no <body: whole text
        {"<body><a title=\"a-b\">", "<body><a title=\"ab\">", 1},   // last tag: no "<" after it
        {"<body>{ x-y }{<p>", "<body>{ x-y }{<p>", 0},              // brace block
        {"<body>{ x-y }<p>", "<body>{ xy }<p>", 1},                 // no "{" after it: not inside
        {"<body>state-of-the-art www.my-host.de", "<body>state-of-the-art www.my-host.de", 0},
        {"<body>ä-b a-ä a-1 a- b a-B", "<body>äb a-ä a-1 a- b a-B", 1},
        {"<body>a--b", "<body>a-b", 1},
    };
    // count is preset to -1 so that a call which leaves it unset fails the check.
    for (const Case& c : cases) {
        int count = -1;
        EXPECT_EQ(RemoveHyphenation(u(c.text), &count), u(c.expected)) << c.text;
        EXPECT_EQ(count, c.count) << c.text;
    }
}

TEST(Transforms, CaseEntitiesCodesStringsComments)
{
    // Only ASCII letters change case; Ä, ä and ß stay as they are.
    EXPECT_EQ(UpperToLower(u("ÄBC")), u("Äbc"));
    EXPECT_EQ(LowerToUpper(u("äbcß")), u("äBCß"));
    EXPECT_EQ(ReplaceSpecialChars(u("Größe €©® ÄÖÜ")), u("Gr&ouml;&szlig;e &euro;&copy;&reg; &Auml;&Ouml;&Uuml;"));
    EXPECT_EQ(CharacterCode(u("ä")), "&#228;");
    // Only the first character is coded, as a decimal entity.
    EXPECT_EQ(CharacterCode("abc"), "&#97;");
    EXPECT_EQ(CharacterCode(""), "");
    // Each line is trimmed and quoted, and lines are joined with '+' and a CRLF. A blank line
    // inside gives '', and text made only of blanks gives an empty result.
    EXPECT_EQ(JavaScriptString("  Hello\r\nWorld\r\n"), "'Hello'+\r\n'World';");
    EXPECT_EQ(JavaScriptString("a\n\nb"), "'a'+\r\n''+\r\n'b';");
    EXPECT_EQ(JavaScriptString(" \r\n  "), "");
    // Only the first comment loses its markers and the blanks inside them.
    EXPECT_EQ(RemoveCommentText("<!-- a --> <!-- b -->"), "a <!-- b -->");
    EXPECT_EQ(CommentText("x"), "<!-- x -->");
    EXPECT_EQ(ScriptBlockText(), "<script type=\"text/javascript\">\r\n\r\n</script>");
}

TEST(RemoveLineFeeds, KeepsHeadAndScriptLines)
{
    ScriptStore store;
    SaveScriptsResult saved;
    const QString page = "<html><head>\r\n<title>t</title>\r\n</head><body>a\r\nb<script>\r\nx\r\n</script>\r\n</body>";
    EXPECT_EQ(RemoveLineFeeds(page, store, kCrLf, &saved),
              "<html><head>\r\n<title>t</title>\r\n</head><body>ab<script>\r\nx\r\n</script></body>");
    EXPECT_EQ(saved.count, 1);
    // saved.count reports the one script kept, yet ScriptsSaved in the store is false afterwards.
    EXPECT_FALSE(store.ScriptsSaved);

    // Without a head the scripts are flattened with the rest and nothing is saved.
    EXPECT_EQ(RemoveLineFeeds("<body>a\r\n<script>\r\nx</script>", store, kCrLf, &saved), "<body>a<script>x</script>");
    EXPECT_FALSE(saved.saved);
}

TEST(RemoveLineFeeds, KeepsScriptsSavedEarlier)
{
    ScriptStore store;
    QString page = "<head></head><body>\r\n<script>\r\nold\r\n</script>\r\n</body>";
    SaveScripts(page, store);
    page += "<script>\r\nnew\r\n</script>\r\n";
    const QString joined = RemoveLineFeeds(page, store);
    // The script saved earlier stays a placeholder, while the script added later keeps its own
    // line breaks; the break after it is dropped.
    EXPECT_EQ(joined, "<head></head><body><!--DocScript0--></body><script>\r\nnew\r\n</script>");
    ASSERT_EQ(store.SavedScripts.size(), 1);
    EXPECT_TRUE(store.ScriptsSaved);
    QString restored = joined;
    RestoreScripts(restored, store);
    EXPECT_EQ(restored, "<head></head><body><script>\r\nold\r\n</script></body><script>\r\nnew\r\n</script>");
}
