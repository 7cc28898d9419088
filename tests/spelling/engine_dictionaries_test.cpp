/*
 * Tests the spelling helpers. EngineLanguages picks engine dictionaries for a page's language
 * tags, and PersonalDictionary builds Hunspell .dic and .aff text from the user's words. Spelling
 * settings are stored per data folder, with defaults for missing or damaged files.
 */
#include "spelling/engine_dictionaries.h"
#include "spelling/spelling_settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace spelling;

// Underscore tags match hyphenated dictionary names. A page with no tags uses the fallback
// language. A region with no dictionary of its own takes the listed dictionary of its language.
TEST(EngineDictionaries, LanguagesForAPage)
{
    const QStringList available{"de-DE", "de-AT", "en-US", "en-GB", QString::fromLatin1(kPersonalEngineDictionary)};
    const QString personal = QString::fromLatin1(kPersonalEngineDictionary);
    const struct {
        const char* what;
        QStringList page;
        const char* fallback;
        QStringList available;
        QStringList expected;
    } cases[] = {
        {"no lang: the default only", {}, "de", available, {"de-DE", personal}},
        {"both languages of a mixed page", {"de_DE", "en_GB"}, "de", available, {"de-DE", "en-GB", personal}},
        {"a region without its own dictionary takes the language's", {"de_CH"}, "en", available, {"de-DE", personal}},
        {"a language without any dictionary is left out", {"fr", "en_US"}, "de", available, {"en-US", personal}},
        {"no personal words", {"de_AT"}, "de", {"de-AT"}, {"de-AT"}},
        {"nothing to check: not even the personal words", {"fr"}, "de", available, {}},
    };
    // The personal dictionary comes last, and only when it is available and at least one language
    // dictionary matched.
    for (const auto& c : cases) EXPECT_EQ(EngineLanguages(c.page, c.fallback, c.available), c.expected) << c.what;
}

TEST(EngineDictionaries, PersonalWordsAsHunspellFiles)
{
    // The first line is the word count. Empty words, repeats and words holding '/', Hunspell's
    // flag separator, are left out.
    const HunspellFiles f = PersonalDictionary({"Tavrino", "Übergrün", "", "a/b", "Tavrino"});
    EXPECT_EQ(f.dic, QString("2\nTavrino\nÜbergrün\n").toUtf8()) << "flags, blanks and repeats left out";
    EXPECT_EQ(f.aff, "SET UTF-8\n");
    EXPECT_EQ(PersonalDictionary({"Tavrino"}).dic, "2\nTavrino\nHTML\n") << "the converter needs two words";
}

TEST(SpellingSettings, KeptAndDefaults)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath("data");
    // The data folder doesn't exist yet, and reading still gives the defaults: enabled, with
    // automatic language.
    SpellingSettings s = ReadSpellingSettings(folder);
    EXPECT_TRUE(s.enabled);
    EXPECT_EQ(s.language, SpellingLanguage::Automatic);
    // Writing succeeds even though the folder has to be created first.
    ASSERT_TRUE(WriteSpellingEnabled(folder, false));
    ASSERT_TRUE(WriteSpellingLanguage(folder, SpellingLanguage::English));
    s = ReadSpellingSettings(folder);
    EXPECT_FALSE(s.enabled);
    EXPECT_EQ(s.language, SpellingLanguage::English);

    QFile damaged(SpellingSettingsPath(folder));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("\xff\xfe[x\nlanguage=klingon\n");
    damaged.close();
    // Invalid bytes and an unknown language value fall back to Automatic.
    s = ReadSpellingSettings(folder);
    EXPECT_EQ(s.language, SpellingLanguage::Automatic);

    const struct {
        SpellingLanguage choice;
        int ui;
        const char* expected;
    } cases[] = {{SpellingLanguage::Automatic, 0, "de"}, {SpellingLanguage::Automatic, 1, "en"},
                 {SpellingLanguage::German, 1, "de"},    {SpellingLanguage::English, 0, "en"}};
    // Automatic follows the UI language, 0 giving "de" and 1 giving "en". An explicit choice
    // overrides the UI language.
    for (const auto& c : cases) EXPECT_EQ(DefaultSpellingLanguage(c.choice, c.ui), c.expected);
}
