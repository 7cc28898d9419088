// analysis_pagegen MEGABYTES OUT: writes the benchmark page (UTF-8) of about that size.
#include <QFile>

#include <cstdio>
#include <cstdlib>

#include "page_generator.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: analysis_pagegen MEGABYTES OUT\n", stderr);
        return 2;
    }
    const double megabytes = std::atof(argv[1]);
    // Umlauts take two bytes in UTF-8; a character count a little below the byte target.
    const QByteArray bytes = generateBenchPage(qsizetype(megabytes * 1000 * 1000 * 0.97)).toUtf8();
    QFile f(QString::fromLocal8Bit(argv[2]));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return 1;
    return 0;
}
