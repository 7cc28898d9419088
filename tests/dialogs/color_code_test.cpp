/*
 * Unit tests for the two colour conversions. Color2HTML writes a TColor as an uppercase #RRGGBB
 * code, reaching system colours through whatever resolver setSystemColorResolver installed.
 * HTML2Color reads such a code back and returns -1 for text it cannot read.
 */
#include <gtest/gtest.h>

#include "dialogs/color_code.h"

TEST(Color2HTML, WritesRedGreenBlueInUppercase)
{
    EXPECT_EQ(Color2HTML(0x0000FF), "#FF0000");
    EXPECT_EQ(Color2HTML(0x000000), "#000000");
    EXPECT_EQ(Color2HTML(0xFFFFFF), "#FFFFFF");
    EXPECT_EQ(Color2HTML(rgbColor(0x12, 0xAB, 0x0C)), "#12AB0C");
}

TEST(Color2HTML, ResolvesSystemColoursThroughTheResolver)
{
    // This resolver maps only kClBtnFace and gives 0 for everything else.
    setSystemColorResolver([](TColor c) { return c == kClBtnFace ? rgbColor(0xF0, 0xE0, 0xD0) : 0; });
    EXPECT_EQ(Color2HTML(kClBtnFace), "#F0E0D0");
    // Passing an empty function removes the resolver, so later tests go back to the default
    // palette route.
    setSystemColorResolver({});
}

TEST(HTML2Color, ReadsCodes)
{
    struct Case {
        const char* text;
        TColor expected;
    } cases[] = {
        {"#FF0000", 0x0000FF},
        {"ff0000", 0x0000FF},
        {"  #ff0000\t", 0x0000FF},
        {"#FFF", 0x000FFF},              // no short-form expansion
        {"#1234567890", 0x563412},       // characters after the sixth ignored
        {"#00ff80", rgbColor(0, 0xFF, 0x80)},
        {"red", -1},
        {"#", -1},
        {"#GG0000", -1},
        {"", -1},
        {"   ", -1},
        {"#0x12", -1},
        {"# FF00", -1},
    };
    // Streaming c.text names the failing case in the report.
    for (const Case& c : cases) EXPECT_EQ(HTML2Color(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(HTML2Color, RoundTripsEveryCodeColor2HTMLWrites)
{
    // Steps of 17, 51 and 85 give 16, 6 and 4 values per channel, 384 colours in all, and each
    // channel includes both 0 and 255.
    for (int r = 0; r < 256; r += 17)
        for (int g = 0; g < 256; g += 51)
            for (int b = 0; b < 256; b += 85) {
                const TColor c = rgbColor(r, g, b);
                EXPECT_EQ(HTML2Color(Color2HTML(c)), c);
            }
}
