// The Browser view as a small web browser: address box, history, reload and stop,
// engine messages, zoom, text extraction, the popup menu and printing.
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>

#include "app/main_form.h"
#include "app/source_editor.h"
#include "designer/designer_controller.h"
#include "designer/engine.h"
#include "tools/text_editor_form.h"

namespace {

const QString kCaption = QStringLiteral("Tavrino");

}  // namespace

void DesignerController::setupBrowsing()
{
    EditUrl = new QLineEdit(&form);
    EditUrl->setObjectName(QStringLiteral("EditUrl"));
    EditUrl->setText(QStringLiteral("http://www."));
    EditUrl->setMinimumWidth(220);
    EditUrl->setClearButtonEnabled(false);
    if (QToolBar* bar = form.toolBar(QStringLiteral("DesignToolBar"))) {
        bar->insertWidget(form.action(QStringLiteral("ButtonUrl")), EditUrl);
    } else if (QToolBar* main = form.toolBar(QStringLiteral("MainToolBar"))) {
        main->addWidget(EditUrl);
    }
    connect(EditUrl, &QLineEdit::returnPressed, this, [this] { runGuarded([this] { ButtonUrlClick(); }); });

    const std::pair<const char*, void (DesignerController::*)()> handlers[] = {
        {"ButtonUrl", &DesignerController::ButtonUrlClick},
        {"NavigatetoURL1", &DesignerController::ButtonUrlClick},
        {"ButtonBack", &DesignerController::Back1Click},
        {"Back2", &DesignerController::Back1Click},
        {"ToolButtonForward", &DesignerController::Back2Click},
        {"Back1", &DesignerController::Back2Click},
        {"Refresh1", &DesignerController::Refresh1Click},
        {"Stop1", &DesignerController::Stop1Click},
        {"Messages", &DesignerController::MessagesClick},
        {"ToolButtonZoomIn", &DesignerController::ButtonZoomPlusClick},
        {"Zoom1", &DesignerController::ButtonZoomPlusClick},
        {"Zoomin1", &DesignerController::ButtonZoomPlusClick},
        {"ToolButtonZoomOut", &DesignerController::ButtonZoomMinusClick},
        {"ZoomOut1", &DesignerController::ButtonZoomMinusClick},
        {"Zoomout2", &DesignerController::ButtonZoomMinusClick},
        {"ToolButtonText", &DesignerController::GetText1Click},
        {"GetText1", &DesignerController::GetText1Click},
        {"Gettext2", &DesignerController::GetText1Click},
        {"Printpreview1", &DesignerController::Printpreview1Click},
        {"FilePrintItem", &DesignerController::FilePrint},
        {"Print1", &DesignerController::FilePrint},
        {"Startsimpletexteditor1", &DesignerController::Startsimpletexteditor1Click},
    };
    for (const auto& [name, handler] : handlers) form.connectAction(QLatin1String(name), this, handler);
    // Enabled when a page has finished loading.
    for (const char* name : {"Printpreview1", "ToolButtonZoomIn", "ToolButtonZoomOut"}) {
        if (QAction* a = form.action(QLatin1String(name))) a->setEnabled(false);
    }
    if (QAction* a = form.action(QStringLiteral("FilePrintItem")); a && a->shortcut().isEmpty()) {
        a->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    }
}

// ---- Navigation ---------------------------------------------------------------------

void DesignerController::ButtonUrlClick()
{
    if (form.activeView() == 0) {
        form.prompts().message(form.msg(MsgSwitchToBrowser), kCaption, Prompts::Icon::Information,
                               Prompts::Buttons::Ok);
        return;
    }
    const QString address = EditUrl->text().trimmed();
    if (designer::isRefusedAddress(address)) {
        form.prompts().message(form.msg(MsgUrlNotFound), kCaption, Prompts::Icon::Error, Prompts::Buttons::Ok);
        return;
    }
    if (designFlag_) BrowserEditmode1Click();
    if (!mayLeaveDocument()) return;
    addressNavigation_ = true;
    textExtraction_ = false;
    raiseShowHtml();
    const QUrl url = QUrl::fromUserInput(address, QFileInfo(form.document().fileName()).absolutePath());
    if (!url.isValid() || url.isEmpty()) {
        form.prompts().message(form.msg(MsgUrlNotFound), kCaption, Prompts::Icon::Warning, Prompts::Buttons::Ok);
        return;
    }
    engine().navigate(url);
}

