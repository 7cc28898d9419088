/*
 * Lets a property dialog's boxes read and write one element through ElementAccess. A per-tag list
 * of FieldRule says which box maps to which property or attribute, and how its text is converted.
 * readFields fills the boxes when the dialog opens, and the caller keeps that map as the shown
 * texts. writeFields later takes those shown texts with the edited ones and writes only the boxes
 * that changed, turning numbers and booleans into int and bool first. writeItems does the same for
 * an indexed collection, and two helpers scan page source for style sheet names and a cell's style
 * rules.
 */
#include "designer/element_properties.h"

#include "dialogs/div_code.h"

namespace {

using Kind = ElementAccess::Kind;
using namespace FieldFlag;

// Short names keep the rule tables compact; FieldRule's kind already defaults to Property, so a
// rule only spells out Attribute or flags.
constexpr Kind kAttr = Kind::Attribute;
constexpr Kind kProp = Kind::Property;

// With TrueFalse, any value other than exactly "true" shows as "False", an empty one included.
// Without UndefinedIsEmpty, the text "undefined" is shown as it is.
QString shownText(const FieldRule& rule, const QString& value)
{
    if ((rule.flags & UndefinedIsEmpty) && value == QLatin1String("undefined")) return {};
    if (rule.flags & TrueFalse)
        return value == QLatin1String("true") ? QStringLiteral("True") : QStringLiteral("False");
    return value;
}

}  // namespace

std::optional<BoxTexts> readFields(const QList<FieldRule>& rules, ElementAccess& element)
{
    BoxTexts out;
    for (const FieldRule& rule : rules) {
        const auto value = element.read(rule.name, rule.kind);
        // A single failed read discards everything collected so far, so the dialog gets either
        // every box or none.
        if (!value) return std::nullopt;
        const QString text = shownText(rule, *value);
        // This box gets no key in the map; writeFields later reads a missing key as an empty text.
        if ((rule.flags & KeepWhenEmpty) && text.isEmpty()) continue;
        out.insert(rule.box, text);
    }
    return out;
}

// Each box's current text is compared with its shown text, and a box missing from either map
// counts as empty. Example: TD Edit3 (colSpan, Number) shown "1" and now " 2 " is trimmed, parsed
// and written as int 2. If it is now "x", the loop stops with failedBox "Edit3", and written
// counts only the boxes before it.
FieldWrite writeFields(const QList<FieldRule>& rules, const BoxTexts& shown, const BoxTexts& now,
                       ElementAccess& element)
{
    FieldWrite result;
    for (const FieldRule& rule : rules) {
        if (rule.flags & NotWritten) continue;
        const QString text = now.value(rule.box);
        if (text == shown.value(rule.box)) continue;
        // IfSet: clearing a box such as IMG width leaves the element's value as it was instead of
        // writing an empty text.
        if ((rule.flags & IfSet) && text.trimmed().isEmpty()) continue;
        // Plain text boxes are written untrimmed, exactly as typed.
        QVariant value = text;
        if (rule.flags & Number) {
            bool ok = false;
            // A Number box without IfSet (TD colSpan, SELECT size) that was cleared fails here,
            // because an empty text does not parse.
            const int n = text.trimmed().toInt(&ok);
            if (!ok) {
                result.ok = false;
                result.failedBox = rule.box;
                return result;
            }
            value = n;
        } else if (rule.flags & TrueFalse) {
            // Only the exact text "True" writes true, matching what shownText produces.
            value = text == QLatin1String("True");
        }
        // A refused write stops the loop like a bad number does; the writes before it stay on the
        // element.
        if (!element.write(rule.name, value, rule.kind)) {
            result.ok = false;
            result.failedBox = rule.box;
            return result;
        }
        ++result.written;
    }
    return result;
}

