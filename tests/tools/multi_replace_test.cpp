#include "tools/multi_replace.h"

#include "document/text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "support/qt_printers.h"
#include "support/small_disk.h"

#include <fcntl.h>


namespace {

TEST(FindInText, CasesWordRuleAndStart)
{
    struct Case {
        const char16_t* text;
        const char16_t* needle;
        bool caseSensitive;
        bool wholeWord;
        int start;
        int expected;
    };
    const Case cases[] = {
        {u"abcabc", u"bc", true, false, 1, 2},
        {u"abcabc", u"bc", true, false, 3, 5},
        {u"abcabc", u"bc", true, false, 0, 2},    // start below 1 counts as 1
        {u"abcabc", u"bc", true, false, -5, 2},
        {u"abcabc", u"bc", true, false, 6, -1},
        {u"abc", u"", true, false, 1, -1},
        {u"ABC", u"abc", true, false, 1, -1},
        {u"ABC", u"abc", false, false, 1, 1},
        {u"abc", u"ABC", false, false, 1, 1},
        {u"\u00C4rger", u"\u00E4", false, false, 1, -1},  // only ASCII letters are folded
        {u"\u00E4rger", u"\u00C4", false, false, 1, -1},
        {u"cat.", u"cat", true, true, 1, 1},
        {u"a cat", u"cat", true, true, 1, 3},
        {u"cats", u"cat", true, true, 1, -1},
        {u"cat5", u"cat", true, true, 1, -1},
        {u"_cat", u"cat", true, true, 1, -1},
        {u"[cat", u"cat", true, true, 1, -1},  // the signs between Z and a are word characters
        {u"`cat", u"cat", true, true, 1, -1},
        {u"{cat}", u"cat", true, true, 1, 2},
        {u"caf\u00E9", u"caf", true, true, 1, 1},  // é is not a word character
        {u"cats cat", u"cat", true, true, 1, 6},
        {u"Cats CAT", u"cat", false, true, 1, 6},
        // After a rejected occurrence the search resumes one past its end, so an occurrence
        // starting right at that end is skipped.
        {u"x-.-. ", u"-.", true, true, 1, -1},
        {u"x-. -. ", u"-.", true, true, 1, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindInText(QStringView(c.text), QStringView(c.needle), c.caseSensitive, c.wholeWord, c.start),
                  c.expected)
            << QString::fromUtf16(c.text).toStdString() << " / " << QString::fromUtf16(c.needle).toStdString()
            << " from " << c.start;
    }
}

TEST(MultiReplaceLoop, MatchesAndReplacementsOfOneFile)
{
    struct Case {
        QString text;
        QString search;
        QString replacement;
        bool replace;
        bool all;
        bool wholeWord;
        int matches;
        QString result;  // after replacing (the text itself when search only)
    };
    const Case cases[] = {
        {"abab", "ab", "", false, true, false, 1, "abab"},
        {"ab ab", "ab", "", false, true, false, 1, "ab ab"},
        {"ab  ab", "ab", "", false, true, false, 2, "ab  ab"},
        {"ab  ab  ab", "ab", "", false, false, false, 1, "ab  ab  ab"},
        {"aaaaa", "a", "b", true, true, false, 2, "baaba"},
        {"aaaaa", "a", "b", true, false, false, 1, "baaaa"},
        {"x cat  cat  cat", "cat", "dog", true, true, false, 3, "x dog  dog  dog"},
        {"cat  cat", "cat", "lion", true, true, false, 2, "lion  lion"},
        {"cat  cat", "cat", "", true, true, false, 2, "  "},
        {"cats  cat", "cat", "dog", true, true, true, 1, "cats  dog"},
        {"ab", "ab", "x", true, true, false, 1, "x"},
        {"b", "ab", "x", true, true, false, 0, "b"},
        // The loop stops once the position reaches the last character.
        {"a", "a", "b", true, true, false, 0, "a"},
    };
    for (const Case& c : cases) {
        MultiReplaceOptions o;
        o.search = c.search;
        o.replacement = c.replacement;
        o.replace = c.replace;
        o.all = c.all;
        o.wholeWord = c.wholeWord;
        o.caseSensitive = true;
        const QList<int> positions = findMatchPositions(c.text, o);
        EXPECT_EQ(positions.size(), c.matches) << c.text.toStdString() << " / " << c.search.toStdString();
        const QString result =
            c.replace ? applyReplacements(c.text, positions, int(c.search.size()), c.replacement) : c.text;
        EXPECT_EQ(result, c.result) << c.text.toStdString() << " / " << c.search.toStdString();
    }
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(MultiReplaceFile, KeepsEncodingAndLineBreaks)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        TextFileFormat format;
    };
    const Case cases[] = {
        {"ansi_crlf.htm", {TextEncoding::Ansi, LineBreak::CrLf, {}}},
        {"ansi_lf.htm", {TextEncoding::Ansi, LineBreak::Lf, {}}},
        {"utf8_cr.htm", {TextEncoding::Utf8, LineBreak::Cr, {}}},
        {"utf8bom_crlf.htm", {TextEncoding::Utf8Bom, LineBreak::CrLf, {}}},
        {"utf16le_lf.htm", {TextEncoding::Utf16Le, LineBreak::Lf, {}}},
        {"utf16be_crlf.htm", {TextEncoding::Utf16Be, LineBreak::CrLf, {}}},
    };
    MultiReplaceOptions o;
    o.search = QStringLiteral("Grüße");
    o.replacement = QStringLiteral("Hallo Welt");
    o.replace = true;
    o.all = true;
    for (const Case& c : cases) {
        const QString br = lineBreakText(c.format.lineBreak);
        const QString before = "<p>Grüße" + br + "und  Grüße, café</p>" + br;
        const QString after = "<p>Hallo Welt" + br + "und  Hallo Welt, café</p>" + br;
        const QString path = dir.filePath(c.name);
        writeBytes(path, encodeText(before, c.format));
        const FileOutcome outcome = processFile(path, o);
        EXPECT_EQ(outcome.status, FileOutcome::Status::Matched) << c.name;
        EXPECT_EQ(outcome.matches, 2) << c.name;
        EXPECT_TRUE(outcome.written) << c.name;
        EXPECT_EQ(fileBytes(path), encodeText(after, c.format)) << c.name;
    }
}

