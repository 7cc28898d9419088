/*
 * Text transformations behind the Edit and HTML menu commands: joining and breaking lines,
 * removing hyphenation, replacing special characters, and building entity, JavaScript string,
 * comment and script snippets. findHead and putHeadBack let the line commands keep the document
 * head as it was. The head is cut from the original text, the whole text is changed, and then the
 * head span of the result is replaced by the saved copy. RemoveLineFeeds also moves scripts into
 * the ScriptStore before joining and puts them back afterwards. RemoveHyphenation keeps its scan
 * linear by caching the next tag and brace delimiters in NextIndex.
 */
#include "commands/transform_text.h"

#include <QStringList>

#include "text/text_ops.h"

HeadSpan findHead(const QString& text)
{
    HeadSpan span;
    // Both searches ignore case and both start at 0, so "</head>" is the first one in the text,
    // not the first one after "<head".
    const qsizetype a = TextOps::find(text, QStringLiteral("<head"), 0, false);
    if (a < 0) return span;
    const qsizetype b = TextOps::find(text, QStringLiteral("</head>"), 0, false);
    // 7 is the length of "</head>". A closing tag that ends at or before the opening one gives no
    // span.
    if (b < 0 || b + 7 <= a) return span;
    span.start = a;
    span.length = b + 7 - a;
    return span;
}

QString putHeadBack(const QString& text, const QString& head)
{
    const HeadSpan span = findHead(text);
    // Without a head in text, nothing is replaced.
    if (!span.found()) return text;
    QString out;
    out.reserve(text.size() - span.length + head.size());
    out.append(QStringView(text).left(span.start));
    out.append(head);
    out.append(QStringView(text).mid(span.start + span.length));
    return out;
}

QString JoinLines(const QString& text, const QString& eol)
{
    // Only the eol sequence is removed; a lone CR or LF that does not form it stays.
    QString joined = TextOps::replaceAll(text, eol, QString(), true);
    // Six passes of "two blanks become one" leave ceil(n / 64) of a run of n blanks.
    QString out;
    out.reserve(joined.size());
    const qsizetype n = joined.size();
    for (qsizetype i = 0; i < n;) {
        if (joined.at(i) != QLatin1Char(' ')) {
            qsizetype j = i;
            while (j < n && joined.at(j) != QLatin1Char(' ')) ++j;
            out.append(QStringView(joined).mid(i, j - i));
            i = j;
            continue;
        }
        qsizetype j = i;
        while (j < n && joined.at(j) == QLatin1Char(' ')) ++j;
        qsizetype run = j - i;
        // Example: a run of 65 blanks goes to 33, 17, 9, 5, 3 and then 2.
        for (int pass = 0; pass < 6; ++pass) run = (run + 1) / 2;
        out.append(QString(run, QLatin1Char(' ')));
        i = j;
    }
    return out;
}

QString BreakAfterTags(const QString& text, const QString& eol)
{
    return TextOps::replaceAll(text, QStringLiteral(">"), QStringLiteral(">") + eol, true);
}

QString InsertLineFeeds(const QString& text, const QString& eol)
{
    const HeadSpan head = findHead(text);
    // The head is located in the original text but replaced in the broken one, where putHeadBack
    // finds it again with its added line breaks and swaps in the original head.
    const QString broken = BreakAfterTags(text, eol);
    if (!head.found()) return broken;
    const QString saved = text.mid(head.start, head.length);
    // A blank head is not put back; the fully broken text is returned.
    if (TextOps::isBlank(saved)) return broken;
    return putHeadBack(broken, saved);
}

