// Design mode: the design load of the source, taking the user's changes back into it,
// and the selection and element state of a session.
#include "designer/design_session.h"

#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <QWebEngineScript>

#include <utility>

#include "workbench/workbench.h"
#include "workbench/source_editor.h"
#include "designer/designer_core.h"
#include "designer/engine.h"
#include "document/text_file.h"

namespace {

const QString kCaption = QStringLiteral("Tavrino");
// How long after a page has loaded its design load is prepared: the page shows first.
constexpr int kPrepareDelayMs = 200;

// Whether the engine's load of the file already shows exactly the source: nothing runs
// on the page (no script, no event attribute), nothing is parsed as it is only with
// scripts on, and nothing depends on how the engine guessed the encoding (plain ASCII).
bool showsTheSourceAsLoaded(const QString& source)
{
    for (const QChar c : source)
        if (c.unicode() >= 0x80) return false;
    if (source.contains(QLatin1String("<script"), Qt::CaseInsensitive)) return false;
    // With scripts on, the engine reads noscript content as text; the map reads it as markup.
    if (source.contains(QLatin1String("<noscript"), Qt::CaseInsensitive)) return false;
    static const QRegularExpression handler(QStringLiteral("<[^>]*\\son[a-z]+\\s*="),
                                            QRegularExpression::CaseInsensitiveOption);
    return !handler.match(source).hasMatch();
}

designer::PageEdit pageEdit(const QVariantMap& m)
{
    designer::PageEdit e;
    const QString kind = m.value(QStringLiteral("kind")).toString();
    e.kind = kind == QLatin1String("tag") ? designer::PageEdit::Kind::StartTag : designer::PageEdit::Kind::Run;
    for (const QVariant& i : m.value(QStringLiteral("path")).toList()) e.path.append(i.toInt());
    e.tags = m.value(QStringLiteral("tags")).toStringList();
    e.childCount = m.value(QStringLiteral("count")).toInt();
    e.after = m.value(QStringLiteral("after")).toInt();
    e.before = m.value(QStringLiteral("before")).toInt();
    e.html = m.value(QStringLiteral("html")).toString();
    return e;
}

}  // namespace

DesignSession::DesignSession(DesignerCore& core, ViewSwitch& views)
    : QObject(&core), core_(core), form(core.form()), views_(views)
{
    form.connectAction(Act::BrowserEditmode1, this, &DesignSession::BrowserEditmode1Click);
    form.connectAction(Act::ToolButtonEdit, this, &DesignSession::BrowserEditmode1Click);
    form.connectAction(Act::ToolButtonBorders, this, &DesignSession::ToolButtonBordersClick);
    form.connectAction(Act::ToolButtonShowHtml, this, &DesignSession::ToolButtonShowHtmlClick);
    connect(&form, &Workbench::languageApplied, this, &DesignSession::rewordWidgets);
    changePoll_.setInterval(400);
    connect(&changePoll_, &QTimer::timeout, this, &DesignSession::noticePageChanges);
}

void DesignSession::noticePageChanges()
{
    Engine* engine = core_.engineIfCreated();
    if (!designFlag_ || !engine || !valid()) return;
    // Asked without waiting: the answer comes when the engine has time.
    QPointer<DesignSession> self(this);
    engine->page()->runJavaScript(
        QStringLiteral("(typeof TavrinoChanges === 'undefined') ? null : TavrinoChanges.call('version', [])"),
        QWebEngineScript::ApplicationWorld, [self](const QVariant& answer) {
            if (!self || !self->designFlag_) return;
            const int version = answer.toMap().value(QStringLiteral("value")).toInt();
            if (version < self->seenChanges_) self->seenChanges_ = 0;  // a new design load counts afresh
            if (version <= self->seenChanges_) return;
            self->seenChanges_ = version;
            self->form.editor()->setModified(true);
        });
}

void DesignSession::reset()
{
    memory_ = designer::SelectionMemory();
    borderStyleFlag_ = false;
    designModeUsed_ = false;
    elementClipboard.clear();
    lastFoundElement.clear();
}

void DesignSession::browserViewEntered()
{
    raiseShowHtml();
    // Nothing of an earlier visit may place the caret later.
    memory_ = designer::SelectionMemory();
    lastFoundElement.clear();
    cellSelected = false;
    elementSelected = false;
    selectedElementSource_.clear();
}

