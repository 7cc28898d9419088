/*
 * Holds the text and path helpers the Designer works with. They search markup, clean the design
 * aids out of the page's HTML before it goes back into the source, shape line breaks, map a
 * remembered page selection back to a place in the source text and compare local paths. The
 * functions share no state and each works only on the strings it is given. PlaceEditorCaretSpot is
 * the largest: it estimates a region from where the selected element sat among the page's
 * elements, searches a whitespace-flattened copy of the source from there and maps the hit back
 * onto the raw source.
 */
#include "designer/designer_text.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cmath>

#include "commands/tag_text.h"
#include "text/text_ops.h"

namespace designer {

namespace {

// Rounding to the nearest integer, halves to even (the default rounding mode).
int roundEven(double value)
{
    // For example, 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0.
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

// Positions are 1-based and a start of 0 or below counts as 1. The answer is -1 when the text or
// the needle's first 150 characters are blank, when the text is shorter than that cut or when
// start lies past the end. It is 0 when nothing is found, and otherwise the 1-based place of the
// hit.
int FindTextNoCase(const QString& needle, const QString& text, int start)
{
    const QString cut = needle.left(150);
    if (start <= 0) start = 1;
    if (TextOps::isBlank(text) || TextOps::isBlank(cut) || text.size() < cut.size() || start > text.size())
        return -1;
    const qsizetype hit = TextOps::findUnicode(text, cut, start - 1);
    return hit < 0 ? 0 : static_cast<int>(hit) + 1;
}

bool HasBodyScripts(const QString& source)
{
    const qsizetype body = source.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive);
    if (body < 0) return false;
    return source.indexOf(QLatin1String("<script"), body, Qt::CaseInsensitive) >= 0;
}

bool hasPageExtension(const QString& locationName)
{
    for (const char* ext : {".htm", ".html", ".txt", ".xml"}) {
        if (locationName.endsWith(QLatin1String(ext), Qt::CaseInsensitive)) return true;
    }
    return false;
}

bool isLocalAddress(const QString& url)
{
    return url.left(4).compare(QLatin1String("file"), Qt::CaseInsensitive) == 0;
}

bool isRefusedAddress(const QString& address)
{
    // A blank address is refused, as is one whose last character is a dot or a w in either case;
    // for example www and site. are refused, but site.com is not.
    const QString a = address.trimmed();
    if (a.isEmpty()) return true;
    const QChar last = a.back().toLower();
    return last == QLatin1Char('.') || last == QLatin1Char('w');
}

double zoomIn(double factor)
{
    return factor + 0.5;
}

double zoomOut(double factor)
{
    // This steps down by 0.5 only while the factor is above 0.5, so 1.0 becomes 0.5 and 0.5 stays
    // 0.5; zoomIn has no upper bound.
    return factor > 0.5 ? factor - 0.5 : factor;
}

QString composeTakenBackHtml(const QString& html, bool generatorFound, const QString& docTypeLine)
{
    // The generator block ends with its own </HEAD>, so it replaces the found end tag rather than
    // adding a second one; head + 7 skips the seven characters of </HEAD>.
    static const QString generator = QStringLiteral("\r\n<META content=Tavrino name=GENERATOR>\r\n</HEAD>\r\n");
    const bool withDocType = !TextOps::isBlank(docTypeLine);
    QString out;
    out.reserve(html.size() + docTypeLine.size() + generator.size() + 4);
    if (withDocType) {
        out += docTypeLine;
        out += QLatin1String("\r\n");
    }
    const qsizetype head = generatorFound ? -1 : html.indexOf(QLatin1String("</HEAD>"), 0, Qt::CaseInsensitive);
    if (head < 0) {
        out += html;
    } else {
        out += QStringView(html).left(head);
        out += generator;
        out += QStringView(html).mid(head + 7);
    }
    return out;
}

namespace {

// Takes out every element of ours (its start tag carries data-tavrino-aid).
QString removeMarkedAids(const QString& text)
{
    const QString& out = text;
    // Every other aid of ours carries the marker attribute inside its start tag: the tag
    // goes, and for a style element its content and end tag too. One pass.
    static const QString marker = QStringLiteral("data-tavrino-aid");
    qsizetype hit = out.indexOf(marker, 0, Qt::CaseInsensitive);
    if (hit < 0) return text;
    QString clean;
    clean.reserve(out.size());
    qsizetype copied = 0;
    while (hit >= 0) {
        const qsizetype open = out.lastIndexOf(QLatin1Char('<'), hit);
        const qsizetype close = open < 0 ? -1 : out.lastIndexOf(QLatin1Char('>'), hit);
        const qsizetype tagEnd = out.indexOf(QLatin1Char('>'), hit);
        // The marker is inside a tag only when the last < before it comes after the last > before
        // it; a < before copied lies in a part already removed. Example: <p>x</p><style
        // data-tavrino-aid>a{}</style>y becomes <p>x</p>y.
        if (open < copied || close > open || tagEnd < 0) {
            // Not inside a tag (or already taken): ordinary text.
            hit = out.indexOf(marker, hit + marker.size(), Qt::CaseInsensitive);
            continue;
        }
        qsizetype end = tagEnd + 1;
        const QStringView name = QStringView(out).mid(open + 1, 6);
        if (name.compare(QLatin1String("style "), Qt::CaseInsensitive) == 0) {
            const qsizetype styleEnd = out.indexOf(QLatin1String("</style>"), end, Qt::CaseInsensitive);
            if (styleEnd >= 0) end = styleEnd + 8;
        }
        clean += QStringView(out).mid(copied, open - copied);
        copied = end;
        hit = out.indexOf(marker, end, Qt::CaseInsensitive);
    }
    clean += QStringView(out).mid(copied);
    return clean;
}

}  // namespace

QString StripBorderStyleFromSource(const QString& text)
{
    QString out = removeMarkedAids(text);
    // The style element titled tmpie8style, with the line break in front of it. Only a
    // blank or line break before the element goes with it: a tag's ">" stays.
    qsizetype from = 0;
    while (true) {
        const qsizetype c = out.indexOf(QLatin1String("tmpie8style"), from, Qt::CaseInsensitive);
        if (c < 0) break;
        // Each hit removes everything from the < before the title to the end of the next </style>,
        // plus one whitespace or control character in front, and puts one blank in its place. The
        // search resumes just after that blank. When no </style> follows, the loop stops and the
        // rest stays.
        qsizetype s = out.lastIndexOf(QLatin1Char('<'), c);
        if (s < 0) s = c;
        const qsizetype e = out.indexOf(QLatin1String("</style>"), s, Qt::CaseInsensitive);
        if (e < 0) break;
        qsizetype begin = s;
        if (begin > 0 && out.at(begin - 1).unicode() <= 32) --begin;
        out.replace(begin, e + 8 - begin, QStringLiteral(" "));
        from = begin + 1;
    }
    static const QRegularExpression emptyStyle(
        QStringLiteral("<style title=\"tmpie8style\"></style>"), QRegularExpression::CaseInsensitiveOption);
    out.remove(emptyStyle);
    return out;
}

QString normalizeLineBreaks(const QString& text, const QString& lineBreak)
{
    QString out;
    out.reserve(text.size() + text.size() / 16);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // CR LF, a lone CR and a lone LF each become one lineBreak, so mixed input comes out
        // uniform.
        if (c == QLatin1Char('\r')) {
            if (i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ++i;
            out += lineBreak;
        } else if (c == QLatin1Char('\n')) {
            out += lineBreak;
        } else {
            out += c;
        }
    }
    return out;
}

QString insertLineFeedsOutsideHead(const QString& text, const QString& lineBreak)
{
    const qsizetype h1 = text.indexOf(QLatin1String("<head"), 0, Qt::CaseInsensitive);
    const qsizetype h2 = text.indexOf(QLatin1String("</head>"), 0, Qt::CaseInsensitive);
    // The head counts only when both <head and </head> are found in that order. Its span runs from
    // the first <head to just after the first </head>, and no breaks are added inside it. Without
    // a head, <p>a</p> gets a break after each of its two tags.
    const bool keepHead = h1 >= 0 && h2 >= 0 && h2 >= h1;
    const qsizetype headEnd = keepHead ? h2 + 7 : -1;
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        out += c;
        if (c != QLatin1Char('>') || (keepHead && i >= h1 && i < headEnd)) continue;
        // A ">" that ends its line already (blanks aside) keeps it: a second visit adds nothing.
        qsizetype j = i + 1;
        while (j < text.size() && (text.at(j) == QLatin1Char(' ') || text.at(j) == QLatin1Char('\t'))) ++j;
        if (j < text.size() && (text.at(j) == QLatin1Char('\n') || text.at(j) == QLatin1Char('\r'))) continue;
        out += lineBreak;
    }
    return out;
}

bool SelectionMemory::hasSpot() const
{
    return !selectedText.isEmpty() || !TextOps::isBlank(selectionHtml) || !TextOps::isBlank(controlHtml);
}

std::optional<SourceSpot> PlaceEditorCaretSpot(const QString& source, SelectionMemory& memory)
{
    // Answers a start and length in the source to select, or nothing when the memory holds no
    // spot. It may widen memory.parentHtml, which writes back into the caller's memory.
    if (!memory.hasSpot()) return std::nullopt;
    const QString flat = FlattenWhitespace(source);
    const int lf = static_cast<int>(flat.size());
    const int lr = static_cast<int>(source.size());

    QString needle;
    QString shortNeedle;
    QString fragment;
    int markLength = 0;
    int selectionLength = 0;
    int estimate = 1;

    if (!TextOps::isBlank(memory.controlHtml)) {
        // The element's share of the page sets where the search starts, a little before that
        // place. parentIndex 50 of elementCount 200 gives p 25 and k 1, so with a flattened length
        // of 10000 the estimate is 2400.
        if (memory.elementCount >= 2) {
            const int p = roundEven(double(memory.parentIndex) / memory.elementCount * 100.0);
            const int k = std::max(1, roundEven(p / 100.0 * 4.0));
            estimate = roundEven(lf / 100.0 * (p - k));
        }
        needle = FlattenWhitespace(memory.controlHtml);
        shortNeedle = needle;
        markLength = static_cast<int>(memory.controlHtml.size());
    } else {
        selectionLength = static_cast<int>(!TextOps::isBlank(memory.selectedText) ? memory.selectedText.size()
                                                                         : memory.selectionHtml.size());
        if (memory.parentHtml.size() < memory.selectionHtml.size()) memory.parentHtml = memory.selectionHtml;
        fragment = FlattenWhitespace(memory.selectionHtml);
        // While the fragment opens with text, tags are removed from the front one at a time, so
        // abc<b>x</b> becomes abcx.
        while (!fragment.trimmed().startsWith(QLatin1Char('<'))) {
            const qsizetype a = fragment.indexOf(QLatin1Char('<'));
            if (a < 0) break;
            const qsizetype b = fragment.indexOf(QLatin1Char('>'), a);
            if (b < 0) break;
            fragment.remove(a, b - a + 1);
        }
        // A trailing partial part is then cut back to the last <, so <p>a</p><i>b becomes
        // <p>a</p>.
        while (!fragment.trimmed().endsWith(QLatin1Char('>'))) {
            const qsizetype a = fragment.lastIndexOf(QLatin1Char('<'));
            if (a < 0) break;
            fragment.truncate(a);
        }
        needle = FlattenWhitespace(memory.parentHtml);
        markLength = static_cast<int>(needle.size());
        needle.truncate(80);
        shortNeedle = memory.selectedText.left(10);
        if (memory.elementCount >= 2) {
            // This works the same way but starts three points earlier: 50 of 200 gives 22 percent,
            // which is 2200 in a flattened length of 10000.
            const float percent = float(memory.parentIndex) / float(memory.elementCount) * 100.0f - 3.0f;
            estimate = roundEven(lf / 100.0 * double(percent));
        }
    }

    estimate = std::max(1, estimate);
    // body is the 1-based place of <body, or 0 when there is none, so the search never starts
    // before the body.
    const int body = static_cast<int>(flat.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive)) + 1;
    estimate = std::max(estimate, body);

