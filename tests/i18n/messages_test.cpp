/*
 * Checks the two-language message table: both language columns have kMessageRowCount rows, lookups
 * return the exact stored texts, and a Messages object shows nothing until apply() picks a
 * language.
 */
#include "i18n/messages.h"

#include <gtest/gtest.h>

#include <set>

TEST(MessageTable, HasAllRowsInBothLanguages)
{
    EXPECT_EQ(messageList(0).size(), kMessageRowCount);
    EXPECT_EQ(messageList(1).size(), kMessageRowCount);
    // Blank entries and a negative row both come back as empty text rather than failing.
    EXPECT_TRUE(messageText(6, 1).isEmpty());
    EXPECT_TRUE(messageText(186, 0).isEmpty());
    EXPECT_TRUE(messageText(222, 1).isEmpty());
    EXPECT_TRUE(messageText(-1, 1).isEmpty());
}

TEST(MessageTable, TextsKeepTheirBlanksAndSpellings)
{
    // Expected texts are compared character for character, so leading and trailing blanks and the
    // spellings here must stay exactly as the table holds them.
    struct Case {
        int row;
        int language;
        const char* text;
    } cases[] = {
        {MsgSaveChangesTo, 1, "Save changes to:"},
        {MsgSaveChangesTo, 0, "Änderungen speichern in: "},
        {MsgCaretPos, 1, "Row %3d   Col: %3d"},
        {MsgClosing, 0, " schliessende(r)  "},
        {MsgFilesDeleted, 1, "  files deleted."},
        {MsgSelAcrossTables, 1, "Selection erro! Do not select a range across several tables."},
        {MsgBookmarkPrefix, 0, "Lesezeichen "},
        {91, 1, "Superscriptt"},
        {142, 1, "Undo                        CTRL+Z"},
        {220, 1, "Insert non breaking space"},
        {MsgNavigationTimeout, 0, "Zeitüberschreitung beim Laden der HTML-Datei. Navigation abgebrochen."},
        {MsgScriptsRemovedQuery, 1, "Scripts removed. They will be lost if you quit the application. Continue anyway?"},
    };
    for (const Case& c : cases) EXPECT_EQ(messageText(c.row, c.language), QString::fromUtf8(c.text)) << c.row;
}

TEST(MessageTable, AnyNonZeroLanguageIsEnglishAndNothingBeforeTheFirstSwitch)
{
    Messages m;
    EXPECT_TRUE(m.text(MsgUntitled).isEmpty());
    // apply(2) shows that any language other than 0 gives the English column, not only 1.
    m.apply(2);
    EXPECT_EQ(m.text(MsgChanged), QStringLiteral("Changed"));
    m.apply(0);
    EXPECT_EQ(m.text(MsgChanged), QStringLiteral("Geändert"));
}
