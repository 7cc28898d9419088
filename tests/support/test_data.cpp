#include "support/test_data.h"

#include <QDir>
#include <QFile>

QString testDataPath(const QString& relative)
{
    QString root = qEnvironmentVariable("TAVRINO_TEST_DATA");
    if (root.isEmpty()) root = QStringLiteral(TAVRINO_TEST_DATA_DIR);
    return QDir(root).filePath(relative);
}

QByteArray readTestData(const QString& relative)
{
    QFile f(testDataPath(relative));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}
