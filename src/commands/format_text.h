#pragma once

#include <QString>

#include <optional>

#include "text/text_ops.h"

// Text logic of the tag formatting commands. The commands replace the editor's
// selection by what these functions return. eol is the document's line break
// (CR LF for new documents); it is what a list item is split on and joined with.

inline const QString kCrLf = QStringLiteral("\r\n");

// Opening tags of the list commands.
inline const QString kUnorderedListOpen = QStringLiteral("<ul type=\"disc\">");
inline const QString kOrderedListOpen = QStringLiteral("<ol type=\"1\">");

// The list toggle. A selection that contains "<li>" (any case) loses its list tags:
// every <li> and </li>, every copy of its first tag when that is a <ul or <ol tag,
// and the matching closing tags; which list is taken apart follows the selection's
// first tag, not the command. Any other selection becomes a list: one item per line,
// items from empty lines and a trailing line break dropped, every run of blanks
// shortened to one.
QString ListToggle(const QString& selection, bool ordered, const QString& eol = kCrLf);

// Outdent: the selection flattened (FlattenWhitespace) and trimmed, with the first
// <p style=...> ... </p> or <blockquote ...> ... </blockquote> pair removed. Empty
// optional when the selection holds neither "<p style" nor "<blockquote": the command
// then changes nothing.
std::optional<QString> OutdentText(const QString& selection);

// Removes the first occurrence of what (ASCII letters compared without case); true when found.
bool removeFirstNoCase(QString& text, const QString& what);
