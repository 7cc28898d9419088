// analysis_check_file ARGS...: the batch options exactly as "tavrino --check" runs them,
// without the window program, for timing.
#include <QStringList>

#include "analysis/batch.h"

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i) args.append(QString::fromLocal8Bit(argv[i]));
    return runBatch(args);
}
