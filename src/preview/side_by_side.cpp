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
#include <QPrinter>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineScript>

#include <Qsci/qsciscintilla.h>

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

// The window's commands the page carries out itself while it has the focus.
enum class PageCommand { None, Print, PrintPreview, ZoomIn, ZoomOut, Text, Refresh };

// Menu items and toolbar buttons map to the same page command. The table serves both to recognise
// which actions the page takes over and to connect each of them in the constructor.
const std::pair<ActionId, PageCommand> kPageCommands[] = {
        {Act::FilePrintItem, PageCommand::Print},      {Act::Print1, PageCommand::Print},
        {Act::Printpreview1, PageCommand::PrintPreview}, {Act::Zoom1, PageCommand::ZoomIn},
        {Act::ToolButtonZoomIn, PageCommand::ZoomIn},  {Act::Zoomin1, PageCommand::ZoomIn},
        {Act::ZoomOut1, PageCommand::ZoomOut},         {Act::ToolButtonZoomOut, PageCommand::ZoomOut},
        {Act::Zoomout2, PageCommand::ZoomOut},         {Act::GetText1, PageCommand::Text},
        {Act::ToolButtonText, PageCommand::Text},      {Act::Gettext2, PageCommand::Text},
        {Act::Refresh1, PageCommand::Refresh},
};

// Matches actions by comparing their name strings, so two ActionId values that name the same
// action are equal. An action that is not in the table gives None, which the focus taker treats as
// not the page's.
PageCommand pageCommand(ActionId id)
{
    for (const auto& [name, command] : kPageCommands)
        if (qstrcmp(name.name, id.name) == 0) return command;
    return PageCommand::None;
}

// Disabled in the Editor view, where they served the Browser view only; the page beside
// the source enables them while it has the focus.
constexpr ActionId kEnabledWithFocus[] = {Act::Printpreview1, Act::ToolButtonZoomIn, Act::ToolButtonZoomOut};

// A string as a script literal.
QString jsString(const QString& text)
{
    // A one-element JSON array makes Qt escape the text as a JSON string: for a"b the compact
    // output is ["a\"b"], and dropping the first and last character leaves "a\"b", quotes
    // included, as a script literal.
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

}  // namespace

