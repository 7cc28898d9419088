/*
 * Formats findings as terminal lines and decides whether a check's report names any problem, for
 * the batch options.
 */
#include "analysis/check_report.h"

#include "i18n/messages.h"

QString findingLines(const QString& path, const QString& text, const QList<Finding>& findings)
{
    QString out;
    qsizetype line = 1;
    // Line and column only move forward. A finding positioned behind an earlier one gets the
    // previous count.
    qsizetype column = 1;  // of the character at scanned
    qsizetype scanned = 0;
    const qsizetype size = text.size();
    for (const Finding& f : findings) {
        // Each finding continues the count where the one before it stopped.
        for (; scanned < f.position && scanned < size; ++scanned) {
            const QChar c = text.at(scanned);
            // A CR counts only when no LF follows, so CR LF ends one line. Neither that CR nor a
            // low surrogate moves the column. In "a\r\nb", the b is at 2:1.
            if (c == u'\n' || (c == u'\r' && !(scanned + 1 < size && text.at(scanned + 1) == u'\n'))) {
                ++line;
                column = 1;
            } else if (c != u'\r' && !c.isLowSurrogate()) {
                ++column;
            }
        }
        out += path;
        out += u':';
        out += QString::number(line);
        out += u':';
        out += QString::number(column);
        out += u": ";
        out += QStringView(text).mid(f.position, f.length);
        out += u'\n';
    }
    return out;
}

bool reportNamesProblem(const HtmlCheckResult& result, const QList<Finding>& findings, int language)
{
    if (!findings.isEmpty()) return true;
    if (result.report.isEmpty()) return false;  // a blank page: nothing was checked
    // The clean report is rebuilt from the same messages. Any other report text names a problem.
    QString clean = messageText(MsgCodeCheckFinished, language);
    if (result.blankCount > 0) clean += QStringLiteral("\r\n") + checkText(TextBlankTagsRemoved, language);
    return result.report != clean;
}
