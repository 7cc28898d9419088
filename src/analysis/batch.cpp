#include "analysis/batch.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "analysis/check_report.h"
#include "analysis/html_check.h"
#include "analysis/text_scan.h"
#include "document/text_file.h"
#include "i18n/messages.h"
#include "settings/data_folder.h"
#include "settings/settings_store.h"
#include "text/text_ops.h"

namespace {

enum ExitCode { ExitClean = 0, ExitProblems = 1, ExitError = 2 };

// Standard input is read up to the size of the largest file: a page, not an endless stream.
constexpr qsizetype kMaxStandardInput = kMaxTextFileBytes;

// Writes everything or reports that it could not: a full disk or a closed standard output
// must not pass for success.
bool putBytes(std::FILE* stream, const QByteArray& bytes)
{
    return bytes.isEmpty() || std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size());
}

void putError(const QString& text) { putBytes(stderr, (QStringLiteral("tavrino: ") + text + u'\n').toUtf8()); }

// Flushes standard output; false (with a message) when anything written to it was lost.
bool finishStandardOutput(bool lost)
{
    if (std::fflush(stdout) == 0 && !std::ferror(stdout) && !lost) return true;
    putError(QStringLiteral("cannot write standard output: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    return false;
}

// A closed standard stream would be the next file opened, and a report written "to
// standard output" would land in it, or nowhere and still count as written. A read-only
// stand-in keeps the number taken and makes every write to it fail.
void guardClosedStandardStreams()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int stand = ::open("/dev/null", O_RDONLY);
        if (stand >= 0 && stand != fd) {
            ::dup2(stand, fd);
            ::close(stand);
        }
    }
}

// The language stored in the settings file of the data folder; English without one.
int settingsLanguage()
{
    const std::optional<QStringList> lines = SettingsStore::ReadSettingsLines(
        dataFolderPath() + QString::fromLatin1(SettingsStore::kFileName));
    if (!lines || lines->size() <= SettingsStore::UiLanguage) return 1;
    const std::optional<int> value = SettingsStore::toInt(lines->at(SettingsStore::UiLanguage));
    return value && *value == 0 ? 0 : 1;
}

bool isHtmlFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("htm") || suffix == QLatin1String("html");
}

bool isStandardStream(const QString& path) { return path == QLatin1String("-"); }

// Standard input (a pipe, a FIFO, a terminal), up to kMaxStandardInput bytes.
std::optional<QByteArray> readStandardInput(QString* error)
{
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *error = QString::fromLocal8Bit(std::strerror(errno));
            return std::nullopt;
        }
        if (n == 0) return bytes;
        if (bytes.size() + n > kMaxStandardInput) {
            *error = fileTooLargeText();
            return std::nullopt;
        }
        bytes.append(buffer, n);
    }
}

struct FileCheck {
    bool ok = false;
    QString error;
    TextFileFormat format;
    HtmlCheckResult result;
    QList<Finding> problems;
    bool problemNamed = false;
};

// Reads and checks one file. Only the name is looked at before reading, and only a
// regular file (or "-", standard input) is read.
FileCheck checkFile(const QString& path, int language)
{
    FileCheck check;
    if (!isStandardStream(path) && !isHtmlFile(path)) {
        check.error = messageText(MsgHtmFilesOnly, language);
        return check;
    }
    QString error;
    std::optional<QByteArray> bytes = isStandardStream(path) ? readStandardInput(&error) : readFileBytes(path, &error);
    if (!bytes) {
        check.error = error.isEmpty() ? QStringLiteral("cannot read") : error;
        return check;
    }
    DecodedText decoded = decodeText(*bytes);
    bytes.reset();
    check.ok = true;
    check.format = decoded.format;
    if (TextOps::isBlank(decoded.text)) {  // nothing to check, nothing changed
        check.result.text = std::move(decoded.text);
        return check;
    }
    check.result = RunHtmlCheck(std::move(decoded.text), language);
    check.problems = FindProblems(check.result.text);
    check.problemNamed = reportNamesProblem(check.result, check.problems, language);
    return check;
}

QString displayName(const QString& path) { return isStandardStream(path) ? QStringLiteral("(standard input)") : path; }

// The check's report and the findings, for a terminal (line breaks as "\n").
QString reportText(const QString& path, const FileCheck& check)
{
    QString out;
    if (!check.result.report.isEmpty()) out = TextScan::convertLineBreaks(check.result.report, u"\n") + u'\n';
    return out + findingLines(displayName(path), check.result.text, check.problems);
}

// Every argument that is a file, and every .htm/.html file below the arguments that are
// folders: regular files only, no symbolic link followed below the folder, in path order.
QStringList expandFolders(const QStringList& arguments)
{
    QStringList files;
    for (const QString& a : arguments) {
        if (isStandardStream(a) || !QFileInfo(a).isDir()) {
            files.append(a);
            continue;
        }
        QStringList found;
        QDirIterator it(a, QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (isHtmlFile(path)) found.append(path);
        }
        found.sort();
        files += found;
    }
    return files;
}