// Reads the saved choices once and sets up two single-shot timers, one for the typing pause and
// one for the caret rest. The splitter and pane are built only when the view is first turned on,
// so pane_ stays null until then and the handlers check it.
SideBySide::SideBySide(Workbench& form)
    : QObject(&form), form_(form), store_(preview::previewSettingsPath(dataFolderPath()), QSettings::IniFormat)
{
    setObjectName(QStringLiteral("SideBySide"));
    const preview::PreviewSettings settings = preview::readPreviewSettings(dataFolderPath());
    delayMs_ = settings.delayMs;
    below_ = settings.below;
    typing_ = new QTimer(this);
    typing_->setSingleShot(true);
    connect(typing_, &QTimer::timeout, this, [this] { runGuarded([this] { update(false); }); });
    caret_ = new QTimer(this);
    caret_->setSingleShot(true);
    caret_->setInterval(kCaretRestMs);
    connect(caret_, &QTimer::timeout, this, [this] { runGuarded([this] { revealCaret(); }); });

    // Both the menu item and the toolbar button call setOn with the checked state of whichever one
    // fired.
    for (ActionId id : {Act::SideBySide1, Act::ToolButtonSideBySide}) {
        if (!form.action(id)) continue;
        form.connectAction(id, this, [this, id] { setOn(form_.action(id)->isChecked()); });
    }
    SourceEditor* editor = form.editor();
    // textSerial_ counts every change, even while off or with a pause of 0. Comparing it with
    // shownSerial_ tells update, revealCaret and the view switch whether the page is behind.
    connect(editor, &SourceEditor::textChanged, this, [this] {
        ++textSerial_;
        if (!on_ || delayMs_ <= 0) return;
        // Restarting the single-shot timer on each keystroke means the update runs only once
        // typing has paused for delayMs_.
        typing_->start(delayMs_);
        if (pane_ && form_.activeView() == 0) pane_->prepare();
    });
    connect(editor, &SourceEditor::selectionChanged, this, [this] {
        // showInSource sets ownCaretMove_ when it moves the caret itself. exchange clears the flag
        // and skips this one restart, so a click on the page does not come back as a reveal.
        if (on_ && !std::exchange(ownCaretMove_, false)) caret_->start();
    });
    Document& doc = form.document();
    connect(&doc, &Document::saveDone, this, [this] { runGuarded([this] { update(true); }); });
    connect(&doc, &Document::opened, this, [this] {
        // A newly opened document may show the large-document message once more.
        largeSaid_ = false;
        runGuarded([this] { update(true); });
    });
    connect(&doc, &Document::fileNameChanged, this, [this] { runGuarded([this] { update(true); }); });
    connect(&form, &Workbench::viewChanged, this, [this](int index) {
        // Returning to the Editor view catches up on edits that update skipped while another view
        // was active.
        if (index == 0 && on_ && textSerial_ != shownSerial_) runGuarded([this] { update(false); });
    });
    connect(&form, &Workbench::languageApplied, this, &SideBySide::applyLanguage);
    // The settings dialog may have changed the pause or the split.
    connect(&form, &Workbench::loadSettingsRequested, this, [this] { runGuarded([this] { readChoices(); }); });

    // Print, zoom and text extraction of the window act on the page while it has the focus.
    form.setFocusTaker([this](ActionId id) { return pageHasFocus() && pageCommand(id) != PageCommand::None; });
    // Each mapped action acts on the page only if the page has the focus when it is triggered;
    // otherwise this handler does nothing.
    for (const auto& [id, command] : kPageCommands) {
        QAction* a = form.action(id);
        if (!a) continue;
        connect(a, &QAction::triggered, this, [this, command] {
            if (pageHasFocus()) runGuarded([this, command] { runPageCommand(int(command)); });
        });
    }
    // Every focus change in the application rechecks whether the page holds the focus, so that the
    // page's actions are switched on or off.
    connect(qApp, &QApplication::focusChanged, this, [this] { runGuarded([this] { followFocus(); }); });

    // F5 in the Editor view: the page beside it follows at once (also a large document's).
    auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), editor->parentWidget());
    // The shortcut belongs to the editor's parent, so it fires with the focus anywhere inside that
    // parent. This includes the page, because ensureSplit places the splitter there.
    refresh->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QShortcut::activated, this, [this] { runGuarded([this] { update(true); }); });

    if (settings.enabled) {
        // Made once the window is up, so that start-up does not wait for the browser.
        QTimer::singleShot(300, this, [this] { runGuarded([this] { setOn(true); }); });
    }
}

SideBySide::~SideBySide() = default;

void SideBySide::applyLanguage()
{
    if (QAction* a = form_.action(Act::SideBySide1)) a->setStatusTip(form_.msg(MsgSideBySideHint));
}

// The choice is stored on every call, including the delayed one at start-up. Turning off only
// stops the timers and hides the holder; the pane and its page are kept for the next time the view
// is turned on.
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
    // ensureSplit must run first, because it creates holder_ and pane_, which the next two lines
    // use.
    ensureSplit();
    holder_->show();
    update(true);
}

