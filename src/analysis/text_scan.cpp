#include "analysis/text_scan.h"

#include "document/text_file.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace TextScan {

using namespace TextOps;

Rewriter::Rewriter(QString& text, qsizetype firstChange, qsizetype growth) : text_(text)
{
    n_ = text.size();
    cur_ = w_ = firstChange;
    growth = std::max<qsizetype>(growth, 0);
    // The spare room sits between the result and the input: the input behind the first
    // change moves back by growth (a pass that only shrinks the text moves nothing).
    if (text.capacity() < n_ + growth) text.reserve(n_ + growth);
    text.resize(n_ + growth);  // detaches when shared; otherwise the same buffer
    buf_ = text.data();
    offset_ = growth;
    if (offset_ > 0 && n_ > firstChange)
        std::memmove(buf_ + offset_ + firstChange, buf_ + firstChange, size_t(n_ - firstChange) * sizeof(QChar));
    in_ = QStringView(buf_ + offset_, n_);
}

void Rewriter::copyTo(qsizetype pos)
{
    if (pos <= cur_) return;
    if (buf_ + w_ != in_.data() + cur_)
        std::memmove(buf_ + w_, in_.data() + cur_, size_t(pos - cur_) * sizeof(QChar));
    w_ += pos - cur_;
    cur_ = pos;
}

void Rewriter::makeRoom(qsizetype len)
{
    // The result would overwrite input not read yet: more spare room in front of the
    // rest of the input (the buffer grows in place where the allocator can).
    const qsizetype rest = n_ - cur_;
    const qsizetype spare = std::max(len, n_ / 8) + 64;
    const qsizetype size = text_.size() + spare;
    if (text_.capacity() < size) text_.reserve(size);
    text_.resize(size);
    buf_ = text_.data();
    std::memmove(buf_ + offset_ + spare + cur_, buf_ + offset_ + cur_, size_t(rest) * sizeof(QChar));
    offset_ += spare;
    in_ = QStringView(buf_ + offset_, n_);
}

void Rewriter::put(QStringView s)
{
    const qsizetype len = s.size();
    if (len == 0) return;
    if (w_ + len > offset_ + cur_) makeRoom(len);
    std::memcpy(buf_ + w_, s.data(), size_t(len) * sizeof(QChar));
    w_ += len;
}

void Rewriter::finish()
{
    copyTo(n_);
    text_.resize(w_);
}

void TagIndex::clear()
{
    built_ = usable_ = false;
    for (const int g : used_) groups_[size_t(g)].clear();  // the storage stays for the next build
    used_.clear();
}

namespace {

// Calls take(p) for every "<" at p < last, in text order.
template <typename Take>
void forEachLessThan(const char16_t* d, qsizetype last, Take take)
{
    qsizetype p = 0;
#if defined(__SSE2__)
    // Eight characters at a time: most of a page is not "<".
    const __m128i lt = _mm_set1_epi16(short(u'<'));
    for (; p + 8 <= last; p += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + p));
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(chunk, lt)));
        while (mask != 0) {
            const int bit = __builtin_ctz(mask);
            take(p + bit / 2);
            mask &= ~(3u << bit);
        }
    }
#endif
    for (; p < last; ++p)
        if (d[p] == u'<') take(p);
}

}  // namespace

void TagIndex::build(QStringView text)
{
    clear();
    built_ = true;
    const qsizetype n = text.size();
    if (n > qsizetype(UINT32_MAX)) return;  // such texts are searched directly
    usable_ = true;
    if (groups_.empty()) groups_.resize(kBuckets);
    const char16_t* d = text.utf16();
    forEachLessThan(d, n - 2, [&](qsizetype p) {  // a "<" needs two characters behind it
        const int key = keyOf(text[p + 1], text[p + 2]);
        std::vector<Entry>& group = groups_[size_t(key)];
        if (group.empty()) used_.push_back(key);
        quint32 tail = 0;
        for (qsizetype k = kTailFrom; k < kTailTo; ++k) {
            // Past the end 0xff, outside ASCII 0x80: neither equals a character of a pattern.
            quint32 b = 0xff;
            if (p + k < n) {
                const char16_t u = asciiLower(d[p + k]);
                b = u < 128 ? u : 0x80;
            }
            tail |= b << (8 * (k - kTailFrom));
        }
        group.push_back({quint32(p), tail});
    });
}

