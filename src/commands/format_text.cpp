/*
 * Builds and takes apart HTML lists, and undoes one indent level, on the text of a selection; the
 * command then puts the returned text in place of the selection. ListToggle looks for "<li>" to
 * choose between buildList and removeList. OutdentText works on a flattened, trimmed copy and
 * strips the first style paragraph or blockquote pair from it. removeFirstNoCase is also used by
 * the other text commands.
 */
#include "commands/format_text.h"

#include "commands/tag_text.h"
#include "text/text_ops.h"

bool removeFirstNoCase(QString& text, const QString& what)
{
    // TextOps::find with false searches without case. A negative index means not found, and text
    // is then left untouched.
    const qsizetype i = TextOps::find(text, what, 0, false);
    if (i < 0) return false;
    text.remove(i, what.size());
    return true;
}

namespace {

// Every run of blanks shortened to one blank.
QString singleBlanks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool lastBlank = false;
    for (QChar c : text) {
        const bool blank = c == QLatin1Char(' ');
        if (blank && lastBlank) continue;
        out.append(c);
        lastBlank = blank;
    }
    return out;
}

QString buildList(const QString& s, bool ordered, const QString& eol)
{
    const QString open = ordered ? kOrderedListOpen : kUnorderedListOpen;
    const QString close = ordered ? QStringLiteral("</ol>") : QStringLiteral("</ul>");
    // An empty selection still gives a list, with one empty item to fill in.
    if (s.isEmpty()) return open + eol + QStringLiteral("<li></li>") + eol + close;
    // Example with eol CR LF: "a\r\nb\r\n" first becomes the lines "<li>a</li>", "<li>b</li>" and
    // "<li> </li>". The blank before the final </li> is what makes a trailing break's item match
    // "<li> </li>", which is dropped below.
    QString t = open + eol + QStringLiteral("<li>")
        + TextOps::replaceAll(s, eol, QStringLiteral("</li>") + eol + QStringLiteral("<li>"), true)
        + QStringLiteral(" </li>") + eol + close;
    // Items made from empty lines and from a line break at the end of the selection.
    t = TextOps::replaceAll(t, QStringLiteral("<li> </li>") + eol, QString());
    t = TextOps::replaceAll(t, QStringLiteral("<li></li>") + eol, QString());
    return singleBlanks(t);
}

QString removeList(QString s)
{
    s = TextOps::replaceAll(s, QStringLiteral("<li>"), QString());
    s = TextOps::replaceAll(s, QStringLiteral("</li>"), QString());
    // FirstTag runs after the item tags are gone, so a selection that starts with "<li>" still
    // reaches its list tag.
    const QString t = FirstTag(s);
    const QString k = TextOps::asciiLower(t.left(3));
    if (k == QLatin1String("<ul") || k == QLatin1String("<ol")) s = TextOps::replaceAll(s, t, QString());
    if (k == QLatin1String("<ul")) s = TextOps::replaceAll(s, QStringLiteral("</ul>"), QString());
    if (k == QLatin1String("<ol")) s = TextOps::replaceAll(s, QStringLiteral("</ol>"), QString());
    return s;
}

}  // namespace

QString ListToggle(const QString& selection, bool ordered, const QString& eol)
{
    if (TextOps::find(selection, QStringLiteral("<li>"), 0, false) >= 0) return removeList(selection);
    return buildList(selection, ordered, eol);
}

std::optional<QString> OutdentText(const QString& selection)
{
    const QString s = TextOps::trimmed(FlattenWhitespace(selection));
    const QString low = TextOps::asciiLower(s);
    // low has the same length as s, so an index found in low is valid in s.
    qsizetype p = low.indexOf(QLatin1String("<p style"));
    if (p < 0) p = low.indexOf(QLatin1String("<blockquote"));
    if (p < 0) return std::nullopt;
    // Text before the found tag is kept as it is.
    const QString prefix = s.left(p);
    QString rest = s.mid(p);
    const QString t = FirstTag(rest);
    const QString k = TextOps::asciiLower(t.left(9));
    // When "<p style" is not followed by "=", neither branch matches and only the flattening and
    // trimming apply.
    if (k == QLatin1String("<p style=")) {
        removeFirstNoCase(rest, t);
        removeFirstNoCase(rest, QStringLiteral("</p>"));
    } else if (k == QLatin1String("<blockquo")) {
        removeFirstNoCase(rest, t);
        removeFirstNoCase(rest, QStringLiteral("</blockquote>"));
    }
    return prefix + rest;
}
