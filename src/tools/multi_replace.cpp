#include "tools/multi_replace.h"

#include "document/text_file.h"
#include "text/text_ops.h"

#include <QDirIterator>
#include <QFile>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

namespace {

qsizetype findIn(QStringView text, QStringView needle, qsizetype from) { return text.indexOf(needle, from); }
qsizetype findIn(QByteArrayView text, QByteArrayView needle, qsizetype from)
{
#if defined(__GLIBC__)
    // glibc's memmem is several times faster than the generic search on short needles.
    const void* hit = memmem(text.data() + from, size_t(text.size() - from), needle.data(), size_t(needle.size()));
    return hit ? static_cast<const char*>(hit) - text.data() : -1;
#else
    return text.indexOf(needle, from);
#endif
}
char16_t codeAt(QStringView text, qsizetype i) { return text[i].unicode(); }
char16_t codeAt(QByteArrayView text, qsizetype i) { return static_cast<unsigned char>(text[i]); }
bool isWordCode(char16_t u) { return (u >= 48 && u <= 57) || (u >= 65 && u <= 122); }

// Folds A-Z to a-z into out in one pass; false (out undefined) when a byte is not ASCII.
bool asciiLowerBytes(QByteArrayView text, QByteArray& out)
{
    out.resize(text.size());
    const auto* src = reinterpret_cast<const unsigned char*>(text.data());
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    unsigned char high = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const unsigned char c = src[i];
        high |= c;
        dst[i] = c + ((unsigned char)(c - 'A') < 26 ? 32 : 0);
    }
    return high < 0x80;
}

// The search of FindInText on text that is already folded when case does not count.
template <typename View>
int findFolded(View text, View needle, bool wholeWord, int start)
{
    const qsizetype n = needle.size();
    if (n == 0) return -1;
    qsizetype from = std::max(start, 1) - 1;
    if (from >= text.size()) return -1;
    qsizetype a = findIn(text, needle, from);
    while (wholeWord && a >= 0) {
        const bool wordBefore = a > 0 && isWordCode(codeAt(text, a - 1));
        const bool wordAfter = a + n < text.size() && isWordCode(codeAt(text, a + n));
        if (!wordBefore && !wordAfter) break;
        // The next try starts one character past the end of the rejected occurrence.
        from = a + n + 1;
        a = from < text.size() ? findIn(text, needle, from) : -1;
    }
    return a < 0 ? -1 : int(a + 1);
}

// The per-file loop on one text (characters or, for pure ASCII files, bytes).
// Replacing shifts the rest of the text by (replacement - search) characters, but the
// next search starts past the replacement, so in the original text it resumes at the
// same place as a search-only run: two characters after the end of the match. The stop
// test (position reaches the text's length) shifts by the same amount.
template <typename View>
QList<int> loopPositions(View text, View needle, bool wholeWord, bool all)
{
    QList<int> positions;
    if (needle.isEmpty()) return positions;
    const int searchLength = int(needle.size());
    int pos = 1;
    while (pos < text.size()) {
        const int e = findFolded(text, needle, wholeWord, pos);
        if (e < 0) break;
        positions.append(e - 1);
        pos = e + searchLength + 2;
        if (!all) break;
    }
    return positions;
}

bool isAsciiText(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80) return false;
    return true;
}

bool isAsciiBytes(QByteArrayView bytes)
{
    const char* p = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ULL) return false;
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
    return true;
}

}  // namespace

TextFinder::TextFinder(QStringView text, QStringView needle, bool caseSensitive, bool wholeWord)
    : wholeWord_(wholeWord)
{
    if (caseSensitive) {
        text_ = text;
        needle_ = needle;
    } else {
        foldedText_ = TextOps::asciiLower(text);
        foldedNeedle_ = TextOps::asciiLower(needle);
        text_ = foldedText_;
        needle_ = foldedNeedle_;
    }
}

int TextFinder::find(int start) const
{
    return findFolded(text_, needle_, wholeWord_, start);
}

int FindInText(QStringView text, QStringView needle, bool caseSensitive, bool wholeWord, int start)
{
    return TextFinder(text, needle, caseSensitive, wholeWord).find(start);
}

QList<int> findMatchPositions(QStringView text, const MultiReplaceOptions& options)
{
    if (options.search.isEmpty()) return {};
    if (options.caseSensitive) return loopPositions(text, QStringView(options.search), options.wholeWord, options.all);
    const QString folded = TextOps::asciiLower(text);
    const QString needle = TextOps::asciiLower(options.search);
    return loopPositions(QStringView(folded), QStringView(needle), options.wholeWord, options.all);
}

QString applyReplacements(QStringView text, const QList<int>& positions, int searchLength,
                          QStringView replacement)
{
    QString out;
    out.reserve(text.size() + positions.size() * (replacement.size() - searchLength) + 16);
    qsizetype last = 0;
    for (int p : positions) {
        out.append(text.mid(last, p - last));
        out.append(replacement);
        last = p + searchLength;
    }
    out.append(text.mid(last));
    return out;
}

