#pragma once

#include <QList>
#include <QString>

#include "analysis/html_check.h"

// The report of the HTML check for a terminal, as the batch options print it.

// One line "path:line:column: marker" for every finding (in text order), each ending
// with "\n". Lines and columns count from 1; a line ends at CR LF, LF or a lone CR; the
// column counts characters (a surrogate pair once). Linear in the size of the text,
// however many findings share one line.
QString findingLines(const QString& path, const QString& text, const QList<Finding>& findings);

// True when the check's report names something wrong with the page: a problem marker
// left, a tag missing or redundant, a font element left. The line that the check has
// finished and the count of empty elements it removed alone name nothing wrong.
bool reportNamesProblem(const HtmlCheckResult& result, const QList<Finding>& findings, int language);
