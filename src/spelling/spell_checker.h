#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;

// Spell checking of single words in several languages with Hunspell dictionaries, a
// personal word list and a list of words ignored for the session.
//
// Dictionaries (<name>.aff and <name>.dic) are looked up in the given folders on first use
// of a language. A language without dictionary accepts every word; dictionaryMissing()
// tells the caller so it can say which package is missing.
//
// The personal word list is a plain UTF-8 file, one word a line. A missing or damaged file
// gives an empty list; the damaged file is kept beside as <file>.damaged before the list is
// first written again, so nothing the user had is lost.
namespace spelling {

class SpellChecker {
public:
    explicit SpellChecker(QStringList dictionaryFolders = {QStringLiteral("/usr/share/hunspell")},
                          QString personalFile = {});
    ~SpellChecker();
    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;

    // Loads the dictionary of language if not tried yet; false when there is none.
    bool hasDictionary(const QString& language);
    bool dictionaryMissing(const QString& language) { return !language.isEmpty() && !hasDictionary(language); }

    // True for a correct, personal or ignored word, and for every word of a language
    // without dictionary.
    bool isCorrect(const QString& word, const QString& language);
    // Up to max suggestions, best first.
    QStringList suggestions(const QString& word, const QString& language, int max = 8);

    // Adds word to the personal list and writes the file; false (with the reason in
    // lastError()) when the file cannot be written; the word is accepted anyway.
    bool addToDictionary(const QString& word);
    void ignore(const QString& word);

    QStringList personalWords() const { return personal_; }
    bool personalFileDamaged() const { return damaged_; }
    QString lastError() const { return error_; }

private:
    struct Dictionary;
    Dictionary* dictionary(const QString& language);
    QString dictionaryBase(const QString& language) const;
    void loadPersonal();

    QStringList folders_;
    QString personalFile_;
    QStringList personal_;
    QSet<QString> accepted_;  // personal and ignored words
    bool damaged_ = false;
    QString error_;
    QHash<QString, std::shared_ptr<Dictionary>> dictionaries_;  // null: tried, none found
};

}  // namespace spelling
