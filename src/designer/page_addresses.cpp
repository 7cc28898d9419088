/*
 * Collects the network addresses a page's text names and caches them per page, so a fetch can be
 * checked against them. writtenAddresses feeds attribute values, url() and @import targets and
 * absolute addresses found by regular expressions into a Collector. The Collector turns each
 * address into a key from networkAddressKey and keeps the local style sheets, scripts and frames
 * the text loads. PageAddressBook::names looks first in the keys of texts given to setShownText,
 * then in fileKeys. fileKeys reads the page file and the local files it loads, breadth first, and
 * rebuilds its cached set whenever any file it read has changed in time or size.
 */
#include "designer/page_addresses.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include "analysis/seo.h"
#include "designer/designer_text.h"
#include "document/text_file.h"

namespace designer {

namespace {

// Files a page loads that are read for their addresses: how many, and how large each.
constexpr int kMaxLinkedFiles = 64;
// 8 MiB. Only the files a page loads are held to this; the page itself is read whatever its size.
constexpr qint64 kMaxLinkedBytes = 8 * 1024 * 1024;

// The port a scheme implies, which networkAddressKey leaves out of a key. Any other scheme gives
// -1, so every explicit port on it is kept. The scheme must already be in lower case.
int defaultPort(const QString& scheme)
{
    if (scheme == QLatin1String("http") || scheme == QLatin1String("ws")) return 80;
    if (scheme == QLatin1String("https") || scheme == QLatin1String("wss")) return 443;
    if (scheme == QLatin1String("ftp")) return 21;
    return -1;
}

// An address as the engine reads an attribute value: no line breaks or tabs inside, no
// blanks around.
QString cleanedAddress(QString value)
{
    value.remove(QLatin1Char('\t')).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    return value.trimmed();
}

// Gathers the results for one text. base resolves relative values, out is what writtenAddresses
// answers, and tried holds each raw value already given to add, so a value written many times is
// resolved and keyed once.
struct Collector {
    QUrl base;
    WrittenAddresses out;
    QSet<QString> tried;

    QUrl resolve(const QString& value) const
    {
        const QString cleaned = cleanedAddress(value);
        // A blank value answers an invalid QUrl, which add and addLocalFile both pass over.
        if (cleaned.isEmpty()) return {};
        return base.resolved(QUrl(cleaned));
    }
    void add(const QString& value)
    {
        // Against a local base only an address with a scheme reaches the network (most
        // attribute values of a long page are skipped here).
        if (!value.contains(QLatin1Char(':')) && !isNetworkAddress(base)) return;
        // Deduplicates by the value as written. Two spellings of one address both go through, but
        // they end up as one key in the set.
        if (tried.contains(value)) return;
        tried.insert(value);
        const QUrl url = resolve(value);
        if (url.isValid() && isNetworkAddress(url)) out.network.insert(networkAddressKey(url));
    }
    void addLocalFile(const QString& value)
    {
        const QUrl url = resolve(value);
        // Not deduplicated here, because fileKeys skips a file it has already seen.
        if (url.isValid() && url.isLocalFile()) out.localFiles.append(url);
    }
    // url() and @import of style sheet text; a style sheet it imports is read as well.
    void addStyleAddresses(const QString& css)
    {
        // Each pattern has three alternatives (double-quoted, single-quoted, bare) and only one of
        // them captures, so joining the three captures gives the address.
        static const QRegularExpression urlRe(QStringLiteral(R"re(url\(\s*(?:"([^"]*)"|'([^']*)'|([^)"'\s]*))\s*\))re"),
                                              QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression importRe(
            QStringLiteral(R"re(@import\s+(?:url\(\s*)?(?:"([^"]*)"|'([^']*)'|([^)"'\s;]+)))re"),
            QRegularExpression::CaseInsensitiveOption);
        for (auto it = urlRe.globalMatch(css); it.hasNext();) {
            const auto m = it.next();
            add(m.captured(1) + m.captured(2) + m.captured(3));
        }
        for (auto it = importRe.globalMatch(css); it.hasNext();) {
            const auto m = it.next();
            const QString target = m.captured(1) + m.captured(2) + m.captured(3);
            // urlRe also matches an @import url(...), and tried keeps this second add from doing
            // the work again. The target also goes to addLocalFile, so a local imported sheet is
            // read in turn.
            add(target);
            addLocalFile(target);
        }
    }
};

}  // namespace

