/*
 * Tests SaveScripts and RestoreScripts on page text. Saving cuts each script found after the head
 * tag into the store's list and leaves a numbered comment marker in its place, and restoring puts
 * the scripts back by number. Scripts before the head, such as pre, stay in the text.
 */
#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "document/script_store.h"

namespace {
const QString kPage = QStringLiteral(
    "<script>pre</script><html><head><SCRIPT type=\"a\">one\r\n</script></head>"
    "<body><script>two</Script></body></html>");
}  // namespace

TEST(ScriptStore, SaveAndRestoreRoundTrip)
{
    ScriptStore store;
    QString text = kPage;
    const SaveScriptsResult r = SaveScripts(text, store);
    EXPECT_TRUE(r.saved);
    EXPECT_EQ(r.count, 2);
    EXPECT_TRUE(store.ScriptsSaved);
    // Tag case is ignored for both the opening and the closing tag, and markers count from 0 in
    // order of appearance.
    EXPECT_EQ(text, "<script>pre</script><html><head><!--DocScript0--></head><body><!--DocScript1--></body></html>");
    EXPECT_EQ(store.SavedScripts, QStringList({"<SCRIPT type=\"a\">one\r\n</script>", "<script>two</Script>"}));

    EXPECT_EQ(RestoreScripts(text, store), 2);
    EXPECT_EQ(text, kPage);
    EXPECT_FALSE(store.ScriptsSaved);
    EXPECT_TRUE(store.SavedScripts.isEmpty());
}

TEST(ScriptStore, EdgeCases)
{
    ScriptStore store;
    QString noHead = "<body><script>x</script></body>";
    EXPECT_FALSE(SaveScripts(noHead, store).saved);
    EXPECT_FALSE(store.ScriptsSaved);

    // Unmatched "<script": counted, empty entry, no marker.
    QString open = "<head><script>a</script><script>b";
    const SaveScriptsResult r = SaveScripts(open, store);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(open, "<head><!--DocScript0--><script>b");
    EXPECT_EQ(store.SavedScripts, QStringList({"<script>a</script>", ""}));

    // Marker case ignored, doubled markers come back twice, missing ones skipped,
    // marker 1 does not match marker 10, leading zeros are no marker.
    store.SavedScripts = QStringList();
    for (int i = 0; i < 11; ++i) store.SavedScripts << QStringLiteral("S%1").arg(i);
    store.ScriptsSaved = true;
    QString text = "<!--docscript1--> <!--DocScript10--> <!--DocScript1--> <!--DocScript01--> <!--DocScript99-->";
    // This returns 11, the number of stored scripts, though only three markers were replaced.
    EXPECT_EQ(RestoreScripts(text, store), 11);
    EXPECT_EQ(text, "S1 S10 S1 <!--DocScript01--> <!--DocScript99-->");

    QString empty;
    // After the restore above the store is empty, so an empty text gives 0.
    EXPECT_EQ(RestoreScripts(empty, store), 0);
}

TEST(ScriptStore, KeepExistingNumbersNewScriptsAfterTheOldOnes)
{
    ScriptStore store;
    store.ScriptsSaved = true;
    store.SavedScripts = QStringList({"<script>old</script>"});
    QString text = "<head><!--DocScript0--></head><script>new</script>";
    // The third argument keeps the markers already in the text and the old store entry, and
    // numbers the new script after them.
    const SaveScriptsResult r = SaveScripts(text, store, true);
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(text, "<head><!--DocScript0--></head><!--DocScript1-->");
    // Putting back only the new ones keeps the earlier store.
    EXPECT_EQ(RestoreScripts(text, store, 1), 1);
    EXPECT_EQ(text, "<head><!--DocScript0--></head><script>new</script>");
    EXPECT_EQ(store.SavedScripts, QStringList({"<script>old</script>"}));
    EXPECT_TRUE(store.ScriptsSaved);
}
