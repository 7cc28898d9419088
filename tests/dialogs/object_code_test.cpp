/*
 * Checks the object-tag builder with no window involved. ObjectSampleFor gives the labels, values
 * and parameter text that a type choice puts into the dialog. specFromSample turns that sample
 * into the ObjectSpec the dialog would read, and ObjectTag writes the tag from it. The
 * expectations pin the exact CRLF layout, the attribute order, and which boxes are left out when
 * they are empty.
 */
#include <gtest/gtest.h>

#include "dialogs/object_code.h"

namespace {

// What the dialog reads from its boxes after a type choice.
ObjectSpec specFromSample(const ObjectSample& s, const QString& w, const QString& h)
{
    // The labels for width, height and border are fixed here and border always gets an empty
    // value, so only name, class, code and the parameter text vary with the sample. map is not
    // assigned, and the first test shows that an unassigned map writes no usemap at all.
    ObjectSpec in;
    in.name = {s.nameLabel, s.nameValue};
    in.cls = {s.classLabel, s.classValue};
    in.code = {s.codeLabel, s.codeValue};
    in.width = {QStringLiteral("width"), w};
    in.height = {QStringLiteral("height"), h};
    in.border = {QStringLiteral("border"), QString()};
    in.params = s.params;
    return in;
}

}  // namespace

TEST(ObjectTag, EmptyBoxesGiveAnEmptyObject)
{
    // Type None brings no name, class, code or params, so only width and height appear, and the
    // object body is just the line break between the two tags.
    ObjectSpec in = specFromSample(ObjectSampleFor(ObjectType::None, {}, {}), QStringLiteral("300"), QStringLiteral("300"));
    EXPECT_EQ(ObjectTag(in), QStringLiteral("\r\n<object width=\"300\" height=\"300\">\r\n</object>\r\n"));
    // An assigned empty map differs from an unassigned one and is written as usemap="". A width of
    // only spaces is dropped, so the value is trimmed before deciding whether to write it.
    in.map = QString();  // an emptied map box writes an empty usemap
    in.width.value = QStringLiteral("  ");
    EXPECT_EQ(ObjectTag(in), QStringLiteral("\r\n<object height=\"300\" usemap=\"\">\r\n</object>\r\n"));
}

TEST(ObjectTag, DataWithMap)
{
    // The width and height passed here only shape the sample; the tag itself takes width and
    // height from the arguments given to specFromSample.
    const ObjectSample s = ObjectSampleFor(ObjectType::Data, QStringLiteral("300"), QStringLiteral("300"));
    EXPECT_TRUE(s.mapEnabled);
    ObjectSpec in = specFromSample(s, QStringLiteral("300"), QStringLiteral("300"));
    in.map = QStringLiteral("#map1");
    // The src param line comes from the Data sample's params text and sits between the opening tag
    // and </object>.
    EXPECT_EQ(ObjectTag(in),
              QStringLiteral("\r\n<object data=\"MyFile.txt\" type=\"text/plain\" width=\"300\" height=\"300\" "
                             "usemap=\"#map1\">\r\n<param name=\"src\" value=\"MyFile.txt\">\r\n</object>\r\n"));
}

TEST(ObjectTag, JavaAndActiveXSamples)
{
    // The Java sample's params hold a whole applet fallback with the given 200 and 100 filled in.
    // Its code value later becomes classid with a java: prefix after the codetype.
    const ObjectSample java = ObjectSampleFor(ObjectType::Java, QStringLiteral("200"), QStringLiteral("100"));
    EXPECT_EQ(java.params, QStringLiteral("<applet code=\"myJava.class\" width=\"200\" height=\"100\" "
                                          "alt=\"Java-Applet\">\r\n</applet>"));
    const QString javaTag = ObjectTag(specFromSample(java, QStringLiteral("200"), QStringLiteral("100")));
    EXPECT_TRUE(javaTag.startsWith(QStringLiteral("\r\n<object codetype=\"application/java-vm\" classid=\"java:myJava.class\" width=\"200\"")));

    // With empty width and height, nothing follows the classid, so the opening tag closes right
    // after it.
    const QString activeX = ObjectTag(specFromSample(ObjectSampleFor(ObjectType::ActiveX, {}, {}), {}, {}));
    EXPECT_TRUE(activeX.startsWith(QStringLiteral("\r\n<object name=\"Mediaplayer\" classid=\"CLSID:05589FA1-C356-11CE-BF01-00AA0055595A\">")));
}

TEST(ObjectTag, FlashSample)
{
    // Flash is a type that disables the map box. Its params are a multi-line embed block with the
    // given 640 and 480 filled into the sixth line.
    const ObjectSample s = ObjectSampleFor(ObjectType::Flash, QStringLiteral("640"), QStringLiteral("480"));
    EXPECT_TRUE(s.codeValue.endsWith(QStringLiteral("/flash2/cabs/swflash.cab#version=4,0,0,0")));
    EXPECT_FALSE(s.mapEnabled);
    const QStringList lines = s.params.split(QStringLiteral("\r\n"));
    // The text ends with a line break, so splitting on CRLF leaves an empty eleventh piece after
    // the ten lines.
    ASSERT_EQ(lines.size(), 11);  // ten lines, each with its line break
    EXPECT_EQ(lines[6], QStringLiteral("           bgcolor=\"#000000\" width=\"640\" height=\"480\" swLiveConnect=\"false\""));
    EXPECT_TRUE(lines[8].startsWith(QStringLiteral("           pluginspage=\"https://")));
    EXPECT_TRUE(lines[8].endsWith(QStringLiteral("/shockwave/download/download.cgi?P1_Prod_Version=ShockwaveFlash\">")));
    EXPECT_EQ(lines[9], QStringLiteral("    </embed>"));
}

TEST(ObjectTag, MimeListAndParamLine)
{
    // The mime list is fixed in size and order; its first and last entries anchor that order.
    EXPECT_EQ(ObjectMimeTypes().size(), 53);
    EXPECT_EQ(ObjectMimeTypes().first(), QStringLiteral("application/acad"));
    EXPECT_EQ(ObjectMimeTypes().last(), QStringLiteral("video/x-sgi-movie"));
    // ObjectParamLine is the single-parameter form of the param lines seen in the tags above, and
    // it carries no trailing line break.
    EXPECT_EQ(ObjectParamLine(QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("<param name=\"a\" value=\"b\">"));
}
