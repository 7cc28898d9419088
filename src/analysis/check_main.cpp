// tavrino-check: the batch options alone, linked against the text logic only, so that a
// build script checking a site file by file does not load any window library.
#include <QStringList>

#include <cstdio>

#include "analysis/batch.h"

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i) args.append(QString::fromLocal8Bit(argv[i]));
    if (args.contains(QLatin1String("--version"))) {
        std::printf("tavrino-check %s\n", TAVRINO_VERSION);
        return 0;
    }
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        std::fputs(batchUsage("tavrino-check", true).constData(), stdout);
        return 0;
    }
    return runBatch(args, "tavrino-check", true);
}
