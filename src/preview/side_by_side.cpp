// The command "Side by side": the source on the left, the page it makes on the right,
// kept in step as the user types, and each side finding the place of the other.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLayout>
#include <QMenu>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineScript>

#include "workbench/controllers.h"
#include "workbench/source_editor.h"
#include "workbench/workbench.h"
#include "designer/designer_text.h"
#include "designer/engine.h"
#include "designer/page_preview.h"
#include "preview/preview_pane.h"
#include "preview/preview_text.h"
#include "preview/side_by_side.h"
#include "settings/data_folder.h"

namespace {

// How long the caret rests before the page shows its element.
constexpr int kCaretRestMs = 150;

// A string as a script literal.
QString jsString(const QString& text)
{
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

}  // namespace

SideBySide::SideBySide(Workbench& form)
    : QObject(&form), form_(form), store_(dataFolderPath() + QStringLiteral("preview.ini"), QSettings::IniFormat)
{
    setObjectName(QStringLiteral("SideBySide"));
    delayMs_ = preview::clampDelay(store_.value(QStringLiteral("delayMs"), preview::kDefaultDelayMs).toInt());
    typing_ = new QTimer(this);
    typing_->setSingleShot(true);
    connect(typing_, &QTimer::timeout, this, [this] { runGuarded([this] { update(false); }); });
    caret_ = new QTimer(this);
    caret_->setSingleShot(true);
    caret_->setInterval(kCaretRestMs);
    connect(caret_, &QTimer::timeout, this, [this] { runGuarded([this] { revealCaret(); }); });

    for (ActionId id : {Act::SideBySide1, Act::ToolButtonSideBySide}) {
        if (!form.action(id)) continue;
        form.connectAction(id, this, [this, id] { setOn(form_.action(id)->isChecked()); });
    }
    SourceEditor* editor = form.editor();
    connect(editor, &SourceEditor::textChanged, this, [this] {
        ++textSerial_;
        if (on_ && delayMs_ > 0) typing_->start(delayMs_);
    });
    connect(editor, &SourceEditor::selectionChanged, this, [this] {
        if (on_ && !std::exchange(ownCaretMove_, false)) caret_->start();
    });
    Document& doc = form.document();
    connect(&doc, &Document::saveDone, this, [this] { runGuarded([this] { update(true); }); });
    connect(&doc, &Document::opened, this, [this] {
        largeSaid_ = false;
        runGuarded([this] { update(true); });
    });
    connect(&doc, &Document::fileNameChanged, this, [this] { runGuarded([this] { update(true); }); });
    connect(&form, &Workbench::viewChanged, this, [this](int index) {
        if (index == 0 && on_ && textSerial_ != shownSerial_) runGuarded([this] { update(false); });
    });
    connect(&form, &Workbench::languageApplied, this, &SideBySide::applyLanguage);

    // F5 in the Editor view: the page beside it follows at once (also a large document's).
    auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), editor->parentWidget());
    refresh->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QShortcut::activated, this, [this] { runGuarded([this] { update(true); }); });

    if (store_.value(QStringLiteral("enabled"), false).toBool()) {
        // Made once the window is up, so that start-up does not wait for the browser.
        QTimer::singleShot(300, this, [this] { runGuarded([this] { setOn(true); }); });
    }
}

SideBySide::~SideBySide() = default;

void SideBySide::applyLanguage()
{
    if (QAction* a = form_.action(Act::SideBySide1)) a->setStatusTip(form_.msg(MsgSideBySideHint));
}

void SideBySide::setOn(bool on)
{
    on_ = on;
    for (ActionId id : {Act::SideBySide1, Act::ToolButtonSideBySide})
        if (QAction* a = form_.action(id)) a->setChecked(on);
    store_.setValue(QStringLiteral("enabled"), on);
    if (!on) {
        typing_->stop();
        caret_->stop();
        if (holder_) holder_->hide();
        return;
    }
    ensureSplit();
    holder_->show();
    update(true);
}

