// tavrino-check: the batch options alone, linked against the text logic only, so that a
// build script checking a site file by file does not load any window library.
#include <QStringList>

#include "analysis/batch.h"

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i) args.append(QString::fromLocal8Bit(argv[i]));
    return runBatch(args, "tavrino-check", true);
}
