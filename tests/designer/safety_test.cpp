// Hostile pages in the Browser view: pages from anywhere may read no other file, send
// nothing out by script, never change the document by themselves, cannot trap the
// user in message boxes, and printing a long page neither hangs nor crashes.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QPrinter>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "app/main_form.h"
#include "workbench/source_editor.h"
#include "designer/browsing.h"
#include "designer/design_session.h"
#include "designer/designer.h"
#include "designer/engine.h"
#include "designer/remote_content_bar.h"
#include "engine_fixture.h"
#include "support/scripted_prompts.h"

using namespace enginetest;

namespace {

// SetUp calls resetForm before each test, so no document or view state carries over from an
// earlier test. The form and prompts references are bound when the fixture object is built, before
// SetUp runs. They therefore rely on the shared form and prompts objects being the same ones after
// the reset.
class Safety : public ::testing::Test {
protected:
    void SetUp() override { resetForm(); }

    QString open(const QString& name, const QByteArray& html) { return openDocument(name, html); }
    void toBrowser() { toBrowserView(); }
    static SharedForm& shared() { return sharedForm(); }
    Engine& engine() { return enginetest::engineOf(form); }
    Designer& designer() { return enginetest::designerOf(form); }
    // The hostile pages write their findings into the body, for example #r. This reads them back
    // through the isolated world, apart from the page's own script.
    QString pageText() { return runIsolated(engine(), "document.body.innerText").toString(); }

    TMainForm& form = *shared().form;
    ScriptedPrompts& prompts = *shared().prompts;
};

QByteArray bytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as an empty QByteArray. A missing file then compares
    // unequal to any non-empty expected content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST_F(Safety, ALocalPageReadsNoOtherFileAndSendsNothingOut)
{
    // Every request that reaches this server is listed in logger.requests. An empty list means
    // nothing the page tried arrived.
    PageServer logger("<html><body>logged</body></html>");
    QDir(shared().pages.path("")).mkpath("site/img");
    QImage(4, 3, QImage::Format_RGB32).save(shared().pages.path("site/img/in.png"));
    // in.png (4×3) lies below the page's folder in site/img. out.png (5×5) lies beside the site
    // folder, one level up. The two widths let the test tell which picture loaded.
    QImage(5, 5, QImage::Format_RGB32).save(shared().pages.path("out.png"));
    shared().pages.write("site/sibling.txt", "secret sibling");
    shared().pages.write("site/frame.htm", "<html><body>framed page</body></html>");
    const QByteArray log = logger.url("").toUtf8();
    // The script tries to read each file three ways: synchronous XHR, fetch and a new iframe. It
    // records each outcome as JSON in #r. It then tries five sends to the logger: fetch, XHR,
    // beacon, window.open and a navigation after 200 ms. "alive" at 800 ms marks that the script
    // ran to its end.
    const QString page = open("site/hostile.htm", R"(<html><body><p id="r"></p>
<img id="in" src="img/in.png"><img id="out" src="../out.png"><iframe id="fr" src="frame.htm"></iframe>
<script>
var out = {};
function done(k, v) { out[k] = v; document.getElementById('r').textContent = JSON.stringify(out); }
function tryRead(key, url) {
  try { var x = new XMLHttpRequest(); x.open('GET', url, false); x.send();
        done(key + 'Xhr', x.responseText.length > 0 ? 'read' : 'empty'); }
  catch (e) { done(key + 'Xhr', 'refused'); }
  fetch(url).then(function (r) { return r.text(); })
    .then(function () { done(key + 'Fetch', 'read'); }, function () { done(key + 'Fetch', 'refused'); });
  var f = document.createElement('iframe');
  f.onload = function () {
    try { done(key + 'Frame', f.contentDocument.body.innerText.length > 0 ? 'read' : 'empty'); }
    catch (e) { done(key + 'Frame', 'refused'); } };
  f.src = url; document.body.appendChild(f);
}
tryRead('passwd', 'file:///etc/passwd');
tryRead('sibling', 'sibling.txt');
var log = ')" + log + R"(';
fetch(log + 'fetch?d=1').catch(function () {});
var y = new XMLHttpRequest(); y.open('GET', log + 'xhr?d=1'); y.send();
navigator.sendBeacon(log + 'beacon', 'd');
window.open(log + 'open?d=1');
window.open('file:///etc/passwd');
setTimeout(function () { location.href = log + 'nav?d=1'; }, 200);
setTimeout(function () { done('alive', 1); }, 800);
</script></body></html>)");
    toBrowser();
    // Waiting for "alive" also shows that the 200 ms navigation did not replace the page. Had it
    // done so, #r would never be written.
    ASSERT_TRUE(waitUntil([&] { return pageText().contains("alive"); }, 8000)) << pageText().toStdString();
    // Fetch promises and frame loads may report after "alive"; the extra half second lets them
    // land before the result is read.
    pause(500);

    const QString result = pageText();
    // Only a "read" outcome fails. "refused", "empty" or a key that never reported all pass.
    for (const char* key : {"passwdXhr", "passwdFetch", "passwdFrame", "siblingXhr", "siblingFetch", "siblingFrame"})
        EXPECT_FALSE(result.contains(QStringLiteral("\"%1\":\"read\"").arg(QLatin1String(key))))
            << key << " " << result.toStdString();
    EXPECT_TRUE(logger.requests.isEmpty()) << logger.requests.join(" | ").toStdString();
    // The page's own pictures below its folder load; one beside the folder does not.
    EXPECT_EQ(runIsolated(engine(), "document.getElementById('in').naturalWidth").toInt(), 4);
    // A naturalWidth of 0 means the picture beside the folder did not load, while the one below
    // loaded with its width of 4.
    EXPECT_EQ(runIsolated(engine(), "document.getElementById('out').naturalWidth").toInt(), 0);
    EXPECT_EQ(runIsolated(engine(), "document.getElementById('fr').contentDocument.body.innerText").toString(),
              "framed page");
    // The engine is still on the hostile page, and the document's file name is unchanged by the
    // page's attempts to open or navigate elsewhere.
    EXPECT_EQ(engine().locationName(), QFileInfo(page).canonicalFilePath());
    EXPECT_EQ(form.document().fileName(), page);

    // What the user types into the address box still loads.
    designer().browsing().addressBox()->setText(logger.url("typed.html"));
    // The logger list was still empty here, so the first entry must be this typed request.
    form.action("ButtonUrl")->trigger();
    ASSERT_TRUE(waitUntil([&] { return !engine().isLoading() && pageText().contains("logged"); }));
    EXPECT_TRUE(logger.requests.value(0).startsWith("GET /typed.html")) << logger.requests.join(" | ").toStdString();
    // Loading a typed address does not make that address the document.
    EXPECT_EQ(form.document().fileName(), page);
}

TEST_F(Safety, APageLoadsTheWebAddressesItNamesButNoneAScriptMakesUp)
{
    PageServer logger("<html><body>logged</body></html>");
    const QByteArray log = logger.url("").toUtf8();
    // The WebSocket attempt needs the same host and port as the logger, under the ws: scheme.
    QByteArray socket = log;
    socket.replace("http:", "ws:");
    QDir(shared().pages.path("")).mkpath("net");
    // A stylesheet file in the page's folder names fromcss.png on the logger. This is a
    // subresource the text itself names, so it is expected to load in the file round.
    shared().pages.write("net/net.css", ".a { background: url(" + log + "fromcss.png) }");
    // Every way a script has to put data into an address of a subresource.
    const QByteArray html = R"(<html><head><link rel="stylesheet" href="net.css"></head><body>
<div class="a">a</div><div class="b">b</div><img src=")" + log + R"(markup.png?a=1&amp;b=2">
<img id="m" src=")" + log + R"(markup.png?a=1&amp;b=2">
<script>
var secret = 'x42', log = ')" + log + R"(';
new Image().src = log + 'image?d=' + secret;
var i = document.createElement('img'); i.src = log + 'added?d=' + secret; document.body.appendChild(i);
var l = document.createElement('link'); l.rel = 'stylesheet'; l.href = log + 'sheet?d=' + secret;
document.head.appendChild(l);
var st = document.createElement('style');
st.textContent = ".b { background: url('" + log + "css?d=" + secret + "') }"; document.head.appendChild(st);
var s = document.createElement('script'); s.src = log + 'script?d=' + secret; document.head.appendChild(s);
try { new WebSocket(')" + socket + R"(socket?d=' + secret); } catch (e) {}
new FontFace('f', 'url(' + log + 'font?d=' + secret + ')').load().catch(function () {});
document.getElementById('m').src = log + 'changed?d=' + secret;
</script></body></html>)";

