#pragma once

#include <QList>
#include <QPoint>
#include <QString>

#include <optional>

// The image dialog's code: the image tag, the image map with one area, the map
// geometry the slider and the mouse produce, and the image source found in a
// selected tag.

struct ImageSpec {
    QString path;          // the chosen path box's text
    bool fullPath = false;  // the full path box is used (two blanks before "border")
    int width = 0;         // the loaded picture's size, 0 when none
    int height = 0;
    QString title;
    QString alt;
};

// Empty when the trimmed path is empty.
QString buildImageHtml(const ImageSpec& in);

struct ImageMapSpec {
    QString path;
    QString mapName;
    QString shape;         // "rect", "circle", "poly" or what the user typed
    QList<QPoint> points;  // poly: the clicked points
    QString left, top, right, bottom;  // the coordinate boxes, as typed
    QString href;
    QString alt;
    QString title;
};

// The area's coordinates: ",x,y,..." for "poly" (every other shape name but
// "rect" and "circle" counts as poly as well); for "rect" and "circle" the boxes
// joined by commas, or empty when left, top or right is empty or right is "0".
QString imageMapCoords(const ImageMapSpec& in);
// Image tag, map and area; empty when the path or the coordinates are empty.
QString buildImageMapHtml(const ImageMapSpec& in);

// Half of v rounded to the nearest integer, halves to the even neighbour.
int halfRounded(int v);

// The slider's maximum for a picture: the smaller side for "rect", half of it otherwise.
int sliderMaximum(const QString& shape, int width, int height);

struct MapBoxes {
    int left = 0, top = 0, right = 0;
    std::optional<int> bottom;  // left alone for a circle
};
// The coordinate boxes for slider position p ("rect": p, p, w - p, h - p;
// "circle": the centre and the radius less p). Empty for any other shape.
std::optional<MapBoxes> sliderBoxes(const QString& shape, int width, int height, int p);

struct Circle {
    int x = 0, y = 0, radius = 0;
};
// The circle inside the box (x1, y1)-(x2, y2): the smaller side's half as radius.
// Empty when x2 and y2 are both 0 (nothing drawn yet).
std::optional<Circle> boxToCircle(int x1, int y1, int x2, int y2);

// The image source in a selected image tag: the text behind "src=" up to the next
// blank, double quotes removed, trimmed. Empty when there is no "<img", no "src="
// after it or no blank behind the source.
QString findImageSource(const QString& selection);

// The file dialog's filter.
QString imageFileFilter();

// How a page in pageFolder names a picture file: relative to the page with "/"
// between folders (img/logo.png, ../pics/a.gif); the bare file name when the page
// has no folder yet.
QString pictureSourceForPage(const QString& picturePath, const QString& pageFolder);

// True for a source that names a file relative to its page (no scheme, no root).
bool isPageRelativeSource(const QString& source);
