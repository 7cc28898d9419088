// The Editor view's table commands on large pages: selecting the enclosing cell, row or
// table and merging cells, which must stay linear in the size of the page.
#include <QString>

#include <benchmark/benchmark.h>

#include "designer/table_text.h"

namespace {

// One table of rows with three cells, about the given number of characters.
QString tablePage(qsizetype chars)
{
    QString page = QStringLiteral("<html><body><p>Intro</p>\r\n<table border=\"1\">\r\n");
    const QString row = QStringLiteral("<tr><td align=\"left\">Lorem ipsum dolor</td><td>sit amet, consectetur</td>"
                                       "<td><b>adipiscing</b> elit</td></tr>\r\n");
    page.reserve(chars + 200);
    while (page.size() < chars) page += row;
    page += QStringLiteral("</table>\r\n</body></html>\r\n");
    return page;
}

constexpr qsizetype kMiB = 1024 * 1024;

// The caret in the last cell: a cell, a row and the whole table around it. Selecting
// the table walks back over every row of the page.
void BM_SelectEnclosing(benchmark::State& state, const char* open, const char* close)
{
    const QString page = tablePage(state.range(0) * kMiB);
    const int caret = int(page.lastIndexOf(QStringLiteral("elit")));
    for (auto _ : state) benchmark::DoNotOptimize(designer::SelectEnclosingInSource(page, caret, open, close));
    state.SetBytesProcessed(state.iterations() * page.size() * 2);
}
BENCHMARK_CAPTURE(BM_SelectEnclosing, cell, "<td", "</td>")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SelectEnclosing, table, "<table", "</table>")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The caret outside any table at the page's end: the scan finds nothing.
void BM_SelectOutsideTable(benchmark::State& state)
{
    const QString page = tablePage(state.range(0) * kMiB) + QStringLiteral("<p>after</p>");
    const int caret = int(page.size()) - 6;
    for (auto _ : state) benchmark::DoNotOptimize(designer::SelectEnclosingInSource(page, caret, "<td", "</td>"));
}
BENCHMARK(BM_SelectOutsideTable)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// Merging every cell of one row that holds the whole page's worth of cells.
void BM_MergeCells(benchmark::State& state)
{
    const QString cell = QStringLiteral("<td align=\"left\">Lorem ipsum <b>dolor</b></td>\r\n");
    QString selection;
    while (selection.size() < state.range(0) * kMiB) selection += cell;
    for (auto _ : state) benchmark::DoNotOptimize(designer::MergeCellsInSource(selection));
}
BENCHMARK(BM_MergeCells)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