// Pure ASCII files are searched as bytes: the outcome must be the one of the decoded text.
TEST(MultiReplaceFile, AsciiFilesGiveTheResultOfTheText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.htm");
    const QString texts[] = {"aaaaa", "Cat cats CAT_ cat. cat\r\ncat", "x NEEDLE needle  Needle\n", "ab  ab  ab"};
    const char* searches[] = {"a", "cat", "needle", "ab", "Grüße"};
    int n = 0;
    for (const QString& text : texts) {
        for (const char* search : searches) {
            for (int flags = 0; flags < 16; ++flags) {
                MultiReplaceOptions o;
                o.search = QString::fromUtf8(search);
                o.replacement = (flags & 8) ? QStringLiteral("longer text") : QStringLiteral("b");
                o.caseSensitive = flags & 1;
                o.wholeWord = flags & 2;
                o.all = flags & 4;
                o.replace = true;
                const QList<int> positions = findMatchPositions(text, o);
                const QString expected = applyReplacements(text, positions, int(o.search.size()), o.replacement);
                writeBytes(path, text.toLatin1());
                const FileOutcome outcome = processFile(path, o);
                EXPECT_EQ(outcome.matches, positions.size()) << n;
                EXPECT_EQ(fileBytes(path), expected.toLatin1()) << n;
                ++n;
            }
        }
    }
}

TEST(MultiReplaceFile, SearchOnlyLeavesFilesAndFailuresAreReported)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.htm");
    writeBytes(path, "one two one\n");
    MultiReplaceOptions o;
    o.search = "one";
    o.replacement = "three";
    o.all = true;
    FileOutcome outcome = processFile(path, o);
    EXPECT_EQ(outcome.matches, 2);
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(fileBytes(path), QByteArray("one two one\n"));

    // A folder cannot be read as a file.
    QDir(dir.path()).mkdir("folder.htm");
    outcome = processFile(dir.filePath("folder.htm"), o);
    EXPECT_EQ(outcome.status, FileOutcome::Status::ReadFailed);
    EXPECT_FALSE(outcome.error.isEmpty());

    // A name too long for the temporary file of the atomic write: readable, not writable
    // (the tests run with every access right, so permissions cannot show this).
    const QString longPath = dir.filePath(QString(250, QLatin1Char('x')) + ".htm");
    writeBytes(longPath, "one\n");
    o.replace = true;
    outcome = processFile(longPath, o);
    EXPECT_EQ(outcome.status, FileOutcome::Status::WriteFailed);
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(fileBytes(longPath), QByteArray("one\n"));
}

