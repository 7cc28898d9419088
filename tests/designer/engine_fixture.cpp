/*
 * Helpers for tests that drive a web engine: waits that keep the event loop running, a temporary
 * folder of pages, script runners for the page's main world and for the isolated application
 * world, and selection and click helpers built on those runners. It also provides a local one-page
 * HTTP server and, built on first call and never deleted, one bare engine and one main window that
 * every test reuses. resetForm puts the shared window back between cases.
 */
#include "engine_fixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTabWidget>
#include <QUrl>
#include <QWebEngineScript>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/main_form.h"
#include "workbench/source_editor.h"
#include "designer/designer.h"
#include "designer/engine.h"
#include "support/scripted_prompts.h"

namespace enginetest {

// The condition is checked before each round, so a condition that already holds returns true at
// once. The timeout is checked only after the condition fails, so a result that arrives late but
// before the check still counts.
bool waitUntil(const std::function<bool()>& cond, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!cond()) {
        if (timer.elapsed() > ms) return false;
        // Delivering events is what lets asynchronous answers such as script callbacks arrive;
        // without it a condition that depends on them could never become true.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    return true;
}

// A nested event loop quit by a single-shot timer keeps delivering events for the whole wait,
// unlike a plain sleep.
void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QString PageFolder::write(const QString& name, const QByteArray& html)
{
    QFile f(path(name));
    // A failed open writes nothing and reports nothing; the path is still returned, so the later
    // load of that page is what fails.
    if (f.open(QIODevice::WriteOnly)) f.write(html);
    return path(name);
}

QString PageFolder::path(const QString& name) const
{
    // Files live in the QTemporaryDir, so they are removed together with the folder object.
    return QDir(dir_.path()).filePath(name);
}

namespace {

// runJavaScript answers asynchronously, so the callback stores the value and sets a flag that
// waitUntil polls for up to 5000 ms; with no answer in that time an invalid QVariant is returned.
QVariant run(Engine& engine, const QString& script, quint32 world)
{
    QVariant result;
    bool done = false;
    engine.page()->runJavaScript(script, world, [&](const QVariant& v) {
        result = v;
        done = true;
    });
    waitUntil([&] { return done; }, 5000);
    return result;
}

}  // namespace

QVariant runInPageWorld(Engine& engine, const QString& script)
{
    // The main world shares its globals with the page's own scripts.
    return run(engine, script, QWebEngineScript::MainWorld);
}

QVariant runIsolated(Engine& engine, const QString& script)
{
    // ApplicationWorld has its own globals, so variables defined by the page's scripts are not
    // seen here.
    return run(engine, script, QWebEngineScript::ApplicationWorld);
}

// from and to are offsets into the element's first child, which must be a text node; for example,
// id "w" with 0..4 selects "word" in "<b id="w">word</b>".
void selectText(Engine& engine, const QString& id, int from, int to)
{
    runIsolated(engine, QStringLiteral("(function(){var t=document.getElementById('%1').firstChild;"
                                       "var r=document.createRange();r.setStart(t,%2);r.setEnd(t,%3);"
                                       "var s=getSelection();s.removeAllRanges();s.addRange(r);return true;})()")
                            .arg(id)
                            .arg(from)
                            .arg(to));
}

void selectElement(Engine& engine, const QString& id)
{
    runIsolated(engine, QStringLiteral("(function(){var r=document.createRange();"
                                       "r.selectNode(document.getElementById('%1'));"
                                       "var s=getSelection();s.removeAllRanges();s.addRange(r);return true;})()")
                            .arg(id));
}

ElementHandle selectedElement(EngineElements& elements, Engine& engine, const QString& id, bool whole)
{
    // Without whole, only the first character (offsets 0..1) is selected.
    if (whole) selectElement(engine, id);
    else selectText(engine, id, 0, 1);
    const auto sel = elements.selection();
    // EXPECT records the failure but lets the test go on, with a default handle in place of the
    // element.
    EXPECT_TRUE(sel);
    return sel ? sel->element : ElementHandle{};
}

void clickElement(Engine& engine, const QString& id)
{
    // The centre is in viewport CSS pixels; for example, a box with left 10, width 40, top 20 and
    // height 10 gives (30, 25), and toInt truncates fractions.
    const QVariantList at =
        runIsolated(engine, QStringLiteral("(function(){var r=document.getElementById('%1').getBoundingClientRect();"
                                           "return [r.left + r.width / 2, r.top + r.height / 2];})()")
                                .arg(id))
            .toList();
    // If the script failed, there is no two-number list, and the click is skipped without any
    // report.
    if (at.size() != 2) return;
    // When the view has a focus proxy, it is that widget which receives the input events, so the
    // click goes there.
    QWidget* input = engine.view()->focusProxy() ? engine.view()->focusProxy() : engine.view();
    QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(at[0].toInt(), at[1].toInt()));
}

