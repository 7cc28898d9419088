// The check on real documentation pages and on small legacy pages
// (tests/data/analysis/corpus): the page shows the same text afterwards and keeps its
// anchors, addresses and comments, as an HTML5 parser reads them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "analysis/check_report.h"
#include "analysis/html_check.h"
#include "document/text_file.h"
#include "i18n/messages.h"
#include "page_view.h"
#include "support/test_data.h"

namespace {

// Where two texts part, with some text around it.
std::string firstDifference(const QString& a, const QString& b)
{
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    const qsizetype from = std::max<qsizetype>(0, i - 60);
    return "before: ..." + a.mid(from, 120).toStdString() + "...\nafter:  ..." + b.mid(from, 120).toStdString() +
           "...";
}

// The names of the tags the report says were neutralized ("For <b>  closing Tag(s) missing.").
QStringList neutralizedNames(const QString& report)
{
    static const QRegularExpression line(QStringLiteral("For <([a-z]+)"));
    QStringList names;
    for (auto it = line.globalMatch(report); it.hasNext();) names.append(it.next().captured(1));
    return names;
}

// The words of a shown text without those that may belong to a neutralized tag: text
// such as "< b >" becomes the tag "<b>", which the check then reports and neutralizes.
QStringList wordsBesides(const QString& text, const QStringList& names)
{
    QStringList words;
    for (const QString& w : text.split(u' ', Qt::SkipEmptyParts)) {
        QString bare = w;
        bare.remove(QRegularExpression(QStringLiteral("[<>/!]")));
        if (bare.isEmpty() || names.contains(bare, Qt::CaseInsensitive)) continue;
        words.append(w);
    }
    return words;
}

TEST(Corpus, CheckKeepsWhatThePageShows)
{
    const QDir folder(testDataPath(QStringLiteral("analysis/corpus")));
    const QStringList pages = folder.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    ASSERT_GE(pages.size(), 20);
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        const DecodedText decoded = decodeText(readTestData(QStringLiteral("analysis/corpus/") + page));
        const HtmlCheckResult r = RunHtmlCheck(decoded.text, 1);
        if (const QString out = qEnvironmentVariable("TAVRINO_CORPUS_OUT"); !out.isEmpty()) {
            // For a look at the checked pages: the folder receives each page and its report.
            QFile f(QDir(out).filePath(page));
            if (f.open(QIODevice::WriteOnly)) f.write(r.text.toUtf8() + "\n<!-- report:\n" + r.report.toUtf8() + "\n-->");
        }
        const PageView before = viewPage(decoded.text);
        const PageView after = viewPage(r.text);

        const QStringList neutralized = neutralizedNames(r.report);
        if (neutralized.isEmpty()) {
            EXPECT_TRUE(before.text == after.text) << firstDifference(before.text, after.text);
        } else {
            EXPECT_EQ(wordsBesides(before.text, neutralized), wordsBesides(after.text, neutralized))
                << firstDifference(before.text, after.text);
        }
        EXPECT_EQ(before.anchors, after.anchors);
        EXPECT_EQ(before.addresses, after.addresses);
        EXPECT_EQ(before.comments, after.comments);
        EXPECT_EQ(decoded.text.endsWith(u'\n'), r.text.endsWith(u'\n'));
    }
}

