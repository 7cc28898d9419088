#pragma once

#include <QByteArray>
#include <QStringList>

// The batch options --check and --cleanup: work on files without any window.
// arguments: the command line after the program name; program: the name in the usage
// text; checkByDefault: without --cleanup the files are checked (the lean checker).
// Returns the exit code: 0 for clean pages, 1 when a report names a problem, 2 on an
// error (unreadable input, failed output, wrong arguments).
int runBatch(const QStringList& arguments, const char* program = "tavrino", bool checkByDefault = false);

// The usage text of the batch options; lean: the checker's own form, where --check may be
// left out and --help and --version are its own options.
QByteArray batchUsage(const char* program, bool lean);