PageServer::PageServer(QByteArray html) : html_(std::move(html))
{
    // Port 0 lets the system pick a free port; url() reads it back through serverPort().
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                const QByteArray head = socket->readAll();
                // The first line of each chunk read, up to its CRLF, is recorded as the request
                // line.
                requests.append(QString::fromLatin1(head.left(head.indexOf("\r\n"))));
                // The reply waits for the blank line that ends the headers. Every path gets the
                // same page.
                if (!head.contains("\r\n\r\n")) return;
                // Content-Length is the byte count of html_, and "Connection: close" together with
                // disconnectFromHost ends the exchange after one reply.
                QByteArray reply = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                                   QByteArray::number(html_.size()) + "\r\nConnection: close\r\n\r\n" + html_;
                socket->write(reply);
                socket->disconnectFromHost();
            });
            // Each socket deletes itself once the peer has disconnected.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString PageServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(serverPort()).arg(path);
}

// findChild returns null when no child has this object name, so the window must already hold a
// Designer named "Designer".
Designer& designerOf(TMainForm& form) { return *form.findChild<Designer*>(QStringLiteral("Designer")); }

Engine& engineOf(TMainForm& form) { return designerOf(form).engine(); }

Engine& bareEngine()
{
    // Function-local statics are built once, on first call. The host is sized so that click
    // coordinates inside an 800x600 page fall inside the view.
    static QWidget* host = [] {
        auto* w = new QWidget;
        w->resize(800, 600);
        return w;
    }();
    // This lambda uses host, which the line above has already built.
    static Engine* engine = [] {
        auto* e = new Engine(host);
        e->view()->resize(800, 600);
        host->show();
        return e;
    }();
    return *engine;
}

Engine& loadBare(const QString& name, const QByteArray& html)
{
    static PageFolder folder;
    Engine& e = bareEngine();
    const QString path = folder.write(name, html);
    // A failed load only logs a warning, and the engine is returned in either case.
    if (!e.navigateAndWait(QUrl::fromLocalFile(path))) qWarning("page %s did not load", qPrintable(name));
    return e;
}

SharedForm& sharedForm()
{
    static SharedForm* s = [] {
        auto* n = new SharedForm;
        n->prompts = std::make_shared<ScriptedPrompts>();
        // The variable is set before the window is constructed, so it is already in place during
        // construction.
        qputenv("TAVRINO_DATA_DIR", n->data.path().toUtf8());
        n->form = new TMainForm(n->prompts);
        n->form->resize(1000, 700);
        n->form->show();
        return n;
    }();
    return *s;
}

void resetForm()
{
    SharedForm& shared = sharedForm();
    // Index 0 is the Editor view.
    shared.form->pages()->setCurrentIndex(0);
    shared.prompts->answers.clear();
    shared.prompts->clear();
    // Clearing the flag means the next case starts from an unmodified editor.
    shared.form->editor()->setModified(false);
}

QString openDocument(const QString& name, const QByteArray& html)
{
    const QString path = sharedForm().pages.write(name, html);
    // EXPECT and not ASSERT, because gtest's ASSERT macros return and so work only in functions
    // that return void.
    EXPECT_TRUE(sharedForm().form->PerformFileOpen(path));
    return path;
}

void toBrowserView()
{
    TMainForm& form = *sharedForm().form;
    // Index 1 is the Browser view. The ASSERTs below end only this helper, not the calling test.
    form.pages()->setCurrentIndex(1);
    ASSERT_EQ(form.activeView(), 1);
    ASSERT_TRUE(engineOf(form).waitUntilLoaded());
}

}  // namespace enginetest
