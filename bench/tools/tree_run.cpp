// tools_tree_run search|replace|sitemap FOLDER [NEEDLE [REPLACEMENT [THREADS]]]
// Runs what the multi-file window or the sitemap generator does with FOLDER and prints
// the seconds it took on one line ("seconds=..."), then what it found.
#include "document/text_file.h"
#include "tools/multi_replace.h"
#include "tools/sitemap_code.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // With no folder given, the usage is printed and the exit code is 2.
    if (args.size() < 3) {
        std::fputs("usage: tools_tree_run search|replace|sitemap FOLDER [NEEDLE [REPLACEMENT]]\n", stderr);
        return 2;
    }
    const QString mode = args[1];
    const QString folder = args[2];
    QElapsedTimer timer;
    timer.start();
    if (mode == QLatin1String("sitemap")) {
        // Folders are the root and its direct subfolders, as a user would add them.
        QList<SitemapFolder> folders{{folder, listFolderFiles(folder)}};
        // Only subfolders one level below the root are added, sorted by name; deeper folders are
        // not listed.
        for (const QString& sub : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            folders.append({folder + QLatin1Char('/') + sub, listFolderFiles(folder + QLatin1Char('/') + sub)});
        const QDateTime now = QDateTime::currentDateTime();
        const QString xml = buildSitemapXml(QStringLiteral("www.example.com"), folders, now);
        const QString html = buildSitemapHtml(QStringLiteral("www.example.com"), folders, now);
        // The CRLF is added before compressing, so the gzip file holds the same bytes as
        // sitemap.xml.
        const QByteArray xmlBytes = (xml + QStringLiteral("\r\n")).toUtf8();
        const QByteArray gz = gzipBytes(xmlBytes);
        const QString out = QDir::tempPath() + QStringLiteral("/tools_tree_run_sitemap");
        QDir().mkpath(out);
        // The && chain stops at the first failed write, skipping the rest and leaving ok false.
        bool ok = writeFileAtomic(out + QStringLiteral("/sitemap.xml"), xmlBytes)
            && writeFileAtomic(out + QStringLiteral("/sitemap.html"), (html + QStringLiteral("\r\n")).toUtf8())
            && writeFileAtomic(out + QStringLiteral("/google_sitemap.xml.gz"), gz);
        qsizetype files = 0;
        for (const SitemapFolder& f : folders) files += f.files.size();
        std::printf("seconds=%.3f\nfiles=%lld xml_bytes=%lld gz_bytes=%lld ok=%d\n", timer.nsecsElapsed() / 1e9,
                    static_cast<long long>(files), static_cast<long long>(xmlBytes.size()),
                    static_cast<long long>(gz.size()), ok ? 1 : 0);
        // The output folder is removed after the report whether or not the writes succeeded; the
        // exit code is 1 on any failure.
        QDir(out).removeRecursively();
        return ok ? 0 : 1;
    }
    // Any mode other than "sitemap" runs a search, which becomes a replace only for "replace".
    MultiReplaceOptions options;
    options.search = args.value(3, QStringLiteral("needle"));
    options.replacement = args.value(4, QStringLiteral("pin"));
    options.all = true;
    options.replace = mode == QLatin1String("replace");
    options.caseSensitive = options.replace;  // as sed, which the replace run is compared with
    // Only .htm and .html files below the folder are processed.
    const QStringList paths = filesBelow(folder, QStringLiteral("*.htm;*.html")).files;
    // Atomic counters, because the callback can be called concurrently while processFiles runs
    // with more than one thread.
    std::atomic<long long> matches{0}, filesWithMatch{0}, failed{0}, written{0};
    const std::atomic<bool> stop{false};
    // A sixth argument sets the thread count; a non-numeric one gives 0 through toInt.
    const int threads = args.size() > 5 ? args[5].toInt() : defaultThreadCount(options);
    processFiles(paths, options, threads, stop, [&](int, const FileOutcome& o) {
        matches += o.matches;
        // The bool adds 1 for each file with at least one match.
        filesWithMatch += o.matches > 0;
        failed += o.status == FileOutcome::Status::ReadFailed || o.status == FileOutcome::Status::WriteFailed;
        written += o.written;
    });
    std::printf("seconds=%.3f\nfiles=%lld with_match=%lld matches=%lld written=%lld failed=%lld\n",
                timer.nsecsElapsed() / 1e9, static_cast<long long>(paths.size()), filesWithMatch.load(),
                matches.load(), written.load(), failed.load());
    // Exits with 1 if any file failed to read or write, else 0.
    return failed ? 1 : 0;
}
