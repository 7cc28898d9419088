#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace designer {
class SourceMap;
}

// Text logic of the side-by-side page: where the caret's element lies on the page, and
// where a clicked element lies in the source. Elements are named as the page names them:
// by their index among their parent's element children, from the html element down, with
// the element names along the way.
namespace preview {

struct ElementPlace {
    QList<int> path;   // child indices below the html element
    QStringList tags;  // names from the html element down (one more than path)
};

// The deepest element whose source (start tag to end tag) holds position, as far down as
// the map knows the page's children for certain. Empty when position lies outside every
// element (a comment before <html>, text after </html>).
std::optional<ElementPlace> elementAt(const designer::SourceMap& map, qsizetype position);

// Where the start tag of the element at path begins in the source; the deepest element
// the map can name when the path goes further than the source shows (an element a
// script added). -1 when not even the html element matches.
qsizetype startTagOf(const designer::SourceMap& map, const QList<int>& path, const QStringList& tags);

// Where position of before lies in after, when after is before with one stretch replaced
// (what typing does between two updates): unchanged before the stretch, shifted after it,
// and the stretch's start inside it.
qsizetype positionAfterEdit(QStringView before, QStringView after, qsizetype position);

// The element of the old text at oldPlace, found again in the new text.
std::optional<ElementPlace> placeAfterEdit(const designer::SourceMap& oldMap, QStringView oldText,
                                           const designer::SourceMap& newMap, QStringView newText,
                                           const ElementPlace& oldPlace);

// How long typing must pause before the page follows: 0 means on saving only;
// anything else is kept within 100 ms .. 2 s.
constexpr int kDefaultDelayMs = 300;
int clampDelay(int ms);
// The pauses offered to choose from, shortest first, and 0 (on saving only) last.
const QList<int>& delayChoices();

// The choices kept in the data folder (preview.ini): on or off, the pause, the page below
// the source instead of beside it, and where the bar between them stands.
struct PreviewSettings {
    bool enabled = false;
    int delayMs = kDefaultDelayMs;
    bool below = false;
};
QString previewSettingsPath(const QString& dataFolder);
// Missing or unreadable values keep their defaults; a pause out of range is brought into it.
PreviewSettings readPreviewSettings(const QString& dataFolder);
// The pause and the split of the settings dialog; the rest stays as it is.
bool writePreviewChoices(const QString& dataFolder, int delayMs, bool below);

// Above this the page follows only on saving or on F5: a page that no longer fits an
// address loads through the document's file, and that is too slow for each pause in typing.
bool isLargeText(const QString& html);

// The address relative addresses of the text resolve against: the document's file; none
// for an untitled document.
QUrl baseAddress(const QString& fileName, bool untitled);

}  // namespace preview
