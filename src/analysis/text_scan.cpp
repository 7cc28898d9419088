#include "analysis/text_scan.h"

#include <algorithm>

namespace TextScan {

bool matchesAt(QStringView hay, qsizetype at, QStringView needle, bool matchCase)
{
    if (at < 0 || at + needle.size() > hay.size()) return false;
    const QChar* h = hay.data() + at;
    const QChar* n = needle.data();
    const qsizetype len = needle.size();
    if (matchCase) {
        for (qsizetype i = 0; i < len; ++i)
            if (h[i] != n[i]) return false;
        return true;
    }
    for (qsizetype i = 0; i < len; ++i)
        if (asciiLower(h[i].unicode()) != asciiLower(n[i].unicode())) return false;
    return true;
}

namespace {

// Boyer-Moore-Horspool over the ASCII letters folded (unless matchCase): the shift
// of the window is taken from its last character, so a search for a tag of several
// characters looks at only a fraction of a long page.
qsizetype horspool(QStringView hay, QStringView needle, qsizetype from, bool matchCase)
{
    const qsizetype m = needle.size();
    const qsizetype n = hay.size();
    auto fold = [matchCase](char16_t u) { return matchCase ? u : asciiLower(u); };
    qsizetype shift[128];
    for (qsizetype& s : shift) s = m;
    qsizetype otherShift = m;  // characters outside ASCII
    for (qsizetype i = 0; i + 1 < m; ++i) {
        const char16_t u = fold(needle[i].unicode());
        if (u < 128) shift[u] = m - 1 - i;
        else otherShift = std::min(otherShift, m - 1 - i);
    }
    const QChar* h = hay.data();
    const char16_t last = fold(needle[m - 1].unicode());
    for (qsizetype p = from; p + m <= n;) {
        const char16_t u = fold(h[p + m - 1].unicode());
        if (u == last && matchesAt(hay, p, needle.first(m - 1), matchCase)) return p;
        p += u < 128 ? shift[u] : otherShift;
    }
    return -1;
}

}  // namespace

qsizetype find(QStringView hay, QStringView needle, qsizetype from, bool matchCase)
{
    if (from < 0) from = 0;
    const qsizetype len = needle.size();
    if (len == 0) return from <= hay.size() ? from : -1;
    const qsizetype last = hay.size() - len;  // last possible start
    if (from > last) return -1;
    if (len >= 4) return horspool(hay, needle, from, matchCase);
    const QChar first = needle.front();
    if (matchCase || !isAsciiLetter(first)) {
        // Jump between occurrences of the first character (a vectorised scan in Qt),
        // then compare the rest.
        qsizetype p = from;
        while (p <= last) {
            p = hay.indexOf(first, p);
            if (p < 0 || p > last) return -1;
            if (matchesAt(hay, p + 1, needle.mid(1), matchCase)) return p;
            ++p;
        }
        return -1;
    }
    const char16_t lower = asciiLower(first.unicode());
    const QChar* h = hay.data();
    for (qsizetype p = from; p <= last; ++p) {
        if (asciiLower(h[p].unicode()) == lower && matchesAt(hay, p + 1, needle.mid(1), false))
            return p;
    }
    return -1;
}

QString replaceAll(const QString& text, QStringView from, QStringView to, bool matchCase)
{
    if (from.isEmpty()) return text;
    qsizetype p = find(text, from, 0, matchCase);
    if (p < 0) return text;
    QString out;
    out.reserve(text.size() + (to.size() > from.size() ? text.size() / 8 : 0));
    qsizetype cur = 0;
    while (p >= 0) {
        out.append(QStringView(text).mid(cur, p - cur));
        out.append(to);
        cur = p + from.size();
        p = find(text, from, cur, matchCase);
    }
    out.append(QStringView(text).mid(cur));
    return out;
}

QStringView trimmedView(QStringView text)
{
    qsizetype a = 0;
    qsizetype b = text.size();
    while (a < b && isTrimmable(text[a])) ++a;
    while (b > a && isTrimmable(text[b - 1])) --b;
    return text.mid(a, b - a);
}

namespace {

// Whether every line break of text is already lineBreak.
bool hasOnlyBreaks(const QString& text, QStringView lineBreak)
{
    const qsizetype n = text.size();
    if (lineBreak == u"\r\n") {
        for (qsizetype p = text.indexOf(u'\n'); p >= 0; p = text.indexOf(u'\n', p + 1))
            if (p == 0 || text.at(p - 1) != u'\r') return false;
        for (qsizetype p = text.indexOf(u'\r'); p >= 0; p = text.indexOf(u'\r', p + 1))
            if (p + 1 >= n || text.at(p + 1) != u'\n') return false;
        return true;
    }
    const QChar other = lineBreak == u"\n" ? u'\r' : u'\n';
    return text.indexOf(other) < 0;
}

}  // namespace

QString convertLineBreaks(const QString& text, QStringView lineBreak)
{
    if (hasOnlyBreaks(text, lineBreak)) return text;
    QString out;
    out.reserve(text.size() + text.size() / 16);
    const qsizetype n = text.size();
    qsizetype cur = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') continue;
        out.append(QStringView(text).mid(cur, i - cur));
        out.append(lineBreak);
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
        cur = i + 1;
    }
    if (cur == 0) return text;
    out.append(QStringView(text).mid(cur));
    return out;
}

QString toCrLf(const QString& text) { return convertLineBreaks(text, u"\r\n"); }

QString firstLineBreak(const QString& text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\n') return QStringLiteral("\n");
        if (c == u'\r') return (i + 1 < n && text.at(i + 1) == u'\n') ? QStringLiteral("\r\n") : QStringLiteral("\r");
    }
    return QStringLiteral("\r\n");
}

qsizetype characterCount(QStringView text)
{
    qsizetype n = 0;
    for (QChar c : text)
        if (!c.isLowSurrogate()) ++n;
    return n;
}

}  // namespace TextScan
