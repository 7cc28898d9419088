// The whole visible text of a 1 MB page checked. `bench_spelling --write-words FILE`
// writes the words the check looks at, one a line, for the same run of the hunspell
// program (compare.sh).
#include "bench_page.h"
#include "spelling/spell_checker.h"
#include "spelling/visible_words.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// Everything the idle-time check does for a whole page, dictionaries loaded afresh (as
// the hunspell program does on every run).
void BM_CheckWholePage(benchmark::State& state)
{
    const QString& page = page1MB();
    qsizetype wrong = 0;
    for (auto _ : state) {
        spelling::SpellChecker checker({QStringLiteral("/usr/share/hunspell")});
        wrong = 0;
        for (const auto& w : spelling::VisibleWords(page, QStringLiteral("de")))
            if (!checker.isCorrect(w.text, w.language)) ++wrong;
        benchmark::DoNotOptimize(wrong);
    }
    state.counters["misspelt"] = double(wrong);
    state.counters["bytes"] = double(page.toUtf8().size());
}
BENCHMARK(BM_CheckWholePage)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--write-words") == 0) {
            QFile out(QString::fromLocal8Bit(argv[i + 1]));
            if (!out.open(QIODevice::WriteOnly)) return 2;
            QStringList words;
            for (const auto& w : spelling::VisibleWords(page1MB(), QStringLiteral("de"))) words.append(w.text);
            out.write(words.join(u'\n').toUtf8() + '\n');
            return 0;
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
