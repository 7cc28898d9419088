// The document's page goes nowhere by itself while it holds design edits, and a save in
// the Browser view writes the document's own page only, never a page it went to.
#include <QAction>
#include <QFile>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "app/main_form.h"
#include "workbench/source_editor.h"
#include "designer/designer.h"
#include "designer/engine.h"
#include "document/document.h"
#include "engine_fixture.h"
#include "support/scripted_prompts.h"

using namespace enginetest;

namespace {

const QByteArray kPage =
    "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Eigene Seite</title>\n</head>\n<body>\n"
    "<p id=\"p1\">Schöne Grüße aus der eigenen Seite</p>\n</body>\n</html>\n";

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Trigger {
    const char* name;
    // Started on the page as the page itself would: a timed refresh or a script.
    void (*start)(Engine&);
};

const Trigger kTriggers[] = {
    {"timed refresh to another page",
     [](Engine& e) {
         runIsolated(e, "var m = document.createElement('meta'); m.httpEquiv = 'refresh';"
                        "m.content = '0; url=andere.htm'; document.head.appendChild(m); true");
     }},
    {"timed refresh of the page itself",
     [](Engine& e) {
         runIsolated(e, "var m = document.createElement('meta'); m.httpEquiv = 'refresh';"
                        "m.content = '0'; document.head.appendChild(m); true");
     }},
    {"script navigation", [](Engine& e) { runInPageWorld(e, "location.href = 'andere.htm'; true"); }},
};

}  // namespace

TEST(OwnPage, TheDesignLoadGoesNowhereByItself)
{
    TMainForm& form = *sharedForm().form;
    sharedForm().pages.write(QStringLiteral("andere.htm"), "<html><body><p>Andere Seite</p></body></html>\n");
    for (const Trigger& t : kTriggers) {
        SCOPED_TRACE(t.name);
        resetForm();
        const QString path = openDocument(QStringLiteral("eigene.htm"), kPage);
        toBrowserView();
        Engine& e = engineOf(form);
        // Without design edits the page's own navigation runs: what follows is no accident.
        int loads = e.loadCount();
        t.start(e);
        ASSERT_TRUE(waitUntil([&] { return e.loadCount() != loads && !e.isLoading(); }));
        form.pages()->setCurrentIndex(0);
        toBrowserView();
        ASSERT_EQ(e.locationUrl(), QUrl::fromLocalFile(path));

        form.action(QStringLiteral("BrowserEditmode1"))->trigger();
        ASSERT_TRUE(form.designer().designMode());
        selectText(e, "p1", 0, 6);
        ASSERT_TRUE(form.designer().execCommand(QStringLiteral("Bold")));
        loads = e.loadCount();
        t.start(e);
        // Time enough for a refresh of 0 s or a script's navigation to begin.
        waitUntil([&] { return e.loadCount() != loads; }, 2000);
        EXPECT_EQ(e.loadCount(), loads);
        EXPECT_EQ(e.locationUrl(), QUrl::fromLocalFile(path));
        EXPECT_TRUE(form.designer().designMode());
        form.pages()->setCurrentIndex(0);
        ASSERT_EQ(form.activeView(), 0);
        EXPECT_TRUE(form.editor()->text().contains(QString::fromUtf8("<b>Schöne</b> Grüße"))) << form.editor()->text().toStdString();
        EXPECT_EQ(form.document().fileName(), path);
    }
}

TEST(OwnPage, ASaveInTheBrowserViewWritesTheDocumentsOwnPageOnly)
{
    struct Case {
        const char* name;
        const char* file;
        QByteArray content;
    };
    const Case cases[] = {
        {"another page of its folder", "andere.htm", "<html><body><p>Andere Seite</p></body></html>\n"},
        {"a text file of its folder", "notizen.txt", "Nur Notizen, kein HTML.\n"},
    };
    TMainForm& form = *sharedForm().form;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetForm();
        sharedForm().pages.write(QLatin1String(c.file), c.content);
        const QString path = openDocument(QStringLiteral("eigene.htm"), kPage);
        toBrowserView();
        Engine& e = engineOf(form);
        // The page goes there by itself (its own script), so the document stays.
        const int loads = e.loadCount();
        runInPageWorld(e, QStringLiteral("location.href = '%1'; true").arg(QLatin1String(c.file)));
        ASSERT_TRUE(waitUntil([&] { return e.loadCount() != loads && !e.isLoading(); }));
        ASSERT_EQ(e.locationUrl(), QUrl::fromLocalFile(sharedForm().pages.path(QLatin1String(c.file))));
        ASSERT_EQ(form.document().fileName(), path);

        form.document().save();
        EXPECT_EQ(fileBytes(path), kPage);
        EXPECT_EQ(form.editor()->text(), QString::fromUtf8(kPage));
        EXPECT_EQ(fileBytes(sharedForm().pages.path(QLatin1String(c.file))), c.content);
    }
}
