#pragma once

#include <QString>

#include <optional>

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

// QString helpers with ASCII-only case folding, used by the commands of this folder.
QString asciiLower(const QString& text);
QString asciiUpper(const QString& text);
// Removes the first occurrence of what (ASCII letters compared without case); true when found.
bool removeFirstNoCase(QString& text, const QString& what);
// Every occurrence of what replaced by with, in one pass.
QString replaceAllNoCase(const QString& text, const QString& what, const QString& with);
QString replaceAllExact(const QString& text, const QString& what, const QString& with);
// Blanks and control characters (code <= 32) cut from both ends.
QString trimControls(const QString& text);