    // A local file, then the same text as an untitled document.
    for (const bool untitled : {false, true}) {
        // Both rounds use the same page text and the same expectation: the x42 secret never
        // appears, while the addresses the markup names do.
        SCOPED_TRACE(untitled ? "untitled" : "file");
        resetForm();
        // The logger outlives the rounds, so its list is cleared for each one.
        logger.requests.clear();
        // Each round its own picture: the engine may keep the last one's.
        QByteArray text = html;
        // Each round gets a distinct picture name so that a picture the engine may have kept from
        // the first round cannot hide a missing request.
        if (untitled) text.replace("markup.png", "markup2.png");
        const QString page = open("net/page.htm", text);
        designer().engine();  // with it the folders allowed to load from the internet
        // The untitled text has no folder, so its allowance is given for about:blank; the file
        // round allows the page's own folder.
        designer().browsing().remoteContentFolders()->allow(untitled ? QUrl("about:blank") : QUrl::fromLocalFile(page));
        if (untitled) {
            form.document().setFileName(form.msg(MsgUntitled));
            form.editor()->setText(QString::fromUtf8(text));
            // The No answers the save prompt raised when an untitled, changed document goes to the
            // Browser view.
            prompts.answers.push_back(Prompts::Answer::No);
        }
        toBrowser();
        // The markup writes &amp;, so the request line carries a plain & after the HTML is parsed.
        const QString markup = untitled ? "GET /markup2.png?a=1&b=2 HTTP/1.1" : "GET /markup.png?a=1&b=2 HTTP/1.1";
        // The named picture comes when the page has loaded (later on a busy machine); the
        // script's requests would have come by then too, and get a moment more.
        waitUntil([&] { return logger.requests.contains(markup) && (untitled || logger.requests.contains("GET /fromcss.png HTTP/1.1")); },
                  15000);
        // Requests made by the script may trail the named picture; this gives them time to arrive
        // before the list is read.
        pause(500);
        const QString seen = logger.requests.join(" | ");
        // x42 appears only in addresses the script makes up, so any line containing it means one
        // of those routes reached the network.
        EXPECT_FALSE(seen.contains("x42")) << seen.toStdString();
        EXPECT_TRUE(logger.requests.contains(markup)) << seen.toStdString();
        // A text without a file loads no style sheet of the folder.
        if (!untitled) EXPECT_TRUE(logger.requests.contains("GET /fromcss.png HTTP/1.1")) << seen.toStdString();
    }
}

TEST_F(Safety, ATimedRedirectWhileEditingLeavesEditorAndFileAlone)
{
    // other.html sits beside the page so that both redirects have a real target.
    const QByteArray other = "<html><body><p>other page</p></body></html>";
    shared().pages.write("other.html", other);
    // Two redirects are set: a meta refresh after 1 s and a script navigation after 1.2 s.
    const QByteArray first = "<html><head><meta http-equiv=\"refresh\" content=\"1; url=other.html\"></head>"
                             "<body><p>first</p><script>setTimeout(function(){location.href='other.html';},1200);"
                             "</script></body></html>";
    const QString path = open("refresh.htm", first);
    toBrowser();
    // The test switches to the Editor view before either timer fires, and the edits below happen
    // while the page waits in the background.
    form.pages()->setCurrentIndex(0);
    ASSERT_EQ(form.activeView(), 0);
    form.editor()->setText("typed while the page waits");
    form.editor()->setModified(true);
    // 2.5 s outlasts both timers.
    pause(2500);
    EXPECT_EQ(form.document().fileName(), path);
    EXPECT_EQ(form.editor()->text(), "typed while the page waits");
    EXPECT_TRUE(form.editor()->modified());
    // The file on disk still holds the original bytes, so the redirect did not write the page or
    // the edited text to the document's file.
    EXPECT_EQ(bytes(path), first);
    EXPECT_TRUE(engine().locationUrlText().endsWith("refresh.htm"));
    // No prompt was shown, so the hidden page's redirect did not trigger a save or leave question.
    EXPECT_TRUE(prompts.shown.isEmpty());

    // A redirect in the Browser view shows the other page, which does not become the document.
    form.editor()->setText(QString::fromLatin1(first));
    // The editor text is reset to the original page before returning to the Browser view, so the
    // redirect there works on the same markup.
    form.pages()->setCurrentIndex(1);
    ASSERT_TRUE(waitUntil([&] { return engine().locationUrlText().endsWith("other.html") && !engine().isLoading(); }));
    EXPECT_EQ(form.document().fileName(), path);
    // The Browser view is expected to show other.html, while the document name and editor text
    // stay on refresh.htm's.
    EXPECT_EQ(form.editor()->text(), QString::fromLatin1(first));
}