TEST(MultiReplaceFolder, FilesBelowMatchPatternsInAllSubfolders)
{
    QTemporaryDir dir;
    QDir d(dir.path());
    d.mkpath("sub/deeper");
    for (const char* name : {"b.htm", "A.HTML", "c.css", "sub/x.htm", "sub/deeper/y.html", "sub/z.txt"})
        writeBytes(dir.filePath(name), "x");
    QStringList expected = {dir.filePath("A.HTML"), dir.filePath("b.htm"), dir.filePath("sub/deeper/y.html"),
                            dir.filePath("sub/x.htm")};
    EXPECT_EQ(filesBelow(dir.path(), "*.htm; *.html").files, expected);
    EXPECT_EQ(filesBelow(dir.path(), "*.css").files, QStringList{dir.filePath("c.css")});
    EXPECT_TRUE(filesBelow(dir.path(), " ; ").files.isEmpty());
}

// A run changes each regular file of the folder once and nothing else: links to files
// inside and outside, a hard link, a FIFO and a linked folder are left out and named.
TEST(MultiReplaceFolder, EachRegularFileOnceByItsRealPathAndNothingOutside)
{
    QTemporaryDir dir;
    QDir d(dir.path());
    d.mkpath("site/sub");
    d.mkpath("outside");
    const QString site = dir.filePath("site");
    writeBytes(dir.filePath("site/a.html"), "foo");
    writeBytes(dir.filePath("outside/o.html"), "foo");
    ASSERT_TRUE(QFile::link(dir.filePath("site/a.html"), dir.filePath("site/sub/to-a.html")));
    ASSERT_TRUE(QFile::link(dir.filePath("outside/o.html"), dir.filePath("site/to-o.html")));
    ASSERT_TRUE(QFile::link(dir.filePath("outside"), dir.filePath("site/linked")));
    ASSERT_TRUE(QFile::link(dir.filePath("gone.html"), dir.filePath("site/dangling.html")));
    ASSERT_EQ(::link(QFile::encodeName(dir.filePath("site/a.html")).constData(),
                     QFile::encodeName(dir.filePath("site/b.html")).constData()), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("site/f.html")).constData(), 0600), 0);

    const FileSelection selection = filesBelow(site, "*.html");
    EXPECT_EQ(selection.files, QStringList{dir.filePath("site/a.html")});
    std::map<QString, SkipReason> skipped;
    for (const SkippedFile& s : selection.skipped) skipped[QDir(site).relativeFilePath(s.path)] = s.reason;
    const std::map<QString, SkipReason> expected = {{"b.html", SkipReason::Duplicate},
                                                    {"dangling.html", SkipReason::Link},
                                                    {"f.html", SkipReason::NotRegular},
                                                    {"sub/to-a.html", SkipReason::Link},
                                                    {"to-o.html", SkipReason::Link}};
    EXPECT_EQ(skipped, expected);

    MultiReplaceOptions o;
    o.search = "foo";
    o.replacement = "foo-bar";
    o.replace = o.all = true;
    const std::atomic<bool> stop{false};
    processFiles(selection.files, o, 4, stop, [](int, const FileOutcome&) {});
    EXPECT_EQ(fileBytes(dir.filePath("site/a.html")), QByteArray("foo-bar"));
    EXPECT_EQ(fileBytes(dir.filePath("outside/o.html")), QByteArray("foo"));

    // Files picked one by one: the same rules, and a folder limits them when given.
    const FileSelection picked = selectRunFiles({dir.filePath("site/sub/to-a.html"), dir.filePath("outside/o.html"),
                                                 dir.filePath("site/../site/a.html"), dir.filePath("missing.html")},
                                                site);
    EXPECT_EQ(picked.files, QStringList{dir.filePath("site/a.html")});
    ASSERT_EQ(picked.skipped.size(), 3);
    EXPECT_EQ(picked.skipped[1].reason, SkipReason::Outside);
    EXPECT_EQ(picked.skipped[2].reason, SkipReason::Missing);
    // A link given to the file work directly is not followed either.
    EXPECT_EQ(processFile(dir.filePath("site/to-o.html"), o).status, FileOutcome::Status::ReadFailed);
    EXPECT_EQ(fileBytes(dir.filePath("outside/o.html")), QByteArray("foo"));
}

MultiReplaceOptions replaceAll(const char* search, const char* replacement)
{
    MultiReplaceOptions o;
    o.search = QString::fromUtf8(search);
    o.replacement = QString::fromUtf8(replacement);
    o.replace = o.all = true;
    return o;
}

