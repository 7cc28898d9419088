// The Browser view as a small web browser: address box, history, reload and stop,
// engine messages, zoom, text extraction, the popup menu and printing.
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QBoxLayout>
#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QStatusBar>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>

#include "workbench/workbench.h"
#include "workbench/source_editor.h"
#include "settings/data_folder.h"
#include "designer/browsing.h"
#include "designer/design_session.h"
#include "designer/designer_core.h"
#include "designer/engine.h"
#include "designer/page_preview.h"
#include "designer/remote_content_bar.h"
#include "designer/view_switch.h"
#include "workbench/text_editor_form.h"

namespace {

// Document name given to the printer by printSource when the open document has no file name.
const QString kCaption = QStringLiteral("Tavrino");

}  // namespace

// Builds the address box and the text-extraction timer and binds each menu and toolbar action to
// its handler. engine_ stays null here until connectEngine runs, which is why the zoom and print
// actions start disabled.
Browsing::Browsing(DesignerCore& core, ViewSwitch& views, DesignSession& session)
    : QObject(&core), core_(core), form(core.form()), views_(views), session_(session)
{
    // The simple text editor opens a moment after a text extraction.
    Timer1 = new QTimer(form.window());
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Two seconds after a text extraction of a non-page location, the simple text editor opens,
    // unless ShowTextEditor or clearTextExtraction has already cleared the pending flag.
    Timer1->setInterval(2000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { runGuarded([this] { ShowTextEditor(); }); });
    EditUrl = new QLineEdit(form.window());
    EditUrl->setObjectName(QStringLiteral("EditUrl"));
    // Starts with a partial address so the user only types the rest of the host name.
    EditUrl->setText(QStringLiteral("http://www."));
    EditUrl->setMinimumWidth(220);
    EditUrl->setClearButtonEnabled(false);
    // Placed just before the ButtonUrl action on the design toolbar, or appended to the main
    // toolbar; with neither toolbar, the box stays an unplaced child of the window.
    if (QToolBar* bar = form.toolBar(Act::DesignToolBar)) {
        bar->insertWidget(form.action(Act::ButtonUrl), EditUrl);
    } else if (QToolBar* main = form.toolBar(Act::MainToolBar)) {
        main->addWidget(EditUrl);
    }
    // Pressing Enter in the box does the same as the ButtonUrl action.
    connect(EditUrl, &QLineEdit::returnPressed, this, [this] { runGuarded([this] { ButtonUrlClick(); }); });

    // Several actions share one handler, e.g. three actions zoom in. Act::Back2 leads to
    // Back1Click (back), while Act::Back1 and ToolButtonForward lead to Back2Click (forward).
    const std::pair<ActionId, void (Browsing::*)()> handlers[] = {
        {Act::ButtonUrl, &Browsing::ButtonUrlClick},
        {Act::NavigatetoURL1, &Browsing::ButtonUrlClick},
        {Act::ButtonBack, &Browsing::Back1Click},
        {Act::Back2, &Browsing::Back1Click},
        {Act::ToolButtonForward, &Browsing::Back2Click},
        {Act::Back1, &Browsing::Back2Click},
        {Act::Refresh1, &Browsing::Refresh1Click},
        {Act::Stop1, &Browsing::Stop1Click},
        {Act::Messages, &Browsing::MessagesClick},
        {Act::ToolButtonZoomIn, &Browsing::ButtonZoomPlusClick},
        {Act::Zoom1, &Browsing::ButtonZoomPlusClick},
        {Act::Zoomin1, &Browsing::ButtonZoomPlusClick},
        {Act::ToolButtonZoomOut, &Browsing::ButtonZoomMinusClick},
        {Act::ZoomOut1, &Browsing::ButtonZoomMinusClick},
        {Act::Zoomout2, &Browsing::ButtonZoomMinusClick},
        {Act::ToolButtonText, &Browsing::GetText1Click},
        {Act::GetText1, &Browsing::GetText1Click},
        {Act::Gettext2, &Browsing::GetText1Click},
        {Act::Printpreview1, &Browsing::Printpreview1Click},
        {Act::FilePrintItem, &Browsing::FilePrint},
        {Act::Print1, &Browsing::FilePrint},
        {Act::Startsimpletexteditor1, &Browsing::Startsimpletexteditor1Click},
    };
    for (const auto& [name, handler] : handlers) form.connectAction(name, this, handler);
    // A text extraction waiting for the editor is dropped when the view switch voids it, and the
    // busy cursor ends when the view switch says a page wait is over.
    connect(&views_, &ViewSwitch::textExtractionVoided, this, &Browsing::clearTextExtraction);
    connect(&views_, &ViewSwitch::pageWaitOver, this, &Browsing::endBusy);
    connect(&views_, &ViewSwitch::editorViewEntered, this, &Browsing::showPendingText);
    // Enabled when a page has finished loading.
    for (ActionId name : {Act::Printpreview1, Act::ToolButtonZoomIn, Act::ToolButtonZoomOut}) {
        if (QAction* a = form.action(name)) a->setEnabled(false);
    }
    // Ctrl+P is given only when the print action exists and has no shortcut yet, so a configured
    // shortcut is kept.
    if (QAction* a = form.action(Act::FilePrintItem); a && a->shortcut().isEmpty()) {
        a->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    }
}

