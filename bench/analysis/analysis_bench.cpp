/*
 * Times the whole HTML check and several of its cleanup passes with Google Benchmark on generated
 * pages of one, two or four million characters. Each benchmark takes its text from page(), which
 * builds a size on first use and keeps it for every later run, so generation falls outside the
 * timed loops. Throughput is counted at two bytes per character.
 */
#include <benchmark/benchmark.h>

#include "analysis/cleanup.h"
#include "analysis/html_check.h"
#include "page_generator.h"

namespace {

const QString& page(qsizetype megabytes)
{
    // One slot per size, indexed by the size itself, so a size must lie in 0 to 16. An empty slot
    // means that size has not been built yet.
    static QString pages[17];
    QString& p = pages[megabytes];
    // The default seed gives the same page on every run. For example, Arg(2) asks for 2,000,000
    // characters.
    if (p.isEmpty()) p = generateBenchPage(megabytes * 1000 * 1000);
    return p;
}

// The whole check, as the menu command runs it.
void BM_FullCheck(benchmark::State& state)
{
    const QString& text = page(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(RunHtmlCheck(text, 1));
    // A QString holds UTF-16 code units of two bytes each, so the byte figure is twice the
    // character count.
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_FullCheck)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_Cleanup(benchmark::State& state)
{
    const QString& text = page(state.range(0));
    for (auto _ : state) {
        // A new state in each iteration, so no run starts from what the previous one left in it.
        CheckState s;
        benchmark::DoNotOptimize(CleanupHtml(text, s));
    }
}
BENCHMARK(BM_Cleanup)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_NormalizeTags(benchmark::State& state)
{
    const QString& text = page(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(CleanupPasses::normalizeAllTags(text));
}
BENCHMARK(BM_NormalizeTags)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RedundantFormatting(benchmark::State& state)
{
    const QString& text = page(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(CleanupPasses::replaceRedundantFormatting(text));
}
BENCHMARK(BM_RedundantFormatting)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CheckPairs(benchmark::State& state)
{
    const QString& text = page(state.range(0));
    for (auto _ : state) {
        CheckState s;
        benchmark::DoNotOptimize(CleanupPasses::checkAllPairs(text, s));
    }
}
BENCHMARK(BM_CheckPairs)->Arg(1)->Unit(benchmark::kMillisecond);

// The pair check on the text as the check hands it over: comments, scripts and styles
// shielded (on the raw page, tag-like script text such as "a<b && c>d" counts too).
void BM_CheckPairsShielded(benchmark::State& state)
{
    // A copy: the shielding changes the text in place, and the cached page must stay raw for the
    // other benchmarks. It is shielded once, before the timed loop.
    QString text = page(state.range(0));
    ShieldedBlocks shielded;
    Markup::shieldInPlace(text, shielded);
    for (auto _ : state) {
        CheckState s;
        benchmark::DoNotOptimize(CleanupPasses::checkAllPairs(text, s));
    }
}
BENCHMARK(BM_CheckPairsShielded)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
