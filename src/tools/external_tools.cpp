/*
 * Turns FTP, browser and updater settings into ExternalLaunch values or argument lists without
 * starting anything. ftpLaunch builds its address with ftpAddress and then chooses between the
 * desktop handler and a named client. browserLaunch makes the same choice for a document file.
 * updaterCommandLine quotes the list from updaterArguments, and versionText pads a build version
 * to four parts.
 */
#include "tools/external_tools.h"

#include "document/text_file.h"
#include "text/text_ops.h"

#include <QUrl>

QString ftpAddress(const FtpSettings& settings)
{
    const QString& server = settings.server;
    QString scheme = QStringLiteral("ftp://");
    QString rest = server;
    const qsizetype at = server.indexOf(QLatin1String("://"));
    if (at >= 0) {
        scheme = server.left(at + 3);
        rest = server.mid(at + 3);
    }
    if (settings.loginMode == QLatin1String("Anonymous")) return scheme + rest;
    return scheme + QString::fromLatin1(QUrl::toPercentEncoding(settings.user)) + QLatin1Char(':')
        + QString::fromLatin1(QUrl::toPercentEncoding(settings.password)) + QLatin1Char('@') + rest;
}

ExternalLaunch ftpLaunch(const FtpSettings& settings)
{
    ExternalLaunch launch;
    if (TextOps::isBlank(settings.server)) return launch;
    launch.none = false;
    const QString address = ftpAddress(settings);
    const QString client = settings.client.trimmed();
    // The name after the last slash or backslash. With neither, both lastIndexOf calls give -1 and
    // the whole text is kept; "C:\Tools\EXPLORER.EXE" gives "EXPLORER.EXE", which the
    // case-insensitive compare below accepts.
    const QString clientName = client.mid(std::max(client.lastIndexOf(QLatin1Char('/')), client.lastIndexOf(QLatin1Char('\\'))) + 1);
    if (client.isEmpty() || clientName.compare(QLatin1String("explorer.exe"), Qt::CaseInsensitive) == 0) {
        launch.desktop = true;
        launch.target = address;
        return launch;
    }
    launch.program = client;
    launch.arguments = {address};
    return launch;
}

ExternalLaunch browserLaunch(const QString& documentPath, const QString& externalBrowser)
{
    ExternalLaunch launch;
    const QString path = documentPath.trimmed();
    // The comparison ignores case after trimming, so " Untitled " also counts as no file.
    if (path.isEmpty() || path.toLower() == QLatin1String("untitled")) return launch;
    launch.none = false;
    if (TextOps::isBlank(externalBrowser)) {
        launch.desktop = true;
        launch.target = path;
        return launch;
    }
    launch.program = externalBrowser.trimmed();
    launch.arguments = {QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)};
    return launch;
}

QStringList updaterArguments(const UpdaterRequest& request)
{
    return {request.productId,
            request.version,
            request.programName,
            QString::number(request.uiLanguage),
            request.path.isEmpty() ? QStringLiteral("default") : request.path,
            request.action};
}

QString updaterCommandLine(const UpdaterRequest& request)
{
    QStringList quoted;
    for (const QString& a : updaterArguments(request)) quoted.append(QLatin1Char('"') + a + QLatin1Char('"'));
    return quoted.join(QLatin1Char(' ')).trimmed();
}

QString versionText(const QString& buildVersion)
{
    const QString v = buildVersion.trimmed();
    if (v.isEmpty()) return QStringLiteral("Not available");
    QStringList parts = v.split(QLatin1Char('.'));
    while (parts.size() < 4) parts.append(QStringLiteral("0"));
    return parts.mid(0, 4).join(QLatin1Char('.'));
}