bool Browsing::hasDocument() const { return core_.hasPage(); }

void Browsing::reset()
{
    // Only the pending text extraction is forgotten; zoom, history flags and the busy state stay.
    textExtraction_ = false;
}

// ---- Navigation ---------------------------------------------------------------------

void Browsing::ButtonUrlClick()
{
    // Order matters: an address is checked before design mode ends, and the view switch may still
    // refuse to leave the document after design has ended.
    if (core_.refusedInEditorView()) return;
    const QString address = EditUrl->text().trimmed();
    if (designer::isRefusedAddress(address)) {
        core_.say(MsgUrlNotFound, Prompts::Icon::Error);
        return;
    }
    session_.endDesignByCommand();
    if (!views_.mayLeaveDocument()) return;
    textExtraction_ = false;
    session_.raiseShowHtml();
    const QUrl url = QUrl::fromUserInput(address, QFileInfo(form.document().fileName()).absolutePath());
    if (!url.isValid() || url.isEmpty()) {
        core_.say(MsgUrlNotFound, Prompts::Icon::Warning);
        return;
    }
    core_.engine().navigate(url);
}

void Browsing::Back1Click()
{
    // Back works only in the Browser view (view 1) with a page, when the engine's last
    // command-state report (command 2) or its own history allows going back.
    if (form.activeView() != 1 || !hasDocument() || !(backEnabled_ || engine_->canGoBack())) return;
    if (!views_.mayLeaveDocument()) return;
    engine_->goBack();
    session_.leaveDesignWithoutCommand();
    EditUrl->setFocus();
}

void Browsing::Back2Click()
{
    // Forward checks only that an engine exists, not that a page is loaded; its report flag is
    // command 1.
    if (form.activeView() != 1 || !engine_ || !(forwardEnabled_ || engine_->canGoForward())) return;
    if (!views_.mayLeaveDocument()) return;
    engine_->goForward();
    session_.leaveDesignWithoutCommand();
    EditUrl->setFocus();
}

void Browsing::Refresh1Click()
{
    // The view switch is asked before design mode is left, so a refused reload leaves design
    // untouched.
    if (form.activeView() != 1 || !hasDocument() || !views_.mayLeaveDocument()) return;
    session_.leaveDesignWithoutCommand();
    engine_->refresh();
}

void Browsing::Stop1Click()
{
    Engine& e = core_.engine();
    // Stopping also silences the engine's messages; MessagesClick turns them back on.
    e.setSilent(true);
    e.stop();
}

