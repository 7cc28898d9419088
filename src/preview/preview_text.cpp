/*
 * Maps between caret offsets in a source text and element places (a child-index path plus tag
 * names) in its source map, carries a place across an edit, and reads and writes the preview's
 * settings. placeAfterEdit chains the steps: startTagOf finds where the old place's element begins
 * in the old text, positionAfterEdit moves that offset into the new text, and elementAt names the
 * element holding it in the new map. The settings live in an INI file in the data folder, with the
 * delay passed through clampDelay when it is read and when it is written.
 */
#include "preview/preview_text.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

#include "designer/designer_text.h"
#include "designer/source_map.h"

namespace preview {

namespace {

// Example: an element at 10 with end 20 holds 10..19; one closed by what follows, with end and
// contentEnd both 20, holds 11..20, so a caret right at the following tag still counts for it.
bool holds(const designer::SourceElement& e, qsizetype position)
{
    // A caret right before an end tag (or before what closed the element) is still inside.
    if (e.start > position) return false;
    if (e.end < 0 || position < e.end) return true;
    // Closed by what follows (no end tag of its own): up to that point.
    return e.end == e.contentEnd && e.start < position && position <= e.contentEnd;
}

}  // namespace

std::optional<ElementPlace> elementAt(const designer::SourceMap& map, qsizetype position)
{
    if (map.elements().empty()) return std::nullopt;
    // The walk starts at the html element; a caret outside it names no place.
    int current = map.html();
    if (!holds(map.at(current), position)) return std::nullopt;
    ElementPlace place;
    place.tags.append(map.at(current).name);
    for (;;) {
        const designer::SourceElement& e = map.at(current);
        // Below an element whose children the engine may have rearranged, indices mean nothing.
        if (!e.childrenClean) break;
        int next = -1;
        // The first child that holds the position wins; its index among all children goes into the
        // path, so tags stays one entry longer than path.
        for (int i = 0; i < e.children.size(); ++i) {
            if (holds(map.at(e.children[i]), position)) {
                next = i;
                break;
            }
        }
        if (next < 0) break;
        place.path.append(next);
        current = e.children[next];
        place.tags.append(map.at(current).name);
    }
    return place;
}

qsizetype startTagOf(const designer::SourceMap& map, const QList<int>& path, const QStringList& tags)
{
    if (map.elements().empty()) return -1;
    // A place whose first tag differs from the root's name resolves to nothing.
    if (!tags.isEmpty() && tags.first().compare(map.at(map.html()).name, Qt::CaseInsensitive) != 0) return -1;
    int reached = 0;
    const int element = map.resolve(path, tags, &reached);
    return element < 0 ? -1 : map.at(element).start;
}

qsizetype positionAfterEdit(QStringView before, QStringView after, qsizetype position)
{
    // Trims the common prefix and suffix: with before "abXcd" and after "abYYcd", the prefix is 2
    // and the suffix 2, so position 1 stays and position 3 moves to 4; anything between the prefix
    // and the suffix falls back to the prefix.
    const qsizetype shorter = qMin(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
    if (position <= prefix) return position;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) ++suffix;
    if (position >= before.size() - suffix) return position + (after.size() - before.size());
    return prefix;
}

std::optional<ElementPlace> placeAfterEdit(const designer::SourceMap& oldMap, QStringView oldText,
                                           const designer::SourceMap& newMap, QStringView newText,
                                           const ElementPlace& oldPlace)
{
    const qsizetype start = startTagOf(oldMap, oldPlace.path, oldPlace.tags);
    if (start < 0) return std::nullopt;
    return elementAt(newMap, positionAfterEdit(oldText, newText, start));
}

int clampDelay(int ms)
{
    // Zero and below stay 0; other values are held to 100..2000 ms, so 50 becomes 100 and 5000
    // becomes 2000.
    if (ms <= 0) return 0;
    return std::clamp(ms, 100, 2000);
}

const QList<int>& delayChoices()
{
    // Each entry is a value that clampDelay leaves unchanged.
    static const QList<int> choices{100, 200, 300, 500, 1000, 2000, 0};
    return choices;
}

QString previewSettingsPath(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("preview.ini"));
}

PreviewSettings readPreviewSettings(const QString& dataFolder)
{
    const QSettings store(previewSettingsPath(dataFolder), QSettings::IniFormat);
    PreviewSettings s;
    s.enabled = store.value(QStringLiteral("enabled"), s.enabled).toBool();
    bool ok = false;
    // A missing or non-numeric delay keeps the default; a numeric one is clamped just as it is
    // when written.
    const int delay = store.value(QStringLiteral("delayMs")).toInt(&ok);
    if (ok) s.delayMs = clampDelay(delay);
    s.below = store.value(QStringLiteral("below"), s.below).toBool();
    return s;
}

bool writePreviewChoices(const QString& dataFolder, int delayMs, bool below)
{
    QSettings store(previewSettingsPath(dataFolder), QSettings::IniFormat);
    // Only the delay and the side are stored; enabled is read above but never written here.
    store.setValue(QStringLiteral("delayMs"), clampDelay(delayMs));
    store.setValue(QStringLiteral("below"), below);
    store.sync();
    // A failed write shows up in status() only after sync(), and that is what the caller gets.
    return store.status() == QSettings::NoError;
}

bool isLargeText(const QString& html) { return !designer::fitsDataAddress(html.toUtf8()); }

QUrl baseAddress(const QString& fileName, bool untitled)
{
    // An untitled document, or one without a file name, gets no base, so relative addresses
    // resolve against nothing.
    if (untitled || fileName.isEmpty()) return {};
    return QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath());
}

}  // namespace preview
