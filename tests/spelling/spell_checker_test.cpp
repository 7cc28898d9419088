/*
 * Tests SpellChecker against a tiny Hunspell dictionary written into a fresh temporary folder for
 * each test. The tests cover checking and suggestions, and what happens when a dictionary is
 * missing. They also cover the personal word list file: it must outlast a restart, must stay
 * untouched by session-only ignores, and must be read in spite of damaged or untidy content.
 */
#include "spelling/spell_checker.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using spelling::SpellChecker;

namespace {

// ASSERT_TRUE in a void helper only returns from the helper, so a failed open skips the write and
// the test fails later on its own checks.
void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray read(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty array, so a missing personal list simply
    // compares unequal.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A tiny dictionary of a made-up language "xx_XX", so the tests do not depend on the
// word lists installed on the machine.
class SpellCheckerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // TRY in the affix file lists the characters Hunspell tries when building suggestions,
        // which lets suggestions reach umlauts and ß.
        write(dir.filePath("xx_XX.aff"), "SET UTF-8\nTRY eanrtoshiöäüßEANRTOSHI\n");
        // The first line of the .dic file is the word count, five here, followed by one word per
        // line.
        write(dir.filePath("xx_XX.dic"), "5\nHaus\nGarten\nschön\nStraße\nblau\n");
    }
    // The data folder is never created in SetUp, so adding a word has to create it.
    QString personal() const { return dir.filePath("data/words.txt"); }

    QTemporaryDir dir;
};

}  // namespace

TEST_F(SpellCheckerTest, ChecksAndSuggests)
{
    SpellChecker checker({dir.path()});
    ASSERT_TRUE(checker.hasDictionary("xx_XX"));
    // A bare language code must find the region dictionary, here xx resolving to xx_XX.
    ASSERT_TRUE(checker.hasDictionary("xx")) << "a language without region finds its dictionary";
    const struct {
        const char* word;
        bool correct;
        const char* firstSuggestion;
    } cases[] = {{"Haus", true, ""}, {"schön", true, ""}, {"Straße", true, ""},
                 {"Hauss", false, "Haus"}, {"schon", false, "schön"}, {"Gartn", false, "Garten"},
                 {"Strase", false, "Straße"}};
    for (const auto& c : cases) {
        const QString word = QString::fromUtf8(c.word);
        EXPECT_EQ(checker.isCorrect(word, "xx_XX"), c.correct) << c.word;
        // The same question asked again goes through whatever the checker remembered from the
        // first call and must answer the same.
        EXPECT_EQ(checker.isCorrect(word, "xx_XX"), c.correct) << c.word << " (a second time, remembered)";
        if (!c.correct) {
            const QStringList s = checker.suggestions(word, "xx_XX");
            ASSERT_FALSE(s.isEmpty()) << c.word;
            EXPECT_EQ(s.first(), QString::fromUtf8(c.firstSuggestion)) << c.word;
            // The limit argument caps the list, so one allowed suggestion yields at most one
            // entry.
            EXPECT_LE(checker.suggestions(word, "xx_XX", 1).size(), 1);
        }
    }
}

TEST_F(SpellCheckerTest, MissingDictionaryChecksNothing)
{
    // The second search folder does not exist and must be passed over without harm.
    SpellChecker checker({dir.path(), dir.filePath("nowhere")});
    EXPECT_TRUE(checker.dictionaryMissing("yy_YY"));
    EXPECT_FALSE(checker.dictionaryMissing("xx_XX"));
    EXPECT_FALSE(checker.dictionaryMissing("")) << "an unknown language is not reported missing";
    // With no dictionary for the language, every word counts as correct and gets no suggestions,
    // so nothing is flagged.
    EXPECT_TRUE(checker.isCorrect("Qwrtz", "yy_YY"));
    EXPECT_TRUE(checker.suggestions("Qwrtz", "yy_YY").isEmpty());
}

TEST_F(SpellCheckerTest, AddToDictionarySurvivesARestart)
{
    {
        SpellChecker checker({dir.path()}, personal());
        EXPECT_FALSE(checker.isCorrect("Tavrinoseite", "xx_XX"));
        EXPECT_TRUE(checker.addToDictionary("Tavrinoseite")) << checker.lastError().toStdString();
        EXPECT_TRUE(checker.addToDictionary("Übergrün"));
        // Adding a word that is already listed still reports success, yet the file afterwards
        // holds it only once.
        EXPECT_TRUE(checker.addToDictionary("Tavrinoseite"));
        // The word was checked as wrong before it was added, so a remembered answer must not
        // outlive the addition.
        EXPECT_TRUE(checker.isCorrect("Tavrinoseite", "xx_XX")) << "accepted at once, also when cached before";
    }
    // The file keeps the words in the order they were added, UTF-8, one per line, each ending in a
    // newline.
    EXPECT_EQ(read(personal()), QString("Tavrinoseite\nÜbergrün\n").toUtf8());
    SpellChecker again({dir.path()}, personal());
    EXPECT_EQ(again.personalWords(), (QStringList{"Tavrinoseite", "Übergrün"}));
    EXPECT_TRUE(again.isCorrect("Übergrün", "xx_XX"));
    // Loading personal words must not make other misspellings pass.
    EXPECT_FALSE(again.isCorrect("Hauss", "xx_XX"));
}

TEST_F(SpellCheckerTest, IgnoreLastsForTheSessionOnly)
{
    {
        SpellChecker checker({dir.path()}, personal());
        checker.ignore("Hauss");
        EXPECT_TRUE(checker.isCorrect("Hauss", "xx_XX"));
    }
    SpellChecker again({dir.path()}, personal());
    EXPECT_FALSE(again.isCorrect("Hauss", "xx_XX"));
    // Ignoring is held only in memory: no personal file is written at all.
    EXPECT_FALSE(QFile::exists(personal()));
}

TEST_F(SpellCheckerTest, DamagedPersonalListIsEmptyAndKept)
{
    ASSERT_TRUE(QDir().mkpath(dir.filePath("data")));
    const QByteArray damaged("Wort\n\xff\xfe\x00kaputt\n", 18);
    write(personal(), damaged);
    SpellChecker checker({dir.path()}, personal());
    // The damaged file loads no words but is reported, and checking against the dictionary keeps
    // working.
    EXPECT_TRUE(checker.personalFileDamaged());
    EXPECT_TRUE(checker.personalWords().isEmpty());
    EXPECT_TRUE(checker.isCorrect("Haus", "xx_XX"));
    EXPECT_TRUE(checker.addToDictionary("Neu"));
    // The next addition starts a fresh file holding only the new word, while the damaged bytes are
    // kept beside it under the .damaged suffix.
    EXPECT_EQ(read(personal()), "Neu\n");
    EXPECT_EQ(read(personal() + ".damaged"), damaged);
}

TEST_F(SpellCheckerTest, PersonalListReadLeniently)
{
    ASSERT_TRUE(QDir().mkpath(dir.filePath("data")));
    write(personal(), "\xEF\xBB\xBF" "Erstes\r\n\n  Zweites  \nzwei Worte\nErstes\nDrittes");
    SpellChecker checker({dir.path()}, personal());
    EXPECT_FALSE(checker.personalFileDamaged());
    // The expected list shows the reading rules: the leading bytes and the carriage return are
    // dropped, the blank line is skipped and spaces are trimmed. The two-word line and the
    // repeated word are left out, and the last line counts without a final newline.
    EXPECT_EQ(checker.personalWords(), (QStringList{"Erstes", "Zweites", "Drittes"}));
}