namespace {

// Next index >= from of ch in text, cached: the scan moves forward only, so every
// character is looked at a bounded number of times over the whole run.
class NextIndex {
public:
    NextIndex(const QString& text, QChar ch) : text_(text), ch_(ch) {}
    // from must not decrease between calls. A cached position at or after from is reused, and a
    // cached -1 stays -1 because no later occurrence can appear.
    qsizetype at(qsizetype from)
    {
        // The position is recomputed only on the first call, or when the cached position now lies
        // before from.
        if (!valid_ || (pos_ >= 0 && pos_ < from)) {
            pos_ = text_.indexOf(ch_, from);
            valid_ = true;
        }
        return pos_;
    }

private:
    const QString& text_;
    QChar ch_;
    qsizetype pos_ = -1;
    bool valid_ = false;
};

bool containsAt(QStringView window, QLatin1String what, bool matchCase)
{
    // True when what occurs anywhere in window, with or without case.
    return window.indexOf(what, 0, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive) >= 0;
}

}  // namespace

QString RemoveHyphenation(const QString& text, int* count)
{
    int deleted = 0;
    const qsizetype bodyAt = TextOps::find(text, QStringLiteral("<body"), 0, false);
    // Hyphens before the first "<body" are never removed; without one the scan starts at 0.
    const qsizetype start = bodyAt < 0 ? 0 : bodyAt;
    NextIndex nextGt(text, QLatin1Char('>'));
    NextIndex nextLt(text, QLatin1Char('<'));
    NextIndex nextClose(text, QLatin1Char('}'));
    NextIndex nextOpen(text, QLatin1Char('{'));
    // Inside a tag or brace block at q: a ">" follows before the next "<" (and a "<"
    // follows at all), or the same with "}" and "{".
    auto inside = [&](qsizetype q) {
        // inside(h + 1) is asked before inside(h), a smaller index. This still works because the
        // hyphen at h is none of the four delimiters, so the next delimiter from h is the same as
        // the next from h + 1.
        const qsizetype gt = nextGt.at(q);
        const qsizetype lt = nextLt.at(q);
        if (gt >= 0 && lt >= 0 && gt < lt) return true;
        const qsizetype cb = nextClose.at(q);
        const qsizetype ob = nextOpen.at(q);
        return cb >= 0 && ob >= 0 && cb < ob;
    };

    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype copied = 0;  // text[0, copied) is in out
    qsizetype h = text.indexOf(QLatin1Char('-'), start);
    while (h >= 0) {
        const char16_t next = h + 1 < n ? text.at(h + 1).unicode() : 0;
        // Only a hyphen followed by a lowercase ASCII letter, outside tags and braces, is a
        // candidate: "in-formation" loses its hyphen, while "Max-Planck" and a hyphen at the very
        // end keep theirs.
        bool remove = next >= u'a' && next <= u'z' && !inside(h + 1) && !inside(h);
        if (remove) {
            out.append(QStringView(text).mid(copied, h - copied));
            // The text up to the hyphen is flushed first, so out ends exactly before the hyphen;
            // copied stays at h and the hyphen remains uncopied.
            copied = h;
            // The exception windows are read in the current text: what is already
            // processed (with its deletions) followed by the rest of the original.
            const qsizetype here = out.size();  // the hyphen's index in the current text
            auto window = [&](qsizetype before, qsizetype length) {
                qsizetype from = here - before;
                if (from < 0) from = 0;
                QString w = out.mid(from);
                const qsizetype need = length - w.size();
                if (need > 0) w.append(QStringView(text).mid(h, need));
                return w;
            };
            const QString w10 = window(4, 10);
            if (containsAt(w10, QLatin1String("-to-"), true) || containsAt(w10, QLatin1String("-of-"), true)
                || containsAt(w10, QLatin1String("Know-how"), true) || containsAt(w10, QLatin1String("the-art"), true)
                || containsAt(window(15, 25), QLatin1String("www."), true))
                remove = false;
        }
        if (remove) {
            out.append(QStringView(text).mid(copied, h - copied));
            // copied moves past the hyphen, so the hyphen is never appended.
            copied = h + 1;
            ++deleted;
        }
        h = text.indexOf(QLatin1Char('-'), h + 1);
    }
    if (count) *count = deleted;
    // With no deletion, the partly filled out is dropped and the original text is returned.
    if (deleted == 0) return text;
    out.append(QStringView(text).mid(copied));
    return out;
}

