#include "designer/engine.h"
#include "dialogs/color_code.h"

#include <QColor>
#include <QContextMenuEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QPointer>
#include <QPageLayout>
#include <QTemporaryFile>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

#include <memory>
#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/types.h>
#endif
#include <utility>

#include "designer/designer_text.h"
#include "designer/page_addresses.h"
#include "designer/request_guard.h"

// ---- EnginePage ---------------------------------------------------------------------

EnginePage::EnginePage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent), addresses_(std::make_unique<designer::PageAddressBook>())
{
    setSilent(false);
    guard_ = new designer::RequestGuard(this, addresses_.get());
    guard_->remoteContentAllowed = [this](const QUrl& page) {
        return remoteContentAllowed && remoteContentAllowed(page);
    };
    connect(guard_, &designer::RequestGuard::remoteContentBlocked, this, &EnginePage::remoteContentBlocked);
    setUrlRequestInterceptor(guard_);
    // A window a page asks for: only for the link of the user's own click, and in this
    // view. A script's window during the click (an address it made up) stays shut.
    connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
        if (request.isUserInitiated()) followClickedLink(request.requestedUrl());
    });
    connect(this, &QWebEnginePage::loadStarted, this, [this] {
        if (refusedPending_) return;
        // A load of ours that asked no navigation question (a text shown as it is) uses
        // its mark up here, so no later navigation of the page can take it.
        if (std::exchange(ownNavigation_, false)) userNavigation_ = true;
        // Every page starts with its own allowance of dialogs.
        dialogRun_ = 0;
        dialogsDropped_ = false;
    });
}

EnginePage::~EnginePage()
{
    setUrlRequestInterceptor(nullptr);
}

void EnginePage::noteShownText(const QUrl& at, const QString& html)
{
    addresses_->setShownText(at, html);
}

void EnginePage::copyFor(const QUrl& file, const QUrl& page)
{
    guard_->setStandIn(file, page);
}

void EnginePage::setSilent(bool silent)
{
    silent_ = silent;
    settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, !silent);
}

bool EnginePage::recentUserInput() const
{
    return lastInput_.isValid() && lastInput_.elapsed() < 1000;
}

bool EnginePage::dialogAllowed()
{
    if (!silent_ && !dialogsDropped_) {
        // A box that comes right after the last one closed is part of a run.
        dialogRun_ = (lastDialog_.isValid() && lastDialog_.elapsed() < 1500) ? dialogRun_ + 1 : 1;
        if (dialogRun_ <= kDialogRunLimit) return true;
        dialogsDropped_ = true;
        emit dialogsSuppressed();
    }
    noteRefusedDialog();
    return false;
}

void EnginePage::noteRefusedDialog()
{
    // A script that asks again at once for every refused box never lets go of the engine:
    // the view is dead and the engine busy until the page goes. A page that merely asks
    // now and then (a timer) is left alone.
    constexpr int kPauseMs = 250;
    constexpr int kLoopCount = 100;
    if (!lastRefused_.isValid() || lastRefused_.elapsed() > kPauseMs) {
        refusedRun_.start();
        refusedCount_ = 0;
    }
    lastRefused_.start();
    ++refusedCount_;
    if (stopPending_ || refusedRun_.elapsed() < kDialogLoopMs || refusedCount_ < kLoopCount) return;
    stopPending_ = true;
    // Not from inside the engine's dialog call.
    QTimer::singleShot(0, this, &EnginePage::stopStuckPage);
}

void EnginePage::discardAndLoad(const QUrl& url)
{
    const bool visible = isVisible();
    setVisible(false);
    setLifecycleState(LifecycleState::Discarded);
    // Back to the view first: coming back makes the page anew, and the load goes to that.
    setVisible(visible);
    // Coming back may navigate on its own first: the load is told apart by its address.
    discardTarget_ = url;
    load(url);
}

void EnginePage::stopStuckPage()
{
    // A page busy in its script takes no navigation and no stop: its document is
    // discarded and an empty page takes its place.
    // Said once the empty page is there, after what its load reports.
    auto said = std::make_shared<QMetaObject::Connection>();
    *said = connect(this, &QWebEnginePage::loadFinished, this, [this, said] {
        disconnect(*said);
        stopPending_ = false;
        emit pageStopped();
    });
    discardAndLoad(QUrl(QStringLiteral("about:blank")));
    lastRefused_.invalidate();
}

void EnginePage::javaScriptAlert(const QUrl& origin, const QString& msg)
{
    if (!dialogAllowed()) return;
    QWebEnginePage::javaScriptAlert(origin, msg);
    dialogClosed();
}

