// libFuzzer target: the cleanup and every check pass on arbitrary text. Besides
// crashes and hangs it compares the single-sweep passes with the step-by-step ones.
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "analysis/cleanup.h"
#include "analysis/html_check.h"
#include "analysis/text_scan.h"
#include "reference.h"

namespace {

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
    const int language = data[0] & 1;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QString crlf = TextScan::toCrLf(text);

    expectSame(CleanupPasses::normalizeAllTags(crlf), Reference::normalizeAllTags(crlf), "normalizeAllTags");
    expectSame(CleanupPasses::joinLineBreaksInTags(crlf), Reference::joinLineBreaksInTags(crlf), "joinLineBreaks");
    int fast = 0;
    int slow = 0;
    expectSame(CheckPasses::unwrapEmpty(crlf, u"<span", u"</span>", fast),
               Reference::unwrapEmpty(crlf, QStringLiteral("<span"), QStringLiteral("</span>"), slow), "unwrapEmpty");
    if (fast != slow) std::abort();

    CheckState state;
    state.language = language;
    (void)CheckTagPair(QStringLiteral("<b>"), QStringLiteral("</b>"), crlf, state);
    (void)CheckPasses::fontToSpan(crlf);
    (void)NormalizeTag(crlf);

    const HtmlCheckResult r = RunHtmlCheck(text, language);
    const QList<Finding> problems = FindProblems(r.text);
    for (const Finding& f : problems)
        if (f.position < 0 || f.position + f.length > r.text.size()) std::abort();
    return 0;
}
