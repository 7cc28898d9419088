/*
 * Builds the HTML of an object element. It holds fixed lists of object kinds and MIME types and,
 * for each kind, a sample of box labels, preset values and a parameter block. ObjectSampleFor
 * supplies those starting values, and ObjectParamLine formats a single parameter line. ObjectTag
 * joins the attributes whose value is not blank, the optional usemap and the parameter block into
 * the final tag. Generated lines end in CR LF.
 */
#include "dialogs/object_code.h"

namespace {
// Every generated line ends in CR LF.
const QString kCrLf = QStringLiteral("\r\n");

void addAttribute(QString& out, const ObjectAttribute& a)
{
    // A blank value drops the whole attribute, so an empty width writes no width="" at all.
    if (a.value.trimmed().isEmpty()) return;
    // The value is inserted untrimmed; for example, name "width" with value "200" adds '
    // width="200"'.
    out += QLatin1Char(' ') + a.name + QStringLiteral("=\"") + a.value + QLatin1Char('"');
}
}  // namespace

const QStringList& ObjectTypeNames()
{
    // Built once on the first call and handed out by reference after that.
    static const QStringList names = {QStringLiteral("Flash"), QStringLiteral("Data"), QStringLiteral("Java"),
                                      QStringLiteral("ActiveX")};
    return names;
}

const QStringList& ObjectMimeTypes()
{
    // Split on single spaces, giving one entry per MIME type in the order written.
    static const QStringList types = QStringLiteral(
        "application/acad application/applefile application/gzip application/java application/java-vm "
        "application/msexcel application/mshelp application/mspowerpoint application/msword "
        "application/octet-stream application/pdf application/rtf application/vocaltec-media-desc "
        "application/vocaltec-media-file application/xhtml+xml application/xml application/x-httpd-php "
        "application/x-javascript application/x-macbinary application/x-shockwave-flash application/x-stuffit "
        "application/x-tar application/zip audio/voxware audio/x-aiff audio/x-midi audio/x-mpeg "
        "audio/x-qt-stream audio/x-wav image/gif image/jpeg image/png image/tiff image/x-freehand image/x-icon "
        "message/http message/news multipart/encrypted multipart/form-data multipart/mixed "
        "text/comma-separated-values text/css text/html text/javascript text/plain text/rtf text/xml "
        "text/xml-external-parsed-entity video/mpeg video/quicktime video/vnd.vivo video/x-msvideo "
        "video/x-sgi-movie").split(QLatin1Char(' '));
    return types;
}

QString FlashCodebase()
{
    return QStringLiteral("https://download.macromedia.com/flash2/cabs/swflash.cab#version=4,0,0,0");
}

QString FlashPluginsPage()
{
    return QStringLiteral("https://www.macromedia.com/shockwave/download/download.cgi?P1_Prod_Version=ShockwaveFlash");
}

ObjectSample ObjectSampleFor(ObjectType type, const QString& width, const QString& height)
{
    // Fields that the switch does not set keep ObjectSample's defaults; for None all of them stay
    // at their defaults.
    ObjectSample s;
    switch (type) {
    case ObjectType::Flash:
        s.classValue = QStringLiteral("CLSID:D27CDB6E-AE6D-11cf-96B8-444553540000");
        s.codeValue = FlashCodebase();
        // The width and height go only into the embed part of the parameters; the object's own
        // size comes from ObjectTag's attributes.
        s.params = QStringLiteral("<param name=\"movie\" value=\"MyFlash.swf\">") + kCrLf +
                   QStringLiteral("    <param name=\"quality\" value=\"high\">") + kCrLf +
                   QStringLiteral("    <param name=\"scale\" value=\"exactfit\">") + kCrLf +
                   QStringLiteral("    <param name=\"menu\" value=\"true\">") + kCrLf +
                   QStringLiteral("    <param name=\"bgcolor\" value=\"#000000\">") + kCrLf +
                   QStringLiteral("    <embed src=\"MyFlash.swf\" quality=\"high\" scale=\"exactfit\" menu=\"false\"") + kCrLf +
                   QStringLiteral("           bgcolor=\"#000000\" width=\"") + width + QStringLiteral("\" height=\"") +
                   height + QStringLiteral("\" swLiveConnect=\"false\"") + kCrLf +
                   QStringLiteral("           type=\"application/x-shockwave-flash\"") + kCrLf +
                   QStringLiteral("           pluginspage=\"") + FlashPluginsPage() + QStringLiteral("\">") + kCrLf +
                   QStringLiteral("    </embed>") + kCrLf;
        break;
    case ObjectType::Data:
        // Only data objects relabel the class and code boxes as "data" and "type" and enable the
        // map box.
        s.classLabel = QStringLiteral("data");
        s.codeLabel = QStringLiteral("type");
        s.classValue = QStringLiteral("MyFile.txt");
        s.codeValue = QStringLiteral("text/plain");
        s.mapEnabled = true;
        s.params = QStringLiteral("<param name=\"src\" value=\"MyFile.txt\">");
        break;
    case ObjectType::Java:
        // Java relabels the name box "codetype" and puts the MIME type into it.
        s.nameLabel = QStringLiteral("codetype");
        s.classValue = QStringLiteral("java:myJava.class");
        s.nameValue = QStringLiteral("application/java-vm");
        // The nested applet repeats the width and height it was given.
        s.params = QStringLiteral("<applet code=\"myJava.class\" width=\"") + width + QStringLiteral("\" height=\"") +
                   height + QStringLiteral("\" alt=\"Java-Applet\">") + kCrLf + QStringLiteral("</applet>");
        break;
    case ObjectType::ActiveX:
        s.classValue = QStringLiteral("CLSID:05589FA1-C356-11CE-BF01-00AA0055595A");
        s.nameValue = QStringLiteral("Mediaplayer");
        s.params = QStringLiteral("<param name=\"filename\" value=\"MyVideo.mpg\">");
        break;
    case ObjectType::None:
        break;
    }
    return s;
}

QString ObjectParamLine(const QString& name, const QString& value)
{
    // For example, ("quality", "high") gives <param name="quality" value="high">.
    return QStringLiteral("<param name=\"") + name + QStringLiteral("\" value=\"") + value + QStringLiteral("\">");
}

QString ObjectTag(const ObjectSpec& in)
{
    // The attribute order is fixed: name, class, code, width, height, border, then usemap.
    QString attrs;
    addAttribute(attrs, in.name);
    addAttribute(attrs, in.cls);
    addAttribute(attrs, in.code);
    addAttribute(attrs, in.width);
    addAttribute(attrs, in.height);
    addAttribute(attrs, in.border);
    // An emptied map box still writes the attribute, empty.
    if (in.map.trimmed() != QLatin1String("#"))
        attrs += QStringLiteral(" usemap=\"") + in.map + QLatin1Char('"');

    // A map box holding only "#" once trimmed writes no usemap. The tag begins with a line break,
    // so the inserted code starts on a new line.
    QString tag = kCrLf + QStringLiteral("<object") + attrs + QLatin1Char('>') + kCrLf;
    // A parameter block that is not blank is placed on its own lines between the opening and
    // closing tags; a blank one is left out.
    if (!in.params.trimmed().isEmpty()) tag += in.params + kCrLf;
    tag += QStringLiteral("</object>") + kCrLf;
    return tag;
}