bool EnginePage::javaScriptConfirm(const QUrl& origin, const QString& msg)
{
    if (!dialogAllowed()) return false;
    const bool answer = QWebEnginePage::javaScriptConfirm(origin, msg);
    dialogClosed();
    return answer;
}

bool EnginePage::javaScriptPrompt(const QUrl& origin, const QString& msg, const QString& defaultValue,
                                  QString* result)
{
    if (!dialogAllowed()) return false;
    const bool answer = QWebEnginePage::javaScriptPrompt(origin, msg, defaultValue, result);
    dialogClosed();
    return answer;
}

void EnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&)
{
    // Nothing is logged.
}

QWebEnginePage* EnginePage::createWindow(WebWindowType)
{
    // No second window: the user's own window requests load in this view (above).
    return nullptr;
}

bool EnginePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    // Frames: the request guard.
    if (!isMainFrame) return true;
    // A navigation held back from a design load still reports a start and a failed end:
    // the page stays (allowNavigation notes it).
    refusedPending_ = false;
    return allowNavigation(url, type);
}

bool EnginePage::allowNavigation(const QUrl& url, NavigationType type)
{
    if (!discardTarget_.isEmpty() && url == std::exchange(discardTarget_, QUrl())) {
        userNavigation_ = true;
        return true;
    }
    if (std::exchange(ownNavigation_, false)) {
        userNavigation_ = true;
        return true;
    }
    if (background_) return false;
    const QUrl from = this->url();
    const bool fromHere = !from.isEmpty() && !designer::isNetworkAddress(from);
    const bool byUser = (type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted) && recentUserInput();
    if (byUser) {
        if (type == NavigationTypeLinkClicked && fromHere && designer::isNetworkAddress(url)) {
            // A page of this machine reaches the network only through the link the user
            // clicked: a script's address during the click (with data in it) stays here.
            followClickedLink(url);
            return false;
        }
        // A form sends what is in its fields, which a script may have filled: the user
        // sees the address first.
        if (type == NavigationTypeFormSubmitted && fromHere && designer::isNetworkAddress(url) &&
            !(confirmLeaving && confirmLeaving(url)))
            return false;
        if (userLinkGuard && !userLinkGuard(url)) return false;
        userNavigation_ = true;
        return true;
    }
    // The page's own navigation (a script, a timed redirect): none while the page is held;
    // from a page of this machine never to the network and never to a file outside its folder.
    if (const PageHold hold = pageHold ? pageHold() : PageHold::None; hold != PageHold::None) {
        refusedPending_ = hold == PageHold::DesignLoad;
        return false;
    }
    if (fromHere && (url.isLocalFile() ? !designer::inFolderTree(url, from) : designer::isNetworkAddress(url)))
        return false;
    userNavigation_ = false;
    return true;
}

void EnginePage::followClickedLink(const QUrl& url)
{
    // The page script noted the link of the user's last click; the answer comes once the
    // page has handled the click.
    constexpr int kClickMs = 1500;
    const QPointer<EnginePage> self(this);
    runJavaScript(QStringLiteral("(typeof TavrinoShim === 'undefined') ? null : "
                                 "TavrinoShim.call('clickedLink', [%1]).value")
                      .arg(kClickMs),
                  QWebEngineScript::ApplicationWorld, [self, url](const QVariant& link) {
                      if (!self || link.toString().isEmpty() || QUrl(link.toString()) != url) return;
                      // A link whose address a script changed (data in it) is the user's to
                      // judge; one the page's text names goes as it is.
                      if (!self->addresses_->names(self->url(), url) &&
                          !(self->confirmLeaving && self->confirmLeaving(url)))
                          return;
                      if (self->userLinkGuard && !self->userLinkGuard(url)) return;
                      self->expectOwnNavigation();
                      self->load(url);
                  });
}

// ---- EngineView -----------------------------------------------------------------------

void EngineView::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    emit contextMenuWanted(event->globalPos());
}

bool EngineView::event(QEvent* event)
{
    // The engine replaces its input widget now and then: every new child is watched.
    if (event->type() == QEvent::ChildAdded) {
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child && child->isWidgetType())
            child->installEventFilter(this);
    }
    return QWebEngineView::event(event);
}

bool EngineView::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (auto* p = qobject_cast<EnginePage*>(page())) p->noteUserInput();
        break;
    default:
        break;
    }
    return QWebEngineView::eventFilter(watched, event);
}

// ---- Engine ---------------------------------------------------------------------------