bool isNetworkAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return !url.isLocalFile() && scheme != QLatin1String("about") && scheme != QLatin1String("data") &&
           scheme != QLatin1String("blob") && scheme != QLatin1String("qrc");
}

QString networkAddressKey(const QUrl& url)
{
    const QUrl u = url.adjusted(QUrl::RemoveFragment | QUrl::NormalizePathSegments);
    const QString scheme = u.scheme().toLower();
    QString key = scheme + QStringLiteral("://");
    // Escapes stay as they are (only those of plain characters are undone, as the engine's
    // requests reach the guard): "a%2Fb" and "a/b" are two addresses on the wire.
    if (!u.userInfo().isEmpty()) key += u.userInfo(QUrl::FullyEncoded) + QLatin1Char('@');
    key += QString::fromLatin1(QUrl::toAce(u.host())).toLower();
    const int port = u.port();
    if (port >= 0 && port != defaultPort(scheme)) key += QLatin1Char(':') + QString::number(port);
    const QString path = u.path(QUrl::FullyEncoded);
    key += path.isEmpty() ? QStringLiteral("/") : path;
    if (u.hasQuery()) key += QLatin1Char('?') + u.query(QUrl::FullyEncoded);
    return key;
}

WrittenAddresses writtenAddresses(const QString& text, const QUrl& base, TextKind kind)
{
    Collector c{base, {}, {}};

    if (kind == TextKind::Html) {
        // Matches a start tag with its name and the text of its attributes. Quoted values may hold
        // '>' without ending the tag.
        static const QRegularExpression tagRe(
            QStringLiteral(R"re(<([A-Za-z][^\s/>]*)((?:[^>"']|"[^"]*"|'[^']*')*)>)re"));
        static const QRegularExpression attrRe(
            QStringLiteral(R"re(([^\s"'>/=]+)(?:\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'=<>`]+)))?)re"));
        static const QRegularExpression baseRe(
            QStringLiteral(
                R"re(<base\s(?:[^>"']|"[^"]*"|'[^']*')*?href\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'=<>`]+)))re"),
            QRegularExpression::CaseInsensitiveOption);
        // Relative addresses resolve against the page's own base when it names one.
        if (const auto m = baseRe.match(text); m.hasMatch())
            c.base = c.resolve(DecodeEntities(m.captured(1) + m.captured(2) + m.captured(3)));
        for (auto tags = tagRe.globalMatch(text); tags.hasNext();) {
            const auto tag = tags.next();
            const QString name = tag.captured(1).toLower();
            QString rel;
            QString source;
            // Every attribute value is offered to add, not only href and src, so addresses in
            // content or other attributes count too.
            for (auto attrs = attrRe.globalMatch(tag.captured(2)); attrs.hasNext();) {
                const auto attr = attrs.next();
                const QString attrName = attr.captured(1).toLower();
                const QString value = DecodeEntities(attr.captured(2) + attr.captured(3) + attr.captured(4));
                if (attrName == QLatin1String("srcset") || attrName == QLatin1String("imagesrcset")) {
                    // "address width, address width, ..."
                    static const QRegularExpression blanks(QStringLiteral("\\s+"));
                    // Example: "a.png 1x, b.png 2x" gives "a.png" and "b.png", because the
                    // descriptor after the first blank is dropped.
                    for (const QString& part : value.split(QLatin1Char(',')))
                        c.add(part.trimmed().split(blanks).value(0));
                } else if (attrName == QLatin1String("style")) {
                    c.addStyleAddresses(value);
                } else {
                    c.add(value);
                }
                if (attrName == QLatin1String("rel")) rel = value.toLower();
                // The loading address is href for link and src for other tags. rel may stand
                // before or after it, since both are read only once the loop ends.
                if (attrName == (name == QLatin1String("link") ? QLatin1String("href") : QLatin1String("src")))
                    source = value;
            }
            // rel is a list of tokens separated by blanks, so "preload stylesheet" counts as a
            // sheet.
            const bool sheet =
                name == QLatin1String("link") && rel.split(QLatin1Char(' ')).contains(QLatin1String("stylesheet"));
            const bool loads = sheet || name == QLatin1String("script") || name == QLatin1String("iframe") ||
                               name == QLatin1String("frame");
            if (loads && !source.isEmpty()) c.addLocalFile(source);
        }
    }
    // For HTML this reaches url() inside style blocks. Values of style attributes already seen
    // above are skipped again by tried.
    if (kind != TextKind::Script) c.addStyleAddresses(text);

    // Absolute addresses wherever they stand, as written and with entities decoded; an
    // address that ends a sentence or a call may carry the mark after it.
    static const QRegularExpression absoluteRe(QStringLiteral(R"re((?:https?|ftp|wss?)://[^\s"'<>\\^`{|}]+)re"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression trailingRe(QStringLiteral(R"re([).,;:!?\]]+$)re"));
    for (auto it = absoluteRe.globalMatch(text); it.hasNext();) {
        const QString written = it.next().captured(0);
        QString trimmed = written;
        trimmed.remove(trailingRe);
        for (const QString& form : {written, trimmed}) {
            c.add(form);
            if (form.contains(QLatin1Char('&'))) c.add(DecodeEntities(form));
        }
    }
    return c.out;
}

// ---- PageAddressBook ----------------------------------------------------------------------

namespace {

// Only files a page loads are judged by their ending; the page itself is always read as HTML.
TextKind kindOfFile(const QString& path)
{
    if (path.endsWith(QLatin1String(".css"), Qt::CaseInsensitive)) return TextKind::StyleSheet;
    if (path.endsWith(QLatin1String(".js"), Qt::CaseInsensitive) ||
        path.endsWith(QLatin1String(".mjs"), Qt::CaseInsensitive))
        return TextKind::Script;
    return TextKind::Html;
}

}  // namespace

// Shown texts go first, keyed by the page address without its fragment, as setShownText stores
// them. A file is consulted only for a local page that still exists.
bool PageAddressBook::names(const QUrl& page, const QUrl& address)
{
    const QString key = networkAddressKey(address);
    if (shown_.value(page.adjusted(QUrl::RemoveFragment).toString()).contains(key)) return true;
    if (!page.isLocalFile()) return false;
    const QFileInfo info(page.toLocalFile());
    return info.isFile() && fileKeys(info.canonicalFilePath()).contains(key);
}

void PageAddressBook::setShownText(const QUrl& page, const QString& text)
{
    // Replaces the set of any earlier text at that address. The page address also serves as the
    // base for relative values.
    shown_.insert(page.adjusted(QUrl::RemoveFragment).toString(), writtenAddresses(text, page, TextKind::Html).network);
}

// The reference points into files_ and holds only until files_ is next changed.
const QSet<QString>& PageAddressBook::fileKeys(const QString& path)
{
    auto it = files_.find(path);
    // A change in time or size of any file read drops the cached set, and everything is read
    // again.
    const bool current = it != files_.end() && std::all_of(it->read.cbegin(), it->read.cend(), [](const Stamp& s) {
                             const QFileInfo info(s.path);
                             return info.lastModified() == s.modified && info.size() == s.size;
                         });
    if (current) return it->keys;

    // The page and what it loads below its folder, each once.
    FileEntry entry;
    QList<QUrl> queue{QUrl::fromLocalFile(path)};
    QSet<QString> seen;
    // The limit counts stamped files, including those that could not be decoded.
    while (!queue.isEmpty() && entry.read.size() < kMaxLinkedFiles) {
        const QFileInfo info(queue.takeFirst().toLocalFile());
        const QString file = info.canonicalFilePath();
        // canonicalFilePath is empty for a file that does not exist. Canonical paths also make two
        // spellings of one file meet in seen.
        if (file.isEmpty() || seen.contains(file) || !info.isFile()) continue;
        seen.insert(file);
        const bool isPage = file == path;
        if (!isPage && (!isInFolderTreeOf(file, path) || info.size() > kMaxLinkedBytes)) continue;
        // The stamp is taken before reading, so a file that failed to decode is still watched and
        // a change to it rebuilds the set.
        entry.read.append({file, info.lastModified(), info.size()});
        const std::optional<DecodedText> text = readTextFile(file);
        if (!text) continue;
        const WrittenAddresses found =
            writtenAddresses(text->text, QUrl::fromLocalFile(file), isPage ? TextKind::Html : kindOfFile(file));
        entry.keys.unite(found.network);
        // Files found here are read after those already queued. Those outside the page's folder
        // tree are dropped when they are taken from the queue.
        queue.append(found.localFiles);
    }
    return files_.insert(path, entry)->keys;
}

}  // namespace designer
