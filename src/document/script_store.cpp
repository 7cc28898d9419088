/*
 * Moves script elements out of an HTML text into a ScriptStore and back. SaveScripts replaces each
 * script from the first "<head" on with a numbered marker and appends the script to SavedScripts
 * at the index equal to that number; RestoreScripts finds the markers and puts entry N back for
 * marker N. Both build a new string only after the first match and otherwise leave text untouched.
 */
#include "document/script_store.h"

#include "text/text_ops.h"

QString ScriptMarker(int number)
{
    // Entry 3 gives "<!--DocScript3-->".
    return QStringLiteral("<!--DocScript") + QString::number(number) + QStringLiteral("-->");
}

SaveScriptsResult SaveScripts(QString& text, ScriptStore& store, bool keepExisting)
{
    SaveScriptsResult result;
    // Cleared before the checks, so an empty text or one without "<head" still empties the list
    // when keepExisting is false.
    if (!keepExisting) store.SavedScripts.clear();
    if (text.isEmpty()) return result;
    const qsizetype headAt = TextOps::find(text, QStringLiteral("<head"), 0, false);
    if (headAt < 0) return result;
    result.saved = true;
    store.ScriptsSaved = true;

    const QString open = QStringLiteral("<script");
    const QString close = QStringLiteral("</script>");
    // Numbering starts at the current entry count: with two entries kept, the first new marker is
    // "<!--DocScript2-->".
    int number = int(store.SavedScripts.size());
    QString out;
    qsizetype copied = 0;
    qsizetype from = headAt;
    bool changed = false;
    for (;;) {
        const qsizetype d = TextOps::find(text, open, from, false);
        if (d < 0) break;
        ++result.count;
        const qsizetype e = TextOps::find(text, close, d + open.size(), false);
        if (e < 0) {
            // The empty entry keeps result.count equal to the number of entries added.
            store.SavedScripts.append(QString());  // unmatched: counted, no marker
            break;
        }
        const qsizetype end = e + close.size();
        if (!changed) {
            out.reserve(text.size());
            changed = true;
        }
        // Text before the first script, the part before "<head" included, is copied unchanged.
        out.append(QStringView(text).mid(copied, d - copied));
        out.append(ScriptMarker(number));
        store.SavedScripts.append(text.mid(d, end - d));
        ++number;
        copied = end;
        from = end;
    }
    if (changed) {
        out.append(QStringView(text).mid(copied));
        text = std::move(out);
    }
    return result;
}

int RestoreScripts(QString& text, ScriptStore& store, int firstEntry)
{
    // A negative start is treated as 0.
    if (firstEntry < 0) firstEntry = 0;
    const int total = int(store.SavedScripts.size());
    // With total 4 and firstEntry 2, held is 2; a firstEntry at or beyond total gives 0 and the
    // text is left alone.
    const int held = total > firstEntry ? total - firstEntry : 0;
    if (held > 0) {
        // One pass over the text: each "<!--DocScript" N "-->" with an entry N in range
        // is replaced by that entry. The entries themselves are not searched again.
        const QString prefix = QStringLiteral("<!--DocScript");
        const QString suffix = QStringLiteral("-->");
        QString out;
        qsizetype copied = 0;
        qsizetype i = TextOps::find(text, prefix, 0, false);
        bool changed = false;
        while (i >= 0) {
            qsizetype j = i + prefix.size();
            const qsizetype digitsStart = j;
            while (j < text.size() && text.at(j).unicode() >= '0' && text.at(j).unicode() <= '9' && j - digitsStart < 10) ++j;
            const QStringView digits = QStringView(text).mid(digitsStart, j - digitsStart);
            bool ok = false;
            const int number = digits.toInt(&ok);
            // Markers carry no leading zeros: "<!--DocScript01-->" is no marker of entry 1.
            const bool canonical = ok && (digits.size() == 1 || digits.at(0) != QLatin1Char('0'));
            if (canonical && number >= firstEntry && number < total
                && QStringView(text).mid(j, suffix.size()) == suffix) {
                if (!changed) {
                    out.reserve(text.size() + text.size() / 4);
                    changed = true;
                }
                out.append(QStringView(text).mid(copied, i - copied));
                out.append(store.SavedScripts.at(number));
                copied = j + suffix.size();
                i = TextOps::find(text, prefix, copied, false);
            } else {
                // A non-marker is passed by one character only, so a marker that starts inside it
                // is still found.
                i = TextOps::find(text, prefix, i + 1, false);
            }
        }
        if (changed) {
            out.append(QStringView(text).mid(copied));
            text = std::move(out);
        }
    }
    if (firstEntry == 0) {
        store.clear();
    } else if (total > firstEntry) {
        store.SavedScripts.erase(store.SavedScripts.begin() + firstEntry, store.SavedScripts.end());
    }
    return held;
}
