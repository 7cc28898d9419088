#include "commands/tag_text.h"

QString FirstTag(const QString& text)
{
    qsizetype a = text.indexOf(QLatin1Char('<'));
    if (a < 0) a = 0;
    const qsizetype b = text.indexOf(QLatin1Char('>'));
    if (b < 0 || b < a) return {};
    return text.mid(a, b - a + 1);
}

namespace {

// What six passes of "replace every two blanks by one" leave of a run of n blanks.
qsizetype blanksAfterSixPasses(qsizetype n)
{
    for (int pass = 0; pass < 6; ++pass) n = (n + 1) / 2;
    return n;
}

}  // namespace

QString FlattenWhitespace(const QString& text)
{
    // One pass: drop line breaks and tabs first (so blanks on both sides of a
    // removed line break join into one run), then shorten each run of blanks.
    QString joined;
    joined.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t')) continue;
        joined.append(c);
    }
    QString out;
    out.reserve(joined.size());
    const qsizetype n = joined.size();
    for (qsizetype i = 0; i < n;) {
        if (joined.at(i) != QLatin1Char(' ')) {
            out.append(joined.at(i));
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < n && joined.at(j) == QLatin1Char(' ')) ++j;
        out.append(QString(blanksAfterSixPasses(j - i), QLatin1Char(' ')));
        i = j;
    }
    return out;
}
