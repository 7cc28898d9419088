// The design load and the page-side change tracking of the engine adapter.
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include "designer/designer_text.h"
#include "designer/engine.h"

namespace {

// Reads the tracking script from the resource once; the static keeps its text for every later
// call. A resource that cannot be opened gives an empty text.
QString changesSource()
{
    static const QString source = [] {
        QFile f(QStringLiteral(":/engine/changes.js"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }();
    return source;
}

// Makes the arguments a compact JSON array that is spliced into script text as literals: {3, "a"}
// becomes [3,"a"].
QString jsonArgs(const QVariantList& args)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromVariantList(args)).toJson(QJsonDocument::Compact));
}

}  // namespace

// As a script of the page's collection it runs again for each document the page creates, before
// that document's own scripts, in the application world and in the main frame only.
void Engine::injectChangeTracking()
{
    QWebEngineScript script;
    script.setName(QStringLiteral("tavrino-changes"));
    script.setSourceCode(changesSource());
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    page_->scripts().insert(script);
}

// The script answers {ok, value} or {ok, error}. When the tracking script is missing from the
// document ("noscript"), its source is evaluated once and the call is tried again. Any other
// error, or noscript on the second try, sets lastError_ and gives empty. A page that does not
// answer gives empty and leaves lastError_ as it was.
std::optional<QVariant> Engine::changesCall(const QString& function, const QVariantList& args)
{
    if (!hasDocument()) return std::nullopt;
    // The typeof test makes a document without the tracking script answer noscript instead of
    // throwing.
    const QString script = QStringLiteral("(typeof TavrinoChanges === 'undefined') ? {ok: false, error: 'noscript'} : "
                                          "TavrinoChanges.call(\"%1\", %2)")
                               .arg(function, jsonArgs(args));
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::optional<QVariant> answer = evaluate(script);
        if (!answer) return std::nullopt;
        const QVariantMap map = answer->toMap();
        if (map.value(QStringLiteral("ok")).toBool()) return map.value(QStringLiteral("value"));
        lastError_ = map.value(QStringLiteral("error")).toString();
        if (lastError_ != QLatin1String("noscript") || attempt > 0) return std::nullopt;
        // Loads the script into the document by evaluating its source; an unanswered evaluation
        // ends the call empty.
        if (!evaluate(changesSource())) return std::nullopt;
    }
    return std::nullopt;
}

// A text that fits a data address is handed over directly at url. A larger one loads the file at
// url and then replaces that document with the text.
bool Engine::loadForDesign(const QString& html, const QUrl& url, int timeoutMs)
{
    // Scripts of the page stay off; ours run in their own world all the same.
    page_->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    // The text is noted before the load, so its requests are judged by its own addresses.
    page_->noteShownText(url, html);
    const QByteArray utf8 = html.toUtf8();
    const bool direct = designer::fitsDataAddress(utf8);
    designLoadPending_ = true;
    warming_ = false;
    loading_ = true;
    // Ours, also while the page before it holds its navigations.
    page_->expectOwnNavigation();
    if (direct)
        page_->setContent(utf8, QStringLiteral("text/html;charset=UTF-8"), url);
    else
        page_->load(url);
    // A timeout or a failed load gives false. On the direct path the loaded content already is the
    // design text.
    if (!waitUntilLoaded(timeoutMs) || !loadOk_) return false;
    if (direct) return true;
    // Too large to hand over directly: the file was loaded, its document is replaced by
    // the text (parsed without running anything).
    const std::optional<QVariant> replaced = changesCall(QStringLiteral("replaceDocument"), {html});
    // True only when replaceDocument answers true.
    return replaced && replaced->toBool();
}

void Engine::showText(const QString& html, const QUrl& base)
{
    warming_ = false;
    page_->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    // An empty base is noted under about:blank, so the shown text still has an address to be
    // judged by.
    page_->noteShownText(base.isEmpty() ? QUrl(QStringLiteral("about:blank")) : base, html);
    loading_ = true;
    page_->expectOwnNavigation();
    page_->setContent(html.toUtf8(), QStringLiteral("text/html;charset=UTF-8"), base);
}

