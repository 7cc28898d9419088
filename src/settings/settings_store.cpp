/*
 * Reads and writes the numbered-line settings file, stored with a byte-wise additive cipher keyed
 * at build time. ReadSettingsLines decides with IsEnciphered whether the bytes need deciphering,
 * and WriteSettingsLines always enciphers, so a plain file comes back enciphered after its next
 * write. loadSettings is a pure function: it lays the file's lines over the program's current
 * values and gives the UI side a LoadedSettings. sessionSettingsLines merges the values kept at
 * close into the lines read back from disk. copyShippedSettings gives the data folder its first
 * file.
 */
#include "settings/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

#include "document/recent_files.h"
#include "document/text_file.h"
#include "text/text_ops.h"

#ifndef TAVRINO_SETTINGS_KEY
#error "TAVRINO_SETTINGS_KEY must be defined by the build"
#endif

namespace SettingsStore {

namespace {

// Removed before the printable-character count of the enciphered-file test, like line
// breaks, tabs and blanks: it is frequent in plain settings ("explorer.exe").
const QString kIgnoredSequence = QStringLiteral("exe");

// A file shorter than the wanted line gives an empty string, so lines missing at the end read as
// blank.
QString lineAt(const QStringList& lines, int index)
{
    return index < lines.size() ? lines.at(index) : QString();
}

}  // namespace

// The key is fixed by the build, so a file written by one build is deciphered correctly only by a
// build with the same key.
QByteArray cipherKey()
{
    return QByteArray(TAVRINO_SETTINGS_KEY);
}

QByteArray encipher(const QByteArray& plain, const QByteArray& key)
{
    if (key.isEmpty()) return plain;
    QByteArray out(plain.size(), Qt::Uninitialized);
    const int n = key.size();
    // Each sum wraps modulo 256 through quint8: plain byte 250 plus key byte 10 gives 4, and
    // decipher's 4 minus 10 gives 250 again.
    for (qsizetype i = 0; i < plain.size(); ++i)
        out[i] = char(quint8(quint8(plain[i]) + quint8(key[i % n])));
    return out;
}

QByteArray decipher(const QByteArray& enciphered, const QByteArray& key)
{
    if (key.isEmpty()) return enciphered;
    QByteArray out(enciphered.size(), Qt::Uninitialized);
    const int n = key.size();
    for (qsizetype i = 0; i < enciphered.size(); ++i)
        out[i] = char(quint8(quint8(enciphered[i]) - quint8(key[i % n])));
    return out;
}

bool IsEnciphered(const QString& text)
{
    QString plain = text;
    // Only CR LF pairs go; a lone line feed stays and counts as a non-printable character below.
    plain.remove(QStringLiteral("\r\n"));
    plain.remove(QLatin1Char('\t'));
    plain.remove(kIgnoredSequence, Qt::CaseInsensitive);
    plain.remove(QLatin1Char(' '));

    QString kept;
    kept.reserve(plain.size());
    for (QChar c : plain) {
        if (c.unicode() >= 33 && c.unicode() <= 126) kept.append(c);
    }
    const qsizetype n = kept.size();
    // Rounded to nearest, halves to even (the default floating-point rounding).
    const double r = std::nearbyint(double(plain.size()) / 1.4);
    // Text made only of printable ASCII is always plain. Otherwise, with 14 characters left of
    // which 9 are printable, r = nearbyint(14 / 1.4) = 10, and 9 < 10 means enciphered.
    return kept != plain && (n == 0 || double(n) < r);
}

std::optional<int> toInt(const QString& text)
{
    bool ok = false;
    // QString::toInt fails on empty text and on values outside int, so both give an empty
    // optional.
    const int value = TextOps::trimmed(text).toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}

std::optional<QStringList> ReadSettingsLines(const QString& path)
{
    const std::optional<QByteArray> bytes = readFileBytes(path);
    if (!bytes) return std::nullopt;
    // The decoded text serves only the test; the lines are taken from the raw bytes, deciphered or
    // not.
    if (IsEnciphered(decodeAnsi(*bytes))) return ::linesFromFileBytes(decipher(*bytes));
    return ::linesFromFileBytes(*bytes);
}

bool WriteSettingsLines(const QString& path, const QStringList& lines)
{
    WriteOptions options;
    options.ownerOnly = true;  // it may hold the FTP password
    // The lines are always enciphered here, whichever form the file had when it was read.
    return writeFileAtomic(path, encipher(::fileBytesFromLines(lines)), nullptr, options);
}

bool isGermanLanguageName(const QString& languageName)
{
    // A case-insensitive substring test, so any name containing "deutsch" counts.
    return languageName.contains(QLatin1String("Deutsch"), Qt::CaseInsensitive);
}

LoadedSettings loadSettings(const std::optional<QStringList>& file, const AppSettings& current,
                            const QSize& screen, const QString& systemLanguageName)
{
    LoadedSettings out;
    out.settings = current;
    AppSettings& s = out.settings;
    // The FTP fields are cleared before the missing-file case, so FTP values held in current never
    // survive a load.
    s.FtpUser.clear();
    s.FtpPassword.clear();
    s.FtpServer.clear();
    s.FtpLoginMode = QStringLiteral("Anonymous");
    // 0 stands for German, 1 for every other system language.
    const int systemLanguage = isGermanLanguageName(systemLanguageName) ? 0 : 1;

    if (!file) {
        s.HtmlCharset = QStringLiteral("ISO-8859-1");
        s.FtpClient = QStringLiteral("explorer.exe");
        out.uiLanguage = systemLanguage;
        return out;
    }
    out.fileFound = true;
    const QStringList& lines = *file;

    const QString fontName = lineAt(lines, EditorFontName);
    if (!TextOps::isBlank(fontName)) out.fontName = fontName;
    const QString fontSize = lineAt(lines, EditorFontSize);
    if (!TextOps::isBlank(fontSize)) {
        const std::optional<int> size = toInt(fontSize);
        if (size && *size > 0) out.fontSize = size;
    }
    // Any text other than exactly "false" turns line numbers on, a missing or blank line included.
    out.lineNumbers = lineAt(lines, LineNumbers) != QLatin1String("false");

    s.FtpUser = lineAt(lines, FtpUser);
    s.FtpPassword = lineAt(lines, FtpPassword);
    s.FtpServer = lineAt(lines, FtpServer);
    s.FtpLoginMode = lineAt(lines, FtpLoginMode);
    const QString charset = lineAt(lines, HtmlCharset);
    s.HtmlCharset = TextOps::isBlank(charset) ? QStringLiteral("ISO-8859-1") : charset;
    s.ExternalBrowser = lineAt(lines, ExternalBrowser);

    // Colours in order; the first value that is no integer ends the step.
    [&] {
        const QString keyword = lineAt(lines, KeywordColor);
        if (!TextOps::isBlank(keyword)) {
            const std::optional<int> v = toInt(keyword);
            if (!v) return;
            out.colors[0] = v;
        }
        const QString parameter = lineAt(lines, ParameterColor);
        if (!TextOps::isBlank(parameter)) {
            const std::optional<int> v = toInt(parameter);
            if (!v) return;
            out.colors[1] = v;
        }
        const QString triple = lineAt(lines, ValueCommentEntityColors);
        if (TextOps::isBlank(triple)) return;
        const QStringList fields = triple.split(QLatin1Char(';'));
        // With "1;2" on the triple line, colors[2] and colors[3] are set; the third field is
        // empty, toInt fails and colors[4] stays unset.
        for (int i = 0; i < 3; ++i) {
            const std::optional<int> v = toInt(lineAt(fields, i));
            if (!v) return;
            out.colors[2 + i] = v;
        }
    }();

    s.Reserved12 = TextOps::trimmed(lineAt(lines, Reserved12));
    s.Reserved13 = TextOps::trimmed(lineAt(lines, Reserved13));
    s.Reserved14 = TextOps::trimmed(lineAt(lines, Reserved14));

    const std::optional<int> language = toInt(lineAt(lines, UiLanguage));
    // Any integer other than 0 becomes 1; a non-integer falls back to the system language.
    out.uiLanguage = language ? (*language == 0 ? 0 : 1) : systemLanguage;

    const QString size = lineAt(lines, WindowSize);
    if (!TextOps::isBlank(size)) {
        const QStringList fields = size.split(QLatin1Char(';'));
        [&] {
            std::optional<int> height = toInt(lineAt(fields, 0));
            if (!height) return;
            // An unknown screen (height 0) clamps nothing. On a 1080-pixel screen a height of 2000
            // or of 1080 becomes 1030.
            if (screen.height() > 0 && *height >= screen.height()) height = screen.height() - 50;
            out.windowHeight = height;
            // The width is read only after a valid height, so "x;800" sets neither.
            std::optional<int> width = toInt(lineAt(fields, 1));
            if (!width) return;
            if (screen.width() > 0 && *width >= screen.width()) width = screen.width() - 50;
            out.windowWidth = width;
        }();
    }

    const QString client = TextOps::trimmed(lineAt(lines, FtpClient));
    s.FtpClient = client.isEmpty() ? QStringLiteral("explorer.exe") : client;

    // Only an exact "false" is kept; a missing or other value becomes "true".
    s.Reserved18 = lines.size() > Reserved18 && lines.at(Reserved18) == QLatin1String("false")
                       ? QStringLiteral("false")
                       : QStringLiteral("true");
    return out;
}

QStringList sessionSettingsLines(const QStringList& fileLines, const AppSettings& current,
                                 int uiLanguage, int outerHeight, int outerWidth)
{
    QStringList lines = fileLines;
    while (lines.size() <= Reserved18) lines.append(QStringLiteral(" "));
    lines[Reserved12] = TextOps::trimmed(current.Reserved12);
    lines[Reserved13] = TextOps::trimmed(current.Reserved13);
    lines[UiLanguage] = QString::number(uiLanguage);
    lines[WindowSize] = QString::number(outerHeight) + QLatin1Char(';') + QString::number(outerWidth);
    lines[Reserved18] = current.Reserved18 == QLatin1String("false") ? QStringLiteral("false")
                                                                     : QStringLiteral("true");
    return lines;
}

bool copyShippedSettings(const QString& dataFolder, const QString& programFolder)
{
    const QString target = QDir(dataFolder).filePath(QLatin1String(kFileName));
    const QString source = QDir(programFolder).filePath(QLatin1String(kFileName));
    // An existing target is never overwritten, and a missing source (or a folder of that name)
    // makes no copy.
    if (QFileInfo::exists(target) || !QFileInfo(source).isFile()) return false;
    // Copied byte for byte, owner-only from the start (it may hold the FTP password) and
    // writable even where the shipped file is read-only: the program rewrites it at close.
    const std::optional<QByteArray> bytes = readFileBytes(source);
    WriteOptions options;
    options.ownerOnly = true;
    // An unreadable source makes the call return false without writing.
    return bytes && writeFileAtomic(target, *bytes, nullptr, options);
}

}  // namespace SettingsStore