void SideBySide::ensureSplit()
{
    if (splitter_) return;
    SourceEditor* editor = form_.editor();
    QWidget* sheet = editor->parentWidget();
    splitter_ = new QSplitter(Qt::Horizontal, sheet);
    splitter_->setObjectName(QStringLiteral("SideBySideSplitter"));
    splitter_->setChildrenCollapsible(false);
    if (QLayout* layout = sheet->layout()) delete layout->replaceWidget(editor, splitter_);
    splitter_->addWidget(editor);
    holder_ = new QWidget(splitter_);
    holder_->setObjectName(QStringLiteral("SideBySidePage"));
    auto* layout = new QVBoxLayout(holder_);
    layout->setContentsMargins(0, 0, 0, 0);
    pane_ = new PreviewPane(holder_);
    layout->addWidget(pane_->view());
    splitter_->addWidget(holder_);
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 1);
    if (!splitter_->restoreState(store_.value(QStringLiteral("splitter")).toByteArray())) {
        const int half = qMax(200, sheet->width() / 2);
        splitter_->setSizes({half, half});
    }
    connect(splitter_, &QSplitter::splitterMoved, this,
            [this] { store_.setValue(QStringLiteral("splitter"), splitter_->saveState()); });

    connect(pane_, &PreviewPane::updated, this, [this](qint64) { lastRevealed_.reset(); });
    connect(pane_, &PreviewPane::clicked, this,
            [this](const QList<int>& path, const QStringList& tags) { runGuarded([&] { showInSource(path, tags); }); });
    Engine& engine = pane_->engine();
    engine.page()->userLinkGuard = [this](const QUrl& url) { return allowLink(url); };
    connect(&engine, &Engine::contextMenuWanted, this, &SideBySide::showMenu);
    connect(pane_, &PreviewPane::stopped, this,
            [this] { form_.views().status()->showMessage(form_.msg(MsgPageStopped), 10000); });
    connect(engine.page(), &EnginePage::dialogsSuppressed, this, [this] {
        form_.views().status()->showMessage(form_.msg(MsgPreviewDialogsDropped), 10000);
    });
    auto* zoomIn = new QShortcut(QKeySequence::ZoomIn, pane_->view());
    zoomIn->setContext(Qt::WidgetWithChildrenShortcut);
    connect(zoomIn, &QShortcut::activated, this, [this] { zoom(true); });
    auto* zoomOut = new QShortcut(QKeySequence::ZoomOut, pane_->view());
    zoomOut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(zoomOut, &QShortcut::activated, this, [this] { zoom(false); });
}

PreviewPane* SideBySide::pane() const { return pane_; }

void SideBySide::update(bool forced)
{
    typing_->stop();
    if (!on_ || !pane_) return;
    // The page beside a hidden editor follows when the editor shows again.
    if (form_.activeView() != 0) return;
    SourceEditor* editor = form_.editor();
    const QString text = editor->text();
    if (!forced && text == pane_->shownText()) {
        shownSerial_ = textSerial_;
        return;
    }
    if (preview::isLargeText(text)) {
        if (!largeSaid_) {
            largeSaid_ = true;
            form_.views().status()->showMessage(form_.msg(MsgPreviewLargeDocument), 15000);
        }
        if (!forced) return;
    }
    const Document& doc = form_.document();
    shownSerial_ = textSerial_;
    pane_->show(text, preview::baseAddress(doc.fileName(), doc.isUntitled()), !editor->modified());
}

void SideBySide::revealCaret()
{
    if (!on_ || !pane_ || !pane_->isUpToDate() || textSerial_ != shownSerial_) return;
    const auto place = preview::elementAt(pane_->sourceMap(), form_.editor()->caretPosition());
    if (!place) return;
    if (lastRevealed_ && lastRevealed_->path == place->path) return;
    lastRevealed_ = place;
    pane_->reveal(place->path, place->tags);
}

