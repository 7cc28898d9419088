// Leaving and entering the views, design mode, and handing the page's HTML back to
// the source.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <Qsci/qsciscintilla.h>

#include "app/main_form.h"
#include "app/source_editor.h"
#include "designer/designer_controller.h"
#include "designer/engine.h"

namespace {

const QString kCaption = QStringLiteral("Tavrino");

void setActionEnabled(TMainForm& form, const char* name, bool enabled)
{
    if (QAction* a = form.action(QLatin1String(name))) a->setEnabled(enabled);
}

void setMenuEnabled(TMainForm& form, const char* name, bool enabled)
{
    if (QMenu* m = form.menu(QLatin1String(name))) m->menuAction()->setEnabled(enabled);
}

}  // namespace

// ---- The switch -------------------------------------------------------------------

bool DesignerController::eventFilter(QObject* watched, QEvent* event)
{
    if (form.PageControl1 && watched == form.PageControl1->tabBar() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int index = form.PageControl1->tabBar()->tabAt(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton && index >= 0 && index != currentView_) {
            runGuarded([&] { changeView(index); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void DesignerController::onCurrentChanged(int index)
{
    if (switching_ || index == currentView_ || index < 0) return;
    // Changed from elsewhere: go back and ask the way a click does.
    {
        const QSignalBlocker block(form.PageControl1);
        form.PageControl1->setCurrentIndex(currentView_);
    }
    runGuarded([&] { changeView(index); });
}

bool DesignerController::changeView(int index)
{
    if (!form.PageControl1 || index == currentView_) return true;
    if (!leaveView(currentView_)) return false;
    switching_ = true;
    form.PageControl1->setCurrentIndex(index);
    switching_ = false;
    currentView_ = index;
    enterView(index);
    return true;
}

void DesignerController::SwitchToEditorView()
{
    changeView(0);
}

bool DesignerController::leaveView(int from)
{
    form.setWindowTitle(kCaption);
    form.document().SaveCancelled = false;
    SourceEditor* editor = form.editor();
    if (from == 1) {
        if (!hasDocument() || !isLocalDocument()) return true;
        const std::optional<bool> on = engine_->designMode();
        if (!designer::hasPageExtension(engine_->locationName())) return true;
        memory_.selectedText = ReadDesignerSelection();
        if (on.value_or(false)) {
            SyncSourceFromView();
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            const QString source = editor->text();
            if (source.contains(QLatin1String("<frameset"), Qt::CaseInsensitive)) {
                editor->setText(designer::insertLineFeedsOutsideHead(source));
            }
            ToggleDesignMode();
        }
        return !form.document().SaveCancelled;
    }
    // Leaving the Editor view: the file gets the current source before it is shown.
    form.document().setDocTypeLine(ExtractDocTypeLine(editor->text()));
    if (!form.document().hasFileName()) return form.document().maySwitchAway(Document::Discard::Always, false);
    if (!form.document().writeEditorToFile()) return false;
    editor->setModified(false);
    return true;
}

void DesignerController::enterView(int to)
{
    addressNavigation_ = false;
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (to == 1) {
        Engine& e = engine();
        setMenuEnabled(form, "Browser1", true);
        raiseShowHtml();
        setActionEnabled(form, "Kommentar1", false);
        if (QAction* a = form.action(QStringLiteral("Messages"))) a->setChecked(!e.silent());
        textExtraction_ = false;
        // Nothing of an earlier visit may place the caret later.
        memory_ = designer::SelectionMemory();
        e.setBackground(false);
        const QFileInfo file(form.document().fileName());
        if (!form.document().fileName().isEmpty() && file.isFile()) {
            if (!e.navigateAndWait(QUrl::fromLocalFile(file.absoluteFilePath()))) {
                e.stop();
                form.prompts().message(form.msg(MsgNavigationTimeout), QStringLiteral("Browser"),
                                       Prompts::Icon::Error, Prompts::Buttons::Ok);
            }
        } else if (!documentHasFile()) {
            // An untitled document: the view shows its own text, not the page before it.
            e.showHtml(form.editor()->text());
            e.waitUntilLoaded();
        }
        return;
    }
    // Nothing the page does from now on reaches the document: it loads nothing by itself
    // (a timed redirect or a script) until the Browser view is back.
    if (engine_) engine_->setBackground(true);
    endBusy();
    // The tab and the design-mode button follow the view shown.
    if (designFlag_) leaveDesignWithoutCommand();
    for (const char* name : {"Printpreview1", "ToolButtonZoomIn", "ToolButtonZoomOut"}) setActionEnabled(form, name, false);
    setMenuEnabled(form, "Browser1", false);
    setActionEnabled(form, "Kommentar1", true);
    if (isLocalDocument()) form.SaveDocument();
    PlaceEditorCaret();
    memory_.controlHtml.clear();
    if (textExtraction_) ShowTextEditor();
}

bool DesignerController::documentHasFile() const
{
    return form.document().hasFileName() && form.document().fileName() != form.msg(MsgUntitled);
}

void DesignerController::returnToBrowserView()
{
    // Back without the switch's steps: nothing was changed that leaving would save.
    switching_ = true;
    form.PageControl1->setCurrentIndex(1);
    switching_ = false;
    currentView_ = 1;
    enterView(1);
}

bool DesignerController::nameDocumentFirst()
{
    // Design mode edits the saved file, so an untitled document is named first. The
    // save step runs from the Editor view, which saves the source as it is.
    if (!changeView(0)) return false;
    form.SaveDocumentAs();
    if (!documentHasFile()) {
        returnToBrowserView();
        return false;
    }
    return changeView(1) && isLocalDocument();
}

bool DesignerController::mayLeaveDocument()
{
    if (!form.editor()->modified()) return true;
    // A page other than the document's file holds none of its edits.
    if (documentHasFile() && !showsDocumentFile()) return true;
    if (!form.document().maySwitchAway(Document::Discard::Always, false) || form.activeView() != 1) return false;
    // No: the page's edits are dropped; the source holds the saved text.
    form.editor()->setModified(false);
    return true;
}

bool DesignerController::allowUserLink(const QUrl& url)
{
    const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
    if (!form.editor()->modified() || !designer::isHtmlFileName(path) || designer::samePath(path, form.document().fileName()))
        return true;
    // The link would replace a modified document: the save question first, then the link.
    QTimer::singleShot(0, this, [this, url] {
        if (form.activeView() == 1 && mayLeaveDocument()) engine().navigate(url);
    });
    return false;
}

// ---- Design mode ------------------------------------------------------------------

void DesignerController::setDesignFlag(bool on)
{
    designFlag_ = on;
    for (const char* name : {"BrowserEditmode1", "ToolButtonEdit"}) {
        if (QAction* a = form.action(QLatin1String(name))) a->setChecked(on);
    }
    if (form.PageControl1 && form.PageControl1->count() > 1) {
        form.PageControl1->setTabText(1, on ? QStringLiteral("Designer") : QStringLiteral("Browser"));
        form.PageControl1->setTabIcon(1, QIcon::fromTheme(on ? QStringLiteral("document-edit")
                                                             : QStringLiteral("web-browser")));
    }
}

void DesignerController::ToggleDesignMode()
{
    if (!engine_) return;
    if (designFlag_) {
        if (borderStyleFlag_) RemoveBorderStyle();
        setBordersMarked(true);
        raiseShowHtml();
        setDesignFlag(false);
        // Nothing waits for the page here: a large page lays itself out again meanwhile.
        engine_->post(QStringLiteral("setDesignMode"), {false});
        engine_->post(QStringLiteral("execCommand"), {QStringLiteral("2D-Position"), false, false});
        return;
    }
    if (!engine_->isLocal()) {
        form.prompts().message(form.msg(MsgSaveOnlineFirst), kCaption, Prompts::Icon::Information,
                               Prompts::Buttons::Ok);
        return;
    }
    form.editor()->setModified(true);
    // The page is loaded again from the source, without running its scripts.
    enterDesignLoad();
    setDesignFlag(true);
    engine_->setDesignMode(true);
    if (designSessionValid()) engine_->startChangeTracking();
    engine_->execCommand(QStringLiteral("2D-Position"), false, true);
    // The engine has no design-time border command: the temporary style sheet draws them.
    SwitchBorderStyle();
    setBordersMarked(false);
}

void DesignerController::BrowserEditmode1Click()
{
    // The check marks follow the flag, not the click.
    auto restore = [this] { setDesignFlag(designFlag_); };
    if (form.activeView() == 0) {
        restore();
        form.prompts().message(form.msg(MsgSwitchToBrowser), kCaption, Prompts::Icon::Information,
                               Prompts::Buttons::Ok);
        return;
    }
    if (!form.DesignModeAvailable) {
        restore();
        ReportNoDesignEngine();
        return;
    }
    if (!hasDocument() && (documentHasFile() || form.editor()->isBlank())) {
        restore();
        return;
    }
    if (designer::HasBodyScripts(form.editor()->text())) {
        restore();
        const QString text =
            isEnglish(form.context().UiLanguage)
                ? QStringLiteral("There are JavaScripts within the HTML body tag! Switch to the editor and save "
                                 "scrpts prior to use design mode!")
                : QStringLiteral("Es sind JavaScripts im HTML Body vorhanden! Wechseln Sie zum Editor und sichern "
                                 "diese Scripte vor der Verwendung des Designmodus!");
        form.prompts().message(text, kCaption, Prompts::Icon::Warning, Prompts::Buttons::Ok);
        return;
    }
    if (!designFlag_ && !documentHasFile() && !nameDocumentFirst()) {
        restore();
        return;
    }
    ToggleDesignMode();
    restore();
    // Only the document's own file takes the page's HTML.
    if (showsDocumentFile()) form.SaveDocument();
    designModeUsed_ = designFlag_;
}

void DesignerController::ReportNoDesignEngine()
{
    form.prompts().message(form.msg(MsgNoSupportedEngine) + QString::number(form.EngineVersion), kCaption,
                           Prompts::Icon::Error, Prompts::Buttons::Ok);
}

// ---- Hand-back ----------------------------------------------------------------------

void DesignerController::SyncSourceFromView()
{
    if (!hasDocument() || !designer::hasPageExtension(engine_->locationName()) || !engine_->isLocal()) return;
    SourceEditor* editor = form.editor();
    // The HTML comes without the design aids in any case; the border style leaves the
    // page right after it was read.
    std::optional<QString> text;
    if (designSessionValid()) {
        // The source with only the changed spots rewritten.
        text = takeBackChanges(true);
    } else {
        bool generatorFound = false;
        const std::optional<QString> html = engine_->documentHtml(true, &generatorFound);
        if (html && !html->trimmed().isEmpty()) {
            text = designer::normalizeLineBreaks(designer::composeTakenBackHtml(*html, generatorFound, form.document().docTypeLine()),
                                                 lineBreakText(form.document().format().lineBreak));
        }
    }
    if (borderStyleFlag_) RemoveBorderStyle();
    if (text && *text != editor->text()) editor->setText(*text);
    if (!text) form.prompts().message(form.msg(MsgNoPageLoaded), kCaption, Prompts::Icon::None, Prompts::Buttons::Ok);
    editor->setModified(true);
    // A page that is not the document's file becomes an untitled document.
    const QString shown = designer::localPathFromAddress(engine_->locationUrlText()).left(500).trimmed();
    if (!designer::samePath(shown, form.document().fileName())) form.document().setFileName(form.msg(MsgUntitled));
}

std::optional<QString> DesignerController::EngineDocumentHtml(bool wait)
{
    // An untitled text shown as it is: the source, not the engine's rewrite of it, stays.
    if (!hasDocument() || engine_->locationUrl().scheme() == QLatin1String("data")) return std::nullopt;
    if (wait && !engine_->waitUntilLoaded()) return std::nullopt;
    const std::optional<QString> html = engine_->documentHtml(false);
    if (!html) return std::nullopt;
    return designer::normalizeLineBreaks(*html, lineBreakText(form.document().format().lineBreak));
}

QString DesignerController::ReadDesignerSelection()
{
    memory_.clearAllButText();
    if (!hasDocument()) return {};
    if (form.editor()->text().contains(QLatin1String("<frameset"), Qt::CaseInsensitive)) return {};
    const std::optional<Engine::SelectionInfo> info = engine_->selectionInfo();
    if (!info) return {};
    memory_.elementCount = info->count;
    memory_.parentIndex = info->parentIndex;
    // The page of a design load holds placeholders where the source has code that is not HTML.
    const QStringList pieces = designSessionValid() ? session_.design.pieces : QStringList();
    if (info->type != QLatin1String("Control")) {
        memory_.selectionHtml = designer::restorePieces(info->html, pieces);
        memory_.parentHtml = designer::restorePieces(info->parentHtml, pieces);
        return info->text;
    }
    memory_.controlHtml = designer::restorePieces(info->controlHtml, pieces);
    return {};
}

bool DesignerController::InsertDesignerHtml(const QString& html)
{
    if (!hasDocument()) return true;
    const QString type = engine_->selectionType();
    if (type.isEmpty()) return false;
    if (type != QLatin1String("Text") && type != QLatin1String("None")) return true;
    return engine_->pasteHtml(html, true);
}

bool DesignerController::WrapDesignerSelection(const QString& open, const QString& close)
{
    if (!hasDocument()) return true;
    const QString type = engine_->selectionType();
    if (type.isEmpty()) return false;
    if (type != QLatin1String("Text") && type != QLatin1String("None")) return true;
    return engine_->wrapSelection(open, close);
}

bool DesignerController::InsertBesideElement(int sourceIndex, bool after)
{
    if (!hasDocument()) return false;
    static const QString mark = QStringLiteral("{NwRw01}");
    if (!engine_->insertBeside(sourceIndex, after, mark)) return false;
    SyncSourceFromView();
    SourceEditor* editor = form.editor();
    QString text = editor->text();
    text.replace(mark, elementClipboard, Qt::CaseInsensitive);
    editor->setText(text);
    if (!form.document().writeEditorToFile()) return false;
    const bool design = designFlag_;
    if (design)
        enterDesignLoad();
    else
        engine_->refreshAndWait();
    raiseShowHtml();
    // A reload ends the engine's design mode: the Designer view goes on with it.
    if (design) {
        engine_->setDesignMode(true);
        if (designSessionValid()) engine_->startChangeTracking();
        setDesignFlag(true);
        borderStyleFlag_ = false;
        SwitchBorderStyle();
        setBordersMarked(false);
    }
    return true;
}

void DesignerController::PlaceEditorCaret()
{
    SourceEditor* editor = form.editor();
    const std::optional<designer::SourceSpot> spot = designer::PlaceEditorCaretSpot(editor->text(), memory_);
    if (!spot) return;
    editor->setSelection(spot->start, spot->length);
    editor->setFocus();
    // The line ten lines below the selection (or the last line) goes to the middle.
    const int line = std::min(editor->lineFromPosition(spot->start) + 10, editor->lineCount() - 1);
    const int onScreen = static_cast<int>(editor->scintilla()->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN));
    editor->setFirstVisibleLine(std::max(0, line - onScreen / 2));
}

// ---- Page source and page loaded -------------------------------------------------------

void DesignerController::ToolButtonSourceClick()
{
    if (form.activeView() == 0) {
        form.prompts().message(form.msg(MsgSwitchToBrowser), kCaption, Prompts::Icon::Information,
                               Prompts::Buttons::Ok);
        return;
    }
    if (hasDocument()) ShowPageSource();
}

void DesignerController::Showsourcecode1Click()
{
    ShowPageSource();
}

void DesignerController::ShowPageSource()
{
    textExtraction_ = false;
    if (form.activeView() != 1) return;
    if (!hasDocument()) {
        form.prompts().message(form.msg(MsgNoPageLoaded), kCaption, Prompts::Icon::Error, Prompts::Buttons::Ok);
        return;
    }
    const std::optional<QString> html = engine_->documentHtml(false);
    if (!html) {
        form.prompts().message(form.msg(MsgGetSourceFailed), kCaption, Prompts::Icon::Warning,
                               Prompts::Buttons::Ok);
        return;
    }
    if (!html->trimmed().isEmpty()) {
        form.editor()->setText(designSessionValid() ? designer::restorePieces(*html, session_.design.pieces) : *html);
        form.editor()->setModified(true);
    }
    if (!engine_->isLocal()) form.document().setFileName(QStringLiteral("Untitled"));
    changeView(0);
    setMenuEnabled(form, "Browser1", false);
}

void DesignerController::onDocumentComplete(bool ok)
{
    endBusy();
    if (!ok) {
        // A navigation error: cancelled and stopped, no message.
        engine_->stop();
        return;
    }
    for (const char* name : {"Printpreview1", "ToolButtonZoomIn", "ToolButtonZoomOut", "ToolButtonSource"}) {
        setActionEnabled(form, name, true);
    }
    const QString title = engine_->title();
    form.setWindowTitle(title.isEmpty() ? kCaption : title);
    // A design aid never survives a load; the glyph button follows.
    raiseShowHtml();
    if (designFlag_ && !engine_->designMode().value_or(false)) {
        // Loaded anew while the flag was set (a link or reload): the page is browsed.
        borderStyleFlag_ = false;
        setBordersMarked(true);
        setDesignFlag(false);
    }
    // Only the user's own navigation in the Browser view (a link, the address box, the
    // history, reload) to an HTML file makes that file the document; what a page loads
    // by itself never does.
    if (currentView_ != 1 || !engine_->page()->shownByUser()) return;
    const QString path = designer::localPathFromAddress(engine_->locationUrlText());
    if (path.isEmpty() || !designer::isHtmlFileName(path) || !QFileInfo(path).isFile() ||
        designer::samePath(path, form.document().fileName()))
        return;
    form.document().open(path);
}
