/*
 * Covers the helpers behind the image and image-map dialogs, using exact strings and traced
 * numbers. The two HTML builders return an empty string whenever a needed value is blank.
 * imageMapCoords formats the coordinates for each shape. The slider helpers and boxToCircle turn
 * an image size or a dragged box into slider, box and circle values. The source helpers read a src
 * out of the selection, or make a picture path relative to the page's folder.
 */
#include "dialogs/image_code.h"

#include <gtest/gtest.h>

namespace {

TEST(ImageCode, ImageTag)
{
    ImageSpec s;
    s.path = "pic.gif";
    s.width = 120;
    s.height = 80;
    s.title = "Title";
    s.alt = "Comment";
    // Width and height become a pixel style with a zero border, followed by title and alt.
    EXPECT_EQ(buildImageHtml(s), QStringLiteral("<img src=\"pic.gif\" style=\"width:120px; height:80px; border: 0\" "
                                                "title=\"Title\" alt=\"Comment\" />"));
    // With fullPath the path is written as given, and the style gains a second blank before the
    // border part.
    s.fullPath = true;
    s.path = "/srv/web/pic.gif";
    EXPECT_EQ(buildImageHtml(s), QStringLiteral("<img src=\"/srv/web/pic.gif\" style=\"width:120px; height:80px;  "
                                                "border: 0\" title=\"Title\" alt=\"Comment\" />"));
    // A path of blanks only builds nothing.
    s.path = "  ";
    EXPECT_TRUE(buildImageHtml(s).isEmpty());
}

ImageMapSpec mapSpec(const QString& shape)
{
    ImageMapSpec m;
    m.path = "pic.gif";
    m.mapName = "MapName";
    m.shape = shape;
    m.href = "http://example.org/";
    m.alt = "Comment";
    m.title = "Title";
    return m;
}

TEST(ImageCode, MapPerShape)
{
    ImageMapSpec m = mapSpec("rect");
    m.left = "10";
    m.top = "10";
    m.right = "110";
    m.bottom = "70";
    // The rect coords list left, top, right and bottom in that order. The img tag's alt is My
    // Image, while the spec's alt goes on the area. usemap points at the map name with a hash.
    EXPECT_EQ(buildImageMapHtml(m),
              QStringLiteral("<img src=\"pic.gif\"  border=\"0\" alt=\"My Image\" usemap=\"#MapName\" />\r\n"
                             "<map name=\"MapName\">\r\n <area shape=\"rect\" coords=\"10,10,110,70\" "
                             "href=\"http://example.org/\" alt=\"Comment\" title=\"Title\" /></map>\r\n"));

    // For a circle, left and top give the centre and right the radius; bottom is not used.
    m.shape = "circle";
    m.left = "60";
    m.top = "40";
    m.right = "40";
    EXPECT_EQ(imageMapCoords(m), QStringLiteral("60,40,40"));
    EXPECT_TRUE(buildImageMapHtml(m).contains(QStringLiteral("<area shape=\"circle\" coords=\"60,40,40\" ")));

    m = mapSpec("poly");
    // Each point adds a comma before its x and y, so three points give ",5,5,50,5,25,40", starting
    // with a comma.
    m.points = {QPoint(5, 5), QPoint(50, 5), QPoint(25, 40)};
    EXPECT_EQ(imageMapCoords(m), QStringLiteral(",5,5,50,5,25,40"));
    EXPECT_TRUE(buildImageMapHtml(m).contains(QStringLiteral("coords=\",5,5,50,5,25,40\"")));
}

TEST(ImageCode, MapWithoutCoordinatesBuildsNothing)
{
    ImageMapSpec m = mapSpec("rect");
    m.left = m.top = m.bottom = "5";
    // A right value of 0, empty, blanks or 0 wrapped in blanks all count as missing, as does a
    // blank top. A poly without points and a rect with an empty path also build nothing.
    for (const char* right : {"0", "", " 0 ", "  "}) {
        m.right = right;
        EXPECT_TRUE(buildImageMapHtml(m).isEmpty()) << right;
    }
    m.right = "9";
    m.top = " ";
    EXPECT_TRUE(buildImageMapHtml(m).isEmpty());
    EXPECT_TRUE(buildImageMapHtml(mapSpec("poly")).isEmpty());
    m = mapSpec("rect");
    m.left = m.top = m.right = m.bottom = "5";
    m.path.clear();
    EXPECT_TRUE(buildImageMapHtml(m).isEmpty());
}

TEST(ImageCode, SliderGeometry)
{
    // The rect slider runs up to the image height; the circle slider runs up to half the height,
    // rounded as the cases below show.
    EXPECT_EQ(sliderMaximum("rect", 120, 80), 80);
    EXPECT_EQ(sliderMaximum("circle", 120, 80), 40);
    EXPECT_EQ(sliderMaximum("circle", 120, 81), 40);  // 40.5 rounds to the even neighbour
    EXPECT_EQ(sliderMaximum("circle", 120, 83), 42);  // 41.5

    // A slider of 10 on a 120 by 80 image moves each side in by 10, giving the box 10,10 to
    // 110,70.
    auto rect = sliderBoxes("rect", 120, 80, 10);
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->left, 10);
    EXPECT_EQ(rect->top, 10);
    EXPECT_EQ(rect->right, 110);
    EXPECT_EQ(rect->bottom, 70);