// Checks the files on every core; the reports come out one whole report per file, in the
// order of the files, each as soon as it and all before it are done.
int runCheck(const QStringList& files, int language)
{
    struct Slot {
        bool done = false;
        QByteArray out;
        QByteArray err;
        int code = ExitClean;
    };
    std::vector<Slot> reports(size_t(files.size()));
    std::mutex mutex;
    size_t nextToPrint = 0;
    bool outputFailed = false;
    std::atomic<qsizetype> next{0};

    auto work = [&] {
        for (;;) {
            const qsizetype i = next.fetch_add(1);
            if (i >= files.size()) return;
            const QString& path = files.at(i);
            const FileCheck check = checkFile(path, language);
            Slot result;
            if (!check.ok) {
                result.err = (QStringLiteral("tavrino: %1: %2\n").arg(displayName(path), check.error)).toUtf8();
                result.code = ExitError;
            } else {
                result.out = (displayName(path) + QStringLiteral(":\n") + reportText(path, check)).toUtf8();
                result.code = check.problemNamed ? ExitProblems : ExitClean;
            }
            result.done = true;
            const std::lock_guard lock(mutex);
            reports[size_t(i)] = std::move(result);
            for (; nextToPrint < reports.size() && reports[nextToPrint].done; ++nextToPrint) {
                Slot& s = reports[nextToPrint];
                if (!putBytes(stdout, s.out)) outputFailed = true;
                if (!s.err.isEmpty()) {
                    std::fflush(stdout);  // the message after the reports before it
                    putBytes(stderr, s.err);
                }
                s.out.clear();
                s.err.clear();
            }
        }
    };
    FindProblems(QStringLiteral("<!a>"));  // prepares the shared pattern before the threads use it
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, 64);
    std::vector<std::thread> pool;
    for (int t = 1; t < std::min<qsizetype>(threads, files.size()); ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();

    int code = ExitClean;
    for (const Slot& s : reports) code = std::max(code, s.code);
    if (!finishStandardOutput(outputFailed)) return ExitError;
    return code;
}

// Writes the cleaned page to path. A regular file (or a new name) is replaced atomically;
// anything else that exists (a device such as /dev/null, /dev/stdout, a FIFO) is written
// into directly and never replaced.
bool writeOutput(const QString& path, const QByteArray& bytes, QString* error)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0 || S_ISREG(info.st_mode)) return writeFileAtomic(path, bytes, error);
    if (S_ISDIR(info.st_mode)) {
        *error = QStringLiteral("is a folder");
        return false;
    }
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            *error = QString::fromLocal8Bit(std::strerror(n < 0 ? errno : ENOSPC));
            ::close(fd);
            return false;
        }
        written += n;
    }
    if (::close(fd) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

int runCleanup(const QString& path, const std::optional<QString>& output, int language)
{
    const FileCheck result = checkFile(path, language);
    if (!result.ok) {
        putError(QStringLiteral("%1: %2").arg(displayName(path), result.error));
        return ExitError;
    }
    putBytes(stderr, reportText(path, result).toUtf8());
    const QByteArray bytes = encodeText(result.result.text, result.format);
    if (output) {
        QString error;
        if (!writeOutput(*output, bytes, &error)) {
            putError(QStringLiteral("cannot write %1: %2").arg(*output, error));
            return ExitError;
        }
    } else if (!finishStandardOutput(!putBytes(stdout, bytes))) {
        return ExitError;
    }
    return result.problemNamed ? ExitProblems : ExitClean;
}

}  // namespace

QByteArray batchUsage(const char* program, bool lean)
{
    const QByteArray p(program);
    const QByteArray check = lean ? p + " [--check] FILE|FOLDER... [--lang de|en]\n"
                                  : p + " --check FILE|FOLDER... [--lang de|en]\n";
    QByteArray text = "Usage: " + check + "       " + p + " --cleanup FILE [-o OUT] [--lang de|en]\n";
    if (lean) text += "       " + p + " --help | --version\n";
    return text;
}

int runBatch(const QStringList& arguments, const char* program, bool checkByDefault)
{
    bool check = false;
    bool cleanup = false;
    std::optional<QString> output;
    int language = -1;
    QStringList files;
    const QByteArray help = batchUsage(program, checkByDefault);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--check")) {
            check = true;
        } else if (a == QLatin1String("--cleanup")) {
            cleanup = true;
        } else if (a == QLatin1String("-o") || a == QLatin1String("--lang")) {
            if (i + 1 >= arguments.size()) {
                putError(QStringLiteral("%1 needs a value").arg(a));
                putBytes(stderr, help);
                return ExitError;
            }
            const QString value = arguments.at(++i);
            if (a == QLatin1String("-o")) {
                output = value;
            } else if (value.compare(QLatin1String("de"), Qt::CaseInsensitive) == 0) {
                language = 0;
            } else if (value.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0) {
                language = 1;
            } else {
                putError(QStringLiteral("unknown language %1 (de or en)").arg(value));
                return ExitError;
            }
        } else if (a.startsWith(u'-') && a.size() > 1) {
            putError(QStringLiteral("unknown option %1").arg(a));
            putBytes(stderr, help);
            return ExitError;
        } else {
            files.append(a);
        }
    }
    if (checkByDefault && !cleanup) check = true;
    if (check == cleanup || files.isEmpty() || (check && output) || (cleanup && files.size() != 1)) {
        putBytes(stderr, help);
        return ExitError;
    }
    if (language < 0) language = settingsLanguage();
    guardClosedStandardStreams();
    if (check) return runCheck(expandFolders(files), language);
    return runCleanup(files.first(), output, language);
}
