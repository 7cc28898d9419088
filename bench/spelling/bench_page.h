/*
 * Builds a synthetic HTML page of a requested size for the spelling benchmarks: makePage appends
 * alternating German and English sections to a fixed head until the text is long enough, and
 * page1MB keeps one such page of 1024 * 1024 units for reuse. Because the random generator has a
 * fixed seed, every call with the same size returns the same text, so each benchmark and the word
 * dump check identical input. The header sits in an anonymous namespace, so each program that
 * includes it gets its own copy of both functions and of the cached page.
 */
#pragma once
// The benchmarks' page: 1 MB of German and English text.
#include <QString>
#include <QStringList>

#include <iterator>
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
    // The fixed seed makes the word choices, and so the whole page, the same in every run and
    // every program.
    std::mt19937 rng(7);
    // Picks a word by reducing the next random number modulo the list's length, so any of the
    // three word lists can be passed.
    auto pick = [&](auto& list) { return QString::fromUtf8(list[rng() % std::size(list)]); };
    auto sentence = [&](bool de) {
        QString s;
        // A sentence has 8 to 17 words, since rng() % 10 gives 0 to 9.
        const int n = 8 + int(rng() % 10);
        for (int i = 0; i < n; ++i) {
            // About one word in 60 comes from the misspelt list, in either language; the rest come
            // from the list for the section's language.
            QString w = rng() % 60 == 0 ? pick(misspelt) : de ? pick(german) : pick(english);
            // In about one German word in four, ü and ö become entities; other umlauts and ß stay
            // as characters.
            if (de && rng() % 4 == 0) w.replace(QStringLiteral("ü"), QStringLiteral("&uuml;")).replace(QStringLiteral("ö"), QStringLiteral("&ouml;"));
            // Words after the first are joined by a space or, about one time in 25, by &nbsp;.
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
    // The size is counted in UTF-16 units, not UTF-8 bytes, and is checked only between sections,
    // so the page overshoots the limit by up to one section plus the closing tags.
    while (page.size() < bytes) {
        // Even sections are German and odd ones English; only the English div carries its own
        // lang, since the html element already says German.
        const bool de = section % 2 == 0;
        page += de ? QStringLiteral("<div class=\"kapitel\">\n") : QStringLiteral("<div lang=\"en\" class=\"chapter\">\n");
        page += QStringLiteral("<h2 id=\"s%1\">").arg(section) + sentence(de) + QStringLiteral("</h2>\n");
        for (int p = 0; p < 4; ++p) {
            // The first arg fills %1 with the section number, then the two-argument arg fills %2
            // (the title, a whole sentence) and %3 (the link text, one word).
            page += QStringLiteral("<p>") + sentence(de) + sentence(de) +
                    QStringLiteral("<a href=\"https://example.org/seite%1.html\" title=\"%2\">%3</a> ")
                        .arg(section)
                        .arg(sentence(de).trimmed(), (de ? pick(german) : pick(english))) +
                    sentence(de) + QStringLiteral("</p>\n");
        }
        page += QStringLiteral("<table border=\"1\">\n");
        for (int r = 0; r < 3; ++r) {
            page += QStringLiteral("<tr>");
            // Cells are numbered 0 to 8 within each table, as r * 3 + c.
            for (int c = 0; c < 3; ++c) page += QStringLiteral("<td>") + (de ? pick(german) : pick(english)) + QStringLiteral(" %1</td>").arg(r * 3 + c);
            page += QStringLiteral("</tr>\n");
        }
        page += QStringLiteral("</table>\n<img src=\"bild%1.png\" alt=\"%2\">\n</div>\n").arg(section).arg(sentence(de).trimmed());
        ++section;
    }
    return page + QStringLiteral("</body>\n</html>\n");
}

const QString& page1MB()
{
    // Built on the first call only; later calls return the same object.
    static const QString page = makePage(1024 * 1024);
    return page;
}

}  // namespace
