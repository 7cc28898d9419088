// analysis_pass_times FILE: the HTML check's passes one by one on a UTF-8 page, each
// with its processor time and the text's length after it, to see where the time goes.
#include <QFile>

#include <cstdio>
#include <ctime>

#include "analysis/cleanup.h"
#include "analysis/html_check.h"
#include "analysis/markup.h"
#include "analysis/text_scan.h"

namespace {

// Processor time of the whole process in milliseconds, not wall-clock time.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double last = 0;

// Prints the time since the last mark. The mark is read again after the printf, so the printing is
// not charged to the next pass.
void report(const char* name, const QString& text)
{
    const double now = cpuMs();
    std::printf("%-22s %8.1f ms  %lld characters\n", name, now - last, static_cast<long long>(text.size()));
    last = cpuMs();
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace CleanupPasses;
    using namespace CheckPasses;
    if (argc != 2) {
        std::fputs("usage: analysis_pass_times FILE\n", stderr);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) return 2;
    // Set before the read, so the first figure includes reading the file as well as decoding it.
    last = cpuMs();
    QString text = QString::fromUtf8(file.readAll());
    report("read and decode", text);
    // Gives the in-place passes an eighth more room, plus 256 characters, before the buffer must
    // grow.
    text.reserve(text.size() + text.size() / 8 + 256);
    TextScan::convertLineBreaksInPlace(text, u"\r\n");
    report("CR LF", text);

    CheckState state;
    state.language = 1;
    ShieldedBlocks shielded;
    // Shielding comes first, so that the passes up to the restore see no comment, script or style
    // content.
    Markup::shieldInPlace(text, shielded);
    report("shield comments, scripts, styles", text);
    trimTagBlanksInPlace(text);
    report("tag blanks", text);
    joinAnchorBlanksInPlace(text);
    report("anchor blanks", text);
    normalizeAllTagsInPlace(text);
    report("normalize tags", text);
    replaceRedundantFormattingInPlace(text);
    report("redundant formatting", text);
    joinLineBreaksInTagsInPlace(text);
    report("breaks in tags", text);
    completeSkeletonInPlace(text);
    report("skeleton", text);
    checkAllPairsInPlace(text, state);
    report("tag pairs", text);
    joinBlanksBetweenBlocksInPlace(text);
    report("blanks between blocks", text);
    alignParagraphsInPlace(text);
    report("paragraph alignment", text);
    // Built once here. From this point on, the passes take the index.
    TextScan::TagIndex index(text);
    report("tag index", text);
    // Rebuilds the index whenever a pass reports a change, so the next pass gets positions in the
    // current text. The rebuild time counts toward that pass's figure.
    auto changed = [&](bool c) {
        if (c) index.build(text);
    };
    // One counter shared by all eleven unwrap calls, so it adds up over them.
    int blanks = 0;
    changed(unwrapEmptyInPlace(text, u"<font", u"</font>", blanks, &index));
    report("unwrap font", text);
    changed(fontToSpanInPlace(text, &index));
    report("font to span", text);
    static const QStringView kUnwrapPairs[][2] = {
        {u"<blockquote", u"</blockquote>"}, {u"<span", u"</span>"}, {u"<strike", u"</strike>"},
        {u"<a href", u"</a>"},              {u"<h1", u"</h1>"},     {u"<h2", u"</h2>"},
        {u"<h3", u"</h3>"},                 {u"<h4", u"</h4>"},     {u"<h5", u"</h5>"},
        {u"<h6", u"</h6>"},
    };
    for (const auto& pair : kUnwrapPairs) changed(unwrapEmptyInPlace(text, pair[0], pair[1], blanks, &index));
    report("unwrap (10 pairs)", text);
    // Shared by all six calls, so what one call sets carries into the next.
    bool seen = false;
    for (QStringView tag : {u"div", u"span", u"table", u"tbody", u"td", u"tr"})
        changed(markNeutralizedInPlace(text, QStringView(tag), seen, &index));
    report("markers (6 tags)", text);
    stampGeneratorInPlace(text, &index);
    report("generator", text);
    // The shielded blocks go back before the problem scan, so the scan sees the original scripts
    // and styles.
    restoreShielded(text, shielded);
    report("restore shielded", text);
    const QList<Finding> problems = FindProblems(text);
    report("problem scan", text);
    std::printf("%lld problems\n", static_cast<long long>(problems.size()));
    return 0;
}
