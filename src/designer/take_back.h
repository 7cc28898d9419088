#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Taking the Designer's changes back into the source: the source stays the record and
// only the spots the user changed are written again, in the engine's serialization.
namespace designer {

// The source as the engine gets it for design mode: code that is not HTML (processing
// instructions, template blocks, downlevel conditional comments) is replaced by inert
// placeholders, so the engine can neither rewrite nor move it.
struct DesignText {
    QString text;
    QStringList pieces;
};
DesignText makeDesignText(const QString& source);
// Puts the pieces back for their placeholders (also where the engine serialized one as
// an attribute).
QString restorePieces(const QString& text, const QStringList& pieces);

// One change on the page, named by the element's place in the page as it was loaded:
// the indexes among element children from the html element down.
struct PageEdit {
    enum class Kind {
        StartTag,  // the element's start tag (its attributes changed)
        Run,       // the nodes between two of the element's original children
        Content,   // everything inside the element
    };
    Kind kind = Kind::Run;
    QList<int> path;
    QStringList tags;      // element names from the html element down to the element
    int childCount = -1;   // Run: the element's original number of element children
    int after = -1;        // Run: original index of the child before the nodes (-1: none)
    int before = 0;        // Run: original index of the child after the nodes (childCount: none)
    QString html;          // the new serialization
};

class SourceMap;

// Asks the page for the content (inner HTML) of the elements at these paths.
using ContentFetcher = std::function<std::optional<QStringList>(const QList<QList<int>>&)>;

// Splices the edits into the design text, whose map is given (it is made once, when the
// page is loaded for design). An edit that does not map cleanly onto the source is
// widened to the nearest enclosing element that does, whose whole content then comes
// from fetch. New text gets the document's line break. Empty when fetch fails.
std::optional<QString> spliceEdits(const QString& designText, const SourceMap& map, const QList<PageEdit>& edits,
                                   const ContentFetcher& fetch, const QString& lineBreak);

// A page kept as Windows-1252 text (every byte as it is) that declares another charset
// (windows-1251, ISO-8859-2, KOI8-R, Shift_JIS, ...): the Designer shows and edits it in
// that charset, and what comes back is the same bytes again outside the changes.
class PageCharset {
public:
    // Empty when the page declares no other charset, the charset is unknown, or it would
    // not give back every byte of the file as it is.
    static std::optional<PageCharset> of(const QString& ansiText);
    QString toPage(const QString& ansiText) const;
    // Characters the charset cannot hold become numeric character references.
    QString fromPage(const QString& pageText) const;
    const QByteArray& name() const { return name_; }

private:
    QByteArray name_;
};

// Puts "<META content=Tavrino name=GENERATOR>" in front of the head's end: on a line of
// its own before the line of "</head>" when that tag begins its line, otherwise right
// before the tag; where the source has no "</head>", where the head implicitly ends.
QString insertGeneratorElement(const QString& source, const QString& lineBreak);
// The page's own generator element (a META named "generator" in any letter case, its
// attributes in any order) gets the content "Tavrino" in place; a page without one gets
// the element above.
QString stampGeneratorElement(const QString& source, const QString& lineBreak);

}  // namespace designer
