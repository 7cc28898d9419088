#pragma once

#include <QByteArray>

// A generated page like the ones users open: a head script that changes the page when it
// has loaded, non-ASCII text, entities, tables with pictures and links, CR LF lines; about
// bytes long (UTF-8, no byte-order mark). A plain ASCII page without scripts would let the
// Designer skip work that real pages need.
inline QByteArray makeRealPage(int bytes)
{
    QByteArray page =
        "<!DOCTYPE html>\r\n<html lang=\"de\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
        "<title>Handbuch &ndash; Übersicht</title>\r\n"
        "<style>table.t { border-collapse: collapse } td { padding: 2px 4px }</style>\r\n"
        "<script>\r\n"
        "document.addEventListener('DOMContentLoaded', function () {\r\n"
        "  var n = document.getElementsByTagName('h2').length;\r\n"
        "  var p = document.createElement('p'); p.className = 'toc';\r\n"
        "  p.textContent = n + ' Abschnitte'; document.body.insertBefore(p, document.body.firstChild);\r\n"
        "});\r\n"
        "</script>\r\n</head>\r\n<body>\r\n";
    int i = 0;
    while (page.size() < bytes) {
        const QByteArray n = QByteArray::number(i);
        page += "<h2 id=\"s" + n + "\">Abschnitt " + n + ": Größen &amp; Maße</h2>\r\n";
        page += "<p>Die <b>Prüfung</b> der Einträge erfolgt täglich; Änderungen werden im "
                "<a href=\"kapitel" + n + ".htm\">Kapitel " + n + "</a> beschrieben &ndash; "
                "siehe auch &bdquo;Übersicht&ldquo; und die Fußnote&nbsp;" + n + ". "
                "Ein Beispiel: 5&nbsp;&euro; für 3 Stück, Straße Nr.&nbsp;12.</p>\r\n";
        page += "<table class=\"t\" border=\"1\"><tr><th>Größe</th><th>Wert</th><th>Bild</th></tr>\r\n"
                "<tr><td>Länge</td><td>" + n + " mm</td><td><img src=\"bild.png\" width=\"10\" height=\"10\" "
                "alt=\"Bild\"></td></tr>\r\n"
                "<tr><td>Gewicht</td><td>&asymp; " + n + "&nbsp;g</td><td>&ndash;</td></tr></table>\r\n";
        ++i;
    }
    page += "<p id=\"last\">Das Ende der Übersicht.</p>\r\n</body>\r\n</html>\r\n";
    return page;
}
