#pragma once

#include <QString>

// The substring search the editing commands and other folders use to locate text.
//
// Positions are 1-based (the first character is 1), as in the callers' algorithms.
// Finds Sub in Text at or after Start and returns its position; 0 or a negative
// value means "not found" (callers treat every value <= 0 as not found):
//   - Limit <= 0 returns -1;
//   - an empty Sub or Text, Start < 1 or no occurrence returns 0;
//   - a hit beyond Limit returns -1.
// Without MatchCase only the ASCII letters A-Z and a-z are compared without case;
// every other character must match exactly.
// With WholeWord a hit is rejected when the character just before or just after it
// is a letter: A-Z, a-z and the characters with codes 192 to 255. After a rejected
// hit at p the search goes on from p + length(Sub), or returns 0 when that is at or
// beyond Limit.
int FindWord(const QString& Text, const QString& Sub, int Start, int Limit, bool WholeWord,
             bool MatchCase);

// Letters for the whole-word rule of FindWord.
bool isFindWordLetter(QChar c);
