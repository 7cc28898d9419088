// In-memory steps of the site tools on growing inputs: doubling the input should at
// most double the time.
#include "tools/multi_replace.h"
#include "tools/sitemap_code.h"

#include <benchmark/benchmark.h>

namespace {

// Repeats the block until the text holds at least bytes UTF-16 units; reserving bytes plus one
// block covers the final size, so the string is never reallocated. Each block holds "Needle",
// "needle_x" and "needle.", so case and whole-word settings give different match counts.
QString page(qsizetype bytes)
{
    const QString block = QStringLiteral(
        "<p class=\"text\">Lorem ipsum dolor sit amet, Needle consectetur adipiscing elit, sed do eiusmod "
        "tempor incididunt ut labore et dolore magna aliqua. needle_x needle.</p>\r\n");
    QString out;
    out.reserve(bytes + block.size());
    while (out.size() < bytes) out += block;
    return out;
}

void BM_FindAllCaseInsensitive(benchmark::State& state)
{
    const QString text = page(state.range(0));
    MultiReplaceOptions o;
    o.search = QStringLiteral("needle");
    o.all = true;
    for (auto _ : state) benchmark::DoNotOptimize(findMatchPositions(text, o));
    // Throughput counts two bytes per UTF-16 unit.
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
// 5 << 20 and 10 << 20 are 5 Mi and 10 Mi units, so the two rows show what doubling the input
// costs.
BENCHMARK(BM_FindAllCaseInsensitive)->Arg(5 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

void BM_ReplaceAllWholeWord(benchmark::State& state)
{
    const QString text = page(state.range(0));
    MultiReplaceOptions o;
    o.search = QStringLiteral("needle");
    o.replacement = QStringLiteral("pin");
    o.all = true;
    o.replace = true;
    o.wholeWord = true;
    for (auto _ : state) {
        const QList<int> positions = findMatchPositions(text, o);
        // 6 is the length of "needle", the length each match position stands for.
        benchmark::DoNotOptimize(applyReplacements(text, positions, 6, o.replacement));
    }
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_ReplaceAllWholeWord)->Arg(5 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

void BM_SitemapXmlAndHtml(benchmark::State& state)
{
    QList<SitemapFolder> folders;
    const int perFolder = 1000;
    // range / 1000 folders of 1000 files each, so 50000 gives 50 folders; the first is the root
    // and the others are subfolders whose names hold a space, as each file name holds a space and
    // an ampersand.
    for (int f = 0; f < state.range(0) / perFolder; ++f) {
        SitemapFolder folder{QStringLiteral("/srv/site") + (f ? QStringLiteral("/dir %1").arg(f) : QString()), {}};
        for (int i = 0; i < perFolder; ++i) folder.files.append(QStringLiteral("Seite %1 & mehr.html").arg(i));
        folders.append(folder);
    }
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state) {
        benchmark::DoNotOptimize(buildSitemapXml(QStringLiteral("www.example.com"), folders, now));
        benchmark::DoNotOptimize(buildSitemapHtml(QStringLiteral("www.example.com"), folders, now));
    }
}
BENCHMARK(BM_SitemapXmlAndHtml)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
