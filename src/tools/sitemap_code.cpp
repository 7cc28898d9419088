/*
 * Builds the two sitemap texts from a list of folders and their file names. The first folder's
 * files are addressed directly under the site, and the files of every other folder under that
 * folder's path relative to the first. readSitemapFolder supplies the sorted file names of one
 * folder. sitemapRelativePart turns folder paths into address parts, and pageAddress,
 * encodeUrlPath and escapeMarkup then form each entry. The remaining functions derive the HTML and
 * gzip file names from the XML path, compress and check the gzip copy, move a file to the trash
 * and build the submission and ping addresses.
 */
#include "tools/sitemap_code.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

#if defined(Q_OS_UNIX)
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#endif

#include "document/text_file.h"

#include <zlib.h>

namespace {

// Every line of both generated files ends with CR LF, except the last.
const QString kCrLf = QStringLiteral("\r\n");

QString normalizedFolder(const QString& path)
{
    // Backslashes separate names in the folder paths this works on, whatever the platform.
    QString p = path.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')) && !p.endsWith(QLatin1String(":/")))
        p.chop(1);
    return p;
}

// The address of one file: base (ending with "/"), the encoded relative folder and name.
QString pageAddress(const QString& base, const QString& relative, const QString& file)
{
    // The callers pass an empty base, so the result is only the encoded relative part. They put
    // the already escaped site address in front themselves, so that address is not escaped twice.
    QString a = base;
    if (!relative.isEmpty()) {
        a += encodeUrlPath(relative);
        a += QLatin1Char('/');
    }
    a += encodeUrlPath(file);
    return a;
}

}  // namespace

FolderListing readSitemapFolder(const QString& folder)
{
    FolderListing out;
    // An empty folder name gives an empty listing instead of the working folder's files.
    if (folder.isEmpty()) return out;
    // Names ending in ".bak" in any letter case are dropped here; names that are not UTF-8 never
    // reach this filter.
    auto take = [&out](const QString& name) {
        if (!name.endsWith(QLatin1String(".bak"), Qt::CaseInsensitive)) out.files.append(name);
    };
#if defined(Q_OS_UNIX)
    // The names as bytes: a name that is not UTF-8 would come back from the platform's
    // decoding with replacement characters, a file nobody could find under that name.
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    // A folder that cannot be opened gives an empty listing, the same as an empty folder.
    if (!dir) return out;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray raw(entry->d_name);
        if (raw.startsWith('.')) continue;  // ".", ".." and hidden files
        struct stat info {};
        // With flags 0, fstatat follows symbolic links, so a link to a regular file is listed as a
        // file. Entries that cannot be examined, folders and other kinds are skipped.
        if (::fstatat(::dirfd(dir), entry->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode)) continue;
        if (isValidUtf8(raw))
            take(QString::fromUtf8(raw));
        else
            out.unaddressable.append(QString::fromUtf8(raw));
    }
    ::closedir(dir);
#else
    // QDir::Hidden is not in the filter, so hidden files are left out on this path too.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot)) take(name);
#endif
    // The order ignores letter case, and ties are broken case-sensitively so the result never
    // depends on the directory's order. Example: "b.html", "a.html", "A.html" sort as "A.html",
    // "a.html", "b.html".
    auto byName = [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    };
    std::sort(out.files.begin(), out.files.end(), byName);
    std::sort(out.unaddressable.begin(), out.unaddressable.end(), byName);
    return out;
}

QStringList listFolderFiles(const QString& folder)
{
    return readSitemapFolder(folder).files;
}