void Browsing::MessagesClick()
{
    Engine& e = core_.engine();
    // Toggles silence, and the Messages check mark shows whether messages are on, i.e. the engine
    // is not silent.
    e.setSilent(!e.silent());
    core_.setActionChecked(Act::Messages, !e.silent());
}

// ---- Feedback while the engine works ---------------------------------------------------

void Browsing::connectEngine(Engine& engine)
{
    engine_ = &engine;
    // A zoom chosen before the engine existed is applied now.
    engine_->setZoom(zoom_);
    connect(engine_, &Engine::commandStateChange, this, [this](int command, bool enabled) {
        // Command ids other than 1 and 2 are ignored.
        if (command == 1) forwardEnabled_ = enabled;
        if (command == 2) backEnabled_ = enabled;
    });
    connect(engine_, &Engine::contextMenuWanted, this, &Browsing::PopupMenu1Popup);
    EnginePage* page = engine_->page();
    // The page is told whether the Browser view is not the current one.
    page->setBackground(views_.current() != 1);
    ViewSwitch* views = &views_;
    // Whether a link the user follows may load is decided by the view switch.
    page->userLinkGuard = [views](const QUrl& url) { return views->allowUserLink(url); };
    // The page may be left only when the user answers Yes to the question naming the new address.
    page->confirmLeaving = [this](const QUrl& url) {
        return form.prompts().message(form.msg(MsgOpenAddress) + url.toDisplayString(), QStringLiteral("Browser"),
                                      Prompts::Icon::Question, Prompts::Buttons::YesNo) == Prompts::Answer::Yes;
    };
    connectRemoteContentBar(*page);
    // English and German status texts, each shown for ten seconds.
    connect(page, &EnginePage::dialogsSuppressed, this, [this] {
        core_.showStatus(QStringLiteral("This page keeps opening message boxes: further ones are not shown."),
                   QStringLiteral("Diese Seite öffnet ein Meldungsfenster nach dem anderen: weitere werden nicht "
                                  "angezeigt."),
                   10000);
    });
    connect(page, &EnginePage::pageStopped, this, [this] {
        core_.showStatus(QStringLiteral("This page kept opening message boxes and was stopped."),
                      QStringLiteral("Diese Seite öffnete ein Meldungsfenster nach dem anderen und wurde angehalten."),
                      10000);
    });
    // Progress shows only while the Browser view is current and the load is below 100 percent.
    connect(engine_, &Engine::loadProgress, this, &Browsing::showLoadProgress);
    // Asked from the event loop, not from inside the wait that noticed it.
    connect(engine_, &Engine::pageUnresponsive, this, [this] {
        QTimer::singleShot(0, this, [this] { runGuarded([this] { askToStopPage(); }); });
    });
    connect(engine_, &Engine::pageStopped, this, [this] {
        // The engine's own stop notice, shown in the status bar for ten seconds.
        form.views().status()->showMessage(form.msg(MsgPageStopped), 10000);
    });
    connect(engine_, &Engine::rendererEnded, this, [this] {
        // Deferred like the unresponsive case, so the question opens from the event loop.
        QTimer::singleShot(0, this, [this] { runGuarded([this] { askToReloadEndedPage(); }); });
    });
}

void Browsing::askToReloadEndedPage()
{
    // Said where the page is seen; entering the Browser view loads the page anew anyway.
    if (askingToReload_ || !engine_ || !engine_->rendererGone() || views_.current() != 1) return;
    // Blocks a second question while this modal one is open, since its event loop can deliver
    // another rendererEnded.
    askingToReload_ = true;
    // The busy cursor is dropped so the question is not shown under it.
    endBusy();
    // Whatever the page held is gone with it: the Designer view is over.
    session_.leaveDesignWithoutCommand();
    const Prompts::Answer answer = form.prompts().message(form.msg(MsgPageEnded), QStringLiteral("Browser"),
                                                          Prompts::Icon::Warning, Prompts::Buttons::YesNo);
    askingToReload_ = false;
    // All conditions are checked again after the answer, since the renderer or the view may have
    // changed while the box was open; reloading navigates to the last location.
    if (answer == Prompts::Answer::Yes && engine_->rendererGone() && views_.current() == 1)
        engine_->navigate(engine_->locationUrl());
}

