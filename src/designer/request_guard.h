#pragma once

#include <QString>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

#include <functional>

class QWebEnginePage;

namespace designer {

class PageAddressBook;

// Whether the local file lies in the folder of the local page or below it.
bool inFolderTree(const QUrl& file, const QUrl& page);

// The engine's start-up switches that keep pages from reaching the network on their own
// (WebRTC sends nothing but through a proxy), added to the flags the environment gives;
// must run before the engine starts, it changes nothing afterwards.
void addEngineNetworkSwitches();
// The engine's flags with ours added to the ones given (only those not given yet).
QString withEngineNetworkSwitches(const QString& given);

// Script of the page's own world, run in every frame at its start: the WebRTC interface
// goes, so a page cannot send data to a host and port of its choosing over STUN or TURN.
QString webRtcRemovalScript();

// Subresources of local pages: files only below the page's folder and never for a
// script. To the network, a page of this machine (a local file or a text the program
// shows) fetches only what it shows (style sheets, scripts, pictures, fonts, media;
// frames while the page is being built), only from an address its own text names, and
// only once the user allowed its folder's pages to load from the internet: an address a
// script put together, with data in it, never leaves the machine. Script requests (XHR,
// fetch, beacons, sockets) to the network are refused outright. Main-frame navigations
// are the page's acceptNavigationRequest's business.
//
// An address is compared in the spelling the engine sends: one the page names, spelt
// anew by a script (escapes for plain letters), is sent as the page's text spells it,
// never as the script did.
class RequestGuard : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT

public:
    RequestGuard(QWebEnginePage* page, PageAddressBook* addresses);

    // Whether a page of this machine may load what it names from the network; none may
    // while this is unset.
    std::function<bool(const QUrl& page)> remoteContentAllowed;

    // The requests of the local file are judged as those of page would be (the file holds
    // a copy of it); an empty file ends this.
    void setStandIn(const QUrl& file, const QUrl& page)
    {
        standInFile_ = file;
        standInFor_ = page;
    }

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

signals:
    // A page of this machine wanted to load an address it names from the network, and
    // was refused since that is not allowed for it (queued: emitted from the event loop).
    void remoteContentBlocked(const QUrl& page);

private:
    bool shown(QWebEngineUrlRequestInfo::ResourceType type) const;

    QWebEnginePage* page_;
    PageAddressBook* addresses_;
    QUrl standInFile_;
    QUrl standInFor_;
    // Marks the engine's second request for an address this guard spelt anew.
    QString respelt_;
};

}  // namespace designer