bool moveFileToTrash(const QString& path)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString trash = QDir(data).filePath(QStringLiteral("Trash"));
    // Without a data location there is no place for a trash folder, so nothing is moved.
    if (data.isEmpty()) return false;
    if (!QFileInfo::exists(trash)) {
        // Owner-only, as the desktop's trash is.
        QDir().mkpath(data);
        // These two results are not checked; the isDir test below catches a trash folder that
        // still does not exist.
        QDir().mkdir(trash, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Without it the platform's move would fall back to the working folder: refuse instead.
    if (!QFileInfo(trash).isDir()) return false;
    return QFile::moveToTrash(path);
}

QString sitemapRelativePart(const QString& root, const QString& folder)
{
    // Both paths are normalized first, and every comparison ignores letter case. Example: root
    // "C:\site" and folder "c:/Site/img/a/" give the prefix "C:/site/" and the result "img/a". A
    // folder not below the root, such as "/other/x", gives "other/x".
    const QString r = normalizedFolder(root);
    QString f = normalizedFolder(folder);
    QString prefix = r;
    // The prefix ends with "/" so that "C:/site2" is not taken as lying below "C:/site".
    if (!prefix.endsWith(QLatin1Char('/'))) prefix += QLatin1Char('/');
    QString rel;
    if (f.compare(r, Qt::CaseInsensitive) == 0)
        rel.clear();
    else if (f.startsWith(prefix, Qt::CaseInsensitive))
        rel = f.mid(prefix.size());
    else
        rel = f;
    while (rel.startsWith(QLatin1Char('/'))) rel.remove(0, 1);
    while (rel.endsWith(QLatin1Char('/'))) rel.chop(1);
    return rel;
}

QString sitemapXmlTime(const QDateTime& time)
{
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
}

QString sitemapHtmlTime(const QDateTime& time)
{
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString encodeUrlPath(const QString& relativePath)
{
    // Each name is encoded on its own, so "/" stays a separator while the characters inside a name
    // are escaped. Example: "my docs/a b#1.html" gives "my%20docs/a%20b%231.html". A letter
    // outside ASCII becomes its UTF-8 bytes, so "ä" gives "%C3%A4".
    const QStringList names = relativePath.split(QLatin1Char('/'));
    QString out;
    for (int i = 0; i < names.size(); ++i) {
        if (i > 0) out += QLatin1Char('/');
        // Sub-delimiters, ":" and "@" are allowed in a path as they are.
        out += QString::fromLatin1(QUrl::toPercentEncoding(names[i], "!$&'()*+,;=:@"));
    }
    return out;
}

QString escapeMarkup(const QString& text)
{
    QString out;
    // The extra 16 characters cover a few entities before the string must grow.
    out.reserve(text.size() + 16);
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&apos;"); break;
        default: out += c;
        }
    }
    return out;
}

QString buildSitemapXml(const QString& site, const QList<SitemapFolder>& folders, const QDateTime& now)
{
    // The build time is the lastmod of every entry; the files' own times are not used.
    const QString time = sitemapXmlTime(now);
    QString s = site.trimmed();
    if (!s.endsWith(QLatin1Char('/'))) s += QLatin1Char('/');
    const QString base = escapeMarkup(s);

    // Room for every entry up front (encoded names may grow to three times their length),
    // so the text is never copied while it grows.
    qsizetype count = 0, nameSizes = 0;
    for (int i = 0; i < folders.size(); ++i) {
        // Every folder except the first adds its relative part plus a slash to each of its names;
        // the total only sizes the reservation.
        const qsizetype relative = i == 0 ? 0 : sitemapRelativePart(folders.first().path, folders[i].path).size() + 1;
        count += folders[i].files.size();
        for (const QString& file : folders[i].files) nameSizes += file.size() + relative;
    }
    QString out;
    out.reserve(400 + count * (base.size() + 100) + nameSizes * 3);
    // The declaration line keeps a blank before its CR LF.
    out += QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?> ") + kCrLf;
    out += QLatin1String("<urlset ") + kCrLf;
    out += QLatin1String("xmlns=\"") + QLatin1String(kSitemapNamespace) + QLatin1String("\" ") + kCrLf;
    out += QLatin1String("xmlns:xsi=\"") + QLatin1String(kXmlSchemaInstance) + QLatin1String("\" ") + kCrLf;
    out += QLatin1String("xsi:schemaLocation=\"") + QLatin1String(kSitemapNamespace) + QLatin1String(" ") + kCrLf;
    out += QLatin1String(kSitemapSchema) + QLatin1String("\">");

    // Later folders are addressed relative to folders[0]. With no folders, only the urlset header
    // and closing tag are written.
    const QString root = folders.isEmpty() ? QString() : folders.first().path;
    for (int i = 0; i < folders.size(); ++i) {
        const QString relative = i == 0 ? QString() : sitemapRelativePart(root, folders[i].path);
        for (const QString& file : folders[i].files) {
            out += kCrLf;
            out += QLatin1String("<url>");
            out += kCrLf;
            out += QLatin1String("<loc>");
            out += base;
            out += escapeMarkup(pageAddress(QString(), relative, file));
            out += QLatin1String("</loc>");
            out += kCrLf;
            out += QLatin1String("<lastmod>");
            out += time;
            out += QLatin1String("</lastmod>");
            out += kCrLf;
            // Every entry gets the same fixed priority.
            out += QLatin1String("<priority>0.5000</priority>");
            out += kCrLf;
            out += QLatin1String("</url>");
        }
    }
    out += kCrLf;
    out += QLatin1String("</urlset>");
    return out;
}

