#include "document/text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray allBytes()
{
    QByteArray b;
    for (int i = 0; i < 256; ++i) b.append(char(i));
    return b;
}

QByteArray utf16(const QString& text, bool bigEndian)
{
    QByteArray out;
    for (QChar c : text) {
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
        const QString text = QStringLiteral("a") + QString::fromLatin1(breaks[k]) + umlauts + QString::fromLatin1(breaks[k]);
        cases.push_back({"utf8 bom", QByteArray("\xEF\xBB\xBF") + text.toUtf8(), TextEncoding::Utf8Bom, kinds[k]});
        cases.push_back({"utf8", text.toUtf8(), TextEncoding::Utf8, kinds[k]});
        cases.push_back({"utf16le", QByteArray("\xFF\xFE") + utf16(text, false), TextEncoding::Utf16Le, kinds[k]});
        cases.push_back({"utf16be", QByteArray("\xFE\xFF") + utf16(text, true), TextEncoding::Utf16Be, kinds[k]});
        cases.push_back({"cp1252", QByteArray("x") + breaks[k] + "Gr\xF6\xDF" "e \x80\x81\x8D\x8F\x90\x9D" + breaks[k],
                         TextEncoding::Ansi, kinds[k]});
    }
    cases.push_back({"all 256 byte values", allBytes(), TextEncoding::Ansi, LineBreak::Lf});
    cases.push_back({"binary with NUL", QByteArray("\0\xFF\xFE\x01\x80zz", 7), TextEncoding::Ansi, LineBreak::CrLf});
    cases.push_back({"utf16 odd byte count", QByteArray("\xFF\xFE" "a\0b\0c", 7), TextEncoding::Utf16Le, LineBreak::CrLf});
    cases.push_back({"bom then invalid utf8", QByteArray("\xEF\xBB\xBF\xC3(x"), TextEncoding::Ansi, LineBreak::CrLf});
    cases.push_back({"overlong utf8 is ansi", QByteArray("\xC0\xAF"), TextEncoding::Ansi, LineBreak::CrLf});
    cases.push_back({"ascii only", QByteArray("<html>\n</html>"), TextEncoding::Ansi, LineBreak::Lf});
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
    EXPECT_EQ(decodeText(QByteArray("\xE4\x80")).text, QStringLiteral("ä€"));
}

TEST(TextFile, AnsiKeepsCharactersOutsideTheCodePage)
{
    TextFileFormat ansi;
    EXPECT_EQ(encodeText(QStringLiteral("a\u0142\U0001F600b"), ansi), QByteArray("a&#322;&#128512;b"));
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
    for (const Case& c : cases) EXPECT_EQ(ExtractDocTypeLine(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
}

TEST(TextFile, BackupNamesAndOneTimeCopy)
{
    EXPECT_EQ(backupPathFor(QStringLiteral("/d/page.html")), QStringLiteral("/d/page.BAK"));
    EXPECT_EQ(backupPathFor(QStringLiteral("/d/page.htm")), QStringLiteral("/d/page.BAK"));
    EXPECT_EQ(backupPathFor(QStringLiteral("/d/README")), QStringLiteral("/d/README.BAK"));
    EXPECT_EQ(backupPathFor(QStringLiteral("/d/a.b.css")), QStringLiteral("/d/a.b.BAK"));

    QTemporaryDir dir;
    const QString htm = dir.filePath(QStringLiteral("a.htm")), html = dir.filePath(QStringLiteral("a.html"));
    ASSERT_TRUE(writeFileAtomic(htm, "first"));
    ASSERT_TRUE(writeFileAtomic(html, "second"));
    EXPECT_TRUE(makeBackupOnce(htm));
    EXPECT_TRUE(makeBackupOnce(html));  // the backup exists already: left alone
    QFile backup(dir.filePath(QStringLiteral("a.BAK")));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), QByteArray("first"));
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

    EXPECT_FALSE(readTextFile(dir.filePath(QStringLiteral("missing.html"))).has_value());
    EXPECT_FALSE(readTextFile(dir.path()).has_value());
}

TEST(TextFile, BlankText)
{
    EXPECT_TRUE(isBlankText(QString()));
    EXPECT_TRUE(isBlankText(QStringLiteral(" \r\n\t ")));
    EXPECT_FALSE(isBlankText(QStringLiteral("  x ")));
}

TEST(TextFile, DocTypeLineOnUtf8BytesMatchesTheTextVersion)
{
    for (const char* text : {"<!DOCTYPE html>\n<html>", "x <!doctype HTML PUBLIC \"-//W3C//DTD\">y>", "<html>", "<!DOCTYPE html",
                             "<!DOCTYP><!docTYPE größe>", "<<!DOCTYPE a>"}) {
        const QByteArray utf8(text);
        EXPECT_EQ(ExtractDocTypeLineUtf8(utf8.constData(), utf8.size()), ExtractDocTypeLine(QString::fromUtf8(utf8))) << text;
    }
}
