/*
 * ASCII case mapping, substring search, replace-all and blank trimming over UTF-16 views. find
 * picks a search by needle length: Boyer-Moore-Horspool from four characters on, otherwise jumps
 * between occurrences of the first character. Its caseless mode folds only ASCII letters, while
 * findUnicode leaves caseless comparison to Qt's full Unicode rules. replaceAll and
 * replaceAllUnicode share one loop and differ only in which search they hand it.
 */
#include "text/text_ops.h"

#include <algorithm>

namespace TextOps {

namespace {

// text with every character passed through map, in one pass.
template <typename Map>
QString mapChars(QStringView text, Map map)
{
    // The output has exactly the input's length, so map must turn each UTF-16 unit into one unit;
    // every slot is written below, which makes the uninitialised buffer harmless.
    QString out(text.size(), Qt::Uninitialized);
    const char16_t* src = text.utf16();
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0, n = text.size(); i < n; ++i) dst[i] = map(src[i]);
    return out;
}

}  // namespace

QString asciiLower(QStringView text) { return mapChars(text, [](char16_t u) { return asciiLower(u); }); }
QString asciiUpper(QStringView text) { return mapChars(text, [](char16_t u) { return asciiUpper(u); }); }

bool matchesAt(QStringView hay, qsizetype at, QStringView needle, bool matchCase)
{
    // A needle running past the end of hay never matches; an empty needle matches at any at up to
    // hay.size().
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
    // Characters of the needle other than its last set the shift. For "</td" (m = 4): '<' gets 3,
    // '/' gets 2, 't' gets 1, and any character absent from the needle moves the window by all 4.
    qsizetype shift[128];
    for (qsizetype& s : shift) s = m;
    // All non-ASCII characters share one shift, the smallest any of them needs, so no match is
    // skipped.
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
        // The last character is already known to match, so only the first m - 1 are compared.
        if (u == last && matchesAt(hay, p, needle.first(m - 1), matchCase)) return p;
        p += u < 128 ? shift[u] : otherShift;
    }
    return -1;
}

// The replace-all loop over any search find(text, at) that returns the next index or -1.
template <typename Find>
QString replaceEach(const QString& text, qsizetype fromLength, QStringView to, int* count, Find find)
{
    int n = 0;
    // An empty search string would match everywhere without advancing, so it is never searched
    // for; the text comes back unchanged with a count of 0.
    qsizetype p = fromLength > 0 ? find(0) : -1;
    QString out;
    if (p >= 0) {
        out.reserve(text.size() + (to.size() > fromLength ? text.size() / 8 : 0));
        qsizetype cur = 0;
        while (p >= 0) {
            out.append(QStringView(text).mid(cur, p - cur));
            out.append(to);
            ++n;
            // The search resumes after the replaced match, so matches never overlap: replacing
            // "aa" in "aaa" gives one replacement.
            cur = p + fromLength;
            p = find(cur);
        }
        out.append(QStringView(text).mid(cur));
    }
    if (count) *count = n;
    // Without any match the input string itself is returned.
    return n ? out : text;
}

}  // namespace

qsizetype find(QStringView hay, QStringView needle, qsizetype from, bool matchCase)
{
    if (from < 0) from = 0;
    const qsizetype len = needle.size();
    if (len == 0) return from <= hay.size() ? from : -1;
    const qsizetype last = hay.size() - len;  // last possible start
    if (from > last) return -1;
    // horspool needs m >= 1, which this length check guarantees.
    if (len >= 4) return horspool(hay, needle, from, matchCase);
    const QChar first = needle.front();
    // Caseless search can differ from exact search only when the first character is an ASCII
    // letter; in every other case the fast indexOf jump gives the same positions.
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

qsizetype findUnicode(QStringView hay, QStringView needle, qsizetype from, bool matchCase)
{
    // A negative start is clamped to 0, as find does.
    return hay.indexOf(needle, std::max<qsizetype>(from, 0), matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

QString replaceAll(const QString& text, QStringView from, QStringView to, bool matchCase, int* count)
{
    return replaceEach(text, from.size(), to, count, [&](qsizetype at) { return find(text, from, at, matchCase); });
}

QString replaceAllUnicode(const QString& text, QStringView from, QStringView to, bool matchCase, int* count)
{
    return replaceEach(text, from.size(), to, count,
                       [&](qsizetype at) { return findUnicode(text, from, at, matchCase); });
}

bool isBlank(QStringView text)
{
    for (QChar c : text)
        if (!isBlankChar(c)) return false;
    return true;
}

QStringView trimmedView(QStringView text)
{
    qsizetype a = 0;
    qsizetype b = text.size();
    while (a < b && isBlankChar(text[a])) ++a;
    while (b > a && isBlankChar(text[b - 1])) --b;
    return text.mid(a, b - a);
}

}  // namespace TextOps