void DesignerController::leaveDesignWithoutCommand()
{
    if (!designFlag_) return;
    raiseShowHtml();
    setBordersMarked(true);
    borderStyleFlag_ = false;
    setDesignFlag(false);
    if (engine_) engine_->setDesignMode(false);
}

void DesignerController::Back1Click()
{
    if (form.activeView() != 1 || !hasDocument() || !(backEnabled_ || engine_->canGoBack())) return;
    if (!mayLeaveDocument()) return;
    engine_->goBack();
    leaveDesignWithoutCommand();
    EditUrl->setFocus();
}

void DesignerController::Back2Click()
{
    if (form.activeView() != 1 || !engine_ || !(forwardEnabled_ || engine_->canGoForward())) return;
    if (!mayLeaveDocument()) return;
    engine_->goForward();
    leaveDesignWithoutCommand();
    EditUrl->setFocus();
}

void DesignerController::Refresh1Click()
{
    if (form.activeView() != 1 || !hasDocument() || !mayLeaveDocument()) return;
    leaveDesignWithoutCommand();
    engine_->refresh();
}

void DesignerController::Stop1Click()
{
    Engine& e = engine();
    e.setSilent(true);
    e.stop();
}

void DesignerController::MessagesClick()
{
    Engine& e = engine();
    e.setSilent(!e.silent());
    if (QAction* a = form.action(QStringLiteral("Messages"))) a->setChecked(!e.silent());
}

// ---- Feedback while the engine works ---------------------------------------------------

void DesignerController::connectBrowsing()
{
    EnginePage* page = engine_->page();
    page->setBackground(currentView_ != 1);
    page->userLinkGuard = [this](const QUrl& url) { return allowUserLink(url); };
    connect(page, &EnginePage::dialogsSuppressed, this, [this] {
        showStatus(QStringLiteral("This page keeps opening message boxes: further ones are not shown."),
                   QStringLiteral("Diese Seite öffnet ein Meldungsfenster nach dem anderen: weitere werden nicht "
                                  "angezeigt."),
                   10000);
    });
    connect(page, &EnginePage::pageStopped, this, [this] {
        showStatus(QStringLiteral("This page kept opening message boxes and was stopped."),
                   QStringLiteral("Diese Seite öffnete ein Meldungsfenster nach dem anderen und wurde angehalten."),
                   10000);
    });
    connect(engine_, &Engine::loadProgress, this, &DesignerController::showLoadProgress);
}

void DesignerController::showStatus(const QString& english, const QString& german, int ms)
{
    form.statusBar()->showMessage(isEnglish(form.context().UiLanguage) ? english : german, ms);
}

void DesignerController::showLoadProgress(int percent)
{
    // Loads in the background are nobody's business.
    if (currentView_ != 1 || percent >= 100) return;
    if (!busy_) {
        busy_ = true;
        QApplication::setOverrideCursor(Qt::BusyCursor);
    }
    showStatus(QStringLiteral("Loading page ... %1 %").arg(percent),
               QStringLiteral("Seite wird geladen ... %1 %").arg(percent));
}

void DesignerController::endBusy()
{
    if (!busy_) return;
    busy_ = false;
    QApplication::restoreOverrideCursor();
    form.statusBar()->clearMessage();
}

bool DesignerController::sayNoPage()
{
    form.prompts().message(form.msg(MsgNoPageLoaded), kCaption, Prompts::Icon::Error, Prompts::Buttons::Ok);
    return false;
}

// ---- Zoom -----------------------------------------------------------------------------

void DesignerController::setZoom(double factor)
{
    zoom_ = factor;
    if (engine_) engine_->setZoom(factor);
}

void DesignerController::ButtonZoomPlusClick()
{
    if (form.activeView() != 1) return;
    setZoom(designer::zoomIn(zoom_));
}

void DesignerController::ButtonZoomMinusClick()
{
    if (form.activeView() != 1) return;
    setZoom(designer::zoomOut(zoom_));
}

// ---- Text extraction and the simple text editor ----------------------------------------

void DesignerController::GetText1Click()
{
    if (form.activeView() == 0) {
        form.prompts().message(form.msg(MsgSwitchToBrowser), kCaption, Prompts::Icon::Information,
                               Prompts::Buttons::Ok);
        return;
    }
    if (!hasDocument()) return;
    textExtraction_ = false;
    // The engine gives the rendered text of any page; the text editor still takes it
    // from the clipboard.
    const std::optional<QString> text = engine_->documentText();
    if (!text) return;
    QApplication::clipboard()->setText(*text);
    if (designer::hasPageExtension(engine_->locationName())) {
        ShowTextEditor();
        return;
    }
    textExtraction_ = true;
    if (form.Timer1) form.Timer1->start();
}

