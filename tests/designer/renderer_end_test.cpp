// The page's renderer ends (killed by its process id, as a crash would end it): before or
// during the print preview or printing, in the Designer view. Nothing crashes or hangs,
// the user is told and offered a reload, and the source stays as it was.
#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QTabWidget>
#include <QTimer>
#include <QWebEngineScript>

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

// Over the 2 MB the engine takes as a page's content directly, with a picture beside it;
// most of it is hidden, so that it prints on a few pages.
QByteArray largePage()
{
    QByteArray page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Groß</title></head><body>\n"
                      "<p><img id=\"pic\" src=\"pic.png\"> Größen &amp; Maße</p>\n<table hidden>\n";
    const QByteArray row = "<tr><td>Größen &amp; Maße</td><td>die Prüfung der Einträge erfolgt täglich</td></tr>\n";
    while (page.size() < 2600 * 1024) page += row;
    return page + "</table></body></html>\n";
}

QVariant runIn(QWebEnginePage* page, const QString& script)
{
    QVariant result;
    bool done = false;
    page->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& v) {
        result = v;
        done = true;
    });
    waitUntil([&] { return done; }, 5000);
    return result;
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

TEST(RendererEnd, ALargePagePrintsFromItsCopyToo)
{
    TMainForm& form = *sharedForm().form;
    resetForm();
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(sharedForm().pages.path(QStringLiteral("pic.png")));
    openDocument(QStringLiteral("groß.htm"), largePage());
    toBrowserView();
    Engine& e = engineOf(form);

    // The page shown ends while its copy is printed from a file of its own: the preview
    // is made, with the page's picture, and the file is gone afterwards.
    sharedForm().prompts->answers.push_back(ScriptedPrompts::Answer::Yes);
    QString copyFile;
    int pictureWidth = 0;
    EXPECT_GT(previewPages(form,
                           [&](Engine& engine) {
                               ASSERT_TRUE(waitUntil([&] {
                                   return engine.printPage() &&
                                          engine.printPage()->url().fileName().startsWith("tavrino-print-");
                               }));
                               copyFile = engine.printPage()->url().toLocalFile();
                               EXPECT_EQ(QFile(copyFile).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                                         QFile::Permissions());
                               killRenderer(engine.page());
                               ASSERT_TRUE(waitUntil([&] {
                                   pictureWidth = runIn(engine.printPage(), "document.images[0].naturalWidth").toInt();
                                   return pictureWidth > 0 || !engine.isPrinting();
                               }));
                           }),
              0);
    EXPECT_EQ(pictureWidth, 8);
    EXPECT_FALSE(copyFile.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(copyFile));
    ASSERT_TRUE(waitUntil([&] { return asked(endedQuestion()) == 1; }));
    ASSERT_TRUE(waitUntil([&] { return !e.rendererGone() && !e.isLoading() && e.hasDocument(); }, 30000));

    // The copy's own renderer ends: no pages, and no file left behind.
    EXPECT_EQ(previewPages(form,
                           [&](Engine& engine) {
                               ASSERT_TRUE(waitUntil([&] {
                                   return engine.printPage() &&
                                          engine.printPage()->url().fileName().startsWith("tavrino-print-") &&
                                          engine.printPage()->renderProcessPid() > 0;
                               }));
                               copyFile = engine.printPage()->url().toLocalFile();
                               killRenderer(engine.printPage());
                           }),
              0);
    EXPECT_FALSE(QFileInfo::exists(copyFile));
}

// Printing used to hand the printer to the engine and stop waiting when the renderer
// ended; the engine then painted on the printer after it was gone (a crash).
TEST(RendererEnd, PrintingOutlivesTheRenderer)
{
    TMainForm& form = *sharedForm().form;
    resetForm();
    openDocument(QStringLiteral("drucken.htm"), longPage());
    const QString source = form.editor()->text();
    toBrowserView();
    Engine& e = engineOf(form);
    const QString pdf = sharedForm().pages.path(QStringLiteral("drucken.pdf"));
    designerOf(form).browsing().askPrinter = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // Ended once the engine is at it.
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(waitUntil([&] { return e.isPrinting(); }));
            killRenderer(e.page());
        });
        return true;
    };
    sharedForm().prompts->answers.push_back(ScriptedPrompts::Answer::Yes);
    form.action(QStringLiteral("Print1"))->trigger();
    designerOf(form).browsing().askPrinter = nullptr;
    EXPECT_FALSE(e.isPrinting());
    ASSERT_TRUE(waitUntil([&] { return asked(endedQuestion()) == 1; }));
    // The copy printed, or (when it shared the page's renderer) printing said it failed.
    const bool printed = QFileInfo(pdf).size() > 5000;
    EXPECT_EQ(asked(messageText(MsgPagePrintFailed, form.context().UiLanguage)), printed ? 0 : 1);
    ASSERT_TRUE(waitUntil([&] { return !e.rendererGone() && !e.isLoading() && e.hasDocument(); }));
    EXPECT_EQ(form.editor()->text(), source);
}