bool TagIndex::covers(QStringView pattern) const
{
    return usable_ && pattern.size() >= 3 && pattern[0] == u'<' && pattern[1].unicode() < 128 &&
           pattern[2].unicode() < 128;
}

namespace {

bool isNameByte(char16_t u)
{
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-' ||
           u == u'_' || u == u':';
}

}  // namespace

bool TagIndex::matches(QStringView text, const Entry& e, QStringView pattern, bool matchCase) const
{
    // The "<" and the two characters of the group are known; the next four are held.
    if (!matchCase) {
        const qsizetype held = std::min<qsizetype>(pattern.size(), kTailTo);
        for (qsizetype k = kTailFrom; k < held; ++k) {
            const char16_t u = asciiLower(pattern[k].unicode());
            if (u >= 128) return matchesAt(text, e.pos, pattern, false);
            if (tailByte(e.tail, k) != u) return false;
        }
        if (pattern.size() <= kTailTo) return true;
    }
    return matchesAt(text, e.pos, pattern, matchCase);
}

void TagIndex::occurrences(QStringView text, QStringView pattern, QList<qsizetype>& out, bool matchCase,
                           bool wholeName) const
{
    out.clear();
    const qsizetype len = pattern.size();
    if (!covers(pattern)) {
        for (qsizetype p = TextOps::find(text, pattern, 0, matchCase); p >= 0;
             p = TextOps::find(text, pattern, p + 1, matchCase)) {
            if (wholeName && p + len < text.size() && isNameByte(text[p + len].unicode())) continue;
            out.append(p);
        }
        return;
    }
    const bool heldAfter = len >= kTailFrom && len < kTailTo;  // the character behind is held
    for (const Entry& e : groups_[size_t(keyOf(pattern[1], pattern[2]))]) {
        if (!matches(text, e, pattern, matchCase)) continue;
        if (wholeName) {
            const qsizetype after = e.pos + len;
            const char16_t u = heldAfter ? tailByte(e.tail, len) : (after < text.size() ? text[after].unicode() : 0);
            if (isNameByte(u)) continue;
        }
        out.append(e.pos);
    }
}

qsizetype TagIndex::find(QStringView text, QStringView pattern, qsizetype from, bool matchCase) const
{
    if (!covers(pattern)) return TextOps::find(text, pattern, from, matchCase);
    const std::vector<Entry>& group = groups_[size_t(keyOf(pattern[1], pattern[2]))];
    auto it = std::lower_bound(group.begin(), group.end(), quint32(std::max<qsizetype>(from, 0)),
                               [](const Entry& e, quint32 p) { return e.pos < p; });
    for (; it != group.end(); ++it)
        if (matches(text, *it, pattern, matchCase)) return it->pos;
    return -1;
}

void applyEditsInPlace(QString& text, std::vector<Edit>& edits)
{
    if (edits.empty()) return;
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.pos < b.pos; });
    // A change that starts inside a span already replaced is left out.
    qsizetype end = 0;
    qsizetype growth = 0;
    bool lengthens = true;  // no change shortens its span
    for (Edit& e : edits) {
        if (e.pos < end) {
            e.removed = -1;  // marks the change as left out
            continue;
        }
        end = e.pos + e.removed;
        growth += e.inserted.size() - e.removed;
        if (e.inserted.size() < e.removed) lengthens = false;
    }
    if (lengthens) {
        // From the last change back to the first: every character behind a change moves
        // once, straight to its place, and nothing in front of the first one moves.
        const qsizetype n = text.size();
        if (text.capacity() < n + growth) text.reserve(n + growth);
        text.resize(n + growth);
        QChar* b = text.data();
        qsizetype srcEnd = n;
        qsizetype dstEnd = n + growth;
        for (auto it = edits.rbegin(); it != edits.rend(); ++it) {
            const Edit& e = *it;
            if (e.removed < 0) continue;
            if (dstEnd == srcEnd) {
                // Nothing in front moves any more: this change keeps the length.
                std::memcpy(b + e.pos, e.inserted.constData(), size_t(e.inserted.size()) * sizeof(QChar));
                continue;
            }
            const qsizetype tail = srcEnd - (e.pos + e.removed);
            dstEnd -= tail;
            std::memmove(b + dstEnd, b + e.pos + e.removed, size_t(tail) * sizeof(QChar));
            dstEnd -= e.inserted.size();
            std::memcpy(b + dstEnd, e.inserted.constData(), size_t(e.inserted.size()) * sizeof(QChar));
            srcEnd = e.pos;
        }
        return;
    }
    Rewriter rw(text, edits.front().pos, 0);
    for (const Edit& e : edits) {
        if (e.removed < 0) continue;
        rw.copyTo(e.pos);
        rw.put(e.inserted);
        rw.skipTo(e.pos + e.removed);
    }
    rw.finish();
}

