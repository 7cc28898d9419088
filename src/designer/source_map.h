#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

// Where the elements of a page lie in its source text. The tree follows the rules by
// which the browser engine builds its document (implied html, head, body and tbody,
// optional end tags, void elements, raw text, reopened formatting elements), so that
// an element the page script names by its position among its siblings can be found
// in the source. Where the engine's error recovery moves content in ways the map does
// not follow, the elements concerned are marked unclean, and whoever uses the map
// goes up to an element that is clean.
namespace designer {

struct SourceElement {
    QString name;                 // lower case
    int parent = -1;
    QList<int> children;          // element children, in order
    qsizetype start = 0;          // where the start tag begins (implied: where it was supplied)
    qsizetype contentStart = 0;   // after the start tag
    qsizetype contentEnd = -1;    // where the content ends: the end tag or what closed the element
    qsizetype end = -1;           // after the end tag
    bool clean = true;            // the range holds exactly the element's content
    bool childrenClean = true;    // the element children are the engine's
    bool rawText = false;         // content is not markup (script, style, textarea, ...)
    bool dropsFirstNewline = false;  // pre, listing, textarea: the parser drops a newline right after the start tag
};

class SourceMap {
public:
    // quirks: the engine shows the page in quirks mode (a table then stays inside a p).
    SourceMap(QStringView text, bool quirks);

    const std::vector<SourceElement>& elements() const { return elements_; }
    const SourceElement& at(int i) const { return elements_[size_t(i)]; }
    int html() const { return 0; }
    int head() const { return head_; }
    int body() const { return body_; }
    // Whitespace the parser puts at the end of the body although it stands after the body's end tag.
    const QString& bodyTail() const { return bodyTail_; }
    // Tokens the parser drops without a trace in the tree (a stray doctype or end tag, a
    // second html or body start tag without attributes), as [start, end) in text order.
    const std::vector<std::pair<qsizetype, qsizetype>>& ignored() const { return ignored_; }

    // The element that an index path from the html element names, with the names along
    // the way checked (case-insensitive). Returns the element and sets reached to the
    // number of path steps that matched; on a mismatch or an unclean element on the way
    // the result is the deepest element reached.
    int resolve(const QList<int>& path, const QStringList& tags, int* reached) const;
    // The element itself when clean, otherwise its nearest clean ancestor; the body or
    // the head when no ancestor below the html element is clean.
    int cleanAncestor(int element) const;

private:
    friend class SourceMapBuilder;
    std::vector<SourceElement> elements_;
    int head_ = -1;
    int body_ = -1;
    QString bodyTail_;
    std::vector<std::pair<qsizetype, qsizetype>> ignored_;
};

}  // namespace designer
