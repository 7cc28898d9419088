#pragma once

#include <QList>
#include <QString>
#include <QStringView>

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