namespace {

// A run writes a file only while its path is still its real path (see processFile).
WriteOptions runWriteOptions()
{
    WriteOptions options;
    options.realPathOnly = true;
    return options;
}

// Most pages are pure ASCII, where every byte is one character in every encoding the
// files are read in: the loop then runs on the bytes themselves, with the same result
// as on the decoded text, and the written bytes are the same as encoding the result.

bool processAsciiBytes(const QString& path, const QByteArray& bytes, const MultiReplaceOptions& options,
                       FileOutcome& outcome)
{
    if (!isAsciiText(options.search) || (options.replace && !isAsciiText(options.replacement))) return false;
    const QByteArray search = options.search.toLatin1();
    QList<int> positions;
    if (options.caseSensitive) {
        if (!isAsciiBytes(bytes)) return false;
        positions = loopPositions(QByteArrayView(bytes), QByteArrayView(search), options.wholeWord, options.all);
    } else {
        QByteArray folded;
        if (!asciiLowerBytes(bytes, folded)) return false;
        QByteArray needle;
        asciiLowerBytes(search, needle);
        positions = loopPositions(QByteArrayView(folded), QByteArrayView(needle), options.wholeWord, options.all);
    }
    outcome.matches = int(positions.size());
    if (positions.isEmpty()) return true;
    outcome.status = FileOutcome::Status::Matched;
    if (!options.replace) return true;
    const QByteArray replacement = options.replacement.toLatin1();
    if (replacement == search) return true;  // replacing a text by itself changes nothing
    QByteArray out;
    out.reserve(bytes.size() + positions.size() * (replacement.size() - search.size()) + 16);
    qsizetype last = 0;
    for (int p : positions) {
        out.append(bytes.constData() + last, p - last);
        out.append(replacement);
        last = p + search.size();
    }
    out.append(bytes.constData() + last, bytes.size() - last);
    if (!writeFileAtomic(path, out, &outcome.error, runWriteOptions())) {
        outcome.status = FileOutcome::Status::WriteFailed;
        return true;
    }
    outcome.written = true;
    return true;
}

}  // namespace

