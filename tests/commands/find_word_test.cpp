/*
 * Checks FindWord, which returns the 1-based position of sub in text, searching from start. The
 * cases show 0 for no hit, and -1 when limit is 0 or cuts off the only hit. The tests cover start
 * and limit edges, case folding that reaches only ASCII letters, and the whole-word rule that
 * rejects a hit with a letter on either side.
 */
#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "commands/find_word.h"

TEST(FindWord, PositionsLimitsAndCase)
{
    // start is 1-based. A start below 1 or past the end gives 0, as do an empty sub and an empty
    // text.
    struct Case {
        const char* text;
        const char* sub;
        int start, limit;
        bool whole, matchCase;
        int expected;
    } cases[] = {
        {"Hello world", "hello", 1, 11, false, false, 1},
        {"Hello world", "hello", 1, 11, false, true, 0},
        {"Hello world", "o", 6, 11, false, false, 8},
        {"Hello world", "x", 1, 0, false, false, -1},   // limit 0
        {"Hello world", "", 1, 11, false, false, 0},    // empty sub
        {"", "a", 1, 11, false, false, 0},
        {"Hello world", "o", 0, 11, false, false, 0},   // start < 1
        {"Hello world", "world", 1, 5, false, false, -1},  // hit beyond the limit
        {"abab", "ab", 2, 4, false, false, 3},
        {"abab", "ab", 5, 4, false, false, 0},          // start past the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindWord(QString::fromUtf8(c.text), QString::fromUtf8(c.sub), c.start, c.limit, c.whole, c.matchCase),
                  c.expected)
            << c.text << " / " << c.sub;
}

TEST(FindWord, CaseFoldingIsAsciiOnly)
{
    // Ä and ä differ outside ASCII, so there is no hit. In GRÖSSE only ASCII letters differ in
    // case, so it matches at 1.
    EXPECT_EQ(FindWord(QString::fromUtf8("xÄy"), QString::fromUtf8("ä"), 1, 3, false, false), 0);
    EXPECT_EQ(FindWord(QString::fromUtf8("GRÖSSE"), QString::fromUtf8("grÖsse"), 1, 6, false, false), 1);
}

TEST(FindWord, WholeWordRejectsLetterNeighbours)
{
    struct Case {
        const char* text;
        const char* sub;
        int expected;
    } cases[] = {
        {"Hello world", "Hello", 1},
        {"Hello world", "world", 7},
        {"Hello worlds", "world", 0},
        {"cafés", "cafe", 0},           // é (233) is a letter
        {"ein café", "caf", 0},
        {"worlds world", "world", 8},   // first hit rejected, search goes on
        {"a1world_", "world", 3},       // digits and underscore are no letters
        {"x\xC3\x97word", "word", 0},  // × (215) counts as a letter too
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(FindWord(text, QString::fromUtf8(c.sub), 1, int(text.size()), true, true), c.expected) << c.text;
    }
}
