/*
 * Converts TColor values to and from "#RRGGBB" text. System colours (top byte set) go through one
 * resolver kept in a function-local static. Color2HTML resolves the colour first and then reverses
 * the byte order of its hex digits; HTML2Color reverses the digit pairs back and rejects any text
 * that is not hex.
 */
#include "dialogs/color_code.h"

#include "text/text_ops.h"

namespace {

SystemColorResolver& resolverSlot()
{
    static SystemColorResolver resolver;
    return resolver;
}

}  // namespace

void setSystemColorResolver(SystemColorResolver resolver) { resolverSlot() = std::move(resolver); }

TColor resolveColor(TColor color)
{
    // Without a resolver, kClBtnFace (0xFF00000F) becomes 0x00000F. With a resolver installed, the
    // resolver's answer is used instead, and it is still masked to three bytes.
    if ((unsigned(color) & 0xFF000000u) != 0 && resolverSlot()) return resolverSlot()(color) & 0xFFFFFF;
    return color & 0xFFFFFF;
}

QString Color2HTML(TColor color)
{
    const TColor rgb = resolveColor(color);
    // For R=0x99, G=0x66, B=0x33, rgb is 0x336699 and this gives "336699"; swapping the pairs
    // below yields "#996633".
    const QString bgr = QStringLiteral("%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
    return QLatin1Char('#') + bgr.mid(4, 2) + bgr.mid(2, 2) + bgr.mid(0, 2);
}

TColor HTML2Color(const QString& text)
{
    QString s = TextOps::trimmed(text);
    if (s.isEmpty()) return -1;
    if (s.startsWith(QLatin1Char('#'))) s.remove(0, 1);
    // "FF8000" becomes "00"+"80"+"FF" = 0x0080FF, which is red 0xFF and green 0x80.
    const QString digits = s.mid(4, 2) + s.mid(2, 2) + s.mid(0, 2);
    if (digits.isEmpty()) return -1;
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    // toUInt accepts a "0x" prefix and surrounding blanks; a colour text may not.
    for (QChar c : digits) {
        const char16_t u = c.unicode();
        const bool hex = (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
        if (!hex) return -1;
    }
    if (!ok) return -1;
    return TColor(value);
}