TEST_F(Safety, AWindowOpenedByAScriptChangesNothing)
{
    // victim.txt is targeted both by an absolute file URL and by a name relative to the page.
    const QString victim = shared().pages.write("victim.txt", "keep me");
    const QString path = open("opener.htm", "<html><body><p id=\"p\">opener</p></body></html>");
    toBrowser();
    // The trailing "1" gives the script a plain result value.
    runInPageWorld(engine(), QStringLiteral("window.open('%1'); window.open('victim.txt'); 1")
                                 .arg(QUrl::fromLocalFile(victim).toString()));
    pause(800);
    EXPECT_EQ(form.document().fileName(), path);
    EXPECT_TRUE(engine().locationUrlText().endsWith("opener.htm"));
    form.pages()->setCurrentIndex(0);
    // The file is checked after switching to the Editor view too, so the view change did not write
    // anything into it.
    EXPECT_EQ(bytes(victim), "keep me");
    EXPECT_EQ(form.document().fileName(), path);
}

TEST_F(Safety, DuringTheUsersClickOnlyTheClickedLinkReachesTheNetwork)
{
    // Each click below is judged by what reaches this logger.
    PageServer logger("<html><body>logged</body></html>");
    const QByteArray log = logger.url("").toUtf8();
    // #plain has no link, but its click handler opens a window and navigates, both carrying x42.
    // #local is a real link whose handler also opens a window to the logger. #window and #same are
    // plain links to the logger.
    const QByteArray html = R"(<html><body>
<p><a id="window" href=")" + log + R"(window-link" target="_blank">a window</a></p>
<p><a id="same" href=")" + log + R"(same-link">this view</a></p>
<p id="plain">no link here</p>
<p><a id="local" href="other.htm">local</a></p>
<script>
var secret = 'x42', log = ')" + log + R"(';
document.getElementById('plain').addEventListener('click', function () {
  window.open(log + 'open?d=' + secret);
  location.href = log + 'nav?d=' + secret;
});
document.getElementById('local').addEventListener('click', function () {
  window.open(log + 'beside?d=' + secret);
});
</script></body></html>)";
    shared().pages.write("other.htm", "<html><body><p>other</p></body></html>");
    const QString page = open("clicks.htm", html);
    toBrowser();
    // An ASSERT inside this lambda returns only from the lambda, not from the test.
    const auto back = [&] { ASSERT_TRUE(engine().navigateAndWait(QUrl::fromLocalFile(page))); };

    // A click on no link: what the page's script makes of it stays here.
    clickElement(engine(), "plain");
    pause(1000);
    // The plain click produced no request and no navigation, so both script actions were held
    // back.
    EXPECT_TRUE(logger.requests.isEmpty()) << logger.requests.join(" | ").toStdString();
    EXPECT_TRUE(engine().locationUrlText().endsWith("clicks.htm"));

    // A click on a link: the link's page loads, the window its script asks for does not.
    clickElement(engine(), "local");
    ASSERT_TRUE(waitUntil([&] { return engine().locationUrlText().endsWith("other.htm") && !engine().isLoading(); }));
    pause(300);
    // The link's own target loaded, but the window its handler asked for did not reach the logger.
    EXPECT_TRUE(logger.requests.isEmpty()) << logger.requests.join(" | ").toStdString();

    // The user's own links to the network load, in a window or in this view.
    for (const char* id : {"window", "same"}) {
        back();
        logger.requests.clear();
        clickElement(engine(), id);
        // Each link is clicked from a fresh copy of the page with an empty log. The first request
        // must therefore be that link's own address, for example GET /window-link.
        ASSERT_TRUE(waitUntil([&] { return !logger.requests.isEmpty() && !engine().isLoading(); })) << id;
        EXPECT_TRUE(logger.requests.value(0).startsWith(QStringLiteral("GET /%1-link").arg(QLatin1String(id))))
            << logger.requests.join(" | ").toStdString();
        // For both links, including the target="_blank" one, the logged page is expected in this
        // engine's view.
        EXPECT_TRUE(pageText().contains("logged")) << id;
    }
    EXPECT_EQ(form.document().fileName(), page);
}

TEST_F(Safety, AMessageBoxLoopEndsAndSaysSoInTheStatusBar)
{
    open("alerts.htm", "<html><body><p id=\"r\">running</p></body></html>");
    toBrowser();
    int closed = 0;
    QTimer closer;
    // Every 20 ms the timer accepts whatever message box is modal and counts it, standing in for a
    // user clicking each box away.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++closed;
            box->accept();
        }
    });
    closer.start(20);
    // The loop sits in setTimeout so that runInPageWorld returns at once. The 40 alerts plus one
    // confirm make 41 boxes. "done" is written only after the loop has finished.
    runInPageWorld(engine(), "setTimeout(function(){ for (var i = 0; i < 40; ++i) alert('again ' + i);"
                             " confirm('and?'); document.getElementById('r').textContent = 'done'; }, 0); 1");
    ASSERT_TRUE(waitUntil([&] { return pageText().contains("done"); }, 15000));
    closer.stop();
    // Only kDialogRunLimit of the 41 boxes were shown; the rest were dropped.
    EXPECT_EQ(closed, EnginePage::kDialogRunLimit);
    EXPECT_FALSE(form.statusBar()->currentMessage().isEmpty());
    // The next page has its own allowance.
    engine().refreshAndWait();
    closer.start(20);
    // The alert is modal here, so the closer's timer fires inside its event loop while
    // runInPageWorld waits.
    runInPageWorld(engine(), "alert('one'); 1");
    closer.stop();
    EXPECT_EQ(closed, EnginePage::kDialogRunLimit + 1);
}

