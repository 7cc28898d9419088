#pragma once

#include <QString>

// The five source rules of the search-engine check. How the page is measured:
//   title       = the text of the first title element, entities decoded, white space
//                 collapsed to single blanks and trimmed;
//   page text   = the visible text of the body: no tags, no script, style, head or
//                 comment content; entities decoded; block-level tags (p, div, br, td,
//                 li, headings, ...) count as a blank between words; white space
//                 collapsed and trimmed. Without a body element the text behind the
//                 head counts;
//   description = the content of the meta element named "description" (name in any
//                 letter case), decoded and collapsed like the title;
//   keywords    = present when a meta element named "keywords" has non-blank content.
// Lengths are characters as a reader counts them (a surrogate pair is one).
struct SeoMeasures {
    qsizetype titleLength = 0;
    qsizetype textLength = 0;
    bool hasDescription = false;
    qsizetype descriptionLength = 0;
    bool hasKeywords = false;
};

// Which rules are met: title 30 to 66 characters, text more than 500, a description
// element, description 130 to 160 characters, keywords present.
struct SeoRules {
    bool title = false;
    bool text = false;
    bool description = false;
    bool descriptionLength = false;
    bool keywords = false;
    int count() const { return int(title) + int(text) + int(description) + int(descriptionLength) + int(keywords); }
};

SeoMeasures MeasureSeo(const QString& html);
SeoRules EvaluateSeo(const SeoMeasures& m);
// 14 per rule met, 100 for all seven (anything above 95).
int SeoScore(int rulesMet);

QString DecodeEntities(QStringView text);
// Runs of white space (also no-break spaces) become one blank; the ends are trimmed.
QString CollapseWhitespace(QStringView text);
QString TitleText(const QString& html);
QString VisibleBodyText(const QString& html);

// "Create META Tags": the description and keywords meta elements that the page lacks
// (by name, whatever their content) inserted with empty content in front of
// "</head>" (or behind the head's opening tag, or at the start when there is no
// head). caret: inside the content of the first inserted element, or of the first
// existing one with empty content when nothing was missing; -1 when there is none.
struct MetaInsertion {
    QString text;
    qsizetype caret = -1;
    bool inserted = false;
};
MetaInsertion InsertMissingMetaTags(const QString& html, const QString& lineBreak);
