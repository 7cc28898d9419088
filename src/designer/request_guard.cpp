#include "designer/request_guard.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInfo>

#include "designer/designer_text.h"
#include "designer/page_addresses.h"

namespace designer {

namespace {

// A local file as the file system names it, links resolved; empty when it does not exist.
QString resolvedPath(const QUrl& url)
{
    const QFileInfo info(url.toLocalFile());
    return info.exists() ? info.canonicalFilePath() : QString();
}

}  // namespace

bool inFolderTree(const QUrl& file, const QUrl& page)
{
    return isInFolderTreeOf(resolvedPath(file), resolvedPath(page));
}

QString withEngineNetworkSwitches(const QString& given)
{
    // WebRTC only through a proxy, which leaves it no UDP at all (STUN and TURN over
    // UDP), whatever a page's settings say. Look-ups, connections and fetches ahead of a
    // click are the page settings' business (Engine) and the request guard's.
    static const char* const ours[] = {
        "--force-webrtc-ip-handling-policy=disable_non_proxied_udp",
    };
    QString flags = given.trimmed();
    for (const char* flag : ours) {
        const QString name = QString::fromLatin1(flag).section(QLatin1Char('='), 0, 0);
        if (flags.split(QLatin1Char(' '), Qt::SkipEmptyParts).filter(name).isEmpty())
            flags += (flags.isEmpty() ? QString() : QStringLiteral(" ")) + QLatin1String(flag);
    }
    return flags;
}

void addEngineNetworkSwitches()
{
    static const bool added = [] {
        const QString given = qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", withEngineNetworkSwitches(given).toLocal8Bit());
        return true;
    }();
    (void)added;
}

QString webRtcRemovalScript()
{
    // The interfaces are own properties of each window, so they can be deleted. A frame
    // the page adds starts with an empty document that no script of ours reaches: its
    // window is cleared (and its own ways of adding frames wrapped the same way) right
    // after every way of adding an element, and, for frames the parser adds, before the
    // page's next script runs (the parser lets pending observers run first).
    return QStringLiteral(R"js((function () {
  'use strict';
  var names = ['RTCPeerConnection', 'webkitRTCPeerConnection', 'RTCDataChannel', 'RTCIceCandidate',
               'RTCSessionDescription', 'RTCRtpSender', 'RTCRtpReceiver', 'RTCRtpTransceiver',
               'RTCDtlsTransport', 'RTCIceTransport', 'RTCSctpTransport', 'RTCCertificate'];
  function clear(win) {
    try {
      if (win.__tavrinoNoRtc) return;
      Object.defineProperty(win, '__tavrinoNoRtc', {value: true});
      names.forEach(function (name) { try { delete win[name]; } catch (e) {} });
      wrap(win);
    } catch (e) {}
  }
  function clearFrames(win) {
    try { for (var i = 0; i < win.length; i++) { clear(win[i]); clearFrames(win[i]); } } catch (e) {}
  }
  var shadows = [];
  function sweep(win) {
    var root = win;
    try { while (root.parent !== root && root.parent.document) root = root.parent; } catch (e) {}
    clearFrames(root);
    // Frames in shadow trees are not among a window's frames.
    shadows.forEach(function (r) {
      try {
        r.querySelectorAll('iframe,frame,object').forEach(function (f) {
          if (f.contentWindow) { clear(f.contentWindow); clearFrames(f.contentWindow); }
        });
      } catch (e) {}
    });
  }
  function wrap(win) {
    function after(proto, name) {
      var d = proto && Object.getOwnPropertyDescriptor(proto, name);
      if (!d) return;
      if (typeof d.value === 'function') {
        var f = d.value;
        d.value = function () { try { return f.apply(this, arguments); } finally { sweep(win); } };
      } else if (d.set) {
        var set = d.set;
        d.set = function (v) { try { set.call(this, v); } finally { sweep(win); } };
      } else return;
      Object.defineProperty(proto, name, d);
    }
    ['appendChild', 'insertBefore', 'replaceChild'].forEach(function (n) { after(win.Node.prototype, n); });
    ['append', 'prepend', 'after', 'before', 'replaceWith', 'replaceChildren', 'insertAdjacentElement',
     'insertAdjacentHTML', 'innerHTML', 'outerHTML'].forEach(function (n) { after(win.Element.prototype, n); });
    ['append', 'prepend', 'replaceChildren'].forEach(function (n) { after(win.Document.prototype, n); });
    ['write', 'writeln', 'execCommand'].forEach(function (n) { after(win.Document.prototype, n); });
    ['insertNode', 'surroundContents'].forEach(function (n) { after(win.Range.prototype, n); });
    ['append', 'prepend', 'replaceChildren'].forEach(function (n) { after(win.DocumentFragment.prototype, n); });
    after(win.ShadowRoot && win.ShadowRoot.prototype, 'innerHTML');
    function observe(node) {
      try { new win.MutationObserver(function () { sweep(win); }).observe(node, {childList: true, subtree: true}); }
      catch (e) {}
    }
    observe(win.document);
    var attach = win.Element.prototype.attachShadow;
    if (attach) {
      win.Element.prototype.attachShadow = function () {
        var r = attach.apply(this, arguments);
        shadows.push(r);
        observe(r);
        return r;
      };
    }
    // A shadow tree the page's markup declares is not made by attachShadow: the page
    // reaches it through this property, so its frames are cleared there first.
    var rootOf = Object.getOwnPropertyDescriptor(win.Element.prototype, 'shadowRoot');
    if (rootOf && rootOf.get) {
      var getRoot = rootOf.get;
      rootOf.get = function () {
        var r = getRoot.call(this);
        if (r && shadows.indexOf(r) < 0) {
          shadows.push(r);
          observe(r);
          sweep(win);
        }
        return r;
      };
      Object.defineProperty(win.Element.prototype, 'shadowRoot', rootOf);
    }
    // An empty frame's load event comes while it is being added, before the call returns:
    // the frames are cleared first (the document's first listener; a new document of the
    // window gets it again).
    function onLoad() { sweep(win); }
    win.document.addEventListener('load', onLoad, true);
    var open = win.Document.prototype.open;
    win.Document.prototype.open = function () {
      var r = open.apply(this, arguments);
      try { this.addEventListener('load', onLoad, true); } catch (e) {}
      return r;
    };
  }
  clear(window);
})();)js");
}