// Works by index over the new list: an index past the end of shown is always written, and items
// that shown has beyond now.size() are left alone. Example: shown ["a","b"] and now ["a","c","d"]
// writes indexes 1 and 2, so written is 2. failedBox names the collection, not a box.
FieldWrite writeItems(const QString& collection, const QString& name, const QStringList& shown,
                      const QStringList& now, ElementAccess& element)
{
    FieldWrite result;
    for (int i = 0; i < now.size(); ++i) {
        if (i < shown.size() && now.at(i) == shown.at(i)) continue;
        if (!element.writeItem(collection, i, name, now.at(i))) {
            result.ok = false;
            result.failedBox = collection;
            return result;
        }
        ++result.written;
    }
    return result;
}

// Rule order is write order, which matters because writeFields stops at the first failure. Box
// names repeat across tags with different meanings (Edit1 is width for TD and src for IMG).
QList<FieldRule> elementPropertyRules(const QString& tag)
{
    // Addresses are read as attributes: the engine's properties give them resolved
    // against the page, and the boxes show what the source says.
    if (tag == QLatin1String("TABLE"))
        return {{"ComboBoxAlign", "align"}, {"EditBreite", "width"},        {"EditHoehe", "height"},
                {"EditBorder", "border"},   {"Editpadding", "cellPadding"}, {"Editspacing", "cellSpacing"},
                {"EditBgColor", "bgColor"}};
    // colSpan and rowSpan are numbers without IfSet, so a blank box fails the write instead of
    // being skipped.
    if (tag == QLatin1String("TD"))
        return {{"ComboBox2", "align"},           {"ComboBox3", "vAlign"},
                {"Edit1", "width"},               {"Edit2", "height"},
                {"Edit3", "colSpan", kProp, Number}, {"Edit4", "rowSpan", kProp, Number},
                {"EditColor", "bgColor"},         {"EditTDClass", "classname", kAttr}};
    // border also has KeepWhenEmpty: when its read gives an empty text, Edit5 keeps whatever it
    // already showed.
    if (tag == QLatin1String("IMG"))
        return {{"Edit1", "src", kAttr},
                {"Edit2", "alt"},
                {"EditStyle", "style.cssText", kProp, IfSet},
                {"Edit3", "width", kProp, Number | IfSet},
                {"Edit4", "height", kProp, Number | IfSet},
                {"Edit5", "border", kProp, Number | IfSet | KeepWhenEmpty},
                {"ComboBox1", "align"},
                {"Edit6", "vspace", kProp, Number | IfSet},
                {"Edit7", "hspace", kProp, Number | IfSet}};
    // type goes to Edit6 for display and is never written back; BUTTON, TEXTAREA and SELECT do the
    // same.
    if (tag == QLatin1String("INPUT"))
        return {{"Edit1", "name"},
                {"Edit5", "value"},
                {"Edit2", "size", kProp, Number | IfSet},
                {"Edit3", "maxLength", kProp, Number | IfSet},
                {"Edit4", "width", kProp, Number | IfSet},
                {"Edit6", "type", kProp, NotWritten}};
    if (tag == QLatin1String("BUTTON"))
        return {{"Edit1", "name"},
                {"Edit5", "value"},
                {"Edit2", "status", kAttr, IfSet},
                {"Edit6", "type", kProp, NotWritten}};
    if (tag == QLatin1String("TEXTAREA"))
        return {{"Edit1", "name"},
                {"Edit5", "value"},
                {"Edit4", "wrap"},
                {"Edit2", "cols", kProp, Number | IfSet},
                {"Edit3", "rows", kProp, Number | IfSet},
                {"Edit6", "type", kProp, NotWritten}};
    if (tag == QLatin1String("SELECT"))
        return {{"Edit1", "name"},
                {"Edit5", "value"},
                {"Edit2", "size", kProp, Number},
                {"Edit6", "type", kProp, NotWritten}};
    if (tag == QLatin1String("FONT")) return {{"Edit1", "face"}, {"Edit2", "size"}, {"Edit3", "color"}};
    if (tag == QLatin1String("FRAMESET"))
        return {{"Edit6", "name"}, {"Edit1", "border"}, {"Edit2", "frameBorder"}, {"Edit3", "frameSpacing"},
                {"Edit4", "cols"}, {"Edit5", "rows"},   {"Edit8", "borderColor"}};
    if (tag == QLatin1String("FRAME"))
        return {{"Edit6", "name"},
                {"Edit1", "border"},
                {"Edit2", "frameBorder"},
                {"Edit3", "frameSpacing"},
                {"Edit4", "marginHeight"},
                {"Edit5", "marginWidth"},
                {"Edit8", "scrolling"},
                {"Edit9", "src", kAttr},
                {"ComboBox1", "noResize", kProp, TrueFalse}};
    if (tag == QLatin1String("IFRAME"))
        return {{"Edit6", "name"}, {"Edit4", "height"}, {"Edit5", "width"}, {"Edit9", "src", kAttr}};
    // The three tags share one dialog; class name and id are read as attributes, and an
    // "undefined" answer shows an empty box.
    if (tag == QLatin1String("DIV") || tag == QLatin1String("P") || tag == QLatin1String("SPAN"))
        return {{"Edit1", "classname", kAttr, UndefinedIsEmpty},
                {"Edit2", "id", kAttr, UndefinedIsEmpty},
                {"ComboBox1", "align", kAttr},
                {"Edit3", "style.cssText"}};
    if (tag == QLatin1String("FORM"))
        return {{"EditName", "name"}, {"EditAction", "action", kAttr}, {"Method", "method"}, {"EncType", "encoding"}};
    // Any other tag has no rules, so readFields gives an empty map and writeFields writes nothing.
    return {};
}

