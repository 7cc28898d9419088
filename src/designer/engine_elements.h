#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

class Engine;

// An element of the page, held by our page script between calls. A handle belongs to
// the page it was found on: after the page changes (navigation, reload, a document
// written anew) every call with it fails. The tag is the engine's tagName (upper case
// for HTML elements).
struct ElementHandle {
    QString page;
    int id = 0;
    QString tag;

    bool isNull() const { return id == 0; }
    bool operator==(const ElementHandle& o) const { return page == o.page && id == o.id; }
};

// Element operations of the Browser view over the engine: walking up from the
// selection, reading and writing properties and attributes, table rows and cells,
// selecting an element and the page's own properties. Every call answers nullopt
// (or false) when it failed: no page, a handle of another page, an engine error or a
// page that does not answer; lastError() then says why. A call that finds nothing
// answers a null handle.
class EngineElements {
public:
    explicit EngineElements(Engine& engine) : engine_(engine) {}

    struct Selection {
        QString type;           // "None", "Text" or "Control"
        ElementHandle element;  // the control itself, or the deepest element around the range
        QString text;           // the range's text (empty for a control)
    };
    std::optional<Selection> selection();
    // The element of the tag (the engine's upper-case tagName) around the selection:
    // walking up from the selection's element (the control of a control selection) and
    // stopping at BODY. A text selection then selects the found element's content.
    struct Found {
        QString type;           // the selection's type before
        ElementHandle element;  // null: no such element around the selection
        QString outerHtml;      // on one line (FlattenWhitespace), design aids taken out
        QString text;           // innerText without CR and tabs, LF as a blank, trimmed
    };
    std::optional<Found> findAroundSelection(const QString& tag);
    // The element and its ancestors, innermost first: at most max, ending with the
    // first whose tag is stopTag or with the element below the root (BODY).
    std::optional<QList<ElementHandle>> chain(const ElementHandle& element, const QString& stopTag, int max = 10);
    // Removes the element and leaves its content in its place.
    bool unwrap(const ElementHandle& element);
    // The designer side of removing formatting: a heading or span around the
    // selection becomes its plain text; a selection that starts with a span becomes
    // plain text within its element. Other elements stay. False for a control selection.
    bool stripFormattingAtSelection();
    // Plain text right before or after the element (insertAdjacentText).
    bool insertTextBeside(const ElementHandle& element, bool after, const QString& text);
    std::optional<ElementHandle> activeElement();
    std::optional<ElementHandle> body();
    std::optional<ElementHandle> parent(const ElementHandle& element);
    // The element itself or its nearest ancestor with this tag; a null handle when the
    // walk reaches BODY (unless BODY is the tag) or the top first.
    std::optional<ElementHandle> enclosing(const ElementHandle& element, const QString& tag);

    // A property by the engine's name ("innerHTML", "colSpan", "style.cssText", ...);
    // a name the element has no property for reads and writes the attribute of that
    // name. "classname" is the attribute "class". A number property refuses a value
    // that is no number; a missing value reads as null.
    std::optional<QVariant> property(const ElementHandle& element, const QString& name);
    std::optional<QString> text(const ElementHandle& element, const QString& name);
    bool setProperty(const ElementHandle& element, const QString& name, const QVariant& value);
    // An attribute; empty text when the element does not have it.
    std::optional<QString> attribute(const ElementHandle& element, const QString& name);
    bool setAttribute(const ElementHandle& element, const QString& name, const QString& value);

    // Collections of an element ("cells", "rows", "options", "children", ...).
    std::optional<int> count(const ElementHandle& element, const QString& collection);
    std::optional<ElementHandle> item(const ElementHandle& element, const QString& collection, int index);
    std::optional<ElementHandle> insertRow(const ElementHandle& table, int index);
    std::optional<ElementHandle> insertCell(const ElementHandle& row, int index);
    bool deleteRow(const ElementHandle& table, int index);
    bool deleteCell(const ElementHandle& row, int index);
    // outerText := "": removes the element.
    bool remove(const ElementHandle& element);
    // Selects the element's content on the page.
    bool select(const ElementHandle& element);
    // Whether the element is still part of the page.
    std::optional<bool> alive(const ElementHandle& element);
    // Drops every handle of the current page.
    bool releaseAll();

    // The page: "title", "bgColor", "alinkColor", "vlinkColor", "linkColor", the body's
    // "background" and "leftmargin", "topmargin", "rightmargin", "bottommargin"
    // attributes, and the counts "links", "images", "scripts", "forms", "frames",
    // "styleSheets" (our design aids not counted).
    std::optional<QVariantMap> pageProperties();
    // Writes one of the page's values above (not the counts).
    bool setPageProperty(const QString& name, const QString& value);
    // The length of a collection of the document: one of the counts above or "all".
    std::optional<int> documentCount(const QString& collection);

    // Table structure operations on the page. Each answers what became of it, which
    // the command turns into its message; Failed when the engine call itself failed.
    enum class TableOutcome { Done, Nothing, NoTable, NoRow, NoCell, NotACell, AcrossRows, TooFewCells, Failed };
    // A row beside the row, with as many cells as it has: before it (0), after it (1)
    // or at the table's end (-1). NoTable when the row is in no table.
    TableOutcome insertRowBeside(const ElementHandle& row, int where);
    // A cell before (0) or after (1) the cell. NotACell when it is no TD.
    TableOutcome insertCellBeside(const ElementHandle& cell, int position);
    // A new cell after the cell, taking one of its columns; a cell without a span widens
    // the cell at its index in every other row. NoRow when it is in no row.
    TableOutcome splitCell(const ElementHandle& cell);
    // The cell at the selection split into two rows. NoCell when there is none.
    TableOutcome splitIntoTwoRows();
    // The cell at the selection takes in the cell below it. NoCell when there is none,
    // Nothing in the last row.
    TableOutcome mergeWithCellBelow();
    // The selected cells of one row merged into the first. AcrossRows, TooFewCells
    // (fewer than two cells selected) or NoCell refuse it.
    TableOutcome mergeCells();

    QString lastError() const;

    // The handle in the form the page script takes and gives.
    static QVariantMap toScript(const ElementHandle& element);
    static ElementHandle fromScript(const QVariant& value);

private:
    std::optional<QVariant> call(const QString& function, const QVariantList& args = {});
    std::optional<ElementHandle> handleCall(const QString& function, const QVariantList& args);
    bool boolCall(const QString& function, const QVariantList& args);
    TableOutcome tableCall(const QString& function, const QVariantList& args = {});

    Engine& engine_;
};
