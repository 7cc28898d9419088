#include "designer/engine.h"

#include <QColor>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QPrinter>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

#include <memory>

#include "designer/designer_text.h"

// ---- EnginePage ---------------------------------------------------------------------

EnginePage::EnginePage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent)
{
    setSilent(false);
}

void EnginePage::setSilent(bool silent)
{
    silent_ = silent;
    settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, !silent);
}

void EnginePage::javaScriptAlert(const QUrl& origin, const QString& msg)
{
    if (!silent_) QWebEnginePage::javaScriptAlert(origin, msg);
}

bool EnginePage::javaScriptConfirm(const QUrl& origin, const QString& msg)
{
    return silent_ ? false : QWebEnginePage::javaScriptConfirm(origin, msg);
}

bool EnginePage::javaScriptPrompt(const QUrl& origin, const QString& msg, const QString& defaultValue,
                                  QString* result)
{
    return silent_ ? false : QWebEnginePage::javaScriptPrompt(origin, msg, defaultValue, result);
}

void EnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&)
{
    // Nothing is logged.
}

QWebEnginePage* EnginePage::createWindow(WebWindowType)
{
    // A page that opens a window: the address goes to this view instead.
    auto* relay = new QWebEnginePage(profile(), this);
    connect(relay, &QWebEnginePage::urlChanged, this, [this, relay](const QUrl& url) {
        if (url.isEmpty()) return;
        setUrl(url);
        relay->deleteLater();
    });
    return relay;
}

// ---- EngineView -----------------------------------------------------------------------

void EngineView::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    emit contextMenuWanted(event->globalPos());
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
    // Off the record: pages leave no cache or cookies behind.
    profile_ = new QWebEngineProfile(this);
    page_ = new EnginePage(profile_, this);
    QWebEngineSettings* s = page_->settings();
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    injectShim();
    injectChangeTracking();
    view_->setPage(page_);

    connect(view_, &EngineView::contextMenuWanted, this, &Engine::contextMenuWanted);
    connect(page_, &QWebEnginePage::loadStarted, this, [this] {
        loading_ = true;
        loadOk_ = false;
        ++loadCount_;
        designLoad_ = designLoadPending_;
        designLoadPending_ = false;
    });
    connect(page_, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        loading_ = false;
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
}

Engine::~Engine()
{
    // The page must go before its profile.
    view_->setPage(nullptr);
    delete page_;
    page_ = nullptr;
}

int Engine::version()
{
    const QString v = QString::fromLatin1(qWebEngineChromiumVersion());
    return v.section(QLatin1Char('.'), 0, 0).toInt();
}

QString Engine::shimSource()
{
    static const QString source = [] {
        QFile f(QStringLiteral(":/engine/shim.js"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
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

bool Engine::waitUntilLoaded(int timeoutMs)
{
    if (!loading_) return true;
    QEventLoop loop;
    auto done = connect(page_, &QWebEnginePage::loadFinished, &loop, [&loop] { loop.quit(); });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    disconnect(done);
    return !loading_;
}

void Engine::navigate(const QUrl& url)
{
    // Browsing runs the page's scripts again (a design load switched them off).
    page_->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    loading_ = true;
    page_->load(url);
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
    page_->triggerAction(QWebEnginePage::Reload);
}

bool Engine::refreshAndWait(int timeoutMs)
{
    refresh();
    return waitUntilLoaded(timeoutMs) && loadOk_;
}

void Engine::goBack()
{
    page_->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    loading_ = true;
    page_->history()->back();
}

void Engine::goForward()
{
    page_->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    loading_ = true;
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
        loop.exec(QEventLoop::ExcludeUserInputEvents);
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
            arg = QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF)).name().toUpper();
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

bool Engine::insertBeside(int sourceIndex, bool after, const QString& text)
{
    const auto v = call(QStringLiteral("insertBeside"), {sourceIndex, after, text});
    return v && v->toBool();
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

bool Engine::print(QPrinter* printer)
{
    bool finished = false;
    bool success = false;
    QEventLoop loop;
    auto done = connect(view_, &QWebEngineView::printFinished, &loop, [&](bool ok) {
        finished = true;
        success = ok;
        loop.quit();
    });
    view_->print(printer);
    if (!finished) {
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    disconnect(done);
    return success;
}
