/*
 * Tests VisibleWords and VisibleTextScanner, which pick out the words a reader sees in an HTML
 * source together with their language. Words come from text and from visible attributes. Markup,
 * scripts, comments, server and template blocks, addresses and non-words are left out. Each word
 * records its start and end in the source as written. Language comes from lang attributes mapped
 * to dictionary names through DictionaryName, or else from the default. The scanner must give
 * identical runs whether it reads the whole page, fixed slices, or text handed out piece by piece.
 */
#include "spelling/visible_words.h"

#include <gtest/gtest.h>

using spelling::VisibleWords;

namespace {

// The checked words as "word/language", in source order.
QStringList checked(const QString& html, const QString& defaultLanguage = QStringLiteral("en"))
{
    QStringList out;
    // Each word becomes text/language, so the language reaching the checker is tested together
    // with the word.
    for (const auto& w : VisibleWords(html, defaultLanguage)) out.append(w.text + u'/' + w.language);
    return out;
}

struct Case {
    const char* what;
    const char* html;
    // The expectation is split on spaces, so a word itself can never contain one.
    const char* expected;  // space-separated word/language
};

}  // namespace

TEST(VisibleWords, WhatIsCheckedAndWhatIsNot)
{
    const Case cases[] = {
        {"text between tags, never tag or attribute names",
         "<p class=\"intro\" id=\"lead\">Hello <b>world</b></p>", "Hello/en_US world/en_US"},
        {"entities decoded", "<p>sch&ouml;n &amp; gut&#x21;</p>", "schön/en_US gut/en_US"},
        {"a soft hyphen joins, nbsp separates", "<p>Wort&shy;teil ein&nbsp;Satz</p>",
         "Wortteil/en_US ein/en_US Satz/en_US"},
        {"visible attributes", "<img src=\"bild.png\" alt=\"Ein Bild\" title=\"Titel\">"
                               "<input placeholder=\"Name eingeben\" value=\"vorgabe\">",
         "Ein/en_US Bild/en_US Titel/en_US Name/en_US eingeben/en_US"},
        {"value only of buttons", "<input type=\"SUBMIT\" value=\"Senden\"><input type=text value=nein>"
                                  "<input type=reset value='Leeren'>",
         "Senden/en_US Leeren/en_US"},
        {"content only of description and keywords meta",
         "<meta name=\"description\" content=\"Gute Seite\"><meta name=\"author\" content=\"Jemand Anders\">"
         "<meta name=Keywords content=\"Haus, Garten\"><meta http-equiv=\"refresh\" content=\"5\">",
         "Gute/en_US Seite/en_US Haus/en_US Garten/en_US"},
        {"scripts, styles and comments", "<script>var wrng = 1;</script><style>p{colr:red}</style>"
                                         "<!-- kommentar --><p>Text</p><SCRIPT type=x>if (a<b) x</SCRIPT>",
         "Text/en_US"},
        {"server and template blocks", "<p>Vor <?php echo $fehlr; ?> {{ nme }} {% iff %} <%= wrt %> Nach</p>",
         "Vor/en_US Nach/en_US"},
        {"template blocks in a visible attribute", "<img alt=\"Bild {{ nme }} hier\">", "Bild/en_US hier/en_US"},
        {"addresses and e-mail addresses", "<p>Siehe https://exmple.org/pfad oder www.beispel.de, "
                                           "post@beispel.de und mailto:ab@cd.</p>",
         "Siehe/en_US oder/en_US und/en_US"},
        {"numbers, words with digits, single letters, capitals", "<p>Die 3 HTML x Seiten mp3 ab2c</p>",
         "Die/en_US Seiten/en_US"},
        {"apostrophes inside a word", "<p>don't &rsquo;quoted&rsquo; it’s</p>",
         "don't/en_US quoted/en_US it’s/en_US"},
        {"html lang rules the page", "<html lang=\"de-AT\"><body><p>Servus</p></body></html>", "Servus/de_AT"},
        {"lang switching mid-page, back after the end tag",
         "<html lang=\"de\"><body><p>Hallo <span lang=\"en-GB\">colour <i>here</i></span> wieder</p>"
         "<div xml:lang=\"de-CH\" lang=\"en\">Strasse</div><p>Ende</p></body></html>",
         "Hallo/de_DE colour/en_GB here/en_GB wieder/de_DE Strasse/de_CH Ende/de_DE"},
        {"an element's attributes are in its own language",
         "<html lang=de><p>Text <img lang=en alt=\"picture\"> <abbr title=\"Erklärung\">Abk</abbr></p>",
         "Text/de_DE picture/en_US Erklärung/de_DE Abk/de_DE"},
        {"void elements do not change the language", "<p lang=de><br lang=en>Wort</p>", "Wort/de_DE"},
        {"unknown language is not checked", "<p lang=\"\">nichts</p><p>etwas</p>", "etwas/en_US"},
        {"other languages keep their name", "<p lang=\"fr-CA\">bonjour</p>", "bonjour/fr_CA"},
        {"doctype, CDATA and a lone <", "<!DOCTYPE html><p>a < b Wort</p><![CDATA[ nix ]]>", "Wort/en_US"},
        {"unclosed quote stops nothing after it", "<p>Eins <a href=\"x>Zwei", "Eins/en_US"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checked(QString::fromUtf8(c.html)), QString::fromUtf8(c.expected).split(u' ', Qt::SkipEmptyParts))
            << c.what;
}

TEST(VisibleWords, DefaultLanguageAppliesWithoutLang)
{
    EXPECT_EQ(checked(QStringLiteral("<p>Hallo</p>"), QStringLiteral("de")), QStringList{"Hallo/de_DE"});
    // Text after the html element's end tag falls back to the default language rather than keeping
    // the page's lang.
    EXPECT_EQ(checked(QStringLiteral("<html lang=en><p>Hallo</p></html> danach"), QStringLiteral("de")),
              (QStringList{"Hallo/en_US", "danach/de_DE"}));
}

TEST(VisibleWords, RangesCoverTheWordAsWritten)
{
    const QString html = QStringLiteral("<p title=\"gro&szlig;e\">sch&ouml;n&#32;Stra&#xDF;e wei&shy;ter</p>");
    QStringList written;
    // start and end index the source itself, so a word written with entities or a soft hyphen is
    // covered in its written form, ready for underlining.
    for (const auto& w : VisibleWords(html, QStringLiteral("de"))) written.append(html.mid(w.start, w.end - w.start));
    EXPECT_EQ(written, (QStringList{"gro&szlig;e", "sch&ouml;n", "Stra&#xDF;e", "wei&shy;ter"}));
}

TEST(VisibleWords, DictionaryNamesAndPackages)
{
    const struct {
        const char* lang;
        const char* name;
    } cases[] = {{"de", "de_DE"},   {"DE-de", "de_DE"}, {"de-AT", "de_AT"}, {"de_ch", "de_CH"},
                 {"de-LI", "de_CH"}, {"en", "en_US"},   {"en-GB", "en_GB"}, {"en-uk", "en_GB"},
                 {"en-US", "en_US"}, {"fr", "fr"},      {"fr-ca", "fr_CA"}, {"sr-Latn-RS", "sr_RS"},
                 {" ", ""}};
    for (const auto& c : cases) EXPECT_EQ(spelling::DictionaryName(QString::fromUtf8(c.lang)), c.name) << c.lang;
    EXPECT_EQ(spelling::DictionaryPackage("de_DE"), "hunspell-de-de");
    // The package name is the dictionary name lowercased, with the underscore turned into a hyphen
    // and hunspell- put in front, as the two cases show.
    EXPECT_EQ(spelling::DictionaryPackage("fr"), "hunspell-fr");
}

TEST(VisibleWords, ReadingInSlicesFindsTheSameRuns)
{
    // Each page is read at once, in slices, and from a source handing out small pieces
    // that cut through tags, quotes, comments and scripts: the runs must not differ.
    const QStringList pages = {
        QStringLiteral(
            "<html lang=\"de\"><head><title>Titel</title><script>var x = '<p>';</script></head><body>"
            "<p title=\"Hinweis\">Eins <span lang=\"en\">two <!-- nix --> three</span> vier</p>"
            "<img alt=\"Bild\"><input type=submit value=\"Senden\"><?php echo 1; ?><p>Ende &amp; aus</p></body></html>"),
        QStringLiteral("<p>Drei < vier und a</3 b <b>fett</b><STYLE>p{}</style ><i>schräg</i><p title=\"offen>Rest der Seite"),
        QStringLiteral("Anfang <!-- nie geschlossen <p>kein Text</p>"),
        QStringLiteral("<p>Wort <script>nie geschlossen <p>kein Text</p>"),
    };
    for (const QString& html : pages) {
        auto describe = [&](const QList<spelling::TextRun>& runs) {
            QStringList out;
            for (const auto& r : runs)
                out.append(html.mid(r.start, r.end - r.start) + u'/' + r.language() + (r.attribute ? QStringLiteral("/a") : QString()));
            return out;
        };
        QList<spelling::TextRun> whole;
        // A limit of -1 reads the whole page in one call and is the reference result.
        spelling::VisibleTextScanner(html, QStringLiteral("de")).scan(-1, whole);
        for (qsizetype slice : {1, 5, 64}) {
            spelling::VisibleTextScanner scanner(html, QStringLiteral("de"));
            QList<spelling::TextRun> runs;
            qsizetype last = 0;
            // scan returns true while input remains; each call must leave position() no lower than
            // before and finally report atEnd.
            while (scanner.scan(slice, runs)) {
                EXPECT_GE(scanner.position(), last) << "slice " << slice;
                last = scanner.position();
            }
            EXPECT_TRUE(scanner.atEnd());
            EXPECT_EQ(describe(runs), describe(whole)) << "slice " << slice;
        }
        for (qsizetype piece : {1, 3, 7, 100}) {
            qsizetype at = 0;
            spelling::VisibleTextScanner scanner(
                [&](qsizetype) {
                    const QString out = html.mid(at, piece);
                    at += out.size();
                    return out;
                },
                QStringLiteral("de"));
            QList<spelling::TextRun> runs;
            while (scanner.scan(4, runs)) {}
            EXPECT_EQ(describe(runs), describe(whole)) << "pieces of " << piece << " in " << html.toStdString();
        }
    }
    const QString first = pages[0];
    QList<spelling::TextRun> runs;
    // With default "en", the page's lang="de" still governs, while the span's lang="en" gives
    // en_US.
    spelling::VisibleTextScanner(first, QStringLiteral("en")).scan(-1, runs);
    QStringList found;
    for (const auto& r : runs) found.append(first.mid(r.start, r.end - r.start) + u'/' + r.language());
    // A run holds a stretch of text rather than a word: "two " keeps its trailing space and ends
    // where the comment starts.
    EXPECT_TRUE(found.contains(QStringLiteral("two /en_US")));
    EXPECT_TRUE(found.contains(QStringLiteral("Hinweis/de_DE")));
}