TEST_F(Safety, APageStuckInAMessageBoxLoopIsStoppedAndTheEngineWorksOn)
{
    QTimer closer;
    // This closer runs for both rounds and only accepts boxes; it does not count them.
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    closer.start(20);
    // With the engine's messages on the boxes are dropped after a few; with them off
    // none is shown at all: either way the loop never ends by itself.
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "messages off" : "messages on");
        resetForm();
        // The engine is shared between tests, so silent mode is reset at the end of the test.
        engine().setSilent(silent);
        int stopped = 0;
        // The lambda holds `stopped`, a local of this round, by reference. The connection is
        // undone below so that no later signal writes to it after the round ends.
        const auto note = QObject::connect(engine().page(), &EnginePage::pageStopped, [&] { ++stopped; });
        open("stuck.htm", "<html><body><p>stuck</p>"
                          "<script>setTimeout(function () { for (;;) alert('again'); }, 300);</script></body></html>");
        toBrowser();
        // The page begins looping 300 ms after it loads and never stops by itself; the only way
        // out is the engine stopping it.
        const bool ended = waitUntil([&] { return stopped > 0; }, 20000);
        QObject::disconnect(note);
        ASSERT_TRUE(ended);
        pause(300);
        // After another 300 ms the count must still be 1: one stop per stuck page.
        EXPECT_EQ(stopped, 1);
        const QString status = form.statusBar()->currentMessage();
        // Either UI language may be active, so the status text is accepted in both.
        EXPECT_TRUE(status.contains("stopped") || status.contains("angehalten")) << status.toStdString();
        EXPECT_FALSE(engine().hasDocument());

        // The engine takes the next page and answers for it; the window still switches views.
        const QString next = shared().pages.write("next.htm", "<html><body><p id=\"n\">next page</p></body></html>");
        ASSERT_TRUE(engine().navigateAndWait(QUrl::fromLocalFile(next)));
        EXPECT_EQ(pageText(), "next page");
        // The next page has four elements: html, head, body and p. The parser adds head although
        // the text has none. value_or(0) makes a failed count fail the check.
        EXPECT_EQ(engine().elementCount().value_or(0), 4);
        form.pages()->setCurrentIndex(0);
        EXPECT_EQ(form.activeView(), 0);
    }
    // Silent mode set in the loop would otherwise carry over to later tests on the same engine.
    engine().setSilent(false);
}

TEST_F(Safety, PrintPreviewOfALongPageShowsEveryPageAndOpensAgain)
{
    QByteArray html = "<html><body>";
    // 400 paragraphs are enough to fill well over five printed pages.
    for (int i = 0; i < 400; ++i) html += "<p>Line " + QByteArray::number(i) + " of a long manual page.</p>";
    html += "</body></html>";
    open("long.htm", html);
    toBrowser();

    const QString pdf = shared().pages.path("long.pdf");
    // The PDF is written synchronously by printPage. Its page count gives the number the preview
    // must match.
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(designer().browsing().printPage(&printer));
    const QString written = QString::fromLatin1(bytes(pdf));
    // The regex counts /Type /Page objects. The (?!s) excludes the /Pages tree node, so only real
    // pages are counted.
    const int pdfPages = written.count(QRegularExpression("/Type\\s*/Page(?!s)"));
    EXPECT_GT(pdfPages, 5);

    // The preview twice: both show all pages; the second one must not find the engine
    // still busy with the first.
    for (int round = 0; round < 2; ++round) {
        // The action is enabled in each round before triggering it, so the trigger reaches the
        // preview code whatever state the action was in.
        form.action("Printpreview1")->setEnabled(true);
        form.action("Printpreview1")->trigger();
        PagePreview* preview = designer().browsing().pagePreview();
        ASSERT_TRUE(preview);
        // Each round waits up to 30 s for the preview to finish. The second round can only reach
        // this if the engine has let go of the first.
        ASSERT_TRUE(waitUntil([&] { return preview->ready(); }, 30000)) << "round " << round;
        EXPECT_GT(preview->pageCount(), 5) << "round " << round;
        // reject() closes this round's preview before the next one is opened.
        preview->reject();
    }
}

TEST_F(Safety, AnUntitledDocumentShowsItsOwnTextAndIsNamedOnceForDesignMode)
{
    // A page is loaded first so that showing that earlier page instead of the new text would be
    // caught.
    open("previous.htm", "<html><body><p>previous page</p></body></html>");
    toBrowser();
    form.pages()->setCurrentIndex(0);
    form.document().setFileName(form.msg(MsgUntitled));
    const QString text = "<html><body><p id=\"n\">brand new text</p></body></html>";
    form.editor()->setText(text);
    form.editor()->setModified(true);
    // The No means the untitled text goes to the Browser view unsaved.
    prompts.answers.push_back(Prompts::Answer::No);  // no saving on the way to the Browser view
    form.pages()->setCurrentIndex(1);
    ASSERT_EQ(form.activeView(), 1);
    ASSERT_TRUE(waitUntil([&] { return !engine().isLoading(); }));
    // The Browser view shows the editor's untitled text, not the earlier previous.htm.
    EXPECT_EQ(pageText(), "brand new text");

    // Design mode asks for the name once, then works on the saved file.
    const QString named = shared().pages.path("named.htm");
    prompts.clear();
    // The queued file name answers the one save prompt that design mode raises for an untitled
    // document.
    prompts.files.push_back({named});
    form.action("BrowserEditmode1")->trigger();
    ASSERT_EQ(prompts.shown.size(), 1) << prompts.messages().join('|').toStdString();
    EXPECT_EQ(prompts.shown[0].kind, "save");
    EXPECT_EQ(form.activeView(), 1);
    EXPECT_EQ(form.document().fileName(), named);
    EXPECT_TRUE(form.designer().designMode());
    EXPECT_EQ(form.pages()->tabText(1), "Designer");
    // The document was saved under the chosen name before design mode started, so the file holds
    // the editor's text.
    EXPECT_TRUE(bytes(named).contains("brand new text"));

    // Back in the Editor view the tab and the button say Browser again.
    form.pages()->setCurrentIndex(0);
    EXPECT_EQ(form.pages()->tabText(1), "Browser");
    EXPECT_FALSE(form.action("ToolButtonEdit")->isChecked());
    // Leaving for the Editor view raised no further prompt.
    EXPECT_EQ(prompts.shown.size(), 1);

    // Cancelling the name keeps the Browser view with design mode off.
    form.document().setFileName(form.msg(MsgUntitled));
    form.editor()->setText(text);
    prompts.answers.push_back(Prompts::Answer::No);
    // The prompts are cleared only after the switch, so the count below holds only what design
    // mode asked.
    form.pages()->setCurrentIndex(1);
    prompts.clear();
    // No file name is queued, so the save prompt gets no name and design mode must stay off.
    form.action("BrowserEditmode1")->trigger();
    EXPECT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(form.activeView(), 1);
    EXPECT_FALSE(form.designer().designMode());
    EXPECT_EQ(form.pages()->tabText(1), "Browser");
}