void insertInPlace(QString& text, qsizetype pos, QStringView what)
{
    if (what.isEmpty()) return;
    const QString copy = what.toString();  // what may be part of text
    Rewriter rw(text, pos, copy.size());
    rw.put(copy);
    rw.finish();
}

bool replaceAllInPlace(QString& text, QStringView from, QStringView to, bool matchCase)
{
    if (from.isEmpty()) return false;
    qsizetype p = find(text, from, 0, matchCase);
    if (p < 0) return false;
    const qsizetype growth = to.size() > from.size() ? (text.size() - p) / 8 : 0;
    // The replacement may come from the text itself: it is kept apart while the text changes.
    const QString replacement = to.toString();
    Rewriter rw(text, p, growth);
    const QStringView& in = rw.input();
    while (p >= 0) {
        rw.copyTo(p);
        rw.put(replacement);
        rw.skipTo(p + from.size());
        p = find(in, from, rw.readPos(), matchCase);
    }
    rw.finish();
    return true;
}

namespace {

// Whether every line break of text is already lineBreak.
bool hasOnlyBreaks(const QString& text, QStringView lineBreak)
{
    const qsizetype n = text.size();
    if (lineBreak == u"\r\n") {
        for (qsizetype p = text.indexOf(u'\n'); p >= 0; p = text.indexOf(u'\n', p + 1))
            if (p == 0 || text.at(p - 1) != u'\r') return false;
        for (qsizetype p = text.indexOf(u'\r'); p >= 0; p = text.indexOf(u'\r', p + 1))
            if (p + 1 >= n || text.at(p + 1) != u'\n') return false;
        return true;
    }
    const QChar other = lineBreak == u"\n" ? u'\r' : u'\n';
    return text.indexOf(other) < 0;
}

}  // namespace

QString convertLineBreaks(const QString& text, QStringView lineBreak)
{
    if (hasOnlyBreaks(text, lineBreak)) return text;
    QString out;
    out.reserve(text.size() + text.size() / 16);
    const qsizetype n = text.size();
    qsizetype cur = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') continue;
        out.append(QStringView(text).mid(cur, i - cur));
        out.append(lineBreak);
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
        cur = i + 1;
    }
    if (cur == 0) return text;
    out.append(QStringView(text).mid(cur));
    return out;
}

void convertLineBreaksInPlace(QString& text, QStringView lineBreak)
{
    if (hasOnlyBreaks(text, lineBreak)) return;
    const QString breakText = lineBreak.toString();
    qsizetype first = 0;
    while (text.at(first) != u'\r' && text.at(first) != u'\n') ++first;
    const qsizetype growth = lineBreak.size() > 1 ? (text.size() - first) / 16 : 0;
    Rewriter rw(text, first, growth);
    const QStringView& in = rw.input();
    const qsizetype n = in.size();
    for (qsizetype i = first; i < n; ++i) {
        const QChar c = in[i];
        if (c != u'\r' && c != u'\n') continue;
        rw.copyTo(i);
        rw.put(breakText);
        if (c == u'\r' && i + 1 < n && in[i + 1] == u'\n') ++i;
        rw.skipTo(i + 1);
    }
    rw.finish();
}

QString toCrLf(const QString& text) { return convertLineBreaks(text, u"\r\n"); }

QString firstLineBreak(const QString& text) { return lineBreakText(detectLineBreak(text)); }

qsizetype characterCount(QStringView text)
{
    qsizetype n = 0;
    for (QChar c : text)
        if (!c.isLowSurrogate()) ++n;
    return n;
}

}  // namespace TextScan
