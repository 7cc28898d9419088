#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>

// The words of an HTML page that a reader sees or hears, for spell checking.
//
// Checked: text between tags (also the window title and text areas) and the values of
// alt, title and placeholder, of value on button, submit and reset inputs, and of
// content on description and keywords meta elements. Never checked: tags, attribute
// names, other attribute values, scripts, styles, comments, processing instructions,
// server and template blocks (<?...?>, <%...%>, {{...}}, {%...%}), web addresses and
// e-mail addresses, numbers, words with digits, single letters and words in capitals.
namespace spelling {

struct VisibleWord {
    qsizetype start = 0;  // source range of the word as written, entities included
    qsizetype end = 0;
    QString text;         // the word with its entities decoded
    QString language;     // dictionary name (de_DE, en_GB, fr, ...); empty: language unknown
};

// A stretch of the source whose words a reader sees: text between tags, or the value of
// a visible attribute. Entities and template blocks are still in it as written.
// A long page has a run for every table cell, so a run is kept small: its language is
// a number for one of the few names a page uses.
struct TextRun {
    qsizetype start = 0;
    qsizetype end = 0;
    quint16 languageId = 0;
    bool attribute = false;  // an attribute value (its quotes are markup)

    // The dictionary name; runs of unknown language are left out.
    QString language() const;
    static quint16 idOf(const QString& language);
};

// Finds the text runs of a page piece by piece, so a long page can be read in idle time.
class VisibleTextScanner {
public:
    // Hands out the page's text in order, about chars characters at a time (more or fewer
    // is fine); an empty piece ends the page.
    using Source = std::function<QString(qsizetype chars)>;

    VisibleTextScanner(QString html, const QString& defaultLanguage);
    // Reads the page from source as it goes and keeps only the text still needed (the
    // current stretch of text and the markup being read), not a copy of the whole page.
    VisibleTextScanner(Source source, const QString& defaultLanguage);
    ~VisibleTextScanner();
    VisibleTextScanner(const VisibleTextScanner&) = delete;
    VisibleTextScanner& operator=(const VisibleTextScanner&) = delete;

    // Reads on for about chars more characters (all of it when chars < 0) and appends the
    // runs found, in source order; false once the end is reached.
    bool scan(qsizetype chars, QList<TextRun>& runs);
    bool atEnd() const;
    // Where the runs found so far end: no later run starts before it.
    qsizetype position() const;

private:
    bool readMore();

    struct State;
    QString html_;      // the text read and still needed; html_[0] is the page's base_
    qsizetype base_ = 0;
    Source source_;     // empty: html_ is the whole page
    std::unique_ptr<State> state_;
};

// The words of html[from, to) in language: entities decoded, template blocks, addresses,
// numbers, single letters and words in capitals left out.
QList<VisibleWord> WordsOfRun(QStringView html, qsizetype from, qsizetype to, const QString& language);

// The words of html in source order. defaultLanguage applies where neither an enclosing
// element nor <html> has a lang or xml:lang; it is normalised like a lang value.
QList<VisibleWord> VisibleWords(QStringView html, const QString& defaultLanguage);

// A lang value as a dictionary name: "de", "de-DE" -> de_DE, "de-at" -> de_AT,
// "de-CH" -> de_CH, "en", "en-US" -> en_US, "en-GB"/"en-UK" -> en_GB; others keep their
// language and region ("fr-ca" -> fr_CA, "fr" -> fr). Empty for an empty or blank value.
QString DictionaryName(QStringView lang);

// The Debian package that ships the dictionary: de_DE -> hunspell-de-de, fr -> hunspell-fr.
QString DictionaryPackage(const QString& dictionaryName);

// Decodes one character reference at html[at] ('&'): the decoded text and the length
// of the reference as written; length 0 when html[at] starts no known reference.
struct DecodedEntity {
    QString text;
    qsizetype length = 0;
};
DecodedEntity DecodeEntityAt(QStringView html, qsizetype at);

}  // namespace spelling
