/*
 * Pure string and geometry helpers for the image dialog. They build the img tag and a one-area
 * image map, derive map coordinates from the slider or a drawn box, find the source in a selected
 * tag and make picture paths relative to the page. No widgets are touched: values come in through
 * ImageSpec and ImageMapSpec and leave as strings or optional structs.
 */
#include "dialogs/image_code.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

QString buildImageHtml(const ImageSpec& in)
{
    if (in.path.trimmed().isEmpty()) return {};
    QString out = QStringLiteral("<img src=\"") + in.path + QStringLiteral("\" style=\"width:") +
                  QString::number(in.width) + QStringLiteral("px; height:") + QString::number(in.height);
    out += in.fullPath ? QStringLiteral("px;  border: 0\" title=\"") : QStringLiteral("px; border: 0\" title=\"");
    out += in.title + QStringLiteral("\" alt=\"") + in.alt + QStringLiteral("\" />");
    return out;
}

QString imageMapCoords(const ImageMapSpec& in)
{
    // bottom is never checked, so a rect with an empty bottom box gives "10,20,30,". Example: left
    // 10, top 20, right 30, bottom 40 gives "10,20,30,40" for rect and "10,20,30" for circle.
    if (in.shape == QLatin1String("rect") || in.shape == QLatin1String("circle")) {
        if (in.left.trimmed().isEmpty() || in.top.trimmed().isEmpty() || in.right.trimmed().isEmpty() ||
            in.right.trimmed() == QLatin1String("0"))
            return {};
        QString c = in.left + u',' + in.top + u',' + in.right;
        if (in.shape == QLatin1String("rect")) c += u',' + in.bottom;
        return c;
    }
    // The poly string starts with a comma: points (1,2) and (3,4) give ",1,2,3,4". With no points
    // it stays empty, and buildImageMapHtml then returns nothing.
    QString c;
    for (const QPoint& p : in.points) {
        c += u',';
        c += QString::number(p.x());
        c += u',';
        c += QString::number(p.y());
    }
    return c;
}

QString buildImageMapHtml(const ImageMapSpec& in)
{
    if (in.path.trimmed().isEmpty()) return {};
    const QString c = imageMapCoords(in);
    if (c.trimmed().isEmpty()) return {};
    const QString crlf = QStringLiteral("\r\n");
    // The map name appears twice, as usemap "#name" on the image and as the map's name. "</map>"
    // follows the area on the same line.
    return QStringLiteral("<img src=\"") + in.path + QStringLiteral("\"  border=\"0\" alt=\"My Image\" usemap=\"#") +
           in.mapName + QStringLiteral("\" />") + crlf + QStringLiteral("<map name=\"") + in.mapName +
           QStringLiteral("\">") + crlf + QStringLiteral(" <area shape=\"") + in.shape +
           QStringLiteral("\" coords=\"") + c + QStringLiteral("\" href=\"") + in.href + QStringLiteral("\" alt=\"") +
           in.alt + QStringLiteral("\" title=\"") + in.title + QStringLiteral("\" />") + QStringLiteral("</map>") +
           crlf;
}

int halfRounded(int v)
{
    // nearbyint rounds in the current rounding mode, which is to nearest by default: 5 gives 2.5,
    // then 2; 7 gives 3.5, then 4; 6 gives 3.
    return static_cast<int>(std::nearbyint(v / 2.0));
}

int sliderMaximum(const QString& shape, int width, int height)
{
    const int side = qMin(width, height);
    // Example 120 x 80: rect gets 80 and circle gets 40.
    return shape == QLatin1String("rect") ? side : halfRounded(side);
}

std::optional<MapBoxes> sliderBoxes(const QString& shape, int width, int height, int p)
{
    MapBoxes b;
    if (shape == QLatin1String("rect")) {
        b.left = p;
        b.top = p;
        b.right = width - p;
        b.bottom = height - p;
        return b;
    }
    // The centre stays fixed and only the radius shrinks with p. Example 120 x 80 with p 10 gives
    // centre 60, 40 and radius 30, and bottom stays empty.
    if (shape == QLatin1String("circle")) {
        b.left = halfRounded(width);
        b.top = halfRounded(height);
        b.right = halfRounded(qMin(width, height)) - p;
        return b;
    }
    return std::nullopt;
}

std::optional<Circle> boxToCircle(int x1, int y1, int x2, int y2)
{
    if (x2 == 0 && y2 == 0) return std::nullopt;
    const int w = x2 - x1;
    const int h = y2 - y1;
    Circle c;
    // Example: box (10,10)-(50,30) has w 40 and h 20, so the radius is 10, x is 10 + 20 = 30 and y
    // is 30 - 10 = 20.
    c.radius = w > h ? halfRounded(h) : halfRounded(w);
    c.x = x1 + halfRounded(w);
    c.y = y2 - halfRounded(h);
    return c;
}

QString findImageSource(const QString& selection)
{
    const QString lower = selection.toLower();
    const int img = lower.indexOf(QLatin1String("<img"));
    if (img < 0) return {};
    // "src=" is searched only after "<img", in the lowercased copy. Example: <img src="a.png"
    // alt=""> gives "a.png" up to the blank, then a.png once the quotes are removed.
    const int src = lower.indexOf(QLatin1String("src="), img);
    if (src < 0) return {};
    const int from = src + 4;
    const int blank = selection.indexOf(u' ', from);
    if (blank < 0) return {};
    QString s = selection.mid(from, blank - from);
    s.remove(u'"');
    return s.trimmed();
}

QString imageFileFilter()
{
    return QStringLiteral(
        "all(*.gif,*.jpg,*.bmp,*.png)|*.gif;*.jpg;*.jpeg;*.bmp;*.png|JPG|*.jpg;*.jpeg|GIF|*.gif|PNG|*.png");
}

QString pictureSourceForPage(const QString& picturePath, const QString& pageFolder)
{
    const QFileInfo picture(picturePath);
    if (pageFolder.trimmed().isEmpty()) return picture.fileName();
    // Backslashes from a Windows path become '/', as a page's src expects.
    return QDir::fromNativeSeparators(QDir(pageFolder).relativeFilePath(picture.absoluteFilePath()));
}

bool isPageRelativeSource(const QString& source)
{
    if (source.isEmpty() || source.contains(QLatin1String("://")) || source.startsWith(u'/')
        || source.startsWith(u'\\'))
        return false;
    // A drive letter ("C:\...", "c:/...") or another scheme ("data:", "file:").
    return !source.contains(u':');
}
