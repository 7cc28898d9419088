// The cleanup steps that take out blanks and line breaks around and inside tags. Each
// decides on the text as it is (a blank between two inline elements shows, one in front
// of a "<" that is not a tag is text) and then makes its changes in one sweep.
#include "analysis/cleanup.h"

#include <vector>

#include "analysis/markup.h"
#include "analysis/text_scan.h"

using namespace TextOps;
using namespace TextScan;

namespace CleanupPasses {

namespace {

// Whether a known element's name follows at i, after blanks and an optional "/".
bool knownTagAt(QStringView text, qsizetype i)
{
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ') ++i;
    if (i < n && text[i] == u'/') ++i;
    qsizetype e = i;
    while (e < n && Markup::isNameChar(text[e])) ++e;
    return e > i && Markup::isKnownElement(text.mid(i, e - i));
}

}  // namespace

// " >" is joined only where the ">" ends the tag of a known element, so that "a > b"
// keeps its blank. "< " stays: a browser shows "< b>" as text, so joining it would turn
// shown text into a tag.
void trimTagBlanksInPlace(QString& text)
{
    std::vector<Edit> edits;
    const QStringView t(text);
    // The search jumps between the brackets, which are far fewer than the blanks.
    for (qsizetype g = t.indexOf(u'>'); g >= 0; g = t.indexOf(u'>', g + 1)) {
        if (g == 0 || t[g - 1] != u' ') continue;
        qsizetype s = g - 1;
        while (s > 0 && t[s - 1] == u' ') --s;
        qsizetype lt = s - 1;
        while (lt >= 0 && t[lt] != u'<' && t[lt] != u'>') --lt;
        if (lt >= 0 && t[lt] == u'<' && Markup::startsTag(t, lt) && knownTagAt(t, lt + 1) &&
            Markup::tagEnd(t, lt) == g)
            edits.push_back({s, g - s, QString()});
    }
    applyEditsInPlace(text, edits);
}

QString trimTagBlanks(const QString& text)
{
    QString t = text;
    trimTagBlanksInPlace(t);
    return t;
}

// A CR LF becomes a blank when it sits inside a tag: a "<" that starts a tag comes
// after the last ">" in front of it, and the next ">" comes before the next "<" (or
// no ">" follows at all). Directly in front of the ">" it is dropped. A line break in
// text, also the last one of the file, stays.
void joinLineBreaksInTagsInPlace(QString& text)
{
    const QStringView in(text);
    const QChar* d = in.data();
    qsizetype nextGt = -2;  // cached positions; -2 = not looked up yet, -1 = none left
    qsizetype nextLt = -2;
    // The nearest "<" or ">" in front of a position, remembered for the stretch scanned.
    qsizetype scannedTo = 0;
    qsizetype lastBracket = -1;
    auto bracketBefore = [&](qsizetype c) {
        for (qsizetype i = c - 1; i >= scannedTo; --i) {
            if (d[i] == u'<' || d[i] == u'>') {
                lastBracket = i;
                break;
            }
        }
        scannedTo = c;
        return lastBracket;
    };
    // The breaks to join, decided on the text as it is: a position for a blank, its
    // complement (below 0) for a break dropped in front of a ">".
    std::vector<qsizetype> joins;
    for (qsizetype c = findCS(in, u"\r\n"); c >= 0; c = findCS(in, u"\r\n", c + 2)) {
        if (nextGt != -1 && nextGt < c) nextGt = in.indexOf(u'>', c);
        if (nextLt != -1 && nextLt < c) nextLt = in.indexOf(u'<', c);
        const bool beforeTagEnd = nextGt < 0 || (nextLt >= 0 && nextGt < nextLt);
        if (!beforeTagEnd) continue;
        const qsizetype lt = bracketBefore(c);
        if (lt < 0 || d[lt] != u'<' || !Markup::startsTag(in, lt)) continue;
        // Right in front of the tag's ">" the break goes without a blank ("</a\r\n>"
        // becomes "</a>", which the tag-pair check counts).
        joins.push_back(c + 2 < in.size() && in[c + 2] == u'>' ? ~c : c);
        // The character behind a joined break is not looked at again.
        c += 1;
    }
    if (joins.empty()) return;
    Rewriter rw(text, joins.front() < 0 ? ~joins.front() : joins.front(), 0);
    for (const qsizetype j : joins) {
        const qsizetype c = j < 0 ? ~j : j;
        rw.copyTo(c);
        if (j >= 0) rw.put(u' ');
        rw.skipTo(c + 2);
    }
    rw.finish();
}

QString joinLineBreaksInTags(const QString& text)
{
    QString t = text;
    joinLineBreaksInTagsInPlace(t);
    return t;
}

namespace {

enum class Side { Block, Inline, Text };

// What stands on the left of the ">" at gt: a block, an inline element or text. A
// comment counts as what stands on its other side across white space.
Side leftOf(QStringView text, qsizetype gt)
{
    while (true) {
        if (gt < 0) return Side::Block;  // the start of the text
        if (text[gt] != u'>' || !Markup::closesTag(text, gt)) return Side::Text;
        const qsizetype lt = text.lastIndexOf(u'<', gt);
        if (!(matchesAt(text, lt, u"<!--", true) && gt >= lt + 4 && text[gt - 1] == u'-' &&
              text[gt - 2] == u'-'))
            return Markup::isBlockElement(Markup::tagName(text, lt)) ? Side::Block : Side::Inline;
        gt = lt - 1;
        while (gt >= 0 && Markup::isSpace(text[gt])) --gt;
    }
}

// What stands on the right of the "<" at lt, likewise.
Side rightOf(QStringView text, qsizetype lt)
{
    while (true) {
        if (lt >= text.size()) return Side::Block;  // the end of the text
        if (text[lt] != u'<' || !Markup::startsTag(text, lt)) return Side::Text;
        if (!matchesAt(text, lt, u"<!--", true))
            return Markup::isBlockElement(Markup::tagName(text, lt)) ? Side::Block : Side::Inline;
        const qsizetype end = findCS(text, u"-->", lt + 4);
        if (end < 0) return Side::Text;
        lt = end + 3;
        while (lt < text.size() && Markup::isSpace(text[lt])) ++lt;
    }
}

}  // namespace

// "> <" loses its blank only between two blocks (or the tags of the head), across
// comments standing there; next to an inline element or text the blank shows.
void joinBlanksBetweenBlocksInPlace(QString& text)
{
    std::vector<Edit> edits;
    const QStringView t(text);
    for (qsizetype p = findCS(t, u"> <"); p >= 0; p = findCS(t, u"> <", p + 2)) {
        if (leftOf(t, p) == Side::Block && rightOf(t, p + 2) == Side::Block) edits.push_back({p + 1, 1, QString()});
    }
    applyEditsInPlace(text, edits);
}

QString joinBlanksBetweenBlocks(const QString& text)
{
    QString t = text;
    joinBlanksBetweenBlocksInPlace(t);
    return t;
}

}  // namespace CleanupPasses