namespace {

QString jsonText(const QJsonValue& value)
{
    QJsonArray wrap;
    wrap.append(value);
    const QByteArray json = QJsonDocument(wrap).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

}  // namespace

Engine::Engine(QWidget* parent) : QObject(parent)
{
    view_ = new EngineView(parent);
    view_->setObjectName(QStringLiteral("WebBrowser1"));
    view_->setContextMenuPolicy(Qt::DefaultContextMenu);
    designer::addEngineNetworkSwitches();
    // Off the record: pages leave no cache or cookies behind.
    profile_ = new QWebEngineProfile(this);
    page_ = new EnginePage(profile_, this);
    QWebEngineSettings* s = page_->settings();
    // Windows only from a click; no clipboard for pages. Local pages keep their file
    // access (without it the engine loads not even a page's own pictures) and their
    // network access (without it the engine loads none of their web pictures); the
    // request guard narrows both: files to the page's folder, the network to the
    // addresses the page's own text names.
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    // No name look-ups ahead of a click (a script's link names carry data too), and
    // WebRTC, which reaches any host and port, gone from every page.
    s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    s->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
    QWebEngineScript noRtc;
    noRtc.setName(QStringLiteral("tavrino-no-webrtc"));
    noRtc.setSourceCode(designer::webRtcRemovalScript());
    noRtc.setInjectionPoint(QWebEngineScript::DocumentCreation);
    noRtc.setWorldId(QWebEngineScript::MainWorld);
    noRtc.setRunsOnSubFrames(true);
    page_->scripts().insert(noRtc);
    injectShim();
    injectChangeTracking();
    view_->setPage(page_);
    // The input widget may exist already; later ones are watched as they come.
    if (QWidget* input = view_->focusProxy()) input->installEventFilter(view_);

    connect(view_, &EngineView::contextMenuWanted, this, &Engine::contextMenuWanted);
    // A refused navigation may report a start and a failed end of its own: nothing of the
    // page shown changes, so none of it counts.
    connect(page_, &QWebEnginePage::loadStarted, this, [this] {
        skipLoad_ = page_->takeRefusedNavigation();
        if (skipLoad_) return;
        loading_ = true;
        loadOk_ = false;
        emit loadProgress(0);
        ++loadCount_;
        designLoad_ = designLoadPending_;
        designLoadPending_ = false;
    });
    connect(page_, &QWebEnginePage::loadProgress, this, [this](int percent) {
        if (!skipLoad_) emit loadProgress(percent);
    });
    connect(page_, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (skipLoad_) return;
        loading_ = false;
        if (std::exchange(warming_, false) && page_->url() == QUrl(QStringLiteral("about:blank"))) return;
        // The stuck load ends as a failure while its page is made anew: nobody stops that.
        if (restarting_ && !ok) return;
        restarting_ = false;
        loadOk_ = ok;
        everLoaded_ = true;
        // The zoom factor is kept across pages.
        if (page_->zoomFactor() != zoom_) page_->setZoomFactor(zoom_);
        // The history is final once the page is there.
        emit commandStateChange(1, canGoForward());
        emit commandStateChange(2, canGoBack());
        emit documentComplete(ok);
    });
    connect(page_, &QWebEnginePage::urlChanged, this, [this] {
        emit commandStateChange(1, canGoForward());
        emit commandStateChange(2, canGoBack());
    });

    // A load moving on (or a new one) asks afresh: a question sent to the document
    // before may go unanswered with it.
    connect(page_, &QWebEnginePage::loadStarted, this, [this] {
        if (skipLoad_) return;
        // A renderer that was not answering when the load began has to show that it works
        // on the new page before it is given the time a load may take.
        loadSuspect_ = unresponsive_ || (ping_ != 0 && pingSent_.elapsed() >= kSuspectMs);
        ping_ = 0;
        loadWorking_ = false;
        setUnresponsive(false);
    });
    connect(page_, &QWebEnginePage::urlChanged, this, [this] { ping_ = 0; });
    connect(page_, &QWebEnginePage::loadProgress, this, [this](int percent) {
        ping_ = 0;
        // Between the start and the end, progress is what the renderer reports of the page
        // it has taken on.
        if (loading_ && percent > 10 && percent < 100) loadWorking_ = true;
    });
    connect(page_, &QWebEnginePage::loadFinished, this, [this] { ping_ = 0; });
    heartbeat_ = new QTimer(this);
    heartbeat_->setInterval(1000);
    connect(heartbeat_, &QTimer::timeout, this, &Engine::heartbeat);
    heartbeat_->start();