QString buildSitemapHtml(const QString& site, const QList<SitemapFolder>& folders, const QDateTime& now)
{
    QString host = site.trimmed();
    QString home = host;
    if (host.toLower().startsWith(QLatin1String("www"))) {
        home = QStringLiteral("http://") + host;
    } else {
        const qsizetype at = host.indexOf(QLatin1String("http://"), 0, Qt::CaseInsensitive);
        if (at >= 0) host.remove(at, 7);
    }
    const QString hostText = escapeMarkup(host);
    QString homeBase = home;
    if (!homeBase.endsWith(QLatin1Char('/'))) homeBase += QLatin1Char('/');

    const QStringList head = {
        QStringLiteral("<!doctype html public -//w3c//dtd html 4.01 transitional//en>"),
        QStringLiteral("<html><head><title>Site Map  ") + hostText + QStringLiteral("</title>"),
        QStringLiteral("<meta content=\"text/html; charset=utf-8\" http-equiv=\"Content-type\">"),
        QStringLiteral("<STYLE type=text/css>"),
        QStringLiteral("<!--"),
        QStringLiteral(".content{"),
        QStringLiteral("  font-family: Arial, Verdana, sans-serif;"),
        QStringLiteral("  font-style: normal;"),
        QStringLiteral("  font-size: 12px;"),
        QStringLiteral("  font-weight: normal;"),
        QStringLiteral("  text-decoration: none;"),
        QStringLiteral("}"),
        QStringLiteral("-->"),
        QStringLiteral("</STYLE>"),
        QStringLiteral("<meta name=\"GENERATOR\" content=\"Tavrino\"></head>"),
        QStringLiteral("<body>"),
        QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\" width=\"500\" align=\"center\" border=\"0\">"),
        QStringLiteral("<tbody>"),
        QStringLiteral("<tr>"),
        QStringLiteral("<td align=\"center\"  bgcolor=\"#E5E5E5\" class=\"content\"><br />"),
        QStringLiteral("<h1><span style=\"color:#800000\">Site Map</span></h1>"),
        QStringLiteral("</td></tr>"),
        QStringLiteral("<tr><td align=\"left\" valign=\"top\" class=\"content\">"),
        QStringLiteral("<h3><a href=\"") + escapeMarkup(home) + QStringLiteral("\">") + hostText + QStringLiteral("</a></h3>"),
        QStringLiteral("Last modified: ") + sitemapHtmlTime(now) + QStringLiteral(" <br />"),
        QStringLiteral("<br /></td></tr>"),
    };
    const QString root = folders.isEmpty() ? QString() : folders.first().path;
    const QString base = escapeMarkup(homeBase);
    qsizetype count = 0, nameSizes = 0;
    for (const SitemapFolder& f : folders) {
        count += f.files.size();
        for (const QString& file : f.files) nameSizes += file.size();
    }
    QString out;
    // This is only an estimate; the string still grows when it is exceeded.
    out.reserve(2000 + folders.size() * 400 + count * (base.size() + 60) + nameSizes * 4);
    out += head.join(kCrLf);

    // The first folder's rows go into the table opened by the head. Each later folder opens its
    // own table headed by its relative path, and each folder's rows end by closing the current
    // table.
    for (int i = 0; i < folders.size(); ++i) {
        const QString relative = i == 0 ? QString() : sitemapRelativePart(root, folders[i].path);
        if (i > 0) {
            out += kCrLf;
            out += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\" width=\"500\" align=\"center\">") + kCrLf
                + QStringLiteral("<tbody>") + kCrLf + QStringLiteral("<tr>") + kCrLf
                + QStringLiteral("<td align=\"center\" bgcolor=\"#E5E5E5\"> <br />") + kCrLf
                + QStringLiteral("<h4><span style=\"color:#000080\">") + escapeMarkup(relative)
                + QStringLiteral("</span></h4></td></tr>") + kCrLf
                + QStringLiteral("<tr><td align=\"left\" valign=\"top\"><br /></td></tr>");
        }
        for (const QString& file : folders[i].files) {
            out += kCrLf;
            out += QLatin1String("<tr><td class=\"content\"><a href=\"");
            out += base;
            out += escapeMarkup(pageAddress(QString(), relative, file));
            out += QLatin1String("\">");
            // The link text is the plain file name, escaped; the link target uses the encoded
            // relative path and name.
            out += escapeMarkup(file);
            out += QLatin1String("</a></td></tr>");
        }
        out += kCrLf;
        out += QLatin1String("</tbody></table>");
    }
    out += kCrLf;
    out += QLatin1String("</body></html>");
    return out;
}

