#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// One element of the page (or the page itself), reached by name: a property of the
// engine's object model ("align", "colSpan", "style.cssText") or an attribute. Every
// call can fail (the page changed, the engine refused a value); the property dialogs
// fill their boxes through it and write them back. The designer has an adapter over the
// engine (element_access.h); tests use a fake.
class ElementAccess {
public:
    enum class Kind { Property, Attribute };

    virtual ~ElementAccess() = default;

    // The value as text: a missing value is empty, a number its decimal digits, a
    // boolean "true" or "false". nullopt: the call failed.
    virtual std::optional<QString> read(const QString& name, Kind kind) = 0;
    // Numbers go as int, booleans as bool, everything else as text.
    virtual bool write(const QString& name, const QVariant& value, Kind kind) = 0;
    // The property name of every item of a collection ("options", "text"), in order.
    virtual std::optional<QStringList> readItems(const QString& collection, const QString& name) = 0;
    virtual bool writeItem(const QString& collection, int index, const QString& name, const QVariant& value) = 0;
};

// How one box of a property dialog is filled and written back.
namespace FieldFlag {
enum : unsigned {
    Number = 1,             // written as an integer; a text that is none fails the write
    IfSet = 2,              // written only when not blank after trimming
    NotWritten = 4,         // shown only
    KeepWhenEmpty = 8,      // an empty value leaves the box as it was
    UndefinedIsEmpty = 16,  // "undefined" reads as empty
    TrueFalse = 32,         // a boolean shown as "True"/"False"
};
}

struct FieldRule {
    QString box;   // object name of the box in its dialog
    QString name;  // property or attribute name
    ElementAccess::Kind kind = ElementAccess::Kind::Property;
    unsigned flags = 0;
};

// Box object name -> text.
using BoxTexts = QHash<QString, QString>;

// The texts for the boxes, read in rule order; a box that keeps its content is left
// out. nullopt when a read failed.
std::optional<BoxTexts> readFields(const QList<FieldRule>& rules, ElementAccess& element);

struct FieldWrite {
    bool ok = true;
    int written = 0;    // values written before the end or the failure
    QString failedBox;  // the box whose value failed (a text in a number box, a refused value)
};

// Writes the boxes back in rule order. Only a box whose text differs from the text it
// had when the dialog was shown is written: the engine reads give back what it made of
// the page (resolved addresses, rendered sizes, defaults such as -1 for "no limit"), and
// writing those back would change what the user never touched. The first failure stops;
// what was written before it stays.
FieldWrite writeFields(const QList<FieldRule>& rules, const BoxTexts& shown, const BoxTexts& now,
                       ElementAccess& element);

// Writes the items whose text changed (the option texts of a SELECT), in order.
FieldWrite writeItems(const QString& collection, const QString& name, const QStringList& shown,
                      const QStringList& now, ElementAccess& element);

// The boxes of the property dialog of an element, by its tag (upper case): TABLE, TD,
// IMG, INPUT, BUTTON, TEXTAREA, SELECT, FONT, FRAMESET, FRAME, IFRAME, DIV/P/SPAN (the
// block style dialog), FORM. Empty for any other tag. In write order.
QList<FieldRule> elementPropertyRules(const QString& tag);

// The boxes of the page properties dialog, in write order (the counters are shown only).
QList<FieldRule> pagePropertyRules();

// The style sheet names the source mentions: every ".css" (any case) together with the
// text before it back to a double quote or "=". An occurrence with neither before it is
// left out. In source order, as written in the source.
QStringList CssFileNames(const QString& source);

// The style rules a cell's class box points at: the rule of "." + cls (first occurrence,
// exact case, through the next "}"), or, when cls is blank, every style block of the
// source. Empty when nothing is found.
QString TdStyleRules(const QString& source, const QString& cls);
