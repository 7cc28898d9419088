#include "analysis/remove_format.h"

#include "analysis/text_scan.h"

using namespace TextOps;
using namespace TextScan;

ElementRange EnclosingElement(const QString& text, qsizetype selStart)
{
    if (selStart < 1) return {};
    selStart = std::min(selStart, text.size());
    // The nearest "<" at or before the character just before the selection. One at the
    // very start of the text counts like any other.
    const qsizetype lt = text.lastIndexOf(u'<', selStart - 1);
    if (lt < 0) return {};
    const QStringView t = QStringView(text).mid(lt, 3);
    qsizetype e = text.indexOf(u"</", lt);
    if (e < 0) return {};
    // How often the tag start occurs (overlapping finds count) between one character
    // before the "<" and the closing tag.
    int count = 0;
    const qsizetype from = std::max<qsizetype>(0, lt - 1);
    for (qsizetype p = findCI(text, t, from); p >= 0 && p + t.size() <= e && count < 2;
         p = findCI(text, t, p + 1))
        ++count;
    if (count >= 2) {
        e = text.indexOf(u"</", e + 1);
        if (e < 0) return {};
    }
    const qsizetype g = text.indexOf(u'>', e);
    if (g < 0) return {};
    return {lt, g - lt + 1};
}

QString RemoveOpeningTags(const QString& s, QStringView open)
{
    // The first tag from the start is removed again and again. After a removal the
    // text before it holds no tag start, except where its last characters and the
    // text behind the removed tag now form one: those few characters (carry) are
    // searched again before the rest.
    const qsizetype m = open.size();
    if (m == 0) return s;
    QString out;
    QString carry;
    qsizetype i = 0;
    const qsizetype n = s.size();
    auto charAt = [&](qsizetype v) { return v < carry.size() ? carry.at(v) : s.at(i + v - carry.size()); };
    while (true) {
        const qsizetype virtualLength = carry.size() + (n - i);
        qsizetype p = -1;
        for (qsizetype c = 0; c < carry.size() && p < 0; ++c) {
            if (c + m > virtualLength) break;
            bool same = true;
            for (qsizetype k = 0; k < m && same; ++k)
                same = asciiLower(charAt(c + k).unicode()) == asciiLower(open[k].unicode());
            if (same) p = c;
        }
        if (p < 0) {
            const qsizetype q = findCI(s, open, i);
            if (q >= 0) p = carry.size() + (q - i);
        }
        if (p < 0) break;
        qsizetype g = -1;
        for (qsizetype v = p; v < carry.size(); ++v)
            if (carry.at(v) == u'>') {
                g = v;
                break;
            }
        if (g < 0) {
            const qsizetype q = s.indexOf(u'>', i + std::max<qsizetype>(0, p - carry.size()));
            if (q >= 0) g = carry.size() + (q - i);
        }
        if (g < 0) break;  // a tag start without ">" behind it ends the removal
        if (out.isNull()) out.reserve(n);
        if (p <= carry.size()) {
            out.append(QStringView(carry).left(p));
        } else {
            out.append(carry);
            out.append(QStringView(s).mid(i, p - carry.size()));
        }
        QString rest;
        if (g < carry.size()) rest = carry.mid(g + 1);
        else i += g - carry.size() + 1;
        const qsizetype back = std::min(m - 1, out.size());
        carry = out.right(back) + rest;
        out.chop(back);
    }
    if (out.isNull() && carry.isEmpty()) return s;
    out.append(carry);
    out.append(QStringView(s).mid(i));
    return out;
}

QString StripFormatting(const QString& selected)
{
    static const QStringView kTags[] = {
        u"<b>",  u"</b>",  u"<i>",  u"</i>",  u"<u>",  u"</u>",  u"<strike>", u"</strike>", u"<sub>", u"</sub>",
        u"<sup>", u"</sup>", u"<strong>", u"</strong>", u"<em>", u"</em>", u"<h1>", u"</h1>", u"<h2>", u"</h2>",
        u"<h3>", u"</h3>", u"<h4>", u"</h4>", u"<h5>", u"</h5>", u"<h6>", u"</h6>",
    };
    static const QStringView kOpenings[][2] = {
        {u"<font", u"</font>"}, {u"<p style=", u"</p>"}, {u"<p class=", u"</p>"}, {u"<span", u"</span>"},
    };
    QString t = selected;
    for (QStringView tag : kTags) t = replaceAll(t, tag, u"");
    for (const auto& pair : kOpenings) {
        if (findCI(t, pair[0]) < 0) continue;
        t = RemoveOpeningTags(t, pair[0]);
        t = replaceAll(t, pair[1], u"");
    }
    return t;
}

RemoveFormatResult RemoveFormatting(const QString& text, qsizetype selStart)
{
    RemoveFormatResult r;
    r.text = text;
    r.element = EnclosingElement(text, selStart);
    if (r.element.length == 0) return r;
    const QString selected = text.mid(r.element.start, r.element.length);
    r.stripped = selected;
    if (trimmedView(selected).isEmpty()) return r;
    r.stripped = StripFormatting(selected);
    r.changed = r.stripped != selected;
    if (r.changed) {
        QString out;
        out.reserve(text.size());
        out.append(QStringView(text).left(r.element.start));
        out.append(r.stripped);
        out.append(QStringView(text).mid(r.element.start + r.element.length));
        r.text = out;
    }
    return r;
}