QString ReplaceSpecialChars(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (QChar c : text) {
        switch (c.unicode()) {
        // Each listed character becomes its named HTML entity; every other character is copied
        // unchanged.
        case 0x20AC: out.append(QLatin1String("&euro;")); break;
        case 0x00A9: out.append(QLatin1String("&copy;")); break;
        case 0x00AE: out.append(QLatin1String("&reg;")); break;
        case 0x00C4: out.append(QLatin1String("&Auml;")); break;
        case 0x00DC: out.append(QLatin1String("&Uuml;")); break;
        case 0x00D6: out.append(QLatin1String("&Ouml;")); break;
        case 0x00E4: out.append(QLatin1String("&auml;")); break;
        case 0x00FC: out.append(QLatin1String("&uuml;")); break;
        case 0x00F6: out.append(QLatin1String("&ouml;")); break;
        case 0x00DF: out.append(QLatin1String("&szlig;")); break;
        default: out.append(c);
        }
    }
    return out;
}

QString CharacterCode(const QString& selection)
{
    if (selection.isEmpty()) return {};
    // Only the first UTF-16 unit is used, written in decimal: "Abc" gives "&#65;".
    return QStringLiteral("&#") + QString::number(selection.at(0).unicode()) + QLatin1Char(';');
}

QString JavaScriptString(const QString& selection, const QString& eol)
{
    // Trimming first keeps leading and trailing line breaks from producing empty string lines.
    const QString s = TextOps::trimmed(selection);
    if (s.isEmpty()) return {};
    // Lines end at CR LF, LF or CR.
    QStringList lines;
    qsizetype from = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(s.mid(from, i - from));
            // CR LF counts as one break, not two.
            if (c == QLatin1Char('\r') && i + 1 < s.size() && s.at(i + 1) == QLatin1Char('\n')) ++i;
            from = i + 1;
        }
    }
    lines.append(s.mid(from));
    QString out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) out.append(eol);
        // Example with eol CR LF: "ab\r\ncd" gives "'ab'+", then CR LF, then "'cd';".
        out.append(QLatin1Char('\'') + lines.at(i) + QLatin1Char('\''));
        out.append(i + 1 < lines.size() ? QLatin1Char('+') : QLatin1Char(';'));
    }
    return out;
}

QString CommentText(const QString& selection) { return QStringLiteral("<!-- ") + selection + QStringLiteral(" -->"); }

QString RemoveCommentText(const QString& selection)
{
    QString s = selection;
    // The two markers are removed independently, each at its first occurrence; a missing marker is
    // simply skipped.
    removeFirstNoCase(s, QStringLiteral("<!-- "));
    removeFirstNoCase(s, QStringLiteral(" -->"));
    return s;
}

QString ScriptBlockText(const QString& eol)
{
    // The two eols leave an empty line between the tags for the script body.
    return QStringLiteral("<script type=\"text/javascript\">") + eol + eol + QStringLiteral("</script>");
}

QString RemoveLineFeeds(const QString& text, ScriptStore& store, const QString& eol, SaveScriptsResult* saved)
{
    const HeadSpan headSpan = findHead(text);
    // The head is taken from the original text, before any scripts are moved out, so it goes back
    // with its own line breaks.
    const QString head = headSpan.found() ? text.mid(headSpan.start, headSpan.length) : QString();
    const bool keepExisting = store.ScriptsSaved;
    // When the store already holds scripts, new ones are added after them. firstNew is the count
    // held before this call, and it is passed to RestoreScripts below.
    const int firstNew = keepExisting ? int(store.SavedScripts.size()) : 0;
    QString t = text;
    const SaveScriptsResult result = SaveScripts(t, store, keepExisting);
    if (saved) *saved = result;
    // Lines are joined while the scripts are out of the text, so the scripts' own line breaks are
    // not joined.
    t = JoinLines(t, eol);
    if (!TextOps::isBlank(head)) t = putHeadBack(t, head);
    // Scripts go back last, after the head has been restored.
    RestoreScripts(t, store, firstNew);
    return t;
}
