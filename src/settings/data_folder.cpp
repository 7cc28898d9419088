#include "settings/data_folder.h"

#include <QDir>
#include <QStandardPaths>

QString dataFolderPath()
{
    QString folder = qEnvironmentVariable("TAVRINO_DATA_DIR");
    if (folder.isEmpty()) {
        const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        folder = QDir(base).filePath(QStringLiteral("htmldata"));
    }
    folder = QDir::cleanPath(folder);
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}