// Builds the split once. The splitter takes the editor's place in its parent's layout, the editor
// becomes its first widget, and a holder with the pane's view becomes its second.
void SideBySide::ensureSplit()
{
    if (splitter_) return;
    SourceEditor* editor = form_.editor();
    QWidget* sheet = editor->parentWidget();
    splitter_ = new QSplitter(Qt::Horizontal, sheet);
    splitter_->setObjectName(QStringLiteral("SideBySideSplitter"));
    splitter_->setChildrenCollapsible(false);
    // replaceWidget hands back the layout item that held the editor, which the caller must delete.
    // Without a layout, the splitter is only parented to the sheet.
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
    // restoreState fails when nothing is stored yet or the stored data does not fit; the room is
    // then split in half.
    if (!splitter_->restoreState(store_.value(QStringLiteral("splitter")).toByteArray())) shareEvenly();
    // Makes the splitter vertical when below_ asks for it, sharing the room evenly after such a
    // turn.
    applyOrientation();
    connect(splitter_, &QSplitter::splitterMoved, this,
            [this] { store_.setValue(QStringLiteral("splitter"), splitter_->saveState()); });

    // Each new page content clears lastRevealed_, so revealCaret shows the caret's element again
    // even when its path is unchanged.
    connect(pane_, &PreviewPane::updated, this, [this](qint64) { lastRevealed_.reset(); });
    connect(pane_, &PreviewPane::clicked, this,
            [this](const QList<int>& path, const QStringList& tags) { runGuarded([&] { showInSource(path, tags); }); });
    Engine& engine = pane_->engine();
    // Every link the page would follow goes through allowLink.
    engine.page()->userLinkGuard = [this](const QUrl& url) { return allowLink(url); };
    connect(&engine, &Engine::contextMenuWanted, this, &SideBySide::showMenu);
    connect(pane_, &PreviewPane::stopped, this,
            [this] { form_.views().status()->showMessage(form_.msg(MsgPageStopped), 10000); });
    connect(engine.page(), &EnginePage::dialogsSuppressed, this, [this] {
        form_.views().status()->showMessage(form_.msg(MsgPreviewDialogsDropped), 10000);
    });
    // The zoom shortcuts are bound to the page view, so they act only while the focus is inside
    // the page.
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
    // A pending typing pause is dropped, because this call decides now.
    typing_->stop();
    if (!on_ || !pane_) return;
    // The page beside a hidden editor follows when the editor shows again.
    if (form_.activeView() != 0) return;
    SourceEditor* editor = form_.editor();
    const QString text = editor->text();
    // When unforced and the text is unchanged, only shownSerial_ is aligned, which lets the caret
    // reveal work again.
    if (!forced && text == pane_->shownText()) {
        shownSerial_ = textSerial_;
        return;
    }
    // A large text is announced once per opened document and then follows only forced updates:
    // save, open, rename, F5, Refresh or turning the view on.
    if (preview::isLargeText(text)) {
        if (!largeSaid_) {
            largeSaid_ = true;
            form_.views().status()->showMessage(form_.msg(MsgPreviewLargeDocument), 15000);
        }
        if (!forced) return;
    }
    const Document& doc = form_.document();
    // shownSerial_ is set before show, so revealCaret treats this text as the shown one; it still
    // waits for pane_->isUpToDate.
    shownSerial_ = textSerial_;
    pane_->show(text, preview::baseAddress(doc.fileName(), doc.isUntitled()), !editor->modified());
}

