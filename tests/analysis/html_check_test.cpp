/*
 * Tests the HTML check at two levels: single passes in CheckPasses, each taking a string and
 * returning the rewritten one, and RunHtmlCheck, which checks a whole page and returns its text,
 * its report and a flag for leftover problems. FindProblems locates the markers the check leaves
 * in the text, and the whole-page tests compare its count with that flag. Report language is
 * chosen by an int: 1 gives the English report and 0 the German one, and several tests run both.
 */
#include <gtest/gtest.h>

#include <QString>

#include "analysis/html_check.h"

namespace {

// Converting to std::string lets gtest print a mismatch as readable text.
std::string s(const QString& q) { return q.toStdString(); }

TEST(CheckPasses, AlignParagraphs)
{
    using CheckPasses::alignParagraphs;
    // Each quoted align value becomes an inline text-align style, for every paragraph in the
    // string, not only the first.
    EXPECT_EQ(s(alignParagraphs(QStringLiteral("<p align=\"right\">x</p><p align=\"center\">"))),
              "<p style=\"text-align:right\">x</p><p style=\"text-align:center\">");
    // Without quotes the tag stays and the search ends.
    EXPECT_EQ(s(alignParagraphs(QStringLiteral("<p align=left>x<p align="))), "<p align=left>x<p align=");
}

// Each case names the element's opening prefix and closing tag; blanks ends at 1 in the cases
// where an element was taken out and stays 0 where none was.
TEST(CheckPasses, Unwrap)
{
    struct Case {
        const char* opening;
        const char* closing;
        const char* input;
        const char* expected;
        int blanks;
    } cases[] = {
        {"<span", "</span>", "..<span> </span>x", "..x", 1},
        {"<h1", "</h1>", "..<h1>&nbsp;</h1>", "..&nbsp;", 1},
        {"<font", "</font>", "..<font face=\"x\"><br /></font>", "..<br />", 1},
        {"<a href", "</a>", "..<a href=\"x\"></a>", "..", 1},
        {"<span", "</span>", "..<span>a</span>", "..<span>a</span>", 0},
        {"<span", "</span>", "<span></span>", "<span></span>", 0},  // the search starts at the third character
        // The search goes on two characters behind the unwrapped element.
        {"<span", "</span>", "..<span></span><span></span>", "..<span></span>", 1},
        {"<span", "</span>", "..<span>\r\n<BR> &nbsp; </span>|", "..<BR> &nbsp;|", 1},
        {"<span", "</span>", "..<span", "..<span", 0},
        // Anchors stay, empty or not.
        {"<span", "</span>", "..<span id=\"s1\"></span><span class=\"x\"> </span>", "..<span id=\"s1\"></span>", 1},
        {"<a href", "</a>", "..<a href=\"#\" name=\"top\"></a><a href=\"x\"></a>", "..<a href=\"#\" name=\"top\"></a>", 1},
    };
    for (const auto& c : cases) {
        // Reset for each case, so the value checked afterwards is only what this call set.
        int blanks = 0;
        EXPECT_EQ(s(CheckPasses::unwrapEmpty(QString::fromUtf8(c.input), QString::fromUtf8(c.opening),
                                             QString::fromUtf8(c.closing), blanks)),
                  c.expected)
            << c.input;
        EXPECT_EQ(blanks, c.blanks) << c.input;
    }
}

// Sizes map to pixels (1 to 10px, 2 to 12px, 3 to 16px, 7 to 44px), blanks in a face turn into
// semicolons, a font without attributes gets an empty style, and a tag without its ">" stays as
// written.
TEST(CheckPasses, FontToSpan)
{
    struct Case {
        const char* input;
        const char* expected;
    } cases[] = {
        {"<font size=\"7\" color=\"red\">x</font>", "<span style=\"font-size:44px;color:red\">x</span>"},
        {"<font face=\"Arial\" size=\"3\" color=\"#ff0000\">x</font>",
         "<span style=\"font-family:Arial;font-size:16px;color:#ff0000\">x</span>"},
        {"<font face=\"Times New Roman\">x</font>", "<span style=\"font-family:Times;New;Roman\">x</span>"},
        {"<font>a<font size=\"1\">b</font>c</font>", "<span style=\"\">a<span style=\"font-size:10px\">b</span>c</span>"},
        {"<font size=\"2\">x", "<span style=\"font-size:12px\">x"},
        {"a<font size=\"2\"", "a<font size=\"2\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s(CheckPasses::fontToSpan(QString::fromUtf8(c.input))), c.expected) << c.input;
}

TEST(CheckPasses, Markers)
{
    // Only the "<!div" after "<body>" is turned back into a real opening with the marker "<!/div>"
    // behind it; the one before "<body>" stays.
    bool seen = false;
    EXPECT_EQ(s(CheckPasses::markNeutralized(QStringLiteral("<!div a><body><!div class=\"a\">x "), u"div", seen)),
              "<!div a><body><div class=\"a\"><!/div>x");
    EXPECT_TRUE(seen);
    // seen is not reset here: it is still true from the call above.
    EXPECT_EQ(s(CheckPasses::markNeutralized(QStringLiteral("<body><!div title=\"a>b\">x"), u"div", seen)),
              "<body><div title=\"a>b\"><!/div>x");
    // Reset so the next check shows that a call which changes nothing leaves seen false.
    seen = false;
    EXPECT_EQ(s(CheckPasses::markNeutralized(QStringLiteral("<!div>"), u"div", seen)), "<!div>");
    EXPECT_FALSE(seen);
}

TEST(CheckPasses, Generator)
{
    // Without a generator element one is inserted before the closing head tag, followed by "\r\n";
    // with one, it is rewritten in place; with neither, nothing changes.
    EXPECT_EQ(s(CheckPasses::stampGenerator(QStringLiteral("<head></HEAD>"))),
              "<head><meta name=\"GENERATOR\" content=\"Tavrino\">\r\n</head>");
    EXPECT_EQ(s(CheckPasses::stampGenerator(QStringLiteral("<meta name=\"generator\" content=\"Other\"></head>"))),
              "<meta name=\"GENERATOR\" content=\"Tavrino\"></head>");
    EXPECT_EQ(s(CheckPasses::stampGenerator(QStringLiteral("<p>"))), "<p>");
    // An existing element is found whatever its letter case and attribute order: one, not two.
    const struct {
        const char* in;
        const char* out;
    } existing[] = {
        {"<head><META content=Tavrino name=GENERATOR></head>", "<head><meta name=\"GENERATOR\" content=\"Tavrino\"></head>"},
        {"<head><Meta Content='x' NAME = 'Generator' /></head>", "<head><meta name=\"GENERATOR\" content=\"Tavrino\"></head>"},
        {"<meta name=description content=generator><meta name=generator content=y></head>",
         "<meta name=description content=generator><meta name=\"GENERATOR\" content=\"Tavrino\"></head>"},
        {"<metadata name=generator></head>",
         "<metadata name=generator><meta name=\"GENERATOR\" content=\"Tavrino\">\r\n</head>"},
    };
    for (const auto& c : existing) EXPECT_EQ(s(CheckPasses::stampGenerator(QString::fromUtf8(c.in))), c.out) << c.in;
}

TEST(FindProblems, Positions)
{
    // "<div>" fills 0 to 4, so "<!/div>" starts at 5 and is 7 long; after a blank "<!b>" starts at
    // 13, while the doctype and the comment are not findings.
    const QList<Finding> f = FindProblems(QStringLiteral("<div><!/div> <!b> <!DOCTYPE> <!-- x -->"));
    ASSERT_EQ(f.size(), 2);
    EXPECT_EQ(f[0].position, 5);
    EXPECT_EQ(f[0].length, 7);
    EXPECT_EQ(f[1].position, 13);
}

// On a page with nothing to repair, the generator element is the only change, inserted with "\n"
// like the page's own breaks.
TEST(RunHtmlCheck, CleanDocumentOnlyFinishes)
{
    const QString page = QStringLiteral(
        "<!DOCTYPE html>\n<html>\n<head>\n<title>T</title>\n</head>\n<body>\n<p>x</p>\n</body>\n</html>\n");
    const HtmlCheckResult r = RunHtmlCheck(page, 1);
    EXPECT_EQ(s(r.report), "Code check finished.");
    EXPECT_FALSE(r.scanProblems);
    EXPECT_EQ(s(r.text),
              "<!DOCTYPE html>\n<html>\n<head>\n<title>T</title>\n"
              "<meta name=\"GENERATOR\" content=\"Tavrino\">\n</head>\n<body>\n<p>x</p>\n</body>\n</html>\n");
}

// An unclosed div keeps its opening and gets the marker right behind it, and that marker is the
// one problem found.
TEST(RunHtmlCheck, UnbalancedDivBecomesMarker)
{
    const QString page = QStringLiteral(
        "<html><head><title>T</title></head><body><div class=\"a\">x</body></html>");
    for (int lang : {1, 0}) {
        const HtmlCheckResult r = RunHtmlCheck(page, lang);
        EXPECT_TRUE(r.text.contains(QStringLiteral("<div class=\"a\"><!/div>x"))) << s(r.text);
        EXPECT_TRUE(r.scanProblems);
        EXPECT_EQ(FindProblems(r.text).size(), 1);
        if (lang)
            EXPECT_EQ(s(r.report),
                      "Code check finished.\r\n\r\nFor <div  closing Tag(s) missing.\r\n1</div> missing");
        else
            EXPECT_EQ(s(r.report), "Codeprüfung abgeschlossen.\r\n\r\nFür  <div  fehlt der schliessende "
                                   "Tag.\r\n1</div> fehlt(en) ");
    }
}

// A span holding only blanks is removed, and the report's last line says so.
TEST(RunHtmlCheck, ExtraReportLines)
{
    const QString page = QStringLiteral(
        "<html><head><title>T</title></head><body><span>  </span><font color=red>x</body></html>");
    const HtmlCheckResult r = RunHtmlCheck(page, 1);
    EXPECT_TRUE(r.report.endsWith(QStringLiteral("Blank tags removed."))) << s(r.report);
    EXPECT_FALSE(r.text.contains(QStringLiteral("<span>  </span>")));
}

}  // namespace
