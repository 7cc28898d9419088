// The property dialogs' boxes: what they show of an element and what goes back in which
// order; the CSS list of the page properties and the style rules of a cell's class.
#include <gtest/gtest.h>

#include "designer/element_properties.h"
#include "fake_element.h"

namespace {

using Edits = QList<QPair<QString, QString>>;

// One write scenario for `writeFields`. The expected log entries use the log's own marks, as the
// cases show: `@` before names held in `attributes` (src, classname, status, action), `#` before
// number writes such as `colSpan=#2`, and `?` before the boolean `noResize=?true`.
struct WriteCase {
    const char* what;
    QString tag;  // "PAGE" for the page properties
    QHash<QString, QString> properties;
    QHash<QString, QString> attributes;
    BoxTexts before;  // what boxes that keep their content held from an earlier use
    Edits edits;      // the user's changes
    QStringList expected;
    QString failedBox;    // empty: all written
    QStringList refused;  // names whose write the engine refuses
};

// The cell before any edit. colSpan and rowSpan start at "1", so a box set to "2" or "3" counts as
// changed and is written.
const QHash<QString, QString> kCell = {{"align", ""},   {"vAlign", ""},  {"width", ""}, {"height", ""},
                                       {"colSpan", "1"}, {"rowSpan", "1"}, {"bgColor", ""}};
// border is empty here, so reading leaves the Edit5 box out. A border value held in `before` then
// stays unwritten unless the user edits it.
const QHash<QString, QString> kImage = {{"alt", "a"},    {"style.cssText", "color: red;"}, {"width", "10"},
                                        {"height", "10"}, {"border", ""}, {"align", ""},
                                        {"vspace", "0"},  {"hspace", "0"}};
// The input's starting values. The type box shows "text", and an edit of it to "password" produces
// no write in the input case.
const QHash<QString, QString> kInput = {{"name", "n"},      {"type", "text"}, {"size", "20"},
                                        {"maxLength", "-1"}, {"width", "0"},   {"value", ""}};

}  // namespace

