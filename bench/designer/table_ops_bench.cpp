// The Browser view's table operations on a page with a 1,000-row x 10-column table.
// Real time is the whole command with the engine's work (its script and a forced
// layout); CPU time is the program's own thread.
// Run offscreen: QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
//   QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu ./bench_table_ops
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include <benchmark/benchmark.h>

#include "designer/engine.h"
#include "designer/engine_elements.h"

namespace {

// 1,000 rows × 10 columns give 10,000 cells, each with the id "c<row>_<column>" (for example
// c500_3), which is how selectIn finds them.
constexpr int kRows = 1000;
constexpr int kColumns = 10;

// Builds the whole page in memory, where each cell's text is "r<row> c<column>" (at least five
// characters), so a range ending at offset 1 of its text node is always valid.
QByteArray tablePage()
{
    QByteArray page = "<html><head><title>Table</title></head><body><table border=\"1\">\n";
    for (int r = 0; r < kRows; ++r) {
        page += "<tr>";
        for (int c = 0; c < kColumns; ++c)
            page += "<td id=\"c" + QByteArray::number(r) + "_" + QByteArray::number(c) + "\">r" +
                    QByteArray::number(r) + " c" + QByteArray::number(c) + "</td>";
        page += "</tr>\n";
    }
    return page + "</table></body></html>\n";
}

// The host widget is the engine's parent, and the temporary directory keeps the page file on disk
// for as long as this object lives.
struct Setup {
    QTemporaryDir dir;
    QWidget host;
    Engine* engine = nullptr;
    QString path;
};

// A fresh copy of the page in the one engine of the run.
Engine& loadTablePage()
{
    // The lambda runs once, on the first call, so the file is written and the engine created only
    // once for the whole run.
    static Setup* s = [] {
        auto* n = new Setup;
        n->host.resize(1000, 700);
        n->engine = new Engine(&n->host);
        n->engine->view()->resize(1000, 700);
        n->host.show();
        n->path = QDir(n->dir.path()).filePath(QStringLiteral("table.html"));
        QFile f(n->path);
        if (f.open(QIODevice::WriteOnly)) f.write(tablePage());
        return n;
    }();
    // Each call navigates again, so every benchmark starts from the unedited file and not from the
    // previous benchmark's edits.
    s->engine->navigateAndWait(QUrl::fromLocalFile(s->path));
    return *s->engine;
}

// Selects from offset 0 of one cell's text to offset 1 of another cell's text in the same row; a
// negative toColumn means the same cell, for example selectIn(e, 500, 3, 4) spans c500_3 to
// c500_4.
void selectIn(Engine& e, int row, int column, int toColumn = -1)
{
    const QString from = QStringLiteral("c%1_%2").arg(row).arg(column);
    const QString to = QStringLiteral("c%1_%2").arg(row).arg(toColumn < 0 ? column : toColumn);
    e.evaluate(QStringLiteral("(function(){var r=document.createRange();"
                              "r.setStart(document.getElementById('%1').firstChild,0);"
                              "r.setEnd(document.getElementById('%2').firstChild,1);"
                              "var s=getSelection();s.removeAllRanges();s.addRange(r);})()")
                   .arg(from, to));
}

// Reading offsetHeight makes the engine lay out the page before it answers, so the timed work
// includes the layout the command caused.
void layout(Engine& e)
{
    e.evaluate(QStringLiteral("document.body.offsetHeight"));
}

// The caret in a cell in the middle; then the command.
template <typename Command>
void runCommand(benchmark::State& state, Command command)
{
    // The page is loaded once per benchmark, not once per iteration, so a benchmark's edits pile
    // up over its 20 iterations.
    Engine& e = loadTablePage();
    EngineElements el(e);
    int row = kRows / 2;
    for (auto _ : state) {
        // Placing the selection is not part of the measured time.
        state.PauseTiming();
        selectIn(e, row, 3, 4);
        state.ResumeTiming();
        command(e, el, row);
        layout(e);
        // The row moves by 7 modulo 999 (500, 507, 514, …) and so stays in 0..998; because 7 and
        // 999 share no factor, none of the 20 iterations picks the same row twice.
        row = (row + 7) % (kRows - 1);
    }
}

void BM_SelectCell(benchmark::State& state)
{
    runCommand(state, [](Engine&, EngineElements& el, int) { benchmark::DoNotOptimize(el.findAroundSelection("TD")); });
}
BENCHMARK(BM_SelectCell)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_DeleteRow(benchmark::State& state)
{
    runCommand(state, [](Engine&, EngineElements& el, int) {
        // When no enclosing row is found, nothing is removed, but the layout is still timed.
        const auto found = el.findAroundSelection("TR");
        if (found) el.remove(found->element);
    });
}
BENCHMARK(BM_DeleteRow)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_InsertRow(benchmark::State& state)
{
    runCommand(state, [](Engine&, EngineElements& el, int) {
        const auto found = el.findAroundSelection("TR");
        if (found) el.insertRowBeside(found->element, 1);
    });
}
BENCHMARK(BM_InsertRow)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_InsertCell(benchmark::State& state)
{
    runCommand(state, [](Engine&, EngineElements& el, int) {
        const auto found = el.findAroundSelection("TD");
        if (found) el.insertCellBeside(found->element, 1);
    });
}
BENCHMARK(BM_InsertCell)->Unit(benchmark::kMillisecond)->Iterations(20);

// Splitting widens a cell in each of the other 999 rows.
void BM_SplitCell(benchmark::State& state)
{
    runCommand(state, [](Engine&, EngineElements& el, int) {
        const auto found = el.findAroundSelection("TD");
        if (found) el.splitCell(found->element);
    });
}
BENCHMARK(BM_SplitCell)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_MergeCells(benchmark::State& state)
{
    runCommand(state, [](Engine&, EngineElements& el, int) { el.mergeCells(); });
}
BENCHMARK(BM_MergeCells)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_MergeBelow(benchmark::State& state)
{
    runCommand(state, [](Engine&, EngineElements& el, int) { el.mergeWithCellBelow(); });
}
BENCHMARK(BM_MergeBelow)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SplitIntoTwoRows(benchmark::State& state)
{
    runCommand(state, [](Engine&, EngineElements& el, int) { el.splitIntoTwoRows(); });
}
BENCHMARK(BM_SplitIntoTwoRows)->Unit(benchmark::kMillisecond)->Iterations(20);

// What opening the properties of a cell reads: the chooser's list, then the cell's
// eight boxes.
void BM_CellPropertiesRead(benchmark::State& state)
{
    runCommand(state, [](Engine&, EngineElements& el, int) {
        const auto sel = el.selection();
        if (!sel) return;
        const auto chain = el.chain(sel->element, "TABLE");
        for (const char* name : {"align", "vAlign", "width", "height", "colSpan", "rowSpan", "bgColor"})
            benchmark::DoNotOptimize(el.property(sel->element, name));
        benchmark::DoNotOptimize(el.attribute(sel->element, "classname"));
    });
}
BENCHMARK(BM_CellPropertiesRead)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv)
{
    // This attribute has to be set before the QApplication is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Runs after QApplication has taken its own options out of argc and argv, so only the
    // remaining flags are parsed here.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
