#include <gtest/gtest.h>

#include "document/recent_files.h"
#include "settings/setup_values.h"
#include "support/test_data.h"

TEST(SetupValues, ReadsTheFileAndWritesLinesZeroToSeventeen)
{
    const QStringList lines = linesFromFileBytes(readTestData("settings/plain_19.ini"));
    SetupValues v;
    v.language = 0;
    v.resolution = "500;600";
    // Language and resolution are not read from the file; the values set beforehand stay.
    readSetupLines(lines, v);
    EXPECT_EQ(v.fontName, "Consolas");
    EXPECT_EQ(v.fontSize, "12");
    EXPECT_FALSE(v.lineNumbers);
    EXPECT_EQ(v.user, "webuser");
    EXPECT_EQ(v.password, "s3cret pass");
    EXPECT_FALSE(v.anonymous);
    EXPECT_EQ(charsetList().at(v.charsetIndex).name, "UTF-8");
    EXPECT_EQ(v.colors[2], "16711680");
    EXPECT_EQ(v.colors[3], "8421504");
    EXPECT_EQ(v.colors[4], "128");
    EXPECT_EQ(v.client, "filezilla");
    // The running program's language and window size are carried through.
    EXPECT_EQ(v.language, 0);
    EXPECT_EQ(v.resolution, "500;600");

    QStringList expected = lines.mid(0, 18);
    expected[11] = "16711680;8421504;128";
    expected[15] = "0";
    expected[16] = "500;600";
    EXPECT_EQ(setupLines(v), expected);
}

// Blank text lines leave the dialog's text untouched.
TEST(SetupValues, BlankLinesKeepWhatTheDialogShowed)
{
    SetupValues v;
    v.fontName = "Mono";
    v.user = "u";
    v.password = "p";
    v.colors = {"1", "2", "3", "4", "5"};
    v.anonymous = false;
    v.lineNumbers = false;
    v.charsetIndex = 5;
    v.client = "other";
    readSetupLines({}, v);
    EXPECT_EQ(v.fontName, "Mono");
    EXPECT_EQ(v.user, "u");
    EXPECT_EQ(v.password, "p");
    EXPECT_EQ(v.colors[4], "5");
    // These four always follow the file.
    EXPECT_TRUE(v.anonymous);
    EXPECT_TRUE(v.lineNumbers);
    EXPECT_EQ(v.charsetIndex, 0);
    EXPECT_EQ(v.client, "explorer.exe");
}

TEST(SetupValues, CharsetsAndColourFields)
{
    // Eighteen empty strings, with only the charset and colour lines filled.
    QStringList lines(18);
    lines[7] = "KOI8-R";
    lines[11] = "255; 7";
    SetupValues v;
    v.colors = {"1", "2", "3", "4", "5"};
    readSetupLines(lines, v);
    // An unknown charset name falls back to index 0 and is written back as ISO-8859-1.
    EXPECT_EQ(v.charsetIndex, 0);
    EXPECT_EQ(v.colors[2], "255");
    EXPECT_EQ(v.colors[3], "7");
    // Colour fields beyond those stored are cleared, and the written line keeps the empty last
    // field: "255;7;".
    EXPECT_EQ(v.colors[4], "");
    const QStringList out = setupLines(v);
    EXPECT_EQ(out[7], "ISO-8859-1");
    EXPECT_EQ(out[11], "255;7;");

    lines[7] = "Windows-1256";
    readSetupLines(lines, v);
    EXPECT_EQ(charsetList().at(v.charsetIndex).region, "Arabic/Persian");
    ASSERT_EQ(charsetList().size(), 11);
    EXPECT_EQ(charsetList().at(4).name, "ISO-8859-5");
    EXPECT_EQ(charsetList().at(4).region, "Russian/Cyrillic");
}

// An empty box unsets itself and every box after it, even the valid 7 and 8.
TEST(SetupValues, SwatchesStopAtTheFirstBadBox)
{
    const auto s = swatchColors({"255", "", "x", "7", "8"});
    EXPECT_EQ(s[0].value(), 255);
    EXPECT_FALSE(s[1]);
    EXPECT_FALSE(s[2] || s[3] || s[4]);
}
