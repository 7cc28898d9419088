/*
 * Exercises the text-level table editing helpers on raw HTML source strings.
 * SelectEnclosingInSource finds the tag pair around a caret, AdjustCellSpan rewrites a cell's span
 * number, MergeCellsInSource joins selected cells into one, and SplitCellInSource lowers a span.
 * InsertTablePartInSource returns a SourceEdit: a replace range with its text, plus a select range
 * that refers to the edited result. The split test chains the enclosing search, the split and the
 * insertion, deriving the insertion caret from the split's caretBack.
 */
#include <gtest/gtest.h>

#include "designer/table_text.h"

using namespace designer;

namespace {

// The text with its caret marker "|" taken out, and the caret's offset.
std::pair<QString, int> withCaret(const QString& marked)
{
    // The caret is the index of the first '|'; for example, "ab|c" gives ("abc", 2) and "|" gives
    // ("", 0). Each marked case holds exactly one '|'.
    const int caret = int(marked.indexOf(QLatin1Char('|')));
    QString text = marked;
    text.remove(caret, 1);
    return {text, caret};
}

QString applied(const QString& source, const SourceEdit& edit)
{
    // The select range of a SourceEdit is checked against this result, not against the input,
    // because the insertion shifts later offsets.
    QString out = source;
    out.replace(edit.replace.start, edit.replace.length, edit.text);
    return out;
}

}  // namespace

TEST(TableText, SelectEnclosingInSource)
{
    struct Case {
        const char* marked;
        const char* open;
        const char* close;
        // An empty expected string also matches a missing range, because a null QString compares
        // equal to an empty one.
        const char* selected;  // "" when nothing is found
    };
    // The cases show that tag names match without regard to case ("<td" finds "<TD Align=left>"),
    // and that a caret inside either tag counts. Nested pairs are skipped by depth. A pair closed
    // before the caret, or never closed, gives no range.
    const Case cases[] = {
        {"<table><tr><td>a</td><td>b|</td></tr></table>", "<td", "</td>", "<td>b</td>"},
        {"<table><tr><td>a</td><td>|b</td></tr></table>", "<td", "</td>", "<td>b</td>"},
        {"<table><tr><td>a</td>|<td>b</td></tr></table>", "<td", "</td>", "<td>b</td>"},  // start tag at the caret
        {"<table><tr><td>a</|td><td>b</td></tr></table>", "<td", "</td>", "<td>a</td>"},  // inside the closing tag
        {"<table><tr><td|>a</td></tr></table>", "<td", "</td>", "<td>a</td>"},             // caret right after "<td"
        {"<TABLE><TR><TD Align=left>a|</TD></TR></TABLE>", "<td", "</td>", "<TD Align=left>a</TD>"},
        {"<table><tr><td>a</td><td>b|</td></tr></table>", "<tr", "</tr>", "<tr><td>a</td><td>b</td></tr>"},
        {"<table><tr><td>a</td></tr><tr><td>b|</td></tr></table>", "<table", "</table>",
         "<table><tr><td>a</td></tr><tr><td>b</td></tr></table>"},
        {"<form><table><tr><td>x|</td></tr></table></form>", "<form", "</form>",
         "<form><table><tr><td>x</td></tr></table></form>"},
        // A cell holding a nested table ends at its own closing tag, after the table.
        {"<table><tr><td>o|<table><tr><td>i</td></tr></table>p</td></tr></table>", "<td", "</td>",
         "<td>o<table><tr><td>i</td></tr></table>p</td>"},
        {"<table><tr><td>o<table><tr><td>i</td></tr></table>p|</td></tr></table>", "<td", "</td>",
         "<td>o<table><tr><td>i</td></tr></table>p</td>"},
        // Caret in the nested table's cell: that cell.
        {"<table><tr><td>o<table><tr><td>i|</td></tr></table>p</td></tr></table>", "<td", "</td>", "<td>i</td>"},
        {"<p>no table|</p>", "<td", "</td>", ""},
        {"<table><tr><td>a</td></tr></table><p>after|</p>", "<td", "</td>", ""},  // closed before the caret
        {"<table><tr><td>never closed|", "<td", "</td>", ""},
        {"|", "<td", "</td>", ""},
    };
    for (const Case& c : cases) {
        const auto [text, caret] = withCaret(QString::fromUtf8(c.marked));
        const auto range = SelectEnclosingInSource(text, caret, c.open, c.close);
        // A missing range becomes a null QString.
        const QString got = range ? text.mid(range->start, range->length) : QString();
        EXPECT_EQ(got, QString::fromUtf8(c.selected)) << c.marked << " " << c.open;
    }
}

