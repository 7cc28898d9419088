/*
 * Tests the text-file layer. decodeText detects encoding and line break from raw bytes, and
 * encodeText with that format must give the same bytes back, even for binary or malformed input.
 * Further cases cover doctype extraction on QString and on raw UTF-8, backup names and the
 * one-time backup copy, and reading only regular files. They also check that writeFileAtomic keeps
 * mode, owner and the old file when a write fails. The helpers build byte inputs directly,
 * including UTF-16 in either byte order.
 */
#include "document/text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/qt_printers.h"
#include "support/small_disk.h"

#include <map>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray allBytes()
{
    QByteArray b;
    // Every byte value from 0 to 255 once, in order; the decoder must take this as ANSI and still
    // round-trip it.
    for (int i = 0; i < 256; ++i) b.append(char(i));
    return b;
}

QByteArray utf16(const QString& text, bool bigEndian)
{
    QByteArray out;
    for (QChar c : text) {
        // Builds UTF-16 code units by hand from each QChar, without a BOM; callers prepend their
        // own.
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        out.append(bigEndian ? hi : lo);
        out.append(bigEndian ? lo : hi);
    }
    return out;
}

struct RoundTrip {
    const char* name;
    QByteArray bytes;
    TextEncoding encoding;
    LineBreak lineBreak;
};

}  // namespace

TEST(TextFile, DecodingAndEncodingAnUntouchedTextGivesTheSameBytes)
{
    const QString umlauts = QStringLiteral("<p>Größe € – ok</p>");
    std::vector<RoundTrip> cases;
    const char* breaks[] = {"\r\n", "\n", "\r"};
    const LineBreak kinds[] = {LineBreak::CrLf, LineBreak::Lf, LineBreak::Cr};
    for (int k = 0; k < 3; ++k) {
        // The same text is built with each line-break style, and the detected break must match it.
        const QString text = QStringLiteral("a") + QString::fromLatin1(breaks[k]) + umlauts + QString::fromLatin1(breaks[k]);
        cases.push_back({"utf8 bom", QByteArray("\xEF\xBB\xBF") + text.toUtf8(), TextEncoding::Utf8Bom, kinds[k]});
        cases.push_back({"utf8", text.toUtf8(), TextEncoding::Utf8, kinds[k]});
        cases.push_back({"utf16le", QByteArray("\xFF\xFE") + utf16(text, false), TextEncoding::Utf16Le, kinds[k]});
        cases.push_back({"utf16be", QByteArray("\xFE\xFF") + utf16(text, true), TextEncoding::Utf16Be, kinds[k]});
        // An ANSI case with bytes above 0x7F, each of which must come back unchanged.
        cases.push_back({"cp1252", QByteArray("x") + breaks[k] + "Gr\xF6\xDF" "e \x80\x81\x8D\x8F\x90\x9D" + breaks[k],
                         TextEncoding::Ansi, kinds[k]});
    }
    cases.push_back({"all 256 byte values", allBytes(), TextEncoding::Ansi, LineBreak::Lf});
    // Length 7 is passed so the leading NUL byte and everything after it are kept.
    cases.push_back({"binary with NUL", QByteArray("\0\xFF\xFE\x01\x80zz", 7), TextEncoding::Ansi, LineBreak::CrLf});
    // Seven bytes: the BOM, two full code units and one odd byte, which must still read as
    // UTF-16LE and be written back.
    cases.push_back({"utf16 odd byte count", QByteArray("\xFF\xFE" "a\0b\0c", 7), TextEncoding::Utf16Le, LineBreak::CrLf});
    // A BOM followed by invalid UTF-8 is not UTF-8, so the whole input, BOM bytes included, is
    // treated as ANSI.
    cases.push_back({"bom then invalid utf8", QByteArray("\xEF\xBB\xBF\xC3(x"), TextEncoding::Ansi, LineBreak::CrLf});
    cases.push_back({"overlong utf8 is ansi", QByteArray("\xC0\xAF"), TextEncoding::Ansi, LineBreak::CrLf});
    cases.push_back({"ascii only", QByteArray("<html>\n</html>"), TextEncoding::Ansi, LineBreak::Lf});
    // Empty input defaults to ANSI with CRLF.
    cases.push_back({"empty", QByteArray(), TextEncoding::Ansi, LineBreak::CrLf});

    for (const RoundTrip& c : cases) {
        const DecodedText d = decodeText(c.bytes);
        EXPECT_EQ(d.format.encoding, c.encoding) << c.name;
        EXPECT_EQ(d.format.lineBreak, c.lineBreak) << c.name;
        EXPECT_EQ(encodeText(d.text, d.format), c.bytes) << c.name;
    }
}