// Each case reads the element into the boxes, applies the user's edits and writes back. The
// expected log is compared whole, so it checks which names were written, in what order and with
// what value. In `cellEdits` the boxes are edited in the order height, vAlign, width, align. Yet
// the log reads align, vAlign, width, height, so the write order comes from the rules, not from
// the order of the edits.
TEST(ElementProperties, WritesChangedBoxesInOrderAndStopsAtTheFirstFailure)
{
    const Edits cellEdits = {{"Edit2", "20"}, {"ComboBox3", "top"}, {"Edit1", "50%"}, {"ComboBox2", "center"}};
    const WriteCase cases[] = {
        {"cell: colspan 2 after align, valign, width and height", "TD", kCell, {}, {},
         cellEdits + Edits{{"Edit3", "2"}},
         {"align=center", "vAlign=top", "width=50%", "height=20", "colSpan=#2"}, {}, {}},
        {"cell: colspan x fails after the four before it; rowspan is not reached", "TD", kCell, {}, {},
         cellEdits + Edits{{"Edit3", "x"}, {"Edit4", "3"}},
         {"align=center", "vAlign=top", "width=50%", "height=20"}, "Edit3", {}},
        {"cell: only what changed; numbers trimmed", "TD", kCell, {{"classname", "k"}}, {},
         {{"Edit4", " 3 "}, {"EditTDClass", "m"}}, {"rowSpan=#3", "@classname=m"}, {}, {}},
        {"cell: a cleared number box is no number", "TD", kCell, {}, {}, {{"Edit3", ""}}, {}, "Edit3", {}},
        {"image: address first; cleared if-set boxes are left alone", "IMG", kImage, {{"src", "a.png"}}, {},
         {{"Edit6", "5"}, {"Edit3", ""}, {"EditStyle", " "}, {"Edit1", "b.png"}}, {"@src=b.png", "vspace=#5"}, {},
         {}},
        {"image: a text in an if-set number box fails", "IMG", kImage, {{"src", "a.png"}}, {},
         {{"Edit2", "b"}, {"Edit4", "abc"}, {"Edit7", "4"}}, {"alt=b"}, "Edit4", {}},
        {"image: a border kept from the last image is not written unless changed", "IMG", kImage,
         {{"src", "a.png"}}, {{"Edit5", "2"}}, {{"Edit2", "b"}}, {"alt=b"}, {}, {}},
        {"image: a value the engine refuses fails", "IMG", kImage, {{"src", "a.png"}}, {},
         {{"Edit1", "c.png"}, {"ComboBox1", "top"}, {"Edit6", "1"}}, {"@src=c.png"}, "ComboBox1", {"align"}},
        {"input: name, value, then the numbers; the type is shown only", "INPUT", kInput, {}, {},
         {{"Edit2", "30"}, {"Edit6", "password"}, {"Edit5", "v"}, {"Edit1", "m"}, {"Edit4", ""}},
         {"name=m", "value=v", "size=#30"}, {}, {}},
        {"button: status as text if set", "BUTTON", {{"name", ""}, {"value", ""}, {"type", "submit"}},
         {{"status", ""}}, {}, {{"Edit2", "on"}, {"Edit1", "b"}}, {"name=b", "@status=on"}, {}, {}},
        {"textarea: wrap before cols and rows", "TEXTAREA",
         {{"name", ""}, {"value", ""}, {"wrap", ""}, {"cols", "20"}, {"rows", "2"}, {"type", "textarea"}}, {}, {},
         {{"Edit3", "5"}, {"Edit4", "off"}}, {"wrap=off", "rows=#5"}, {}, {}},
        {"select: the size must be a number even when cleared", "SELECT",
         {{"name", ""}, {"value", ""}, {"size", "0"}, {"type", "select-one"}}, {}, {}, {{"Edit2", ""}}, {}, "Edit2",
         {}},
        {"frame: no resize as a boolean", "FRAME", {{"noResize", "false"}}, {{"src", "a.htm"}}, {},
         {{"ComboBox1", "True"}, {"Edit9", "b.htm"}}, {"@src=b.htm", "noResize=?true"}, {}, {}},
        {"block: the style goes last", "DIV", {{"style.cssText", ""}}, {{"classname", "undefined"}}, {},
         {{"Edit3", "color: red"}, {"ComboBox1", "center"}, {"Edit1", "c"}},
         {"@classname=c", "@align=center", "style.cssText=color: red"}, {}, {}},
        {"form: the address as written", "FORM", {{"name", "f"}, {"method", "get"}, {"encoding", ""}},
         {{"action", "x.php"}}, {}, {{"Method", "post"}, {"EditAction", "y.php"}}, {"@action=y.php", "method=post"},
         {}, {}},
        {"page: a cleared background image stays; counters are not written", "PAGE",
         {{"title", "Old"}, {"bgColor", ""}, {"background", "bg.png"}, {"links", "3"}, {"leftmargin", ""}}, {}, {},
         {{"bgImage", ""}, {"EditLinks", "9"}, {"EditLeft", "4"}, {"edTitle", "New"}}, {"title=New", "leftmargin=4"},
         {}, {}},
    };
    // The same flow runs for every case: `before`, overlaid by what `readFields` returns, gives
    // the shown texts, and those overlaid by the edits give the current texts. `writeFields` then
    // writes only the boxes whose texts differ.
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        FakeElement element;
        element.properties = c.properties;
        element.attributes = c.attributes;
        for (const QString& name : c.refused) element.refused.insert(name);
        // The page properties have their own rule list; every other case takes the rules of its
        // tag, and each tag used here must have some.
        const QList<FieldRule> rules = c.tag == "PAGE" ? pagePropertyRules() : elementPropertyRules(c.tag);
        ASSERT_FALSE(rules.isEmpty());
        const auto read = readFields(rules, element);
        ASSERT_TRUE(read);
        // Boxes the read did not fill keep their earlier text. This is how the image's kept border
        // reaches `shown` and `now` unchanged.
        BoxTexts shown = c.before;
        for (auto it = read->cbegin(); it != read->cend(); ++it) shown.insert(it.key(), it.value());
        BoxTexts now = shown;
        for (const auto& [box, text] : c.edits) now.insert(box, text);

        const FieldWrite w = writeFields(rules, shown, now, element);
        EXPECT_EQ(element.log, c.expected);
        // `written` counts the writes made before any failure. In the "colspan x" case that is the
        // four cell writes, and `failedBox` names Edit3, where writing stopped before rowspan.
        EXPECT_EQ(w.ok, c.failedBox.isEmpty());
        EXPECT_EQ(w.written, c.expected.size());
        EXPECT_EQ(w.failedBox, c.failedBox);
    }
}

