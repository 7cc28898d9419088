/*
 * Tests the four-slot recent-files list on its own, with file existence passed in as a lambda over
 * a set. Slot 0 is the top, newest entry, and the paths helper lists every slot's path in that
 * order.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "document/recent_files.h"

namespace {

QStringList paths(const RecentFiles& r)
{
    QStringList out;
    for (int i = 0; i < RecentFiles::kSlots; ++i) out.append(r.slot(i).path);
    return out;
}

}  // namespace

TEST(RecentFiles, FillsFromTheBottomThenShiftsDown)
{
    RecentFiles r;
    EXPECT_FALSE(r.anyVisible());
    r.add("/d/a.html");
    // The first file lands in the bottom slot 3, not slot 0.
    EXPECT_EQ(paths(r), (QStringList{"", "", "", "/d/a.html"}));
    EXPECT_EQ(r.slot(3).name, "a.html");
    EXPECT_TRUE(r.anyVisible());
    r.add("/d/b.html");
    r.add("/d/c.html");
    r.add("/d/d.html");
    EXPECT_EQ(paths(r), (QStringList{"/d/d.html", "/d/c.html", "/d/b.html", "/d/a.html"}));
    r.add("/d/e.html");
    // A fifth add pushes the oldest, a.html, out of slot 3.
    EXPECT_EQ(paths(r), (QStringList{"/d/e.html", "/d/d.html", "/d/c.html", "/d/b.html"}));
}

TEST(RecentFiles, KnownPathInOtherCaseIsNeitherAddedNorMoved)
{
    RecentFiles r;
    r.add("C:\\Web\\Index.html");
    r.add("/d/b.html");
    r.add("c:\\web\\INDEX.HTML");
    // The earlier spelling stays in its slot, and the shown name keeps that spelling too.
    EXPECT_EQ(paths(r), (QStringList{"", "", "/d/b.html", "C:\\Web\\Index.html"}));
    EXPECT_EQ(r.slot(3).name, "Index.html");
}

TEST(RecentFiles, WritesExactlyEightLinesAndClears)
{
    RecentFiles r;
    r.add("/d/a.html");
    r.add("/d/b.html");
    const QStringList lines = r.toLines();
    EXPECT_EQ(lines, (QStringList{"", "", "b.html", "a.html", "", "", "/d/b.html", "/d/a.html"}));
    EXPECT_EQ(fileBytesFromLines(lines), QByteArray("\r\n\r\nb.html\r\na.html\r\n\r\n\r\n/d/b.html\r\n/d/a.html\r\n"));
    r.clear();
    EXPECT_EQ(r.toLines(), QStringList(8));
    EXPECT_EQ(fileBytesFromLines(r.toLines()), QByteArray("\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"));
}

TEST(RecentFiles, LoadDropsVanishedFilesAndCopesWithOddLineCounts)
{
    const QSet<QString> existing = {"/d/a.html", "/d/c.html", "/d/d.html"};
    auto exists = [&](const QString& p) { return existing.contains(p); };
    RecentFiles r;
    r.add("/old.html");

    // Line 5 names a file that is gone: slot 1 empties, the others stay in place.
    r.load({"a.html", "b.html", "", "d", "/d/a.html", "/d/b.html", "/d/c.html", "/d/d.html"}, exists);
    EXPECT_EQ(paths(r), (QStringList{"/d/a.html", "", "/d/c.html", "/d/d.html"}));
    EXPECT_TRUE(r.isEmpty(1));
    EXPECT_EQ(r.slot(2).name, "c.html");  // blank name taken from the path
    // A stored name is kept as written even when it differs from the path's file part.
    EXPECT_EQ(r.slot(3).name, "d");

    // Fewer lines: missing paths make empty slots; more lines: the rest is ignored.
    r.load({"a.html", "x", "y", "z", "/d/a.html"}, exists);
    EXPECT_EQ(paths(r), (QStringList{"/d/a.html", "", "", ""}));
    EXPECT_TRUE(r.isEmpty(1));
    r.load({"", "", "", "", "", "", "", "/d/c.html", "/d/d.html", "junk"}, exists);
    EXPECT_EQ(paths(r), (QStringList{"", "", "", "/d/c.html"}));
    r.load({}, exists);
    EXPECT_FALSE(r.anyVisible());
}

TEST(RecentFiles, FileBytesKeepPathsThatAnsiCannotHold)
{
    const QStringList lines = {"\u00e4.html", "\u65e5\u672c.html"};
    // The second name has characters no single-byte code page holds, yet the bytes must still read
    // back as the same lines.
    EXPECT_EQ(fileBytesFromLines({"\u00e4"}), QByteArray("\xe4\r\n"));
    EXPECT_EQ(linesFromFileBytes(fileBytesFromLines(lines)), lines);
    // A last line without CRLF is still read.
    EXPECT_EQ(linesFromFileBytes(QByteArray("\xe4\r\nb")), (QStringList{"\u00e4", "b"}));
    // fileNamePart splits on either slash kind, and a bare name comes back whole.
    EXPECT_EQ(RecentFiles::fileNamePart("C:\\a\\b.htm"), "b.htm");
    EXPECT_EQ(RecentFiles::fileNamePart("/a/b.htm"), "b.htm");
    EXPECT_EQ(RecentFiles::fileNamePart("b.htm"), "b.htm");
}