    // With slider 0 the circle sits at the image centre 60,40 with the half-height radius 40 and
    // no bottom. Poly gives no boxes at all.
    auto circle = sliderBoxes("circle", 120, 80, 0);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->left, 60);
    EXPECT_EQ(circle->top, 40);
    EXPECT_EQ(circle->right, 40);
    EXPECT_FALSE(circle->bottom);
    EXPECT_FALSE(sliderBoxes("poly", 120, 80, 3));
}

TEST(ImageCode, BoxToCircle)
{
    // Each case is a dragged box with the centre and radius expected for it. The radius is half
    // the shorter side, and the 5 by 5 case shows that x and y need not round the same way.
    struct Case {
        int x1, y1, x2, y2;
        int x, y, r;
    } cases[] = {
        {0, 0, 120, 80, 60, 40, 40},   // wider than high: the height's half
        {10, 10, 30, 70, 20, 40, 10},  // higher than wide: the width's half
        {0, 0, 5, 5, 2, 3, 2},         // 2.5 rounds to 2
        {0, 0, 7, 7, 4, 3, 4},         // 3.5 rounds to 4
        {50, 50, 20, 20, 35, 35, -15}, // dragged up and left
    };
    for (const Case& c : cases) {
        auto circle = boxToCircle(c.x1, c.y1, c.x2, c.y2);
        ASSERT_TRUE(circle);
        EXPECT_EQ(circle->x, c.x) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
        EXPECT_EQ(circle->y, c.y);
        EXPECT_EQ(circle->radius, c.r);
    }
    // Unlike the dragged-back box above, the box from 5,5 back to 0,0 yields no circle.
    EXPECT_FALSE(boxToCircle(5, 5, 0, 0));
}

TEST(ImageCode, SourceFromSelection)
{
    // The cases show that tag and attribute match in any case and the value must follow src=
    // directly. A quoted value counts only when a blank follows its closing quote, and an unquoted
    // value runs to the next blank.
    struct Case {
        const char* selection;
        const char* source;
    } cases[] = {
        {"<img src=\"pics/a.gif\" alt=\"x\">", "pics/a.gif"},
        {"<IMG SRC=\"a.gif\" >", "a.gif"},
        {"<img src=\"a.gif\">", ""},
        {"<img alt=\"x\">", ""},
        {"src=\"a.gif\" <img >", ""},
        {"text only", ""},
        {"<img src= a.gif>", ""},
        {"<img src=C:\\web\\a.gif width=3>", "C:\\web\\a.gif"},
    };
    for (const Case& c : cases) EXPECT_EQ(findImageSource(c.selection), QString(c.source)) << c.selection;
}

TEST(ImageCode, PictureSourceIsRelativeToThePage)
{
    // A picture below the page folder keeps its subfolder, and one beside it gets a ../ step.
    struct Case {
        const char* picture;
        const char* pageFolder;
        const char* source;
    } cases[] = {
        {"/site/img/logo.png", "/site", "img/logo.png"},
        {"/site/logo.png", "/site", "logo.png"},
        {"/site/pics/a b.gif", "/site/pages", "../pics/a b.gif"},
        {"/site/img/logo.png", "", "logo.png"},  // a new page: the name only
    };
    for (const Case& c : cases)
        EXPECT_EQ(pictureSourceForPage(c.picture, c.pageFolder), QString(c.source)) << c.picture << " " << c.pageFolder;

    // A leading slash, a drive letter, a scheme or a data prefix makes a source not page-relative,
    // and so does an empty one.
    for (const char* source : {"logo.png", "img/logo.png", "../a.gif"}) EXPECT_TRUE(isPageRelativeSource(source)) << source;
    for (const char* source : {"/srv/a.gif", "C:\\web\\a.gif", "c:/a.gif", "http://x.org/a.gif", "data:image/png", ""})
        EXPECT_FALSE(isPageRelativeSource(source)) << source;
}

}  // namespace