TEST(TableText, AdjustCellSpan)
{
    struct Case {
        const char* text;
        int from, adjustment;
        const char* expected;
    };
    // The cases follow one rule: the new span is the old span plus adjustment minus 1, an absent
    // span counts as 1, and the result never drops below 1. For example, colspan="2" with
    // adjustment 3 gives 4; no span with adjustment 2 gives "colspan=2 " before ">"; adjustment 1
    // on a bare cell leaves it unchanged.
    const Case cases[] = {
        {"<td>a b</td>", 1, 2, "<td colspan=2 >a b</td>"},
        {"<td>a</td>", 1, 1, "<td>a</td>"},                         // one cell: no span written
        {"<td colspan=2>a</td>", 1, 2, "<td colspan=3>a</td>"},
        {"<td colspan=\"2\" id=x>a</td>", 1, 3, "<td colspan=\"4\" id=x>a</td>"},
        {"<td colspan=3>x</td>", 1, -1, "<td colspan=1>x</td>"},    // split lowers by two
        {"<td colspan=2>x</td>", 1, -1, "<td colspan=1>x</td>"},    // never below 1
        {"<td>x</td>", 1, -1, "<td>x</td>"},
        {"<td colspan=>x</td>", 1, 2, "<td colspan=>x</td>"},      // no digits: unchanged
        {"<td COLSPAN=2>x</td>", 1, 2, "<td COLSPAN=2 colspan=2 >x</td>"},  // the name is compared with case
        {"  <tr><td colspan=2>x</td></tr>", 1, -1, "  <tr><td colspan=1>x</td></tr>"},
        {"<p>x</p><td>y</td>", 1, 2, "<p>x</p><td>y</td>"},         // cell tag after "from"
        {"<p>x</p><td>y</td>", 12, 2, "<p>x</p><td colspan=2 >y</td>"},
        {"plain", 5, 3, "plain"},
        {"<td", 1, 3, "<td"},                                       // no ">"
    };
    for (const Case& c : cases)
        EXPECT_EQ(AdjustCellSpan(c.text, "colspan=", c.from, c.adjustment), QString::fromUtf8(c.expected)) << c.text;
}

TEST(TableText, MergeCellsInSource)
{
    struct Case {
        const char* selection;
        const char* expected;
        std::optional<MsgKey> error;
    };
    // Spans add up: a colspan=2 cell plus a bare cell gives 3. Contents are joined with spaces and
    // the whole result is lower-cased. A nested table, a selection not starting with a cell tag,
    // and cells with no text each produce a different message.
    const Case cases[] = {
        {"<td>a</td><td>b</td>", "<td colspan=2 >a b</td>", {}},
        {"<td colspan=2>a</td><td>b</td>", "<td colspan=3>a b</td>", {}},
        {"<TD>A</TD>\r\n  <TD>B</TD>\t<td>C</td>", "<td colspan=3 >a  b c</td>", {}},  // lower case throughout
        {"<td>a</td></tr><tr><td>b</td>", "<td colspan=2 >a b</td>", {}},               // bare row tags go
        {"<td>a</td></tr><tr class=x><td>b</td>", "<td colspan=2 >a <tr class=x>b</td>", {}},
        {"<td>a</td>", "<td>a</td>", {}},
        {"<td>a<table><tr><td>x</td></tr></table></td><td>b</td>", "", MsgMergeAcrossTables},
        {"a</td><td>b</td>", "", MsgSelectTwoTds},
        {"   ", "", MsgSelectTwoTds},
        {"<td>a", "", {}},                         // no closing cell tag: no result, no message
        {"<td></td><td></td>", "", MsgMergeFailed},
        {"<td>a</td><td b</td>", "", MsgMergeFailed},
    };
    for (const Case& c : cases) {
        const MergeResult r = MergeCellsInSource(QString::fromUtf8(c.selection));
        EXPECT_EQ(r.text, QString::fromUtf8(c.expected)) << c.selection;
        EXPECT_EQ(r.error, c.error) << c.selection;
        if (r.error) {
            // errorShown must be false only for MsgMergeFailed; every other message is flagged to
            // be shown.
            EXPECT_EQ(r.errorShown, *r.error != MsgMergeFailed) << c.selection;
        }
    }
}

