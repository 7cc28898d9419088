/*
 * Builds the two File > New pages from lines joined by CR LF. Each page declares the given charset
 * in a content-type META element and holds a body text in German or English. page() first picks
 * the body text for the kind, then the layout that belongs to that kind.
 */
#include "document/new_page_templates.h"

#include <QStringList>

namespace NewPageTemplates {

namespace {

// Both pages start with this same document-type line.
const char* const kDocType = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">";

QString contentType(const QString& charset)
{
    // The charset goes in as given; "utf-8" gives <meta http-equiv="content-type"
    // content="text/html; charset=utf-8" />.
    return QStringLiteral("<meta http-equiv=\"content-type\" content=\"text/html; charset=") + charset
           + QStringLiteral("\" />");
}

}  // namespace

QString bodyText(Kind kind, int uiLanguage)
{
    // Only language 0 gives German; 1, 2 or any other value gives English.
    const bool english = uiLanguage != 0;
    if (kind == Kind::Default) {
        return english ? QStringLiteral("This is default HML page. Backgound color is white and default font is "
                                        "Arial/Helvetica with a font-size of 14 pixel")
                       : QStringLiteral("Dies ist eine Standardseite mit weissem Hintergund und der Standard-"
                                        "Schriftart Arial/Hevetica mit 14 Pixel Schriftgr&ouml;sse.");
    }
    // Any kind other than Default gets the mobile text.
    return english ? QStringLiteral("This page is optimized for mobile devices. It has a limited width and a "
                                    "font-size for better legibility")
                   : QStringLiteral("Diese Seite ist f&uuml;r mobile Endger&auml;te optimiert, hat eine "
                                    "limitierte Breite und gr&ouml;ssere Schrift zur besseren Lesbarkeit.");
}

QString defaultPage(const QString& charset, const QString& body)
{
    // The default page has 20 lines, so the join puts 19 CR LF pairs between them. The body text
    // stands on a line of its own between the body tags.
    const QStringList lines = {
        QLatin1String(kDocType),
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<title>Untitled</title>"),
        contentType(charset),
        QStringLiteral("<meta name=\"generator\" content=\"Tavrino\" />"),
        QStringLiteral("<style type=\"text/css\"><!--"),
        QStringLiteral(".myClass{"),
        QStringLiteral("font-family:Arial,Helvetica;"),
        QStringLiteral("font-size:14px;"),
        QStringLiteral("color:#000000;"),
        QStringLiteral("background-color:#FFFFFF;"),
        QStringLiteral("}"),
        QStringLiteral("-->"),
        QStringLiteral("</style>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body class=\"myClass\">"),
        body,
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    return lines.join(QLatin1String("\r\n"));
}

QString mobilePage(const QString& charset, const QString& body)
{
    // Unlike the default page, this one adds a viewport META element, uses a 16-pixel font and
    // sets no colours. It wraps the body text in a div that is 270 pixels wide.
    const QStringList lines = {
        QLatin1String(kDocType),
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<title>Mobile</title>"),
        QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\" />"),
        contentType(charset),
        QStringLiteral("<meta name=\"generator\" content=\"Tavrino\" />"),
        QStringLiteral("<style type=\"text/css\">"),
        QStringLiteral("<!--"),
        QStringLiteral(".myClass{"),
        QStringLiteral("font-family:Arial,Helvetica;"),
        QStringLiteral("font-size:16px;"),
        QStringLiteral("}"),
        QStringLiteral("-->"),
        QStringLiteral("</style>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body class=myClass>"),
        QStringLiteral(" <div style=\"width: 270px; margin: 10px; text-align:left;\">"),
        body,
        QStringLiteral(" </div>"),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    return lines.join(QLatin1String("\r\n"));
}

QString page(Kind kind, const QString& charset, int uiLanguage)
{
    const QString body = bodyText(kind, uiLanguage);
    // Mobile, or any kind that is not Default, takes the mobile layout.
    return kind == Kind::Default ? defaultPage(charset, body) : mobilePage(charset, body);
}

}  // namespace NewPageTemplates
