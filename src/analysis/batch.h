#pragma once

#include <QStringList>

// The batch options --check and --cleanup: work on files without any window.
// arguments: the command line after the program name. Returns the exit code.
int runBatch(const QStringList& arguments);
