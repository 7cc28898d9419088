// A page whose script never lets go of the engine (for(;;){}): it is noticed within a few
// seconds, calls fail at once instead of waiting, the user is asked, and the page is
// stopped and shown again without its scripts; the window keeps working meanwhile.
#include <QAction>
#include <QElapsedTimer>
#include <QTabWidget>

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

}  // namespace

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
