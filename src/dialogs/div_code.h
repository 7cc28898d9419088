#pragma once

#include <QString>

// Opening tags of div and span containers, and the style look-ups in a source text.

struct DivSpec {
    bool span = false;  // false: div
    QString id;         // the boxes as typed
    QString cls;
    QString style;
    QString align;
};

struct DivResult {
    QString openTag;   // "<div ...>" or "<span ...>"
    QString closeTag;  // "</div>" or "</span>"
    QString id;        // trimmed, first "#" and then first "." removed: written back to the box
    QString cls;
};

// The first "#" and then the first "." removed (exact case, first occurrence only).
QString StripSelectorMarks(const QString& text);
DivResult DivTag(const DivSpec& in);

// Style boxes preset by the dialog for a new div or span.
QString DefaultDivStyle();
QString DefaultSpanStyle();

// The rule for ".cls" (or "#id" when isId): from the key's first occurrence (exact
// case) through the next "}". Empty when the key or the brace is missing.
QString FindStyleRule(const QString& source, const QString& name, bool isId);
// Every "<style" ... "</style>" block (case-insensitive), each followed by CR LF.
QString CollectStyleBlocks(const QString& source);
