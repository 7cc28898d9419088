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
    form.SaveCancelled = false;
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
        return !form.SaveCancelled;
    }
    // Leaving the Editor view: the file gets the current source before it is shown.
    form.DocTypeLine = ExtractDocTypeLine(editor->text());
    if (!form.hasFileName()) {
        form.QuerySaveChanges();
    } else if (writeEditorToFile()) {
        editor->setModified(false);
    } else {
        return false;
    }
    return !form.SaveCancelled;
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
        const QFileInfo file(form.FFileName);
        if (!form.FFileName.isEmpty() && file.isFile()) {
            if (!e.navigateAndWait(QUrl::fromLocalFile(file.absoluteFilePath()))) {
                e.stop();
                form.prompts().message(form.msg(MsgNavigationTimeout), QStringLiteral("Browser"),
                                       Prompts::Icon::Error, Prompts::Buttons::Ok);
            }
        }
        return;
    }
    for (const char* name : {"Printpreview1", "ToolButtonZoomIn", "ToolButtonZoomOut"}) setActionEnabled(form, name, false);
    setMenuEnabled(form, "Browser1", false);
    setActionEnabled(form, "Kommentar1", true);
    if (isLocalDocument()) form.SaveDocument();
    PlaceEditorCaret();
    memory_.controlHtml.clear();
    if (textExtraction_) ShowTextEditor();
}

bool DesignerController::writeEditorToFile()
{
    QString error;
    if (writeTextFile(form.FFileName, form.editor()->text(), form.documentFormat, &error)) return true;
    form.prompts().message(form.msg(MsgCannotSave) + form.FFileName, kCaption, Prompts::Icon::Error,
                           Prompts::Buttons::Ok);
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
    if (!hasDocument() || !form.DesignModeAvailable) {
        restore();
        return;
    }
    if (designer::HasBodyScripts(form.editor()->text())) {
        restore();
        const QString text =
            isEnglish(form.UiLanguage)
                ? QStringLiteral("There are JavaScripts within the HTML body tag! Switch to the editor and save "
                                 "scrpts prior to use design mode!")
                : QStringLiteral("Es sind JavaScripts im HTML Body vorhanden! Wechseln Sie zum Editor und sichern "
                                 "diese Scripte vor der Verwendung des Designmodus!");
        form.prompts().message(text, kCaption, Prompts::Icon::Warning, Prompts::Buttons::Ok);
        return;
    }
    ToggleDesignMode();
    restore();
    if (isLocalDocument()) form.SaveDocument();
    designModeUsed_ = designFlag_;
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
            text = designer::normalizeLineBreaks(designer::composeTakenBackHtml(*html, generatorFound, form.DocTypeLine),
                                                 lineBreakText(form.documentFormat.lineBreak));
        }
    }
    if (borderStyleFlag_) RemoveBorderStyle();
    if (text && *text != editor->text()) editor->setText(*text);
    if (!text) form.prompts().message(form.msg(MsgNoPageLoaded), kCaption, Prompts::Icon::None, Prompts::Buttons::Ok);
    editor->setModified(true);
    // A page that is not the document's file becomes an untitled document.
    const QString shown = designer::localPathFromAddress(engine_->locationUrlText()).left(500).trimmed();
    if (!designer::samePath(shown, form.FFileName)) form.SetFileName(form.msg(MsgUntitled));
}

std::optional<QString> DesignerController::EngineDocumentHtml(bool wait)
{
    if (!hasDocument()) return std::nullopt;
    if (wait && !engine_->waitUntilLoaded()) return std::nullopt;
    const std::optional<QString> html = engine_->documentHtml(false);
    if (!html) return std::nullopt;
    return designer::normalizeLineBreaks(*html, lineBreakText(form.documentFormat.lineBreak));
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
    if (!engine_->wrapSelection(open, close)) return false;
    form.SaveDocument();
    return true;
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
    if (!writeEditorToFile()) return false;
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
    if (!engine_->isLocal()) form.SetFileName(QStringLiteral("Untitled"));
    changeView(0);
    setMenuEnabled(form, "Browser1", false);
}

void DesignerController::onDocumentComplete(bool ok)
{
    QApplication::restoreOverrideCursor();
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
    const QString path = designer::localPathFromAddress(engine_->locationUrlText());
    if (path.isEmpty() || !QFileInfo(path).isFile() || designer::samePath(path, form.FFileName)) return;
    // Following a link to another local file makes it the document.
    const std::optional<DecodedText> file = readTextFile(path);
    if (!file) return;
    form.SetFileName(path);
    form.documentFormat = file->format;
    form.editor()->loadText(file->text);
    form.DocTypeLine = ExtractDocTypeLine(file->text);
}
