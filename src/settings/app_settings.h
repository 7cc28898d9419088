#pragma once

#include <QString>
#include <QStringList>

// The values of the settings file that the running program keeps (Tagsmith.ini).
// The loader fills them; the settings dialog and the writer at close read them.
struct AppSettings {
    QString FtpUser;
    QString FtpPassword;  // never shown, printed or logged
    QString FtpServer;
    QString FtpLoginMode = QStringLiteral("Anonymous");
    QString HtmlCharset = QStringLiteral("ISO-8859-1");
    QString ExternalBrowser;
    QString FtpClient = QStringLiteral("explorer.exe");
    // Reserved lines kept for writing back unchanged (12, 13, 14, 18).
    QString Reserved12;
    QString Reserved13;
    QString Reserved14;
    QString Reserved18 = QStringLiteral("true");
};
