#include "analysis/batch.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

#include "analysis/html_check.h"
#include "analysis/text_scan.h"
#include "document/text_file.h"
#include "i18n/messages.h"
#include "settings/settings_store.h"

namespace {

constexpr const char* kBatchUsage =
    "Usage: tavrino --check FILE... [--lang de|en]\n"
    "       tavrino --cleanup FILE [-o OUT] [--lang de|en]\n";

enum ExitCode { ExitClean = 0, ExitProblems = 1, ExitError = 2 };

void put(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

// The language stored in the settings file of the data folder; English without one.
// (The data folder is found the way the window finds it: TAVRINO_DATA_DIR, else the
// generic data location + "htmldata".)
int settingsLanguage()
{
    QString folder = qEnvironmentVariable("TAVRINO_DATA_DIR");
    if (folder.isEmpty())
        folder = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                     .filePath(QStringLiteral("htmldata"));
    const std::optional<QStringList> lines =
        SettingsStore::ReadSettingsLines(QDir(folder).filePath(QString::fromLatin1(SettingsStore::kFileName)));
    if (!lines || lines->size() <= SettingsStore::UiLanguage) return 1;
    const std::optional<int> value = SettingsStore::toInt(lines->at(SettingsStore::UiLanguage));
    return value && *value == 0 ? 0 : 1;
}

bool isHtmlFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("htm") || suffix == QLatin1String("html");
}

// Report lines for a terminal: line breaks as "\n".
QString terminalText(const QString& text) { return TextScan::convertLineBreaks(text, u"\n"); }

struct FileCheck {
    bool ok = false;
    TextFileFormat format;
    HtmlCheckResult result;
    QList<Finding> problems;
};

FileCheck checkFile(const QString& path, int language)
{
    FileCheck check;
    QString error;
    std::optional<DecodedText> decoded = readTextFile(path, &error);
    if (!decoded) {
        put(stderr, QStringLiteral("tavrino: %1: %2\n").arg(path, error.isEmpty() ? QStringLiteral("cannot read") : error));
        return check;
    }
    if (!isHtmlFile(path)) {
        put(stderr, QStringLiteral("tavrino: %1: %2\n").arg(path, messageText(MsgHtmFilesOnly, language)));
        return check;
    }
    check.ok = true;
    check.format = decoded->format;
    if (isBlankText(decoded->text)) {  // nothing to check, nothing changed
        check.result.text = decoded->text;
        return check;
    }
    check.result = RunHtmlCheck(std::move(decoded->text), language);
    check.problems = FindProblems(check.result.text);
    return check;
}

void printFindings(std::FILE* stream, const QString& path, const FileCheck& check)
{
    if (!check.result.report.isEmpty()) put(stream, terminalText(check.result.report) + u'\n');
    const QString& text = check.result.text;
    qsizetype line = 1;
    qsizetype lineStart = 0;
    qsizetype scanned = 0;
    for (const Finding& f : check.problems) {
        for (; scanned < f.position; ++scanned) {
            const QChar c = text.at(scanned);
            const bool lf = c == u'\n';
            const bool cr = c == u'\r' && !(scanned + 1 < text.size() && text.at(scanned + 1) == u'\n');
            if (lf || cr) {
                ++line;
                lineStart = scanned + 1;
            }
        }
        const qsizetype column = TextScan::characterCount(QStringView(text).mid(lineStart, f.position - lineStart)) + 1;
        put(stream, QStringLiteral("%1:%2:%3: %4\n")
                        .arg(path)
                        .arg(line)
                        .arg(column)
                        .arg(text.mid(f.position, f.length)));
    }
}

}  // namespace

int runBatch(const QStringList& arguments)
{
    bool check = false;
    bool cleanup = false;
    QString output;
    bool haveOutput = false;
    int language = -1;
    QStringList files;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--check")) {
            check = true;
        } else if (a == QLatin1String("--cleanup")) {
            cleanup = true;
        } else if (a == QLatin1String("-o") || a == QLatin1String("--lang")) {
            if (i + 1 >= arguments.size()) {
                put(stderr, QStringLiteral("tavrino: %1 needs a value\n").arg(a));
                std::fputs(kBatchUsage, stderr);
                return ExitError;
            }
            const QString value = arguments.at(++i);
            if (a == QLatin1String("-o")) {
                output = value;
                haveOutput = true;
            } else if (value.compare(QLatin1String("de"), Qt::CaseInsensitive) == 0) {
                language = 0;
            } else if (value.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0) {
                language = 1;
            } else {
                put(stderr, QStringLiteral("tavrino: unknown language %1 (de or en)\n").arg(value));
                return ExitError;
            }
        } else if (a.startsWith(u'-') && a.size() > 1) {
            put(stderr, QStringLiteral("tavrino: unknown option %1\n").arg(a));
            std::fputs(kBatchUsage, stderr);
            return ExitError;
        } else {
            files.append(a);
        }
    }
    if (check == cleanup || files.isEmpty() || (check && haveOutput) || (cleanup && files.size() != 1)) {
        std::fputs(kBatchUsage, stderr);
        return ExitError;
    }
    if (language < 0) language = settingsLanguage();

    if (check) {
        int code = ExitClean;
        for (const QString& path : files) {
            const FileCheck result = checkFile(path, language);
            if (!result.ok) {
                code = ExitError;
                continue;
            }
            put(stdout, path + QStringLiteral(":\n"));
            printFindings(stdout, path, result);
            if (!result.problems.isEmpty() && code == ExitClean) code = ExitProblems;
        }
        std::fflush(stdout);
        return code;
    }

    const QString& path = files.first();
    const FileCheck result = checkFile(path, language);
    if (!result.ok) return ExitError;
    printFindings(stderr, path, result);
    if (haveOutput) {
        QString error;
        if (!writeTextFile(output, result.result.text, result.format, &error)) {
            put(stderr, QStringLiteral("tavrino: cannot write %1: %2\n").arg(output, error));
            return ExitError;
        }
    } else {
        const QByteArray bytes = encodeText(result.result.text, result.format);
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        std::fflush(stdout);
    }
    return result.problems.isEmpty() ? ExitClean : ExitProblems;
}
