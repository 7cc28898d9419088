#include <gtest/gtest.h>

#include <QString>

#include "analysis/remove_format.h"

namespace {

std::string s(const QString& q) { return q.toStdString(); }

TEST(RemoveFormatting, Cases)
{
    struct Case {
        const char* text;
        const char* caretAfter;  // the caret sits behind the first occurrence of this text
        const char* selected;    // the element step A selects ("" = none)
        const char* result;
    } cases[] = {
        {"<p>Hello <b>World</b></p>", "<p>Hello <b>Wo", "<b>World</b>", "<p>Hello World</p>"},
        {"<p>Hello <b>World</b></p>", "<p>He", "<p>Hello <b>World</b>", "<p>Hello World</p>"},
        {"<span style=\"color:red\">x</span>", "<span style=\"color:red\">", "<span style=\"color:red\">x</span>", "x"},
        {"<p>Hello <span>x</span></p>", "<p>Hel", "<p>Hello <span>x</span>", "<p>Hello x</p>"},
        {"<div><p style=\"margin:0\">x</p></div>", "<div><p style=\"margin:0\">", "<p style=\"margin:0\">x</p>", "<div>x</div>"},
        {"<div><i>a</i></div>", "<div><i>", "<i>a</i>", "<div>a</div>"},
        {"<p>Hello</p>", "", "", "<p>Hello</p>"},  // caret at the very start
        {"plain text", "plain", "", "plain text"},
        {"<p>open", "<p>op", "", "<p>open"},  // no closing tag behind
        // The same tag start twice on the way: the element ends at the second closing tag.
        {"<b>a<b>b</b>c</b>", "<b>a", "<b>a<b>b</b>c</b>", "abc"},
        {"<H1 class=x><FONT face=Arial>T</FONT></H1>", "<H1 class=x><FONT face=Arial>", "<FONT face=Arial>T</FONT>", "<H1 class=x>T</H1>"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString before = QString::fromUtf8(c.caretAfter);
        const qsizetype caret = before.isEmpty() ? 0 : text.indexOf(before) + before.size();
        const RemoveFormatResult r = RemoveFormatting(text, caret);
        EXPECT_EQ(s(text.mid(r.element.start, r.element.length)), c.selected) << c.text;
        EXPECT_EQ(s(r.text), c.result) << c.text;
    }
}

TEST(RemoveOpeningTags, RemovesTagsFormedByEarlierRemovals)
{
    EXPECT_EQ(s(RemoveOpeningTags(QStringLiteral("a<fo<FONT x>nt y>b<font"), u"<font")), "ab<font");
    EXPECT_EQ(s(RemoveOpeningTags(QStringLiteral("<span>x</span>"), u"<span")), "x</span>");
}

}  // namespace
