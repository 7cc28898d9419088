#include <gtest/gtest.h>

#include <QString>

#include <vector>

#include "analysis/text_scan.h"

using namespace TextOps;
using namespace TextScan;

namespace {

std::string s(const QString& q) { return q.toStdString(); }

// The in-place replacement against the copying one, with replacements that grow the
// text far beyond the room a pass sets aside (the buffer has to grow mid-sweep), that
// shrink it, and on shared and reserved buffers.
TEST(Rewriter, InPlaceReplacementMatchesCopy)
{
    struct Case {
        QString text;
        const char16_t* from;
        const char16_t* to;
    } cases[] = {
        {QString(5000, u'a'), u"a", u"<span>"},
        {QStringLiteral("x") + QString(3000, u'a') + QStringLiteral("y"), u"A", u"bbbbbbbbbbbbbbbb"},
        {QStringLiteral("<b>1</b><b>2</b><B>3</B>"), u"<b>", u""},
        {QStringLiteral("< <<< <"), u"< <", u"<"},
        {QStringLiteral("abc"), u"x", u"yy"},
        {QString(), u"a", u"b"},
    };
    for (const Case& c : cases) {
        const QString expected = replaceAll(c.text, c.from, c.to);
        const QString original(c.text.constData(), c.text.size());  // a copy of its own
        QString shared = c.text;  // shares its buffer with c.text
        replaceAllInPlace(shared, c.from, c.to);
        EXPECT_EQ(s(shared), s(expected)) << s(c.text.left(40));
        EXPECT_EQ(s(c.text), s(original));  // the shared original is left alone

        QString roomy = c.text;
        roomy.reserve(c.text.size() * 3 + 16);
        replaceAllInPlace(roomy, c.from, c.to);
        EXPECT_EQ(s(roomy), s(expected));
    }
}

TEST(Rewriter, EditsAndInsertions)
{
    QString text = QStringLiteral("0123456789");
    std::vector<Edit> edits{
        {8, 1, QStringLiteral("EIGHT")}, {0, 0, QStringLiteral("<")}, {3, 2, QString()},
        {4, 1, QStringLiteral("inside a removed span")}, {10, 0, QStringLiteral(">")},
    };
    applyEditsInPlace(text, edits);
    EXPECT_EQ(s(text), "<012567EIGHT9>");

    // Changes that only lengthen or keep their spans (made from the end backwards).
    struct Case {
        std::vector<Edit> edits;
        const char* expected;
    } lengthening[] = {
        {{{5, 1, QStringLiteral("F")}, {3, 1, QStringLiteral("YY")}, {1, 0, QStringLiteral("X")},
          {3, 0, QStringLiteral("Z")}, {0, 0, QStringLiteral("<")}},
         "<aXbcYYeF"},
        {{{0, 1, QStringLiteral("A")}, {2, 0, QStringLiteral("1")}, {2, 0, QStringLiteral("2")}}, "Ab12cdef"},
        {{{1, 2, QStringLiteral("BC")}, {6, 0, QStringLiteral("!")}}, "aBCdef!"},
    };
    for (Case& c : lengthening) {
        QString t = QStringLiteral("abcdef");
        applyEditsInPlace(t, c.edits);
        EXPECT_EQ(s(t), c.expected);
    }

    insertInPlace(text, 0, u"[");
    insertInPlace(text, text.size(), u"]");
    EXPECT_EQ(s(text), "[<012567EIGHT9>]");

    QString lines = QStringLiteral("a\nb\r\nc\rd\n");
    convertLineBreaksInPlace(lines, u"\r\n");
    EXPECT_EQ(s(lines), "a\r\nb\r\nc\r\nd\r\n");
    convertLineBreaksInPlace(lines, u"\n");
    EXPECT_EQ(s(lines), "a\nb\nc\nd\n");
}

// The tag index finds what a plain search finds: letter case, patterns that are not
// indexed (no "<" first, shorter than three characters, non-ASCII), start positions,
// "<" too close to the end to have a group, and an index built again on another text.
TEST(TagIndex, FindsWhatTheSearchFinds)
{
    const QString text = QStringLiteral(
        "<DIV><div class=a></Div>x<!div><td><TR><tr><track>< div><di<d<di"
        "<\u00e4b><\u00c4B></div></DIV >\r\n/div <a href=x></a><a  name=y><<b><b>"
        "<table><TABLE-x><tbody:a></TBODY></tbody\u00e4><strong></STRONG></strong ><tr");
    // Built first on another text: a rebuild must not keep anything of it.
    TagIndex index(QStringLiteral("<div><td><b></b><tr><zz>") + text);
    index.build(text);
    const QStringView patterns[] = {u"<div", u"</div>", u"<!div", u"<tr", u"<d", u"<a ", u"<a  ",
                                    u"<\u00e4b>", u"<b>", u"/div", u"<di", u"<<", u"<table", u"<tbody",
                                    u"</tbody>", u"</strong>", u"<strong>", u"</tbody\u00e4"};
    for (QStringView pattern : patterns) {
        for (const bool matchCase : {false, true}) {
            QList<qsizetype> expected;
            for (qsizetype p = find(text, pattern, 0, matchCase); p >= 0; p = find(text, pattern, p + 1, matchCase))
                expected.append(p);
            QList<qsizetype> found;
            index.occurrences(text, pattern, found, matchCase);
            EXPECT_EQ(found, expected) << s(pattern.toString()) << matchCase;

            // Whole names only: no letter, digit, "-", "_" or ":" right behind.
            QList<qsizetype> whole;
            for (qsizetype p : expected) {
                const qsizetype after = p + pattern.size();
                const QChar c = after < text.size() ? text.at(after) : QChar();
                if (!(isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' || c == u':'))
                    whole.append(p);
            }
            index.occurrences(text, pattern, found, matchCase, true);
            EXPECT_EQ(found, whole) << s(pattern.toString()) << " whole names";
            for (qsizetype from = 0; from <= text.size() + 1; ++from)
                ASSERT_EQ(index.find(text, pattern, from, matchCase), find(text, pattern, from, matchCase))
                    << s(pattern.toString()) << " from " << from;
        }
    }
}

}  // namespace
