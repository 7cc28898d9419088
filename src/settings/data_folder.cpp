/*
 * Works out the two folders the program reads from: the shared data folder, taken from
 * TAVRINO_DATA_DIR or else the platform's generic data location plus htmldata, and the folder of
 * shipped files, which prefers an installation's share/tavrino beside bin over the program's own
 * folder.
 */
#include "settings/data_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString dataFolderPath()
{
    QString folder = qEnvironmentVariable("TAVRINO_DATA_DIR");
    if (folder.isEmpty()) {
        const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        folder = QDir(base).filePath(QStringLiteral("htmldata"));
    }
    // cleanPath removes any trailing slash, so one is added afterwards and callers can append file
    // names directly.
    folder = QDir::cleanPath(folder);
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}

QString shippedFilesFolder(const QString& programFolder)
{
    // The installation layout of cmake/Install.cmake: bin/ and share/tavrino/ side by side.
    const QString installed = QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral("../share/tavrino")));
    QString folder = QFileInfo(installed).isDir() ? installed : QDir::cleanPath(programFolder);
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}
