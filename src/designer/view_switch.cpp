// Leaving and entering the views and handing the page's HTML back to the source.
#include "designer/view_switch.h"

#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

#include "workbench/workbench.h"
#include "workbench/source_editor.h"
#include "designer/designer_core.h"
#include "designer/designer_text.h"
#include "designer/engine.h"

namespace {

const QString kCaption = QStringLiteral("Tavrino");

}  // namespace

ViewSwitch::ViewSwitch(DesignerCore& core, Document& document)
    : QObject(&core), core_(core), form(core.form()), document_(document)
{
    // A click on a tab is asked first; any other change of the page (keyboard, program)
    // is turned back and asked the same way.
    if (form.views().pages()) {
        form.views().pages()->tabBar()->installEventFilter(this);
        connect(form.views().pages(), &QTabWidget::currentChanged, this, &ViewSwitch::onCurrentChanged);
        currentView_ = form.views().pages()->currentIndex();
    }
    form.connectAction(Act::ToolButtonSource, this, &ViewSwitch::ToolButtonSourceClick);
    form.connectAction(Act::GetHTMLSource1, this, &ViewSwitch::ToolButtonSourceClick);
    form.connectAction(Act::Showsourcecode1, this, &ViewSwitch::Showsourcecode1Click);
    connect(&document_, &Document::aboutToSave, this, &ViewSwitch::handBackForSave);
}

// ---- The switch -------------------------------------------------------------------

