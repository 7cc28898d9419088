// Design mode on a page like a real one (umlauts, entities, a head script that changes
// the page and keeps running): the page is not loaded a second time, the page's script
// stops, the Designer shows the source and not what the script made of it, and an edit
// comes back into the source alone.
#include <QAction>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "app/main_form.h"
#include "workbench/source_editor.h"
#include "designer/designer.h"
#include "designer/engine.h"
#include "engine_fixture.h"
#include "support/scripted_prompts.h"

using namespace enginetest;

namespace {

const QByteArray kPage =
    "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Grüße</title>\n"
    "<style>td { padding: 1px }</style>\n"
    "<script>\n"
    "document.addEventListener('DOMContentLoaded', function () {\n"
    "  var p = document.createElement('p'); p.id = 'made'; p.textContent = 'made by the script';\n"
    "  document.body.appendChild(p);\n"
    "  document.body.className = 'js';\n"
    "  document.getElementById('gone').remove();\n"
    "  document.getElementById('c1').setAttribute('data-seen', '1');\n"
    "  document.getElementById('f').value = 'typed';\n"
    "  document.getElementById('split').firstChild.splitText(3);\n"
    "  document.styleSheets[0].insertRule('p { color: red }', 0);\n"
    "  setInterval(function () { document.getElementById('tick').textContent += '.'; }, 20);\n"
    "});\n"
    "</script>\n</head>\n<body>\n"
    "<p id=\"p1\">Schöne Grüße &amp; viel Spaß</p>\n"
    "<p id=\"gone\">weg</p><p id=\"split\">Textstück</p><form><input id=\"f\" value=\"Wert\"></form>\n"
    "<table><tr><td id=\"c1\">Zelle Ä</td><td>&euro; 5</td></tr></table>\n"
    "<p id=\"tick\">tick</p>\n</body>\n</html>\n";

struct Case {
    const char* name;
    int lookMs;  // how long the user looks at the page before design mode goes on
};

}  // namespace

TEST(DesignLoad, DesignModeShowsTheSourceWithoutLoadingThePageAgain)
{
    // 600 ms: the design load was prepared meanwhile; 0: it is made when design mode goes on.
    const Case cases[] = {{"prepared", 600}, {"at once", 0}};
    TMainForm& form = *sharedForm().form;
    QString firstPage;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetForm();
        const QString path = openDocument(QStringLiteral("real.htm"), kPage);
        toBrowserView();
        Engine& e = engineOf(form);
        ASSERT_TRUE(waitUntil([&] { return runInPageWorld(e, "!!document.getElementById('made')").toBool(); }));
        pause(c.lookMs);
        const int loads = e.loadCount();
        form.action(QStringLiteral("BrowserEditmode1"))->trigger();
        ASSERT_TRUE(form.designer().designMode());
        EXPECT_EQ(e.loadCount(), loads);
        EXPECT_TRUE(e.isDesignLoad());
        // What the script made is gone, and the script no longer runs.
        EXPECT_FALSE(runIsolated(e, "!!document.getElementById('made')").toBool());
        const QString tick = runIsolated(e, "document.getElementById('tick').textContent").toString();
        EXPECT_EQ(tick, "tick");
        pause(150);
        EXPECT_EQ(runIsolated(e, "document.getElementById('tick').textContent").toString(), tick);
        EXPECT_EQ(runIsolated(e, "document.getElementById('c1').textContent").toString(), QString::fromUtf8("Zelle Ä"));
        // Nothing else the script changed stays either: attributes, removed elements, split
        // text, what was typed into a field, rules added to a sheet.
        EXPECT_EQ(runIsolated(e, "document.body.className").toString(), "");
        EXPECT_TRUE(runIsolated(e, "!!document.getElementById('gone')").toBool());
        EXPECT_FALSE(runIsolated(e, "document.getElementById('c1').hasAttribute('data-seen')").toBool());
        EXPECT_EQ(runIsolated(e, "document.getElementById('f').value").toString(), "Wert");
        EXPECT_EQ(runIsolated(e, "document.getElementById('split').childNodes.length").toInt(), 1);
        EXPECT_EQ(runIsolated(e, "document.querySelector('style:not([data-tavrino-aid])').sheet.cssRules.length")
                      .toInt(),
                  1);
        // Both ways to the design load give the same page.
        const QString page = runIsolated(e, "document.documentElement.outerHTML").toString();
        if (firstPage.isEmpty()) firstPage = page;
        EXPECT_EQ(page, firstPage);
        EXPECT_EQ(runIsolated(e, "document.designMode").toString(), "on");
        EXPECT_TRUE(runIsolated(e, "Array.prototype.some.call(document.styleSheets, "
                                   "function (s) { return s.title === 'tmpie8style' && !s.disabled; })")
                        .toBool());

        selectText(e, "p1", 0, 6);
        ASSERT_TRUE(form.designer().execCommand(QStringLiteral("Bold")));
        form.pages()->setCurrentIndex(0);
        ASSERT_EQ(form.activeView(), 0);
        const QString text = form.editor()->text();
        EXPECT_TRUE(text.contains(QString::fromUtf8("<p id=\"p1\"><b>Schöne</b> Grüße &amp; viel Spaß</p>")))
            << text.toStdString();
        // Everything else as it was: the script, the entities, the table.
        QString expected = QString::fromUtf8(kPage);
        expected.replace(QString::fromUtf8("Schöne Grüße"), QString::fromUtf8("<b>Schöne</b> Grüße"));
        expected.replace(QStringLiteral("</head>"),
                         QStringLiteral("<META content=Tavrino name=GENERATOR>\n</head>"));
        EXPECT_EQ(text, expected) << text.toStdString();
        EXPECT_TRUE(sharedForm().prompts->shown.isEmpty())
            << sharedForm().prompts->messages().join('|').toStdString();
    }
}