void Browsing::connectRemoteContentBar(EnginePage& page)
{
    // The allowed folders are read from remote-content.ini in the data folder; the shared pointer
    // keeps them alive for the page's guard below.
    remoteFolders_ = std::make_shared<RemoteContentFolders>(dataFolderPath() + QStringLiteral("remote-content.ini"));
    remoteBar_ = new RemoteContentBar(engine_->view()->parentWidget());
    // The bar sits directly above the engine view only when that view's parent has a box layout.
    if (auto* layout = qobject_cast<QBoxLayout*>(engine_->view()->parentWidget()->layout()))
        layout->insertWidget(layout->indexOf(engine_->view()), remoteBar_);
    std::shared_ptr<RemoteContentFolders> folders = remoteFolders_;
    page.remoteContentAllowed = [folders](const QUrl& url) { return folders->allowed(url); };
    // A page asks once per load; "Not now" holds until the page is loaded again.
    connect(&page, &QWebEnginePage::loadStarted, this, [this] {
        remoteBar_->dismiss();
        remoteAsked_ = false;
    });
    connect(&page, &EnginePage::remoteContentBlocked, this, [this](const QUrl& url) {
        const QUrl shown = engine_->locationUrl().adjusted(QUrl::RemoveFragment);
        if (remoteAsked_ || url.adjusted(QUrl::RemoveFragment) != shown || remoteFolders_->allowed(url)) return;
        remoteAsked_ = true;
        remoteBar_->ask(url, form.msg(MsgRemoteContentWanted), form.msg(MsgAllowForFolder), form.msg(MsgNotNow));
    });
    connect(remoteBar_, &RemoteContentBar::allowed, this, [this](const QUrl& url) {
        // A choice that cannot be saved is still acted on for this page; only the status bar tells
        // of the failure.
        if (!remoteFolders_->allow(url))
            core_.showStatus(QStringLiteral("The choice could not be kept in the data folder."),
                          QStringLiteral("Die Wahl konnte im Datenordner nicht gespeichert werden."), 10000);
        // The page loads again with its content, unless it is being edited (then the
        // next load shows it).
        if (engine_->locationUrl().adjusted(QUrl::RemoveFragment) == url.adjusted(QUrl::RemoveFragment) &&
            !session_.designFlag())
            engine_->refresh();
    });
}

void Browsing::askToStopPage()
{
    // The same re-entry guard as the reload question; it asks only while the engine still reports
    // the page as unresponsive.
    if (askingToStop_ || !engine_ || !engine_->unresponsive()) return;
    askingToStop_ = true;
    endBusy();
    const Prompts::Answer answer = form.prompts().message(form.msg(MsgPageNotAnswering), QStringLiteral("Browser"),
                                                          Prompts::Icon::Question, Prompts::Buttons::YesNo);
    askingToStop_ = false;
    // It may have come back while the question was open.
    if (answer == Prompts::Answer::Yes && engine_->unresponsive()) engine_->stopUnresponsivePage();
}

void Browsing::showLoadProgress(int percent)
{
    // Loads in the background are nobody's business.
    if (views_.current() != 1 || percent >= 100) return;
    // The override cursor is pushed once per busy period and popped once by endBusy, keeping Qt's
    // override-cursor stack balanced.
    if (!busy_) {
        busy_ = true;
        QApplication::setOverrideCursor(Qt::BusyCursor);
    }
    // The status text is rewritten with each progress report, e.g. "Loading page ... 40 %".
    core_.showStatus(QStringLiteral("Loading page ... %1 %").arg(percent),
               QStringLiteral("Seite wird geladen ... %1 %").arg(percent));
}

