#include "document/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <array>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "document/charset_declaration.h"

namespace {

// Windows-1252 for bytes 0x80..0x9F. The five bytes the code page leaves undefined
// map to the C1 controls of the same value, so that every byte comes back unchanged.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte for a character, or -1 when the code page has none.
int ansiByteFor(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[size_t(i)] == c) return 0x80 + i;
    return -1;
}

QString decodeUtf16(const QByteArray& bytes, int offset, bool bigEndian, QByteArray* trailing)
{
    const int units = (bytes.size() - offset) / 2;
    QString text(units, Qt::Uninitialized);
    QChar* out = text.data();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData()) + offset;
    for (int i = 0; i < units; ++i) {
        const unsigned a = in[2 * i], b = in[2 * i + 1];
        out[i] = QChar(char16_t(bigEndian ? (a << 8 | b) : (b << 8 | a)));
    }
    if ((bytes.size() - offset) % 2) *trailing = bytes.right(1);
    return text;
}

QByteArray encodeUtf16(const QString& text, bool bigEndian)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    char* out = bytes.data();
    const QChar* in = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = in[i].unicode();
        const char hi = char(u >> 8), lo = char(u & 0xFF);
        out[2 * i] = bigEndian ? hi : lo;
        out[2 * i + 1] = bigEndian ? lo : hi;
    }
    return bytes;
}

// A high surrogate not followed by a low one, or a low one without a high one before it.
bool hasLoneSurrogate(const QString& text)
{
    const qsizetype n = text.size();
    const QChar* p = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i].isHighSurrogate()) {
            if (i + 1 >= n || !p[i + 1].isLowSurrogate()) return true;
            ++i;
        } else if (p[i].isLowSurrogate()) {
            return true;
        }
    }
    return false;
}

bool hasNonAscii(const QByteArray& bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

}  // namespace

bool isValidUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        unsigned min;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            min = 0x10000;
        } else {
            return false;
        }
        if (i + extra >= n) return false;
        unsigned cp = c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const unsigned cc = p[i + k];
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

QString decodeAnsi(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char b = in[i];
        out[i] = QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b));
    }
    return text;
}

QByteArray encodeAnsi(const QString& text, const QString& unmappable)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    const QChar* in = text.constData();
    const qsizetype n = text.size();
    const QByteArray replacement = unmappable.toLatin1();
    for (qsizetype i = 0; i < n; ++i) {
        const int b = ansiByteFor(in[i].unicode());
        if (b >= 0) {
            bytes.append(char(b));
            continue;
        }
        char32_t cp = in[i].unicode();
        if (in[i].isHighSurrogate() && i + 1 < n && in[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(in[i], in[i + 1]);
            ++i;
        }
        if (!unmappable.isEmpty())
            bytes.append(replacement);
        else
            bytes.append("&#" + QByteArray::number(uint(cp)) + ';');
    }
    return bytes;
}

namespace {
template <typename Text>
LineBreak firstLineBreakOf(Text text)
{
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (text[k] == '\n') return LineBreak::Lf;
        if (text[k] == '\r') return (k + 1 < text.size() && text[k + 1] == '\n') ? LineBreak::CrLf : LineBreak::Cr;
    }
    return LineBreak::CrLf;
}
}  // namespace

LineBreak detectLineBreak(QStringView text) { return firstLineBreakOf(text); }
LineBreak detectLineBreak(QByteArrayView bytes) { return firstLineBreakOf(bytes); }

QString lineBreakText(LineBreak lineBreak)
{
    switch (lineBreak) {
    case LineBreak::Lf:
        return QStringLiteral("\n");
    case LineBreak::Cr:
        return QStringLiteral("\r");
    case LineBreak::CrLf:
        break;
    }
    return QStringLiteral("\r\n");
}

