#include "commands/font_span_code.h"

const QStringList& FontSizeItems()
{
    static const QStringList items = {QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"),
                                      QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("14"),
                                      QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"),
                                      QStringLiteral("24"), QString()};
    return items;
}

QString FontSizeCommandValue(int itemIndex) { return QString::number(itemIndex); }

QString ToolbarSpanStyle(const QString& fontName, const QString& size, const QString& colorCode)
{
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
    if (useFontTag)
        return {QStringLiteral("<font  face=\"") + family + QStringLiteral("\" size=\"") + points +
                    QStringLiteral("\" color=\"") + colorCode + QStringLiteral("\">"),
                QStringLiteral("</font>")};
    return {QStringLiteral("<span style=\" font-family: ") + family + QStringLiteral("; font-size: ") + points +
                QStringLiteral("px; color: ") + colorCode + QStringLiteral("\">"),
            QStringLiteral("</span>")};
}