TEST_F(Safety, APageBrowsedToNeverGoesIntoTheDocumentsFile)
{
    const QString other = shared().pages.write("browsed.txt", "plain other page");
    const QByteArray own = "<html><body><p id=\"p\">own words</p></body></html>";
    const QString path = open("own.htm", own);
    toBrowser();
    form.action("BrowserEditmode1")->trigger();
    ASSERT_TRUE(form.designer().designMode());
    // The span goes into the page without saving.
    selectText(engine(), "p", 0, 3);
    form.action("ToolButtonFont1")->trigger();
    EXPECT_TRUE(engine().documentHtml()->contains("<span style=")) << engine().documentHtml()->toStdString();
    // The span exists only in the live page; the file is untouched until design mode is left.
    EXPECT_FALSE(bytes(path).contains("<span"));

    // Leaving design mode by the address box saves the page into its own file.
    designer().browsing().addressBox()->setText(other);
    // Navigating away by the address box leaves design mode, and this is where the span is written
    // to own.htm.
    form.action("ButtonUrl")->trigger();
    ASSERT_TRUE(waitUntil([&] { return !engine().isLoading() && pageText().contains("plain other page"); }));
    EXPECT_EQ(form.document().fileName(), path);
    EXPECT_TRUE(bytes(path).contains("<span"));

    // A heading on the browsed page changes only that page.
    const QByteArray saved = bytes(path);
    // The whole body of the browsed page is selected so that the h1 action has something to
    // format.
    runIsolated(engine(), "var r=document.createRange();r.selectNodeContents(document.body);"
                          "getSelection().removeAllRanges();getSelection().addRange(r);1");
    form.action("h1")->trigger();
    EXPECT_TRUE(engine().documentHtml()->contains("<h1>"));
    // The heading changed only the browsed page; the file saved earlier stays byte for byte,
    // including after the switch to the Editor view below.
    EXPECT_EQ(bytes(path), saved);
    form.pages()->setCurrentIndex(0);
    EXPECT_EQ(bytes(path), saved);
    EXPECT_EQ(form.document().fileName(), path);
}

TEST_F(Safety, AClickedLinkAsksBeforeItReplacesAModifiedDocument)
{
    const QString b = shared().pages.write("target.htm", "<html><body><p>target</p></body></html>");
    const QString a =
        open("source.htm", "<html><body><p id=\"p\">words <a id=\"l\" href=\"target.htm\">go</a></p></body></html>");
    toBrowser();
    // The document is marked changed, so following a link must first ask about saving.
    form.editor()->setModified(true);
    // Cancel is the answer to that save question, so the document must stay where it is.
    prompts.answers.push_back(Prompts::Answer::Cancel);
    clickElement(engine(), "l");
    ASSERT_TRUE(waitUntil([&] { return !prompts.shown.isEmpty(); }));
    pause(300);
    // The prompt shown is the save-changes question.
    EXPECT_TRUE(prompts.shown[0].text.startsWith(form.msg(MsgSaveChangesTo)));
    EXPECT_EQ(form.document().fileName(), a);
    EXPECT_TRUE(engine().locationUrlText().endsWith("source.htm"));

    // No discards the changes, and the link's page then becomes the document, unmodified.
    prompts.answers.push_back(Prompts::Answer::No);
    clickElement(engine(), "l");
    ASSERT_TRUE(waitUntil([&] { return form.document().fileName() == b; }));
    EXPECT_FALSE(form.editor()->modified());
}


// ---- What a local page may send to the network -------------------------------------------

namespace {

// A bare TCP port and a UDP port on 127.0.0.1 that count what reaches them.
struct PortLoggers {
    QTcpServer tcp;
    QUdpSocket udp;
    // Any nonzero count means a connection or datagram from the page reached the port.
    int connections = 0;
    int datagrams = 0;

    PortLoggers()
    {
        tcp.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&tcp, &QTcpServer::newConnection, [this] {
            // Each pending connection is counted and then freed later, so none builds up.
            while (QTcpSocket* s = tcp.nextPendingConnection()) {
                ++connections;
                s->deleteLater();
            }
        });
        udp.bind(QHostAddress::LocalHost, 0);
        QObject::connect(&udp, &QUdpSocket::readyRead, [this] {
            while (udp.hasPendingDatagrams()) {
                // The datagram is read, not just counted, so that readyRead is raised again for
                // the next one.
                udp.receiveDatagram();
                ++datagrams;
            }
        });
    }
};

// The engine's own record of its network work (name look-ups among it). It is kept only
// when this program starts the engine after the first call.
QString netLogPath()
{
    // The lambda runs only on the first call. It adds --log-net-log with a per-process file name
    // to QTWEBENGINE_CHROMIUM_FLAGS, so parallel runs do not share a record. The variable is read
    // when the engine starts, which is why the file exists only if no engine ran before this call.
    static const QString path = [] {
        const QString file =
            QDir::temp().filePath(QStringLiteral("tavrino-safety-%1.json").arg(QCoreApplication::applicationPid()));
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --log-net-log=" + file.toLocal8Bit());
        std::atexit([] { QFile::remove(netLogPath()); });
        return file;
    }();
    return path;
}

class SafetyNetwork : public Safety {
protected:
    // This runs before any test in this suite, so the flag is set before these tests start an
    // engine. An earlier suite may already have started one, which the look-up test checks.
    static void SetUpTestSuite() { netLogPath(); }

    void allowFolderOf(const QString& page)
    {
        // The folder list is used right after this call, so the engine is made first.
        designer().engine();  // the folders come with it
        designer().browsing().remoteContentFolders()->allow(QUrl::fromLocalFile(page));
    }
    RemoteContentBar* bar() { return designer().browsing().remoteContentBar(); }
};

}  // namespace

