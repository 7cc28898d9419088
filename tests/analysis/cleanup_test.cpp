#include <gtest/gtest.h>

#include <QString>

#include "analysis/cleanup.h"
#include "analysis/markup.h"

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
        // Values as a browser reads them: single quotes, blanks around "=", a ">"
        // inside quotes, a line break ending an unquoted value.
        {"<A HREF='Top.html' TITLE='Say \"Hi\"'>", "<a href=\"Top.html\" title=\"Say &quot;Hi&quot;\">"},
        {"<A HREF = \"Index.HTML\">", "<a href =\"Index.HTML\">"},
        {"<A TITLE=\"a > b\" HREF=X.html>", "<a title=\"a > b\" href=\"X.html\">"},
        {"<A HREF=X.html\r\nTARGET=Top>", "<a href=\"X.html\"\r\ntarget=\"Top\">"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s(NormalizeTag(QString::fromUtf8(c.input))), c.expected) << c.input;
}

TEST(NormalizeTag, EveryValueKeepsQuotesAndCase)
{
    QString tag = QStringLiteral("<X");
    QString expected = QStringLiteral("<x");
    for (int k = 0; k < 12; ++k) {
        tag += (k % 2 ? QStringLiteral(" A%1=\"V%1\"") : QStringLiteral(" A%1=V%1")).arg(k);
        expected += QStringLiteral(" a%1=\"V%1\"").arg(k);
    }
    EXPECT_EQ(s(NormalizeTag(tag + u'>')), s(expected + u'>'));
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
        {"<div", "</div>", "<div></div></div>", "<div></div>", "\r\n1 redundant</div> deleted.",
         "\r\n1 überzählige </div> gelöscht."},
        {"<div", "</div>", "</div><div>", "</div><div>", "", ""},
        // "<b class=...>" counts for "<b>": its closing tag is not redundant.
        {"<b>", "</b>", "<b class=\"x\">a</b></b>", "<b class=\"x\">a</b>", "\r\n1 redundant</b> deleted.",
         "\r\n1 überzählige </b> gelöscht."},
        {"<b>", "</b>", "<b class=\"x\">a</b><br>", "<b class=\"x\">a</b><br>", "", ""},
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
    // A blank before the ">" of a tag goes; a "<" with a blank behind it is text and stays.
    EXPECT_EQ(s(trimTagBlanks(QStringLiteral("<b  >x< b >y</B >z<  b  >"))), "<b>x< b >y</B>z<  b  >");
    EXPECT_EQ(s(normalizeAllTags(QStringLiteral("<BR><br/><HR>x<IMG SRC=\"A.GIF\"><Input Type=Text>"))),
              "<br /><br/><hr />x<img src=\"A.GIF\" /><input type=\"Text\" />");
    EXPECT_EQ(s(normalizeAllTags(QStringLiteral("a < b and <B>c"))), "a < b and <b>c");
    EXPECT_EQ(s(normalizeAllTags(QStringLiteral("<B>x<I"))), "<b>x<I");
    // Text and declarations are not tags; every tag behind a shorter one is reached.
    EXPECT_EQ(s(normalizeAllTags(QStringLiteral("A < B > C <= D <!DOCTYPE \"X\"><HTML><!B><![if IE]>"))),
              "A < B > C <= D <!DOCTYPE \"X\"><html><!B><![if IE]>");
    // A doubled bracket next to a tag is text a browser shows: it stays.
    EXPECT_EQ(s(replaceRedundantFormatting(QStringLiteral("<b></b>x<i>&NBSP;</i><u>\r\n</u><<p>>"))),
              "x&nbsp;<br /><<p>>");
    EXPECT_EQ(s(joinLineBreaksInTags(QStringLiteral("<td\r\nclass=x></td>\r\n<td>a\r\nb</td>\r\n"))),
              "<td class=x></td>\r\n<td>a\r\nb</td>\r\n");
    // A break in text stays even where a ">" follows before the next "<".
    EXPECT_EQ(s(joinLineBreaksInTags(QStringLiteral("<pre>if (a\r\n> b)</pre><p\r\nclass=x></p>"))),
              "<pre>if (a\r\n> b)</pre><p class=x></p>");
}

