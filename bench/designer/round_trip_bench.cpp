// Editor view -> Designer -> Editor view round trip on a generated 1 MB page, plus the
// text steps of taking the page back (caret placement, generator, aid strip) alone.
// Run offscreen: QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
//   QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu ./bench_designer
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "app/main_form.h"
#include "workbench/prompts.h"
#include "workbench/source_editor.h"
#include "designer/designer.h"
#include "designer/designer_text.h"
#include "designer/engine.h"
#include "designer/source_map.h"
#include "designer/take_back.h"
#include "bare_engine.h"
#include "real_page.h"
#include "silent_prompts.h"

namespace {

// The window's engine, made on first use.
Engine& engineOf(TMainForm& form) { return form.findChild<Designer*>(QStringLiteral("Designer"))->engine(); }

// About 1 MB of page like a real one: umlauts, entities, a head script, tables.
QByteArray makePage(int bytes) { return makeRealPage(bytes); }

struct Setup {
    QTemporaryDir data;
    QTemporaryDir pages;
    TMainForm* form = nullptr;
    QString path;
};

Setup& setup()
{
    static Setup* s = [] {
        auto* n = new Setup;
        qputenv("TAVRINO_DATA_DIR", n->data.path().toUtf8());
        n->form = new TMainForm(std::make_shared<SilentPrompts>());
        n->form->resize(1000, 700);
        n->form->show();
        n->path = QDir(n->pages.path()).filePath(QStringLiteral("bench.htm"));
        return n;
    }();
    return *s;
}

void writePage(const QString& path, const QByteArray& page)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(page);
}

// Opens the file in the Editor view and lets the window show it, as a user sees it before
// switching.
void openAndShow(TMainForm& form, const QString& path)
{
    form.pages()->setCurrentIndex(0);
    form.PerformFileOpen(path);
    QApplication::processEvents();
}