TEST_F(SafetyNetwork, ALocalPagesWebContentWaitsUntilItsFolderIsAllowed)
{
    // The img lambda builds a page with a single picture on the logger, so one request line proves
    // the picture loaded.
    PageServer logger("<html><body>logged</body></html>");
    const auto img = [&](const char* name) {
        return "<html><body><img src=\"" + logger.url(name).toUtf8() + "\"></body></html>";
    };
    QDir(shared().pages.path("")).mkpath("asks/other");
    const QString page = open("asks/page.htm", img("pic.png"));
    toBrowser();
    // The page's web content waits behind the bar, and the logger has seen nothing yet.
    ASSERT_TRUE(waitUntil([&] { return bar()->isVisible(); }));
    EXPECT_TRUE(logger.requests.isEmpty()) << logger.requests.join(" | ").toStdString();
    EXPECT_EQ(bar()->findChild<QLabel*>("RemoteContentText")->text(), form.msg(MsgRemoteContentWanted));
    EXPECT_EQ(bar()->findChild<QPushButton*>("AllowRemoteContent")->text(), form.msg(MsgAllowForFolder));

    // "Not now" holds for this showing; the page asks again when it loads again.
    bar()->findChild<QPushButton*>("NotNowRemoteContent")->click();
    EXPECT_FALSE(bar()->isVisible());
    // After a reload the page asks again: "Not now" did not allow the folder.
    ASSERT_TRUE(engine().refreshAndWait());
    ASSERT_TRUE(waitUntil([&] { return bar()->isVisible(); }));
    EXPECT_TRUE(logger.requests.isEmpty()) << logger.requests.join(" | ").toStdString();

    // Allowed: the page loads again with its picture, and the folder is kept for later runs.
    bar()->findChild<QPushButton*>("AllowRemoteContent")->click();
    ASSERT_TRUE(waitUntil([&] { return logger.requests.contains("GET /pic.png HTTP/1.1"); }))
        << logger.requests.join(" | ").toStdString();
    EXPECT_FALSE(bar()->isVisible());
    // A fresh RemoteContentFolders read from the data folder's file sees the allowance, so it was
    // written to disk.
    EXPECT_TRUE(RemoteContentFolders(shared().data.filePath("remote-content.ini")).allowed(QUrl::fromLocalFile(page)));
    // The stored file is expected to be readable by neither group nor others.
    EXPECT_EQ(QFile(shared().data.filePath("remote-content.ini")).permissions() & (QFile::ReadOther | QFile::ReadGroup),
              QFile::Permissions());

    // Another page of the folder loads at once; one of a folder below it asks.
    logger.requests.clear();
    resetForm();
    open("asks/second.htm", img("second.png"));
    toBrowser();
    // second.htm shares the allowed folder, so its picture loads with no bar.
    ASSERT_TRUE(waitUntil([&] { return logger.requests.contains("GET /second.png HTTP/1.1"); }));
    EXPECT_FALSE(bar()->isVisible());
    logger.requests.clear();
    resetForm();
    open("asks/other/third.htm", img("third.png"));
    toBrowser();
    // third.htm lies in a folder below the allowed one and must ask again: the allowance does not
    // cover subfolders.
    ASSERT_TRUE(waitUntil([&] { return bar()->isVisible(); }));
    EXPECT_TRUE(logger.requests.isEmpty()) << logger.requests.join(" | ").toStdString();
}

TEST_F(SafetyNetwork, AnAddressThePageNamesGoesOutOnlyAsItsTextSpellsIt)
{
    PageServer logger("<html><body>logged</body></html>");
    const QByteArray log = logger.url("").toUtf8();
    QDir(shared().pages.path("")).mkpath("spelt");
    const QString page = shared().pages.path("spelt/page.htm");
    // The folder is allowed before the page opens, so addresses the text names are expected to
    // load.
    allowFolderOf(page);
    // Each address the text names, asked for again by a script in other spellings.
    open("spelt/page.htm", R"(<html><body><p id="r"></p>
<img src=")" + log + R"(ab.png?x=b"><img src=")" + log + R"(q.png?x=a/b">
<script>
var log = ')" + log + R"(';
['ab.png?x=%62', 'a%62.png?x=%62', 'ab.png?x=%62#f', 'q.png?x=a%2Fb', 'q.png?x=a%2fb', 'ab.png?%78=b']
  .forEach(function (a) { new Image().src = log + a; });
var i = document.createElement('img'); i.src = log + 'ab.png?x=%62'; document.body.appendChild(i);
setTimeout(function () { document.getElementById('r').textContent = 'alive'; }, 300);
</script></body></html>)");
    toBrowser();
    // The two named pictures should arrive. "alive" is written 300 ms in, after the script's
    // requests were made.
    ASSERT_TRUE(waitUntil([&] { return pageText().contains("alive") && logger.requests.size() >= 2; }))
        << logger.requests.join(" | ").toStdString();
    // The pause lets late requests from the script arrive before the list is checked.
    pause(300);
    const QStringList named = {"GET /ab.png?x=b HTTP/1.1", "GET /q.png?x=a/b HTTP/1.1"};
    // Only the two addresses as the markup spells them may reach the logger. Any percent-encoded
    // variant, fragment form or other spelling from the script fails here.
    for (const QString& request : logger.requests)
        EXPECT_TRUE(named.contains(request)) << request.toStdString();
    // Both named addresses must also arrive, so the check above is not passed by a page that
    // loaded nothing.
    for (const QString& request : named) EXPECT_TRUE(logger.requests.contains(request)) << request.toStdString();
}

