/*
 * Writes and reads bytes under the fixture's work folder for tests.
 */
#include "support/form_fixture.h"

#include <QDir>
#include <QFile>

QString FormFixture::tempFile(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(workDir.path()).filePath(name);
    QFile f(path);
    // An open failure is silent and the path is still returned.
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    return path;
}

QByteArray FormFixture::fileBytes(const QString& path) const
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}