// The user looks at the page: the window goes on with its work meanwhile.
void lookAt(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void selectLastParagraph(Engine& engine)
{
    engine.evaluate(QStringLiteral("(function(){var t=document.getElementById('last').firstChild;"
                                   "var r=document.createRange();r.setStart(t,4);r.setEnd(t,7);"
                                   "getSelection().removeAllRanges();getSelection().addRange(r);})()"));
}

void BM_EditorDesignerEditorRoundTrip(benchmark::State& state)
{
    Setup& s = setup();
    TMainForm& form = *s.form;
    const QByteArray page = makePage(1 << 20);
    for (auto _ : state) {
        state.PauseTiming();
        writePage(s.path, page);
        form.pages()->setCurrentIndex(0);
        form.PerformFileOpen(s.path);
        state.ResumeTiming();

        QElapsedTimer steps;
        steps.start();
        form.pages()->setCurrentIndex(1);                   // save, load into the engine
        const qint64 toBrowser = steps.restart();
        form.action(QStringLiteral("BrowserEditmode1"))->trigger();  // design mode on (saves)
        const qint64 designOn = steps.restart();
        state.PauseTiming();
        selectLastParagraph(engineOf(form));
        form.designer().execCommand(QStringLiteral("Bold"));
        state.ResumeTiming();
        steps.restart();
        form.pages()->setCurrentIndex(0);                   // take back, save, place caret
        const qint64 back = steps.restart();
        state.counters["to_browser_ms"] = double(toBrowser);
        state.counters["design_on_ms"] = double(designOn);
        state.counters["back_ms"] = double(back);
        benchmark::DoNotOptimize(form.editor()->selText());
    }
    state.counters["page_bytes"] = page.size();
}
BENCHMARK(BM_EditorDesignerEditorRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TakeBackTextSteps(benchmark::State& state)
{
    const QString html = QString::fromUtf8(makePage(1 << 20));
    for (auto _ : state) {
        QString text = designer::composeTakenBackHtml(html, false, QStringLiteral("<!DOCTYPE html>"));
        text = designer::StripBorderStyleFromSource(text);
        text = designer::normalizeLineBreaks(text, QStringLiteral("\r\n"));
        designer::SelectionMemory memory;
        memory.selectedText = QStringLiteral("Ende");
        memory.selectionHtml = QStringLiteral("Ende");
        memory.parentHtml = QString::fromUtf8("<p id=\"last\">Das Ende der Übersicht.</p>");
        memory.parentIndex = 9000;
        memory.elementCount = 9005;
        benchmark::DoNotOptimize(designer::PlaceEditorCaretSpot(text, memory));
    }
}
BENCHMARK(BM_TakeBackTextSteps)->Unit(benchmark::kMillisecond);

// The program's part of taking one edit back from the 1 MB page: the splice of the
// changed paragraph, the placeholders and the generator element (the map of the source
// is made when the page is loaded for design: BM_DesignLoadText). The
// page's own part (collecting the change and serializing the paragraph) is in the round
// trip below.
void BM_TakeBackOneEdit(benchmark::State& state)
{
    const QString source = QString::fromUtf8(makePage(1 << 20));
    const designer::DesignText design = designer::makeDesignText(source);
    const designer::SourceMap probe(design.text, false);
    designer::PageEdit edit;
    edit.kind = designer::PageEdit::Kind::Run;
    edit.path = {1, int(probe.at(probe.body()).children.size()) - 1};
    edit.tags = {QStringLiteral("html"), QStringLiteral("body"), QStringLiteral("p")};
    edit.childCount = 0;
    edit.after = -1;
    edit.before = 0;
    edit.html = QString::fromUtf8("Das <b>Ende</b> der Übersicht.");
    const designer::ContentFetcher none = [](const QList<QList<int>>&) { return std::optional<QStringList>(); };
    for (auto _ : state) {
        const std::optional<QString> spliced =
            designer::spliceEdits(design.text, probe, {edit}, none, QStringLiteral("\r\n"));
        const QString text = designer::restorePieces(spliced.value_or(QString()), design.pieces);
        benchmark::DoNotOptimize(designer::insertGeneratorElement(text, QStringLiteral("\r\n")));
    }
}
BENCHMARK(BM_TakeBackOneEdit)->Unit(benchmark::kMillisecond);

// What the program does with the text when design mode goes on: placeholders and the map.
void BM_DesignLoadText(benchmark::State& state)
{
    const QString source = QString::fromUtf8(makePage(1 << 20));
    for (auto _ : state) {
        const designer::DesignText design = designer::makeDesignText(source);
        benchmark::DoNotOptimize(designer::SourceMap(design.text, false).elements().size());
    }
}
BENCHMARK(BM_DesignLoadText)->Unit(benchmark::kMillisecond);

// Our round trip (Editor -> Designer, one bold word -> Editor) and the bare engine's load
// and layout of the same file, side by side in each iteration.
void BM_RoundTripVersusBareEngine(benchmark::State& state)
{
    Setup& s = setup();
    TMainForm& form = *s.form;
    const QByteArray page = makePage(1 << 20);
    BareEngine bare;
    double bareMs = 0, oursMs = 0, backMs = 0, editMs = 0, browserMs = 0, designMs = 0;
    for (auto _ : state) {
        writePage(s.path, page);
        QElapsedTimer timer;
        timer.start();
        bare.load(s.path);
        bare.bordersAndLayout();
        bareMs += double(timer.elapsed());
        bare.unload();
        openAndShow(form, s.path);
        timer.restart();
        form.pages()->setCurrentIndex(1);
        browserMs += double(timer.elapsed());
        form.action(QStringLiteral("BrowserEditmode1"))->trigger();
        designMs += double(timer.elapsed());
        QElapsedTimer edit;
        edit.start();
        selectLastParagraph(engineOf(form));
        form.designer().execCommand(QStringLiteral("Bold"));
        editMs += double(edit.elapsed());
        QElapsedTimer back;
        back.start();
        form.pages()->setCurrentIndex(0);
        backMs += double(back.elapsed());
        oursMs += double(timer.elapsed());
    }
    const double n = double(state.iterations());
    state.counters["bare_ms"] = bareMs / n;
    state.counters["ours_ms"] = oursMs / n;
    state.counters["back_ms"] = backMs / n;
    state.counters["edit_ms"] = editMs / n;
    state.counters["to_browser_ms"] = browserMs / n;
    state.counters["design_on_ms"] = (designMs - browserMs) / n;
    state.counters["ratio"] = oursMs / bareMs;
}
BENCHMARK(BM_RoundTripVersusBareEngine)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same round trip against the bare engine doing the same work for it: the load, design
// mode with the border rules, the selection, the bold command, reading the changed paragraph
// and design mode off, with nothing of ours in the view. What design mode and an editing
// command cost on a large page is the engine's own (a bold word on this page lays out the
// whole body again several times), so this ratio is what the program adds to it.
void BM_RoundTripVersusBareEngineSameSteps(benchmark::State& state)
{
    Setup& s = setup();
    TMainForm& form = *s.form;
    const QByteArray page = makePage(1 << 20);
    BareEngine bare;
    double bareMs = 0, bareLoadMs = 0, oursMs = 0, oursLoadMs = 0;
    for (auto _ : state) {
        writePage(s.path, page);
        QElapsedTimer timer;
        timer.start();
        bare.load(s.path);
        bareLoadMs += double(timer.elapsed());
        bare.designBoldAndBack();
        bareMs += double(timer.elapsed());
        bare.unload();
        openAndShow(form, s.path);
        timer.restart();
        form.pages()->setCurrentIndex(1);
        oursLoadMs += double(timer.elapsed());
        form.action(QStringLiteral("BrowserEditmode1"))->trigger();
        selectLastParagraph(engineOf(form));
        form.designer().execCommand(QStringLiteral("Bold"));
        form.pages()->setCurrentIndex(0);
        oursMs += double(timer.elapsed());
    }
    const double n = double(state.iterations());
    state.counters["bare_ms"] = bareMs / n;
    state.counters["bare_load_ms"] = bareLoadMs / n;
    state.counters["ours_ms"] = oursMs / n;
    state.counters["ours_load_ms"] = oursLoadMs / n;
    state.counters["ratio"] = oursMs / bareMs;
    state.counters["ratio_after_load"] = (oursMs - oursLoadMs) / (bareMs - bareLoadMs);
}
BENCHMARK(BM_RoundTripVersusBareEngineSameSteps)->Unit(benchmark::kMillisecond)->Iterations(10);

// Design mode on for a page already shown, against the bare engine switching design mode
// on with the border rules on the same page, loaded in it the same way; both end with a
// forced layout. Args: page size in KB, how long the user looks at the page first (ms).
// Counters: the medians of the runs (ms) and of the runs' ratios.
void BM_DesignModeOnVersusBareEngine(benchmark::State& state)
{
    Setup& s = setup();
    TMainForm& form = *s.form;
    const QByteArray page = makePage(int(state.range(0)) * 1024);
    const int lookMs = int(state.range(1));
    BareEngine bare;
    // Both start from the same point: the page loaded, laid out, looked at, the renderer
    // answering.
    const QString layout = QStringLiteral("document.body ? document.body.offsetHeight : 0");
    auto run = [&](double* bareMs, double* oursMs) {
        writePage(s.path, page);
        *bareMs = bare.timedDesignModeOn(s.path, lookMs);
        bare.unload();
        openAndShow(form, s.path);
        form.pages()->setCurrentIndex(1);
        Engine& engine = engineOf(form);
        engine.waitUntilLoaded();
        engine.evaluate(layout);
        lookAt(lookMs);
        engine.evaluate(layout);
        QElapsedTimer timer;
        timer.start();
        form.action(QStringLiteral("BrowserEditmode1"))->trigger();
        // Waited for as long as the bare view's calls are: a slow layout is timed, not cut off.
        engine.evaluate(layout, BareEngine::kCallWaitMs);
        *oursMs = double(timer.elapsed());
        // A switch that failed (a page that stopped answering) is no measurement.
        const bool on = engine.evaluate(QStringLiteral("document.designMode"), BareEngine::kCallWaitMs)
                            .value_or(QVariant())
                            .toString() == QLatin1String("on");
        form.pages()->setCurrentIndex(0);
        return on;
    };
    // A first run, not counted: both engines' processes and caches are warm afterwards.
    double b = 0, o = 0;
    run(&b, &o);
    std::vector<double> ratios, bares, ourses;
    for (auto _ : state) {
        if (!run(&b, &o)) {
            state.SkipWithError("design mode did not go on");
            return;
        }
        bares.push_back(b);
        ourses.push_back(o);
        ratios.push_back(o / b);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["bare_ms"] = median(bares);
    state.counters["ours_ms"] = median(ourses);
    state.counters["median_ratio"] = median(ratios);
    state.counters["page_bytes"] = page.size();
}
BENCHMARK(BM_DesignModeOnVersusBareEngine)
    ->Args({50, 1000})
    ->Args({1024, 1000})
    ->Args({1024, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The floor: a bare engine view of the same size, nothing of ours in it, loading the same
// 1 MB page file until it reports the page loaded.
void BM_BareEngineLoad(benchmark::State& state)
{
    Setup& s = setup();
    writePage(s.path, makePage(1 << 20));
    BareEngine bare;
    double loadMs = 0;
    double bordersMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        bare.load(s.path);
        loadMs += double(timer.restart());
        bare.bordersAndLayout();
        bordersMs += double(timer.restart());
    }
    state.counters["load_ms"] = loadMs / double(state.iterations());
    state.counters["borders_ms"] = bordersMs / double(state.iterations());
}
BENCHMARK(BM_BareEngineLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

namespace {
// Where the time of taking 1 MB back goes. Arg: 0 outerHTML length only, 1 outerHTML
// transferred, 2 documentHtml (with the generator walk and aid strip), 3 the engine's own
// toHtml, 4 to 6 the same in design mode (4 length, 5 documentHtml, 6 documentHtml with
// the temporary border style in the page).
void BM_TransferProbe(benchmark::State& state)
{
    Setup& s = setup();
    TMainForm& form = *s.form;
    writePage(s.path, makePage(1 << 20));
    form.pages()->setCurrentIndex(0);
    form.PerformFileOpen(s.path);
    form.pages()->setCurrentIndex(1);
    Engine& e = engineOf(form);
    const int mode = int(state.range(0));
    e.setDesignMode(mode >= 4);
    if (mode == 6) e.createBorderStyle();
    for (auto _ : state) {
        if (mode == 4) benchmark::DoNotOptimize(e.evaluate(QStringLiteral("document.documentElement.outerHTML.length")));
        if (mode >= 5) benchmark::DoNotOptimize(e.documentHtml(true));
        if (mode == 0) benchmark::DoNotOptimize(e.evaluate(QStringLiteral("document.documentElement.outerHTML.length")));
        if (mode == 1) benchmark::DoNotOptimize(e.evaluate(QStringLiteral("document.documentElement.outerHTML")));
        if (mode == 2) benchmark::DoNotOptimize(e.documentHtml(true));
        if (mode == 3) {
            bool done = false;
            e.page()->toHtml([&](const QString&) { done = true; });
            while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }
}
BENCHMARK(BM_TransferProbe)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace
