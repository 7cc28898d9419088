#pragma once

#include <QString>

#include <optional>

// Text logic of the Browser and Designer views: everything that works on strings
// only (no engine, no widget), so it can be tested directly.
namespace designer {

// Case-insensitive search of needle in text from the 1-based position start (1 when
// start <= 0). The needle is cut to its first 150 characters. Returns -1 when text or
// needle is blank, the text is shorter than the needle or start lies past the text's
// end; 0 when not found; otherwise the 1-based position of the hit.
int FindTextNoCase(const QString& needle, const QString& text, int start);

// The source has "<body" and, at or after its first occurrence, "<script" (any case).
bool HasBodyScripts(const QString& source);

// The location name ends in ".htm", ".html", ".txt" or ".xml" (any case).
bool hasPageExtension(const QString& locationName);

// The address begins with "file" (any case): a page of the local file system.
bool isLocalAddress(const QString& url);

// The address box refuses an address that is empty or ends with "." or "w" (any case):
// the untouched "http://www." and its half-typed forms.
bool isRefusedAddress(const QString& address);

// Zoom steps of 0.5, never below 0.5.
double zoomIn(double factor);
double zoomOut(double factor);

// The page's HTML as it goes back into the source: without a generator element on the
// page, "<META content=Tavrino name=GENERATOR>" goes before the first "</HEAD>" (any
// case); a non-blank kept document-type line goes in front, followed by CR LF.
QString composeTakenBackHtml(const QString& html, bool generatorFound, const QString& docTypeLine);

// Takes the temporary border style ("tmpie8style") and every other design aid of ours
// (elements carrying data-tavrino-aid) out of a source text. Returns the text unchanged
// when there is none, so callers may run it on every text that leaves the page.
QString StripBorderStyleFromSource(const QString& text);

// Every line break (CR LF, LF or CR) written as lineBreak.
QString normalizeLineBreaks(const QString& text, const QString& lineBreak);

// Inserts a line break after every ">" outside the head that does not end its line
// already (the head keeps its line breaks).
QString insertLineFeedsOutsideHead(const QString& text, const QString& lineBreak);

// What was selected on the page when the Browser view was left.
struct SelectionMemory {
    QString selectedText;
    QString selectionHtml;
    QString parentHtml;
    int parentIndex = 0;
    int elementCount = 0;
    QString controlHtml;

    void clearAllButText()
    {
        selectionHtml.clear();
        parentHtml.clear();
        parentIndex = 0;
        elementCount = 0;
        controlHtml.clear();
    }
    // Whether placing the editor's caret has anything to go by.
    bool hasSpot() const;
};

struct SourceSpot {
    int start = 0;   // 0-based UTF-16 position in the source
    int length = 0;
};

// Where in the source the spot selected on the page lies: an estimate from the parent
// element's position among the page's elements, refined by searching the parent's,
// the fragment's and the text's beginning. Empty when the memory holds nothing to go by.
// May update memory.parentHtml (a parent shorter than the selection takes the selection).
std::optional<SourceSpot> PlaceEditorCaretSpot(const QString& source, SelectionMemory& memory);

// The file path of a local page address ("file:///C:/a/b.htm#x" -> the local path,
// fragment dropped); empty for an address that is not local.
QString localPathFromAddress(const QString& url);

// Same file name, as the platform compares them (without case on Windows).
bool samePath(const QString& a, const QString& b);

// The file lies in the folder of page or in one below it (both absolute paths, already
// resolved; "." and ".." are taken out first). The page itself counts as inside.
bool isInFolderTreeOf(const QString& file, const QString& page);

// The engine takes a page directly (not from a file) only as an address of at most 2 MB,
// with most characters of the page percent-encoded in it: whether this text fits.
bool fitsDataAddress(const QByteArray& utf8);

// A name a followed link or address may make the document by: ".htm" or ".html" (any case).
bool isHtmlFileName(const QString& path);

}  // namespace designer
