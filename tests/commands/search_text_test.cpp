/*
 * Checks the find and replace helpers around SearchState, which carries the last searched text,
 * the options and FindNextStart from FindFromDialog or FindForReplace on to FindNext. FindNext
 * gives no value before any search or on empty text, and it wraps to the first hit after the last.
 * Also covered are ReplaceAllText, the go-to-line parsing and clamping, and the completion list.
 */
#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "commands/search_text.h"

namespace {
// Positions Find next reaches after a hit from the dialog.
std::vector<int> walk(const QString& text, const QString& what, int steps)
{
    SearchState state;
    std::vector<int> hits{FindFromDialog(text, what, false, false, 0, 0, state).position};
    for (int i = 0; i < steps; ++i) hits.push_back(FindNext(text, state)->position);
    return hits;
}
}  // namespace

TEST(FindNext, ReachesEveryOccurrenceAndWraps)
{
    EXPECT_EQ(walk("abab", "ab", 3), (std::vector<int>{1, 3, 1, 3}));
    EXPECT_EQ(walk("ababab", "ab", 4), (std::vector<int>{1, 3, 5, 1, 3}));
    // There is only one occurrence, so each Find next wraps back to the same position 3.
    EXPECT_EQ(walk("x ab", "ab", 2), (std::vector<int>{3, 3, 3}));
}

TEST(FindNext, StateRules)
{
    SearchState state;
    EXPECT_FALSE(FindNext("abc", state).has_value());  // nothing searched yet
    state.LastFindText = "zz";
    state.FindNextStart = 2;
    const auto miss = FindNext("abc", state);
    ASSERT_TRUE(miss.has_value());
    EXPECT_FALSE(miss->found());
    // A miss sets FindNextStart back to 1.
    EXPECT_EQ(state.FindNextStart, 1);
    EXPECT_FALSE(FindNext("", state).has_value());

    // The dialog starts after the selection and records text and options.
    const SearchHit hit = FindFromDialog("Word word WORD", "word", true, true, 0, 4, state);
    // The selection covers Word at 0..4, so the search starts after it and the first hit is word
    // at 1-based position 6.
    EXPECT_EQ(hit.position, 6);
    EXPECT_EQ(state.LastFindText, "word");
    EXPECT_TRUE(state.SearchMatchCase && state.SearchWholeWord);
    EXPECT_FALSE(FindNext("Word word WORD", state)->position != 6);  // only one match-case hit

    // The replace dialog turns whole word off for Find next too.
    EXPECT_EQ(FindForReplace("swords", "word", false, 0, 0, state).position, 2);
    EXPECT_FALSE(state.SearchWholeWord);
}

TEST(ReplaceAllText, CaseRules)
{
    int n = 0;
    EXPECT_EQ(ReplaceAllText("Aa", "a", "b", false, &n), "bb");
    EXPECT_EQ(n, 2);
    EXPECT_EQ(ReplaceAllText("Aa", "a", "b", true), "Ab");
    // Unlike FindWord, the case folding here also reaches Ä, so both words change.
    EXPECT_EQ(ReplaceAllText(QString::fromUtf8("Ärger ärger"), QString::fromUtf8("ä"), "ae", false),
              "aerger aerger");
    EXPECT_EQ(ReplaceAllText("aaa", "", "x", false, &n), "aaa");
    EXPECT_EQ(n, 0);
}

TEST(GoToLine, ParseAndClamp)
{
    EXPECT_EQ(ParseLineNumber(" 12 "), 12);
    EXPECT_FALSE(ParseLineNumber("abc").has_value());
    EXPECT_FALSE(ParseLineNumber("").has_value());
    EXPECT_EQ(ClampLine(9999, 20), 20);
    EXPECT_EQ(ClampLine(-3, 20), 0);
    EXPECT_EQ(ClampLine(7, 20), 7);
}

TEST(Completion, FiftyTwoItemsWithTheirTexts)
{
    const auto& items = CompletionItems();
    ASSERT_EQ(items.size(), 52);
    EXPECT_EQ(items.front().item, "<a href");
    EXPECT_EQ(items.back().insert, "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">");
    EXPECT_EQ(items.at(3).insert, "<b></b>");
    EXPECT_EQ(items.at(18).item, "<head>");
    EXPECT_EQ(items.at(47).item, "<head>");
    EXPECT_EQ(items.at(47).insert, "<head></head>");
    EXPECT_EQ(items.at(7).insert, "<br />");
}