    page_->pageHold = [this] { return designLoad_ ? EnginePage::PageHold::DesignLoad : EnginePage::PageHold::None; };
    connect(page_, &QWebEnginePage::loadStarted, this, [this] {
        if (!skipLoad_) rendererGone_ = false;
    });
    connect(page_, &QWebEnginePage::renderProcessTerminated, this, &Engine::onRendererEnded);
    // Last: a load has ended, whatever it was, and no refusal is waiting for its report.
    connect(page_, &QWebEnginePage::loadFinished, this, [this] {
        skipLoad_ = false;
        page_->takeRefusedNavigation();
    });
}

Engine::~Engine()
{
    // The page must go before its profile.
    view_->setPage(nullptr);
    delete page_;
    page_ = nullptr;
    delete printPage_;
    printPage_ = nullptr;
}

int Engine::version()
{
    const QString v = QString::fromLatin1(qWebEngineChromiumVersion());
    return v.section(QLatin1Char('.'), 0, 0).toInt();
}

QString Engine::shimSource()
{
    static const QString source = [] {
        // The shim first: the files after it add their functions to its table.
        QString text;
        for (const char* name : {"shim", "elements", "tables", "gestures"}) {
            QFile f(QStringLiteral(":/engine/%1.js").arg(QLatin1String(name)));
            if (f.open(QIODevice::ReadOnly)) text += QString::fromUtf8(f.readAll()) + QLatin1Char('\n');
        }
        return text;
    }();
    return source;
}

void Engine::injectShim()
{
    QWebEngineScript script;
    script.setName(QStringLiteral("tavrino-shim"));
    script.setSourceCode(shimSource());
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    page_->scripts().insert(script);
}

bool Engine::hasDocument() const
{
    const QUrl url = page_->url();
    return everLoaded_ && !url.isEmpty() && url.toString() != QLatin1String("about:blank");
}

QUrl Engine::locationUrl() const
{
    return page_->url();
}

QString Engine::locationUrlText() const
{
    return page_->url().toString(QUrl::FullyEncoded);
}

QString Engine::locationName() const
{
    const QUrl url = page_->url();
    if (url.isLocalFile()) return QFileInfo(url.toLocalFile()).absoluteFilePath();
    return url.toString();
}

bool Engine::isLocal() const
{
    return hasDocument() && designer::isLocalAddress(page_->url().toString());
}

QString Engine::title() const
{
    return page_->title();
}

// ---- A page that stops answering --------------------------------------------------------

void Engine::onRendererEnded()
{
    // The end of a stuck page's renderer is ours: that page is loaded anew.
    if (restarting_) return;
    rendererGone_ = true;
    // A load under way ends with it.
    loading_ = false;
    ping_ = 0;
    setUnresponsive(false);
    emit rendererEnded();
}

void Engine::heartbeat()
{
    if (rendererGone_ || (!hasDocument() && !loading_)) return;
    if (ping_ != 0) {
        // One question at a time: the last one is still waiting.
        const int allowed = busyLoadAllowed() ? kBusyLoadMs : kUnresponsiveMs;
        if (pingSent_.elapsed() < allowed) return;
        setUnresponsive(true);
        if (!told_.isValid() || told_.elapsed() >= kUnresponsiveAgainMs) {
            told_.start();
            emit pageUnresponsive();
        }
        return;
    }
    static int lastPing = 0;
    ping_ = ++lastPing;
    pingLoad_ = loadCount_;
    pingSent_.start();
    const QPointer<Engine> self(this);
    page_->runJavaScript(QStringLiteral("1"), QWebEngineScript::ApplicationWorld, [self, ping = ping_](const QVariant&) {
        if (self) self->answered(ping);
    });
}

void Engine::answered(int ping)
{
    if (ping != ping_) return;
    ping_ = 0;
    // Answered while the load was under way: the renderer is not stuck in an earlier page.
    if (loading_ && pingLoad_ == loadCount_) loadWorking_ = true;
    setUnresponsive(false);
}

bool Engine::busyLoadAllowed() const
{
    return loading_ && (loadWorking_ || !loadSuspect_);
}

bool Engine::busyWithLoad() const
{
    return busyLoadAllowed() && ping_ != 0 && !unresponsive_;
}

void Engine::setUnresponsive(bool on)
{
    unresponsive_ = on;
    if (!on) told_.invalidate();
}

