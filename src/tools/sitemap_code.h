#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Text logic of the offline sitemap generator: the XML sitemap (Sitemaps protocol
// 0.9), the HTML list page, the file names beside the XML file, the gzip copy and the
// submission address. QtCore and zlib only.

// One folder of the sitemap with its file names (no subfolders), in list order.
struct SitemapFolder {
    QString path;
    QStringList files;
};

inline constexpr char kSitemapNamespace[] = "http://www.sitemaps.org/schemas/sitemap/0.9";
inline constexpr char kSitemapSchema[] = "http://www.sitemaps.org/schemas/sitemap/0.9/sitemap.xsd";
inline constexpr char kXmlSchemaInstance[] = "http://www.w3.org/2001/XMLSchema-instance";
// The search engine's ping endpoint; the sitemap's address follows, encoded.
inline constexpr char kSitemapPingPrefix[] = "https://www.google.com/webmasters/sitemaps/ping?sitemap=";

// The pages of one folder: its files (not subfolders, not hidden ones), sorted by name
// ignoring letter case, without the editor's own backups (".BAK"). A name that is not
// valid UTF-8 cannot become an address: it is listed apart (shown with replacement
// characters), so that the dialog can say why it is missing.
struct FolderListing {
    QStringList files;
    QStringList unaddressable;
};
FolderListing readSitemapFolder(const QString& folder);
// readSitemapFolder(folder).files
QStringList listFolderFiles(const QString& folder);

// Moves a file to the desktop's trash. The trash folder in the user's data location is
// made first when it is missing (the platform's own move would otherwise set up its
// folders in the current working folder); false when it cannot be made.
bool moveFileToTrash(const QString& path);

// The part of folder below root with "/" between its names ("a/b"); empty for the
// root itself. A folder that does not lie below root keeps its whole path in that
// form, without a leading "/".
QString sitemapRelativePart(const QString& root, const QString& folder);

// "2026-12-14T05:30:00Z" (UTC) and "2026-12-14 06:30:00" (local time).
QString sitemapXmlTime(const QDateTime& time);
QString sitemapHtmlTime(const QDateTime& time);

// Each "/"-separated name percent-encoded as an address path (blanks, umlauts, "#",
// "?" and "%" encoded; "/" kept between the names).
QString encodeUrlPath(const QString& relativePath);
// & < > " ' as entities, for XML text and HTML attribute values.
QString escapeMarkup(const QString& text);

// The texts shown in the dialog and written to the files: entries joined by CR LF,
// no line break after the last one. folders[0] is the root.
QString buildSitemapXml(const QString& site, const QList<SitemapFolder>& folders, const QDateTime& now);
QString buildSitemapHtml(const QString& site, const QList<SitemapFolder>& folders, const QDateTime& now);

// The HTML file beside the XML file: its extension replaced by ".html".
QString sitemapHtmlPath(const QString& xmlPath);
// "google_" + the XML file's name + ".gz", in the same folder.
QString sitemapGzipPath(const QString& xmlPath);

// gzip (deflate) of data; empty on failure.
QByteArray gzipBytes(const QByteArray& data);
// The inverse, for checking; empty optional on damaged data.
std::optional<QByteArray> gunzipBytes(const QByteArray& data);

// The site's address as a submission base: lowercased and trimmed, "http://" in front
// of a "www" start, ending with "/". Empty when the site is blank.
QString sitemapSubmitBase(const QString& site);
// The ping address with sitemapUrl encoded as the query's value.
QString sitemapPingUrl(const QString& sitemapUrl);