// Runs once the caret has rested kCaretRestMs. It acts only while the page shows exactly the
// editor's text, because the source map belongs to the shown text and would place a newer caret
// position in the wrong element.
void SideBySide::revealCaret()
{
    if (!on_ || !pane_ || !pane_->isUpToDate() || textSerial_ != shownSerial_) return;
    const auto place = preview::elementAt(pane_->sourceMap(), form_.editor()->caretPosition());
    if (!place) return;
    // Repeating the same path is skipped, so moving within one element does not scroll the page
    // again.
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
    // Clamped to the editor's length, because the map belongs to the shown text, which can be
    // longer than the editor's current text.
    const int pos = int(qMin<qsizetype>(at, editor->length()));
    // Recording the place first makes the next caret reveal of this same element do nothing.
    lastRevealed_ = preview::ElementPlace{path, tags};
    ownCaretMove_ = true;
    editor->setCaretPosition(pos);
    // The start tag a third down the editor, where the eye finds it.
    const int line = editor->lineFromPosition(pos);
    editor->setFirstVisibleLine(qMax(0, line - editor->linesOnScreen() / 3));
    editor->ensureCaretVisible();
    // On a long line the caret would stand at the right edge with the tag beyond it:
    // the tag starts a third across the editor instead.
    QsciScintilla* sci = editor->scintilla();
    const long caret = sci->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    // x is the caret's pixel position in the viewport. With a width of 900 and x at 700 (more than
    // 600), an offset of 100 becomes 100+700-300 = 500, which puts the caret at x 300.
    const int x = int(sci->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, caret));
    const int width = sci->viewport()->width();
    if (x > width * 2 / 3) {
        const int offset = int(sci->SendScintilla(QsciScintillaBase::SCI_GETXOFFSET));
        sci->SendScintilla(QsciScintillaBase::SCI_SETXOFFSET, ulong(qMax(0, offset + x - width / 3)));
    }
}

bool SideBySide::allowLink(const QUrl& url)
{
    // The page stays the document's: every link is answered here, after the click.
    QTimer::singleShot(0, this, [this, url] { runGuarded([&] { followLink(url); }); });
    // Refusing keeps the page on the document's text; the zero-delay timer lets followLink run
    // after this call has returned to the engine.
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
    // Only an existing local HTML file is opened, and a link to the current file does nothing.
    if (!path.isEmpty() && designer::isHtmlFileName(path) && QFileInfo(path).isFile()) {
        if (designer::samePath(path, doc.fileName())) return;
        // Another page becomes the document: the usual question first.
        Document& d = form_.document();
        // If maySwitchAway refuses, the current document stays and nothing is opened.
        if (!d.maySwitchAway(Document::Discard::IfModified)) return;
        d.open(path);
        return;
    }
    // Any other address, such as a web link or a file that is not HTML, only gets a status
    // message.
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
    // clampDelay keeps 0 and brings any other value within 100 ms to 2 s. The clamped value is
    // stored and flushed to the file at once.
    delayMs_ = preview::clampDelay(ms);
    store_.setValue(QStringLiteral("delayMs"), delayMs_);
    store_.sync();
}

void SideBySide::readChoices()
{
    // Syncing first picks up values written to preview.ini outside this object, such as by the
    // settings dialog.
    store_.sync();
    const preview::PreviewSettings settings = preview::readPreviewSettings(dataFolderPath());
    delayMs_ = settings.delayMs;
    // With a pause of 0, a pending typing update is dropped, because the page now follows only on
    // saving.
    if (delayMs_ == 0) typing_->stop();
    // The split is touched only when the direction really changed, so a saved bar position
    // survives an unchanged dialog.
    if (below_ == settings.below) return;
    below_ = settings.below;
    applyOrientation();
}

void SideBySide::shareEvenly()
{
    const QWidget* sheet = splitter_->parentWidget();
    // Half of the sheet's height when below, otherwise half of its width, but at least 200 pixels
    // each: a sheet 300 pixels wide still gets {200, 200}.
    const int half = qMax(200, (below_ ? sheet->height() : sheet->width()) / 2);
    splitter_->setSizes({half, half});
}

void SideBySide::applyOrientation()
{
    if (!splitter_) return;
    const Qt::Orientation wanted = below_ ? Qt::Vertical : Qt::Horizontal;
    if (splitter_->orientation() == wanted) return;
    // The bar's place was kept for the other direction: the room is shared evenly again.
    splitter_->setOrientation(wanted);
    shareEvenly();
    // The new even split is stored at once, so that a restart restores it in this direction.
    store_.setValue(QStringLiteral("splitter"), splitter_->saveState());
}

bool SideBySide::pageHasFocus() const
{
    if (!on_ || !pane_ || form_.activeView() != 0) return false;
    const QWidget* focus = QApplication::focusWidget();
    // The focus widget counts when it is the view itself or any widget inside it.
    return focus && (focus == pane_->view() || pane_->view()->isAncestorOf(focus));
}

