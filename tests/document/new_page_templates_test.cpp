/*
 * Checks the generated new pages against stored fixture files: the Default and Mobile kinds, each
 * in German (language 0) and English (1), must match byte for byte. The UTF-8 page may differ only
 * in its charset attribute.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "document/new_page_templates.h"
#include "support/test_data.h"

using NewPageTemplates::Kind;

TEST(NewPageTemplates, BothPagesByteForByteInBothLanguagesAndCharsets)
{
    struct Case {
        Kind kind;
        int language;
        const char* fixture;
    };
    const Case cases[] = {
        {Kind::Default, 0, "settings/templates/default_de.html"},
        {Kind::Default, 1, "settings/templates/default_en.html"},
        {Kind::Mobile, 0, "settings/templates/mobile_de.html"},
        {Kind::Mobile, 1, "settings/templates/mobile_en.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const QByteArray iso = readTestData(c.fixture);
        ASSERT_FALSE(iso.isEmpty());
        EXPECT_EQ(NewPageTemplates::page(c.kind, "ISO-8859-1", c.language).toUtf8(), iso);
        QByteArray utf8 = iso;
        // Only the quoted charset value is swapped, so every other byte of the UTF-8 page must
        // equal the ISO fixture.
        utf8.replace("charset=ISO-8859-1\"", "charset=UTF-8\"");
        EXPECT_EQ(NewPageTemplates::page(c.kind, "UTF-8", c.language).toUtf8(), utf8);
    }
}

TEST(NewPageTemplates, CharsetLineAndAnyNonGermanLanguage)
{
    const QStringList lines = NewPageTemplates::page(Kind::Default, "UTF-8", 0).split("\r\n");
    ASSERT_EQ(lines.size(), 20);
    EXPECT_TRUE(lines[4].endsWith("charset=UTF-8\" />"));
    // Language 7 has no page of its own and gives the same page as English (1).
    EXPECT_EQ(NewPageTemplates::page(Kind::Mobile, "X", 7), NewPageTemplates::page(Kind::Mobile, "X", 1));
    EXPECT_EQ(NewPageTemplates::page(Kind::Mobile, "X", 0).split("\r\n").size(), 22);
}
