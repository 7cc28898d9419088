// The HTML check, F4 stepping, remove formatting and the SEO dialog through the main
// window with scripted message boxes.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "analysis/analysis_commands.h"
#include "analysis/seo_dialog.h"
#include "workbench/source_editor.h"
#include "support/form_fixture.h"

namespace {

// Each test starts a main window through FormFixture and gives the document a file name, whose
// extension decides whether the HTML commands apply. Message boxes are scripted through prompts.
class Analysis : public FormFixture {
protected:
    // prompts is cleared so that messages shown while the window starts do not count toward a
    // test's expectations.
    TMainForm& start(const QString& fileName = QStringLiteral("index.html"))
    {
        TMainForm& f = makeForm({}, true, 1);
        f.document().setFileName(workDir.filePath(fileName));
        prompts->clear();
        return f;
    }
    SourceEditor& ed() { return *form->editor(); }
    // Fires the action as a menu click would, after asserting that it exists and is enabled. A
    // failed assertion leaves only this helper; the test itself goes on.
    void trigger(const char* name)
    {
        QAction* a = form->action(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    // Emits the F4 signal directly, without a key event.
    void f4() { emit form->workbench().nextFindingRequested(); }
};

TEST_F(Analysis, CheckOnlyForHtmlFiles)
{
    // With a .txt name, the check refuses with a message and leaves the text untouched.
    start(QStringLiteral("index.txt"));
    ed().loadText(QStringLiteral("<p>x"));
    trigger("Paragraph1");
    EXPECT_EQ(prompts->messages(), QStringList{QStringLiteral("Available for HTM files only")});
    EXPECT_EQ(ed().text(), QStringLiteral("<p>x"));
}

TEST_F(Analysis, CheckReportsAndStepsThroughProblemsWithF4)
{
    start();
    // The page has four unclosed elements: div, span, tr and td, in text order.
    ed().loadText(QStringLiteral("<html><head><title>Grüße</title></head><body>\n<div class=\"a\">ä\n"
                                 "<span>x\n<table><tr><td>y</table>\n</body></html>\n"));
    prompts->answers = {Prompts::Answer::Ok, Prompts::Answer::Ok};  // the report, then "show the first"
    // The check writes a marker such as <!/div> where each closing tag is missing, which sets
    // modified. Once the second box is answered, it selects the first marker.
    trigger("Paragraph1");
    ASSERT_EQ(prompts->shown.size(), 2);
    EXPECT_TRUE(prompts->shown[0].text.startsWith(QStringLiteral("Code check finished.\n\nFor <div  closing Tag(s) missing.\n")))
        << prompts->shown[0].text.toStdString();
    EXPECT_EQ(prompts->shown[0].caption, QStringLiteral("Tavrino"));
    EXPECT_EQ(prompts->shown[1].text, QStringLiteral("4 problems found. Press F4 to show next problem."));
    EXPECT_EQ(prompts->shown[1].buttons, Prompts::Buttons::OkCancel);
    EXPECT_TRUE(ed().modified());
    EXPECT_EQ(ed().selText(), QStringLiteral("<!/div>"));
    EXPECT_TRUE(ed().text().contains(QStringLiteral("<div class=\"a\"><!/div>ä")));

    const QStringList expected = {QStringLiteral("<!/span>"), QStringLiteral("<!/tr>"), QStringLiteral("<!/td>")};
    // Each F4 selects the next marker in text order.
    for (const QString& marker : expected) {
        f4();
        EXPECT_EQ(ed().selText(), marker);
    }
    prompts->clear();
    // Past the last marker, F4 reports that no further errors exist. The F4 after that scans again
    // and finds the same four problems.
    f4();
    EXPECT_EQ(prompts->messages(), QStringList{QStringLiteral("No further errors found.")});
    prompts->clear();
    f4();  // a new scan
    EXPECT_EQ(prompts->messages(), QStringList{QStringLiteral("4 problems found. Press F4 to show next problem.")});
}

TEST_F(Analysis, CleanDocumentShowsOnlyTheFinishedMessage)
{
    start(QStringLiteral("page.HTM"));
    // Setting UiLanguage to 0 and calling ApplyLanguage switches the window to German, so the
    // messages below come in that language.
    form->context().UiLanguage = 0;
    form->ApplyLanguage();
    prompts->clear();
    ed().loadText(QStringLiteral("<!DOCTYPE html>\r\n<html><head><title>T</title></head><body><p>x</p></body></html>"));
    trigger("Paragraph1");
    EXPECT_EQ(prompts->messages(), QStringList{QStringLiteral("Codeprüfung abgeschlossen.")});
    // Even a clean page is changed: a generator meta tag goes before </head>, using the CR LF
    // break the loaded text starts with.
    EXPECT_TRUE(ed().text().contains(QStringLiteral("<meta name=\"GENERATOR\" content=\"Tavrino\">\r\n</head>")));
    prompts->clear();
    f4();
    // With nothing found, F4 reports that there are no errors at all, rather than no further ones.
    EXPECT_EQ(prompts->messages(), QStringList{QStringLiteral("Keine Fehler gefunden.")});
}

TEST_F(Analysis, RemoveFormattingAroundTheCaret)
{
    start();
    const QString text = QStringLiteral("<p>Grüße <b>Wörld</b></p>\n");
    ed().loadText(text);
    // With the caret inside the bold word, the enclosing <b>…</b> pair is removed as one undo
    // step.
    ed().setCaretPosition(int(text.indexOf(QStringLiteral("örld"))));
    trigger("ToolButtonFormat");
    EXPECT_EQ(ed().text(), QStringLiteral("<p>Grüße Wörld</p>\n"));
    EXPECT_TRUE(ed().modified());
    ed().undo();
    EXPECT_EQ(ed().text(), text);

    ed().setCaretPosition(0);  // at the very start nothing is removed
    trigger("RemoveFormat1");
    EXPECT_EQ(ed().text(), text);
}

TEST_F(Analysis, SeoDialogScoresAndCreatesMetaTags)
{
    start();
    QString body;
    // The page has a title and a long repeated body text, but no description or keywords meta
    // tags.
    for (int i = 0; i < 60; ++i) body += QStringLiteral("Wörter und ");
    ed().loadText(QStringLiteral("<html>\n<head>\n<title>Eine Seite mit einem Titel von passender Länge</title>\n"
                                 "</head>\n<body><p>") + body + QStringLiteral("</p></body></html>\n"));
    int percent = -1;
    QString firstPercent;
    // The SEO dialog shows while trigger runs, so the checks are queued with a zero timer and run
    // once it is up; they end with a button click.
    QTimer::singleShot(0, [&] {
        auto* d = form->findChild<TFormSEO*>();
        ASSERT_NE(d, nullptr);
        firstPercent = d->LabelProzent->text();
        EXPECT_FALSE(d->ImageTitle1->isHidden());
        EXPECT_FALSE(d->ImageText1->isHidden());
        EXPECT_FALSE(d->ImageDesc2->isHidden());
        EXPECT_EQ(d->BitBtn2->text(), QStringLiteral("Create META Tags"));
        // Ticking both boxes raises the score from 28% to 56%.
        d->CheckBox1->click();
        d->CheckBox2->click();
        percent = d->ProgressBar1->value();
        d->BitBtn2->click();
    });
    trigger("SEOCheck1");
    EXPECT_EQ(firstPercent, QStringLiteral("28%"));
    EXPECT_EQ(percent, 56);
    const QString text = ed().text();
    EXPECT_TRUE(text.contains(QStringLiteral("<meta name=\"description\" content=\"\">\n"
                                             "<meta name=\"keywords\" content=\"\">\n</head>")));
    // mid(caret - 9, 10) equals content="" only when the caret sits between its two quotes: nine
    // characters lie before the caret and the closing quote is at it.
    EXPECT_EQ(text.mid(ed().caretPosition() - 9, 10), QStringLiteral("content=\"\""));

    // Shown again: the sitemap box is unticked, the mobile box keeps its tick.
    QTimer::singleShot(0, [&] {
        auto* d = form->findChild<TFormSEO*>();
        EXPECT_FALSE(d->CheckBox1->isChecked());
        EXPECT_TRUE(d->CheckBox2->isChecked());
        EXPECT_EQ(d->LabelProzent->text(), QStringLiteral("56%"));  // two markers more, one box less
        d->BitBtn1->click();
    });
    trigger("SEOCheck1");
}

}  // namespace
