// A page whose script never lets go of the engine (for(;;){}): it is noticed within a few
// seconds, calls fail at once instead of waiting, the user is asked, and the page is
// stopped and shown again without its scripts; the window keeps working meanwhile.
#include <QAction>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include "app/main_form.h"
#include "workbench/source_editor.h"
#include "designer/designer.h"
#include "designer/engine.h"
#include "engine_fixture.h"
#include "i18n/messages.h"
#include "support/scripted_prompts.h"

using namespace enginetest;

namespace {

const QByteArray kLooping =
    "<!DOCTYPE html>\n<html><head><title>Schleife</title></head><body>\n"
    "<p id=\"p1\">Grüße vor der Schleife</p>\n"
    "<script>setTimeout(function () { for (;;) {} }, 100);</script>\n"
    "</body></html>\n";

// Serves a page in two parts: the second only when the test says so.
class HeldPage : public QTcpServer {
public:
    HeldPage(QByteArray first, QByteArray rest) : first_(std::move(first)), rest_(std::move(rest))
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    if (!s->readAll().contains("GET / ") || socket_) return;
                    socket_ = s;
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\n\r\n" +
                             first_);
                });
            }
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(serverPort())); }
    bool asked() const { return socket_ != nullptr; }
    void release()
    {
        socket_->write(rest_);
        socket_->disconnectFromHost();
    }

private:
    QByteArray first_;
    QByteArray rest_;
    QTcpSocket* socket_ = nullptr;
};

}  // namespace

TEST(UnresponsivePage, ARendererBusyWithItsLoadIsNotTakenForALoop)
{
    // A large page on a busy machine keeps the renderer parsing for longer than a loop
    // takes to be noticed; the part served last stands for that (8 s of work in one go).
    QByteArray rest = "<script>var t = Date.now(); while (Date.now() - t < 8000) {}</script>\n";
    while (rest.size() < 400000) rest += "<p>Größen &amp; Maße, Zeile für Zeile.</p>";
    rest += "<p id=\"last\">Ende</p></body></html>\n";
    HeldPage server("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Groß</title></head><body>\n"
                    "<p id=\"p1\">Anfang</p>\n",
                    rest);
    Engine& e = bareEngine();
    bool said = false;
    auto c = QObject::connect(&e, &Engine::pageUnresponsive, [&] { said = true; });
    e.navigate(server.url());
    // The renderer took the page on and answers while the rest is on its way.
    ASSERT_TRUE(waitUntil([&] {
        return server.asked() && runIsolated(e, "document.readyState").toString() == QLatin1String("loading");
    }));
    pause(2500);
    server.release();
    EXPECT_TRUE(e.waitUntilLoaded());
    EXPECT_FALSE(said);
    EXPECT_FALSE(e.unresponsive());
    EXPECT_EQ(runIsolated(e, "document.getElementById('last').textContent").toString(), "Ende");
    QObject::disconnect(c);
}

TEST(UnresponsivePage, NoticedStoppedAndShownWithoutItsScripts)
{
    Engine& e = loadBare(QStringLiteral("loop.html"), kLooping);
    bool said = false;
    bool stopped = false;
    auto c1 = QObject::connect(&e, &Engine::pageUnresponsive, [&] { said = true; });
    auto c2 = QObject::connect(&e, &Engine::pageStopped, [&] { stopped = true; });
    ASSERT_TRUE(waitUntil([&] { return said; }, 15000));
    EXPECT_TRUE(e.unresponsive());
    // No call waits for a page that does not answer.
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(e.call(QStringLiteral("selectionType")));
    EXPECT_LT(clock.elapsed(), 1000);

    e.stopUnresponsivePage();
    ASSERT_TRUE(waitUntil([&] { return stopped; }, 15000));
    EXPECT_FALSE(e.unresponsive());
    EXPECT_EQ(runIsolated(e, "document.getElementById('p1').textContent").toString(),
              QString::fromUtf8("Grüße vor der Schleife"));
    // Still answering a while later: its script did not run again.
    pause(Engine::kUnresponsiveMs + 1500);
    EXPECT_FALSE(e.unresponsive());
    EXPECT_TRUE(e.call(QStringLiteral("selectionType")).has_value());
    QObject::disconnect(c1);
    QObject::disconnect(c2);
}

TEST(UnresponsivePage, TheWindowAsksAndKeepsWorking)
{
    TMainForm& form = *sharedForm().form;
    ScriptedPrompts& prompts = *sharedForm().prompts;
    resetForm();
    openDocument(QStringLiteral("loop.htm"), kLooping);
    const QString source = form.editor()->text();
    const QString question = messageText(MsgPageNotAnswering, form.context().UiLanguage);
    ASSERT_FALSE(question.isEmpty());
    const auto asked = [&] { return prompts.messages().count(question); };

    // No: the page goes on running, and nothing else is said.
    prompts.answers.push_back(ScriptedPrompts::Answer::No);
    form.pages()->setCurrentIndex(1);
    ASSERT_EQ(form.activeView(), 1);
    Engine& e = engineOf(form);
    ASSERT_TRUE(waitUntil([&] { return asked() == 1; }, 20000));
    EXPECT_TRUE(e.unresponsive());
    EXPECT_EQ(prompts.messages().size(), 1) << prompts.messages().join('|').toStdString();

    // The tabs still work while it hangs: the source is there, unchanged, at once.
    QElapsedTimer clock;
    clock.start();
    form.pages()->setCurrentIndex(0);
    EXPECT_EQ(form.activeView(), 0);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(form.editor()->text(), source);

    // Back in the Browser view the page still does not answer: asked again; Yes stops it.
    prompts.answers.push_back(ScriptedPrompts::Answer::Yes);
    form.pages()->setCurrentIndex(1);
    ASSERT_EQ(form.activeView(), 1);
    ASSERT_TRUE(waitUntil([&] { return asked() == 2; }, 20000));
    ASSERT_TRUE(waitUntil([&] { return !e.unresponsive() && !e.isLoading(); }, 15000));
    EXPECT_EQ(e.locationUrl(), QUrl::fromLocalFile(sharedForm().pages.path(QStringLiteral("loop.htm"))));
    EXPECT_TRUE(waitUntil([&] {
        return runIsolated(e, "document.getElementById('p1').textContent").toString() ==
               QString::fromUtf8("Grüße vor der Schleife");
    }));
    EXPECT_EQ(prompts.messages().size(), 2) << prompts.messages().join('|').toStdString();
    form.pages()->setCurrentIndex(0);
    EXPECT_EQ(form.activeView(), 0);
    EXPECT_EQ(form.editor()->text(), source);
}
