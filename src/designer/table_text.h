#pragma once

#include <QString>

#include <optional>

#include "i18n/messages.h"

// Table structure editing on the source text (the Editor view's side of the table
// commands). Pure text functions: the caller shows the questions and messages and
// applies the edits to the editor. Positions are 0-based UTF-16 offsets.
namespace designer {

struct SourceRange {
    int start = 0;
    int length = 0;
    bool operator==(const SourceRange&) const = default;
};

// The element of openTag ("<td", "<tr", "<table", "<form") around the caret, from its
// start tag through its closeTag ("</td>", ...). The scan back counts closing tags so
// that closed inner elements are skipped; the first openTag prefix also matches longer
// names ("<tr" matches "<track"). A cell or row holding nested tables ends after them.
// Empty when the caret is in no such element or the element is never closed
// (the caller shows MsgCursorIntoTable).
std::optional<SourceRange> SelectEnclosingInSource(const QString& text, int caret, const QString& openTag,
                                                   const QString& closeTag);

// Changes the span attribute of the first cell tag of text by the span adjustment:
// a cell without the attribute gets " colspan=<adjustment> " before its ">" when the
// adjustment is above 1; an existing value v becomes v + adjustment - 1, at least 1.
// The cell tag is the text's own first one when it starts with "<td" or "<tr", else
// the last "<td" at or before the 1-based position from. The attribute is compared
// with case; without a cell tag or a value with digits the text comes back unchanged.
QString AdjustCellSpan(const QString& text, const QString& attribute, int from, int adjustment);

// Merging the selected cells into the first one (Editor view). The selection is
// flattened and lower-cased; the cells' contents are joined with blanks and the first
// cell's colspan grows by the number of cells merged.
struct MergeResult {
    QString text;             // the replacement for the selection; empty: nothing to do
    std::optional<MsgKey> error;
    bool errorShown = true;   // MsgMergeFailed goes to the application-wide handler only
};
MergeResult MergeCellsInSource(const QString& selection);

// Splitting the selected cell (Editor view): the cell's colspan lowered by two (to at
// least 1). The caller replaces the selection by text, moves the caret back by
// caretBack and then runs the cell insertion. Empty for a blank selection
// (MsgNoTdSelected).
struct SplitResult {
    QString text;
    int caretBack = 0;
};
std::optional<SplitResult> SplitCellInSource(const QString& selection);

// Inserting a row or a cell beside the one at the caret (Editor view), after the
// caller asked before or after. Replace [replace.start, +length) by text, then select
// the range select.
enum class TablePart { Row, Cell };
struct SourceEdit {
    SourceRange replace;
    QString text;
    SourceRange select;
};
SourceEdit InsertTablePartInSource(const QString& source, int selStart, int selLength, TablePart part,
                                   bool after);

// The texts a new row and a new cell get in the source.
QString newSourceCell();
QString newSourceRow();

}  // namespace designer
