// Table structure operations of the Browser view, done on the element tree. Each
// answers a word the program turns into its message: "done", "nothing" (nothing to
// do), "notable", "norow", "nocell", "notcell", "acrossrows", "twocells".
TavrinoShim.extend(function (shim) {
    'use strict';

    var enclosing = shim.enclosing;
    var held = shim.element;

    function cellAtSelectionStart() {
        var range = shim.currentRange().cloneRange();
        range.collapse(true);
        return enclosing(shim.parentElementOf(range), 'TD');
    }

    function selectContents(el) {
        var r = document.createRange();
        r.selectNodeContents(el);
        shim.setRange(r);
    }

    // The cell at the selection, then selected whole; or why there is none.
    function selectedCell() {
        if (shim.selectionType() === 'Control') return 'nothing';
        var cell = cellAtSelectionStart();
        if (!cell) return 'nocell';
        selectContents(cell);
        return cell;
    }

    // A new row beside the row (before: 0, after: 1, at the table's end: -1), with as
    // many cells as the row has.
    function insertRow(row, where) {
        if (row.tagName !== 'TR') return 'nothing';
        var table = enclosing(row.parentElement, 'TABLE');
        if (!table) return 'notable';
        var n = Math.max(1, row.cells.length);
        var newRow = table.insertRow(where < 0 ? -1 : row.rowIndex + where);
        for (var i = 0; i < n; i++) newRow.insertCell(-1).innerText = 'This is a new inserted row';
        return 'done';
    }

    // A new cell before (0) or after (1) the cell.
    function insertCell(cell, position) {
        if (cell.tagName !== 'TD') return 'notcell';
        var row = enclosing(cell.parentElement, 'TR');
        if (!row) return 'norow';
        var p = Math.max(0, position + cell.cellIndex);
        row.insertCell(p > row.cells.length - 1 ? -1 : p).innerText = 'This is a new inserted cell';
        return 'done';
    }

    // The first column a cell covers, counting the spans of the cells before it.
    function columnOf(cell) {
        var row = cell.parentElement, column = 0;
        for (var i = 0; i < cell.cellIndex; i++) column += row.cells[i].colSpan;
        return column;
    }

    // The cell of row that covers column; the row's last cell when the row is shorter.
    function cellAtColumn(row, column) {
        var start = 0;
        for (var i = 0; i < row.cells.length; i++) {
            start += row.cells[i].colSpan;
            if (start > column) return row.cells[i];
        }
        return row.cells[row.cells.length - 1];
    }

    // A new cell after the cell, taken from its span; a cell without a span widens, in
    // every other row, the cell over the same column, so the columns stay in line (a
    // full-width row stays full width, and rows after it are not shifted).
    function splitCell(cell) {
        var span = cell.colSpan;
        var index = cell.cellIndex;
        var column = columnOf(cell);
        cell.colSpan = span >= 2 ? span - 1 : 1;
        var row = enclosing(cell.parentElement, 'TR');
        if (!row) return 'norow';
        var h = row.rowIndex;
        var e = row.cells.length < index + 1 ? -1 : index + 1;
        row.insertCell(e).innerText = 'Splitted cell';
        if (span > 1) return 'done';
        var table = enclosing(row.parentElement, 'TABLE');
        if (!table || table.rows.length < 2) return 'done';
        for (var i = 0; i < table.rows.length; i++) {
            if (i === h) continue;
            var other = table.rows[i];
            if (!other.cells.length) continue;
            cellAtColumn(other, column).colSpan += 1;
        }
        return 'done';
    }

    // The cell at the selection becomes two rows high: its row-mates span one row more
    // and a row with one cell comes below; a cell already spanning rows gives one up to
    // a new cell in the row below its span.
    function splitRows() {
        var cell = selectedCell();
        if (typeof cell === 'string') return cell;
        var ci = cell.cellIndex;
        var u = cell.rowSpan;
        var v = Math.max(1, u < 2 ? u + 1 : u - 1);
        var row = enclosing(cell.parentElement, 'TR');
        if (!row) return 'norow';
        var ri = row.rowIndex;
        if (u < 2 && row.cells.length > 1) {
            for (var i = 0; i < row.cells.length; i++) {
                if (i !== ci) row.cells[i].rowSpan = v;
            }
        }
        var table = enclosing(row.parentElement, 'TABLE');
        if (!table) return 'done';
        var last = table.rows.length - 1;
        if (u > 1) {
            try {
                table.rows[Math.min(ri + v, last)].insertCell(ci).innerText = 'Splitted row.';
                cell.rowSpan = v;
            } catch (e) { /* a row too short for the cell keeps the table as it is */ }
        } else {
            table.insertRow(ri < last ? ri + 1 : -1).insertCell(-1);
        }
        return 'done';
    }

    // The cell at the selection takes in the cell below its span.
    function mergeBelow() {
        var cell = selectedCell();
        if (typeof cell === 'string') return cell;
        var ci = cell.cellIndex;
        var l = Math.max(1, cell.rowSpan);
        var html = cell.innerHTML;
        var row = enclosing(cell.parentElement, 'TR');
        var table = row && enclosing(row.parentElement, 'TABLE');
        if (!table) return 'nothing';
        var target = row.rowIndex + l;
        if (target > table.rows.length - 1) return 'nothing';
        var below = table.rows[target].cells[ci];
        var g = 0;
        if (below) {
            cell.innerHTML = html + ' ' + below.innerHTML;
            g = below.rowSpan;
            // The merged cell covers the row below: its cell goes, even the only one.
            table.rows[target].deleteCell(ci);
        }
        cell.rowSpan = g > 0 ? l + g : l + 1;
        return 'done';
    }

    // The selected cells of one row become the first of them: contents in order,
    // joined by blanks, spanning the columns of all of them.
    function merge() {
        if (shim.selectionType() === 'Control') return 'nothing';
        var range = shim.currentRange();
        var html = shim.fragmentHtml(range).toLowerCase();
        if ((html.match(/<\/tr>/g) || []).length >= 2) return 'acrossrows';
        var n = (html.match(/<\/td>/g) || []).length;
        if (n < 2) return 'twocells';
        var first = cellAtSelectionStart();
        if (!first) return 'nocell';
        var end = range.cloneRange();
        end.collapse(false);
        var last = enclosing(shim.parentElementOf(end), 'TD');
        if (!last || last.parentElement !== first.parentElement) return 'acrossrows';
        var cells = [];
        for (var c = first; c; c = c.nextElementSibling) {
            if (c.tagName === 'TD' || c.tagName === 'TH') cells.push(c);
            if (c === last) break;
        }
        var parts = [];
        var span = 0;
        cells.forEach(function (c) {
            if (c.innerHTML.trim() !== '') parts.push(c.innerHTML);
            span += c.colSpan;
        });
        first.innerHTML = parts.join(' ');
        first.colSpan = Math.max(span, n);
        for (var i = 1; i < cells.length; i++) cells[i].parentNode.removeChild(cells[i]);
        selectContents(first);
        return 'done';
    }

    return {
        tblInsertRow: function (h, where) { return insertRow(held(h), where); },
        tblInsertCell: function (h, position) { return insertCell(held(h), position); },
        tblSplitCell: function (h) { return splitCell(held(h)); },
        tblSplitRows: splitRows,
        tblMergeBelow: mergeBelow,
        tblMerge: merge
    };
});
