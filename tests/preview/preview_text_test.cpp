#include <gtest/gtest.h>

#include "designer/source_map.h"
#include "preview/preview_text.h"

using preview::elementAt;
using preview::startTagOf;

namespace {

// "|" marks the caret; it is taken out of the text.
struct CaretCase {
    const char* text;
    const char* tags;  // names from html down, joined by "/"; "" for no element
};

}  // namespace

TEST(PreviewText, ElementAtCaretFollowsTheEnginesTree)
{
    const CaretCase cases[] = {
        // Implied html, head, body and tbody count as the page has them.
        {"<table><tr><td>a|b</td></tr></table>", "html/body/table/tbody/tr/td"},
        {"<!DOCTYPE html><html><head><title>t|</title></head><body></body></html>", "html/head/title"},
        // Comments before the html element: outside every element, then counted right after.
        {"<!-- one -->|<!-- two --><!DOCTYPE html><html><body><p>x</p></body></html>", ""},
        {"<!-- one --><!-- two --><!DOCTYPE html><html><body><p>x|</p><p>y</p></body></html>", "html/body/p"},
        // Code the engine takes for a comment stays inside its element.
        {"<html><body><p><?php echo '<b>'; |?></p><div>d</div></body></html>", "html/body/p"},
        {"<html><body><p>a</p>\n<ul><li>1<li>2|</ul></body></html>", "html/body/ul/li"},
        {"<html><body><p>a</p>|</body></html>", "html/body"},
    };
    for (const CaretCase& c : cases) {
        QString text = QString::fromUtf8(c.text);
        const qsizetype caret = text.indexOf(QLatin1Char('|'));
        text.remove(caret, 1);
        const designer::SourceMap map(text, false);
        const auto place = elementAt(map, caret);
        const QString expected = QString::fromUtf8(c.tags);
        if (expected.isEmpty()) {
            EXPECT_FALSE(place) << c.text;
            continue;
        }
        ASSERT_TRUE(place) << c.text;
        EXPECT_EQ(place->tags.join(QLatin1Char('/')), expected) << c.text;
        EXPECT_EQ(place->path.size() + 1, place->tags.size());
        // And back: the path names the start tag of the same element.
        const qsizetype start = startTagOf(map, place->path, place->tags);
        ASSERT_GE(start, 0);
        EXPECT_EQ(elementAt(map, start)->tags, place->tags) << c.text;
    }
}

TEST(PreviewText, ClickedElementFindsItsStartTag)
{
    const QString text = QStringLiteral("<!-- c --><html><body><p>x</p><table><tr><td id=a>1</td><td id=b>2</td></tr></table></body></html>");
    const designer::SourceMap map(text, false);
    const QStringList tags{"html", "body", "table", "tbody", "tr", "td"};
    EXPECT_EQ(startTagOf(map, {1, 1, 0, 0, 1}, tags), text.indexOf(QLatin1String("<td id=b")));
    // An element a script added below the second cell: its nearest known ancestor.
    EXPECT_EQ(startTagOf(map, {1, 1, 0, 0, 1, 0}, tags + QStringList{"span"}), text.indexOf(QLatin1String("<td id=b")));
    // Names that disagree stop where they part.
    EXPECT_EQ(startTagOf(map, {1, 1}, {"html", "body", "div"}), text.indexOf(QLatin1String("<body")));
    EXPECT_EQ(startTagOf(map, {}, {"svg"}), -1);
}

TEST(PreviewText, AnElementIsFoundAgainAfterAnEdit)
{
    const QString before = QStringLiteral("<html><body><p>a</p><p id=x>b</p><p>c</p></body></html>");
    struct Case {
        QString after;
        const char* expectedAt;  // the start tag the element of id x has in after
    };
    const Case cases[] = {
        {QStringLiteral("<html><body><h1>new</h1><p>a</p><p id=x>b</p><p>c</p></body></html>"), "<p id=x"},
        {QStringLiteral("<html><body><p>a</p><p id=x>bbb</p><p>c</p></body></html>"), "<p id=x"},
        {QStringLiteral("<html><body><p id=x>b</p><p>c</p></body></html>"), "<p id=x"},
        {QStringLiteral("<html><body><p>a</p><p>c</p></body></html>"), "<p>c"},
    };
    const designer::SourceMap oldMap(before, false);
    const auto old = elementAt(oldMap, before.indexOf(QLatin1String("<p id=x")));
    ASSERT_TRUE(old);
    for (const Case& c : cases) {
        const designer::SourceMap newMap(c.after, false);
        const auto now = preview::placeAfterEdit(oldMap, before, newMap, c.after, *old);
        ASSERT_TRUE(now) << qPrintable(c.after);
        EXPECT_EQ(startTagOf(newMap, now->path, now->tags), c.after.indexOf(QLatin1String(c.expectedAt)))
            << qPrintable(c.after);
    }
}

TEST(PreviewText, DelayAndSize)
{
    EXPECT_EQ(preview::clampDelay(0), 0);
    EXPECT_EQ(preview::clampDelay(-5), 0);
    EXPECT_EQ(preview::clampDelay(20), 100);
    EXPECT_EQ(preview::clampDelay(300), 300);
    EXPECT_EQ(preview::clampDelay(60000), 2000);
    EXPECT_FALSE(preview::isLargeText(QString(500000, QLatin1Char('a'))));
    EXPECT_TRUE(preview::isLargeText(QString(800000, QLatin1Char('<'))));
    EXPECT_TRUE(preview::baseAddress(QStringLiteral("/x/a.html"), true).isEmpty());
    EXPECT_EQ(preview::baseAddress(QStringLiteral("/x/a.html"), false), QUrl::fromLocalFile(QStringLiteral("/x/a.html")));
}
