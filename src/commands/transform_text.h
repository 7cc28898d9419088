#pragma once

#include <QString>

#include "commands/format_text.h"
#include "text/text_ops.h"

// Text logic of the text transformations. Whole-text functions run in one pass
// over the text (or a fixed number of passes), so a large page takes time in
// proportion to its length.

// The head block: from the first "<head" to the end of the first "</head>" after it
// (letters in any case); start -1 when there is none.
struct HeadSpan {
    qsizetype start = -1;
    qsizetype length = 0;
    bool found() const { return start >= 0; }
};
HeadSpan findHead(const QString& text);
// text with its head block (when it has one) replaced by head; unchanged otherwise.
QString putHeadBack(const QString& text, const QString& head);

// Every eol removed, then every run of blanks shortened as six passes of "two blanks
// become one" would leave it.
QString JoinLines(const QString& text, const QString& eol = kCrLf);
// Every ">" followed by eol.
QString BreakAfterTags(const QString& text, const QString& eol = kCrLf);
// Insert line feeds: BreakAfterTags with the head block kept as it was.
QString InsertLineFeeds(const QString& text, const QString& eol = kCrLf);

// Remove hyphenation from the first "<body" on (the whole text when there is none).
// A hyphen goes when a lowercase ASCII letter follows it, it does not lie inside a
// tag or brace block, and it is no exception ("-to-", "-of-", "Know-how", "the-art"
// around it, or "www." shortly before it). count receives the number deleted.
QString RemoveHyphenation(const QString& text, int* count);

// ASCII letters only; every other character stays.
inline QString UpperToLower(const QString& text) { return TextOps::asciiLower(text); }
inline QString LowerToUpper(const QString& text) { return TextOps::asciiUpper(text); }

// €, ©, ®, Ä, Ü, Ö, ä, ü, ö and ß replaced by their named entities.
QString ReplaceSpecialChars(const QString& text);

// "&#" + the code of the first UTF-16 unit + ";"; empty for an empty selection.
QString CharacterCode(const QString& selection);

// The trimmed selection as a JavaScript string expression: each line quoted in
// single quotes, "+" after every line but the last and ";" after the last, joined
// with eol. Empty when the trimmed selection is empty (the command does nothing).
QString JavaScriptString(const QString& selection, const QString& eol = kCrLf);

// "<!-- " + selection + " -->".
QString CommentText(const QString& selection);
// The first "<!-- " and then the first " -->" removed.
QString RemoveCommentText(const QString& selection);
// The script block that replaces the selection.
QString ScriptBlockText(const QString& eol = kCrLf);

#include "document/script_store.h"

// Remove line feeds over the whole text: the head block and the script elements
// keep their line breaks, everything else ends on one line (JoinLines). Scripts are
// protected through the store while the lines are joined; when the store already
// holds saved scripts, they stay saved and only the scripts still in the text are
// taken out and put back. saved receives what the protecting save did.
QString RemoveLineFeeds(const QString& text, ScriptStore& store, const QString& eol = kCrLf,
                        SaveScriptsResult* saved = nullptr);
