/*
 * Thin wrappers that answer the operating system questions declared in Platform through Qt:
 * folders, the system language, opening with the desktop handler and starting a detached process.
 */
#include "workbench/platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QUrl>

#include "settings/data_folder.h"

namespace Platform {

QString dataFolder()
{
    return dataFolderPath();
}

QString programFolder()
{
    QString folder = QCoreApplication::applicationDirPath();
    // The trailing slash lets callers append file names directly.
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}

QString systemLanguageName()
{
    return QLocale::languageToString(QLocale::system().language());
}

bool openWithDesktop(const QString& pathOrUrl)
{
    // AssumeLocalFile turns a relative path into a file URL against the current folder, while full
    // addresses stay as they are.
    const QUrl url = QUrl::fromUserInput(pathOrUrl, QDir::currentPath(), QUrl::AssumeLocalFile);
    return QDesktopServices::openUrl(url);
}

bool startProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

}  // namespace Platform