TEST(Markup, CommentsScriptsAndStylesAreShielded)
{
    const QString input = QStringLiteral(
        "<SCRIPT>w(\"<!--\");</SCRIPT><!--a <script>--><?php if ($a > 1) b(); ?><!--><style>/*<!--*/</style>"
        "< ?x<scripts><script>y");
    QString text = input;
    ShieldedBlocks blocks;
    Markup::shieldInPlace(text, blocks);
    EXPECT_EQ(s(text), "<!--script0--><!--comment0--><!--comment1--><!--comment2--><!--style0-->< ?x<scripts><script>y");
    EXPECT_EQ(blocks.scripts, QStringList{"<SCRIPT>w(\"<!--\");</SCRIPT>"});
    EXPECT_EQ(blocks.comments, (QStringList{"<!--a <script>-->", "<?php if ($a > 1) b(); ?>", "<!-->"}));
    EXPECT_EQ(blocks.styles, QStringList{"<style>/*<!--*/</style>"});
    restoreShielded(text, blocks);
    EXPECT_EQ(s(text), s(input));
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
        // The document type keeps its case and quotes.
        {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"><HTML><HEAD><TITLE>T</TITLE></HEAD>"
         "<BODY><BR></BODY></HTML>",
         "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"><html><head><title>T</title></head>"
         "<body><br /></body></html>"},
        // Comments, server-side includes and conditional comments keep their text; the
        // tags inside a comment are not counted; the last line break stays.
        {"<HTML><HEAD><!-- Copyright Anna Berg --><!--[if IE]><LINK HREF=\"IE.CSS\"><SCRIPT SRC=\"A.JS\">"
         "</SCRIPT><![endif]--></HEAD><BODY><!--#include virtual=\"/Menu/Top.html\" --><!-- <DIV> --></BODY>"
         "</HTML>\r\n",
         "<!DOCTYPE html>\r\n<html><head><!-- Copyright Anna Berg --><!--[if IE]><LINK HREF=\"IE.CSS\">"
         "<SCRIPT SRC=\"A.JS\"></SCRIPT><![endif]--></head><body><!--#include virtual=\"/Menu/Top.html\" -->"
         "<!-- <DIV> --></body></html>\r\n"},
        // Blanks go only between blocks and around comments standing there.
        {"<html><head> <title>T</title> </head><body><div> <p>x</p> <!-- c --> <p><span>Anna</span> "
         "<span>Berg</span> <b>a</b> b</p> </div></body></html>",
         "<!DOCTYPE html>\r\n<html><head><title>T</title></head><body><div><p>x</p><!-- c --><p><span>Anna</span> "
         "<span>Berg</span> <b>a</b> b</p></div></body></html>"},
        // " >" is joined only inside a tag of a known element; a "<" that opens no tag is
        // text, also next to a tag (the "</I>" without an opening tag is taken out).
        {"<html><head></head><body><P >zpipe < foo.txt > foo.txt.z, a > b, x << 2, < I>it</I><<P>>"
         "<A TITLE=\"a > b\">x</A></body></html>",
         "<!DOCTYPE html>\r\n<html><head></head><body><p>zpipe < foo.txt > foo.txt.z, a > b, x << 2, "
         "< I>it<<p>><a title=\"a > b\">x</a></body></html>"},
        // Tag-like text inside a script is neither counted nor neutralized.
        {"<html><head><script>if (a<b && c>d) w('<div> <p>');</script></head><body><b class=x>y</b></body></html>",
         "<!DOCTYPE html>\r\n<html><head><script>if (a<b && c>d) w('<div> <p>');</script></head><body>"
         "<b class=\"x\">y</b></body></html>"},
        // A tag broken over lines before its ">" is still counted by the pair check.
        {"<html><head></head><body><DIV\r\nCLASS=\"X\"\r\n>a</DIV\r\n></body></html>",
         "<!DOCTYPE html>\r\n<html><head></head><body><div class=\"X\">a</div></body></html>"},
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
