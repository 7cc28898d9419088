/*
 * Reads and writes the spelling choices in spelling.ini with QSettings. It also picks the language
 * for text without lang. Each write opens the file, sets one key and syncs it, so the enabled flag
 * and the language are stored independently.
 */
#include "spelling/spelling_settings.h"

#include <QDir>
#include <QSettings>

namespace spelling {
namespace {

const char kEnabled[] = "enabled";
const char kLanguage[] = "language";

// Automatic, and any value not listed, is stored as "automatic".
QString languageValue(SpellingLanguage language)
{
    switch (language) {
    case SpellingLanguage::German: return QStringLiteral("de");
    case SpellingLanguage::English: return QStringLiteral("en");
    case SpellingLanguage::Automatic: break;
    }
    return QStringLiteral("automatic");
}

bool write(const QString& dataFolder, const char* key, const QVariant& value)
{
    // The data folder is created first so the sync has a folder to write into.
    QDir().mkpath(dataFolder);
    QSettings store(SpellingSettingsPath(dataFolder), QSettings::IniFormat);
    store.setValue(QLatin1String(key), value);
    store.sync();
    // True only when QSettings reports no error after the sync.
    return store.status() == QSettings::NoError;
}

}  // namespace

QString SpellingSettingsPath(const QString& dataFolder) { return QDir(dataFolder).filePath(QStringLiteral("spelling.ini")); }
QString PersonalWordsPath(const QString& dataFolder) { return QDir(dataFolder).filePath(QStringLiteral("spelling-words.txt")); }

SpellingSettings ReadSpellingSettings(const QString& dataFolder)
{
    SpellingSettings s;
    const QSettings store(SpellingSettingsPath(dataFolder), QSettings::IniFormat);
    // Spelling stays on when the key is absent.
    s.enabled = store.value(QLatin1String(kEnabled), true).toBool();
    const QString language = store.value(QLatin1String(kLanguage)).toString();
    // Any other stored string, "automatic" or empty included, leaves the language at Automatic.
    if (language == languageValue(SpellingLanguage::German)) s.language = SpellingLanguage::German;
    if (language == languageValue(SpellingLanguage::English)) s.language = SpellingLanguage::English;
    return s;
}

bool WriteSpellingEnabled(const QString& dataFolder, bool enabled) { return write(dataFolder, kEnabled, enabled); }

bool WriteSpellingLanguage(const QString& dataFolder, SpellingLanguage language)
{
    return write(dataFolder, kLanguage, languageValue(language));
}

QString DefaultSpellingLanguage(SpellingLanguage language, int uiLanguage)
{
    // For example, Automatic with uiLanguage 0 gives "de" and with 1 gives "en", while an explicit
    // English gives "en" whatever the interface.
    if (language == SpellingLanguage::Automatic) language = uiLanguage == 0 ? SpellingLanguage::German : SpellingLanguage::English;
    return languageValue(language);
}

}  // namespace spelling
