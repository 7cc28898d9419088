#pragma once

#include <QByteArray>
#include <QString>

#include "support/qt_printers.h"

// Folder of the small fixtures (tests/data), from TAVRINO_TEST_DATA.
QString testDataPath(const QString& relative);
QByteArray readTestData(const QString& relative);
