/*
 * Holds the fixed data and string builders behind the font, size and colour boxes: the size list,
 * the span and font tag texts, the font-name matching and the sixteen named colours. The builders
 * only concatenate their arguments into fixed templates.
 */
#include "commands/font_span_code.h"

const QStringList& FontSizeItems()
{
    // Built once on first use and then shared by reference; the empty last item sits at index 10.
    static const QStringList items = {QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"),
                                      QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"),
                                      QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"),
                                      QStringLiteral("24"), QString()};
    return items;
}

// The engine receives the item's index, not its point size: "10" sits at index 2 and is sent as
// "2".
QString FontSizeCommandValue(int itemIndex) { return QString::number(itemIndex); }

QString ToolbarSpanStyle(const QString& fontName, const QString& size, const QString& colorCode)
{
    // Example: "Arial", "12", "#FF0000" gives "font-family:Arial;font-size:12px;color:#FF0000". An
    // empty size still yields "font-size:px".
    return QStringLiteral("font-family:") + fontName + QStringLiteral(";font-size:") + size +
           QStringLiteral("px;color:") + colorCode;
}

TagPair ToolbarSpanTags(const QString& fontName, const QString& size, const QString& colorCode)
{
    return {QStringLiteral("<span style=\"") + ToolbarSpanStyle(fontName, size, colorCode) + QStringLiteral("\">"),
            QStringLiteral("</span>")};
}

TagPair FontDialogTags(bool useFontTag, const QString& family, const QString& points, const QString& colorCode)
{
    // The font tag puts the number into its size attribute, while the span variant appends px to
    // the same number.
    if (useFontTag)
        return {QStringLiteral("<font  face=\"") + family + QStringLiteral("\" size=\"") + points +
                    QStringLiteral("\" color=\"") + colorCode + QStringLiteral("\">"),
                QStringLiteral("</font>")};
    return {QStringLiteral("<span style=\" font-family: ") + family + QStringLiteral("; font-size: ") + points +
                QStringLiteral("px; color: ") + colorCode + QStringLiteral("\">"),
            QStringLiteral("</span>")};
}

int ToolbarFontIndex(const QStringList& items, const QString& wanted)
{
    if (items.isEmpty()) return -1;
    // Exact matches are searched forward, partial ones backward. With {"Arial Black", "Arial
    // Narrow"} and the wanted name "Arial", no item is equal, so the backward pass returns 1.
    for (int i = 0; i < items.size(); ++i)
        if (items[i].compare(wanted, Qt::CaseInsensitive) == 0) return i;
    for (int i = items.size() - 1; i >= 0; --i)
        if (items[i].contains(wanted, Qt::CaseInsensitive)) return i;
    // Reached only when no item equals or contains the wanted name.
    return 0;
}

const QList<NamedColor>& StandardColors()
{
    // The sixteen standard colours, each as 0x00BBGGRR.
    static const QList<NamedColor> colors = {
        {QStringLiteral("Black"), 0x000000},   {QStringLiteral("Maroon"), 0x000080},
        {QStringLiteral("Green"), 0x008000},   {QStringLiteral("Olive"), 0x008080},
        {QStringLiteral("Navy"), 0x800000},    {QStringLiteral("Purple"), 0x800080},
        {QStringLiteral("Teal"), 0x808000},    {QStringLiteral("Gray"), 0x808080},
        {QStringLiteral("Silver"), 0xC0C0C0},  {QStringLiteral("Red"), 0x0000FF},
        {QStringLiteral("Lime"), 0x00FF00},    {QStringLiteral("Yellow"), 0x00FFFF},
        {QStringLiteral("Blue"), 0xFF0000},    {QStringLiteral("Fuchsia"), 0xFF00FF},
        {QStringLiteral("Aqua"), 0xFFFF00},    {QStringLiteral("White"), 0xFFFFFF},
    };
    return colors;
}

// The colour box recognises its last entry by this text together with the entry's missing item
// data.
QString CustomColorItem() { return QStringLiteral("Custom..."); }