namespace {

// The whole file with as few system calls as possible: a run opens thousands of files,
// and every extra status call per file shows in its time.
std::optional<QByteArray> readWhole(const QString& path, QString* error, int* otherNames)
{
    // The path was taken as its own real path; a folder above it swapped for a link
    // since would lead the read, and the write, somewhere else.
    if (QFileInfo(path).canonicalFilePath() != QFileInfo(path).absoluteFilePath()) {
        *error = QStringLiteral("the path now leads somewhere else (a folder was replaced by a link)");
        return std::nullopt;
    }
#if defined(Q_OS_UNIX)
    // The file was chosen as a regular file and not a link; one that became something
    // else since is refused (and a FIFO does not block the open).
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        *error = qt_error_string(errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        *error = S_ISDIR(info.st_mode) ? QStringLiteral("not a file") : QStringLiteral("not a regular file");
        ::close(fd);
        return std::nullopt;
    }
    auto tooLarge = [&] {
        *error = fileTooLargeText();
        ::close(fd);
        return std::nullopt;
    };
    if (info.st_size > kMaxTextFileBytes) return tooLarge();
    *otherNames = int(info.st_nlink) - 1;
    QByteArray bytes;
    bytes.resize(qsizetype(info.st_size) + 1);  // one more byte shows the end without another call
    qsizetype got = 0;
    for (;;) {
        if (got > kMaxTextFileBytes) return tooLarge();  // it grew meanwhile
        if (got == bytes.size()) bytes.resize(bytes.size() * 2 + 4096);
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *error = qt_error_string(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        got += n;
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
#else
    *otherNames = 0;
    return readFileBytes(path, error);
#endif
}


}  // namespace

FileOutcome processFile(const QString& path, const MultiReplaceOptions& options)
{
    FileOutcome outcome;
    int otherNames = 0;
    std::optional<QByteArray> bytes = readWhole(path, &outcome.error, &otherNames);
    if (!bytes) {
        outcome.status = FileOutcome::Status::ReadFailed;
        return outcome;
    }
    if (options.search.isEmpty()) return outcome;
    if (processAsciiBytes(path, *bytes, options, outcome)) {
        if (outcome.written) outcome.otherNames = otherNames;
        return outcome;
    }

    DecodedText decoded = decodeText(*bytes);
    bytes.reset();
    const QList<int> positions = findMatchPositions(decoded.text, options);
    outcome.matches = int(positions.size());
    if (positions.isEmpty()) return outcome;
    outcome.status = FileOutcome::Status::Matched;
    if (!options.replace) return outcome;
    const QString changed =
        applyReplacements(decoded.text, positions, int(options.search.size()), options.replacement);
    if (changed == decoded.text) return outcome;  // replacing a text by itself changes nothing
    if (!writeFileAtomic(path, encodeText(changed, decoded.format), &outcome.error, runWriteOptions())) {
        outcome.status = FileOutcome::Status::WriteFailed;
        return outcome;
    }
    outcome.written = true;
    outcome.otherNames = otherNames;
    return outcome;
}

void processFiles(const QStringList& paths, const MultiReplaceOptions& options, int threads,
                  const std::atomic<bool>& stop, const std::function<void(int, const FileOutcome&)>& done)
{
    std::atomic<int> next{0};
    const int count = int(paths.size());
    auto work = [&]() {
        for (;;) {
            if (stop.load()) return;
            const int i = next.fetch_add(1);
            if (i >= count) return;
            done(i, processFile(paths[i], options));
        }
    };
    const int extra = std::clamp(threads, 1, 16) - 1;
    std::vector<std::thread> pool;
    pool.reserve(extra);
    for (int t = 0; t < std::min(extra, count - 1); ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
}

int defaultThreadCount(const MultiReplaceOptions& options)
{
    const int cores = std::max(1, int(std::thread::hardware_concurrency()));
    return options.replace ? 8 : std::min(cores, 4);
}

QStringList splitPatterns(const QString& patterns)
{
    QStringList out;
    for (const QString& part : patterns.split(QLatin1Char(';'))) {
        const QString p = part.trimmed();
        if (!p.isEmpty()) out.append(p);
    }
    return out;
}

FileSelection selectRunFiles(const QStringList& paths, const QString& folder)
{
    FileSelection out;
    QString root = folder.isEmpty() ? QString() : QFileInfo(folder).canonicalFilePath();
    if (!root.isEmpty() && !root.endsWith(u'/')) root += u'/';
    QSet<std::pair<quint64, quint64>> seen;  // device and file number of every file taken
    for (const QString& path : paths) {
        auto skip = [&](SkipReason reason) { out.skipped.append({path, reason}); };
#if defined(Q_OS_UNIX)
        struct stat info {};
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
            // A name whose bytes are not UTF-8 came with replacement characters and
            // cannot be named again.
            skip(path.contains(QChar::ReplacementCharacter) ? SkipReason::NameNotUtf8 : SkipReason::Missing);
            continue;
        }
        if (S_ISLNK(info.st_mode)) {
            skip(SkipReason::Link);
            continue;
        }
        if (!S_ISREG(info.st_mode)) {
            skip(SkipReason::NotRegular);
            continue;
        }
        const std::pair<quint64, quint64> id{quint64(info.st_dev), quint64(info.st_ino)};
#else
        const QFileInfo info(path);
        if (!info.exists() || info.isSymLink() || !info.isFile()) {
            skip(!info.exists() ? SkipReason::Missing : info.isSymLink() ? SkipReason::Link : SkipReason::NotRegular);
            continue;
        }
        const std::pair<quint64, quint64> id{0, quint64(qHash(info.canonicalFilePath()))};
#endif
        // The real path: a link among the folders above the file is resolved as well.
        const QString real = QFileInfo(path).canonicalFilePath();
        if (real.isEmpty()) {
            skip(SkipReason::Missing);
            continue;
        }
        if (!root.isEmpty() && !real.startsWith(root)) {
            skip(SkipReason::Outside);
            continue;
        }
        if (seen.contains(id)) {
            skip(SkipReason::Duplicate);
            continue;
        }
        seen.insert(id);
        out.files.append(real);
    }
    return out;
}

FileSelection filesBelow(const QString& folder, const QString& patterns)
{
    QList<QRegularExpression> matchers;
    for (const QString& p : splitPatterns(patterns))
        matchers.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(p),
                                           QRegularExpression::CaseInsensitiveOption));
    QStringList found;
    if (folder.isEmpty() || matchers.isEmpty()) return {};
    // System: FIFOs, devices and dangling links are listed too, to be shown as skipped.
    QDirIterator it(folder, QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = it.fileName();
        for (const QRegularExpression& re : matchers) {
            if (re.match(name).hasMatch()) {
                found.append(path);
                break;
            }
        }
    }
    std::sort(found.begin(), found.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    FileSelection selection = selectRunFiles(found, folder);
#if defined(Q_OS_UNIX)
    // The folder listing passes over names that are not UTF-8 without a word; they are
    // looked for here, to be named as skipped (a folder of such a name with all it holds).
    QStringList folders{folder};
    QDirIterator sub(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (sub.hasNext()) folders.append(sub.next());
    for (const QString& f : folders) {
        DIR* d = ::opendir(QFile::encodeName(f).constData());
        if (!d) continue;
        while (const dirent* e = ::readdir(d)) {
            const QByteArray name(e->d_name);
            if (isValidUtf8(name)) continue;
            const QString shown = QString::fromUtf8(name);
            const bool isFolder = e->d_type == DT_DIR;
            if (!isFolder && std::none_of(matchers.begin(), matchers.end(),
                                          [&](const QRegularExpression& re) { return re.match(shown).hasMatch(); }))
                continue;
            selection.skipped.append({QDir(f).filePath(shown), SkipReason::NameNotUtf8});
        }
        ::closedir(d);
    }
#endif
    return selection;
}