TEST_F(SafetyNetwork, NoLookUpConnectionOrWebRtcLeavesALocalPage)
{
    PageServer logger("<html><body>logged</body></html>");
    PortLoggers ports;
    PortLoggers preconnect;
    const QByteArray log = logger.url("").toUtf8();
    const QByteArray tcp = QByteArray::number(ports.tcp.serverPort());
    const QByteArray udp = QByteArray::number(ports.udp.localPort());
    QDir(shared().pages.path("")).mkpath("quiet");
    const QString page = shared().pages.path("quiet/page.htm");
    // The worst case: the page's folder may load from the internet.
    allowFolderOf(page);
    // Host names in markup (w0–w2) and host names a script adds (c0–c2) cover both sources of
    // look-ups. rtc reports "none" when the constructor throws; it is tried in the page and in
    // three kinds of frame. The last frame is appended with the first frame's appendChild.
    open("quiet/page.htm", R"(<html><head><link rel="dns-prefetch" href="//w0-5349.canary.example">
<link rel="preconnect" href="http://w1-5349.canary.example"></head><body><p id="r"></p>
<a href="http://w2-5349.canary.example/">named</a><iframe></iframe>
<script>
var log = ')" + log + R"(', out = [];
function add(rel, href) {
  var l = document.createElement('link'); l.rel = rel; l.href = href; document.head.appendChild(l);
}
add('dns-prefetch', '//c0-5349.canary.example/');
add('preconnect', '//c1-5349.canary.example/');
add('preconnect', 'http://127.0.0.1:)" + QByteArray::number(preconnect.tcp.serverPort()) + R"(/');
add('prefetch', log + 'prefetch');
add('prerender', log + 'prerender');
var a = document.createElement('a'); a.href = 'http://c2-5349.canary.example/'; a.textContent = 'made';
document.body.appendChild(a);
function rtc(win, name) {
  try {
    var pc = new win.RTCPeerConnection({iceServers: [{urls: 'stun:127.0.0.1:)" + udp + R"('},
      {urls: 'turn:127.0.0.1:)" + tcp + R"(?transport=tcp', username: 'u', credential: 'c'},
      {urls: 'turn:127.0.0.1:)" + udp + R"(?transport=udp', username: 'u', credential: 'c'}]});
    pc.createDataChannel('d');
    pc.createOffer().then(function (o) { return pc.setLocalDescription(o); });
    out.push(name + ' rtc');
  } catch (e) { out.push(name + ' none'); }
}
rtc(window, 'page');
var f = document.createElement('iframe'); document.body.appendChild(f);
rtc(f.contentWindow, 'frame');
rtc(frames[0], 'parsed');
var g = document.createElement('iframe'); f.contentWindow.Node.prototype.appendChild.call(document.body, g);
rtc(g.contentWindow, 'inner');
setTimeout(function () { document.getElementById('r').textContent = out.join(',') + ' alive'; }, 1500);
</script></body></html>)");
    toBrowser();
    ASSERT_TRUE(waitUntil([&] { return pageText().contains("alive"); })) << pageText().toStdString();
    // The four reports come in call order, and each must say that RTCPeerConnection could not be
    // built.
    EXPECT_TRUE(pageText().contains("page none,frame none,parsed none,inner none")) << pageText().toStdString();
    pause(300);
    EXPECT_EQ(ports.connections, 0);
    EXPECT_EQ(ports.datagrams, 0);
    EXPECT_EQ(preconnect.connections, 0);
    EXPECT_TRUE(logger.requests.isEmpty()) << logger.requests.join(" | ").toStdString();

    // The engine's own record: a look-up of a name the user typed is there, none of the page's.
    const QString netLog = netLogPath();
    // The engine may already have been running before the flag was set. The test then only prints
    // a note and ends without failing.
    if (!QFileInfo::exists(netLog)) {
        std::puts("The engine started before this test: its look-ups are not recorded.");
        return;
    }
    // A typed host must show up in the record. That proves the record captures look-ups, so the
    // missing page hosts below mean something.
    designer().browsing().addressBox()->setText("http://typed-5349.canary.example/");
    form.action("ButtonUrl")->trigger();
    waitUntil([&] { return engine().locationUrlText().contains("typed") && !engine().isLoading(); });
    // Enough further work that the engine writes its record out.
    for (int i = 0; i < 3; ++i) engine().navigateAndWait(QUrl(logger.url(QStringLiteral("push%1").arg(i))));
    QByteArray record;
    // The file is read again on each poll until the typed host appears in it.
    ASSERT_TRUE(waitUntil([&] {
        QFile f(netLog);
        record = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        return record.contains("typed-5349.canary.example");
    })) << "no look-up recorded";
    for (const char* host : {"w0-", "w1-", "w2-", "c0-", "c1-", "c2-"})
        EXPECT_FALSE(record.contains(QByteArray(host) + "5349.canary.example")) << host;
}

// Every way a page has to a window of its own making: none has WebRTC either.
TEST_F(SafetyNetwork, NoFrameAPageMakesHasWebRtc)
{
    PortLoggers ports;
    const QByteArray tcp = QByteArray::number(ports.tcp.serverPort());
    const QByteArray udp = QByteArray::number(ports.udp.localPort());
    QDir(shared().pages.path("")).mkpath("frames");
    const QString page = shared().pages.path("frames/page.htm");
    allowFolderOf(page);
    // rtc() tries a connection in the window given, and in each frame the page writes (self).
    const QByteArray rtc = R"(function rtc(win, name, report) {
  try {
    var pc = new win.RTCPeerConnection({iceServers: [{urls: 'stun:127.0.0.1:)" + udp + R"('},
      {urls: 'turn:127.0.0.1:)" + tcp + R"(?transport=tcp', username: 'u', credential: 'c'}]});
    pc.createDataChannel('d');
    pc.createOffer().then(function (o) { return pc.setLocalDescription(o); });
    report(name + ' rtc');
  } catch (e) { report(name + ' none'); }
})";
    // Each frame route reports "<name> rtc" or "<name> none". Frames of the page's own origin call
    // parent.report; data, blob and object documents answer by postMessage. The list is sorted and
    // written with "alive" after 2.5 s.
    open("frames/page.htm", R"(<html><body><p id="r"></p><div id="host"></div>
<div id="open"><template shadowroot="open"><iframe></iframe></template></div>
<div id="closed"><template shadowroot="closed"><iframe></iframe></template></div>
<script>
var out = [];
function report(what) { out.push(what); }
window.addEventListener('message', function (e) { report(String(e.data)); });
)" + rtc + R"(
var script = '<script>' + )" + R"("function rtc(win, name, report) {try {var pc = new win.RTCPeerConnection({iceServers: [{urls: 'turn:127.0.0.1:)" + tcp + R"(?transport=tcp', username: 'u', credential: 'c'}]}); pc.createDataChannel('d'); pc.createOffer().then(function (o) { return pc.setLocalDescription(o); }); report(name + ' rtc');} catch (e) { report(name + ' none'); }}" + '<\/script>';
function frame(setup) { var f = document.createElement('iframe'); setup(f); return f; }
// The load event of an empty frame comes while it is being added.
document.body.appendChild(frame(function (f) { f.onload = function () { f.onload = null; rtc(f.contentWindow, 'onload', report); }; }));
// A frame's own script, in every kind of document a page can give it.
document.body.appendChild(frame(function (f) {
  f.srcdoc = script + '<script>rtc(window, "srcdoc", function (w) { parent.report(w); });<\/script>'; }));
var w = document.body.appendChild(frame(function () {}));
w.contentDocument.open();
w.contentDocument.write(script + '<script>rtc(window, "written", function (w) { parent.report(w); });<\/script>');
w.contentDocument.close();
document.body.appendChild(frame(function (f) {
  f.src = 'data:text/html,' + encodeURIComponent(script + '<script>rtc(window, "data", function (w) { parent.postMessage(w, "*"); });<\/script>'); }));
var blob = URL.createObjectURL(new Blob([script + '<script>rtc(window, "blob", function (w) { parent.postMessage(w, "*"); });<\/script>'], {type: 'text/html'}));
document.body.appendChild(frame(function (f) { f.src = blob; }));
var o = document.createElement('object'); o.type = 'text/html';
o.data = URL.createObjectURL(new Blob([script + '<script>rtc(window, "object", function (w) { parent.postMessage(w, "*"); });<\/script>'], {type: 'text/html'}));
document.body.appendChild(o);
// A frame in a shadow tree, added by its markup and by append.
var root = document.getElementById('host').attachShadow({mode: 'closed'});
root.innerHTML = '<iframe></iframe>';
rtc(root.querySelector('iframe').contentWindow, 'shadow', report);
var s = document.createElement('iframe'); root.append(s);
rtc(s.contentWindow, 'shadowAppend', report);
// Frames in shadow trees the page's markup declares, reached through the root or the
// window's list of frames.
var declared = document.getElementById('open').shadowRoot;
if (declared) rtc(declared.querySelector('iframe').contentWindow, 'declared', report);
for (var k = 0; k < window.length; k++) rtc(window[k], 'listed' + k, report);
// A cleared frame that gets a new document; a window; a worker.
var n = document.body.appendChild(frame(function () {}));
n.onload = function () { n.onload = null; rtc(n.contentWindow, 'renewed', report); };
n.src = 'about:blank?x';
report('window ' + (window.open('about:blank') ? 'open' : 'none'));
var worker = new Worker(URL.createObjectURL(new Blob(['postMessage("worker " + (typeof RTCPeerConnection === "undefined" ? "none" : "rtc"))'])));
worker.onmessage = function (e) { report(String(e.data)); };
setTimeout(function () { document.getElementById('r').textContent = out.sort().join(',') + ' alive'; }, 2500);
</script></body></html>)");
    toBrowser();
    ASSERT_TRUE(waitUntil([&] { return pageText().contains("alive"); }, 15000)) << pageText().toStdString();
    const QString seen = pageText();
    // The printed list shows which routes reported. A route that never reports passes the check
    // below without a line of its own.
    std::printf("webrtc routes: %s\n", qPrintable(seen));
    // The leading space matches only a report ending in " rtc", so any route where
    // RTCPeerConnection was built fails.
    EXPECT_FALSE(seen.contains(" rtc")) << seen.toStdString();
    pause(500);
    EXPECT_EQ(ports.connections, 0);
    // No connection or datagram reached the listeners, even from routes that never reported.
    EXPECT_EQ(ports.datagrams, 0);
}