TextFileFormat detectTextFormat(const QByteArray& bytes, qsizetype* bomLength)
{
    TextFileFormat format;
    qsizetype bom = 0;
    const auto at = [&](int i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF &&
        isValidUtf8(QByteArray::fromRawData(bytes.constData() + 3, bytes.size() - 3))) {
        format.encoding = TextEncoding::Utf8Bom;
        bom = 3;
    } else if (bytes.size() >= 2 && at(0) == 0xFF && at(1) == 0xFE) {
        format.encoding = TextEncoding::Utf16Le;
        bom = 2;
    } else if (bytes.size() >= 2 && at(0) == 0xFE && at(1) == 0xFF) {
        format.encoding = TextEncoding::Utf16Be;
        bom = 2;
    } else if (const std::optional<TextEncoding> declared = declaredPageEncoding(bytes);
               declared && (*declared != TextEncoding::Utf8 || isValidUtf8(bytes))) {
        // A page read in the encoding the browser shows it in.
        format.encoding = *declared;
    } else if (hasNonAscii(bytes) && isValidUtf8(bytes)) {
        format.encoding = TextEncoding::Utf8;
    } else {
        // Not UTF-8 (or plain ASCII): the ANSI code page keeps every byte, binary files too.
        format.encoding = TextEncoding::Ansi;
    }
    if (bomLength) *bomLength = bom;
    return format;
}

bool isUtf8Compatible(const QByteArray& bytes, const TextFileFormat& format)
{
    return format.encoding == TextEncoding::Utf8 || format.encoding == TextEncoding::Utf8Bom ||
           (format.encoding == TextEncoding::Ansi && !hasNonAscii(bytes));
}

DecodedText decodeText(const QByteArray& bytes)
{
    DecodedText result;
    qsizetype bom = 0;
    result.format = detectTextFormat(bytes, &bom);
    switch (result.format.encoding) {
    case TextEncoding::Utf8Bom:
    case TextEncoding::Utf8:
        result.text = QString::fromUtf8(bytes.constData() + bom, bytes.size() - bom);
        break;
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
        result.text = decodeUtf16(bytes, 2, result.format.encoding == TextEncoding::Utf16Be, &result.format.trailingByte);
        // Lone surrogates cannot pass through the editor (its text is UTF-8), so such a
        // file (damaged, or binary behind a lucky first two bytes) is read byte by byte
        // like any other file that is not text: an untouched save then writes every byte back.
        if (!hasLoneSurrogate(result.text)) break;
        result.format = TextFileFormat();
        result.text = decodeAnsi(bytes);
        break;
    case TextEncoding::Ansi:
        result.text = decodeAnsi(bytes);
        break;
    }
    result.format.lineBreak = detectLineBreak(result.text);
    return result;
}

QByteArray encodeText(const QString& text, const TextFileFormat& format)
{
    QByteArray bytes;
    switch (format.encoding) {
    case TextEncoding::Ansi:
        return encodeAnsi(text);
    case TextEncoding::Utf8:
        return text.toUtf8();
    case TextEncoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TextEncoding::Utf16Le:
        bytes = QByteArray("\xFF\xFE") + encodeUtf16(text, false);
        break;
    case TextEncoding::Utf16Be:
        bytes = QByteArray("\xFE\xFF") + encodeUtf16(text, true);
        break;
    }
    return bytes + format.trailingByte;
}