TEST(TextFile, DecodesTheCharactersNotJustTheBytes)
{
    EXPECT_EQ(decodeText(QByteArray("\xEF\xBB\xBF\xC3\xA4")).text, QStringLiteral("ä"));
    EXPECT_EQ(decodeText(QByteArray("\xFF\xFE\xE4\x00", 4)).text, QStringLiteral("ä"));
    EXPECT_EQ(decodeText(QByteArray("\xFE\xFF\x00\xE4", 4)).text, QStringLiteral("ä"));
    // Without a BOM these bytes are not valid UTF-8, so they are read through the ANSI code page.
    EXPECT_EQ(decodeText(QByteArray("\xE4\x80")).text, QStringLiteral("ä€"));
}

TEST(TextFile, AnsiKeepsCharactersOutsideTheCodePage)
{
    TextFileFormat ansi;
    // Characters the code page lacks become decimal numeric references, one per character even
    // beyond the BMP: U+0142 becomes &#322;.
    EXPECT_EQ(encodeText(QStringLiteral("a\u0142\U0001F600b"), ansi), QByteArray("a&#322;&#128512;b"));
    // encodeAnsi instead puts the given replacement string in their place.
    EXPECT_EQ(encodeAnsi(QStringLiteral("a\u0142b"), QStringLiteral("?")), QByteArray("a?b"));
}