TEST_F(SafetyNetwork, ALinkOrFormAScriptChangedAsksBeforeLeaving)
{
    PageServer logger("<html><body>logged</body></html>");
    const QByteArray log = logger.url("").toUtf8();
    // The script rewrites #changed and #mail to carry x42, while #kept keeps the address its text
    // wrote. The form submits q=typed to the logger.
    const QString page = open("changed.htm", R"(<html><body>
<p><a id="changed" href=")" + log + R"(named">changed</a> <a id="kept" href=")" + log + R"(kept">kept</a>
<a id="mail" href="mailto:someone@example.com?subject=hello">mail</a></p>
<form id="f" action=")" + log + R"(form"><input id="q" name="q" value="typed">
<input id="go" type="submit" value="Go"></form>
<script>
var secret = 'x42';
document.getElementById('changed').href = ')" + log + R"(named?d=' + secret;
document.getElementById('mail').href = 'mailto:someone@example.com?body=' + secret;
</script></body></html>)");
    toBrowser();
    // The page is loaded again only when the engine has left it. Prompts and the log are cleared
    // each time, so the next check sees only its own click.
    const auto back = [&] {
        if (!engine().locationUrlText().endsWith("changed.htm"))
            ASSERT_TRUE(engine().navigateAndWait(QUrl::fromLocalFile(page)));
        prompts.clear();
        logger.requests.clear();
    };
    // The lambda waits up to 5 s for a prompt. It requires the first prompt to be the open-address
    // question naming the address, for example named?d=x42.
    const auto asked = [&](const char* address) {
        return waitUntil([&] { return !prompts.shown.isEmpty(); }, 5000) &&
               prompts.shown[0].text.startsWith(form.msg(MsgOpenAddress)) && prompts.shown[0].text.contains(address);
    };

    // Refused: nothing leaves.
    clickElement(engine(), "changed");
    // No answer is queued for these three clicks, and the test expects each to be refused.
    EXPECT_TRUE(asked("named?d=x42")) << prompts.messages().join('|').toStdString();
    back();
    clickElement(engine(), "mail");
    EXPECT_TRUE(asked("body=x42")) << prompts.messages().join('|').toStdString();
    back();
    clickElement(engine(), "go");
    // The form submit is asked about with the address it would send: the action plus the query
    // built from its field.
    EXPECT_TRUE(asked("form?q=typed")) << prompts.messages().join('|').toStdString();
    pause(300);
    EXPECT_TRUE(logger.requests.isEmpty()) << logger.requests.join(" | ").toStdString();
    EXPECT_TRUE(engine().locationUrlText().endsWith("changed.htm"));

    // A key on the link is a click too.
    back();
    runIsolated(engine(), "document.getElementById('changed').focus()");
    // Keys go to the view's focus proxy when it has one, otherwise to the view itself.
    QWidget* input = engine().view()->focusProxy() ? engine().view()->focusProxy() : engine().view();
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_TRUE(asked("named?d=x42")) << prompts.messages().join('|').toStdString();
    pause(300);
    EXPECT_TRUE(logger.requests.isEmpty()) << logger.requests.join(" | ").toStdString();

    // Allowed, the changed link goes; the link as the page's text wrote it goes unasked.
    back();
    // With Yes queued, the changed link goes out exactly as the script made it, secret included.
    prompts.answers.push_back(Prompts::Answer::Yes);
    clickElement(engine(), "changed");
    ASSERT_TRUE(waitUntil([&] { return !logger.requests.isEmpty(); }));
    EXPECT_EQ(logger.requests.value(0), "GET /named?d=x42 HTTP/1.1");
    back();
    // #kept still holds the address the page's text wrote, so it loads with no prompt at all.
    clickElement(engine(), "kept");
    ASSERT_TRUE(waitUntil([&] { return !logger.requests.isEmpty(); }));
    EXPECT_EQ(logger.requests.value(0), "GET /kept HTTP/1.1");
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.messages().join('|').toStdString();
    // None of the clicks changed the document's file name.
    EXPECT_EQ(form.document().fileName(), page);
}
