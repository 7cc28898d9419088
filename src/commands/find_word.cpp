#include "commands/find_word.h"

namespace {

inline char16_t foldAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

}  // namespace

bool isFindWordLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= 192 && u <= 255);
}

qsizetype indexOfAscii(const QString& Text, const QString& Sub, qsizetype from, bool matchCase)
{
    if (from < 0) from = 0;
    const qsizetype n = Text.size();
    const qsizetype m = Sub.size();
    if (m == 0 || from + m > n) return -1;
    if (matchCase) return Text.indexOf(Sub, from, Qt::CaseSensitive);
    const char16_t* t = reinterpret_cast<const char16_t*>(Text.constData());
    const char16_t* s = reinterpret_cast<const char16_t*>(Sub.constData());
    const char16_t first = foldAscii(s[0]);
    const char16_t firstUpper = (first >= u'a' && first <= u'z') ? char16_t(first - 32) : first;
    const qsizetype last = n - m;
    for (qsizetype i = from; i <= last; ++i) {
        const char16_t c = t[i];
        if (c != first && c != firstUpper) continue;
        qsizetype k = 1;
        while (k < m && foldAscii(t[i + k]) == foldAscii(s[k])) ++k;
        if (k == m) return i;
    }
    return -1;
}

int FindWord(const QString& Text, const QString& Sub, int Start, int Limit, bool WholeWord,
             bool MatchCase)
{
    if (Limit <= 0) return -1;
    if (Sub.isEmpty() || Text.isEmpty() || Start < 1) return 0;
    const int m = int(Sub.size());
    int from = Start;
    for (;;) {
        const qsizetype idx = indexOfAscii(Text, Sub, from - 1, MatchCase);
        if (idx < 0) return 0;
        const int p = int(idx) + 1;
        if (WholeWord) {
            const bool letterBefore = idx > 0 && isFindWordLetter(Text.at(idx - 1));
            const qsizetype after = idx + m;
            const bool letterAfter = after < Text.size() && isFindWordLetter(Text.at(after));
            if (letterBefore || letterAfter) {
                if (p + m >= Limit) return 0;
                from = p + m;
                continue;
            }
        }
        return p > Limit ? -1 : p;
    }
}
