#pragma once

#include <QString>
#include <QStringList>

#include "analysis/text_scan.h"

#include <functional>

// State of one run of the HTML check, shared by the cleanup and the check passes.
struct CheckState {
    int language = 1;        // report language: 0 German, any other value English
    QString CheckReport;     // lines appended by the run, each preceded by CR LF
    bool CheckTagsSeen = false;  // a checked opening tag occurred in the text
};

// The whole cleanup run on the source text of a page (CR LF line breaks): tags in
// lower case with quoted values, void elements closed with " />", redundant
// formatting removed, line breaks inside tags joined, the page skeleton completed,
// unbalanced tag pairs reported and neutralized, a document type ensured. Scripts and
// style sheets are kept out of the tag rewriting.
QString CleanupHtml(QString text, CheckState& state);
// The same run on text itself (its buffer reused, no second copy of a large page).
// index, when given, lends its storage to the tag-pair checks (it holds no valid index
// afterwards).
// passDone, when given, is called after each of its kCleanupPasses passes (a long run
// reports its progress through it).
constexpr int kCleanupPasses = 12;
void CleanupHtmlInPlace(QString& text, CheckState& state, TextScan::TagIndex* index = nullptr,
                        const std::function<void()>& passDone = {});

// The normalized form of the first tag of text ("<" through the first ">"): names and
// unprotected values in lower case, the first ten attribute values in double quotes
// with their case kept. Empty when there is no ">".
QString NormalizeTag(const QString& text);

// Balance check of one tag pair. opening is a tag start such as "<div" (which also
// counts tags with attributes) or a bare tag such as "<b>"; closing is "</div>".
// Unmatched openings are repaired when a closing tag that lost its "<" follows,
// otherwise neutralized ("<div" becomes "<!div"); redundant closings are blanked.
// Report lines go to state.CheckReport.
QString CheckTagPair(const QString& opening, const QString& closing, const QString& text,
                     CheckState& state);

// The separate steps of CleanupHtml, in their order, for tests and benchmarks; each
// "InPlace" form changes the text it is given.
namespace CleanupPasses {
QString documentType(const QString& text);  // first "<!DOCTYPE" through the next ">"
QString protectBlocks(const QString& text, QStringView open, QStringView close,
                      QStringView kind, QStringList& blocks);
QString trimTagBlanks(const QString& text);        // step: "< " and " >", twice
QString normalizeAllTags(const QString& text);     // every tag through NormalizeTag
QString replaceRedundantFormatting(const QString& text);
QString joinLineBreaksInTags(const QString& text);
QString restoreBlocks(const QString& text, QStringView kind, const QStringList& blocks);
QString completeSkeleton(const QString& text);
QString checkAllPairs(const QString& text, CheckState& state);

void protectBlocksInPlace(QString& text, QStringView open, QStringView close, QStringView kind,
                          QStringList& blocks);
void trimTagBlanksInPlace(QString& text);
void joinAnchorBlanksInPlace(QString& text);  // "<a  href", "<a  name": one blank less
void normalizeAllTagsInPlace(QString& text);
void replaceRedundantFormattingInPlace(QString& text);
void joinLineBreaksInTagsInPlace(QString& text);
void restoreBlocksInPlace(QString& text, QStringView kind, const QStringList& blocks);
void completeSkeletonInPlace(QString& text);
void checkAllPairsInPlace(QString& text, CheckState& state, TextScan::TagIndex* index = nullptr);
}  // namespace CleanupPasses
