/*
 * Keeps the four recent-file slots and converts them to and from the lines of files.txt, and turns
 * such line files into bytes and back. load and toLines share one layout: all names first, then
 * all paths, so slot i's path is kSlots lines after its name.
 */
#include "document/recent_files.h"

#include <algorithm>

#include "document/text_file.h"
#include "text/text_ops.h"

bool RecentFiles::isEmpty(int index) const
{
    return TextOps::isBlank(slots_[index].name);
}

bool RecentFiles::anyVisible() const
{
    for (int i = 0; i < kSlots; ++i) {
        if (!isEmpty(i)) return true;
    }
    return false;
}

QString RecentFiles::fileNamePart(const QString& path)
{
    // lastIndexOf gives -1 when a separator is missing, so a bare name comes back whole;
    // "C:\docs/a.htm" gives "a.htm".
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

void RecentFiles::add(const QString& path)
{
    for (const Entry& e : slots_) {
        if (e.path.compare(path, Qt::CaseInsensitive) == 0) return;
    }
    const Entry entry{fileNamePart(path), path};
    // Scans from slot 3 upward for the highest empty slot: with slots 2 and 3 empty, a first path
    // goes to 3 and the next to 2.
    for (int k = kSlots - 1; k >= 0; --k) {
        if (isEmpty(k)) {
            slots_[k] = entry;
            return;
        }
    }
    // With all four full, each entry moves down one slot, slot 3 is overwritten and the new entry
    // takes slot 0.
    for (int k = kSlots - 1; k > 0; --k) slots_[k] = slots_[k - 1];
    slots_[0] = entry;
}

void RecentFiles::clear()
{
    slots_ = {};
}

void RecentFiles::load(const QStringList& lines, const std::function<bool(const QString&)>& fileExists)
{
    auto lineAt = [&](int i) { return i < lines.size() ? lines.at(i) : QString(); };
    for (int i = 0; i < kSlots; ++i) {
        Entry e{lineAt(i), lineAt(i + kSlots)};
        // A slot without an existing file is empty, whatever its name line says: an item
        // that opens nothing would only confuse.
        if (TextOps::isBlank(e.path) || !fileExists(e.path)) {
            e = {};
        } else if (TextOps::isBlank(e.name)) {
            e.name = fileNamePart(e.path);
        }
        slots_[i] = e;
    }
}

QStringList RecentFiles::toLines() const
{
    QStringList lines;
    for (const Entry& e : slots_) lines.append(e.name);
    for (const Entry& e : slots_) lines.append(e.path);
    return lines;
}

QStringList linesFromFileBytes(const QByteArray& bytes)
{
    bool nonAscii = false;
    for (char c : bytes) {
        if (quint8(c) >= 0x80) {
            nonAscii = true;
            break;
        }
    }
    // Pure ASCII and invalid UTF-8 both go through the ANSI decoder, which maps every byte to a
    // character.
    const QString text = nonAscii && isValidUtf8(bytes) ? QString::fromUtf8(bytes) : decodeAnsi(bytes);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(text.mid(start, i - start));
            // A CR directly followed by LF is one break: "a\r\nb\rc\n" gives "a", "b", "c", with
            // no empty line at the end.
            if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n')) ++i;
            start = i + 1;
        }
    }
    if (start < size) lines.append(text.mid(start));
    return lines;
}

QByteArray fileBytesFromLines(const QStringList& lines)
{
    QString text;
    qsizetype total = 0;
    for (const QString& line : lines) total += line.size() + 2;
    text.reserve(total);
    for (const QString& line : lines) {
        text.append(line);
        text.append(QLatin1String("\r\n"));
    }
    const QByteArray ansi = encodeAnsi(text, QStringLiteral("?"));
    // A character without an ANSI byte was written as "?", so the round trip differs and the whole
    // file is written as UTF-8.
    if (decodeAnsi(ansi) == text) return ansi;
    return text.toUtf8();
}