// A subfolder swapped for a link between loading the folder and the run: the file
// behind the link, outside the folder, is neither read nor written.
TEST(MultiReplaceFolder, AFolderSwappedForALinkAfterLoadingLeadsNowhere)
{
    QTemporaryDir dir;
    QDir d(dir.path());
    d.mkpath("site/sub");
    d.mkpath("outside");
    writeBytes(dir.filePath("site/sub/p.html"), "foo");
    writeBytes(dir.filePath("outside/p.html"), "foo");
    const FileSelection selection = filesBelow(dir.filePath("site"), "*.html");
    ASSERT_EQ(selection.files, QStringList{dir.filePath("site/sub/p.html")});

    ASSERT_TRUE(d.rename("site/sub", "sub-moved"));
    ASSERT_TRUE(QFile::link(dir.filePath("outside"), dir.filePath("site/sub")));
    for (const bool ascii : {true, false}) {
        SCOPED_TRACE(ascii);
        const FileOutcome outcome = processFile(selection.files[0], replaceAll("foo", ascii ? "bar" : "b\u00e4r"));
        EXPECT_NE(outcome.status, FileOutcome::Status::Matched);
        EXPECT_FALSE(outcome.written);
        EXPECT_FALSE(outcome.error.isEmpty());
        EXPECT_EQ(fileBytes(dir.filePath("outside/p.html")), QByteArray("foo"));
    }
    // The write checks again: a path that leads elsewhere by then is not written.
    WriteOptions options;
    options.realPathOnly = true;
    EXPECT_FALSE(writeFileAtomic(selection.files[0], "bar", nullptr, options));
    EXPECT_EQ(fileBytes(dir.filePath("outside/p.html")), QByteArray("foo"));
    EXPECT_EQ(QDir(dir.filePath("outside")).entryList(QDir::Files | QDir::Hidden), QStringList{"p.html"});
}

TEST(MultiReplaceFolder, NamesThatAreNotUtf8AreListedAsSkipped)
{
    QTemporaryDir dir;
    const QByteArray name = QFile::encodeName(dir.path()) + "/caf\xe9.html";
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    writeBytes(dir.filePath("plain.html"), "x");
    const FileSelection selection = filesBelow(dir.path(), "*.html");
    EXPECT_EQ(selection.files, QStringList{dir.filePath("plain.html")});
    ASSERT_EQ(selection.skipped.size(), 1);
    EXPECT_EQ(selection.skipped[0].reason, SkipReason::NameNotUtf8);
    EXPECT_TRUE(selection.skipped[0].path.startsWith(dir.filePath("caf")));
    ::unlink(name.constData());
}

TEST(MultiReplaceFile, WritingAHardLinkedFileSaysItsOtherNamesKeepTheOldText)
{
    QTemporaryDir dir;
    writeBytes(dir.filePath("a.html"), "foo");
    writeBytes(dir.filePath("single.html"), "foo");
    ASSERT_EQ(::link(QFile::encodeName(dir.filePath("a.html")).constData(),
                     QFile::encodeName(dir.filePath("b.html")).constData()), 0);
    struct Case {
        const char* file;
        MultiReplaceOptions options;
        int otherNames;
    } cases[] = {
        {"single.html", replaceAll("foo", "bar"), 0},
        {"a.html", {QStringLiteral("foo"), QStringLiteral("foo"), false, false, false, true}, 0},  // search only
        {"a.html", replaceAll("foo", "bar"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(processFile(dir.filePath(c.file), c.options).otherNames, c.otherNames);
    }
    EXPECT_EQ(fileBytes(dir.filePath("b.html")), QByteArray("foo"));
}

TEST(MultiReplaceFile, AFullDiskOrAFileTooLargeLeavesTheFileAndSaysWhy)
{
    SmallDisk disk;
    SKIP_WITHOUT_SMALL_DISK(disk);
    for (int i = 0; i < 6; ++i) writeBytes(disk.filePath(QStringLiteral("p%1.html").arg(i)), QByteArray(2000 + i, 'a') + "foo");
    disk.fill();
    for (int i = 0; i < 6; ++i) {
        const QString path = disk.filePath(QStringLiteral("p%1.html").arg(i));
        const FileOutcome outcome = processFile(path, replaceAll("foo", i % 2 ? "bar" : "b\u00e4r"));
        EXPECT_EQ(outcome.status, FileOutcome::Status::WriteFailed) << i;
        EXPECT_FALSE(outcome.error.isEmpty());
        EXPECT_EQ(fileBytes(path), QByteArray(2000 + i, 'a') + "foo");
    }
    disk.unfill();
    // A sparse file far beyond what is read as text: refused, nothing allocated for it.
    const QString huge = disk.filePath("huge.html");
    QFile f(huge);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(qint64(64) << 30));
    f.close();
    const FileOutcome outcome = processFile(huge, replaceAll("foo", "bar"));
    EXPECT_EQ(outcome.status, FileOutcome::Status::ReadFailed);
    EXPECT_EQ(outcome.error, fileTooLargeText());
}

}  // namespace
