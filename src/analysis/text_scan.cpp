#include "analysis/text_scan.h"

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

qsizetype find(QStringView hay, QStringView needle, qsizetype from, bool matchCase)
{
    if (from < 0) from = 0;
    const qsizetype len = needle.size();
    if (len == 0) return from <= hay.size() ? from : -1;
    const qsizetype last = hay.size() - len;  // last possible start
    if (from > last) return -1;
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

QString convertLineBreaks(const QString& text, QStringView lineBreak)
{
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
