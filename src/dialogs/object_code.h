#pragma once

#include <QString>
#include <QStringList>

// Object elements for embedded content: the samples of each object type and the tag.

enum class ObjectType { None = -1, Flash = 0, Data = 1, Java = 2, ActiveX = 3 };

const QStringList& ObjectTypeNames();  // "Flash", "Data", "Java", "ActiveX"
const QStringList& ObjectMimeTypes();  // the MIME type picker's 53 entries

// Download addresses of the Flash player and its plug-in page.
QString FlashCodebase();
QString FlashPluginsPage();

// The boxes an object type fills: label captions (the attribute names) and values.
struct ObjectSample {
    QString classLabel = QStringLiteral("classid");   // Label1, first attribute
    QString codeLabel = QStringLiteral("codebase");   // Label2, second attribute
    QString nameLabel = QStringLiteral("name");       // Label11, third attribute
    QString classValue;
    QString codeValue;
    QString nameValue;
    bool mapEnabled = false;
    QString params;  // the parameter list's text
};
// width and height are the current texts of the width and height boxes.
ObjectSample ObjectSampleFor(ObjectType type, const QString& width, const QString& height);

struct ObjectAttribute {
    QString name;   // the label caption
    QString value;  // as typed
};

struct ObjectSpec {
    // In writing order: third (name), first (class), second (code), width, height, border.
    ObjectAttribute name, cls, code, width, height, border;
    QString map = QStringLiteral("#");
    QString params;
};

// One parameter line for the list.
QString ObjectParamLine(const QString& name, const QString& value);
// The object element, starting and ending with CR LF.
QString ObjectTag(const ObjectSpec& in);