void Browsing::showPendingText()
{
    // An extraction still pending when the Editor view comes opens the text editor at once instead
    // of waiting for the timer.
    if (textExtraction_) ShowTextEditor();
}

void Browsing::endBusy()
{
    // Does nothing unless showLoadProgress set the busy cursor, so repeated calls never pop the
    // cursor twice.
    if (!busy_) return;
    busy_ = false;
    QApplication::restoreOverrideCursor();
    form.views().status()->clearMessage();
}

bool Browsing::sayNoPage()
{
    // Always returns false, after the error message.
    core_.say(MsgNoPageLoaded, Prompts::Icon::Error);
    return false;
}

// ---- Zoom -----------------------------------------------------------------------------

void Browsing::setZoom(double factor)
{
    zoom_ = factor;
    // The factor is kept even without an engine, and connectEngine applies it later.
    if (engine_) engine_->setZoom(factor);
}

void Browsing::ButtonZoomPlusClick()
{
    if (form.activeView() != 1) return;
    // The next factor is stepped from the current one by designer::zoomIn; zoomOut does the same
    // downward.
    setZoom(designer::zoomIn(zoom_));
}

void Browsing::ButtonZoomMinusClick()
{
    if (form.activeView() != 1) return;
    setZoom(designer::zoomOut(zoom_));
}

// ---- Text extraction and the simple text editor ----------------------------------------

void Browsing::GetText1Click()
{
    if (!hasDocument()) return;
    // A new extraction first cancels any pending one, so a failed extraction leaves nothing
    // pending.
    textExtraction_ = false;
    // The engine gives the rendered text of any page; the text editor still takes it
    // from the clipboard.
    const std::optional<QString> text = engine_->documentText();
    if (!text) return;
    QApplication::clipboard()->setText(*text);
    // For a location with a page extension the editor opens at once; otherwise it waits two
    // seconds on Timer1, or until the Editor view comes.
    if (designer::hasPageExtension(engine_->locationName())) {
        ShowTextEditor();
        return;
    }
    textExtraction_ = true;
    Timer1->start();
}

TFormText* Browsing::textEditor()
{
    // Made on first use; the QPointer turns null if the window is destroyed, and a new one is then
    // made.
    if (!textForm_) {
        textForm_ = new TFormText(form.prompts(), form.window());
        textForm_->setWindowFlag(Qt::Window, true);
        connect(textForm_, &TFormText::helpRequested, this, [this](int topic) { form.context().showHelpTopic(topic); });
    }
    return textForm_;
}

void Browsing::ShowTextEditor()
{
    TFormText* editor = textEditor();
    // The interface language is copied on every call, so a language change reaches an editor that
    // is already open.
    editor->AppLanguage = form.context().UiLanguage;
    textExtraction_ = false;
    // An open editor is refreshed through FormShow and brought to front instead of being shown
    // again.
    if (editor->isVisible()) {
        editor->FormShow();
        editor->raise();
        editor->activateWindow();
        return;
    }
    editor->show();
}

// ---- Select all, browser commands, popup menu ---------------------------------------------

void Browsing::SelectAllAndCopy()
{
    if (!hasDocument()) return;
    // The page must finish loading before selecting, or the copy would miss content still
    // arriving.
    engine_->waitUntilLoaded();
    engine_->execCommand(QStringLiteral("SelectAll"));
    engine_->execCommand(QStringLiteral("Copy"));
}

