/*
 * Builds the opening and closing tags of a div or span from the dialog's boxes, and searches a
 * source text for style rules. DivTag cleans the id and class with StripSelectorMarks, then joins
 * the inline style and the alignment into one style attribute. FindStyleRule and
 * CollectStyleBlocks are plain text searches with no CSS parsing; the dialog's lookup buttons use
 * them.
 */
#include "dialogs/div_code.h"

QString StripSelectorMarks(const QString& text)
{
    // Each mark is removed once, so "#a.b.c" becomes "ab.c".
    QString s = text;
    const int hash = s.indexOf(QLatin1Char('#'));
    if (hash >= 0) s.remove(hash, 1);
    const int dot = s.indexOf(QLatin1Char('.'));
    if (dot >= 0) s.remove(dot, 1);
    return s;
}

DivResult DivTag(const DivSpec& in)
{
    DivResult r;
    const QString tagName = in.span ? QStringLiteral("<span") : QStringLiteral("<div");
    r.closeTag = in.span ? QStringLiteral("</span>") : QStringLiteral("</div>");
    r.id = StripSelectorMarks(in.id.trimmed());
    r.cls = StripSelectorMarks(in.cls.trimmed());

    const QString style = in.style.trimmed();
    QString align = in.align.trimmed();
    // A div needs display:block before its alignment, while a span gets text-align alone.
    if (!align.isEmpty())
        align = (in.span ? QStringLiteral(" text-align: ") : QStringLiteral(" display:block; text-align: ")) + align;

    QString styleAttr;
    // Style and alignment are joined by ';'. For example, style "width: 600px", align "center" and
    // a div give ' style="width: 600px; display:block; text-align: center"'.
    if (!style.isEmpty() && !align.isEmpty())
        styleAttr = QStringLiteral(" style=\"") + style + QLatin1Char(';') + align + QLatin1Char('"');
    else if (!style.isEmpty())
        styleAttr = QStringLiteral(" style=\"") + style + QLatin1Char('"');
    else if (!align.isEmpty())
        styleAttr = QStringLiteral(" style=\"") + align + QLatin1Char('"');

    r.openTag = tagName;
    if (!r.id.isEmpty()) r.openTag += QStringLiteral(" id=\"") + r.id + QLatin1Char('"');
    if (!r.cls.isEmpty()) r.openTag += QStringLiteral(" class=\"") + r.cls + QLatin1Char('"');
    r.openTag += styleAttr + QLatin1Char('>');
    return r;
}

QString DefaultDivStyle() { return QStringLiteral("width: 600px; margin: 0px auto"); }

QString DefaultSpanStyle()
{
    return QStringLiteral("font-family: Arial, Hevetica; font-weight: normal; font-size: 12px");
}

QString FindStyleRule(const QString& source, const QString& name, bool isId)
{
    const QString key = (isId ? QStringLiteral("#") : QStringLiteral(".")) + name;
    const int start = source.indexOf(key);
    if (start < 0) return {};
    const int end = source.indexOf(QLatin1Char('}'), start);
    if (end < 0) return {};
    // The length includes the closing brace: a key at 10 and a brace at 30 give the 21 characters
    // 10 through 30.
    return source.mid(start, end - start + 1);
}

QString CollectStyleBlocks(const QString& source)
{
    static const QString open = QStringLiteral("<style");
    static const QString close = QStringLiteral("</style>");
    QString result;
    int from = 0;
    for (;;) {
        const int start = source.indexOf(open, from, Qt::CaseInsensitive);
        if (start < 0) break;
        const int end = source.indexOf(close, start, Qt::CaseInsensitive);
        if (end < 0) break;
        // Searching on from the end of this block keeps a block from being found twice, and an
        // unclosed "<style" ends the search.
        const int stop = end + close.size();
        result += QStringView(source).mid(start, stop - start);
        result += QStringLiteral("\r\n");
        from = stop;
    }
    return result;
}
