/*
 * Implements FindWord on top of TextOps::find, converting between the callers' 1-based positions
 * and Qt's 0-based indices. It also provides the letter test used by the whole-word rule.
 */
#include "commands/find_word.h"

#include "text/text_ops.h"

bool isFindWordLetter(QChar c)
{
    const char16_t u = c.unicode();
    // Characters of any other script count as non-letters, so a hit next to them passes the
    // whole-word test.
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= 192 && u <= 255);
}

int FindWord(const QString& Text, const QString& Sub, int Start, int Limit, bool WholeWord,
             bool MatchCase)
{
    if (Limit <= 0) return -1;
    if (Sub.isEmpty() || Text.isEmpty() || Start < 1) return 0;
    const int m = int(Sub.size());
    int from = Start;
    for (;;) {
        const qsizetype idx = TextOps::find(Text, Sub, from - 1, MatchCase);
        if (idx < 0) return 0;
        const int p = int(idx) + 1;
        if (WholeWord) {
            const bool letterBefore = idx > 0 && isFindWordLetter(Text.at(idx - 1));
            const qsizetype after = idx + m;
            const bool letterAfter = after < Text.size() && isFindWordLetter(Text.at(after));
            if (letterBefore || letterAfter) {
                // Example: Text "cart art", Sub "art", Start 1, Limit 10. The hit at 2 follows 'c'
                // and is rejected, so the search resumes from 5 and returns 6.
                if (p + m >= Limit) return 0;
                from = p + m;
                continue;
            }
        }
        return p > Limit ? -1 : p;
    }
}
