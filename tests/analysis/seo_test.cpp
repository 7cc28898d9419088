/*
 * Tests for the SEO helpers, covering title and visible text extraction, measuring a page, rule
 * evaluation at its limits, the score per number of met rules and the insertion of missing meta
 * tags. page wraps a head and body into a minimal document.
 */
#include <gtest/gtest.h>

#include <QString>

#include "analysis/seo.h"

namespace {

std::string s(const QString& q) { return q.toStdString(); }

QString page(const QString& head, const QString& body)
{
    return QStringLiteral("<html><head>") + head + QStringLiteral("</head><body>") + body +
           QStringLiteral("</body></html>");
}

TEST(Seo, Measures)
{
    const QString html = page(
        QStringLiteral("<TITLE>  Caf&eacute;   &amp; Bar\n</TITLE><meta NAME=\"Description\" content='Gro&szlig;e  Auswahl'>"
                       "<meta name=keywords content=\"  \">"),
        QStringLiteral("<h1>Hallo</h1><p>Welt<br>und&nbsp;mehr</p><script>var x='<p>hidden';</script>"
                       "<!-- comment --><style>p{}</style>x&lt;y"));
    // Entities are decoded and white space folded and trimmed: "  Caf&eacute;   &amp; Bar\n"
    // becomes "Café & Bar".
    EXPECT_EQ(s(TitleText(html)), "Café & Bar");
    // Script, style and comment content is left out, and br and block elements separate the words.
    EXPECT_EQ(s(VisibleBodyText(html)), "Hallo Welt und mehr x<y");
    const SeoMeasures m = MeasureSeo(html);
    // 10 is the character count of "Café & Bar", with é counted once.
    EXPECT_EQ(m.titleLength, 10);
    EXPECT_TRUE(m.hasDescription);
    // "Große Auswahl" is 5 + 1 + 7 = 13, so the double blank counts as one.
    EXPECT_EQ(m.descriptionLength, 13);
    EXPECT_FALSE(m.hasKeywords);  // blank content does not count
}

TEST(Seo, RulesAtTheirLimits)
{
    struct Case {
        // Each row holds values one below or at a limit, one field at a time: title 29/30 and
        // 66/67, text 500/501, description 129/130 and 160/161.
        qsizetype title, text, description;
        bool hasDescription, hasKeywords;
        int met;
    } cases[] = {
        {29, 500, 129, false, false, 0},
        {30, 501, 130, true, true, 5},
        {66, 10000, 160, true, false, 4},
        {67, 501, 161, true, true, 3},
    };
    for (const Case& c : cases) {
        SeoMeasures m;
        m.titleLength = c.title;
        m.textLength = c.text;
        m.descriptionLength = c.description;
        m.hasDescription = c.hasDescription;
        m.hasKeywords = c.hasKeywords;
        EXPECT_EQ(EvaluateSeo(m).count(), c.met) << c.title << " " << c.text << " " << c.description;
    }
}

TEST(Seo, Score)
{
    // Each met rule adds 14 up to six (6 × 14 = 84), and all seven give 100 rather than 98.
    const int expected[] = {0, 14, 28, 42, 56, 70, 84, 100};
    for (int n = 0; n <= 7; ++n) EXPECT_EQ(SeoScore(n), expected[n]);
}

TEST(Seo, CreateMetaTags)
{
    const QString html = page(QStringLiteral("<title>T</title>\n"), QStringLiteral("x"));
    const MetaInsertion r = InsertMissingMetaTags(html, QStringLiteral("\n"));
    ASSERT_TRUE(r.inserted);
    EXPECT_EQ(s(r.text), "<html><head><title>T</title>\n<meta name=\"description\" content=\"\">\n"
                         "<meta name=\"keywords\" content=\"\">\n</head><body>x</body></html>");
    // The ten characters ending at the caret are content="", so the caret sits between the
    // description's empty quotes.
    EXPECT_EQ(s(r.text.mid(r.caret - 9, 10)), "content=\"\"");

    const MetaInsertion again = InsertMissingMetaTags(r.text, QStringLiteral("\n"));
    EXPECT_FALSE(again.inserted);
    // With nothing left to insert, the caret still goes to the empty description content.
    EXPECT_EQ(again.caret, r.caret);  // the empty description gets the caret

    const QString onlyKeywords = page(QStringLiteral("<meta name=\"description\" content=\"d\">"), QString());
    // Only the missing keywords tag is added, followed by the given "\r\n" before </head>.
    const MetaInsertion k = InsertMissingMetaTags(onlyKeywords, QStringLiteral("\r\n"));
    EXPECT_TRUE(k.text.contains(QStringLiteral("<meta name=\"keywords\" content=\"\">\r\n</head>")));
}

}  // namespace
