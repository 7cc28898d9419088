// The whole visible text of a 1 MB page checked, and the cost a key press adds in the
// Editor view. `bench_spelling --write-words FILE` writes the words the check looks at,
// one a line, for the same run of the hunspell program (compare.sh).
#include "workbench/source_editor.h"
#include "spelling/spell_checker.h"
#include "spelling/spelling_view.h"
#include "spelling/visible_words.h"

#include <Qsci/qsciscintilla.h>
#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

namespace {

// A page like a real one: a head script and style, German and English sections by lang,
// umlauts written as characters and as entities, tables, links, a few misspelt words.
QString makePage(qsizetype bytes)
{
    static const char* const german[] = {
        "Die", "Rechtschreibung", "der", "Seite", "wird", "geprüft", "während", "Sie", "schreiben", "Häuser",
        "Straße", "größer", "schön", "Überblick", "Verzeichnis", "Einstellungen", "Wörterbuch", "Datei",
        "öffnen", "speichern", "Tabelle", "Zeile", "Spalte", "Fenster", "Ansicht", "Bearbeitung", "und",
        "oder", "nicht", "mit", "für", "über", "zwischen", "Grüße", "Bücher", "Fußgänger", "Hinweis"};
    static const char* const english[] = {
        "The", "spelling", "of", "the", "page", "is", "checked", "while", "you", "type", "houses", "street",
        "larger", "beautiful", "overview", "directory", "settings", "dictionary", "file", "open", "save",
        "table", "row", "column", "window", "view", "editing", "and", "or", "not", "with", "for", "about",
        "between", "regards", "books", "pedestrian", "notice"};
    static const char* const misspelt[] = {"Rechtschreibunk", "speichren", "Fenstre", "dictionnary", "collumn",
                                           "beautifull"};
    std::mt19937 rng(7);
    auto pick = [&](auto& list) { return QString::fromUtf8(list[rng() % std::size(list)]); };
    auto sentence = [&](bool de) {
        QString s;
        const int n = 8 + int(rng() % 10);
        for (int i = 0; i < n; ++i) {
            QString w = rng() % 60 == 0 ? pick(misspelt) : de ? pick(german) : pick(english);
            if (de && rng() % 4 == 0) w.replace(QStringLiteral("ü"), QStringLiteral("&uuml;")).replace(QStringLiteral("ö"), QStringLiteral("&ouml;"));
            if (i) s += rng() % 25 == 0 ? QStringLiteral("&nbsp;") : QStringLiteral(" ");
            s += w;
        }
        return s + QStringLiteral(". ");
    };
    QString page = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n<title>Handbuch &ndash; Übersicht</title>\n"
        "<meta name=\"description\" content=\"Ein Handbuch für die Bearbeitung von Seiten\">\n"
        "<style>body { font-family: sans-serif } td { padding: 2px }</style>\n"
        "<script>function zeige(id) { var e = document.getElementById(id); if (e) e.hidden = !e.hidden; }</script>\n"
        "</head>\n<body>\n");
    int section = 0;
    while (page.size() < bytes) {
        const bool de = section % 2 == 0;
        page += de ? QStringLiteral("<div class=\"kapitel\">\n") : QStringLiteral("<div lang=\"en\" class=\"chapter\">\n");
        page += QStringLiteral("<h2 id=\"s%1\">").arg(section) + sentence(de) + QStringLiteral("</h2>\n");
        for (int p = 0; p < 4; ++p) {
            page += QStringLiteral("<p>") + sentence(de) + sentence(de) +
                    QStringLiteral("<a href=\"https://example.org/seite%1.html\" title=\"%2\">%3</a> ")
                        .arg(section)
                        .arg(sentence(de).trimmed(), pick(de ? german : english)) +
                    sentence(de) + QStringLiteral("</p>\n");
        }
        page += QStringLiteral("<table border=\"1\">\n");
        for (int r = 0; r < 3; ++r) {
            page += QStringLiteral("<tr>");
            for (int c = 0; c < 3; ++c) page += QStringLiteral("<td>") + pick(de ? german : english) + QStringLiteral(" %1</td>").arg(r * 3 + c);
            page += QStringLiteral("</tr>\n");
        }
        page += QStringLiteral("</table>\n<img src=\"bild%1.png\" alt=\"%2\">\n</div>\n").arg(section).arg(sentence(de).trimmed());
        ++section;
    }
    return page + QStringLiteral("</body>\n</html>\n");
}

const QString& page1MB()
{
    static const QString page = makePage(1024 * 1024);
    return page;
}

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
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--write-words") == 0) {
            QFile out(QString::fromLocal8Bit(argv[i + 1]));
            if (!out.open(QIODevice::WriteOnly)) return 2;
            QStringList words;
            for (const auto& w : spelling::VisibleWords(page1MB(), QStringLiteral("de"))) words.append(w.text);
            out.write(words.join(u'\n').toUtf8() + '\n');
            return 0;
        }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