QString sitemapHtmlPath(const QString& xmlPath)
{
    // The last separator of either kind is used, so a dot in a folder name is not taken for the
    // extension. Example: "C:\web\sitemap.xml" gives "C:\web\sitemap.html", and "dir.v2/sitemap",
    // whose only dot lies before the slash, gives "dir.v2/sitemap.html".
    const qsizetype slash = std::max(xmlPath.lastIndexOf(QLatin1Char('/')), xmlPath.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = xmlPath.lastIndexOf(QLatin1Char('.'));
    if (dot > slash) return xmlPath.left(dot) + QStringLiteral(".html");
    return xmlPath + QStringLiteral(".html");
}

QString sitemapGzipPath(const QString& xmlPath)
{
    const qsizetype slash = std::max(xmlPath.lastIndexOf(QLatin1Char('/')), xmlPath.lastIndexOf(QLatin1Char('\\')));
    // Example: "/web/sitemap.xml" gives "/web/google_sitemap.xml.gz". Without a separator, slash
    // is -1 and the prefix goes before the whole name.
    return xmlPath.left(slash + 1) + QStringLiteral("google_") + xmlPath.mid(slash + 1) + QStringLiteral(".gz");
}

QByteArray gzipBytes(const QByteArray& data)
{
    z_stream stream{};
    // 15 window bits + 16: a gzip header and trailer instead of the zlib ones.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray out;
    // The output buffer is at least deflateBound in size, so a single deflate call with Z_FINISH
    // can take all the input; the extra 32 bytes are a margin beyond that bound.
    out.resize(qsizetype(deflateBound(&stream, uLong(data.size()))) + 32);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int rc = deflate(&stream, Z_FINISH);
    const uLong written = stream.total_out;
    deflateEnd(&stream);
    // Any result other than Z_STREAM_END means compression did not finish, and the empty array
    // reports it.
    if (rc != Z_STREAM_END) return {};
    out.resize(qsizetype(written));
    return out;
}

std::optional<QByteArray> gunzipBytes(const QByteArray& data)
{
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 16) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    QByteArray out;
    char buffer[65536];
    int rc = Z_OK;
    // Inflates in 64 KiB pieces, appending what each call produced, until the gzip stream ends.
    // Damaged, truncated or empty input ends the loop with another code and gives the empty
    // optional.
    while (rc == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        rc = inflate(&stream, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
    }
    inflateEnd(&stream);
    // Bytes after the end of the first gzip stream are not examined.
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

QString sitemapSubmitBase(const QString& site)
{
    QString address = site.toLower().trimmed();
    if (address.isEmpty()) return {};
    if (address.startsWith(QLatin1String("www"))) address.prepend(QStringLiteral("http://"));
    if (!address.endsWith(QLatin1Char('/'))) address += QLatin1Char('/');
    return address;
}

QString sitemapPingUrl(const QString& sitemapUrl)
{
    return QLatin1String(kSitemapPingPrefix) + QString::fromLatin1(QUrl::toPercentEncoding(sitemapUrl));
}