void DesignSession::rewordWidgets()
{
    if (form.views().pages() && form.views().pages()->count() > 1) {
        form.views().pages()->setTabText(1, designFlag_ ? QStringLiteral("Designer") : QStringLiteral("Browser"));
    }
}

// ---- Design mode ------------------------------------------------------------------

void DesignSession::setDesignFlag(bool on)
{
    designFlag_ = on;
    // While the user edits the page, the modified mark follows the page's changes.
    if (on && !changePoll_.isActive()) {
        seenChanges_ = 0;
        changePoll_.start();
    } else if (!on) {
        changePoll_.stop();
    }
    for (ActionId name : {Act::BrowserEditmode1, Act::ToolButtonEdit}) core_.setActionChecked(name, on);
    if (form.views().pages() && form.views().pages()->count() > 1) {
        form.views().pages()->setTabText(1, on ? QStringLiteral("Designer") : QStringLiteral("Browser"));
        form.views().pages()->setTabIcon(1, QIcon::fromTheme(on ? QStringLiteral("document-edit")
                                                             : QStringLiteral("web-browser")));
    }
}

void DesignSession::ToggleDesignMode()
{
    Engine* engine = core_.engineIfCreated();
    if (!engine) return;
    if (designFlag_) {
        if (borderStyleFlag_) RemoveBorderStyle();
        setBordersMarked(true);
        raiseShowHtml();
        setDesignFlag(false);
        // Nothing waits for the page here: a large page lays itself out again meanwhile.
        engine->post(QStringLiteral("setDesignMode"), {false});
        engine->post(QStringLiteral("execCommand"), {QStringLiteral("2D-Position"), false, false});
        return;
    }
    if (!engine->isLocal()) {
        core_.say(MsgSaveOnlineFirst, Prompts::Icon::Information);
        return;
    }
    form.editor()->setModified(true);
    // The page is loaded again from the source, without running its scripts.
    designLoadAndSwitchOn();
}

void DesignSession::designLoadAndSwitchOn()
{
    enterDesignLoad();
    switchOnDesign();
    // Made while the engine lays the editable page out.
    if (valid()) sourceMap();
}

void DesignSession::switchOnDesign()
{
    Engine& engine = core_.engine();
    setDesignFlag(true);
    // The engine has no design-time border command: the temporary style sheet draws them.
    // A source that already holds the style keeps it (and gets no second one).
    const bool makeBorders =
        !borderStyleFlag_ && form.DesignModeAvailable && core_.hasPage() &&
        !form.editor()->text().contains(QLatin1String("<style title=tmpie8style>"), Qt::CaseInsensitive);
    const bool bordersThere = !makeBorders && form.DesignModeAvailable && core_.hasPage();
    const int swap = std::exchange(load_.swapToken, 0);
    waitReady();
    // The prepared copy, design mode, tracking and the borders in one call: the engine
    // lays the page out once for all of them.
    std::optional<Engine::DesignStart> started = engine.startDesign(load_.ready, makeBorders, swap);
    if (started && swap && !started->swapped) {
        // The prepared copy is gone (the page was loaded anew meanwhile): parsed now.
        started = engine.replaceForDesign(load_.design.text) ? engine.startDesign(true, makeBorders)
                                                             : std::optional<Engine::DesignStart>();
    }
    if (started) {
        borderStyleFlag_ = started->borders;
        if (bordersThere) SwitchBorderStyle();
        setBordersMarked(false);
        return;
    }
    // The steps one by one: the page missed our scripts.
    engine.setDesignMode(true);
    if (valid()) engine.startChangeTracking();
    engine.execCommand(QStringLiteral("2D-Position"), false, true);
    SwitchBorderStyle();
    setBordersMarked(false);
}

