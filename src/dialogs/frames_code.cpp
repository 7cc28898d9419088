/*
 * Builds frameset pages and inline frames as plain HTML strings, with lines joined by CR LF.
 * BasicFramesetPage picks one of three fixed layouts from the frame count and calls frameLine once
 * per slot. The FrameValues index therefore decides which named slot a frame fills. frameLine puts
 * defaults in place of blank margin and scrolling values, while IFrameCode copies its four values
 * in as given.
 */
#include "dialogs/frames_code.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The trim is only a blankness test: " 5 " comes back as " 5 " with its spaces, while "  " gives
// the fallback.
QString orDefault(const QString& value, const QString& fallback)
{
    return value.trimmed().isEmpty() ? fallback : value;
}

enum Position { Top, Left, Right, Bottom };

// The name attribute comes from position, not from the array index, and border goes into
// frameborder. Example: source "a.htm", other values blank, border "1", noresize set gives <frame
// src="a.htm" name="Left" scrolling="auto" marginwidth="0" marginheight="0" frameborder="1"
// noresize>.
QString frameLine(const FrameValues& f, Position position, const QString& border)
{
    // Indexed by Position, so this order must match the enum's order Top, Left, Right, Bottom.
    static const char* const kNames[] = {"Top", "Left", "Right", "Bottom"};
    QString line;
    line.reserve(200);
    line += QStringLiteral("<frame src=\"");
    line += f.source;
    line += QStringLiteral("\" name=\"");
    line += QLatin1String(kNames[position]);
    line += QStringLiteral("\" scrolling=\"");
    line += orDefault(f.scrolling, QStringLiteral("auto"));
    line += QStringLiteral("\" marginwidth=\"");
    line += orDefault(f.marginWidth, QStringLiteral("0"));
    line += QStringLiteral("\" marginheight=\"");
    line += orDefault(f.marginHeight, QStringLiteral("0"));
    line += QStringLiteral("\" frameborder=\"");
    line += border;
    line += QStringLiteral("\" ");
    // Without noresize the tag still ends in a blank before '>', since the blank is written above.
    if (f.noResize) line += QStringLiteral("noresize");
    line += QLatin1Char('>');
    return line;
}

}  // namespace

QString FramesetDocType()
{
    return QStringLiteral(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" "
        "\"http://www.w3.org/TR/html4/frameset.dtd\">");
}

QString BasicFramesetPage(const FramesetSpec& in)
{
    const QString b = in.borders ? QStringLiteral("1") : QStringLiteral("0");
    // Any other count, such as 0, 1 or 5, falls back to the two-frame layout, so the second switch
    // below always matches a case.
    const int count = (in.frameCount == 3 || in.frameCount == 4) ? in.frameCount : 2;

    QString start;
    switch (count) {
    case 3: start = QStringLiteral("<frameset rows=\"20%,80%\" frameborder=\""); break;
    case 4: start = QStringLiteral("<frameset rows=\"20%,60%,20%\" frameborder=\""); break;
    default: start = QStringLiteral("<frameset cols=\"50%,50%\" frameborder=\""); break;
    }
    // The same "0" or "1" fills frameborder, framespacing and border of the outer frameset, and
    // each frame's frameborder as well.
    start += b + QStringLiteral("\" framespacing=\"") + b + QStringLiteral("\" border=\"") + b +
             QStringLiteral("\">");

    QString page;
    page.reserve(1200);
    page += FramesetDocType() + kCrLf;
    page += QStringLiteral("<html>") + kCrLf;
    page += QStringLiteral("<head>") + kCrLf;
    page += QStringLiteral("<title>Frame page</title>") + kCrLf;
    page += QStringLiteral("</head>") + kCrLf;
    page += start + kCrLf;
    // frames[0] fills the first slot of every layout. With 3 frames it is Top and f[1], f[2] form
    // the nested 30/70 split. f[3] is read only for 4 frames, so values beyond the count are
    // ignored.
    const FrameValues* f = in.frames;
    switch (count) {
    case 2:
        page += frameLine(f[0], Left, b) + kCrLf;
        page += frameLine(f[1], Right, b) + kCrLf;
        break;
    case 3:
        page += frameLine(f[0], Top, b) + kCrLf;
        page += QStringLiteral("<frameset cols=\"30%,70%\">") + kCrLf;
        page += frameLine(f[1], Left, b) + kCrLf;
        page += frameLine(f[2], Right, b) + kCrLf;
        page += QStringLiteral("</frameset>") + kCrLf;
        break;
    case 4:
        page += frameLine(f[0], Top, b) + kCrLf;
        page += QStringLiteral("<frameset cols=\"40%,60%\">") + kCrLf;
        page += frameLine(f[1], Left, b) + kCrLf;
        page += frameLine(f[2], Right, b) + kCrLf;
        page += QStringLiteral("</frameset>") + kCrLf;
        page += frameLine(f[3], Bottom, b) + kCrLf;
        break;
    }
    page += QStringLiteral("<noframes>") + kCrLf;
    page += QStringLiteral("<body>") + kCrLf;
    // english picks only the language of the fallback paragraph that browsers without frames show.
    page += (in.english
                 ? QStringLiteral("<p>Will be displayed if browser is unabled to handle frames.</p>")
                 : QStringLiteral("<p>Wird angezeigt, wenn der Browser keine Frames darstellen kann.</p>")) +
            kCrLf;
    page += QStringLiteral("</body>") + kCrLf;
    page += QStringLiteral("</noframes>") + kCrLf;
    // This closing line gets no trailing CR LF, unlike every line before it.
    page += QStringLiteral("</frameset></html>");
    return page;
}

// source serves as both the iframe's src and the fallback link's href. name is both the frame name
// and the link text, so one typed value appears twice.
QString IFrameCode(const IFrameSpec& in)
{
    QString code;
    code.reserve(300);
    code += QStringLiteral("<iframe src=\"") + in.source + QStringLiteral("\" width=\"") + in.width +
            QStringLiteral("\" height=\"") + in.height + QStringLiteral("\" name=\"") + in.name +
            QStringLiteral("\">") + kCrLf;
    code += QStringLiteral("<p>Your browser is unable to display inline frames:") + kCrLf;
    code += QStringLiteral("Use a simple link instead:<a href=\"") + in.source + QStringLiteral("\">") +
            in.name + QStringLiteral("</a></p>") + kCrLf;
    code += QStringLiteral("</iframe>") + kCrLf;
    return code;
}
