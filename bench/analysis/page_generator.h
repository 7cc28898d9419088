#pragma once

#include <QString>

// A large legacy page for the benchmarks: nested div, table, p, span, font, b, i, a,
// img and br tags, quoted and unquoted attributes, upper-case tags, some unclosed
// tags, scripts and styles, and umlauts. The same seed gives the same page.
QString generateBenchPage(qsizetype targetCharacters, unsigned seed = 1);
