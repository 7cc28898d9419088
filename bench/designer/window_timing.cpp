// Times what a user waits for in the real window (run it under an X server, such as Xvfb
// with a window manager), each against the bare engine doing the same in the same run:
//
//   bench_window design KB LOOK_MS RUNS  design mode on for a generated page of KB kilobytes
//                                        after looking at it LOOK_MS, against a bare view
//                                        switching design mode and the borders on
//   bench_window visits [PREPARE_MS]     the first and a later visit of the Browser view,
//                                        the window left alone PREPARE_MS after it showed
//   bench_window print FILE RUNS         the print preview of FILE until its pages show,
//                                        against a bare view printing it to PDF
//
// Medians of the runs are printed; the ratio is ours / bare engine.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/main_form.h"
#include "workbench/prompts.h"
#include "bare_engine.h"
#include "designer/browsing.h"
#include "designer/designer.h"
#include "designer/engine.h"
#include "designer/page_preview.h"
#include "real_page.h"
#include "silent_prompts.h"

namespace {

void lookAt(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

template <typename Cond>
bool waitFor(Cond cond, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!cond()) {
        if (clock.elapsed() > ms) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

Engine& engineOf(TMainForm& form) { return form.findChild<Designer*>(QStringLiteral("Designer"))->engine(); }

// One run: the bare view's switch, then ours, each from the same point (the page loaded,
// laid out, looked at LOOK_MS, the renderer answering). Returns {to browser, ours, bare}.
struct DesignRun {
    double browser, ours, bare;
    bool ok;
};

DesignRun designRun(TMainForm& form, BareEngine& bare, const QString& path, int lookMs)
{
    DesignRun r{};
    bare.view.show();
    waitFor([&] { return bare.view.windowHandle() && bare.view.windowHandle()->isExposed(); }, 5000);
    r.bare = bare.timedDesignModeOn(path, lookMs);
    bare.unload();
    bare.view.hide();

    form.activateWindow();
    QElapsedTimer timer;
    timer.start();
    form.pages()->setCurrentIndex(1);
    Engine& engine = engineOf(form);
    engine.waitUntilLoaded();
    r.browser = double(timer.elapsed());
    engine.evaluate(QStringLiteral("document.body ? document.body.offsetHeight : 0"));
    lookAt(lookMs);
    engine.evaluate(QStringLiteral("document.body ? document.body.offsetHeight : 0"));
    timer.restart();
    form.action(QStringLiteral("BrowserEditmode1"))->trigger();
    // Waited for as long as the bare view's calls are: a slow layout is timed, not cut off.
    engine.evaluate(QStringLiteral("document.body.offsetHeight"), BareEngine::kCallWaitMs);
    r.ours = double(timer.elapsed());
    // A switch that failed (a page that stopped answering) is no measurement.
    r.ok = engine.evaluate(QStringLiteral("document.designMode"), BareEngine::kCallWaitMs).value_or(QVariant()).toString() ==
           QLatin1String("on");
    form.pages()->setCurrentIndex(0);
    return r;
}

int design(TMainForm& form, const QString& path, int kb, int lookMs, int runs)
{
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(makeRealPage(kb * 1024));
    }
    form.PerformFileOpen(path);
    BareEngine bare;
    bare.view.resize(form.size());
    // A first run, not counted: both engines' processes and caches are warm afterwards.
    designRun(form, bare, path, lookMs);
    std::vector<double> ours, floor, browser, ratio;
    for (int i = 0; i < runs; ++i) {
        const DesignRun r = designRun(form, bare, path, lookMs);
        if (!r.ok) {
            std::printf("run %d: design mode did not go on, not counted\n", i + 1);
            continue;
        }
        browser.push_back(r.browser);
        ours.push_back(r.ours);
        floor.push_back(r.bare);
        ratio.push_back(r.ours / r.bare);
        std::printf("run %d: to browser %.0f ms, design on %.0f ms, bare %.0f ms, ratio %.2f\n", i + 1,
                    browser.back(), ours.back(), floor.back(), ratio.back());
    }
    runs = int(ours.size());
    std::printf("design %d KB, looked %d ms, median of %d: to browser %.0f ms, design on %.0f ms, "
                "bare design on %.0f ms, ratio %.2f\n",
                kb, lookMs, runs, median(browser), median(ours), median(floor), median(ratio));
    return 0;
}

int visits(TMainForm& form, const QString& path, qint64 startedMs, int prepareMs)
{
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(makeRealPage(50 * 1024));
    }
    std::printf("window shown after %lld ms\n", startedMs);
    lookAt(prepareMs);
    form.PerformFileOpen(path);
    std::vector<double> times;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        form.pages()->setCurrentIndex(1);
        // Until the page has been painted once.
        lookAt(0);
        times.push_back(double(timer.elapsed()));
        lookAt(300);
        form.pages()->setCurrentIndex(0);
        lookAt(300);
    }
    std::printf("first visit of the Browser view %.0f ms, later visits %.0f ms / %.0f ms\n", times[0], times[1],
                times[2]);
    return 0;
}