namespace {

// Opens path for reading only when it is a regular file. The type is taken from the
// opened handle, so nothing can swap the file in between, and the open itself never
// waits: a FIFO without a writer would otherwise block it.
bool openRegularFile(QFile& file, const QString& path, QString* error)
{
    if (path.isEmpty()) {
        if (error) *error = QStringLiteral("not a file");
        return false;
    }
#if defined(Q_OS_UNIX)
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = qt_error_string(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (error) *error = S_ISDIR(info.st_mode) ? QStringLiteral("not a file") : QStringLiteral("not a regular file");
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (error) *error = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
#else
    if (!QFileInfo(path).isFile()) {
        if (error) *error = QStringLiteral("not a file");
        return false;
    }
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
#endif
}

}  // namespace

QString fileTooLargeText()
{
    return QStringLiteral("larger than %1 MB").arg(kMaxTextFileBytes >> 20);
}

std::optional<QByteArray> readFileBytes(const QString& path, QString* error)
{
    QFile file;
    if (!openRegularFile(file, path, error)) return std::nullopt;
    QByteArray bytes;
    const qint64 expected = file.size();
    if (expected > kMaxTextFileBytes) {
        if (error) *error = fileTooLargeText();
        return std::nullopt;
    }
    if (expected > 0) {
        // One buffer of exactly the file's size: reading whole files with a growing
        // buffer would ask for up to a third more than the file at its peak.
        bytes = QByteArray(expected, Qt::Uninitialized);
        qint64 got = 0;
        while (got < expected) {
            const qint64 n = file.read(bytes.data() + got, expected - got);
            if (n <= 0) break;
            got += n;
        }
        bytes.truncate(got);  // the file got shorter meanwhile
    }
    // Whatever the file holds beyond the size it gave (it grew meanwhile, or the system
    // does not tell the size, as in /proc), up to the limit.
    if (bytes.size() == expected && file.error() == QFileDevice::NoError) {
        char buffer[65536];
        for (qint64 n; (n = file.read(buffer, sizeof buffer)) > 0;) {
            if (bytes.size() + n > kMaxTextFileBytes) {
                if (error) *error = fileTooLargeText();
                return std::nullopt;
            }
            bytes.append(buffer, n);
        }
    }
    if (file.error() != QFileDevice::NoError) {
        if (error) *error = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

namespace {

#if defined(Q_OS_UNIX)
bool isSymLinkAt(const QByteArray& name)
{
    struct stat info {};
    return ::lstat(name.constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

// A name beside path that nothing uses yet, for a new file that then takes path's place.
QString unusedSibling(const QString& path)
{
    const QFileInfo info(path);
    for (int i = 0;; ++i) {
        const QString candidate = info.dir().filePath(QStringLiteral(".%1.new%2").arg(info.fileName()).arg(i));
        struct stat unused {};
        if (::lstat(QFile::encodeName(candidate).constData(), &unused) != 0 && errno == ENOENT) return candidate;
    }
}
#endif

}  // namespace

bool writeFileAtomic(const QString& path, const QByteArray& bytes, QString* error, const WriteOptions& options)
{
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    QString target = path;
#if defined(Q_OS_UNIX)
    const QByteArray name = QFile::encodeName(path);
    // The save file writes through a symbolic link into its target; a link that is to be
    // replaced gets a new file written beside it, which then takes the link's name.
    const bool replacingLink = options.replaceLink && isSymLinkAt(name);
    if (replacingLink) target = unusedSibling(path);
    // The owner, group and mode of the file being replaced: the new file is the saver's
    // own until they are set on it.
    struct stat before {};
    const bool replacing = !replacingLink && ::stat(name.constData(), &before) == 0 && S_ISREG(before.st_mode);
    // A new owner-only file is made empty with that mode first: the save file then takes
    // its mode from it, instead of creating a file anyone may read and narrowing it later.
    bool madeEmpty = false;
    if (options.ownerOnly && !replacing) {
        const int fd = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            ::close(fd);
            madeEmpty = true;
        }
    }
    auto dropEmpty = [&] {
        if (madeEmpty) ::unlink(QFile::encodeName(target).constData());
    };
#endif
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
#if defined(Q_OS_UNIX)
        dropEmpty();
#endif
        return fail(file.errorString());
    }
    auto cancel = [&](const QString& why) {
        file.cancelWriting();
#if defined(Q_OS_UNIX)
        dropEmpty();
#endif
        return fail(why);
    };
#if defined(Q_OS_UNIX)
    const int fd = file.handle();
    if (options.ownerOnly) (void)::fchmod(fd, 0600);  // before any byte is in it
#endif
    if (file.write(bytes) != bytes.size()) return cancel(file.errorString());
    // Small writes stay in the file's buffer until the commit, which does not tell when
    // their flush fails (a full disk): the commit would put a cut file in the old one's
    // place. So everything goes to the disk here, where a failure can still keep the old file.
    if (!file.flush()) return cancel(file.errorString());
#if defined(Q_OS_UNIX)
    // File systems that allocate late report a full disk or quota only here.
    if (::fdatasync(fd) != 0 && errno != EINVAL && errno != ENOTSUP && errno != EROFS)
        return cancel(qt_error_string(errno));
    if (replacing && (before.st_uid != ::geteuid() || before.st_gid != ::getegid())) {
        // Only root may give a file to another user; anyone may give it to a group of
        // theirs. Where neither is allowed the file stays the saver's, as a new file would.
        if (::fchown(fd, before.st_uid, before.st_gid) != 0) (void)::fchown(fd, uid_t(-1), before.st_gid);
        // A change of owner clears the set-id bits.
        (void)::fchmod(fd, options.ownerOnly ? 0600 : before.st_mode & 07777);
    }
#endif
    if (options.realPathOnly && QFileInfo(path).canonicalFilePath() != QFileInfo(path).absoluteFilePath())
        return cancel(QStringLiteral("the path now leads somewhere else (a folder was replaced by a link)"));
    if (!file.commit()) {
#if defined(Q_OS_UNIX)
        dropEmpty();
#endif
        return fail(file.errorString());
    }
#if defined(Q_OS_UNIX)
    if (replacingLink && ::rename(QFile::encodeName(target).constData(), name.constData()) != 0) {
        const QString why = qt_error_string(errno);
        ::unlink(QFile::encodeName(target).constData());
        return fail(why);
    }
#endif
    return true;
}

bool hasRoomFor(const QString& path, qint64 bytes)
{
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    // Some room besides the bytes themselves: the file system's own blocks for the file.
    return !storage.isValid() || storage.bytesAvailable() >= bytes + 64 * 1024;
}

std::optional<DecodedText> readTextFile(const QString& path, QString* error)
{
    std::optional<QByteArray> bytes = readFileBytes(path, error);
    if (!bytes) return std::nullopt;
    return decodeText(*bytes);
}

bool writeTextFile(const QString& path, const QString& text, const TextFileFormat& format, QString* error)
{
    return writeFileAtomic(path, encodeText(text, format), error);
}

QString ExtractDocTypeLine(const QString& text)
{
    const qsizetype start = text.indexOf(QLatin1String("<!DOCTYPE"), 0, Qt::CaseInsensitive);
    if (start < 0) return {};
    const qsizetype end = text.indexOf(u'>', start);
    if (end < 0) return {};
    return text.mid(start, end - start + 1);
}

QString ExtractDocTypeLineUtf8(const char* data, qsizetype size)
{
    static const char kNeedle[] = "<!doctype";
    const qsizetype n = sizeof(kNeedle) - 1;
    for (qsizetype i = 0; i + n <= size; ++i) {
        if (data[i] != '<') continue;
        qsizetype k = 1;
        // Setting bit 0x20 lower-cases ASCII letters and leaves '!' as it is.
        while (k < n && (data[i + k] | 0x20) == kNeedle[k]) ++k;
        if (k < n) continue;
        for (qsizetype e = i + n; e < size; ++e)
            if (data[e] == '>') return QString::fromUtf8(data + i, e - i + 1);
        return {};
    }
    return {};
}

QString backupPathFor(const QString& path)
{
    QFileInfo info(path);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot > 0 ? name.left(dot) : name;
    return info.dir().filePath(base + QStringLiteral(".BAK"));
}

namespace {

bool sameBytes(const QString& a, const QString& b)
{
    const std::optional<QByteArray> x = readFileBytes(a);
    return x && x == readFileBytes(b);
}

// Another file of the folder whose backup has the same name (a.htm beside a.html).
bool hasBackupSibling(const QString& path, const QString& backup)
{
    const QFileInfo info(path);
    const QString base = QFileInfo(backup).completeBaseName();
    const QStringList names = info.dir().entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!name.startsWith(base)) continue;
        const QString other = info.dir().filePath(name);
        if (name != info.fileName() && other != backup && backupPathFor(other) == backup) return true;
    }
    return false;
}

}  // namespace

QString ownBackupPathFor(const QString& path)
{
    const QString shared = backupPathFor(path);
    // A name without an extension has its file name as the shared name already.
    return path + QStringLiteral(".BAK") == shared ? path + QStringLiteral("~.BAK") : path + QStringLiteral(".BAK");
}

bool makeBackupOnce(const QString& path)
{
    const QString backup = backupPathFor(path);
    const QString own = ownBackupPathFor(path);
    if (QFileInfo::exists(own)) return true;
    // QFile::copy never replaces an existing file.
    if (!QFileInfo::exists(backup)) return QFile::copy(path, backup);
    // The shared name is taken. It is this file's backup unless another file of the same
    // base name may have made it and it does not hold this file's bytes; then this file
    // gets a name of its own, so that every file has its backup (at worst one too many).
    if (!hasBackupSibling(path, backup) || sameBytes(path, backup)) return true;
    return QFile::copy(path, own);
}
