/*
 * Gives the rest of the program its folders, its system language name, and the desktop's ways to
 * open a document or start a program. Both folder functions return a path that ends in "/", so
 * callers can append a file name directly.
 */
#include "app/platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace Platform {

QString dataFolder()
{
    // A non-empty TAVRINO_DATA_DIR overrides the data folder. When it is unset or empty, the
    // folder is "htmldata" under the platform's generic writable data location.
    QString folder = qEnvironmentVariable("TAVRINO_DATA_DIR");
    if (folder.isEmpty()) {
        const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        folder = QDir(base).filePath(QStringLiteral("htmldata"));
    }
    // cleanPath drops "." parts and doubled separators, and it also removes a trailing slash, so
    // the slash is added back afterwards.
    folder = QDir::cleanPath(folder);
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}

QString programFolder()
{
    QString folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}

QString systemLanguageName()
{
    // This is the language name that Qt spells in English, not a locale code such as "de_DE".
    return QLocale::languageToString(QLocale::system().language());
}

bool openWithDesktop(const QString& pathOrUrl)
{
    // A relative path is resolved against the current directory, and input that could be either a
    // file or a web address is taken as a local file.
    const QUrl url = QUrl::fromUserInput(pathOrUrl, QDir::currentPath(), QUrl::AssumeLocalFile);
    return QDesktopServices::openUrl(url);
}

bool startProgram(const QString& program, const QStringList& arguments)
{
    // The program runs on its own, without being tied to this process; the result only tells
    // whether it could be started.
    return QProcess::startDetached(program, arguments);
}

}  // namespace Platform
