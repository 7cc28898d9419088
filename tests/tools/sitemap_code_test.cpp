/*
 * Tests the sitemap helpers without any window. The XML and HTML builders are checked against
 * golden files, the address and path helpers against tables of cases, the gzip helpers by round
 * trips, and the folder reader and trash mover on a real temporary folder. Builder output uses CR
 * LF between entries, while the golden files use LF, so both sides are normalised before they are
 * compared. When TAVRINO_WRITE_GOLDEN is set, the current output is written as the new golden
 * files.
 */
#include "tools/sitemap_code.h"

#include "support/test_data.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "support/qt_printers.h"


namespace {

// A fixed time keeps the time stamps in both builders' output reproducible.
const QDateTime kNow(QDate(2026, 12, 14), QTime(5, 30, 7), Qt::UTC);

// Root, a subfolder with a blank in its name, a deeper one and one outside the root
// whose name only starts like the root's.
QList<SitemapFolder> sampleFolders()
{
    // Each entry pairs a folder path with the file names it contains; the first entry acts as the
    // root.
    return {
        {"C:\\site", {"index.htm", "a & b.htm", "Grüße Welt.html"}},
        {"C:\\site\\sub dir", {"x.htm"}},
        {"C:\\SITE\\b\\c", {"c#1.htm"}},
        {"C:\\site2\\x", {"y.htm"}},
    };
}

// The texts use CR LF between entries; the golden files are stored with LF.
QString withLf(const QString& text)
{
    // Works on a copy, because QString::replace changes the string it is called on.
    QString t = text;
    return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// TAVRINO_WRITE_GOLDEN=1 writes the current output as the golden file (to be reviewed by hand).
void maybeWriteGolden(const QString& relative, const QString& text)
{
    // Does nothing unless the variable is set; the added final newline is dropped again by
    // trimmed() when the file is read back.
    if (qEnvironmentVariableIsEmpty("TAVRINO_WRITE_GOLDEN")) return;
    QFile f(testDataPath(relative));
    if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8() + "\n");
}

TEST(SitemapCode, XmlGolden)
{
    // The site address has blanks around it, and the golden file fixes how the builder handles
    // them.
    const QString xml = buildSitemapXml(" www.example.com ", sampleFolders(), kNow);
    maybeWriteGolden("tools/sitemap_golden.xml", withLf(xml));
    // After the CR LF pairs are replaced, no CR is left, so CR appears only as part of a CR LF
    // line end.
    EXPECT_FALSE(withLf(xml).contains(QLatin1Char('\r')));
    EXPECT_EQ(withLf(xml), QString::fromUtf8(readTestData("tools/sitemap_golden.xml")).trimmed());
}

TEST(SitemapCode, HtmlGolden)
{
    const QString html = buildSitemapHtml("www.example.com", sampleFolders(), kNow);
    // The page contains a time text, which is stored as {TIME} in the golden file and put back
    // before the comparison.
    maybeWriteGolden("tools/sitemap_golden.html", withLf(html).replace(sitemapHtmlTime(kNow), "{TIME}"));
    QString expected = QString::fromUtf8(readTestData("tools/sitemap_golden.html")).trimmed();
    expected.replace(QStringLiteral("{TIME}"), sitemapHtmlTime(kNow));
    EXPECT_FALSE(withLf(html).contains(QLatin1Char('\r')));
    EXPECT_EQ(withLf(html), expected);
}

TEST(SitemapCode, HostAndHomeOfTheHtmlPage)
{
    struct Case {
        QString site;
        QString title;  // host
        QString home;   // link of the heading and start of every page address
    };
    const Case cases[] = {
        {"www.example.com", "www.example.com", "http://www.example.com"},
        {"http://example.com/", "example.com/", "http://example.com/"},
        {"HTTP://Example.com", "Example.com", "HTTP://Example.com"},
        {"https://example.com", "https://example.com", "https://example.com"},
    };
    for (const Case& c : cases) {
        const QString html = buildSitemapHtml(c.site, {{"/srv/site", {"i.htm"}}}, kNow);
        EXPECT_TRUE(html.contains("<title>Site Map  " + c.title + "</title>")) << c.site.toStdString();
        EXPECT_TRUE(html.contains("<h3><a href=\"" + c.home + "\">" + c.title + "</a></h3>")) << c.site.toStdString();
        QString page = c.home;
        if (!page.endsWith('/')) page += '/';
        EXPECT_TRUE(html.contains("<a href=\"" + page + "i.htm\">i.htm</a>")) << c.site.toStdString();
    }
}

TEST(SitemapCode, RelativePartsAndPaths)
{
    struct Case {
        QString root;
        QString folder;
        QString relative;
    };
    // A trailing separator on the root is ignored, backslash roots match without regard to case
    // while the folder keeps its own case, a folder outside the root is given whole with forward
    // slashes and without a leading slash, and the root itself gives "".
    const Case cases[] = {
        {"C:\\site", "C:\\site\\a", "a"},
        {"C:\\site\\", "C:\\site\\a\\b", "a/b"},
        {"C:\\Site", "c:\\site\\B", "B"},
        {"C:\\", "C:\\a", "a"},
        {"/srv/site", "/srv/site/a/b/", "a/b"},
        {"/srv/site", "/srv/site", ""},
        {"C:\\site", "C:\\site2\\x", "C:/site2/x"},
        {"/srv/site", "/home/u", "home/u"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sitemapRelativePart(c.root, c.folder), c.relative) << c.folder.toStdString();

    // The last suffix of the file name is replaced by .html, or .html is appended when there is
    // none; a dot in a folder name does not count.
    EXPECT_EQ(sitemapHtmlPath("C:/out/map.xml"), "C:/out/map.html");
    EXPECT_EQ(sitemapHtmlPath("/o.d/map"), "/o.d/map.html");
    EXPECT_EQ(sitemapHtmlPath("/o/a.b.xml"), "/o/a.b.html");
    // The gzip path adds a prefix to the file name and keeps the separator style of the input.
    EXPECT_EQ(sitemapGzipPath("C:/out/map.xml"), "C:/out/google_map.xml.gz");
    EXPECT_EQ(sitemapGzipPath("C:\\out\\map.xml"), "C:\\out\\google_map.xml.gz");
}

TEST(SitemapCode, SubmissionAddresses)
{
    EXPECT_EQ(sitemapSubmitBase("  WWW.Example.com "), "http://www.example.com/");
    EXPECT_EQ(sitemapSubmitBase("https://example.com/"), "https://example.com/");
    EXPECT_EQ(sitemapSubmitBase("   "), "");
    // The whole sitemap address is percent-encoded, including ":", "/", "?", "=" and "&".
    EXPECT_EQ(sitemapPingUrl("http://www.example.com/sitemap.xml?a=1&b=2"),
              QString(kSitemapPingPrefix) + "http%3A%2F%2Fwww.example.com%2Fsitemap.xml%3Fa%3D1%26b%3D2");
}

TEST(SitemapCode, GzipRoundTripAndFolderListing)
{
    QByteArray data;
    // 5000 nearly identical lines compress well, so the output has to be smaller than a quarter of
    // the input.
    for (int i = 0; i < 5000; ++i) data += "<url><loc>http://www.example.com/ä" + QByteArray::number(i) + "</loc></url>\r\n";
    const QByteArray gz = gzipBytes(data);
    // 18 bytes is the gzip header of 10 plus its 8-byte trailer; 0x1f 0x8b are the gzip magic
    // bytes.
    ASSERT_GE(gz.size(), 18);
    EXPECT_EQ(quint8(gz[0]), 0x1f);
    EXPECT_EQ(quint8(gz[1]), 0x8b);
    EXPECT_LT(gz.size(), data.size() / 4);
    EXPECT_EQ(gunzipBytes(gz), data);
    EXPECT_EQ(gunzipBytes(gzipBytes({})), QByteArray());
    // Input that is not gzip gives an empty optional, not an empty array.
    EXPECT_FALSE(gunzipBytes("not gzip").has_value());

    QTemporaryDir dir;
    QDir(dir.path()).mkdir("sub");
    for (const char* name : {"b.htm", "A.css", "c d.html"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The listing is sorted by name and leaves out the subfolder.
    EXPECT_EQ(listFolderFiles(dir.path()), (QStringList{"A.css", "b.htm", "c d.html"}));
}

TEST(SitemapFolder, BackupsAreLeftOutAndUnaddressableNamesListedApart)
{
    QTemporaryDir dir;
    // A folder whose name matches the .html pattern, which the listing must not count as a file.
    QDir(dir.path()).mkdir("sub.html");
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    for (const QByteArray& name : {QByteArray("index.html"), QByteArray("index.BAK"), QByteArray("a.html.bak"),
                                   QByteArray(".hidden.html"), QByteArray("Gr\xc3\xbc\xc3\x9f" "e.htm"),
                                   QByteArray("bad\xff" "name.htm")}) {
        // The names are made from raw bytes, so both a valid UTF-8 name and one with an invalid
        // byte reach the disk unchanged.
        std::FILE* raw = std::fopen((folder + name).constData(), "w");  // the raw bytes as the name
        ASSERT_TRUE(raw) << name.constData();
        std::fclose(raw);
    }
    // A named pipe with an .html name, which is left out of the listing.
    ASSERT_EQ(::mkfifo((folder + "pipe.html").constData(), 0600), 0);
    const FolderListing listing = readSitemapFolder(dir.path());
    // Only regular, non-hidden files that are not .bak backups in any letter case are listed.
    EXPECT_EQ(listing.files, (QStringList{QStringLiteral("Grüße.htm"), "index.html"}));
    // The name with the invalid byte goes to a separate list and is shown with the replacement
    // character.
    EXPECT_EQ(listing.unaddressable, QStringList{QStringLiteral("bad\uFFFDname.htm")});
    ::unlink((folder + "bad\xff" "name.htm").constData());  // a name the temporary folder cannot remove
}

TEST(SitemapFolder, TheTrashIsMadeWhereItBelongsNeverInTheWorkingFolder)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("work");
    const QString file = dir.filePath("work/page.html");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    const QString oldCwd = QDir::currentPath();
    // The data location does not exist yet, so moveFileToTrash has to create it.
    qputenv("XDG_DATA_HOME", dir.filePath("home/.local/share").toUtf8());  // not there yet
    QDir::setCurrent(dir.filePath("work"));
    const bool moved = moveFileToTrash(file);
    // The working folder and the environment are restored before the checks, so a failing
    // expectation does not change them for later tests.
    QDir::setCurrent(oldCwd);
    qputenv("XDG_DATA_HOME", oldData);
    EXPECT_TRUE(moved);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(QDir(dir.filePath("work")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    // The file lands in Trash/files under the data location and keeps its name.
    EXPECT_TRUE(QFile::exists(dir.filePath("home/.local/share/Trash/files/page.html")));

    // A data location that cannot be made (a file stands in its way): nothing is moved.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QFile blocker(dir.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A regular file named "blocked" makes the path "blocked/share" impossible to create.
    qputenv("XDG_DATA_HOME", dir.filePath("blocked/share").toUtf8());
    QDir::setCurrent(dir.filePath("work"));
    // When the trash cannot be created, false is returned and the file stays where it was, with
    // nothing new in the working folder.
    EXPECT_FALSE(moveFileToTrash(file));
    QDir::setCurrent(oldCwd);
    qputenv("XDG_DATA_HOME", oldData);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(QDir(dir.filePath("work")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"page.html"});
}

}  // namespace