void SideBySide::showInSource(const QList<int>& path, const QStringList& tags)
{
    if (!pane_) return;
    const qsizetype at = preview::startTagOf(pane_->sourceMap(), path, tags);
    if (at < 0) return;
    SourceEditor* editor = form_.editor();
    const int pos = int(qMin<qsizetype>(at, editor->length()));
    lastRevealed_ = preview::ElementPlace{path, tags};
    ownCaretMove_ = true;
    editor->setCaretPosition(pos);
    // The start tag a third down the editor, where the eye finds it.
    const int line = editor->lineFromPosition(pos);
    editor->setFirstVisibleLine(qMax(0, line - editor->linesOnScreen() / 3));
    editor->ensureCaretVisible();
}

bool SideBySide::allowLink(const QUrl& url)
{
    // The page stays the document's: every link is answered here, after the click.
    QTimer::singleShot(0, this, [this, url] { runGuarded([&] { followLink(url); }); });
    return false;
}

void SideBySide::followLink(const QUrl& url)
{
    if (!pane_) return;
    const Document& doc = form_.document();
    const QUrl base = preview::baseAddress(doc.fileName(), doc.isUntitled());
    if (url.hasFragment() && (url.adjusted(QUrl::RemoveFragment) == base || url.adjusted(QUrl::RemoveFragment).isEmpty() ||
                              url.scheme() == QLatin1String("about"))) {
        // A place on this page: the page scrolls there, nothing is loaded.
        pane_->engine().page()->runJavaScript(
            QStringLiteral("(function (id) { var el = document.getElementById(id) || document.getElementsByName(id)[0];"
                           " if (el) el.scrollIntoView(); })(%1)")
                .arg(jsString(url.fragment(QUrl::FullyDecoded))),
            QWebEngineScript::ApplicationWorld);
        return;
    }
    const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
    if (!path.isEmpty() && designer::isHtmlFileName(path) && QFileInfo(path).isFile()) {
        if (designer::samePath(path, doc.fileName())) return;
        // Another page becomes the document: the usual question first.
        Document& d = form_.document();
        if (!d.maySwitchAway(Document::Discard::IfModified)) return;
        d.open(path);
        return;
    }
    form_.views().status()->showMessage(form_.msg(MsgPreviewLinkElsewhere), 10000);
}

void SideBySide::zoom(bool in)
{
    if (!pane_) return;
    Engine& engine = pane_->engine();
    engine.setZoom(in ? designer::zoomIn(engine.zoom()) : designer::zoomOut(engine.zoom()));
}

void SideBySide::setDelay(int ms)
{
    delayMs_ = preview::clampDelay(ms);
    store_.setValue(QStringLiteral("delayMs"), delayMs_);
}

void SideBySide::showMenu(const QPoint& globalPos)
{
    if (!pane_) return;
    auto* menu = new QMenu(pane_->view());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* refresh = menu->addAction(form_.msg(MsgPreviewRefresh), this, [this] { runGuarded([this] { update(true); }); });
    refresh->setShortcut(QKeySequence(Qt::Key_F5));
    menu->addSeparator();
    menu->addAction(form_.msg(193), this, [this] { zoom(true); });
    menu->addAction(form_.msg(194), this, [this] { zoom(false); });
    menu->addAction(form_.msg(196), this, [this] {
        runGuarded([this] {
            if (const auto text = pane_->engine().documentText()) {
                QApplication::clipboard()->setText(*text);
                form_.views().status()->showMessage(form_.msg(MsgPreviewTextCopied), 5000);
            }
        });
    });
    menu->addAction(form_.msg(192), this, [this] {
        auto* dialog = new PagePreview(pane_->engine(), form_.context().UiLanguage, form_.window());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowModality(Qt::WindowModal);
        dialog->show();
        dialog->start();
    });
    menu->addSeparator();
    QMenu* follow = menu->addMenu(form_.msg(MsgPreviewFollow));
    auto* group = new QActionGroup(follow);
    for (const int ms : {100, 300, 1000, 2000, 0}) {
        QAction* a = follow->addAction(ms ? form_.msg(MsgPreviewAfterMs).arg(ms) : form_.msg(MsgPreviewOnSave));
        a->setCheckable(true);
        a->setChecked(ms == delayMs_);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, ms] { setDelay(ms); });
    }
    menu->popup(globalPos);
}

void createSideBySide(Workbench& form) { new SideBySide(form); }