void Engine::stopUnresponsivePage()
{
    const QUrl url = page_->url().isEmpty() ? QUrl(QStringLiteral("about:blank")) : page_->url();
    // Shown again as it is, without what kept it busy.
    scriptsOff();
    // Said once it is there (what the stuck load reports on its way out does not count).
    auto said = std::make_shared<QMetaObject::Connection>();
    *said = connect(page_, &QWebEnginePage::loadFinished, this, [this, said, url] {
        if (page_->url() != url) return;
        disconnect(*said);
        emit pageStopped();
    });
    loading_ = true;
    restarting_ = true;
#ifdef Q_OS_UNIX
    // Its renderer ends at once; the page is loaded anew in a new one.
    if (const qint64 pid = page_->renderProcessPid(); pid > 0) {
        auto gone = std::make_shared<QMetaObject::Connection>();
        *gone = connect(page_, &QWebEnginePage::renderProcessTerminated, this, [this, gone, url] {
            disconnect(*gone);
            page_->expectOwnNavigation();
            page_->load(url);
        });
        if (::kill(pid_t(pid), SIGKILL) == 0) return;
        disconnect(*gone);
    }
#endif
    page_->discardAndLoad(url);
}

bool Engine::waitUntilLoaded(int timeoutMs)
{
    if (!loading_) return true;
    if (unresponsive_) return false;
    QEventLoop loop;
    QTimer idle;
    idle.setSingleShot(true);
    auto done = connect(page_, &QWebEnginePage::loadFinished, &loop, [&loop] { loop.quit(); });
    // Only a load that stops moving ends the wait early; a renderer busy with the page
    // (parsing it) is waited for until the watch on unanswered pages gives up on it.
    auto moving = connect(page_, &QWebEnginePage::loadProgress, &idle, [&idle, timeoutMs] { idle.start(timeoutMs); });
    connect(&idle, &QTimer::timeout, &loop, [&] {
        if (busyWithLoad()) idle.start(timeoutMs);
        else loop.quit();
    });
    auto stuck = connect(this, &Engine::pageUnresponsive, &loop, &QEventLoop::quit);
    auto ended = connect(this, &Engine::rendererEnded, &loop, &QEventLoop::quit);
    idle.start(timeoutMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    disconnect(done);
    disconnect(moving);
    disconnect(stuck);
    disconnect(ended);
    return !loading_;
}

void Engine::warmUp()
{
    if (everLoaded_ || loading_) return;
    warming_ = true;
    page_->expectOwnNavigation();
    page_->load(QUrl(QStringLiteral("about:blank")));
}

void Engine::navigate(const QUrl& url)
{
    warming_ = false;
    // Browsing runs the page's scripts again (a design load switched them off).
    page_->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    loading_ = true;
    page_->expectOwnNavigation();
    page_->load(url);
}

void Engine::showHtml(const QString& html)
{
    warming_ = false;
    // A text without a base address shows at about:blank.
    page_->noteShownText(QUrl(QStringLiteral("about:blank")), html);
    loading_ = true;
    page_->expectOwnNavigation();
    page_->setHtml(html);
}

void Engine::setBackground(bool background)
{
    page_->setBackground(background);
    if (background) stop();
}

bool Engine::navigateAndWait(const QUrl& url, int timeoutMs)
{
    navigate(url);
    if (!waitUntilLoaded(timeoutMs)) return false;
    return loadOk_;
}

void Engine::stop()
{
    page_->triggerAction(QWebEnginePage::Stop);
}

void Engine::refresh()
{
    if (designLoad_) {
        // A design load has no file behind it: reload the page's file.
        navigate(page_->url());
        return;
    }
    loading_ = true;
    page_->expectOwnNavigation();
    page_->triggerAction(QWebEnginePage::Reload);
}

bool Engine::refreshAndWait(int timeoutMs)
{
    refresh();
    return waitUntilLoaded(timeoutMs) && loadOk_;
}

void Engine::goBack()
{
    if (!canGoBack()) return;
    page_->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    loading_ = true;
    page_->expectOwnNavigation();
    page_->history()->back();
}

void Engine::goForward()
{
    if (!canGoForward()) return;
    page_->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    loading_ = true;
    page_->expectOwnNavigation();
    page_->history()->forward();
}

bool Engine::canGoBack() const
{
    return page_->history()->canGoBack();
}

bool Engine::canGoForward() const
{
    return page_->history()->canGoForward();
}

bool Engine::silent() const
{
    return page_->silent();
}

void Engine::setSilent(bool silent)
{
    page_->setSilent(silent);
}

std::optional<QVariant> Engine::evaluate(const QString& script, int timeoutMs)
{
    struct Pending {
        bool done = false;
        QVariant value;
        QEventLoop* loop = nullptr;
    };
    // A page busy in a loop, or one whose renderer ended, answers nothing: no waiting for it.
    if (unresponsive_ || rendererGone_) return std::nullopt;
    auto pending = std::make_shared<Pending>();
    page_->runJavaScript(script, QWebEngineScript::ApplicationWorld, [pending](const QVariant& v) {
        pending->value = v;
        pending->done = true;
        if (pending->loop) pending->loop->quit();
    });
    if (!pending->done) {
        QEventLoop loop;
        pending->loop = &loop;
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        auto stuck = connect(this, &Engine::pageUnresponsive, &loop, &QEventLoop::quit);
        auto ended = connect(this, &Engine::rendererEnded, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        disconnect(stuck);
        disconnect(ended);
        pending->loop = nullptr;
    }
    if (!pending->done) return std::nullopt;
    return pending->value;
}

void Engine::post(const QString& function, const QVariantList& args)
{
    if (!hasDocument()) return;
    page_->runJavaScript(QStringLiteral("(typeof TavrinoShim === 'undefined') || TavrinoShim.call(") +
                             jsonText(function) + QStringLiteral(", ") +
                             QString::fromUtf8(QJsonDocument(QJsonArray::fromVariantList(args))
                                                   .toJson(QJsonDocument::Compact)) +
                             QStringLiteral(")"),
                         QWebEngineScript::ApplicationWorld);
}

std::optional<QVariant> Engine::call(const QString& function, const QVariantList& args, int timeoutMs)
{
    lastError_.clear();
    if (!hasDocument()) {
        lastError_ = QStringLiteral("no document");
        return std::nullopt;
    }
    const QString script = QStringLiteral("(typeof TavrinoShim === 'undefined') ? {ok: false, error: 'noshim'} : "
                                          "TavrinoShim.call(") +
                           jsonText(function) + QStringLiteral(", ") +
                           QString::fromUtf8(QJsonDocument(QJsonArray::fromVariantList(args))
                                                 .toJson(QJsonDocument::Compact)) +
                           QStringLiteral(")");
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::optional<QVariant> answer = evaluate(script, timeoutMs);
        if (!answer) {
            lastError_ = QStringLiteral("timeout");
            return std::nullopt;
        }
        const QVariantMap map = answer->toMap();
        if (map.value(QStringLiteral("ok")).toBool()) return map.value(QStringLiteral("value"));
        lastError_ = map.value(QStringLiteral("error")).toString();
        if (lastError_ != QLatin1String("noshim") || attempt > 0) return std::nullopt;
        // A document the injection missed (such as one written by a script): add it now.
        if (!evaluate(shimSource(), timeoutMs)) return std::nullopt;
    }
    return std::nullopt;
}

QString Engine::selectionType()
{
    const auto v = call(QStringLiteral("selectionType"));
    return v ? v->toString() : QString();
}

std::optional<Engine::SelectionInfo> Engine::selectionInfo()
{
    const auto v = call(QStringLiteral("selectionInfo"));
    if (!v) return std::nullopt;
    const QVariantMap m = v->toMap();
    SelectionInfo info;
    info.count = m.value(QStringLiteral("count")).toInt();
    info.type = m.value(QStringLiteral("type")).toString();
    info.text = m.value(QStringLiteral("text")).toString();
    // Glyph pictures inside the parent are no part of the source.
    info.html = designer::StripBorderStyleFromSource(m.value(QStringLiteral("html")).toString());
    info.parentHtml = designer::StripBorderStyleFromSource(m.value(QStringLiteral("parentHtml")).toString());
    info.parentIndex = m.value(QStringLiteral("parentIndex")).toInt();
    info.controlHtml = designer::StripBorderStyleFromSource(m.value(QStringLiteral("controlHtml")).toString());
    return info;
}

std::optional<QString> Engine::rangeText()
{
    const auto v = call(QStringLiteral("rangeText"));
    if (!v) return std::nullopt;
    return v->toString();
}

std::optional<QString> Engine::rangeHtml()
{
    const auto v = call(QStringLiteral("rangeHtml"));
    if (!v) return std::nullopt;
    return v->toString();
}

bool Engine::pasteHtml(const QString& html, bool atStart)
{
    const auto v = call(QStringLiteral("pasteHtml"), {html, atStart});
    return v && v->toBool();
}

bool Engine::wrapSelection(const QString& open, const QString& close)
{
    const auto v = call(QStringLiteral("wrapSelection"), {open, close});
    return v && v->toBool();
}

std::optional<bool> Engine::designMode()
{
    const auto v = call(QStringLiteral("designMode"));
    if (!v) return std::nullopt;
    return v->toString() == QLatin1String("on");
}

bool Engine::setDesignMode(bool on)
{
    const auto v = call(QStringLiteral("setDesignMode"), {on});
    return v && (v->toString() == QLatin1String("on")) == on;
}

bool Engine::execCommand(const QString& name, bool showUi, const QVariant& value)
{
    if (!hasDocument()) return false;
    const QString key = name.toLower();
    // The clipboard and undo commands need the engine's trusted actions: a page
    // script may not use the clipboard.
    static const QHash<QString, QWebEnginePage::WebAction> actions = {
        {QStringLiteral("cut"), QWebEnginePage::Cut},
        {QStringLiteral("copy"), QWebEnginePage::Copy},
        {QStringLiteral("paste"), QWebEnginePage::Paste},
        {QStringLiteral("selectall"), QWebEnginePage::SelectAll},
    };
    const auto action = actions.constFind(key);
    if (action != actions.constEnd()) {
        // They act on the focused frame.
        view_->setFocus();
        page_->triggerAction(*action);
        // Let the page carry the command out before the caller reads it again.
        evaluate(QStringLiteral("0"));
        return true;
    }
    QVariant arg = value;
    if (key == QLatin1String("forecolor") || key == QLatin1String("backcolor")) {
        // A display colour number has red in its lowest byte.
        bool isNumber = false;
        const qlonglong n = value.toLongLong(&isNumber);
        if (isNumber && value.typeId() != QMetaType::QString) {
            arg = Color2HTML(TColor(n));
        }
    }
    if (!arg.isValid() || arg.isNull()) arg = QString();
    const auto v = call(QStringLiteral("execCommand"), {name, showUi, arg});
    return v && v->toBool();
}

bool Engine::selectAll()
{
    const auto v = call(QStringLiteral("selectAll"));
    return v && v->toBool();
}

std::optional<QString> Engine::documentHtml(bool setGenerator, bool* generatorFound)
{
    const auto v = call(QStringLiteral("documentHtml"), {setGenerator});
    if (!v) return std::nullopt;
    const QVariantMap m = v->toMap();
    if (generatorFound) *generatorFound = m.value(QStringLiteral("generatorFound")).toBool();
    // The last guard: nothing of our design aids leaves the page.
    return designer::StripBorderStyleFromSource(m.value(QStringLiteral("html")).toString());
}

std::optional<QString> Engine::documentText()
{
    const auto v = call(QStringLiteral("documentText"));
    if (!v) return std::nullopt;
    return v->toString();
}

std::optional<int> Engine::elementCount()
{
    const auto v = call(QStringLiteral("elementCount"));
    if (!v) return std::nullopt;
    return v->toInt();
}

bool Engine::createBorderStyle()
{
    const auto v = call(QStringLiteral("createBorderStyle"));
    return v && v->toBool();
}

Engine::BorderToggle Engine::toggleBorderStyle()
{
    const auto v = call(QStringLiteral("toggleBorderStyle"));
    if (!v) return BorderToggle::Failed;
    if (v->isNull()) return BorderToggle::NotOurs;
    return v->toBool() ? BorderToggle::Disabled : BorderToggle::Enabled;
}

bool Engine::removeBorderStyle()
{
    const auto v = call(QStringLiteral("removeBorderStyle"));
    return v && v->toBool();
}

bool Engine::borderStylePresent()
{
    const auto v = call(QStringLiteral("borderState"));
    return v && v->toMap().value(QStringLiteral("present")).toBool();
}

bool Engine::setGlyphs(bool on)
{
    if (!on) {
        const auto v = call(QStringLiteral("hideGlyphs"));
        return v && v->toBool();
    }
    // Our own small pictures, handed to the page as data addresses.
    static const QVariantMap pictures = [] {
        QVariantMap map;
        for (const char* name : {"pbgn", "pend", "divbgn", "divend", "spanbgn", "spanend", "formbgn", "formend",
                                 "style", "styleend", "br", "anchor", "script", "comment"}) {
            QFile f(QStringLiteral(":/glyphs/%1.png").arg(QLatin1String(name)));
            if (f.open(QIODevice::ReadOnly)) {
                map.insert(QLatin1String(name),
                           QStringLiteral("data:image/png;base64,") + QString::fromLatin1(f.readAll().toBase64()));
            }
        }
        return map;
    }();
    const auto v = call(QStringLiteral("showGlyphs"), {pictures});
    return v && v->toBool();
}

void Engine::setZoom(double factor)
{
    zoom_ = factor;
    page_->setZoomFactor(factor);
}

namespace {

// What the engine takes as a page's content directly (a data address of at most 2 MB).
constexpr qsizetype kCopyLimit = 1536 * 1024;

}  // namespace

bool Engine::printToPdf(const QPageLayout& layout, std::function<void(const QByteArray&)> done)
{
    if (printing_) return false;
    printing_ = true;
    ++printJob_;
    printDone_ = std::move(done);
    // The engine gives up the whole program when the renderer of a page it prints to PDF
    // ends in the middle: a copy of the page prints in a page of its own (its own
    // renderer, no scripts, never shown), so the page shown may end without harm.
    const std::optional<QString> html = rendererGone_ ? std::nullopt : documentHtml(false);
    const std::optional<QVariant> start =
        html ? evaluate(QStringLiteral("[document.doctype ? new XMLSerializer().serializeToString(document.doctype) : '',"
                                       " document.baseURI]"))
             : std::nullopt;
    const QStringList doctypeAndBase = start ? start->toStringList() : QStringList();
    if (doctypeAndBase.size() != 2) {
        failPrintJobLater();
        return true;
    }
    // The copy is laid out as the page is: the same document type (standards or quirks
    // mode), and what the page hides while its scripts run stays hidden.
    const bool scripts = page_->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled);
    printCopy(layout, doctypeAndBase[0],
              (scripts ? QStringLiteral("<style>noscript{display:none!important}</style>") : QString()) + *html,
              QUrl(doctypeAndBase[1]));
    return true;
}