TEST(TextFile, ExtractDocTypeLine)
{
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"<!DOCTYPE html>\n<html>", "<!DOCTYPE html>"},
        {"x <!doctype HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">y>", "<!doctype HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">"},
        {"<html>", ""},
        {"<!DOCTYPE html", ""},
    };
    // The doctype ends at the first '>' after its start, and an unclosed one gives an empty
    // string.
    for (const Case& c : cases) EXPECT_EQ(ExtractDocTypeLine(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
}

TEST(TextFile, BackupNamesAndOneTimeCopy)
{
    // The extension is replaced by BAK, so page.html and page.htm share one backup name, while a
    // name without an extension gets .BAK added.
    EXPECT_EQ(backupPathFor(QStringLiteral("/d/page.html")), QStringLiteral("/d/page.BAK"));
    EXPECT_EQ(backupPathFor(QStringLiteral("/d/page.htm")), QStringLiteral("/d/page.BAK"));
    EXPECT_EQ(backupPathFor(QStringLiteral("/d/README")), QStringLiteral("/d/README.BAK"));
    EXPECT_EQ(backupPathFor(QStringLiteral("/d/a.b.css")), QStringLiteral("/d/a.b.BAK"));
    // ownBackupPathFor keeps the full name, or adds ~ when there is no extension, for a file whose
    // shared backup name is taken.
    EXPECT_EQ(ownBackupPathFor(QStringLiteral("/d/page.html")), QStringLiteral("/d/page.html.BAK"));
    EXPECT_EQ(ownBackupPathFor(QStringLiteral("/d/README")), QStringLiteral("/d/README~.BAK"));
}

// Each step opens one file of the folder; the backups must then hold these contents.
TEST(TextFile, EveryFileGetsABackupAndNoneIsReplaced)
{
    struct Step {
        const char* open;
        const char* content;  // written before opening
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::map<QString, QByteArray> backups;
    } cases[] = {
        {"one file: the shared name", {{"a.html", "one"}, {"a.html", "changed"}}, {{"a.BAK", "one"}}},
        {"a.htm beside a.html: the second gets its own name",
         {{"a.htm", "first"}, {"a.html", "second"}, {"a.html", "second"}, {"a.htm", "first"}},
         {{"a.BAK", "first"}, {"a.html.BAK", "second"}}},
        {"the shared backup holds this file's bytes: it is this file's",
         {{"a.htm", "same"}, {"a.html", "same"}}, {{"a.BAK", "same"}}},
        {"no extension beside one", {{"README.txt", "t"}, {"README", "r"}}, {{"README.BAK", "t"}, {"README~.BAK", "r"}}},
    };
    // Each case runs in a fresh folder, so backups from one case never meet another's.
    for (const Case& c : cases) {
        QTemporaryDir dir;
        for (const Step& s : c.steps) {
            const QString path = dir.filePath(QString::fromLatin1(s.open));
            // The file is written before each open, so a later step changes the content, yet the
            // first backup must survive.
            ASSERT_TRUE(writeFileAtomic(path, s.content));
            EXPECT_TRUE(makeBackupOnce(path)) << c.name;
        }
        QStringList expected;
        for (const auto& [name, bytes] : c.backups) {
            expected.append(name);
            EXPECT_EQ(readFileBytes(dir.filePath(name)).value_or("<missing>"), bytes) << c.name << " " << name.toStdString();
        }
        expected.sort();
        // The listing must equal exactly the expected backups, so no extra BAK file may appear.
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.BAK")}, QDir::Files, QDir::Name), expected) << c.name;
    }
}

TEST(TextFile, Utf16WithLoneSurrogatesIsReadByteForByte)
{
    QByteArray binary("\xFF\xFE", 2);
    // A fixed pattern of 1022 bytes after the BOM.
    for (int i = 0; i < 1022; ++i) binary.append(char((i * 37 + 11) & 0xFF));
    binary[100] = '\x00';  // a high surrogate followed by a plain character
    binary[101] = '\xD8';
    const QByteArray cases[] = {
        binary,
        QByteArray("\xFF\xFE" "a\0\x00\xDC" "b\0", 8),         // a low surrogate alone
        QByteArray("\xFE\xFF\0a\xD8\x00", 6),                   // a high surrogate at the end
        QByteArray("\xFF\xFE" "a\0\x3D\xD8\x00\xDE" "x", 9),  // a valid pair and an odd byte: still UTF-16
    };
    for (const QByteArray& bytes : cases) {
        const DecodedText d = decodeText(bytes);
        EXPECT_EQ(encodeText(d.text, d.format), bytes) << bytes.toHex().left(40).constData();
        // Through the editor's UTF-8 as well.
        EXPECT_EQ(encodeText(QString::fromUtf8(d.text.toUtf8()), d.format), bytes) << bytes.toHex().left(40).constData();
    }
    // A lone low surrogate makes the input fall back to ANSI, while a valid pair with an odd
    // trailing byte stays UTF-16LE.
    EXPECT_EQ(decodeText(cases[1]).format.encoding, TextEncoding::Ansi);
    EXPECT_EQ(decodeText(cases[3]).format.encoding, TextEncoding::Utf16Le);
}

TEST(TextFile, OnlyRegularFilesAreRead)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo.html"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QString error;
    EXPECT_FALSE(readFileBytes(fifo, &error).has_value());  // returns at once, no writer needed
    EXPECT_EQ(error, QStringLiteral("not a regular file"));
    // A device and a folder are refused as well, while a link to a regular file is followed and
    // read.
    EXPECT_FALSE(readFileBytes(QStringLiteral("/dev/zero"), &error).has_value());
    EXPECT_FALSE(readFileBytes(dir.path(), &error).has_value());
    const QString link = dir.filePath(QStringLiteral("link.html"));
    ASSERT_TRUE(writeFileAtomic(dir.filePath(QStringLiteral("t.html")), "text"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("t.html")), link));
    EXPECT_EQ(readFileBytes(link).value_or(""), QByteArray("text"));
}