RequestGuard::RequestGuard(QWebEnginePage* page, PageAddressBook* addresses)
    : QWebEngineUrlRequestInterceptor(page),
      page_(page),
      addresses_(addresses),
      respelt_(QStringLiteral("tv%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0')))
{
}

void RequestGuard::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    QUrl page = info.firstPartyUrl();
    const auto type = info.resourceType();
    if (type == QWebEngineUrlRequestInfo::ResourceTypeMainFrame) return;
    const bool standIn = !standInFile_.isEmpty() && page == standInFile_;
    if (standIn) page = standInFor_;
    const QUrl url = info.requestUrl();
    if (url.isLocalFile()) {
        // A copy of a page from elsewhere is a local file itself, which the engine lets
        // read files: it reads none.
        if (!page.isLocalFile()) {
            if (standIn) info.block(true);
            return;
        }
        // Scripts read no file at all; the markup links files below the page's folder,
        // and frames show pages only.
        const bool script = type == QWebEngineUrlRequestInfo::ResourceTypeXhr;
        const bool frame = type == QWebEngineUrlRequestInfo::ResourceTypeSubFrame ||
                           type == QWebEngineUrlRequestInfo::ResourceTypeObject;
        if (script || !inFolderTree(url, page) || (frame && !isHtmlFileName(url.path()))) info.block(true);
        return;
    }
    if (!isNetworkAddress(url)) return;
    // A page from the network fetches what it likes. A page of this machine is held to
    // its own addresses, also when its document asks while the address already names
    // a web page (an address the user typed, still loading).
    const QUrl initiator = info.initiator();
    const bool fromHere = page.isEmpty() || !isNetworkAddress(page) ||
                          (!initiator.isEmpty() && !isNetworkAddress(initiator));
    if (!fromHere) return;
    if (!shown(type) || info.requestMethod() != "GET" || !addresses_->names(page, url)) {
        info.block(true);
        return;
    }
    if (!remoteContentAllowed || !remoteContentAllowed(page)) {
        info.block(true);
        QMetaObject::invokeMethod(this, [this, page] { emit remoteContentBlocked(page); }, Qt::QueuedConnection);
        return;
    }
    // The address as it reaches us is already decoded where escapes stand for plain
    // characters, while the engine would send the spelling the request was made with (a
    // script may spell one address many ways and so signal with it). The request goes
    // again in the spelling of the address seen here, marked in its fragment (never sent)
    // so that the second round passes as it is. (A text without a file, whose engine
    // does not follow such a second round, goes as it is.)
    if (!page.isLocalFile() || url.fragment(QUrl::FullyEncoded) == respelt_) return;
    QUrl respelt = url;
    respelt.setFragment(respelt_);
    info.redirect(respelt);
}

bool RequestGuard::shown(QWebEngineUrlRequestInfo::ResourceType type) const
{
    switch (type) {
    case QWebEngineUrlRequestInfo::ResourceTypeStylesheet:
    case QWebEngineUrlRequestInfo::ResourceTypeScript:
    case QWebEngineUrlRequestInfo::ResourceTypeImage:
    case QWebEngineUrlRequestInfo::ResourceTypeFontResource:
    case QWebEngineUrlRequestInfo::ResourceTypeMedia:
    case QWebEngineUrlRequestInfo::ResourceTypeFavicon:
        return true;
    case QWebEngineUrlRequestInfo::ResourceTypeSubFrame:
        return page_->isLoading();
    default:
        return false;
    }
}

}  // namespace designer
