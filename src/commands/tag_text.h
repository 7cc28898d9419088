#pragma once

#include <QString>

// Small text helpers on tags, shared by the formatting commands and other folders.

// The first tag-like piece of a text: from the first "<" (or from the start when
// there is none) up to and including the first ">". Empty when there is no ">" or
// when the first ">" comes before the first "<".
//   FirstTag("x <b>y</b>") == "<b>", FirstTag("abc>def") == "abc>", FirstTag("a>b<c>") == "".
QString FirstTag(const QString& text);

// The text on one line: every CR, LF and tab removed, then six passes that each
// replace every two blanks by one. A run of up to 64 blanks ends as one blank; a
// longer run keeps more than one (each pass halves it, rounding up).
QString FlattenWhitespace(const QString& text);