// The counter rows (links, images, scripts, forms, frames, styleSheets) are display only;
// background is written only when it is not blank.
QList<FieldRule> pagePropertyRules()
{
    return {{"edTitle", "title"},
            {"cmbBackColor", "bgColor"},
            {"cmbALinkColor", "alinkColor"},
            {"cmbVLinkColor", "vlinkColor"},
            {"cmbLinkColor", "linkColor"},
            {"EditLeft", "leftmargin"},
            {"EditTop", "topmargin"},
            {"EditRight", "rightmargin"},
            {"EditBottom", "bottommargin"},
            {"bgImage", "background", kProp, IfSet},
            {"EditLinks", "links", kProp, NotWritten},
            {"EditImages", "images", kProp, NotWritten},
            {"EditScript", "scripts", kProp, NotWritten},
            {"EditForms", "forms", kProp, NotWritten},
            {"EditFrames", "frames", kProp, NotWritten},
            {"EditStyles", "styleSheets", kProp, NotWritten}};
}

// Example: in <link href="a.css">, the last '"' before ".css" is the boundary, and mid() returns
// "a.css". A name is the text from just after the boundary through the end of ".css".
QStringList CssFileNames(const QString& source)
{
    static const QString css = QStringLiteral(".css");
    QStringList names;
    // The nearest double quote or "=" before each occurrence, found in one pass
    // forward instead of walking back from every occurrence.
    int boundary = -1;
    int scanned = 0;
    for (int a = source.indexOf(css, 0, Qt::CaseInsensitive); a >= 0;
         a = source.indexOf(css, a + css.size(), Qt::CaseInsensitive)) {
        // scanned only moves forward, so each character is checked once in total. boundary keeps
        // its old value when no quote or "=" lies between two occurrences, and then the second
        // name also spans the first.
        for (; scanned < a; ++scanned) {
            const QChar c = source.at(scanned);
            if (c == QLatin1Char('"') || c == QLatin1Char('=')) boundary = scanned;
        }
        if (boundary < 0) continue;
        names.append(source.mid(boundary + 1, a + css.size() - boundary - 1));
    }
    return names;
}

// The class is trimmed first, so " red " looks up "red", and a class of spaces only counts as
// blank.
QString TdStyleRules(const QString& source, const QString& cls)
{
    const QString name = cls.trimmed();
    return name.isEmpty() ? CollectStyleBlocks(source) : FindStyleRule(source, name, false);
}