// Reading is checked box by box: what a box shows for an element, which boxes a tag has at all,
// and that one unreadable property fails the whole read.
TEST(ElementProperties, ReadsWhatTheBoxesShow)
{
    FakeElement element;
    element.attributes = {{"classname", "undefined"}, {"id", "x"}, {"align", "undefined"}};
    auto read = readFields(elementPropertyRules("SPAN"), element);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->value("Edit1"), "");           // "undefined" is no class
    EXPECT_EQ(read->value("Edit2"), "x");
    EXPECT_EQ(read->value("ComboBox1"), "undefined");  // only class and id drop it

    // An image without a border leaves the box as it was; with one it shows it.
    element.properties = kImage;
    read = readFields(elementPropertyRules("IMG"), element);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->contains("Edit5"));
    element.properties["border"] = "2";
    EXPECT_EQ(readFields(elementPropertyRules("IMG"), element)->value("Edit5"), "2");

    // The frame's noResize appears in its combo box as "True" or "False". An empty property reads
    // as "False".
    element.properties = {{"noResize", "true"}};
    EXPECT_EQ(readFields(elementPropertyRules("FRAME"), element)->value("ComboBox1"), "True");
    element.properties = {{"noResize", ""}};
    EXPECT_EQ(readFields(elementPropertyRules("FRAME"), element)->value("ComboBox1"), "False");

    // An inline frame neither fills nor writes borders, scrolling or resizing.
    QStringList boxes;
    // An inline frame has only these four boxes, in this order. A tag with no dialog, such as H1,
    // gets an empty rule list.
    for (const FieldRule& r : elementPropertyRules("IFRAME")) boxes << r.box;
    EXPECT_EQ(boxes, QStringList({"Edit6", "Edit4", "Edit5", "Edit9"}));
    EXPECT_TRUE(elementPropertyRules("H1").isEmpty());

    // A single property the element cannot read makes `readFields` return nothing at all, not a
    // partial set of boxes.
    element.unreadable.insert("cellPadding");
    EXPECT_FALSE(readFields(elementPropertyRules("TABLE"), element));
}

// `writeItems` compares the old and new lists index by index. Only index 1 differs here, so the
// log has the single write `options[1].text=B`.
TEST(ElementProperties, OptionTextsWrittenWhereChanged)
{
    FakeElement element;
    element.options = {"a", "b", "c"};
    FieldWrite w = writeItems("options", "text", element.options, {"a", "B", "c"}, element);
    EXPECT_TRUE(w.ok);
    EXPECT_EQ(element.log, QStringList({"options[1].text=B"}));
    element.log.clear();
    // Once the collection refuses writes, the call fails with nothing written, even though indexes
    // 0 and 2 both differ.
    element.refused.insert("options");
    w = writeItems("options", "text", {"a", "B", "c"}, {"x", "B", "y"}, element);
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.written, 0);
}

// As the expectations show, a name runs back from ".css" to the nearest double quote or "=". So a
// single quote or ">" in between stays part of it, and text with neither before it gives no name.
TEST(ElementProperties, CssFileNames)
{
    struct Case {
        QString source;
        QStringList expected;
    };
    const Case cases[] = {
        {"<link rel=\"stylesheet\" href=\"css/Main.css\">", {"css/Main.css"}},
        {"<link href=style.CSS>", {"style.CSS"}},  // any case, as written
        {"<link href=\"a.css\"><link href='b.css'>", {"a.css", "'b.css"}},
        {"<p>see main.css</p>", {}},              // nothing before it to stop at
        {"\".css\"", {".css"}},
        {"<a title=\"x\">notes.css</a>", {">notes.css"}},
        {"", {}},
        {"<link href=\"x.cs\">", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(CssFileNames(c.source), c.expected) << c.source.toStdString();
}

// A class is trimmed and matched in exact case, so " K " finds ".K{x:y}" and not ".k". An empty
// class returns every style element whole, each followed by CR LF. A class with no rule returns an
// empty string.
TEST(ElementProperties, TdStyleRules)
{
    const QString source = "<style>\n.k { color: red; }\n.K{x:y}</style><p>t</p><STYLE>td{}</STYLE>";
    struct Case {
        QString cls, expected;
    };
    const Case cases[] = {
        {"k", ".k { color: red; }"},
        {" K ", ".K{x:y}"},  // trimmed, exact case
        {"", "<style>\n.k { color: red; }\n.K{x:y}</style>\r\n<STYLE>td{}</STYLE>\r\n"},
        {"missing", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TdStyleRules(source, c.cls), c.expected) << c.cls.toStdString();
    // With no style element in the source, even the empty class gives an empty string.
    EXPECT_EQ(TdStyleRules("<p>no style</p>", ""), "");
}
