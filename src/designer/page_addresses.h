#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>

// What a page of this machine may fetch from the network: the addresses its own text
// names. A fixed address written in a file carries nothing a script made up, so the
// page's pictures, style sheets and fonts from the web load while an address a script
// puts together (with data in it) matches nothing and stays unfetched.
namespace designer {

// An address that leaves the machine: not a local file and none of the engine's own
// kinds (about:, data:, blob:, qrc:).
bool isNetworkAddress(const QUrl& url);

// One spelling for all the ways of writing one network address: scheme and host in
// lower case (the host in its ASCII form), the default port dropped, an empty path as
// "/", dot segments resolved, no fragment. Escapes are kept as the engine sends them,
// except those of letters, digits and "-._~", which stand for the character.
QString networkAddressKey(const QUrl& url);

enum class TextKind { Html, StyleSheet, Script };

struct WrittenAddresses {
    QSet<QString> network;   // keys of the network addresses the text names
    QList<QUrl> localFiles;  // local style sheets, scripts and frame pages it loads
};

// The addresses a text names: in HTML the attribute values (srcset lists too, relative
// ones resolved against base or the page's <base href>), in HTML and style sheets every
// url() and @import, and in all three absolute addresses wherever they stand (such as in
// a script's strings).
WrittenAddresses writtenAddresses(const QString& text, const QUrl& base, TextKind kind);

// The network addresses each page names, from the page's file (read from disk, again
// when it changes), from the local style sheets, scripts and frame pages it loads below
// its folder, and from texts the program showed at the page's address.
class PageAddressBook {
public:
    // Whether the page (a local file, or a text the program showed) names the address.
    bool names(const QUrl& page, const QUrl& address);
    // The program shows text at page's address (a text without a file shows at about:blank).
    void setShownText(const QUrl& page, const QString& text);

private:
    struct Stamp {
        QString path;
        QDateTime modified;
        qint64 size = -1;
    };
    struct FileEntry {
        QList<Stamp> read;
        QSet<QString> keys;
    };
    const QSet<QString>& fileKeys(const QString& path);

    QHash<QString, FileEntry> files_;        // by the page's file path
    QHash<QString, QSet<QString>> shown_;    // by the page's address
};

}  // namespace designer