// ExcludeUserInputEvents keeps clicks and keys queued while the setting goes out, so the user
// cannot act on the page halfway through the switch.
void Engine::scriptsOff()
{
    page_->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    // The engine hands a changed setting to the page from the event loop: it goes out now,
    // before the next call, so no timer of the page runs once the content is replaced.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// No document, a load under way or a failed last load all refuse a replacement.
bool Engine::canReplaceForDesign() const
{
    return hasDocument() && !loading_ && loadOk_;
}

// Scripts go off before the text is noted and the document replaced. designLoad_ is set only when
// replaceDocument answers true, so after a failure it stays as it was.
bool Engine::replaceForDesign(const QString& html)
{
    if (!canReplaceForDesign()) return false;
    scriptsOff();
    // The replaced content keeps the page's address, so the text is noted under it.
    page_->noteShownText(page_->url(), html);
    const std::optional<QVariant> replaced = changesCall(QStringLiteral("replaceDocument"), {html});
    if (!replaced || !replaced->toBool()) return false;
    designLoad_ = true;
    return true;
}

// Nothing waits for the answer, and a page that cannot take a replacement gets nothing. The ||
// makes a document without the tracking script evaluate to true rather than throw. Token 7 and
// text "x" go to the script as [7,"x"].
void Engine::prepareDesignLoad(int token, const QString& html)
{
    if (!canReplaceForDesign()) return;
    page_->runJavaScript(QStringLiteral("(typeof TavrinoChanges === 'undefined') || "
                                        "TavrinoChanges.call('prepare', %1)")
                             .arg(jsonArgs({token, html})),
                         QWebEngineScript::ApplicationWorld);
}

std::optional<Engine::DesignStart> Engine::startDesign(bool track, bool borders, int swapToken)
{
    if (!hasDocument()) return std::nullopt;
    // Without a replaceable page the token is dropped, and 0 goes into the script so that if(0)
    // skips the swap.
    const bool swap = swapToken != 0 && canReplaceForDesign();
    if (swap) {
        // Off before the swap, so nothing of the page's own runs on the new content.
        scriptsOff();
    }
    // %3 occurs twice and arg fills both. A null answer means one of the two scripts is missing. A
    // failed swap returns only swapped false, so the other parts read false. The 2D-Position
    // result is not reported.
    const QString script =
        QStringLiteral("(function(){if(typeof TavrinoShim==='undefined'||typeof TavrinoChanges==='undefined')"
                       "return null;"
                       "var swapped=false;"
                       "if(%3){var s=TavrinoChanges.call('swapIn',[%3]);if(!s.ok||s.value!==true)"
                       "return {swapped:false};swapped=true;}"
                       "var on=TavrinoShim.call('setDesignMode',[true]);"
                       "var tracking=%1?TavrinoChanges.call('start',[]):{};"
                       "TavrinoShim.call('execCommand',['2D-Position',false,true]);"
                       "var borders=%2?TavrinoShim.call('createBorderStyle',[]):{};"
                       "return {swapped:swapped,mode:!!on.ok&&on.value==='on',"
                       "tracking:!!tracking.ok&&tracking.value===true,"
                       "borders:!!borders.ok&&borders.value===true};})()")
            .arg(track ? QStringLiteral("true") : QStringLiteral("false"),
                 borders ? QStringLiteral("true") : QStringLiteral("false"),
                 QString::number(swap ? swapToken : 0));
    const std::optional<QVariant> answer = evaluate(script);
    // Unlike changesCall, a missing script is not loaded and tried again here.
    if (!answer || answer->isNull()) return std::nullopt;
    const QVariantMap m = answer->toMap();
    DesignStart started{m.value(QStringLiteral("swapped")).toBool(), m.value(QStringLiteral("mode")).toBool(),
                        m.value(QStringLiteral("tracking")).toBool(), m.value(QStringLiteral("borders")).toBool()};
    // Without a swap designLoad_ stays as it was; adoptAsDesignLoad sets it otherwise.
    if (started.swapped) designLoad_ = true;
    return started;
}

// True only when the script answers true to start.
bool Engine::startChangeTracking()
{
    const std::optional<QVariant> v = changesCall(QStringLiteral("start"), {});
    return v && v->toBool();
}

// Keys missing from the answer give an empty edit list and generatorFound false.
std::optional<Engine::PageChanges> Engine::pageChanges(bool setGenerator)
{
    const std::optional<QVariant> v = changesCall(QStringLiteral("edits"), {setGenerator});
    if (!v) return std::nullopt;
    const QVariantMap m = v->toMap();
    PageChanges changes;
    changes.edits = m.value(QStringLiteral("edits")).toList();
    changes.generatorFound = m.value(QStringLiteral("generatorFound")).toBool();
    return changes;
}

// Each path becomes a nested list: {{0,2},{1}} goes to the script as [[0,2],[1]].
std::optional<QStringList> Engine::contentAt(const QList<QList<int>>& paths)
{
    QVariantList list;
    for (const QList<int>& path : paths) {
        QVariantList p;
        for (int i : path) p.append(i);
        list.append(QVariant(p));
    }
    const std::optional<QVariant> v = changesCall(QStringLiteral("contentAt"), {QVariant(list)});
    if (!v) return std::nullopt;
    return v->toStringList();
}
