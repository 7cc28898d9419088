#pragma once

#include <QList>
#include <QString>

#include "analysis/cleanup.h"
#include "analysis/text_scan.h"

// One remaining problem in the checked text: a neutralized tag such as "<!/div>" or
// "<!b>" (the pattern "<![/a-z]*>"). 0-based UTF-16 position and length.
struct Finding {
    qsizetype position = 0;
    qsizetype length = 0;
};

// Every problem marker of text, in text order.
QList<Finding> FindProblems(const QString& text);

// What one run of the HTML check produces.
struct HtmlCheckResult {
    QString text;          // the checked text, with the line breaks of the input
    QString report;        // the message shown at the end of the run
    bool tagsSeen = false;  // CheckTagsSeen
    int blankCount = 0;    // empty elements unwrapped
    bool fontLeft = false;  // a "<font" is still in the text
    // The run ends with a problem scan: checked tags occurred and the report says more
    // than that the check finished.
    bool scanProblems = false;
};

// The whole HTML check on a page's source text: the cleanup, paragraph alignment and
// font elements to CSS, empty elements unwrapped, neutralized tags turned into
// problem markers, the generator element, and the report. language: 0 German, any
// other value English. Comments, scripts and style sheets come back exactly as they
// were, and so does a line break at the end of the text. The passes work on CR LF
// breaks; the result gets the input's own line-break style back (CR LF when it has
// none). progress, when given, hears the share done (0..100) after each pass.
HtmlCheckResult RunHtmlCheck(QString source, int language, const std::function<void(int percent)>& progress = {});

// The check's own passes, in their order, for tests and benchmarks (CR LF text).
namespace CheckPasses {
QString alignParagraphs(const QString& text);
// Unwraps elements whose content is only blanks, "&nbsp;", "<br>", "<br />" and line
// breaks, unless they carry an id or name (anchors); adds the number unwrapped to
// blankCount.
QString unwrapEmpty(const QString& text, QStringView opening, QStringView closing, int& blankCount);
QString fontToSpan(const QString& text);
// The CSS of the attribute text of a font element ('face="Arial" size="3"').
QString fontCss(const QString& attributes);
// Turns the neutralized openings "<!" + tag behind the first "<body" into normal tags
// followed by the problem marker "<!/" + tag + ">"; sets tagsSeen when there was one.
QString markNeutralized(const QString& text, QStringView tag, bool& tagsSeen);
QString stampGenerator(const QString& text);

// The same passes on the text itself; true when they changed it (markNeutralizedInPlace:
// other than by dropping trailing blanks, which leaves an index usable). index, when
// given, is a tag index of the text as it is and serves the searches for tags.
void alignParagraphsInPlace(QString& text);
bool unwrapEmptyInPlace(QString& text, QStringView opening, QStringView closing, int& blankCount,
                        const TextScan::TagIndex* index = nullptr);
bool fontToSpanInPlace(QString& text, const TextScan::TagIndex* index = nullptr);
bool markNeutralizedInPlace(QString& text, QStringView tag, bool& tagsSeen,
                            const TextScan::TagIndex* index = nullptr);
void stampGeneratorInPlace(QString& text, const TextScan::TagIndex* index = nullptr);
// Whether a start tag (from "<" through ">") has a name attribute whose value is
// "generator" in any letter case, wherever it stands among the attributes.
bool namesGenerator(QStringView tag);
}  // namespace CheckPasses

// The product name written into the generator element.
inline constexpr const char16_t* kGeneratorName = u"Tavrino";

// Texts of the check that live outside the message table (0 German, else English).
QString checkText(int which, int language);
enum CheckTextKey {
    TextFontDeprecated,   // "<font tag is deprecated!" CR LF "Use CSS instead!"
    TextBlankTagsRemoved,
    TextNoProblems,
    TextProblemsFound,    // follows the count
    TextNoFurtherErrors,
};
