// The cost a key press adds in the Editor view on a 1 MB page.
#include "bench_page.h"
#include "spelling/spell_checker.h"
#include "spelling/spelling_view.h"
#include "workbench/source_editor.h"

#include <Qsci/qsciscintilla.h>
#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A key press in a paragraph in the middle of the 1 MB page: a letter typed and taken back,
// with and without the spelling view (the difference is what spelling adds).
void keyPresses(benchmark::State& state, bool withSpelling)
{
    SourceEditor editor;
    editor.resize(1000, 700);
    spelling::SpellChecker checker({QStringLiteral("/usr/share/hunspell")});
    std::unique_ptr<SpellingView> view;
    editor.loadText(page1MB());
    if (withSpelling) {
        view = std::make_unique<SpellingView>(editor, checker);
        view->recheckNow();
    }
    const int at = int(page1MB().indexOf(QStringLiteral("<p>"), page1MB().size() / 2)) + 3;
    QsciScintilla* sci = editor.scintilla();
    const long byte = editor.toBytePos(at);
    for (auto _ : state) {
        sci->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, byte, "x");
        if (view) view->processEditsNow();
        sci->SendScintilla(QsciScintillaBase::SCI_DELETERANGE, byte, 1L);
        if (view) view->processEditsNow();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
void BM_KeyPressWithoutSpelling(benchmark::State& state) { keyPresses(state, false); }
void BM_KeyPressWithSpelling(benchmark::State& state) { keyPresses(state, true); }
BENCHMARK(BM_KeyPressWithoutSpelling)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyPressWithSpelling)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