void DesignSession::BrowserEditmode1Click()
{
    // The check marks follow the flag, not the click.
    auto restore = [this] { setDesignFlag(designFlag_); };
    if (form.activeView() == 0) {
        restore();
        core_.say(MsgSwitchToBrowser, Prompts::Icon::Information);
        return;
    }
    if (!form.DesignModeAvailable) {
        restore();
        core_.ReportNoDesignEngine();
        return;
    }
    if (!core_.hasPage() && (views_.documentHasFile() || form.editor()->isBlank())) {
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
    if (!designFlag_ && !views_.documentHasFile() && !views_.nameDocumentFirst()) {
        restore();
        return;
    }
    ToggleDesignMode();
    restore();
    // Only the document's own file takes the page's HTML. Right after the switch the page
    // holds no edit yet: the save takes the source without waiting for the page.
    untouched_ = designFlag_;
    if (views_.showsDocumentFile()) form.document().save();
    untouched_ = false;
    designModeUsed_ = designFlag_;
}

void DesignSession::endDesignByCommand()
{
    if (designFlag_) BrowserEditmode1Click();
}

void DesignSession::leaveDesignWithoutCommand()
{
    if (!designFlag_) return;
    raiseShowHtml();
    setBordersMarked(true);
    borderStyleFlag_ = false;
    setDesignFlag(false);
    if (Engine* e = core_.engineIfCreated()) e->setDesignMode(false);
}

void DesignSession::pageLoaded()
{
    // A design aid never survives a load; the glyph button follows.
    raiseShowHtml();
    prepared_ = Prepared();
    if (Engine* e = core_.engineIfCreated()) {
        // Once the page is on the screen, and only for the page still shown.
        QTimer::singleShot(kPrepareDelayMs, this, [this, e, count = e->loadCount()] {
            if (e->loadCount() == count) runGuarded([this] { prepareDesignLoad(); });
        });
    }
    if (designFlag_ && !core_.engine().designMode().value_or(false)) {
        // Loaded anew while the flag was set (a link or reload): the page is browsed.
        borderStyleFlag_ = false;
        setBordersMarked(true);
        setDesignFlag(false);
    }
}

// ---- The design load and taking changes back ----------------------------------------


bool DesignSession::valid() const
{
    const Engine* e = core_.engineIfCreated();
    return e && e->isDesignLoad() && load_.ready && load_.loadCount == e->loadCount();
}

std::optional<QString> DesignSession::shownSource(TextEncoding* encoding) const
{
    const QString shown = core_.engine().locationName();
    if (designer::samePath(shown, form.document().fileName())) return form.editor()->text();
    const std::optional<DecodedText> file = readTextFile(shown);
    if (!file) return std::nullopt;
    *encoding = file->format.encoding;
    return file->text;
}

designer::DesignText DesignSession::designText(const QString& source,
                                               const std::optional<designer::PageCharset>& charset)
{
    return designer::makeDesignText(charset ? charset->toPage(source) : source);
}

bool DesignSession::enterDesignLoad()
{
    Engine& e = core_.engine();
    load_ = DesignLoad();
    Prepared prepared = std::exchange(prepared_, Prepared());
    TextEncoding encoding = form.document().format().encoding;
    const std::optional<QString> source = shownSource(&encoding);
    if (!source) return false;
    load_.source = *source;
    // A page read byte for byte that declares another charset is shown in that one.
    if (encoding == TextEncoding::Ansi) load_.charset = designer::PageCharset::of(load_.source);
    const bool usePrepared = prepared.token != 0 && prepared.loadCount == e.loadCount() && !e.isDesignLoad() &&
                             prepared.source == load_.source;
    // The engine gets the source, not what the page's scripts made of it, and never
    // sees code that is not HTML.
    load_.design = usePrepared ? std::move(prepared.design) : designText(load_.source, load_.charset);
    if (!e.isDesignLoad() && !e.isLoading() && load_.design.pieces.isEmpty() && showsTheSourceAsLoaded(load_.source)) {
        // Nothing to replace for a page that scripts cannot have changed.
        e.adoptAsDesignLoad();
    } else if (usePrepared) {
        // Swapped in when design mode goes on, in the same call.
        load_.swapToken = prepared.token;
    } else if (e.canReplaceForDesign()) {
        if (!e.replaceForDesign(load_.design.text)) return false;
    } else if (!e.loadForDesign(load_.design.text, e.locationUrl())) {
        return false;
    }
    load_.loadCount = e.loadCount();
    // Asked now: once design mode is on, every call waits for the engine's new layout.
    // The content swapped in keeps the mode the page was loaded in.
    load_.quirks = usePrepared ? prepared.quirks
                               : e.evaluate(QStringLiteral("document.compatMode")).value_or(QVariant()).toString() ==
                                     QLatin1String("BackCompat");
    load_.ready = true;
    return true;
}

void DesignSession::prepareDesignLoad()
{
    prepared_ = Prepared();
    Engine* e = core_.engineIfCreated();
    // Only where design mode could go on next: the document's page, shown and complete.
    if (!e || !form.DesignModeAvailable || designFlag_ || form.activeView() != 1 || e->isDesignLoad() ||
        !e->canReplaceForDesign() || !e->isLocal() || !designer::hasPageExtension(e->locationName()))
        return;
    TextEncoding encoding = form.document().format().encoding;
    const std::optional<QString> source = shownSource(&encoding);
    if (!source || designer::HasBodyScripts(*source) || showsTheSourceAsLoaded(*source)) return;
    const std::optional<designer::PageCharset> charset =
        encoding == TextEncoding::Ansi ? designer::PageCharset::of(*source) : std::nullopt;
    static int lastToken = 0;
    prepared_.token = ++lastToken;
    prepared_.loadCount = e->loadCount();
    prepared_.source = *source;
    prepared_.design = designText(prepared_.source, charset);
    prepared_.quirks = e->evaluate(QStringLiteral("document.compatMode")).value_or(QVariant()).toString() ==
                       QLatin1String("BackCompat");
    e->prepareDesignLoad(prepared_.token, prepared_.design.text);
}

const designer::SourceMap& DesignSession::sourceMap()
{
    // Made once per design load, so taking changes back is quick.
    if (!load_.map) load_.map = std::make_shared<const designer::SourceMap>(load_.design.text, load_.quirks);
    return *load_.map;
}

std::optional<QString> DesignSession::takeBackChanges(bool withGenerator)
{
    if (!valid()) return std::nullopt;
    Engine& engine = core_.engine();
    const QString lineBreak = lineBreakText(form.document().format().lineBreak);
    QList<designer::PageEdit> edits;
    if (!untouched_) {
        // The generator element is the source's own business: changed in place below.
        const std::optional<Engine::PageChanges> changes = engine.pageChanges(false);
        if (!changes) return std::nullopt;
        for (const QVariant& v : changes->edits) edits.append(pageEdit(v.toMap()));
    }
    QString text = load_.source;
    if (!edits.isEmpty()) {
        const designer::ContentFetcher fetch = [&engine](const QList<QList<int>>& paths) {
            return engine.contentAt(paths);
        };
        const std::optional<QString> spliced =
            designer::spliceEdits(load_.design.text, sourceMap(), edits, fetch, lineBreak);
        if (!spliced) return std::nullopt;
        text = designer::restorePieces(*spliced, load_.design.pieces);
        if (load_.charset) text = load_.charset->fromPage(text);
    }
    if (withGenerator) text = designer::stampGeneratorElement(text, lineBreak);
    return text;
}

QString DesignSession::restorePieces(const QString& html) const
{
    return valid() ? designer::restorePieces(html, load_.design.pieces) : html;
}

// ---- Selection and editing ------------------------------------------------------------

QString DesignSession::ReadDesignerSelection()
{
    memory_.clearAllButText();
    if (!core_.hasPage()) return {};
    if (form.editor()->text().contains(QLatin1String("<frameset"), Qt::CaseInsensitive)) return {};
    rememberSelectedElement();
    const std::optional<Engine::SelectionInfo> info = core_.engine().selectionInfo();
    if (!info) return {};
    memory_.elementCount = info->count;
    memory_.parentIndex = info->parentIndex;
    // The page of a design load holds placeholders where the source has code that is not HTML.
    const QStringList pieces = valid() ? load_.design.pieces : QStringList();
    if (info->type != QLatin1String("Control")) {
        memory_.selectionHtml = designer::restorePieces(info->html, pieces);
        memory_.parentHtml = designer::restorePieces(info->parentHtml, pieces);
        return info->text;
    }
    memory_.controlHtml = designer::restorePieces(info->controlHtml, pieces);
    return {};
}

void DesignSession::rememberSelection() { memory_.selectedText = ReadDesignerSelection(); }

bool DesignSession::withEditableSelection(const std::function<bool(Engine&)>& edit)
{
    if (!core_.hasPage()) return true;
    Engine& engine = core_.engine();
    const QString type = engine.selectionType();
    if (type.isEmpty()) return false;
    // A control selection takes no text: nothing to do, and nothing failed.
    if (type != QLatin1String("Text") && type != QLatin1String("None")) return true;
    return edit(engine);
}

bool DesignSession::InsertDesignerHtml(const QString& html)
{
    return withEditableSelection([&](Engine& e) { return e.pasteHtml(html, true); });
}

bool DesignSession::WrapDesignerSelection(const QString& open, const QString& close)
{
    return withEditableSelection([&](Engine& e) { return e.wrapSelection(open, close); });
}

bool DesignSession::InsertBesideElement(const ElementHandle& element, bool after, const QString& html)
{
    if (!core_.hasPage()) return false;
    Engine& engine = core_.engine();
    static const QString mark = QStringLiteral("{NwRw01}");
    if (!EngineElements(engine).insertTextBeside(element, after, mark)) return false;
    views_.SyncSourceFromView();
    SourceEditor* editor = form.editor();
    QString text = editor->text();
    text.replace(mark, html, Qt::CaseInsensitive);
    editor->replaceChangedPart(text);
    if (!form.document().writeEditorToFile()) return false;
    if (designFlag_) {
        // A reload ends the engine's design mode: the Designer view goes on with it.
        borderStyleFlag_ = false;
        designLoadAndSwitchOn();
    } else {
        engine.refreshAndWait();
    }
    raiseShowHtml();
    return true;
}

void DesignSession::rememberSelectedElement()
{
    selectedElementSource_.clear();
    if (!elementSelected || !valid()) return;
    const std::optional<QVariant> answer = core_.engine().evaluate(QStringLiteral(
        "(typeof TavrinoChanges === 'undefined') ? null : TavrinoChanges.call('placeOfSelection', [])"));
    const QVariantMap place = answer.value_or(QVariant()).toMap().value(QStringLiteral("value")).toMap();
    if (place.isEmpty()) return;
    QList<int> path;
    for (const QVariant& i : place.value(QStringLiteral("path")).toList()) path.append(i.toInt());
    int reached = 0;
    const designer::SourceMap& map = sourceMap();
    const int e = map.resolve(path, place.value(QStringLiteral("tags")).toStringList(), &reached);
    if (reached != path.size() || e <= 0 || map.at(e).end <= map.at(e).start) return;
    const designer::SourceElement& el = map.at(e);
    QString text = designer::restorePieces(load_.design.text.mid(el.start, el.end - el.start), load_.design.pieces);
    if (load_.charset) text = load_.charset->fromPage(text);
    selectedElementSource_ = text;
    selectedElementAt_ = el.start;
}

std::optional<designer::SourceSpot> DesignSession::rememberedElementSpot()
{
    if (selectedElementSource_.isEmpty()) return std::nullopt;
    const QString element = std::exchange(selectedElementSource_, QString());
    const QString text = form.editor()->text();
    // The text before it may have grown (the generator element): looked for from a little
    // before where it was.
    qsizetype at = text.indexOf(element, std::max<qsizetype>(0, selectedElementAt_ - 64));
    if (at < 0) at = text.indexOf(element);
    if (at < 0) return std::nullopt;
    return designer::SourceSpot{int(at), int(element.size())};
}

void DesignSession::editorViewEntered()
{
    PlaceEditorCaret();
    memory_.controlHtml.clear();
}

void DesignSession::PlaceEditorCaret()
{
    SourceEditor* editor = form.editor();
    // An element a select command chose is selected whole, from the map of the page.
    std::optional<designer::SourceSpot> spot = rememberedElementSpot();
    if (!spot) spot = designer::PlaceEditorCaretSpot(editor->text(), memory_);
    if (!spot) return;
    editor->setSelection(spot->start, spot->length);
    editor->setFocus();
    // The line ten lines below the selection (or the last line) goes to the middle.
    const int line = std::min(editor->lineFromPosition(spot->start) + 10, editor->lineCount() - 1);
    const int onScreen = editor->linesOnScreen();
    editor->setFirstVisibleLine(std::max(0, line - onScreen / 2));
}
