// Whole-text editing commands on a generated page of 20 MB and of 40 MB (UTF-16
// characters). Each command must stay linear: the 40 MB figure at most about twice
// the 20 MB one.
#include <benchmark/benchmark.h>

#include <QString>

#include <map>

#include "document/script_store.h"
#include "commands/search_text.h"
#include "commands/transform_text.h"

namespace {

// A page with a head (title, style, two scripts) and a body of paragraphs holding
// tags, hyphens, umlauts, blank runs and a script every 50 paragraphs, CR LF lines.
const QString& page(int megabytes)
{
    // One page per size, built on first request. The reference returned stays valid because
    // std::map nodes never move.
    static std::map<int, QString> pages;
    auto it = pages.find(megabytes);
    if (it != pages.end()) return it->second;
    // The target counts UTF-16 characters. For example, 20 MB gives 20,000,000 characters.
    const qsizetype target = qsizetype(megabytes) * 1000 * 1000;
    QString p;
    p.reserve(target + 4096);
    p += QStringLiteral("<html>\r\n<head>\r\n<title>Bench</title>\r\n<style>\r\np { margin: 0; }\r\n</style>\r\n"
                        "<script type=\"text/javascript\">\r\nvar a = 1;\r\n</script>\r\n"
                        "<script>\r\nfunction f() { return a > 0; }\r\n</script>\r\n</head>\r\n<body>\r\n");
    const QString para = QString::fromUtf8(
        "<p class=\"x\">Die Silben-trennung im Text, face-to-face und state-of-the-art, Größe  und  Maße"
        " für Ärger &amp; Ökonomie.</p>\r\n<div align=\"left\">Ein Absatz   mit Leerzeichen, E-Mail an"
        " www.my-host.de und know-how.</div>\r\n");
    const QString script = QStringLiteral("<script>\r\nif (x > 1) { y = x-1; }\r\n</script>\r\n");
    int n = 0;
    while (p.size() < target) {
        p += para;
        // A script follows every 50th paragraph.
        if (++n % 50 == 0) p += script;
    }
    p += QStringLiteral("</body>\r\n</html>\r\n");
    return pages.emplace(megabytes, std::move(p)).first->second;
}

// Called after the loop, when iterations() holds the final count. Throughput is counted at two
// bytes per character.
void setLabel(benchmark::State& state)
{
    state.SetLabel(std::to_string(state.range(0)) + " MB");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page(int(state.range(0))).size()) * 2);
}

void BM_RemoveLineFeeds(benchmark::State& state)
{
    const QString& text = page(int(state.range(0)));
    for (auto _ : state) {
        // A new store in each iteration, so no iteration starts with what the previous one put
        // into it.
        ScriptStore store;
        benchmark::DoNotOptimize(RemoveLineFeeds(text, store));
    }
    setLabel(state);
}

void BM_InsertLineFeeds(benchmark::State& state)
{
    const QString& text = page(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(InsertLineFeeds(text));
    setLabel(state);
}

void BM_RemoveHyphenation(benchmark::State& state)
{
    const QString& text = page(int(state.range(0)));
    for (auto _ : state) {
        int count = 0;
        benchmark::DoNotOptimize(RemoveHyphenation(text, &count));
    }
    setLabel(state);
}

void BM_ReplaceSpecialChars(benchmark::State& state)
{
    const QString& text = page(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ReplaceSpecialChars(text));
    setLabel(state);
}

void BM_SaveAndRestoreScripts(benchmark::State& state)
{
    const QString& text = page(int(state.range(0)));
    for (auto _ : state) {
        ScriptStore store;
        // A copy, so that the cached page stays unchanged. The copy is made inside the timed loop.
        QString t = text;
        SaveScripts(t, store);
        RestoreScripts(t, store);
        benchmark::DoNotOptimize(t);
    }
    setLabel(state);
}

void BM_ReplaceAllNoCase(benchmark::State& state)
{
    const QString& text = page(int(state.range(0)));
    // The page holds only lower-case "div", so this finds matches only if case is ignored.
    for (auto _ : state) benchmark::DoNotOptimize(ReplaceAllText(text, QStringLiteral("DIV"), QStringLiteral("section"), false));
    setLabel(state);
}

void BM_ReplaceAllMatchCase(benchmark::State& state)
{
    const QString& text = page(int(state.range(0)));
    // "Text" appears in every paragraph, as in "im Text", so there are matches even with case
    // matched.
    for (auto _ : state) benchmark::DoNotOptimize(ReplaceAllText(text, QStringLiteral("Text"), QStringLiteral("Inhalt"), true));
    setLabel(state);
}

}  // namespace

// Each command runs on 20 and 40 MB for exactly two iterations. Its page is built before the timed
// loop of its first run.
#define TAVRINO_WHOLE_TEXT_BENCH(fn) BENCHMARK(fn)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(2)

TAVRINO_WHOLE_TEXT_BENCH(BM_RemoveLineFeeds);
TAVRINO_WHOLE_TEXT_BENCH(BM_InsertLineFeeds);
TAVRINO_WHOLE_TEXT_BENCH(BM_RemoveHyphenation);
TAVRINO_WHOLE_TEXT_BENCH(BM_ReplaceSpecialChars);
TAVRINO_WHOLE_TEXT_BENCH(BM_SaveAndRestoreScripts);
TAVRINO_WHOLE_TEXT_BENCH(BM_ReplaceAllNoCase);
TAVRINO_WHOLE_TEXT_BENCH(BM_ReplaceAllMatchCase);
