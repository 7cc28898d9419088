// The Browser view as a small web browser: address box, history, reload and stop,
// engine messages, zoom, text extraction, the popup menu and printing.
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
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
    engine_->goBack();
    leaveDesignWithoutCommand();
    EditUrl->setFocus();
}

void DesignerController::Back2Click()
{
    if (form.activeView() != 1 || !engine_ || !(forwardEnabled_ || engine_->canGoForward())) return;
    engine_->goForward();
    leaveDesignWithoutCommand();
    EditUrl->setFocus();
}

void DesignerController::Refresh1Click()
{
    if (form.activeView() != 1 || !hasDocument()) return;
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
    if (form.activeView() != 1 || !hasDocument()) return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, &form);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { engine_->print(p); });
    preview.exec();
}

void DesignerController::FilePrint()
{
    QPrinter printer(QPrinter::HighResolution);
    const bool chosen = askPrinter ? askPrinter(printer) : [&] {
        QPrintDialog dialog(&printer, &form);
        dialog.setObjectName(QStringLiteral("PrintDialog"));
        return dialog.exec() == QDialog::Accepted;
    }();
    if (!chosen) return;
    if (form.activeView() == 1) {
        if (hasDocument()) engine_->print(&printer);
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
