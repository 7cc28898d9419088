// The new-table code for square tables up to the 1,000 x 1,000 cap, and the ASCII
// lower-casing the Editor view applies to it: both must grow linearly with the cells.
#include <benchmark/benchmark.h>

#include "dialogs/table_code.h"
#include "text/text_ops.h"

static void BM_BuildTable(benchmark::State& state)
{
    TableSpec t;
    t.rows = QString::number(state.range(0));
    t.cols = QString::number(state.range(0));
    qsizetype size = 0;
    for (auto _ : state) {
        const QString html = buildTableHtml(t);
        size = html.size();
        benchmark::DoNotOptimize(size);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
    state.counters["chars"] = double(size);
}
BENCHMARK(BM_BuildTable)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

static void BM_BuildAndLowerTable(benchmark::State& state)
{
    TableSpec t;
    t.rows = QString::number(state.range(0));
    t.cols = QString::number(state.range(0));
    for (auto _ : state) {
        const QString html = TextOps::asciiLower(buildTableHtml(t));
        benchmark::DoNotOptimize(html.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}
BENCHMARK(BM_BuildAndLowerTable)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
