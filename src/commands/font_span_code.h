#pragma once

#include <QString>
#include <QList>
#include <QStringList>

// Tag pairs of the font and span commands.

struct TagPair {
    QString open;
    QString close;
};

// The size box's items: "8" ... "24" and a last, empty item; index 2 ("10") at start.
const QStringList& FontSizeItems();
constexpr int kDefaultFontSizeIndex = 2;
// What the engine's "FontSize" command receives: the item's position as decimal text.
QString FontSizeCommandValue(int itemIndex);

// The toolbar span: every piece carries its label, also when its box is empty.
// colorCode is the HTML colour code of the colour box ("#RRGGBB").
QString ToolbarSpanStyle(const QString& fontName, const QString& size, const QString& colorCode);
TagPair ToolbarSpanTags(const QString& fontName, const QString& size, const QString& colorCode);

// The font dialog's pair: a font tag (useFontTag) or a span with the same values.
TagPair FontDialogTags(bool useFontTag, const QString& family, const QString& points, const QString& colorCode);

// The font box's choice for a wanted name: the first item equal to it, else the last
// item containing it, else the first item (case-insensitive); -1 for an empty list.
int ToolbarFontIndex(const QStringList& items, const QString& wanted);

// The colour box's named standard colours; value is a display colour (red in the lowest byte).
struct NamedColor {
    QString name;
    int value;
};
const QList<NamedColor>& StandardColors();
// The colour box's last entry, which opens the colour dialog.
QString CustomColorItem();

// Wraps text in a pair; nothing is wrapped when the opening tag is blank.
inline QString WrapInTags(const TagPair& tags, const QString& text) { return tags.open + text + tags.close; }
