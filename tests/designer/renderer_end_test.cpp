// The page's renderer ends (killed by its process id, as a crash would end it): before or
// during the print preview, in the Designer view. Nothing crashes or hangs, the user is
// told and offered a reload, and the source stays as it was.
#include <QAction>
#include <QElapsedTimer>
#include <QTabWidget>

#include <csignal>
#include <sys/types.h>

#include <gtest/gtest.h>

#include "app/main_form.h"
#include "workbench/source_editor.h"
#include "designer/browsing.h"
#include "designer/designer.h"
#include "designer/engine.h"
#include "designer/page_preview.h"
#include "engine_fixture.h"
#include "i18n/messages.h"
#include "support/scripted_prompts.h"

using namespace enginetest;

namespace {

// Long enough that printing it takes the engine a while.
QByteArray longPage()
{
    QByteArray page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Lang</title></head><body>\n";
    for (int i = 0; page.size() < 30000; ++i) {
        page += "<h2>Abschnitt " + QByteArray::number(i) + "</h2>\n<p id=\"p" + QByteArray::number(i) +
                "\">Größen &amp; Maße: die Prüfung der Einträge erfolgt täglich.</p>\n";
    }
    return page + "</body></html>\n";
}

void killRenderer(QWebEnginePage* page)
{
    const qint64 pid = page ? page->renderProcessPid() : 0;
    ASSERT_GT(pid, 0);
    ::kill(pid_t(pid), SIGKILL);
}

int asked(const QString& question) { return sharedForm().prompts->messages().count(question); }

QString endedQuestion() { return messageText(MsgPageEnded, sharedForm().form->context().UiLanguage); }

// Opens the preview and waits until it has its pages or has given up; the count.
int previewPages(TMainForm& form, const std::function<void(Engine&)>& meanwhile = {})
{
    form.action(QStringLiteral("Printpreview1"))->trigger();
    PagePreview* preview = designerOf(form).browsing().pagePreview();
    if (!preview) {
        ADD_FAILURE() << "no preview";
        return -1;
    }
    int pages = -1;
    QObject::connect(preview, &PagePreview::pagesReady, preview, [&](int count) { pages = count; });
    if (meanwhile) meanwhile(engineOf(form));
    EXPECT_TRUE(waitUntil([&] { return pages >= 0; }, 60000));
    preview->close();
    return pages;
}

}  // namespace

TEST(RendererEnd, DuringAndBeforeThePrintPreview)
{
    TMainForm& form = *sharedForm().form;
    resetForm();
    openDocument(QStringLiteral("lang.htm"), longPage());
    const QString source = form.editor()->text();
    toBrowserView();
    Engine& e = engineOf(form);

    // The page shown ends while the preview is being made: the preview is made all the
    // same (from its copy), and the user is asked about the page.
    sharedForm().prompts->answers.push_back(ScriptedPrompts::Answer::Yes);
    EXPECT_GT(previewPages(form, [](Engine& engine) { killRenderer(engine.page()); }), 0);
    ASSERT_TRUE(waitUntil([&] { return asked(endedQuestion()) == 1; }));
    // Yes: the page is there again.
    ASSERT_TRUE(waitUntil([&] { return !e.rendererGone() && !e.isLoading() && e.hasDocument(); }));
    EXPECT_TRUE(runIsolated(e, "!!document.getElementById('p0')").toBool());

    // The copy being printed ends: the preview says it could not be made.
    EXPECT_EQ(previewPages(form,
                           [&](Engine& engine) {
                               ASSERT_TRUE(waitUntil([&] {
                                   return engine.printPage() && engine.printPage()->renderProcessPid() > 0;
                               }));
                               killRenderer(engine.printPage());
                           }),
              0);

    // Ended before the preview: No leaves the page as it is; the preview gives up at once.
    sharedForm().prompts->answers.push_back(ScriptedPrompts::Answer::No);
    killRenderer(e.page());
    ASSERT_TRUE(waitUntil([&] { return asked(endedQuestion()) == 2; }));
    EXPECT_TRUE(e.rendererGone());
    EXPECT_EQ(previewPages(form), 0);
    form.pages()->setCurrentIndex(0);
    EXPECT_EQ(form.activeView(), 0);
    EXPECT_EQ(form.editor()->text(), source);
}

TEST(RendererEnd, InTheDesignerTheSourceStaysAndTheEditorViewComesAtOnce)
{
    TMainForm& form = *sharedForm().form;
    resetForm();
    openDocument(QStringLiteral("design.htm"),
                 "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Entwurf</title></head><body>\n"
                 "<p id=\"p1\">Schöne Grüße</p>\n</body></html>\n");
    const QString source = form.editor()->text();
    toBrowserView();
    Engine& e = engineOf(form);
    form.action(QStringLiteral("BrowserEditmode1"))->trigger();
    ASSERT_TRUE(form.designer().designMode());
    selectText(e, "p1", 0, 6);
    ASSERT_TRUE(form.designer().execCommand(QStringLiteral("Bold")));

    sharedForm().prompts->answers.push_back(ScriptedPrompts::Answer::No);
    killRenderer(e.page());
    ASSERT_TRUE(waitUntil([&] { return asked(endedQuestion()) == 1; }));
    EXPECT_FALSE(form.designer().designMode());
    // No call waits for a renderer that is gone.
    QElapsedTimer clock;
    clock.start();
    form.pages()->setCurrentIndex(0);
    EXPECT_EQ(form.activeView(), 0);
    EXPECT_LT(clock.elapsed(), Engine::kCallTimeoutMs);
    EXPECT_EQ(form.editor()->text(), source);
    EXPECT_EQ(sharedForm().prompts->messages().size(), 1) << sharedForm().prompts->messages().join('|').toStdString();

    // The next visit shows the page again.
    toBrowserView();
    EXPECT_FALSE(e.rendererGone());
    EXPECT_TRUE(runIsolated(e, "!!document.getElementById('p1')").toBool());
}
