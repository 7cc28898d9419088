#pragma once

#include <QString>
#include <QStringList>

// Command lines of the programs the site tools hand work to: the FTP client, the
// external browser and the updater. Pure functions; the caller starts the program
// with the argument list (never through a shell) or hands the address to the desktop.

struct ExternalLaunch {
    bool none = true;      // nothing to start
    bool desktop = false;  // hand target to the desktop's handler instead of a program
    QString target;        // the address or file for the desktop
    QString program;
    QStringList arguments;
};

struct FtpSettings {
    QString server;
    QString user;
    QString password;
    QString loginMode;
    QString client;
};

// The FTP address: the server's scheme ("ftp://" when it names none), then, unless the
// login mode is exactly "Anonymous", the user name and password percent-encoded so that
// "@", ":" or "/" in them cannot change the address, then the rest of the server text.
QString ftpAddress(const FtpSettings& settings);
// Nothing for a blank server. A blank client or "explorer.exe" means the desktop's
// handler for the address; any other client is started with the address as its argument.
ExternalLaunch ftpLaunch(const FtpSettings& settings);

// The document in the external browser: the browser program with the document's file
// address, or the desktop's handler when no browser is set. Nothing without a file.
ExternalLaunch browserLaunch(const QString& documentPath, const QString& externalBrowser);

struct UpdaterRequest {
    QString productId;
    QString version;
    QString programName;  // name part of the running program's file
    int uiLanguage = 0;
    QString path;    // empty: "default"
    QString action;  // empty for the menu command, "del" for a delete request
};
// The six parameters in their order.
QStringList updaterArguments(const UpdaterRequest& request);
// The same as one line: each parameter in double quotes, one blank between them.
QString updaterCommandLine(const UpdaterRequest& request);

// The product identifier passed to the updater.
inline constexpr char kUpdaterProductId[] = "Tavrino";

// The build's version in four numbers ("0.1.0" -> "0.1.0.0"); "Not available" when empty.
QString versionText(const QString& buildVersion);
