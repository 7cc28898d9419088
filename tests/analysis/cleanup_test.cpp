#include <gtest/gtest.h>

#include <QString>

#include "analysis/cleanup.h"

namespace {

std::string s(const QString& q) { return q.toStdString(); }

TEST(NormalizeTag, Cases)
{
    struct Case {
        const char* input;
        const char* expected;
    } cases[] = {
        {"<P ALIGN=Center>Text</P>", "<p align=\"Center\">"},
        {"<IMG SRC=\"A.GIF\">", "<img src=\"A.GIF\">"},
        {"<a  href=x.htm>", "<a  href=\"x.htm\">"},
        {"<A HREF=\"X\" TARGET=_Blank>", "<a href=\"X\" target=\"_Blank\">"},
        {"x <TD\r\nClass=X>", "<td\r\nclass=\"X\">"},
        {"<a onclick=F(1) title=X>", "<a onclick=\"F(1)\" title=\"X\">"},
        {"<a b=\"X>", "<a b=\"X\">"},
        {"<a b=>", "<a b=\"\">"},
        {"<!-- Kommentar -->", "<!-- kommentar -->"},
        {"no tag", ""},
        {"<open", ""},
        // Attribute text that looks like a placeholder word stays as written.
        {"<a B=param1 C=Z>", "<a b=\"param1\" c=\"Z\">"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s(NormalizeTag(QString::fromUtf8(c.input))), c.expected) << c.input;
}

TEST(NormalizeTag, OnlyTenValuesKeepQuotesAndCase)
{
    QString tag = QStringLiteral("<X");
    for (int k = 0; k < 12; ++k) tag += QStringLiteral(" A%1=\"V%1\"").arg(k);
    tag += u'>';
    const QString norm = NormalizeTag(tag);
    EXPECT_TRUE(norm.contains(QStringLiteral("a9=\"V9\"")));
    EXPECT_TRUE(norm.contains(QStringLiteral("a10=v10 a11=v11>")));
}

struct PairCase {
    const char* opening;
    const char* closing;
    const char* input;
    const char* expected;
    const char* reportEn;
    const char* reportDe;
};

TEST(CheckTagPair, Cases)
{
    const PairCase cases[] = {
        {"<div", "</div>", "<div><div></div>", "<!div><div></div>",
         "\r\nFor <div  closing Tag(s) missing.\r\n1</div> missing",
         "\r\nFür  <div  fehlt der schliessende Tag.\r\n1</div> fehlt(en) "},
        {"<div", "</div>", "<div></div></div>", "<div></div>      ", "\r\n1 redundant</div> deleted.",
         "\r\n1 überzählige </div> gelöscht."},
        {"<div", "</div>", "</div><div>", "</div><div>", "", ""},
        {"<b>", "</b>", "<b class=\"x\">a</b>", "<b class=\"x\">a    ", "\r\n1 redundant</b> deleted.",
         "\r\n1 überzählige </b> gelöscht."},
        // A closing tag that lost its "<" is repaired instead of neutralizing the opening.
        {"<div", "</div>", "<div>a /div>", "<div>a</div>", "\r\nFor <div  closing Tag(s) missing.\r\n1</div> missing",
         nullptr},
        {"<div", "</div>", "<div>a>/div>", "<div>a></div>", "\r\nFor <div  closing Tag(s) missing.\r\n1</div> missing",
         nullptr},
        {"<div", "</div>", "<div>a\r\n/div>", "<div>a\r</div>",
         "\r\nFor <div  closing Tag(s) missing.\r\n1</div> missing", nullptr},
        // "<tr" does not count "<track>".
        {"<tr", "</tr>", "<tr><td><track></td></tr>", "<tr><td><track></td></tr>", "", nullptr},
        // Unmatched openings are found exactly, also behind earlier neutralized ones.
        {"<b>", "</b>", "<b><b><b><b><b><b><b></b><b>", "<!b><!b><!b><!b><!b><!b><b></b><!b>", nullptr, nullptr},
    };
    for (const PairCase& c : cases) {
        for (int lang : {1, 0}) {
            const char* report = lang ? c.reportEn : c.reportDe;
            CheckState state;
            state.language = lang;
            const QString out = CheckTagPair(QString::fromUtf8(c.opening), QString::fromUtf8(c.closing),
                                             QString::fromUtf8(c.input), state);
            EXPECT_EQ(s(out), c.expected) << c.input;
            if (report) {
                EXPECT_EQ(s(state.CheckReport), report) << c.input << " lang " << lang;
            }
        }
    }
}

TEST(CheckTagPair, SeenFlagOnlyWhenOpeningOccurs)
{
    CheckState state;
    CheckTagPair(QStringLiteral("<div"), QStringLiteral("</div>"), QStringLiteral("<p></div>"), state);
    EXPECT_FALSE(state.CheckTagsSeen);
    CheckTagPair(QStringLiteral("<div"), QStringLiteral("</div>"), QStringLiteral("<div></div>"), state);
    EXPECT_TRUE(state.CheckTagsSeen);
}

TEST(CleanupPasses, Steps)
{
    using namespace CleanupPasses;
    EXPECT_EQ(s(trimTagBlanks(QStringLiteral("<  b  >"))), "<b>");
    EXPECT_EQ(s(normalizeAllTags(QStringLiteral("<BR><br/><HR>x<IMG SRC=\"A.GIF\"><Input Type=Text>"))),
              "<br /><br/><hr />x<img src=\"A.GIF\" /><input type=\"Text\" />");
    EXPECT_EQ(s(normalizeAllTags(QStringLiteral("a < b and <B>c"))), "a < b and <b>c");
    EXPECT_EQ(s(normalizeAllTags(QStringLiteral("<B>x<I"))), "<b>x<I");
    EXPECT_EQ(s(replaceRedundantFormatting(QStringLiteral("<b></b>x<i>&NBSP;</i><u>\r\n</u><<p>>"))),
              "x&nbsp;<br /><p>");
    EXPECT_EQ(s(joinLineBreaksInTags(QStringLiteral("<td\r\nclass=x></td>\r\n<td>a\r\nb</td>\r\n"))),
              "<td class=x></td>\r\n<td>a\r\nb</td> ");
    QStringList blocks;
    const QString protectedText = protectBlocks(QStringLiteral("a<SCRIPT>x<B></script>b"), u"<script",
                                                u"</script>", u"script", blocks);
    EXPECT_EQ(s(protectedText), "a<!--script0-->b");
    EXPECT_EQ(s(restoreBlocks(protectedText, u"script", blocks)), "a<SCRIPT>x<B></script>b");
}

struct CleanupCase {
    const char* input;
    const char* expected;
};

TEST(CleanupHtml, Cases)
{
    const CleanupCase cases[] = {
        {"<P ALIGN=Center>Text</P>",
         "<!DOCTYPE html>\r\n\r\n<html>\r\n<head><p align=\"Center\">Text</p>\r\n</body></html>"},
        // The document type keeps its case and quotes. It shrank by its quotes in the
        // tag pass, so the search passed over the "<H" right behind it.
        {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"><HTML><HEAD><TITLE>T</TITLE></HEAD>"
         "<BODY><BR></BODY></HTML>",
         "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"><HTML><head><title>T</title></head>"
         "<body><br /></body></html>"},
        {"<html><head><title>T</head><body><script>if (a<b) x='<B>y</B>';</script></body></html>",
         "<!DOCTYPE html>\r\n<html><head><title>T</title></head><body><script>if (a<b) x='<B>y</B>';</script>"
         "</body></html>"},
        {"<!doctype html>\r\n<p>x</p>", "<!doctype html>\r\n<html>\r\n<head>\r\n<p>x</p>\r\n</body></html>"},
        {"<html><body><div><div></div></body></html>",
         "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n</head>\r\n<body><!div><div></div></body></html>"},
    };
    for (const CleanupCase& c : cases) {
        CheckState state;
        EXPECT_EQ(s(CleanupHtml(QString::fromUtf8(c.input), state)), c.expected) << c.input;
    }
}

}  // namespace