    int pos = FindTextNoCase(needle, flat, estimate);
    if (pos > 0) {
        // From the flattened text back to the source: the same share of its length,
        // then the needle searched again from there.
        const int q = roundEven(roundEven(double(pos) / lf * 100.0) - 1);
        const int r = std::max(0, roundEven(lr / 100.0 * q));
        const QString tail = FlattenWhitespace(source.mid(r));
        const int s = r + FindTextNoCase(needle, tail, 1);
        if (s > 0) {
            pos = s;
        } else {
            pos = r;
            markLength = static_cast<int>(fragment.size());
        }
    }
    if (pos <= 0) {
        pos = body;
        markLength = static_cast<int>(fragment.size());
    }
    if (markLength == 0) markLength = static_cast<int>(needle.size());

    auto spot = [&](int position, int length) {
        SourceSpot result;
        // The 1-based position becomes a 0-based start within the source, and the length is cut so
        // the spot ends no later than the source's end; position 1 gives start 0.
        result.start = std::clamp(position - 1, 0, lr);
        result.length = std::clamp(length, 0, lr - result.start);
        return result;
    };
    // A fragment that differs from the needle is searched in the raw source from pos; when found,
    // the spot takes the selection's own length there.
    if (!fragment.isEmpty() && fragment != needle) {
        const int f = FindTextNoCase(fragment, source, pos);
        if (f > 0) return spot(f, selectionLength);
    }
    if (!shortNeedle.isEmpty()) {
        const int f = FindTextNoCase(shortNeedle, source, pos);
        if (f > 0) pos = f;
    }
    return spot(pos, markLength);
}

