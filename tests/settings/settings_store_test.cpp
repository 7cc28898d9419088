/*
 * Tests the settings store: the additive byte cipher and how it tells plain text from enciphered
 * text, reading and writing the line-based settings file, the loader that turns lines into typed
 * settings with defaults and screen limits, the session writer that merges values into existing
 * lines, copying of the shipped settings file, and the separate session-state file with its
 * screen-fit check. Helpers read and write whole files and build a blank nineteen-line file, and
 * the table tests overwrite one line of it at a time. The permission test uses an inotify watch to
 * show that no mode change happens after a file appears.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include "document/recent_files.h"
#include "settings/data_folder.h"
#include "settings/session_state.h"
#include "settings/settings_store.h"
#include "support/small_disk.h"
#include "support/test_data.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace SettingsStore;

namespace {

// Returns an empty array when the file can't be opened, so a missing file compares equal to an
// empty one.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper only returns from this helper when it fails; the calling test goes
// on running.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// One empty string for each line index 0 to 18 that the loader reads; a blank line exercises each
// field's blank-value handling.
QStringList nineteen()
{
    QStringList lines;
    for (int i = 0; i < 19; ++i) lines.append(QString());
    return lines;
}

}  // namespace

// 512 bytes hold every byte value twice, so each value meets several key positions; the last check
// runs the one-argument forms both ways.
TEST(SettingsCipher, RoundTripsEveryByteValue)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i) all.append(char(i));
    all += all;
    const QByteArray enc = encipher(all, "moqu");
    EXPECT_NE(enc, all);
    EXPECT_EQ(decipher(enc, "moqu"), all);
    EXPECT_EQ(decipher(encipher(all)), all);
}

TEST(SettingsCipher, AddsKeyBytesModulo256WithKeyPositionFromStart)
{
    // 'A' + 'm' = 65 + 109, 0xFF + 'o' wraps, the key restarts after four bytes.
    const QByteArray enc = encipher(QByteArray("A\xFF\r\nA", 5), "moqu");
    ASSERT_EQ(enc.size(), 5);
    EXPECT_EQ(quint8(enc[0]), 174);
    EXPECT_EQ(quint8(enc[1]), (0xFF + 'o') % 256);
    EXPECT_EQ(quint8(enc[2]), 13 + 'q');
    EXPECT_EQ(quint8(enc[3]), 10 + 'u');
    EXPECT_EQ(quint8(enc[4]), 174);
    // cipherKey reports the same four bytes that were passed explicitly above.
    EXPECT_EQ(cipherKey(), QByteArray("moqu"));
}

// The test checks that for this printable sample no sum lands on CR, LF or NUL, so the enciphered
// file has no line breaks and no NUL byte.
TEST(SettingsCipher, PrintableTextEnciphersToOneLineWithoutNul)
{
    const QByteArray plain = readTestData("settings/plain_19.ini");
    ASSERT_FALSE(plain.isEmpty());
    const QByteArray enc = encipher(plain);
    EXPECT_FALSE(enc.contains('\r'));
    EXPECT_FALSE(enc.contains('\n'));
    EXPECT_FALSE(enc.contains('\0'));
}

TEST(SettingsCipher, IsEncipheredTellsPlainFromEnciphered)
{
    const QByteArray plainFile = readTestData("settings/plain_19.ini");
    const QByteArray garbage = readTestData("settings/garbage.bin");
    struct Case {
        const char* what;
        QString text;
        bool enciphered;
    };
    // Empty and whitespace-only text counts as plain, because nothing is counted on either side.
    // Umlauts count as not printable. For the ignored-sequence case, skipping the blanks, the tab,
    // EXE and exe leaves a, b, ä and ö: 2 printable of 4 counted, which is below round(4 / 1.4) =
    // 3.
    const Case cases[] = {
        {"empty", QString(), false},
        {"plain settings file", QString::fromLatin1(plainFile), false},
        {"enciphered settings file", QString::fromLatin1(encipher(plainFile)), true},
        {"only blanks and breaks", QStringLiteral(" \r\n\t \r\n"), false},
        {"plain with a few umlauts", QStringLiteral("Schriftgr\u00f6\u00dfe\r\nM\u00fcller\r\nfalse\r\n"), false},
        {"nothing printable", QStringLiteral("\u00e4\u00f6\u00fc\u00df\u00b5"), true},
        // 5 printable of 8: 5 >= round(8 / 1.4) = 6? no, 5 < 6 -> enciphered.
        {"five of eight printable", QStringLiteral("abcde\u00e4\u00f6\u00fc"), true},
        // 6 printable of 8: not below 6 -> plain.
        {"six of eight printable", QStringLiteral("abcdef\u00e4\u00f6"), false},
        // Blanks, tabs and the ignored sequence count for neither side.
        {"blanks and sequence ignored", QStringLiteral("ab  \tEXE exe\u00e4\u00f6"), true},
        {"binary garbage", QString::fromLatin1(garbage), true},
    };
    for (const Case& c : cases) EXPECT_EQ(IsEnciphered(c.text), c.enciphered) << c.what;
}

// The reader deciphers when needed, so both forms of one file give the same lines.
TEST(SettingsFile, ReadsPlainAndEncipheredFilesAlike)
{
    QTemporaryDir dir;
    const QByteArray plain = readTestData("settings/plain_19.ini");
    const QString plainPath = dir.filePath("plain.ini");
    const QString encPath = dir.filePath("enc.ini");
    writeAll(plainPath, plain);
    writeAll(encPath, encipher(plain));
    const auto a = ReadSettingsLines(plainPath);
    const auto b = ReadSettingsLines(encPath);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);
    ASSERT_EQ(a->size(), 19);
    EXPECT_EQ(a->at(0), "Consolas");
    EXPECT_EQ(a->at(4), "s3cret pass");
    // Spaces inside a line are kept as stored; the loader trims them later.
    EXPECT_EQ(a->at(11), "16711680; 8421504 ;128");
    EXPECT_EQ(a->at(18), "false");
    // A missing file gives no value at all, not an empty list. An empty list means a file that
    // exists but is empty.
    EXPECT_FALSE(ReadSettingsLines(dir.filePath("missing.ini")).has_value());
}

// Writing always enciphers. The round trip must keep umlauts, the euro sign and Cyrillic text, and
// it must keep an empty line.
TEST(SettingsFile, WritesEncipheredOwnerOnlyAndReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Tagsmith.ini");
    const QStringList lines = {QStringLiteral("Courier New"), QStringLiteral("10"), QString(),
                               QStringLiteral("M\u00fcller \u20ac"), QStringLiteral("\u041f\u0430\u0440\u043e\u043b\u044c")};
    ASSERT_TRUE(WriteSettingsLines(path, lines));
    const QByteArray bytes = readAll(path);
    // 11 + 2 + 2 + 2 = 17 bytes cover the first two lines and their CRLF breaks, so lines are
    // joined with CRLF.
    EXPECT_EQ(decipher(bytes).left(17), QByteArray("Courier New\r\n10\r\n"));
    EXPECT_TRUE(IsEnciphered(QString::fromLatin1(bytes)));
    // No group or other bit may be set, for reading or for writing.
    EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther
                                               | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    const auto back = ReadSettingsLines(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, lines);
}

// The names in a folder whose mode was changed after they appeared (seen by inotify).
class ModeChanges {
public:
    // The watch is non-blocking, so names() drains the events already queued and returns when read
    // has nothing more. IN_ATTRIB reports mode changes.
    explicit ModeChanges(const QString& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_ATTRIB);
    }
    // The descriptor is owned here and is closed only in the destructor.
    ~ModeChanges() { ::close(fd_); }
    // Each record is an inotify_event header followed by e->len name bytes. An event with len 0
    // concerns the watched folder itself.
    QStringList names() const
    {
        QStringList out;
        // alignas lets the first record be read in place. The kernel pads each name so that the
        // next record stays aligned.
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                // A file still without a name (O_TMPFILE) shows as "#" and its number:
                // nobody else can open it yet.
                if (e->len == 0 || e->name[0] != '#') out.append(e->len ? QString::fromUtf8(e->name) : QStringLiteral("(folder)"));
                p += sizeof(inotify_event) + e->len;
            }
        }
        return out;
    }

private:
    int fd_;
};

// umask(0) removes the process mask, so a file created with a wide mode would stay wide. The only
// way the final 0600 could then appear with no observed mode change is creation with 0600.
TEST(SettingsFile, IsOwnerOnlyFromTheMomentItExists)
{
    // Neither a new file nor one replacing a file others could read is made readable by
    // others first and narrowed afterwards, whatever the process's file mode mask.
    const mode_t mask = ::umask(0);
    QTemporaryDir dir;
    const QString path = dir.filePath("Tagsmith.ini");
    for (const bool existed : {false, true}) {
        SCOPED_TRACE(existed);
        // The chmod runs before the watch below exists, so only the write's own mode changes can
        // show up.
        if (existed) ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
        const ModeChanges changes(dir.path());
        ASSERT_TRUE(WriteSettingsLines(path, {QStringLiteral("secret")}));
        // An empty list means no named file in the folder had its mode changed. Unnamed O_TMPFILE
        // files are skipped by names().
        EXPECT_EQ(changes.names(), QStringList());
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
    // The settings file shipped beside the program, readable by all, is copied the same way.
    QTemporaryDir program;
    ASSERT_TRUE(QFile::copy(path, program.filePath("Tagsmith.ini")));
    ASSERT_EQ(::chmod(QFile::encodeName(program.filePath("Tagsmith.ini")).constData(), 0444), 0);
    QTemporaryDir data;
    const ModeChanges changes(data.path());
    // The source is 0444, readable by everyone, yet the copy must appear as 0600 with identical
    // bytes and no later chmod.
    ASSERT_TRUE(copyShippedSettings(data.path(), program.path()));
    EXPECT_EQ(changes.names(), QStringList());
    struct stat copied {};
    ASSERT_EQ(::stat(QFile::encodeName(data.filePath("Tagsmith.ini")).constData(), &copied), 0);
    EXPECT_EQ(copied.st_mode & 0777, 0600u);
    EXPECT_EQ(readAll(data.filePath("Tagsmith.ini")), readAll(path));
    ::umask(mask);
}

// SmallDisk gives a tiny filesystem, and the test is skipped where none is available.
TEST(SettingsFile, AFullDiskKeepsTheOldFile)
{
    SmallDisk disk;
    SKIP_WITHOUT_SMALL_DISK(disk);
    const QString path = disk.filePath("Tagsmith.ini");
    QStringList lines = nineteen();
    // FtpPassword is a line index, used here to pick one entry of the list.
    lines[FtpPassword] = QStringLiteral("kept");
    ASSERT_TRUE(WriteSettingsLines(path, lines));
    disk.fill();
    lines[FtpPassword] = QStringLiteral("new");
    // The write into a full disk must report failure, and the earlier content must still read back
    // whole.
    EXPECT_FALSE(WriteSettingsLines(path, lines));
    ASSERT_TRUE(ReadSettingsLines(path).has_value());
    EXPECT_EQ(ReadSettingsLines(path)->value(FtpPassword), QStringLiteral("kept"));
}

// Each character becomes one byte in the Windows-1252 code page, the euro sign as 0x80 included,
// and CRLF follows the line.
TEST(SettingsFile, WindowsAnsiTextStaysOneBytePerCharacter)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Tagsmith.ini");
    ASSERT_TRUE(WriteSettingsLines(path, {QStringLiteral("Gr\u00f6\u00dfe \u20ac")}));
    EXPECT_EQ(decipher(readAll(path)), QByteArray("Gr\xf6\xdf" "e \x80\r\n"));
}

// CRLF, a lone LF and a lone CR each end a line, and trailing text with no break is still a line.
// An empty file gives an empty list with a value.
TEST(SettingsFile, SplitsLastLineWithoutBreakAndHandEditedBreaks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.ini");
    writeAll(path, "a\r\nb\nc\rd");
    EXPECT_EQ(ReadSettingsLines(path).value(), (QStringList{"a", "b", "c", "d"}));
    writeAll(path, "");
    EXPECT_TRUE(ReadSettingsLines(path).value().isEmpty());
}

// The writer does not create missing folders.
TEST(SettingsFile, WriteIntoMissingFolderFails)
{
    QTemporaryDir dir;
    EXPECT_FALSE(WriteSettingsLines(dir.filePath("no/such/folder/Tagsmith.ini"), {"x"}));
}

// With no file, the FTP user and password are cleared and the login mode, charset and client take
// their defaults. Fields with no default, such as ExternalBrowser and Reserved12, keep the current
// values. The optional editor and window values stay unset so that the caller keeps its own.
TEST(SettingsLoader, MissingFileAppliesOnlyDefaults)
{
    AppSettings current;
    current.FtpUser = "old";
    current.FtpPassword = "old";
    current.FtpLoginMode = "UserLogin";
    current.HtmlCharset = "UTF-8";
    current.ExternalBrowser = "/bin/browser";
    current.FtpClient = "x";
    current.Reserved12 = "kept";
    const LoadedSettings de = loadSettings(std::nullopt, current, {1920, 1080}, "Deutsch (Deutschland)");
    EXPECT_FALSE(de.fileFound);
    EXPECT_EQ(de.uiLanguage, 0);
    EXPECT_EQ(de.settings.FtpUser, "");
    EXPECT_EQ(de.settings.FtpPassword, "");
    EXPECT_EQ(de.settings.FtpLoginMode, "Anonymous");
    EXPECT_EQ(de.settings.HtmlCharset, "ISO-8859-1");
    EXPECT_EQ(de.settings.FtpClient, "explorer.exe");
    EXPECT_EQ(de.settings.ExternalBrowser, "/bin/browser");
    EXPECT_EQ(de.settings.Reserved12, "kept");
    EXPECT_FALSE(de.fontName || de.fontSize || de.lineNumbers || de.windowHeight);
    // The language index comes from the system language name. The German names tested give 0 in
    // either case, and "English" gives 1.
    EXPECT_EQ(loadSettings(std::nullopt, current, {1920, 1080}, "English").uiLanguage, 1);
    EXPECT_EQ(loadSettings(std::nullopt, current, {1920, 1080}, "deutsch").uiLanguage, 0);
}

// A full plain file sets every field. Colours 2 to 4 come from the one line with spaces around its
// semicolons.
TEST(SettingsLoader, PlainFileGivesEveryValue)
{
    const QStringList lines = linesFromFileBytes(readTestData("settings/plain_19.ini"));
    const LoadedSettings s = loadSettings(lines, AppSettings(), {1920, 1080}, "Deutsch");
    EXPECT_TRUE(s.fileFound);
    EXPECT_EQ(s.fontName.value(), "Consolas");
    EXPECT_EQ(s.fontSize.value(), 12);
    EXPECT_FALSE(s.lineNumbers.value());
    EXPECT_EQ(s.settings.FtpUser, "webuser");
    EXPECT_EQ(s.settings.FtpPassword, "s3cret pass");
    EXPECT_EQ(s.settings.FtpServer, "ftp.example.org/htdocs");
    EXPECT_EQ(s.settings.FtpLoginMode, "UserLogin");
    EXPECT_EQ(s.settings.HtmlCharset, "UTF-8");
    EXPECT_EQ(s.settings.ExternalBrowser, "/usr/bin/firefox");
    EXPECT_EQ(s.colors[0].value(), 255);
    EXPECT_EQ(s.colors[1].value(), 32768);
    EXPECT_EQ(s.colors[2].value(), 16711680);
    EXPECT_EQ(s.colors[3].value(), 8421504);
    EXPECT_EQ(s.colors[4].value(), 128);
    EXPECT_EQ(s.settings.Reserved12, "r12");
    EXPECT_EQ(s.settings.Reserved14, "r14");
    EXPECT_EQ(s.uiLanguage, 1);
    EXPECT_EQ(s.windowHeight.value(), 700);
    EXPECT_EQ(s.windowWidth.value(), 900);
    EXPECT_EQ(s.settings.FtpClient, "filezilla");
    EXPECT_EQ(s.settings.Reserved18, "false");
}

TEST(SettingsLoader, TableOfSingleLines)
{
    struct Case {
        const char* what;
        int line;
        QString value;
        std::function<void(const LoadedSettings&)> check;
    };
    // The screen is 1920x1080 and the system language is German. Window sizes are stored as
    // height;width.
    const Case cases[] = {
        {"window larger than the screen", WindowSize, "5000;5000",
         [](const LoadedSettings& s) {
             // A size at or above the screen becomes the screen size minus 50: 1080 gives 1030 and
             // 1920 gives 1870.
             EXPECT_EQ(s.windowHeight.value(), 1030);
             EXPECT_EQ(s.windowWidth.value(), 1870);
         }},
        {"window exactly the screen", WindowSize, " 1080 ; 1920 ",
         [](const LoadedSettings& s) {
             // A size exactly equal to the screen is also reduced, and spaces around the fields
             // are trimmed.
             EXPECT_EQ(s.windowHeight.value(), 1030);
             EXPECT_EQ(s.windowWidth.value(), 1870);
         }},
        {"window width not a number", WindowSize, "600;wide",
         [](const LoadedSettings& s) {
             // A bad width drops only the width. A bad height drops both values.
             EXPECT_EQ(s.windowHeight.value(), 600);
             EXPECT_FALSE(s.windowWidth);
         }},
        {"window height not a number", WindowSize, "high;600",
         [](const LoadedSettings& s) { EXPECT_FALSE(s.windowHeight || s.windowWidth); }},
        {"window one field", WindowSize, "600",
         [](const LoadedSettings& s) {
             // A single field is taken as the height.
             EXPECT_EQ(s.windowHeight.value(), 600);
             EXPECT_FALSE(s.windowWidth);
         }},
        {"value colour then empty field", ValueCommentEntityColors, "255;;65280",
         [](const LoadedSettings& s) {
             // Colours 2 to 4 share one line, and an empty field stops the fields after it.
             EXPECT_EQ(s.colors[2].value(), 255);
             EXPECT_FALSE(s.colors[3] || s.colors[4]);
         }},
        {"two colour fields", ValueCommentEntityColors, "1;2",
         [](const LoadedSettings& s) {
             // Two fields fill colours 2 and 3 and leave colour 4 unset.
             EXPECT_EQ(s.colors[3].value(), 2);
             EXPECT_FALSE(s.colors[4]);
         }},
        {"bad keyword colour stops all colours", KeywordColor, "red",
         [](const LoadedSettings& s) {
             // The colours load as a chain, so a bad first colour leaves all five unset.
             for (const auto& c : s.colors) EXPECT_FALSE(c);
         }},
        {"line numbers FALSE in capitals", LineNumbers, "FALSE",
         [](const LoadedSettings& s) { EXPECT_TRUE(s.lineNumbers.value()); }},
        {"line numbers false", LineNumbers, "false",
         [](const LoadedSettings& s) { EXPECT_FALSE(s.lineNumbers.value()); }},
        {"font size not a number", EditorFontSize, "12pt",
         [](const LoadedSettings& s) { EXPECT_FALSE(s.fontSize); }},
        {"font size zero", EditorFontSize, "0", [](const LoadedSettings& s) { EXPECT_FALSE(s.fontSize); }},
        {"language 0", UiLanguage, "0", [](const LoadedSettings& s) { EXPECT_EQ(s.uiLanguage, 0); }},
        {"language 2 is English", UiLanguage, "2", [](const LoadedSettings& s) { EXPECT_EQ(s.uiLanguage, 1); }},
        {"language not a number follows the system", UiLanguage, "en",
         [](const LoadedSettings& s) { EXPECT_EQ(s.uiLanguage, 0); }},
        {"blank charset", HtmlCharset, "  ",
         [](const LoadedSettings& s) { EXPECT_EQ(s.settings.HtmlCharset, "ISO-8859-1"); }},
        {"login mode taken as stored", FtpLoginMode, "",
         [](const LoadedSettings& s) { EXPECT_EQ(s.settings.FtpLoginMode, ""); }},
        {"client trimmed", FtpClient, "  nautilus \t",
         [](const LoadedSettings& s) { EXPECT_EQ(s.settings.FtpClient, "nautilus"); }},
        {"reserved trimmed", Reserved13, "  x y ",
         [](const LoadedSettings& s) { EXPECT_EQ(s.settings.Reserved13, "x y"); }},
        {"line 18 other text", Reserved18, "no",
         [](const LoadedSettings& s) { EXPECT_EQ(s.settings.Reserved18, "true"); }},
    };
    // Each case starts from a blank file, so every other field takes its blank-line result.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList lines = nineteen();
        lines[c.line] = c.value;
        c.check(loadSettings(lines, AppSettings(), {1920, 1080}, "Deutsch"));
    }
}

TEST(SettingsLoader, ShortAndEmptyFilesLoadWhatTheyHave)
{
    // An 18-line file (as the settings dialog writes it) has no line 18.
    AppSettings current;
    current.Reserved18 = "false";
    QStringList eighteen = nineteen().mid(0, 18);
    EXPECT_EQ(loadSettings(eighteen, current, {1920, 1080}, "English").settings.Reserved18, "true");

    // An empty list is a found but empty file, unlike a missing one. Line numbers turn on,
    // defaults apply, and the language follows the system name.
    const LoadedSettings empty = loadSettings(QStringList(), current, {1920, 1080}, "English");
    EXPECT_TRUE(empty.fileFound);
    EXPECT_TRUE(empty.lineNumbers.value());
    EXPECT_EQ(empty.settings.HtmlCharset, "ISO-8859-1");
    EXPECT_EQ(empty.settings.FtpClient, "explorer.exe");
    EXPECT_EQ(empty.uiLanguage, 1);
    EXPECT_FALSE(empty.fontName || empty.windowHeight);
}

// Garbage bytes are still read as lines. The zero screen and the empty system name must not break
// loading, and FtpClient must still get a non-empty value.
TEST(SettingsLoader, GarbageFileNeverBreaksTheLoader)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Tagsmith.ini");
    writeAll(path, readTestData("settings/garbage.bin"));
    const auto lines = ReadSettingsLines(path);
    ASSERT_TRUE(lines);
    const LoadedSettings s = loadSettings(lines, AppSettings(), {0, 0}, QString());
    EXPECT_TRUE(s.fileFound);
    EXPECT_FALSE(s.settings.FtpClient.isEmpty());
}

TEST(SessionWriter, KeepsUnknownLinesAndPutsInLanguageAndSize)
{
    AppSettings current;
    current.Reserved12 = " a ";
    current.Reserved13 = "b";
    current.Reserved14 = "not written";
    current.Reserved18 = "false";
    const QStringList file25 = linesFromFileBytes(readTestData("settings/lines_25.ini"));
    ASSERT_EQ(file25.size(), 25);
    // The arguments are the existing lines, the settings, the language, the height and the width.
    // That is why 768 and 1024 come out as "768;1024".
    const QStringList out = sessionSettingsLines(file25, current, 0, 768, 1024);
    ASSERT_EQ(out.size(), 25);
    // Reserved12 is trimmed on the way out. Reserved14 keeps the file's text rather than the
    // current value.
    EXPECT_EQ(out[12], "a");
    EXPECT_EQ(out[13], "b");
    EXPECT_EQ(out[14], "r14");
    EXPECT_EQ(out[15], "0");
    EXPECT_EQ(out[16], "768;1024");
    EXPECT_EQ(out[18], "false");
    EXPECT_EQ(out.mid(19), file25.mid(19));
    EXPECT_EQ(out.mid(0, 12), file25.mid(0, 12));
    EXPECT_EQ(out[17], file25[17]);

    const QStringList fromNothing = sessionSettingsLines({}, AppSettings(), 1, 600, 800);
    ASSERT_EQ(fromNothing.size(), 19);
    EXPECT_EQ(fromNothing[0], " ");
    EXPECT_EQ(fromNothing[14], " ");
    EXPECT_EQ(fromNothing[17], " ");
    EXPECT_EQ(fromNothing[18], "true");
}

// The copy is byte for byte, so it stays plain. It happens only while the data folder has no
// settings file.
TEST(SessionWriter, PlainShippedFileComesBackEnciphered)
{
    QTemporaryDir data;
    QTemporaryDir program;
    writeAll(QDir(program.path()).filePath("Tagsmith.ini"), readTestData("settings/plain_19.ini"));
    ASSERT_TRUE(copyShippedSettings(data.path(), program.path()));
    const QString path = QDir(data.path()).filePath("Tagsmith.ini");
    EXPECT_EQ(readAll(path), readTestData("settings/plain_19.ini"));
    // Never twice: the data folder's file wins from now on.
    EXPECT_FALSE(copyShippedSettings(data.path(), program.path()));

    const auto lines = ReadSettingsLines(path);
    ASSERT_TRUE(lines);
    const LoadedSettings s = loadSettings(lines, AppSettings(), {1920, 1080}, "English");
    // A load followed by a session write changes only the encoding. The deciphered bytes match the
    // shipped file exactly.
    ASSERT_TRUE(WriteSettingsLines(path, sessionSettingsLines(*lines, s.settings, s.uiLanguage, 700, 900)));
    EXPECT_TRUE(IsEnciphered(QString::fromLatin1(readAll(path))));
    EXPECT_EQ(decipher(readAll(path)), readTestData("settings/plain_19.ini"));
}

// With no shipped file, the copy reports false and creates nothing.
TEST(SessionWriter, NoShippedFileNoCopy)
{
    QTemporaryDir data;
    QTemporaryDir program;
    EXPECT_FALSE(copyShippedSettings(data.path(), program.path()));
    EXPECT_FALSE(QFileInfo::exists(QDir(data.path()).filePath("Tagsmith.ini")));
}

// An installed program finds its shipped files in share/tavrino/ beside its bin/ folder, a
// program in a build folder beside itself.
TEST(SessionWriter, ShippedSettingsComeFromInstalledShareFolderOrBesideProgram)
{
    struct Case {
        const char* name;
        bool installed;
    };
    // The share folder is chosen only when it exists beside bin/.
    for (const Case& c : {Case{"build folder", false}, Case{"installed prefix", true}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir prefix;
        QTemporaryDir data;
        const QString bin = QDir(prefix.path()).filePath("bin");
        ASSERT_TRUE(QDir().mkpath(bin));
        const QString share = QDir(prefix.path()).filePath("share/tavrino");
        if (c.installed) {
            ASSERT_TRUE(QDir().mkpath(share));
        }
        const QString expected = (c.installed ? share : bin) + "/";
        // The result always ends in one slash, whether or not the given folder had one.
        EXPECT_EQ(shippedFilesFolder(bin), expected);
        EXPECT_EQ(shippedFilesFolder(bin + "/"), expected);

        writeAll(expected + "Tagsmith.ini", readTestData("settings/plain_19.ini"));
        ASSERT_TRUE(copyShippedSettings(data.path(), shippedFilesFolder(bin)));
        EXPECT_EQ(readAll(QDir(data.path()).filePath("Tagsmith.ini")), readTestData("settings/plain_19.ini"));
    }
}

// A missing session file gives an unset position, an empty folder and invalid sizes.
TEST(SessionFile, KeepsPositionFolderAndDialogSizeAcrossRuns)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("session.ini");
    const SessionState none = SessionStore::read(path);
    EXPECT_FALSE(none.windowPos);
    EXPECT_TRUE(none.lastFolder.isEmpty());
    EXPECT_FALSE(none.fileDialogSize.isValid());
    EXPECT_FALSE(none.windowFrame.isValid());

    SessionState state;
    // A negative coordinate must survive, since a position left of or above the first screen is
    // possible.
    state.windowPos = QPoint(-40, 1200);  // left of the first screen, on a second one
    // Semicolons, brackets, an equals sign and non-ASCII text in the folder path must all
    // round-trip.
    state.lastFolder = QStringLiteral("/home/ü ser/Сайт;[x]=y");
    state.fileDialogSize = QSize(900, 610);
    // QSize(0, 24) is valid because isValid only needs non-negative sides, so a zero-width frame
    // must be stored too.
    state.windowFrame = QSize(0, 24);  // a frame with a title bar only
    ASSERT_TRUE(SessionStore::write(path, state));
    const SessionState back = SessionStore::read(path);
    EXPECT_EQ(back.windowPos, state.windowPos);
    EXPECT_EQ(back.windowFrame, state.windowFrame);
    EXPECT_EQ(back.lastFolder, state.lastFolder);
    EXPECT_EQ(back.fileDialogSize, state.fileDialogSize);

    // Values that don't parse leave the position unset and the dialog size invalid.
    writeAll(path, "[Window]\nPosition=garbage\n[Dialogs]\nFileDialogSize=-3\n");
    const SessionState garbage = SessionStore::read(path);
    EXPECT_FALSE(garbage.windowPos);
    EXPECT_FALSE(garbage.fileDialogSize.isValid());
}

// A frame fits only when it lies wholly inside one screen; a null QRect never fits. Across both:
// right edge 1500 + 1000 - 1 = 2499 passes 1919. Below: bottom 400 + 750 - 1 = 1149 passes 1079.
// The full first screen ends at exactly 1919,1079, so it fits.
TEST(SessionFile, AWindowIsPutBackOnlyWhereItFitsOnAScreen)
{
    const QList<QRect> two = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    const struct {
        QRect frame;
        QList<QRect> screens;
        bool fits;
    } cases[] = {
        {QRect(100, 50, 1000, 750), two, true},
        {QRect(2000, 10, 1000, 750), two, true},        // wholly on the second screen
        {QRect(1500, 10, 1000, 750), two, false},       // across both
        {QRect(2000, 10, 1000, 750), {two[0]}, false},  // the second screen is gone
        {QRect(-10, 0, 1000, 750), two, false},
        {QRect(100, 400, 1000, 750), two, false},       // bottom below the screen
        {QRect(0, 0, 1920, 1080), two, true},
        {QRect(), two, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SessionStore::fitsOnScreens(c.frame, c.screens), c.fits)
            << c.frame.x() << "," << c.frame.y() << " " << c.frame.width() << "x" << c.frame.height();
}
