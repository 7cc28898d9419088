#include "commands/format_text.h"

#include "commands/find_word.h"
#include "commands/tag_text.h"

QString asciiLower(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z') c = QChar(c.unicode() + 32);
    return out;
}

QString asciiUpper(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() >= 'a' && c.unicode() <= 'z') c = QChar(c.unicode() - 32);
    return out;
}

bool removeFirstNoCase(QString& text, const QString& what)
{
    const qsizetype i = indexOfAscii(text, what, 0, false);
    if (i < 0) return false;
    text.remove(i, what.size());
    return true;
}

namespace {

QString replaceAllImpl(const QString& text, const QString& what, const QString& with, bool matchCase)
{
    if (what.isEmpty()) return text;
    qsizetype i = indexOfAscii(text, what, 0, matchCase);
    if (i < 0) return text;
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    while (i >= 0) {
        out.append(QStringView(text).mid(from, i - from));
        out.append(with);
        from = i + what.size();
        i = indexOfAscii(text, what, from, matchCase);
    }
    out.append(QStringView(text).mid(from));
    return out;
}

}  // namespace

QString replaceAllNoCase(const QString& text, const QString& what, const QString& with)
{
    return replaceAllImpl(text, what, with, false);
}

QString replaceAllExact(const QString& text, const QString& what, const QString& with)
{
    return replaceAllImpl(text, what, with, true);
}

QString trimControls(const QString& text)
{
    qsizetype a = 0;
    qsizetype b = text.size();
    while (a < b && text.at(a).unicode() <= 32) ++a;
    while (b > a && text.at(b - 1).unicode() <= 32) --b;
    return text.mid(a, b - a);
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
    if (s.isEmpty()) return open + eol + QStringLiteral("<li></li>") + eol + close;
    QString t = open + eol + QStringLiteral("<li>")
        + replaceAllExact(s, eol, QStringLiteral("</li>") + eol + QStringLiteral("<li>"))
        + QStringLiteral(" </li>") + eol + close;
    // Items made from empty lines and from a line break at the end of the selection.
    t = replaceAllNoCase(t, QStringLiteral("<li> </li>") + eol, QString());
    t = replaceAllNoCase(t, QStringLiteral("<li></li>") + eol, QString());
    return singleBlanks(t);
}

QString removeList(QString s)
{
    s = replaceAllNoCase(s, QStringLiteral("<li>"), QString());
    s = replaceAllNoCase(s, QStringLiteral("</li>"), QString());
    const QString t = FirstTag(s);
    const QString k = asciiLower(t.left(3));
    if (k == QLatin1String("<ul") || k == QLatin1String("<ol")) s = replaceAllNoCase(s, t, QString());
    if (k == QLatin1String("<ul")) s = replaceAllNoCase(s, QStringLiteral("</ul>"), QString());
    if (k == QLatin1String("<ol")) s = replaceAllNoCase(s, QStringLiteral("</ol>"), QString());
    return s;
}

}  // namespace

QString ListToggle(const QString& selection, bool ordered, const QString& eol)
{
    if (indexOfAscii(selection, QStringLiteral("<li>"), 0, false) >= 0) return removeList(selection);
    return buildList(selection, ordered, eol);
}

std::optional<QString> OutdentText(const QString& selection)
{
    const QString s = trimControls(FlattenWhitespace(selection));
    const QString low = asciiLower(s);
    qsizetype p = low.indexOf(QLatin1String("<p style"));
    if (p < 0) p = low.indexOf(QLatin1String("<blockquote"));
    if (p < 0) return std::nullopt;
    const QString prefix = s.left(p);
    QString rest = s.mid(p);
    const QString t = FirstTag(rest);
    const QString k = asciiLower(t.left(9));
    if (k == QLatin1String("<p style=")) {
        removeFirstNoCase(rest, t);
        removeFirstNoCase(rest, QStringLiteral("</p>"));
    } else if (k == QLatin1String("<blockquo")) {
        removeFirstNoCase(rest, t);
        removeFirstNoCase(rest, QStringLiteral("</blockquote>"));
    }
    return prefix + rest;
}