QString localPathFromAddress(const QString& url)
{
    if (!isLocalAddress(url)) return {};
    const QUrl u(url);
    QString path = u.isLocalFile() ? u.toLocalFile() : QString();
    if (path.isEmpty()) {
        // "file://" followed by a backslash path, as some engines report it.
        path = url.mid(7);
        const qsizetype hash = path.indexOf(QLatin1Char('#'));
        if (hash >= 0) path.truncate(hash);
    }
    return QDir::toNativeSeparators(path.trimmed());
}

bool samePath(const QString& a, const QString& b)
{
    const QString ca = QDir::cleanPath(QDir::fromNativeSeparators(a));
    const QString cb = QDir::cleanPath(QDir::fromNativeSeparators(b));
#ifdef Q_OS_WIN
    return ca.compare(cb, Qt::CaseInsensitive) == 0;
#else
    return ca == cb;
#endif
}

bool isInFolderTreeOf(const QString& file, const QString& page)
{
    const QString f = QDir::cleanPath(QDir::fromNativeSeparators(file));
    // The page's folder is its path with /.. cleaned away. Page /site/a/index.htm gives /site/a,
    // so /site/a/img/x.png is inside it and /site/ab/x.png is not, because the prefix ends with a
    // slash. Relative or empty paths answer false.
    const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(page) + QStringLiteral("/.."));
    if (f.isEmpty() || folder.isEmpty() || !QDir::isAbsolutePath(f) || !QDir::isAbsolutePath(folder)) return false;
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
#ifdef Q_OS_WIN
    return f.startsWith(prefix, Qt::CaseInsensitive);
#else
    return f.startsWith(prefix);
#endif
}

bool isHtmlFileName(const QString& path)
{
    return path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive);
}

bool fitsDataAddress(const QByteArray& utf8)
{
    // This estimates the percent-encoded size: 64 to start, one character for each unreserved byte
    // and three for any other. 1000 letters and 10 blanks give 1094. The answer is true when the
    // estimate stays under 2 MiB.
    qsizetype size = 64;
    for (const char c : utf8) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        size += plain ? 1 : 3;
    }
    return size < 2 * 1024 * 1024;
}

}  // namespace designer