void Engine::failPrintJobLater()
{
    // Told from the event loop, as a finished job is.
    QTimer::singleShot(0, this, [this, job = printJob_] {
        if (job == printJob_) finishPrintJob({});
    });
}

void Engine::printCopy(const QPageLayout& layout, const QString& doctype, const QString& html, const QUrl& baseUrl)
{
    if (!printPage_) {
        printPage_ = new EnginePage(profile_, this);
        printPage_->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        printPage_->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
        // A copy read from a file reaches the web content of its page (the guard narrows it
        // as it does for the page itself).
        printPage_->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
        // Its renderer ending (whatever the reason) ends the job with nothing.
        connect(printPage_, &QWebEnginePage::renderProcessTerminated, this, [this] {
            if (printing_) finishPrintJob({});
        });
    }
    const int job = printJob_;
    const QUrl at = page_->url();
    auto loaded = std::make_shared<QMetaObject::Connection>();
    *loaded = connect(printPage_, &QWebEnginePage::loadFinished, this, [this, loaded, job, layout](bool ok) {
        disconnect(*loaded);
        if (job != printJob_ || !printing_) return;
        if (!ok) {
            finishPrintJob({});
            return;
        }
        const QPointer<Engine> self(this);
        printPage_->printToPdf(
            [self, job](const QByteArray& pdf) {
                if (self && job == self->printJob_ && self->printing_) self->finishPrintJob(pdf);
            },
            layout);
    });
    printPage_->noteShownText(at, html);
    printPage_->expectOwnNavigation();
    const QByteArray start = doctype.toUtf8();
    const QByteArray markup = html.toUtf8();
    if (start.size() + markup.size() <= kCopyLimit) {
        printPage_->copyFor(QUrl(), QUrl());
        printPage_->setContent(start + markup, QStringLiteral("text/html;charset=UTF-8"), at);
        return;
    }
    // Too large to hand over directly: the copy goes through a file only this user can
    // read, removed once the job ends. Its requests are judged as the page's, and its
    // addresses lead from where the page's do.
    printFile_ = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("tavrino-print-XXXXXX.html")));
    QByteArray content = "\xEF\xBB\xBF" + start;
    if (baseUrl.isValid()) content += "<base href=\"" + baseUrl.toEncoded().replace('"', "%22") + "\">";
    content += markup;
    if (!printFile_->open() || printFile_->write(content) != content.size() || !printFile_->flush()) {
        printFile_.reset();
        failPrintJobLater();
        return;
    }
    printFile_->close();
    const QUrl file = QUrl::fromLocalFile(printFile_->fileName());
    printPage_->copyFor(file, at);
    printPage_->load(file);
}

void Engine::finishPrintJob(const QByteArray& pdf)
{
    printing_ = false;
    printFile_.reset();
    // A later answer of the engine for this job finds another number.
    ++printJob_;
    if (auto done = std::exchange(printDone_, nullptr)) done(pdf);
}