bool Browsing::browserCommand(int id)
{
    if (!hasDocument()) return false;
    // Commands 3, 7, 12, 17 and 32 are handled; any other id returns false, as does a missing
    // page.
    switch (id) {
    case 3:  // save: the source is written by the view switch
        return true;
    case 7:
        Printpreview1Click();
        return true;
    case 12:
        return engine_->execCommand(QStringLiteral("Copy"));
    case 17:
        return engine_->execCommand(QStringLiteral("SelectAll"));
    case 32: {
        const std::optional<QString> text =
            form.prompts().input(isEnglish(form.context().UiLanguage) ? QStringLiteral("Find") : QStringLiteral("Suchen"),
                                 isEnglish(form.context().UiLanguage) ? QStringLiteral("Find what:") : QStringLiteral("Suchen nach:"),
                                 QString());
        // A cancelled or empty search returns false and searches nothing.
        if (!text || text->isEmpty()) return false;
        engine_->page()->findText(*text);
        return true;
    }
    default:
        return false;
    }
}

void Browsing::PopupMenu1Popup(const QPoint& globalPos)
{
    QMenu* menu = form.menu(Act::PopupMenu1);
    if (!menu) return;
    // Processing pending non-input events lets the cursor change take effect before the menu
    // opens.
    if (engine_) engine_->view()->unsetCursor();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    for (ActionId name : {Act::Kopieren1, Act::Einfuegen1}) {
        // Copy and paste in the popup are enabled only while design mode is on.
        core_.setActionEnabled(name, session_.designFlag());
    }
    menu->popup(globalPos);
}

// ---- Printing ------------------------------------------------------------------------------

void Browsing::Printpreview1Click()
{
    if (form.activeView() != 1) return;
    if (!hasDocument()) {
        sayNoPage();
        return;
    }
    // One preview at a time; it works while the window goes on.
    if (preview_ && preview_->isVisible()) {
        preview_->raise();
        preview_->activateWindow();
        return;
    }
    preview_ = new PagePreview(*engine_, form.context().UiLanguage, form.window());
    // Deleted when closed; preview_ then becomes null, so the next call makes a new preview.
    preview_->setAttribute(Qt::WA_DeleteOnClose);
    preview_->setWindowModality(Qt::WindowModal);
    preview_->show();
    preview_->start();
}

bool Browsing::printPage(QPrinter* printer)
{
    if (!hasDocument()) return false;
    // On failure, the callback shows the print error.
    return printEnginePage(*engine_, *printer, form.context().UiLanguage, form.window(), form.views().status(),
                           [this] { core_.say(MsgPagePrintFailed, Prompts::Icon::Error); });
}

void Browsing::FilePrint()
{
    // In the Browser view the missing page is reported before the printer dialog opens.
    if (form.activeView() == 1 && !hasDocument()) {
        sayNoPage();
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // askPrinter lets the choice of printer be replaced; false means cancelled.
    if (!choosePrinter(printer, form.window(), askPrinter)) return;
    // The Browser view prints the rendered page; every other view prints the editor's source text.
    if (form.activeView() == 1) {
        printPage(&printer);
        return;
    }
    printSource(printer);
}

void Browsing::printSource(QPrinter& printer)
{
    // Arial 11 pixels, navy, margins 1.0 cm left and 0.5 cm elsewhere.
    QTextDocument document;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    document.setDefaultFont(font);
    document.setDefaultStyleSheet(QStringLiteral("body { color: navy; }"));
    // The editor's text is laid out as plain text, without its markup being interpreted.
    document.setPlainText(form.editor()->text());
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    QTextCharFormat navy;
    navy.setForeground(QColor(0, 0, 128));
    // The navy color is merged onto every character so the whole text prints in navy.
    all.mergeCharFormat(navy);
    // Margins in millimetres: 10 left, 5 top, right and bottom.
    printer.setPageMargins(QMarginsF(10.0, 5.0, 5.0, 5.0), QPageLayout::Millimeter);
    const QString name = QFileInfo(form.document().fileName()).fileName();
    // The printer's document name is the file name without its folder, e.g. "index.htm".
    printer.setDocName(name.isEmpty() ? kCaption : name);
    document.print(&printer);
}
