#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// What the settings dialog shows and writes back, apart from its widgets.
struct SetupValues {
    QString fontName;
    QString fontSize;
    bool lineNumbers = true;
    QString user;
    QString password;  // never shown, printed or logged
    QString server;
    bool anonymous = true;
    int charsetIndex = 0;
    QString browser;
    // Keyword, parameter, value, comment and entity colours as decimal display colour values.
    std::array<QString, 5> colors;
    QString reserved12;
    QString reserved13;
    QString reserved14;
    int language = 0;     // written to line 15
    QString resolution;   // written to line 16 ("height;width")
    QString client = QStringLiteral("explorer.exe");
};

struct CharsetEntry {
    QString name;
    QString region;
};

// The charsets offered for new pages, in list order, with the region they serve.
const QList<CharsetEntry>& charsetList();

// Fills values from the settings lines. A blank line leaves its value as it is, except
// for the line numbers, the login mode, the charset and the FTP client, which are always
// set. The language and the window size are not taken from the file: the dialog carries
// the running program's values through, so confirming it never switches back to an
// older language or size.
void readSetupLines(const QStringList& lines, SetupValues& values);

// Lines 0 to 17 as the dialog writes them.
QStringList setupLines(const SetupValues& values);

// The swatch colours for the five colour boxes: a blank box gives none, and the first
// box that is no integer ends the list (it and the boxes after it give none).
std::array<std::optional<int>, 5> swatchColors(const std::array<QString, 5>& boxes);
