#pragma once

#include <QString>

#include <functional>

// Colour codes of generated HTML and CSS.
//
// TColor is a display colour as a plain int: red in the lowest byte, green in the
// next, blue in the third (0x00BBGGRR). A value whose top byte is set names a system
// colour (kClBtnFace and the like, 0xFF000000 | element index) that stands for
// whatever RGB value the desktop currently gives that element; the UI installs the
// resolver for those (see setSystemColorResolver). -1 is "no colour" as returned by
// HTML2Color for an unreadable text.
using TColor = int;

// The button face colour (system element 15), the swatches' neutral background.
inline constexpr TColor kClBtnFace = TColor(0xFF00000Fu);

// Builds a TColor from its components.
constexpr TColor rgbColor(int red, int green, int blue)
{
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}
constexpr int colorRed(TColor c) { return c & 0xFF; }
constexpr int colorGreen(TColor c) { return (c >> 8) & 0xFF; }
constexpr int colorBlue(TColor c) { return (c >> 16) & 0xFF; }

// Resolves a system colour (top byte set) to its current 0x00BBGGRR value. Without a
// resolver, system colours resolve to their low three bytes.
using SystemColorResolver = std::function<TColor(TColor systemColor)>;
void setSystemColorResolver(SystemColorResolver resolver);
// The RGB value of any TColor: system colours through the resolver, others unchanged
// (the top byte cleared).
TColor resolveColor(TColor color);

// "#RRGGBB" with uppercase hex digits. Never fails.
QString Color2HTML(TColor color);

// The display colour of a colour text: blanks and control characters trimmed, an
// optional leading "#" dropped, then the digit pairs 5-6, 3-4 and 1-2 read as one hex
// number 0xBBGGRR (a pair running past the end gives only the digits that exist;
// characters after the sixth are ignored; no short-form expansion, so "#FFF" reads
// as 0x000FFF). -1 when the text is empty or not hex.
TColor HTML2Color(const QString& text);