int print(TMainForm& form, const QString& file, int runs)
{
    form.PerformFileOpen(file);
    form.pages()->setCurrentIndex(1);
    Engine& engine = engineOf(form);
    engine.waitUntilLoaded();
    BareEngine bare;
    bare.view.resize(form.size());
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                             QPageLayout::Millimeter);
    Browsing& browsing = form.findChild<Designer*>(QStringLiteral("Designer"))->browsing();
    std::vector<double> ours, floor, ratio;
    int pages = 0;
    for (int i = 0; i < runs; ++i) {
        bare.load(file);
        QElapsedTimer timer;
        timer.start();
        const QByteArray pdf = bare.printToPdf(layout);
        floor.push_back(double(timer.elapsed()));
        timer.restart();
        form.action(QStringLiteral("Printpreview1"))->trigger();
        PagePreview* preview = browsing.pagePreview();
        if (!preview || !waitFor([&] { return preview->ready(); }, 120000)) return 1;
        // Until the first pages are drawn.
        lookAt(0);
        ours.push_back(double(timer.elapsed()));
        pages = preview->pageCount();
        preview->reject();
        lookAt(200);
        ratio.push_back(ours.back() / floor.back());
        std::printf("run %d: preview %.0f ms (%d pages), bare print to PDF %.0f ms (%lld bytes), ratio %.2f\n", i + 1,
                    ours.back(), pages, floor.back(), qint64(pdf.size()), ratio.back());
    }
    std::printf("print preview, median of %d: %.0f ms, bare print to PDF %.0f ms, ratio %.2f\n", runs, median(ours),
                median(floor), median(ratio));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QElapsedTimer started;
    started.start();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fputs("usage: bench_window design KB LOOK_MS RUNS | visits [PREPARE_MS] | print FILE RUNS\n", stderr);
        return 2;
    }
    QTemporaryDir data;
    QTemporaryDir pages;
    qputenv("TAVRINO_DATA_DIR", data.path().toUtf8());
    TMainForm form(std::make_shared<SilentPrompts>());
    form.show();
    waitFor([&] { return form.isVisible() && form.windowHandle() && form.windowHandle()->isExposed(); }, 10000);
    const qint64 shownMs = started.elapsed();
    const QString path = QDir(pages.path()).filePath(QStringLiteral("seite.htm"));
    const QString mode = args.value(0);
    if (mode == QLatin1String("design"))
        return design(form, path, args.value(1, "1024").toInt(), args.value(2, "1000").toInt(),
                      args.value(3, "5").toInt());
    if (mode == QLatin1String("visits")) return visits(form, path, shownMs, args.value(1, "3000").toInt());
    if (mode == QLatin1String("print")) return print(form, args.value(1), args.value(2, "3").toInt());
    return 2;
}