TEST(TableText, SplitThenInsertCell)
{
    // The split lowers the span; the cell insertion then adds a cell before or after it.
    struct Case {
        const char* source;
        bool after;
        const char* expected;
    };
    // The inserted cell text comes from newSourceCell, and each expected string takes it in place
    // of %1.
    const QString cell = newSourceCell();
    const Case cases[] = {
        {"<tr><td colspan=3>x</td></tr>", true, "<tr><td colspan=1>x</td>%1</tr>"},
        // The caret is after the split cell, so "before" puts the new cell there too.
        {"<tr><td colspan=3>x</td></tr>", false, "<tr><td colspan=1>x</td>%1</tr>"},
        {"<tr><td>x</td></tr>", true, "<tr><td>x</td>%1</tr>"},
    };
    for (const Case& c : cases) {
        const QString source = QString::fromUtf8(c.source);
        // Offset 7 lies just after "<td" in every source, a caret position the enclosing search
        // accepts.
        const auto cellRange = SelectEnclosingInSource(source, 7, "<td", "</td>");
        ASSERT_TRUE(cellRange);
        const auto split = SplitCellInSource(source.mid(cellRange->start, cellRange->length));
        ASSERT_TRUE(split);
        QString text = source;
        text.replace(cellRange->start, cellRange->length, split->text);
        // The caret is placed at the cell's start plus the split text's length, minus caretBack,
        // so the insertion is measured from the rewritten cell rather than the original one.
        const int caret = cellRange->start + int(split->text.size()) - split->caretBack;
        const SourceEdit edit = InsertTablePartInSource(text, caret, 0, TablePart::Cell, c.after);
        EXPECT_EQ(applied(text, edit), QString::fromUtf8(c.expected).arg(cell)) << c.source << c.after;
        // The select range must cover exactly the "<" that opens the inserted cell.
        EXPECT_EQ(applied(text, edit).mid(edit.select.start, edit.select.length), "<") << c.source;
    }
    // Whitespace-only input gives no result.
    EXPECT_FALSE(SplitCellInSource("  \r\n"));
    // A selected row: its span is lowered and the caret goes back into the row.
    const auto row = SplitCellInSource("<tr><td colspan=4>x</td></tr>\r\n");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text, "<tr><td colspan=2>x</td></tr>");
    EXPECT_EQ(row->caretBack, 5);
}

TEST(TableText, InsertRowAndCell)
{
    struct Case {
        const char* marked;
        int selLength;
        TablePart part;
        bool after;
        const char* expected;
    };
    const QString row = newSourceRow();
    const QString cell = newSourceCell();
    // With after true, the text goes past the enclosing element's closing tag; with after false,
    // it goes before the element's start tag. Upper-case tags match too.
    const Case cases[] = {
        {"<table><tr><td>a|</td></tr><tr><td>b</td></tr></table>", 0, TablePart::Row, true,
         "<table><tr><td>a</td></tr>%1<tr><td>b</td></tr></table>"},
        {"<table><tr><td>a</td></tr><tr><td>b|</td></tr></table>", 0, TablePart::Row, false,
         "<table><tr><td>a</td></tr>%1<tr><td>b</td></tr></table>"},
        {"<TABLE><TR><TD>a|</TD></TR></TABLE>", 0, TablePart::Row, true, "<TABLE><TR><TD>a</TD></TR>%1</TABLE>"},
        {"<table><tr><td>a|</td><td>b</td></tr></table>", 0, TablePart::Cell, true,
         "<table><tr><td>a</td>%1<td>b</td></tr></table>"},
        {"<table><tr><td>a</td><td>b|</td></tr></table>", 0, TablePart::Cell, false,
         "<table><tr><td>a</td>%1<td>b</td></tr></table>"},
        // Outside a cell the text goes at the caret.
        {"|<table><tr><td>a</td></tr></table>", 0, TablePart::Row, true, "%1<table><tr><td>a</td></tr></table>"},
        // A selected row gets the new cell at its start.
        {"<table>|<tr><td>a</td></tr></table>", 19, TablePart::Cell, true,
         "<table><tr>%1<td>a</td></tr></table>"},
    };
    for (const Case& c : cases) {
        const auto [text, caret] = withCaret(QString::fromUtf8(c.marked));
        const SourceEdit edit = InsertTablePartInSource(text, caret, c.selLength, c.part, c.after);
        const QString inserted = c.part == TablePart::Row ? row : cell;
        const QString out = applied(text, edit);
        EXPECT_EQ(out, QString::fromUtf8(c.expected).arg(inserted)) << c.marked;
        // The select range starts on the first character of the inserted text, and the whole
        // inserted text must sit there unchanged.
        EXPECT_EQ(out.mid(edit.select.start, edit.select.length), "<") << c.marked;
        EXPECT_EQ(out.mid(edit.select.start, inserted.size()), inserted) << c.marked;
    }
}