void SideBySide::followFocus()
{
    const bool focus = pageHasFocus();
    // pageCommandsOn_ holds the last applied state, so the actions change only when the page gains
    // or loses the focus.
    if (focus == pageCommandsOn_) return;
    // Leaving the Editor view, the view switch sets these for the Browser view itself.
    if (!focus && form_.activeView() != 0) {
        pageCommandsOn_ = false;
        return;
    }
    pageCommandsOn_ = focus;
    for (ActionId id : kEnabledWithFocus)
        if (QAction* a = form_.action(id)) a->setEnabled(focus);
    // The whole Browser menu is enabled or disabled along with those actions.
    if (QMenu* m = form_.menu(Act::Browser1)) m->menuAction()->setEnabled(focus);
}

void SideBySide::runPageCommand(int command)
{
    if (!pane_) return;
    switch (PageCommand(command)) {
    case PageCommand::Print:
        print();
        break;
    case PageCommand::PrintPreview:
        printPreview();
        break;
    case PageCommand::ZoomIn:
    case PageCommand::ZoomOut:
        zoom(PageCommand(command) == PageCommand::ZoomIn);
        break;
    case PageCommand::Text:
        copyText();
        break;
    case PageCommand::Refresh:
        update(true);
        break;
    case PageCommand::None:
        break;
    }
}

void SideBySide::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // Nothing is printed when no printer is chosen or the split was never built.
    if (!choosePrinter(printer, form_.window(), askPrinter) || !pane_) return;
    printEnginePage(pane_->engine(), printer, form_.context().UiLanguage, form_.window(), form_.views().status(),
                    [this] {
                        form_.prompts().message(form_.msg(MsgPagePrintFailed), QStringLiteral("Tavrino"),
                                                Prompts::Icon::Error, Prompts::Buttons::Ok);
                    });
}

void SideBySide::printPreview()
{
    // Only one print preview exists at a time. An open one is brought forward instead, and
    // preview_, being a QPointer, turns null once the window deletes itself on close.
    if (preview_ && preview_->isVisible()) {
        preview_->raise();
        preview_->activateWindow();
        return;
    }
    preview_ = new PagePreview(pane_->engine(), form_.context().UiLanguage, form_.window());
    preview_->setAttribute(Qt::WA_DeleteOnClose);
    preview_->setWindowModality(Qt::WindowModal);
    preview_->show();
    preview_->start();
}

void SideBySide::copyText()
{
    // When documentText gives no value, the clipboard is left unchanged and no message is shown.
    if (const auto text = pane_->engine().documentText()) {
        QApplication::clipboard()->setText(*text);
        form_.views().status()->showMessage(form_.msg(MsgPreviewTextCopied), 5000);
    }
}

// Builds a new menu for each request, deleted when it closes. The follow submenu lists
// delayChoices as exclusive checkable items with the current pause checked, and choosing one calls
// setDelay.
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
    menu->addAction(form_.msg(196), this, [this] { runGuarded([this] { copyText(); }); });
    menu->addAction(form_.msg(192), this, [this] { runGuarded([this] { printPreview(); }); });
    menu->addSeparator();
    QMenu* follow = menu->addMenu(form_.msg(MsgPreviewFollow));
    auto* group = new QActionGroup(follow);
    for (const int ms : preview::delayChoices()) {
        QAction* a = follow->addAction(ms ? form_.msg(MsgPreviewAfterMs).arg(ms) : form_.msg(MsgPreviewOnSave));
        a->setCheckable(true);
        a->setChecked(ms == delayMs_);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, ms] { setDelay(ms); });
    }
    menu->popup(globalPos);
}

// The object is parented to the window by its constructor, so it lives as long as the window.
void createSideBySide(Workbench& form) { new SideBySide(form); }