TEST(TextFile, SavingKeepsOwnerGroupAndMode)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.html"));
    ASSERT_TRUE(writeFileAtomic(path, "old"));
    const QByteArray name = QFile::encodeName(path);
    // Mode 0640 is set on the old file, and writeFileAtomic must carry it over to the new one.
    ASSERT_EQ(::chmod(name.constData(), 0640), 0);
    const bool root = ::geteuid() == 0;
    // Changing the owner needs root, so the owner part is only set up and checked then; the mode
    // check runs for anyone.
    if (root) {
        ASSERT_EQ(::chown(name.constData(), 4321, 4322), 0);
    }
    ASSERT_TRUE(writeFileAtomic(path, "new"));
    struct stat info {};
    ASSERT_EQ(::stat(name.constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // The skip comes after the mode check, so that check still counts for non-root users.
    if (!root) GTEST_SKIP() << "giving a file to another user needs root";
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 4322u);
    EXPECT_EQ(readFileBytes(path).value_or(""), QByteArray("new"));
}

TEST(TextFile, FailedWritesLeaveTheOldFileAndUnreadablePathsFail)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("keep.txt"));
    ASSERT_TRUE(writeFileAtomic(path, "old"));
    // Writing "into" a regular file as if it were a folder fails.
    EXPECT_FALSE(writeFileAtomic(path + QStringLiteral("/x.txt"), "new"));
    EXPECT_FALSE(writeFileAtomic(dir.path(), "new"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));

    // readTextFile gives no value for a missing path or for a folder.
    EXPECT_FALSE(readTextFile(dir.filePath(QStringLiteral("missing.html"))).has_value());
    EXPECT_FALSE(readTextFile(dir.path()).has_value());
}

TEST(TextFile, AFullDiskFailsTheWriteAndKeepsTheOldFile)
{
    SmallDisk disk;
    SKIP_WITHOUT_SMALL_DISK(disk);
    // Small writes sit in the save file's buffer until the last flush before the rename;
    // large ones fail on the way. Neither may leave a cut file behind.
    for (const qsizetype size : {qsizetype(1), qsizetype(100), qsizetype(12 * 1024), qsizetype(40 * 1024)}) {
        SCOPED_TRACE(size);
        const QString path = disk.filePath(QStringLiteral("page.html"));
        ASSERT_TRUE(writeFileAtomic(path, "old text"));
        disk.fill();
        QString error;
        EXPECT_FALSE(writeFileAtomic(path, QByteArray(size, 'n'), &error));
        EXPECT_FALSE(error.isEmpty());
        // writeTextFile must fail the same way on the full disk.
        EXPECT_FALSE(writeTextFile(path, QString(int(size), u'n'), TextFileFormat()));
        EXPECT_EQ(readFileBytes(path).value_or("missing"), QByteArray("old text"));
        // A new file is not left behind half written either.
        EXPECT_FALSE(writeFileAtomic(disk.filePath(QStringLiteral("new.html")), QByteArray(size, 'n')));
        EXPECT_FALSE(QFile::exists(disk.filePath(QStringLiteral("new.html"))));
        QFile::remove(disk.filePath(QStringLiteral("new.html")));
        // Only the disk's filler and the old page may remain, so no temporary save file is left
        // behind, hidden ones included.
        EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  QStringList({QStringLiteral(".filler"), QStringLiteral("page.html")}));
        // unfill runs before the next size so the old text can be written again.
        disk.unfill();
    }
}

TEST(TextFile, DocTypeLineOnUtf8BytesMatchesTheTextVersion)
{
    for (const char* text : {"<!DOCTYPE html>\n<html>", "x <!doctype HTML PUBLIC \"-//W3C//DTD\">y>", "<html>", "<!DOCTYPE html",
                             "<!DOCTYP><!docTYPE größe>", "<<!DOCTYPE a>"}) {
        const QByteArray utf8(text);
        // ExtractDocTypeLineUtf8 works on a byte pointer and length and must match decoding first,
        // including with a non-ASCII name and a stray '<' before the doctype.
        EXPECT_EQ(ExtractDocTypeLineUtf8(utf8.constData(), utf8.size()), ExtractDocTypeLine(QString::fromUtf8(utf8))) << text;
    }
}
