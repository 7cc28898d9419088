#pragma once

#include <QByteArray>
#include <QString>

// Small files the tests write and read back, byte for byte.

// Writes bytes to the file name in folder and returns its path; a file that cannot be
// opened fails the test.
QString writeFile(const QString& folder, const QString& name, const QByteArray& bytes);
// The file's bytes; empty when it cannot be read.
QByteArray readFile(const QString& path);
