// The table, cell, column group and list box rules of the source map's builder.
#include "designer/source_map_builder.h"

namespace designer {

// Applies the row, row group or table rules chosen by ctx, the nearest table-related name from
// context(). Tokens that change the context are processed again through inBody, and any other
// token is put in front of the table by the body rules with foster parenting on.
bool SourceMapBuilder::inTable(const Token& k, const QString& ctx)
{
    const QString& n = k.name;
    const bool start = k.type == Token::Start;
    // Closes open elements, each ending at the token's start with no end tag, until the current
    // one has a name in stop.
    auto clearTo = [&](const Names& stop) {
        while (!stack_.empty() && !stop.contains(currentName())) popImplied(k.start);
    };
    static const Names tableCtx = names({"table", "template", "html"});
    static const Names bodyCtx = names({"tbody", "tfoot", "thead", "template", "html"});
    static const Names rowCtx = names({"tr", "template", "html"});
    if (ctx == QLatin1String("tr")) {
        // The marker pushed after the cell keeps formatting elements opened outside it from being
        // reopened inside it.
        if (start && (n == QLatin1String("td") || n == QLatin1String("th"))) {
            clearTo(rowCtx);
            insert(k, n);
            active_.push_back(-1);
            return true;
        }
        // These end the row where the token starts and are processed again in the row group's
        // context.
        if ((start && tableStructure().contains(n)) || (!start && n == QLatin1String("table")) ||
            (!start && (n == QLatin1String("tbody") || n == QLatin1String("thead") || n == QLatin1String("tfoot")) &&
             inScope(n, Scope::Table))) {
            clearTo(rowCtx);
            popImplied(k.start);
            inBody(k);
            return true;
        }
        if (!start && n == QLatin1String("tr")) {
            clearTo(rowCtx);
            close(k.start, k.end);
            return true;
        }
        // Stray end tags inside a row are dropped.
        if (!start && oneOf(n, {"body", "caption", "col", "colgroup", "html", "td", "th", "tbody", "tfoot", "thead"}))
            return true;
    } else if (ctx != QLatin1String("table")) {  // a row group
        if (start && n == QLatin1String("tr")) {
            clearTo(bodyCtx);
            insert(k, n);
            return true;
        }
        // A cell directly in a row group gets a supplied tr at the cell's start and is processed
        // again inside it.
        if (start && (n == QLatin1String("td") || n == QLatin1String("th"))) {
            clearTo(bodyCtx);
            implied(QStringLiteral("tr"), k.start);
            inBody(k);
            return true;
        }
        if ((start && oneOf(n, {"caption", "col", "colgroup", "tbody", "tfoot", "thead"})) ||
            (!start && n == QLatin1String("table"))) {
            clearTo(bodyCtx);
            popImplied(k.start);
            inBody(k);
            return true;
        }
        // A row group end tag closes the group with its end tag, or is dropped when no such group
        // is in table scope.
        if (!start && (n == QLatin1String("tbody") || n == QLatin1String("thead") || n == QLatin1String("tfoot"))) {
            if (!inScope(n, Scope::Table)) return true;
            clearTo(bodyCtx);
            close(k.start, k.end);
            return true;
        }
        if (!start && oneOf(n, {"body", "caption", "col", "colgroup", "html", "td", "th", "tr"}))
            return true;
    }
    // The table itself.
    if (start) {
        if (n == QLatin1String("caption")) {
            clearTo(tableCtx);
            // The marker goes on before the caption, so that clearFormattingToMarker at the
            // caption's end stops there.
            active_.push_back(-1);
            insert(k, n);
            return true;
        }
        if (n == QLatin1String("colgroup") || n == QLatin1String("tbody") || n == QLatin1String("thead") ||
            n == QLatin1String("tfoot")) {
            clearTo(tableCtx);
            insert(k, n);
            return true;
        }
        if (n == QLatin1String("col")) {
            clearTo(tableCtx);
            implied(QStringLiteral("colgroup"), k.start);
            inBody(k);
            return true;
        }
        if (n == QLatin1String("td") || n == QLatin1String("th") || n == QLatin1String("tr")) {
            clearTo(tableCtx);
            // For example, <table><tr> supplies a tbody where <tr starts, and the tr is then
            // processed again inside it.
            implied(QStringLiteral("tbody"), k.start);
            inBody(k);
            return true;
        }
        // A table start inside a table ends the open one where the new tag starts, leaving it no
        // end tag, and the new start tag is processed again.
        if (n == QLatin1String("table")) {
            markOpenUnclean();
            const int s = stackIndexOf(n);
            popThrough(s, k.start, k.start);
            inBody(k);
            return true;
        }
        if (n == QLatin1String("style") || n == QLatin1String("script") || n == QLatin1String("template")) {
            insert(k, n);
            return true;
        }
        // input and form stay inside the table, but the open elements are marked unclean; the form
        // is closed at its tag's end, so it holds no content.
        if (n == QLatin1String("input") || n == QLatin1String("form")) {
            markOpenUnclean();
            insert(k, n);
            if (n == QLatin1String("form")) popImplied(k.end);
            return true;
        }
    } else {
        if (n == QLatin1String("table")) {
            // Without a table in table scope the end tag is dropped.
            if (!inScope(n, Scope::Table)) return true;
            popThrough(stackIndexOf(n), k.start, k.end);
            return true;
        }
        if (oneOf(n, {"body", "caption", "col", "colgroup", "html", "tbody", "td", "tfoot", "th", "thead", "tr"}))
            return true;
    }
    // Anything else is moved in front of the table.
    markOpenUnclean();
    // The flag lasts for this one token only and is cleared before returning.
    fosterParenting_ = true;
    if (start)
        bodyStart(k);
    else
        bodyEnd(k);
    fosterParenting_ = false;
    return true;
}

// Ends the innermost open td or th at pos with no end tag, after supplying ends for li, p and the
// like above it, and drops the formatting entries opened since the cell's marker; with no cell
// open only the supplied ends happen.
void SourceMapBuilder::closeCell(qsizetype pos)
{
    generateImpliedEndTags(pos);
    int s = int(stack_.size()) - 1;
    while (s >= 0 && el(stack_[size_t(s)]).name != QLatin1String("td") && el(stack_[size_t(s)]).name != QLatin1String("th")) --s;
    if (s < 0) return;
    popThrough(s, pos, pos);
    clearFormattingToMarker();
}

bool SourceMapBuilder::inCell(const Token& k, const QString& ctx)
{
    const QString& n = k.name;
    const bool start = k.type == Token::Start;
    if (ctx == QLatin1String("caption")) {
        if (!start && n == QLatin1String("caption")) {
            generateImpliedEndTags(k.start);
            popThrough(stackIndexOf(n), k.start, k.end);
            clearFormattingToMarker();
            return true;
        }
        // Table structure ends the caption where the token starts, with no end tag, and is
        // processed again in the table's context.
        if ((start && tableStructure().contains(n)) || (!start && n == QLatin1String("table"))) {
            generateImpliedEndTags(k.start);
            popThrough(stackIndexOf(QStringLiteral("caption")), k.start, k.start);
            clearFormattingToMarker();
            inBody(k);
            return true;
        }
        if (!start && oneOf(n, {"body", "col", "colgroup", "html", "tbody", "td", "tfoot", "th", "thead", "tr"}))
            return true;
        return false;
    }
    // For example, <td>a<td>b ends the first cell where the second <td starts, and the second is
    // then processed again.
    if (start && tableStructure().contains(n)) {
        closeCell(k.start);
        inBody(k);
        return true;
    }
    // A cell end tag with no such cell in table scope is dropped; otherwise the cell ends with it.
    if (!start && (n == QLatin1String("td") || n == QLatin1String("th"))) {
        if (!inScope(n, Scope::Table)) return true;
        generateImpliedEndTags(k.start);
        popThrough(stackIndexOf(n), k.start, k.end);
        clearFormattingToMarker();
        return true;
    }
    if (!start && oneOf(n, {"body", "caption", "col", "colgroup", "html"})) return true;
    // Ends of enclosing table parts close the cell first when in table scope, so </tr> inside a td
    // ends the td where </tr starts and then the row.
    if (!start && oneOf(n, {"table", "tbody", "tfoot", "thead", "tr"})) {
        if (!inScope(n, Scope::Table)) return true;
        closeCell(k.start);
        inBody(k);
        return true;
    }
    return false;
}

// Column group rules: col elements are added, </colgroup> closes the group, and any other token
// except a template start ends the group where the token starts and is processed again; in
// <colgroup><col><tr> the group ends at <tr.
bool SourceMapBuilder::inColgroup(const Token& k)
{
    const QString& n = k.name;
    const bool start = k.type == Token::Start;
    if (start && n == QLatin1String("col")) {
        insert(k, n);
        return true;
    }
    if (!start && n == QLatin1String("colgroup")) {
        close(k.start, k.end);
        return true;
    }
    if (!start && n == QLatin1String("col")) return true;
    if (start && n == QLatin1String("template")) return false;
    popImplied(k.start);
    inBody(k);
    return true;
}

// List box rules: option and optgroup close the open option or group they cannot nest in; select,
// input, textarea and keygen end the list box where they start; other start tags only mark the
// open elements unclean and are not inserted.
void SourceMapBuilder::inSelect(const Token& k)
{
    const QString& n = k.name;
    const bool start = k.type == Token::Start;
    if (start) {
        if (n == QLatin1String("option")) {
            if (currentName() == n) popImplied(k.start);
            insert(k, n);
        } else if (n == QLatin1String("optgroup") || n == QLatin1String("hr")) {
            if (currentName() == QLatin1String("option")) popImplied(k.start);
            if (currentName() == QLatin1String("optgroup")) popImplied(k.start);
            insert(k, n);
        } else if (n == QLatin1String("script") || n == QLatin1String("template")) {
            insert(k, n);
        } else if (n == QLatin1String("select") || n == QLatin1String("input") || n == QLatin1String("textarea") ||
                   n == QLatin1String("keygen")) {
            markOpenUnclean();
            popThrough(stackIndexOf(QStringLiteral("select")), k.start, k.start);
            // A second select only closes the first; the other three are processed again outside
            // the list box.
            if (n != QLatin1String("select")) inBody(k);
        } else {
            // Other markup in a list box: how the engine treats it depends on its version.
            markOpenUnclean();
        }
        return;
    }
    if (n == QLatin1String("option")) {
        if (currentName() == n) close(k.start, k.end);
    } else if (n == QLatin1String("optgroup")) {
        // An option directly inside the optgroup ends with no end tag, so </optgroup> can then
        // close the group.
        if (currentName() == QLatin1String("option") && stack_.size() > 1 &&
            el(stack_[stack_.size() - 2]).name == n)
            popImplied(k.start);
        if (currentName() == n) close(k.start, k.end);
    } else if (n == QLatin1String("select") || tableStructure().contains(n) || n == QLatin1String("table")) {
        // </select> ends the list box with its end tag; table end tags end it at their start when
        // in table scope and are then processed again.
        const int s = stackIndexOf(QStringLiteral("select"));
        if (n == QLatin1String("select")) {
            popThrough(s, k.start, k.end);
        } else if (inScope(n, Scope::Table)) {
            popThrough(s, k.start, k.start);
            inBody(k);
        }
    }
}

}  // namespace designer
