/*
 * Builds a pseudo-random legacy HTML page at least as long as the target. Builder appends a fixed
 * head, then whole top-level blocks until the text reaches the target, then the closing BODY and
 * HTML tags. block() nests divs by calling itself and fills table cells and paragraphs through
 * inline_(), which in turn calls text() for runs of words. Every choice comes from the one engine
 * seeded in the constructor.
 */
#include "page_generator.h"

#include <random>

namespace {

class Builder {
public:
    Builder(qsizetype target, unsigned seed) : target_(target), rng_(seed) {}

    QString build()
    {
        // The loop stops only after a whole block has pushed the size past the target, and the
        // closing tags come after that. The extra 4096 characters are room for that overshoot.
        out_.reserve(target_ + 4096);
        out_ += QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<HTML>\r\n<HEAD>\r\n"
                               "<TITLE>Prüfseite für große Dokumente</TITLE>\r\n"
                               "<META NAME=description CONTENT=\"Eine Seite zum Messen\">\r\n"
                               "<STYLE TYPE=\"text/css\">BODY { FONT-FAMILY: Arial } .Box { COLOR: #FF0000 }</STYLE>\r\n"
                               "</HEAD>\r\n<BODY BGCOLOR=#FFFFFF>\r\n");
        while (out_.size() < target_) block(0);
        out_ += QStringLiteral("</BODY>\r\n</HTML>\r\n");
        return out_;
    }

private:
    // Uniform over 0 to n-1, so n must be at least 1. For example, pick(3) returns 0, 1 or 2.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    QString tag(const char* lower)
    {
        const QString name = QString::fromLatin1(lower);
        // One tag name in three is upper-cased. Each call chooses anew, so an opening tag and its
        // closing tag can differ in case, as in <B>…</b>.
        return pick(3) == 0 ? name.toUpper() : name;
    }

    void text()
    {
        static const char* words[] = {"Grüße", "aus", "Köln", "und", "Düsseldorf", "über", "die", "Straße",
                                      "mit", "Äpfeln", "text", "more", "words", "&nbsp;", "&amp;", "Öl"};
        // Three to twelve words, each followed by a blank, so a run ends with a blank before the
        // next tag.
        const int n = 3 + pick(10);
        for (int i = 0; i < n; ++i) {
            // pick(16) covers exactly the 16 entries. The entities are drawn like words.
            out_ += QString::fromUtf8(words[pick(16)]);
            out_ += u' ';
        }
    }

    void inline_()
    {
        // Nine outcomes: cases 0 to 7 each have a chance of 1 in 9, and only outcome 8 falls to
        // the default plain text.
        switch (pick(9)) {
        case 0:
            out_ += u'<' + tag("b") + u'>';
            text();
            out_ += QStringLiteral("</") + tag("b") + u'>';
            break;
        case 1:
            out_ += u'<' + tag("i") + u'>';
            text();
            // The closing tag is left off when pick(10) returns 0, one time in ten.
            if (pick(10)) out_ += QStringLiteral("</") + tag("i") + u'>';  // sometimes unclosed
            break;
        case 2:
            out_ += u'<' + tag("font") + (pick(2) ? QStringLiteral(" FACE=\"Arial\" SIZE=\"3\" COLOR=\"#FF0000\">")
                                                  : QStringLiteral(" face=Verdana size=2>"));
            text();
            out_ += QStringLiteral("</") + tag("font") + u'>';
            break;
        case 3:
            out_ += u'<' + tag("a") + QStringLiteral(" HREF=seite%1.htm TARGET=\"_blank\">").arg(pick(1000));
            text();
            out_ += QStringLiteral("</") + tag("a") + u'>';
            break;
        case 4:
            out_ += u'<' + tag("img") + QStringLiteral(" SRC=\"Bild%1.GIF\" WIDTH=100 HEIGHT=\"50\" ALT=Bild>").arg(pick(100));
            break;
        case 5:
            out_ += u'<' + tag("br") + u'>';
            break;
        case 6:
            out_ += u'<' + tag("span") + QStringLiteral(" CLASS=Box>");
            text();
            out_ += QStringLiteral("</") + tag("span") + u'>';
            break;
        case 7:
            // An empty span that holds only blanks.
            out_ += QStringLiteral("<span>  </span>");
            break;
        default:
            text();
        }
    }

    void block(int depth)
    {
        // At a depth above 4 the paragraph case is forced, which ends the div recursion. Otherwise
        // cases 0, 1 and 2 each have a chance of 1 in 6, and the default has 3 in 6.
        switch (depth > 4 ? 3 : pick(6)) {
        case 0:
            out_ += u'<' + tag("div") + QStringLiteral(" CLASS=\"Box%1\" ID=d%1>\r\n").arg(pick(100));
            // One to three child blocks, each one level deeper.
            for (int i = 1 + pick(3); i > 0; --i) block(depth + 1);
            // The closing div is left off one time in twenty.
            if (pick(20)) out_ += QStringLiteral("</") + tag("div") + QStringLiteral(">\r\n");
            break;
        case 1: {
            out_ += u'<' + tag("table") + QStringLiteral(" BORDER=0 CELLPADDING=\"2\">\r\n");
            for (int r = 1 + pick(3); r > 0; --r) {
                out_ += u'<' + tag("tr") + QStringLiteral(">\r\n");
                for (int c = 1 + pick(3); c > 0; --c) {
                    // The line break inside the tag splits its attributes over two lines.
                    out_ += u'<' + tag("td") + QStringLiteral(" VALIGN=top\r\n WIDTH=\"50%\">");
                    inline_();
                    out_ += QStringLiteral("</") + tag("td") + QStringLiteral(">\r\n");
                }
                out_ += QStringLiteral("</") + tag("tr") + QStringLiteral(">\r\n");
            }
            out_ += QStringLiteral("</") + tag("table") + QStringLiteral(">\r\n");
            break;
        }
        case 2:
            // The script body holds tag-like text that a raw scan would take for tags.
            out_ += QStringLiteral("<SCRIPT LANGUAGE=\"JavaScript\">\r\nif (a<b && c>d) { document.write('<B>x</B>'); }\r\n"
                                   "</SCRIPT>\r\n");
            break;
        default:
            out_ += u'<' + tag("p") + (pick(2) ? QStringLiteral(" ALIGN=\"center\">") : QStringLiteral(">"));
            for (int i = 1 + pick(4); i > 0; --i) inline_();
            out_ += QStringLiteral("</") + tag("p") + QStringLiteral(">\r\n");
        }
    }

    qsizetype target_;
    std::mt19937 rng_;
    QString out_;
};

}  // namespace

// The Builder is a temporary, so each call starts from an empty text and a newly seeded engine.
QString generateBenchPage(qsizetype targetCharacters, unsigned seed)
{
    return Builder(targetCharacters, seed).build();
}
