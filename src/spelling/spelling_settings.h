#pragma once

#include <QString>

// The spelling choices kept in the data folder (spelling.ini beside the personal words):
// on or off, and the language of text without lang.
namespace spelling {

enum class SpellingLanguage { Automatic, German, English };

struct SpellingSettings {
    bool enabled = true;
    SpellingLanguage language = SpellingLanguage::Automatic;
};

QString SpellingSettingsPath(const QString& dataFolder);
QString PersonalWordsPath(const QString& dataFolder);
// Missing or unreadable values keep their defaults.
SpellingSettings ReadSpellingSettings(const QString& dataFolder);
bool WriteSpellingEnabled(const QString& dataFolder, bool enabled);
bool WriteSpellingLanguage(const QString& dataFolder, SpellingLanguage language);

// The language of text without lang: the choice, or with Automatic the interface's
// (uiLanguage 0 German, otherwise English).
QString DefaultSpellingLanguage(SpellingLanguage language, int uiLanguage);

}  // namespace spelling
