// Opens, paints and saves a generated HTML file of the given size in the real main
// window and prints the times and the peak memory. Usage: bench_open_save [MB]
// TAVRINO_BENCH_SPELLING=1: after the open, waits for the spell checker's first reading of
// the page and prints how long it took, the longest the window did not answer meanwhile,
// and the peak memory with it.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/main_form.h"
#include "spelling/spelling_view.h"
#include "workbench/source_editor.h"

namespace {

long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv)
{
    const int megabytes = argc > 1 ? std::atoi(argv[1]) : 50;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("TAVRINO_DATA_DIR", dir.filePath(QStringLiteral("data")).toUtf8());

    const QString path = dir.filePath(QStringLiteral("big.html"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        const QByteArray row = "<tr><td class=\"c\">Gr\xC3\xB6\xC3\x9F" "e</td><td><a href=\"x.html\">x</a></td></tr>\r\n";
        const qint64 target = qint64(megabytes) << 20;
        f.write("<!DOCTYPE html>\r\n<html><body><table>\r\n");
        while (f.size() < target) f.write(row);
        f.write("</table></body></html>\r\n");
    }
    const long before = peakKiB();
    TMainForm form;
    form.show();
    app.processEvents();
    const long windowKiB = peakKiB();

    QElapsedTimer timer;
    timer.start();
    form.PerformFileOpen(path);
    form.editor()->repaint();
    app.processEvents();
    const qint64 openMs = timer.elapsed();
    const long openKiB = peakKiB();
    if (std::getenv("TAVRINO_BENCH_SPELLING")) {
        auto* spelling = form.findChild<SpellingView*>();
        if (!spelling || !spelling->isEnabled()) {
            std::printf("spell checking is off\n");
            return 1;
        }
        // The reading starts after a pause once the text is in; it has ended when the
        // checker is idle again.
        QElapsedTimer reading;
        reading.start();
        qint64 longestStall = 0;
        bool started = false;
        while (reading.elapsed() < 600000) {
            QElapsedTimer turn;
            turn.start();
            app.processEvents();
            longestStall = std::max(longestStall, turn.elapsed());
            started = started || spelling->checking();
            if (started && !spelling->checking()) break;
        }
        const long readKiB = peakKiB();
        std::printf("open + first paint: %lld ms\nfirst spelling reading done after: %lld ms (longest unanswered: %lld ms)\n"
                    "peak memory after the reading / file size: %.2f (after the open alone: %.2f)\n",
                    (long long)openMs, (long long)reading.elapsed(), (long long)longestStall,
                    double(readKiB - windowKiB) / (double(QFile(path).size()) / 1024.0),
                    double(openKiB - windowKiB) / (double(QFile(path).size()) / 1024.0));
        form.editor()->setModified(false);
        return 0;
    }
    if (std::getenv("TAVRINO_BENCH_OPEN_ONLY")) {
        // For heap profilers: stop while only the open is in the peak.
        std::printf("open + first paint: %lld ms\nmemory after open / file size: %.2f\n", (long long)openMs,
                    double(openKiB - windowKiB) / (double(QFile(path).size()) / 1024.0));
        form.editor()->setModified(false);
        return 0;
    }
    form.editor()->setText(form.editor()->text() + QStringLiteral("x"));
    timer.restart();
    form.SaveDocument();
    const qint64 saveMs = timer.elapsed();
    const long after = peakKiB();
    const double sizeKiB = double(QFile(path).size()) / 1024.0;
    std::printf("file: %d MB\nopen + first paint: %lld ms\nsave: %lld ms\n", megabytes, (long long)openMs,
                (long long)saveMs);
    std::printf("peak memory: %.0f MiB (window alone %.0f MiB, before %.0f MiB)\n", after / 1024.0,
                windowKiB / 1024.0, before / 1024.0);
    std::printf("memory after open / file size: %.2f (after an edit of the whole text and saving: %.2f)\n",
                double(openKiB - windowKiB) / sizeKiB, double(after - windowKiB) / sizeKiB);
    form.editor()->setModified(false);
    return 0;
}
