#include "preview/preview_pane.h"

#include <QChildEvent>
#include <QColor>
#include <QFile>
#include <QFrame>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "designer/engine.h"
#include "designer/source_map.h"
#include "preview/preview_text.h"

namespace {

const QString kScriptName = QStringLiteral("tavrino-preview");
// How long the outline of the caret's element stays.
constexpr int kOutlineMs = 1500;
// How long the page may take to say where it stands before the update goes ahead without.
constexpr int kAnchorWaitMs = 250;
// How long a place the page said while the user typed serves the next update, when the
// page has not been scrolled since (pictures and scripts may move things meanwhile).
constexpr int kPlaceFreshMs = 1000;
// A click counts for the source when its answer is this fresh.
constexpr int kClickMs = 1500;
// How often and how far apart the page is asked what was clicked.
constexpr int kClickAsks = 8;
constexpr int kClickAskMs = 50;

QString helperSource()
{
    static const QString source = [] {
        QFile f(QStringLiteral(":/engine/preview.js"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }();
    return source;
}

QString helperCall(const QString& call)
{
    return QStringLiteral("(typeof TavrinoPreview === 'undefined') ? null : TavrinoPreview.%1").arg(call);
}

QList<int> intList(const QVariant& v)
{
    QList<int> out;
    for (const QVariant& x : v.toList()) out.append(x.toInt());
    return out;
}

}  // namespace

PreviewPane::PreviewPane(QWidget* parent) : QObject(parent)
{
    engine_ = new Engine(parent);
    engine_->view()->setObjectName(QStringLiteral("PreviewBrowser"));
    // The page stays what the program shows, also while it is a design load.
    engine_->page()->pageHold = [] { return EnginePage::PageHold::Keep; };
    installAnchorScript({});
    connect(engine_, &Engine::documentComplete, this, &PreviewPane::loaded);
    // A script that keeps the page busy for good: its renderer goes, and the text is shown
    // again without scripts until the next update.
    connect(engine_, &Engine::pageUnresponsive, this, [this] { engine_->stopUnresponsivePage(); });
    connect(engine_, &Engine::pageStopped, this, [this] {
        QTimer::singleShot(0, this, [this] {
            if (shown_.isEmpty() || engine_->unresponsive()) return;
            engine_->loadForDesign(shown_, base_.isEmpty() ? QUrl(QStringLiteral("about:blank")) : base_);
            emit stopped();
        });
    });

    outline_ = new QFrame(engine_->view());
    outline_->setObjectName(QStringLiteral("PreviewOutline"));
    outline_->setAttribute(Qt::WA_TransparentForMouseEvents);
    outline_->setStyleSheet(QStringLiteral("#PreviewOutline { border: 2px solid #e66100; background: rgba(230, 97, 0, 40); }"));
    outline_->hide();
    outlineTimer_ = new QTimer(this);
    outlineTimer_->setSingleShot(true);
    connect(outlineTimer_, &QTimer::timeout, outline_, &QWidget::hide);

    // The user's clicks reach the page through the view's input widget, which the engine
    // replaces now and then.
    engine_->view()->installEventFilter(this);
    if (QWidget* input = engine_->view()->focusProxy()) input->installEventFilter(this);
}

PreviewPane::~PreviewPane() = default;

QWidget* PreviewPane::view() const { return engine_->view(); }

void PreviewPane::installAnchorScript(const QJsonObject& anchor)
{
    QWebEngineScriptCollection& scripts = engine_->page()->scripts();
    for (const QWebEngineScript& old : scripts.find(kScriptName)) scripts.remove(old);
    QWebEngineScript script;
    script.setName(kScriptName);
    const QString place = anchor.isEmpty()
                              ? QStringLiteral("null")
                              : QString::fromUtf8(QJsonDocument(anchor).toJson(QJsonDocument::Compact));
    script.setSourceCode(QStringLiteral("var TavrinoPreviewAnchor = %1;\n").arg(place) + helperSource());
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    scripts.insert(script);
}

void PreviewPane::show(const QString& html, const QUrl& base, bool fileIsText)
{
    clock_.start();
    const int generation = ++generation_;
    // The text on the page now: where its top element lies in the new text.
    const bool wasPending = pending_;
    if (!pending_) {
        previousMap_ = std::move(map_);
        previous_ = std::move(shown_);
    }
    shown_ = html;
    base_ = base;
    fileIsText_ = fileIsText;
    pending_ = true;
    map_.reset();
    outline_->hide();
    if (!engine_->hasDocument() || engine_->unresponsive()) {
        load(generation, {});
        return;
    }
    // Where the page stands now, so the new text shows at the same place: asked while the
    // user was typing when the page has not moved since, else asked now. A page that does
    // not say so in time is updated all the same, at its plain offset.
    const QPointF offset = scrollOffset();
    if (!wasPending && placeIsFresh(generation - 1, offset)) {
        load(generation, place_);
        return;
    }
    waiting_ = generation;
    QTimer::singleShot(kAnchorWaitMs, this, [this, generation, offset] {
        if (waiting_ != generation || generation != generation_) return;
        waiting_ = 0;
        load(generation, QJsonObject{{QStringLiteral("x"), offset.x()}, {QStringLiteral("y"), offset.y()}});
    });
    if (!asking_) askWhere();
}

QPointF PreviewPane::scrollOffset() const
{
    return engine_->page()->scrollPosition() / qMax(0.01, engine_->page()->zoomFactor());
}

bool PreviewPane::placeIsFresh(int generation, QPointF offset) const
{
    return placeGeneration_ == generation && placeAt_ == offset && placeAge_.isValid() &&
           placeAge_.elapsed() < kPlaceFreshMs;
}

void PreviewPane::prepare()
{
    if (pending_ || asking_ || !engine_->hasDocument() || engine_->unresponsive()) return;
    if (placeIsFresh(generation_, scrollOffset())) return;
    askWhere();
}

void PreviewPane::askWhere()
{
    asking_ = true;
    const int serial = ++askSerial_;
    // The page on the screen is the text of this generation (or one still loading, whose
    // answer only serves an update that waits for it).
    const int onScreen = pending_ ? -1 : generation_;
    const QPointF at = scrollOffset();
    const QPointer<PreviewPane> self(this);
    engine_->page()->runJavaScript(helperCall(QStringLiteral("where()")), QWebEngineScript::ApplicationWorld,
                                   [self, serial, onScreen, at](const QVariant& answer) {
                                       // An answer from a page replaced meanwhile serves nothing.
                                       if (!self || serial != self->askSerial_) return;
                                       self->asking_ = false;
                                       self->place_ = QJsonObject::fromVariantMap(answer.toMap());
                                       self->placeGeneration_ = onScreen;
                                       self->placeAt_ = at;
                                       self->placeAge_.start();
                                       if (self->waiting_ && self->waiting_ == self->generation_)
                                           self->load(std::exchange(self->waiting_, 0), self->place_);
                                   });
}

void PreviewPane::followEdit(QJsonObject& anchor)
{
    if (!anchor.contains(QStringLiteral("path")) || previous_.isEmpty()) return;
    preview::ElementPlace old;
    old.path = intList(anchor.value(QStringLiteral("path")).toVariant());
    old.tags = anchor.value(QStringLiteral("tags")).toVariant().toStringList();
    if (!previousMap_) previousMap_ = std::make_unique<designer::SourceMap>(previous_, quirks_);
    const auto now = preview::placeAfterEdit(*previousMap_, previous_, sourceMap(), shown_, old);
    // Deeper than the source shows (an element a script made): the plain offset serves.
    if (!now || now->path.size() < old.path.size()) {
        anchor.remove(QStringLiteral("path"));
        return;
    }
    QVariantList path;
    for (int i : now->path) path.append(i);
    anchor.insert(QStringLiteral("path"), QJsonValue::fromVariant(path));
    anchor.insert(QStringLiteral("tags"), QJsonValue::fromVariant(now->tags));
}

void PreviewPane::load(int generation, QJsonObject anchor)
{
    if (generation != generation_) return;
    waiting_ = 0;
    // A question still on its way goes to the page this load replaces.
    asking_ = false;
    ++askSerial_;
    followEdit(anchor);
    installAnchorScript(anchor);
    // Until the new text paints, the view shows the old page's background, not white.
    const QColor background(anchor.value(QStringLiteral("bg")).toString());
    engine_->page()->setBackgroundColor(background.isValid() ? background : QColor(Qt::white));
    if (!preview::isLargeText(shown_)) {
        engine_->showText(shown_, base_);
    } else if (fileIsText_ && base_.isLocalFile()) {
        engine_->navigate(base_);
    } else {
        // The document's file (or an empty page) first, its content then replaced by the text.
        engine_->loadForDesign(shown_, base_.isEmpty() ? QUrl(QStringLiteral("about:blank")) : base_);
        loaded(true);
    }
}

void PreviewPane::loaded(bool ok)
{
    // A load that a newer one replaced ends as a failure; the newer one reports again.
    if (!ok || engine_->isLoading() || !pending_) return;
    const int generation = generation_;
    const QPointer<PreviewPane> self(this);
    // Answered once the page has been laid out.
    engine_->page()->runJavaScript(helperCall(QStringLiteral("laidOut()")), QWebEngineScript::ApplicationWorld,
                                   [self, generation](const QVariant& answer) {
                                       if (!self || generation != self->generation_ || !self->pending_) return;
                                       self->pending_ = false;
                                       const bool quirks = answer.toMap().value(QStringLiteral("quirks")).toBool();
                                       if (quirks != self->quirks_) self->map_.reset();
                                       self->quirks_ = quirks;
                                       emit self->updated(self->clock_.elapsed());
                                   });
}

const designer::SourceMap& PreviewPane::sourceMap()
{
    if (!map_) map_ = std::make_unique<designer::SourceMap>(shown_, quirks_);
    return *map_;
}

void PreviewPane::reveal(const QList<int>& path, const QStringList& tags)
{
    QVariantList p;
    for (int i : path) p.append(i);
    const QString call = helperCall(QStringLiteral("reveal(%1, %2)")
                                        .arg(QString::fromUtf8(QJsonDocument::fromVariant(p).toJson(QJsonDocument::Compact)),
                                             QString::fromUtf8(QJsonDocument::fromVariant(QVariant(tags)).toJson(
                                                 QJsonDocument::Compact))));
    const QPointer<PreviewPane> self(this);
    const int generation = generation_;
    engine_->page()->runJavaScript(call, QWebEngineScript::ApplicationWorld, [self, generation](const QVariant& v) {
        if (!self || generation != self->generation_) return;
        const QVariantMap box = v.toMap();
        if (box.isEmpty()) return;
        self->outline(QRectF(box.value(QStringLiteral("x")).toDouble(), box.value(QStringLiteral("y")).toDouble(),
                             box.value(QStringLiteral("w")).toDouble(), box.value(QStringLiteral("h")).toDouble()));
    });
}

void PreviewPane::outline(const QRectF& box)
{
    const double zoom = engine_->page()->zoomFactor();
    const QRect r = QRectF(box.x() * zoom, box.y() * zoom, box.width() * zoom, box.height() * zoom)
                        .toAlignedRect()
                        .adjusted(-3, -3, 3, 3)
                        .intersected(engine_->view()->rect().adjusted(0, 0, -1, -1));
    if (r.isEmpty()) return;
    outline_->setGeometry(r);
    outline_->raise();
    outline_->show();
    outlineTimer_->start(kOutlineMs);
}

bool PreviewPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == engine_->view() && event->type() == QEvent::ChildAdded) {
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child && child->isWidgetType())
            child->installEventFilter(this);
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The page handles the click first; then it says what was clicked.
        QTimer::singleShot(0, this, [this] { askClicked(kClickAsks); });
    }
    return QObject::eventFilter(watched, event);
}

void PreviewPane::askClicked(int asks)
{
    const QPointer<PreviewPane> self(this);
    engine_->page()->runJavaScript(helperCall(QStringLiteral("clicked(%1)").arg(kClickMs)),
                                   QWebEngineScript::ApplicationWorld, [self, asks](const QVariant& v) {
                                       if (!self) return;
                                       const QVariantMap place = v.toMap();
                                       // The engine hands the click to the page on its own time:
                                       // a question that came first is asked again.
                                       if (place.isEmpty()) {
                                           if (asks > 1)
                                               QTimer::singleShot(kClickAskMs, self,
                                                                  [self, asks] { self->askClicked(asks - 1); });
                                           return;
                                       }
                                       emit self->clicked(intList(place.value(QStringLiteral("path"))),
                                                          place.value(QStringLiteral("tags")).toStringList());
                                   });
}
