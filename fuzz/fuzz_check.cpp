// libFuzzer target: the cleanup and every check pass on arbitrary text. Besides
// crashes and hangs it compares the single-sweep passes with the step-by-step ones.
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "analysis/check_report.h"
#include "analysis/cleanup.h"
#include "analysis/html_check.h"
#include "analysis/text_scan.h"
#include "reference.h"

namespace {

// Prints both versions and aborts, so libFuzzer keeps the input as a crash.
void expectSame(const QString& fast, const QString& slow, const char* what)
{
    if (fast == slow) return;
    std::fprintf(stderr, "%s differs:\nfast: %s\nslow: %s\n", what, qPrintable(fast), qPrintable(slow));
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    // The low bit of the first byte picks language 0 or 1 and the remaining bytes are the text;
    // invalid UTF-8 becomes replacement characters.
    const int language = data[0] & 1;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    // The comparisons run on the CRLF form of the text; only the final HtmlCheck gets the text as
    // decoded.
    const QString crlf = TextScan::toCrLf(text);

    expectSame(CleanupPasses::normalizeAllTags(crlf), Reference::normalizeAllTags(crlf), "normalizeAllTags");
    expectSame(CleanupPasses::joinLineBreaksInTags(crlf), Reference::joinLineBreaksInTags(crlf), "joinLineBreaks");
    // The blank counts are compared as well as the texts, after the text check.
    int fast = 0;
    int slow = 0;
    expectSame(CheckPasses::unwrapEmpty(crlf, u"<span", u"</span>", fast),
               Reference::unwrapEmpty(crlf, QStringLiteral("<span"), QStringLiteral("</span>"), slow), "unwrapEmpty");
    if (fast != slow) std::abort();

    expectSame(CleanupPasses::replaceRedundantFormatting(crlf), Reference::replaceRedundantFormatting(crlf),
               "replaceRedundantFormatting");

    // The tag index finds what the plain search finds.
    const TextScan::TagIndex index(crlf);
    // Covers opening and closing tags, open-ended prefixes and "<!div", which a tag search has to
    // tell apart from "<div".
    static const QStringView kPatterns[] = {u"<b>", u"</b>", u"<div", u"</div>", u"<!div", u"<a ", u"<body",
                                            u"<font", u"</font>", u"<span", u"<tr"};
    for (QStringView pattern : kPatterns) {
        for (const bool matchCase : {false, true}) {
            QList<qsizetype> plain;
            // The plain search restarts one unit after each hit, so the list holds every start
            // position, overlapping ones included.
            for (qsizetype p = TextOps::find(crlf, pattern, 0, matchCase); p >= 0;
                 p = TextOps::find(crlf, pattern, p + 1, matchCase))
                plain.append(p);
            QList<qsizetype> indexed;
            index.occurrences(crlf, pattern, indexed, matchCase);
            if (plain != indexed) std::abort();
            // The start offset is size % 97, 0 to 96, so inputs of different lengths probe find
            // from different places, including offsets past the end of short texts.
            const qsizetype from = qsizetype(size % 97);
            if (index.find(crlf, pattern, from, matchCase) != TextOps::find(crlf, pattern, from, matchCase))
                std::abort();
        }
    }
    // The passes give the same with the index as without it.
    {
        // a goes through the index and b through the plain search; each pass starts again from a
        // fresh copy of crlf, the text the index was built from.
        QString a = crlf;
        QString b = crlf;
        int countA = 0;
        int countB = 0;
        CheckPasses::unwrapEmptyInPlace(a, u"<span", u"</span>", countA, &index);
        CheckPasses::unwrapEmptyInPlace(b, u"<span", u"</span>", countB);
        expectSame(a, b, "unwrapEmpty with index");
        if (countA != countB) std::abort();
        a = crlf;
        b = crlf;
        CheckPasses::fontToSpanInPlace(a, &index);
        CheckPasses::fontToSpanInPlace(b);
        expectSame(a, b, "fontToSpan with index");
        a = crlf;
        b = crlf;
        bool seenA = false;
        bool seenB = false;
        CheckPasses::markNeutralizedInPlace(a, u"div", seenA, &index);
        CheckPasses::markNeutralizedInPlace(b, u"div", seenB);
        expectSame(a, b, "markNeutralized with index");
        if (seenA != seenB) std::abort();
        a = crlf;
        b = crlf;
        CheckPasses::stampGeneratorInPlace(a, &index);
        CheckPasses::stampGeneratorInPlace(b);
        expectSame(a, b, "stampGenerator with index");
    }

    // These results are dropped: the calls are checked only for crashes and hangs.
    CheckState state;
    state.language = language;
    (void)CheckTagPair(QStringLiteral("<b>"), QStringLiteral("</b>"), crlf, state);
    (void)CheckPasses::fontToSpan(crlf);
    (void)NormalizeTag(crlf);

    const HtmlCheckResult r = RunHtmlCheck(text, language);
    const QList<Finding> problems = FindProblems(r.text);
    // Every finding has to lie wholly inside the checked text.
    for (const Finding& f : problems)
        if (f.position < 0 || f.position + f.length > r.text.size()) std::abort();
    // The report's running line and column count against counting each from the start.
    expectSame(findingLines(QStringLiteral("p"), r.text, problems),
               Reference::findingLines(QStringLiteral("p"), r.text, problems), "findingLines");
    (void)reportNamesProblem(r, problems, language);
    return 0;
}
