#pragma once

#include <QString>
#include <QStringList>

#include "analysis/markup.h"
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
// unbalanced tag pairs reported and neutralized, blanks between blocks taken out, a
// document type ensured. What a reader sees stays as it was: comments, scripts and
// style sheets are kept out of every step, text that only looks like a tag ("a < b")
// is left alone, and the last line break of the text stays.
QString CleanupHtml(QString text, CheckState& state);

// The same run on text itself (its buffer reused, no second copy of a large page).
// index, when given, lends its storage to the tag-pair checks (it holds no valid index
// afterwards). kept, when given, receives the comments, scripts and style sheets, which
// then stay in the text as markers (for passes that follow and must not touch them
// either; restoreShielded puts them back). passDone, when given, is called after each
// of its kCleanupPasses passes (a long run reports its progress through it).
constexpr int kCleanupPasses = 10;
void CleanupHtmlInPlace(QString& text, CheckState& state, TextScan::TagIndex* index = nullptr,
                        ShieldedBlocks* kept = nullptr, const std::function<void()>& passDone = {});
// Every marker replaced by its block again; blocks is emptied.
void restoreShielded(QString& text, ShieldedBlocks& blocks);

// The normalized form of the first tag of text ("<" through its ">", which may follow
// a ">" inside a quoted value): names in lower case, every attribute value in double
// quotes with its case kept. Empty when there is no ">".
QString NormalizeTag(const QString& text);

// Balance check of one tag pair. opening is a tag start such as "<div" or a tag such as
// "<b>" (each also counts the tag with attributes); closing is "</div>".
// Unmatched openings are repaired when a closing tag that lost its "<" follows,
// otherwise neutralized ("<div" becomes "<!div"); redundant closings are removed.
// Report lines go to state.CheckReport.
QString CheckTagPair(const QString& opening, const QString& closing, const QString& text,
                     CheckState& state);

// The separate steps of CleanupHtml, in their order, for tests and benchmarks; each
// "InPlace" form changes the text it is given.
namespace CleanupPasses {
QString documentType(const QString& text);  // first "<!DOCTYPE" through the next ">"
QString trimTagBlanks(const QString& text);  // "< " and " >" where they make a known tag
QString normalizeAllTags(const QString& text);     // every tag through NormalizeTag
QString replaceRedundantFormatting(const QString& text);
QString joinLineBreaksInTags(const QString& text);
QString restoreBlocks(const QString& text, QStringView kind, const QStringList& blocks);
QString completeSkeleton(const QString& text);
QString checkAllPairs(const QString& text, CheckState& state);
QString joinBlanksBetweenBlocks(const QString& text);  // "> <" between blocks

void trimTagBlanksInPlace(QString& text);
void joinAnchorBlanksInPlace(QString& text);  // "<a  href", "<a  name": one blank less
void normalizeAllTagsInPlace(QString& text);
void replaceRedundantFormattingInPlace(QString& text);
void joinLineBreaksInTagsInPlace(QString& text);
void restoreBlocksInPlace(QString& text, QStringView kind, const QStringList& blocks);
void completeSkeletonInPlace(QString& text);
void checkAllPairsInPlace(QString& text, CheckState& state, TextScan::TagIndex* index = nullptr);
void joinBlanksBetweenBlocksInPlace(QString& text);

// The rules of the redundant formatting one at a time, in their order (true when the
// rule changed the text).
int redundantRuleCount();
bool applyRedundantRule(QString& text, int rule);

bool endsWithLineBreak(QStringView text);
// A line break appended when the text had one at its end before and has none now.
void keepLastLineBreak(QString& text, bool hadOne);
}  // namespace CleanupPasses
