#include "analysis/batch.h"

#include <cstdio>

int runBatch(const QStringList& arguments)
{
    (void)arguments;
    std::fputs("tavrino: the batch check is not available yet\n", stderr);
    return 2;
}