TFormText* DesignerController::textEditor()
{
    if (!textForm_) {
        textForm_ = new TFormText(form.prompts(), &form);
        textForm_->setWindowFlag(Qt::Window, true);
        connect(textForm_, &TFormText::helpRequested, &form, &TMainForm::showHelpTopic);
    }
    return textForm_;
}

void DesignerController::ShowTextEditor()
{
    TFormText* editor = textEditor();
    editor->AppLanguage = form.context().UiLanguage;
    textExtraction_ = false;
    if (editor->isVisible()) {
        editor->FormShow();
        editor->raise();
        editor->activateWindow();
        return;
    }
    editor->show();
}

void DesignerController::Startsimpletexteditor1Click()
{
    ShowTextEditor();
}

// ---- Select all, browser commands, popup menu ---------------------------------------------

void DesignerController::SelectAllAndCopy()
{
    if (!hasDocument()) return;
    engine_->waitUntilLoaded();
    engine_->execCommand(QStringLiteral("SelectAll"));
    engine_->execCommand(QStringLiteral("Copy"));
}

bool DesignerController::browserCommand(int id)
{
    if (!hasDocument()) return false;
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
        if (!text || text->isEmpty()) return false;
        engine_->page()->findText(*text);
        return true;
    }
    default:
        return false;
    }
}

void DesignerController::PopupMenu1Popup(const QPoint& globalPos)
{
    QMenu* menu = form.menu(QStringLiteral("PopupMenu1"));
    if (!menu) return;
    if (engine_) engine_->view()->unsetCursor();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    for (const char* name : {"Kopieren1", "Einfuegen1"}) {
        if (QAction* a = form.action(QLatin1String(name))) a->setEnabled(designFlag_);
    }
    menu->popup(globalPos);
}

// ---- Printing ------------------------------------------------------------------------------

void DesignerController::Printpreview1Click()
{
    if (form.activeView() != 1) return;
    if (!hasDocument()) {
        sayNoPage();
        return;
    }
    // A moderate resolution: the engine draws every page as a picture of this size.
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setResolution(150);
    QPrintPreviewDialog preview(&printer, &form);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { printPage(p); });
    preview.exec();
}

bool DesignerController::printPage(QPrinter* printer)
{
    if (!hasDocument()) return false;
    // The wait can be long for a long page: the cursor and the status bar say so.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    QElapsedTimer clock;
    clock.start();
    QTimer ticker;
    auto tell = [this, &clock] {
        const qint64 s = clock.elapsed() / 1000;
        showStatus(QStringLiteral("Preparing the pages for printing ... %1 s").arg(s),
                   QStringLiteral("Seiten werden für den Druck aufbereitet ... %1 s").arg(s));
    };
    connect(&ticker, &QTimer::timeout, this, tell);
    tell();
    ticker.start(1000);
    const bool ok = engine_->print(printer);
    ticker.stop();
    QApplication::restoreOverrideCursor();
    form.statusBar()->clearMessage();
    return ok;
}

void DesignerController::FilePrint()
{
    if (form.activeView() == 1 && !hasDocument()) {
        sayNoPage();
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    // The engine draws every page as a picture: 300 dots per inch print well and stay quick.
    printer.setResolution(300);
    const bool chosen = askPrinter ? askPrinter(printer) : [&] {
        QPrintDialog dialog(&printer, &form);
        dialog.setObjectName(QStringLiteral("PrintDialog"));
        return dialog.exec() == QDialog::Accepted;
    }();
    if (!chosen) return;
    if (form.activeView() == 1) {
        printPage(&printer);
        return;
    }
    printSource(printer);
}

void DesignerController::printSource(QPrinter& printer)
{
    // Arial 11 pixels, navy, margins 1.0 cm left and 0.5 cm elsewhere.
    QTextDocument document;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    document.setDefaultFont(font);
    document.setDefaultStyleSheet(QStringLiteral("body { color: navy; }"));
    document.setPlainText(form.editor()->text());
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    QTextCharFormat navy;
    navy.setForeground(QColor(0, 0, 128));
    all.mergeCharFormat(navy);
    printer.setPageMargins(QMarginsF(10.0, 5.0, 5.0, 5.0), QPageLayout::Millimeter);
    const QString name = QFileInfo(form.document().fileName()).fileName();
    printer.setDocName(name.isEmpty() ? kCaption : name);
    document.print(&printer);
}
