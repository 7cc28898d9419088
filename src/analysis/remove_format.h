#pragma once

#include <QString>

// Removing character formatting around the caret in the source text.

struct ElementRange {
    qsizetype start = 0;   // 0-based index of the element's "<"
    qsizetype length = 0;  // through its closing tag's ">"
};

// The element around a caret: from the nearest "<" before the selection start
// (selStart = number of characters before the selection) to the first closing tag
// behind it, or the second one when the same three-character tag start occurs twice
// or more on the way. Empty result (length 0) when there is none.
ElementRange EnclosingElement(const QString& text, qsizetype selStart);

// The selected text without b, i, u, strike, sub, sup, strong, em and h1..h6 tags,
// and without font tags, paragraphs with a style or class attribute, and span tags
// (the closing tags of those go too; the text between stays).
QString StripFormatting(const QString& selected);

// Every tag that starts with opening removed up to its ">", the text around it kept.
QString RemoveOpeningTags(const QString& text, QStringView opening);

struct RemoveFormatResult {
    ElementRange element;  // what was selected (length 0: nothing found)
    bool changed = false;  // the element lost formatting
    QString text;          // the whole text afterwards
    QString stripped;      // the element's new text
};

// Both steps on the editor's text: find the element, strip it.
RemoveFormatResult RemoveFormatting(const QString& text, qsizetype selStart);
