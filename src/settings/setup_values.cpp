/*
 * Converts between the settings file's lines and SetupValues. readSetupLines takes each line at
 * its SettingsStore index and lets a blank line keep the value already in the struct, while
 * setupLines returns eighteen lines in file order. The charset is stored by name in the file but
 * carried as a position in charsetList. swatchColors turns the colour boxes' text into optional
 * integers for the swatches.
 */
#include "settings/setup_values.h"

#include "settings/settings_store.h"
#include "text/text_ops.h"

using namespace SettingsStore;

namespace {

// An index past the end gives an empty string, so a short or empty file reads as blank lines
// instead of failing.
QString lineAt(const QStringList& lines, int index)
{
    return index < lines.size() ? lines.at(index) : QString();
}

}  // namespace

const QList<CharsetEntry>& charsetList()
{
    // Built once, on the first call. charsetIndex refers to positions in this list, while the file
    // stores the name.
    static const QList<CharsetEntry> list = {
        {QStringLiteral("ISO-8859-1"), QStringLiteral("West Europe")},
        {QStringLiteral("ISO-8859-13"), QStringLiteral("Baltic")},
        {QStringLiteral("ISO-8859-7"), QStringLiteral("Modern Greek")},
        {QStringLiteral("ISO-8859-2"), QStringLiteral("East Europe")},
        {QStringLiteral("ISO-8859-5"), QStringLiteral("Russian/Cyrillic")},
        {QStringLiteral("UTF-8"), QStringLiteral("UTF-8")},
        {QStringLiteral("Windows-1252"), QStringLiteral("West Europe")},
        {QStringLiteral("Windows-1251"), QStringLiteral("Russian/Cyrillic")},
        {QStringLiteral("Windows-1253"), QStringLiteral("Modern Greek")},
        {QStringLiteral("Windows-1250"), QStringLiteral("East Europe")},
        {QStringLiteral("Windows-1256"), QStringLiteral("Arabic/Persian")},
    };
    return list;
}

void readSetupLines(const QStringList& lines, SetupValues& v)
{
    // Only a non-blank line overwrites its target.
    auto take = [&](int line, QString& target) {
        const QString text = lineAt(lines, line);
        if (!TextOps::isBlank(text)) target = text;
    };
    take(EditorFontName, v.fontName);
    take(EditorFontSize, v.fontSize);
    // Only the exact text "false" turns line numbers off. A missing line or any other text leaves
    // them on.
    v.lineNumbers = lineAt(lines, LineNumbers) != QLatin1String("false");
    take(FtpUser, v.user);
    take(FtpPassword, v.password);
    take(FtpServer, v.server);
    // Only the exact text "UserLogin" selects a user login. Blank or any other text means
    // anonymous.
    v.anonymous = lineAt(lines, FtpLoginMode) != QLatin1String("UserLogin");

    // Reset first, so a blank or unknown name selects the first entry. For example, "UTF-8" finds
    // index 5.
    v.charsetIndex = 0;
    const QString charset = lineAt(lines, HtmlCharset);
    if (!TextOps::isBlank(charset)) {
        const QList<CharsetEntry>& list = charsetList();
        for (int i = 0; i < list.size(); ++i) {
            if (list.at(i).name == charset) v.charsetIndex = i;
        }
    }
    take(ExternalBrowser, v.browser);
    take(KeywordColor, v.colors[0]);
    take(ParameterColor, v.colors[1]);
    // The value, comment and entity colours share one line, as in "1;2;3". Once the line is
    // non-blank, all three are replaced, and fields missing from a short line become empty.
    const QString triple = lineAt(lines, ValueCommentEntityColors);
    if (!TextOps::isBlank(triple)) {
        const QStringList fields = triple.split(QLatin1Char(';'));
        for (int i = 0; i < 3; ++i) v.colors[2 + i] = TextOps::trimmed(lineAt(fields, i));
    }
    // The reserved lines are always replaced, even by blanks, and are written back as read.
    v.reserved12 = TextOps::trimmed(lineAt(lines, Reserved12));
    v.reserved13 = TextOps::trimmed(lineAt(lines, Reserved13));
    v.reserved14 = TextOps::trimmed(lineAt(lines, Reserved14));
    const QString client = TextOps::trimmed(lineAt(lines, FtpClient));
    // A blank client line falls back to the fixed default program.
    v.client = client.isEmpty() ? QStringLiteral("explorer.exe") : client;
}

QStringList setupLines(const SetupValues& v)
{
    const QList<CharsetEntry>& list = charsetList();
    // An out-of-range index falls back to the first entry, so list.at never runs past the end.
    const int index = v.charsetIndex >= 0 && v.charsetIndex < list.size() ? v.charsetIndex : 0;
    // The order here is the file's line order. The three colours are joined again in the semicolon
    // form that readSetupLines splits.
    return {
        v.fontName,
        v.fontSize,
        v.lineNumbers ? QStringLiteral("true") : QStringLiteral("false"),
        v.user,
        v.password,
        v.server,
        v.anonymous ? QStringLiteral("Anonymous") : QStringLiteral("UserLogin"),
        list.at(index).name,
        v.browser,
        v.colors[0],
        v.colors[1],
        TextOps::trimmed(v.colors[2]) + QLatin1Char(';') + TextOps::trimmed(v.colors[3]) + QLatin1Char(';') + TextOps::trimmed(v.colors[4]),
        v.reserved12,
        v.reserved13,
        v.reserved14,
        QString::number(v.language),
        v.resolution,
        TextOps::trimmed(v.client),
    };
}

std::array<std::optional<int>, 5> swatchColors(const std::array<QString, 5>& boxes)
{
    std::array<std::optional<int>, 5> out;
    for (int i = 0; i < 5; ++i) {
        // A blank box is skipped without stopping the loop. The first non-integer breaks it. For
        // example, {"1", "", "x", "4", "5"} gives 1 followed by four empty slots.
        if (TextOps::isBlank(boxes[i])) continue;
        const std::optional<int> v = toInt(boxes[i]);
        if (!v) break;
        out[i] = v;
    }
    return out;
}
