#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the browser engine's own spell checking (Designer view) is given: its dictionaries
// are files <name>.bdic in one folder, named like de-DE; it checks a word against all of
// the languages it is given at once, and accepts a word any of them knows.
namespace spelling {

// The engine's name of a dictionary: de_DE -> de-DE.
QString EngineDictionaryName(const QString& dictionaryName);

// The file the personal words go to in the engine's folder, as a dictionary of their own.
inline constexpr char kPersonalEngineDictionary[] = "tavrino-personal";

// The engine's languages for a page: its dictionaries for the page's languages (dictionary
// names as the Editor view found them; the default when there are none), each the exact
// one or else one of the same language ("de" finds de-DE), plus the personal dictionary
// when available has it. available: the .bdic names present, without extension.
QStringList EngineLanguages(const QStringList& pageLanguages, const QString& defaultLanguage,
                            const QStringList& available);

// A Hunspell dictionary of the personal words, for the engine's converter: the .dic and
// .aff contents.
struct HunspellFiles {
    QByteArray dic;
    QByteArray aff;
};
HunspellFiles PersonalDictionary(const QStringList& words);

}  // namespace spelling
