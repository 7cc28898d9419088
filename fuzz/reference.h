#pragma once

#include <QList>
#include <QString>

#include "analysis/html_check.h"

// Plain step-by-step versions of some analysis passes: they edit the text in place
// exactly as the steps read, searching again after every change. Slow on large
// texts; the fuzz targets compare the single-sweep passes against them.
namespace Reference {
QString normalizeAllTags(const QString& text);
QString joinLineBreaksInTags(const QString& text);
QString unwrapEmpty(const QString& text, const QString& opening, const QString& closing, int& blankCount);
QString removeOpeningTags(const QString& text, const QString& opening);
// Every rule of the redundant-formatting step applied in turn to the whole text.
QString replaceRedundantFormatting(const QString& text);
// The report lines of the findings, each line and column counted from the text's start.
QString findingLines(const QString& path, const QString& text, const QList<Finding>& findings);
}  // namespace Reference
