#include "tools/multi_replace.h"

#include "document/text_file.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

bool isWordCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 48 && u <= 57) || (u >= 65 && u <= 122);
}

QString asciiLower(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    const char16_t* src = text.utf16();
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = src[i];
        dst[i] = (u >= u'A' && u <= u'Z') ? char16_t(u + 32) : u;
    }
    return out;
}

TextFinder::TextFinder(QStringView text, QStringView needle, bool caseSensitive, bool wholeWord)
    : wholeWord_(wholeWord)
{
    if (caseSensitive) {
        text_ = text;
        needle_ = needle;
    } else {
        foldedText_ = asciiLower(text);
        foldedNeedle_ = asciiLower(needle);
        text_ = foldedText_;
        needle_ = foldedNeedle_;
    }
}

int TextFinder::find(int start) const
{
    const qsizetype n = needle_.size();
    if (n == 0) return -1;
    qsizetype from = std::max(start, 1) - 1;
    if (from >= text_.size()) return -1;
    qsizetype a = text_.indexOf(needle_, from);
    while (wholeWord_ && a >= 0) {
        const bool wordBefore = a > 0 && isWordCharacter(text_[a - 1]);
        const bool wordAfter = a + n < text_.size() && isWordCharacter(text_[a + n]);
        if (!wordBefore && !wordAfter) break;
        // The next try starts one character past the end of the rejected occurrence.
        from = a + n + 1;
        a = from < text_.size() ? text_.indexOf(needle_, from) : -1;
    }
    return a < 0 ? -1 : int(a + 1);
}

int FindInText(QStringView text, QStringView needle, bool caseSensitive, bool wholeWord, int start)
{
    return TextFinder(text, needle, caseSensitive, wholeWord).find(start);
}

QList<int> findMatchPositions(QStringView text, const MultiReplaceOptions& options)
{
    QList<int> positions;
    if (options.search.isEmpty()) return positions;
    const TextFinder finder(text, options.search, options.caseSensitive, options.wholeWord);
    const int searchLength = int(options.search.size());
    // Replacing shifts the rest of the text by (replacement - search) characters, but the
    // next search starts past the replacement, so in the original text it resumes at the
    // same place as a search-only run: two characters after the end of the match. The
    // stop test (position reaches the text's length) shifts by the same amount.
    int pos = 1;
    while (pos < text.size()) {
        const int e = finder.find(pos);
        if (e < 0) break;
        positions.append(e - 1);
        pos = e + searchLength + 2;
        if (!options.all) break;
    }
    return positions;
}

QString applyReplacements(QStringView text, const QList<int>& positions, int searchLength,
                          QStringView replacement)
{
    QString out;
    out.reserve(text.size() + positions.size() * (replacement.size() - searchLength) + 16);
    qsizetype last = 0;
    for (int p : positions) {
        out.append(text.mid(last, p - last));
        out.append(replacement);
        last = p + searchLength;
    }
    out.append(text.mid(last));
    return out;
}

FileOutcome processFile(const QString& path, const MultiReplaceOptions& options)
{
    FileOutcome outcome;
    std::optional<DecodedText> decoded = readTextFile(path, &outcome.error);
    if (!decoded) {
        outcome.status = FileOutcome::Status::ReadFailed;
        return outcome;
    }
    const QList<int> positions = findMatchPositions(decoded->text, options);
    outcome.matches = int(positions.size());
    if (positions.isEmpty()) return outcome;
    outcome.status = FileOutcome::Status::Matched;
    if (!options.replace) return outcome;
    const QString changed =
        applyReplacements(decoded->text, positions, int(options.search.size()), options.replacement);
    if (changed == decoded->text) return outcome;  // replacing a text by itself changes nothing
    if (!writeTextFile(path, changed, decoded->format, &outcome.error)) {
        outcome.status = FileOutcome::Status::WriteFailed;
        return outcome;
    }
    outcome.written = true;
    return outcome;
}

QStringList splitPatterns(const QString& patterns)
{
    QStringList out;
    for (const QString& part : patterns.split(QLatin1Char(';'))) {
        const QString p = part.trimmed();
        if (!p.isEmpty()) out.append(p);
    }
    return out;
}

QStringList filesBelow(const QString& folder, const QString& patterns)
{
    QList<QRegularExpression> matchers;
    for (const QString& p : splitPatterns(patterns))
        matchers.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(p),
                                           QRegularExpression::CaseInsensitiveOption));
    QStringList out;
    if (folder.isEmpty() || matchers.isEmpty()) return out;
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = it.fileName();
        for (const QRegularExpression& re : matchers) {
            if (re.match(name).hasMatch()) {
                out.append(path);
                break;
            }
        }
    }
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return out;
}