bool ViewSwitch::eventFilter(QObject* watched, QEvent* event)
{
    if (form.views().pages() && watched == form.views().pages()->tabBar() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int index = form.views().pages()->tabBar()->tabAt(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton && index >= 0 && index != currentView_) {
            runGuarded([&] { changeView(index); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ViewSwitch::onCurrentChanged(int index)
{
    if (switching_ || index == currentView_ || index < 0) return;
    // Changed from elsewhere: go back and ask the way a click does.
    {
        const QSignalBlocker block(form.views().pages());
        form.setActiveView(currentView_);
    }
    runGuarded([&] { changeView(index); });
}

bool ViewSwitch::changeView(int index)
{
    if (!form.views().pages() || index == currentView_) return true;
    if (!leaveView(currentView_)) return false;
    switching_ = true;
    form.views().pages()->setCurrentIndex(index);
    switching_ = false;
    currentView_ = index;
    enterView(index);
    return true;
}

bool ViewSwitch::leaveView(int from)
{
    form.views().setCaption(kCaption);
    SourceEditor* editor = form.editor();
    if (from == 1) {
        if (!core_.hasPage() || !core_.isLocalPage()) return true;
        Engine& engine = core_.engine();
        const std::optional<bool> on = engine.designMode();
        if (!designer::hasPageExtension(engine.locationName())) return true;
        session_->rememberSelection();
        if (on.value_or(false)) {
            SyncSourceFromView();
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            const QString source = editor->text();
            if (source.contains(QLatin1String("<frameset"), Qt::CaseInsensitive)) {
                editor->replaceChangedPart(designer::insertLineFeedsOutsideHead(
                    source, lineBreakText(document().format().lineBreak)));
            }
            session_->ToggleDesignMode();
        }
        return true;
    }
    // Leaving the Editor view: the file gets the current source before it is shown.
    document().setDocTypeLine(ExtractDocTypeLine(editor->text()));
    if (!document().hasFileName()) return document().maySwitchAway(Document::Discard::Always, false);
    if (!document().writeEditorToFile()) return false;
    editor->setModified(false);
    return true;
}

void ViewSwitch::enterView(int to)
{
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (to == 1) {
        Engine& e = core_.engine();
        form.actions().showView(ActionView::Browser);
        core_.setActionChecked(Act::Messages, !e.silent());
        emit textExtractionVoided();
        session_->browserViewEntered();
        e.setBackground(false);
        const QFileInfo file(document().fileName());
        if (!document().fileName().isEmpty() && file.isFile()) {
            // A page that stopped answering is asked about, not reported as a timeout.
            if (!e.navigateAndWait(QUrl::fromLocalFile(file.absoluteFilePath())) && !e.unresponsive()) {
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
    if (Engine* e = core_.engineIfCreated()) e->setBackground(true);
    emit pageWaitOver();
    // The tab and the design-mode button follow the view shown.
    session_->leaveDesignWithoutCommand();
    for (ActionId name : {Act::Printpreview1, Act::ToolButtonZoomIn, Act::ToolButtonZoomOut}) core_.setActionEnabled(name, false);
    form.actions().showView(ActionView::Editor);
    if (core_.isLocalPage()) document().save();
    session_->editorViewEntered();
    emit editorViewEntered();
}

bool ViewSwitch::documentHasFile() const { return !document().isUntitled(); }

bool ViewSwitch::showsDocumentFile() const
{
    return core_.isLocalPage() && designer::samePath(designer::localPathFromAddress(core_.engine().locationUrlText()),
                                                  document().fileName());
}

void ViewSwitch::returnToBrowserView()
{
    // Back without the switch's steps: nothing was changed that leaving would save.
    switching_ = true;
    form.views().pages()->setCurrentIndex(1);
    switching_ = false;
    currentView_ = 1;
    enterView(1);
}

bool ViewSwitch::nameDocumentFirst()
{
    // Design mode edits the saved file, so an untitled document is named first. The
    // save step runs from the Editor view, which saves the source as it is.
    if (!changeView(0)) return false;
    document().saveAs();
    if (!documentHasFile()) {
        returnToBrowserView();
        return false;
    }
    return changeView(1) && core_.isLocalPage();
}

bool ViewSwitch::mayLeaveDocument()
{
    if (!form.editor()->modified()) return true;
    // A page other than the document's file holds none of its edits.
    if (documentHasFile() && !showsDocumentFile()) return true;
    if (!document().maySwitchAway(Document::Discard::Always, false) || form.activeView() != 1) return false;
    // No: the page's edits are dropped; the source holds the saved text.
    form.editor()->setModified(false);
    return true;
}

bool ViewSwitch::allowUserLink(const QUrl& url)
{
    const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
    if (!form.editor()->modified() || !designer::isHtmlFileName(path) || designer::samePath(path, document().fileName()))
        return true;
    // The link would replace a modified document: the save question first, then the link.
    QTimer::singleShot(0, this, [this, url] {
        if (form.activeView() == 1 && mayLeaveDocument()) core_.engine().navigate(url);
    });
    return false;
}

// ---- Hand-back ----------------------------------------------------------------------

void ViewSwitch::SyncSourceFromView()
{
    if (!core_.hasPage()) return;
    Engine& engine = core_.engine();
    if (!designer::hasPageExtension(engine.locationName()) || !engine.isLocal()) return;
    SourceEditor* editor = form.editor();
    // The HTML comes without the design aids in any case; the border style leaves the
    // page right after it was read.
    std::optional<QString> text;
    if (session_->valid()) {
        // The source with only the changed spots rewritten.
        text = session_->takeBackChanges(true);
    } else {
        bool generatorFound = false;
        const std::optional<QString> html = engine.documentHtml(true, &generatorFound);
        if (html && !html->trimmed().isEmpty()) {
            text = designer::normalizeLineBreaks(designer::composeTakenBackHtml(*html, generatorFound, document().docTypeLine()),
                                                 lineBreakText(document().format().lineBreak));
        }
    }
    session_->dropBorderStyle();
    if (text) editor->replaceChangedPart(*text);
    if (!text) core_.say(MsgNoPageLoaded, Prompts::Icon::None);
    editor->setModified(true);
    // A page that is not the document's file becomes an untitled document.
    const QString shown = designer::localPathFromAddress(engine.locationUrlText()).left(500).trimmed();
    if (!designer::samePath(shown, document().fileName())) document().dropFileName();
}

std::optional<QString> ViewSwitch::EngineDocumentHtml(bool wait)
{
    // An untitled text shown as it is: the source, not the engine's rewrite of it, stays.
    if (!core_.hasPage()) return std::nullopt;
    Engine& engine = core_.engine();
    if (engine.locationUrl().scheme() == QLatin1String("data")) return std::nullopt;
    if (wait && !engine.waitUntilLoaded()) return std::nullopt;
    const std::optional<QString> html = engine.documentHtml(false);
    if (!html) return std::nullopt;
    return designer::normalizeLineBreaks(*html, lineBreakText(document().format().lineBreak));
}

std::optional<QString> ViewSwitch::TakeBackSource()
{
    if (!core_.hasPage() || !core_.isLocalPage()) return std::nullopt;
    if (session_->valid()) return session_->takeBackChanges(false);
    // The page of the document's file shows what its scripts made of the source: the
    // source stays as it is.
    if (designer::samePath(core_.engine().locationName(), document().fileName())) return form.editor()->text();
    return std::nullopt;
}

void ViewSwitch::handBackForSave(Document::SaveStep& step)
{
    if (form.activeView() != 1) return;
    SourceEditor* editor = form.editor();
    if (step.newName) {
        // Save as goes on in the Editor view; a page from elsewhere gives its whole HTML.
        if (!core_.isLocalPage()) {
            if (std::optional<QString> page = EngineDocumentHtml(false)) editor->setText(*page);
        }
        SwitchToEditorView();
        return;
    }
    step.cancelled = true;
    if (!core_.hasPage()) return;
    // The page of the document's file hands back the source with its changes. Any other
    // page (one the page went to by itself, a text file, a page from the web) is not the
    // document: its file gets the document's own source, never that page.
    if (showsDocumentFile()) {
        const std::optional<QString> source = TakeBackSource();
        if (!source) {
            core_.say(MsgGetSourceFailed, Prompts::Icon::Warning);
            return;
        }
        editor->replaceChangedPart(*source);
    }
    step.cancelled = false;
}

// ---- Page source and page loaded -------------------------------------------------------

void ViewSwitch::ToolButtonSourceClick()
{
    if (core_.hasPage()) ShowPageSource();
}

void ViewSwitch::ShowPageSource()
{
    emit textExtractionVoided();
    if (form.activeView() != 1) return;
    if (!core_.hasPage()) {
        core_.say(MsgNoPageLoaded, Prompts::Icon::Error);
        return;
    }
    Engine& engine = core_.engine();
    const std::optional<QString> html = engine.documentHtml(false);
    if (!html) {
        core_.say(MsgGetSourceFailed, Prompts::Icon::Warning);
        return;
    }
    document().takePageSource(session_->restorePieces(*html), engine.isLocal());
    changeView(0);
    core_.setMenuEnabled(Act::Browser1, false);
}

void ViewSwitch::onDocumentComplete(bool ok)
{
    emit pageWaitOver();
    Engine& engine = core_.engine();
    if (!ok) {
        // A navigation error: cancelled and stopped, no message.
        engine.stop();
        return;
    }
    for (ActionId name : {Act::Printpreview1, Act::ToolButtonZoomIn, Act::ToolButtonZoomOut, Act::ToolButtonSource}) {
        core_.setActionEnabled(name, true);
    }
    const QString title = engine.title();
    form.views().setCaption(title.isEmpty() ? kCaption : title);
    session_->pageLoaded();
    // Only the user's own navigation in the Browser view (a link, the address box, the
    // history, reload) to an HTML file makes that file the document; what a page loads
    // by itself never does.
    if (currentView_ != 1 || !engine.page()->shownByUser()) return;
    const QString path = designer::localPathFromAddress(engine.locationUrlText());
    if (path.isEmpty() || !designer::isHtmlFileName(path) || !QFileInfo(path).isFile() ||
        designer::samePath(path, document().fileName()))
        return;
    document().open(path);
}