// A "<" or ">" that opens or closes no tag is text a browser shows: the check keeps it,
// and names a "<" in its report (a ">" in text is correct HTML).
TEST(Corpus, BracketsInTextStayShown)
{
    struct Case {
        const char* body;
        bool lessThanNamed;
    } cases[] = {
        {"Menu <b>File</b> > <b>Save</b>", false},
        {"<b>></b>", false},
        {"<b>a</b>> b", false},
        {"a <b>b</b> >", false},
        {"<p>->></p>", false},
        {"<p>1 > 0</p><P >x</P >", false},
        {"if x < a then y = 1", true},
        {"cout << i", true},
        {"<p>x << y</p>", true},
        {"x <<b>bold</b>", true},
        {"<<b>x</b>", true},
        {"<p>a <</p>", true},
        {"<i><</i>", true},
        {"< b >not a tag< /b >", true},
        {"<tt>zpipe < in > out</tt>", true},
        {"<xmp>a < b</xmp><a title=\"x < b\">t</a>", false},
        // A redundant closing tag taken out must not join a "<" in front of it to the text behind it.
        {"<</div></i>td", true},
        {"y<<</u>td x</b>y", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const QString page = QStringLiteral("<html><head><title>t</title></head><body>%1</body></html>\r\n")
                                 .arg(QString::fromUtf8(c.body));
        for (const int language : {0, 1}) {
            const HtmlCheckResult r = RunHtmlCheck(page, language);
            const PageView before = viewPage(page);
            const PageView after = viewPage(r.text);
            EXPECT_EQ(before.text, after.text) << r.text.toStdString();
            EXPECT_EQ(r.report.contains(messageText(MsgLessThanInText, language)), c.lessThanNamed) << r.report.toStdString();
            EXPECT_EQ(reportNamesProblem(r, FindProblems(r.text), language), c.lessThanNamed);
        }
    }
}

// What looks like a tag inside a tag or a bogus comment is none: a browser reads the
// whole up to its ">" as one piece. Taking the inner "tag" out used to let the piece run
// on over the text behind it. Comments and tags cut off at the end show nothing.
TEST(Corpus, MarkupInsideOtherMarkupStaysAsItIs)
{
    const char* cases[] = {
        "<b<i></i>x<b",
        "<b<i></i>!2'\"2</p>",
        "-<b<i></i>--><b<i></i>",
        "<b <--</div>--",
        "<b <a href=\"x\"></a>2-<?<!-<a href=\"x\">x",
        "<?</a>=x<b'--</i>",
        "<?</i>--<?<!-</i>",
        "<!-<i>-</i>x",
        "</1<b>\r\n</b>-->-->",
        "a </1 b> c <b>d</b>",
        "</p></<</div>2",
        "</b<</i></b></b>=</i>",
        "x<b>y</b><!-- cut <b></b> off",
        "<p>a</p><i></i><!-",
    };
    for (const char* body : cases) {
        SCOPED_TRACE(body);
        const QString page = QStringLiteral("<html><head><title>t</title></head><body>%1</body></html>\r\n")
                                 .arg(QString::fromUtf8(body));
        const HtmlCheckResult r = RunHtmlCheck(page, 1);
        EXPECT_EQ(viewPage(page).text, viewPage(r.text).text) << r.text.toStdString();
    }
}

// The cases of the corpus pages that show most plainly what used to go wrong.
TEST(Corpus, MarkupThatUsedToChangeThePage)
{
    struct Case {
        const char* page;
        const char* text;
        bool kept;
    } cases[] = {
        {"hand-inline-names.html", "<span class=\"firstname\">Anna</span> <span class=\"surname\">", true},
        {"hand-brackets-in-text.html", "<tt>zpipe < foo.txt > foo.txt.z</tt>", true},
        {"hand-brackets-in-text.html", "When a > b, and b > c", true},
        {"hand-comments.html", "<!--  Copyright (c) 2004 Anna Berg.  All Rights Reserved.  -->", true},
        {"hand-comments.html", "<!--#include virtual=\"/Menu/Top.html\" -->", true},
        {"hand-many-attributes.html", "usemap=\"#MapOne\" longdesc=\"Desc/Photo.HTML\"", true},
        {"hand-many-attributes.html", "tabindex=\"1\" href=\"/Index.HTML\"", true},
        {"hand-anchors.html", "<span id=\"Teil1\"></span>", true},
        {"hand-anchors.html", "<span class=\"leer\">", false},  // an empty span without an id goes
        {"hand-anchors.html", "</html>\n", true},
    };
    for (const Case& c : cases) {
        const DecodedText d = decodeText(readTestData(QStringLiteral("analysis/corpus/") + QLatin1String(c.page)));
        EXPECT_EQ(RunHtmlCheck(d.text, 1).text.contains(QString::fromUtf8(c.text)), c.kept) << c.page << ": " << c.text;
    }
}

}  // namespace
