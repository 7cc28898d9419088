// The Browser and Designer views in the main window: one shared window (and engine)
// for the whole binary; each test loads small pages from a temporary folder.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/main_form.h"
#include "workbench/source_editor.h"
#include "designer/browsing.h"
#include "designer/design_session.h"
#include "designer/designer.h"
#include "designer/engine.h"
#include "engine_fixture.h"
#include "support/scripted_prompts.h"
#include "workbench/text_editor_form.h"

using namespace enginetest;

namespace {

// Every test uses the one window and engine built once for the whole binary.
SharedForm& shared() { return sharedForm(); }

class Views : public ::testing::Test {
protected:
    // Since the window is shared, each test starts from a reset form so that documents, prompts
    // and modes do not carry over.
    void SetUp() override { resetForm(); }

    // Reads a whole file; a file that cannot be opened yields empty bytes, which then fail the
    // comparisons that follow.
    QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString open(const QString& name, const QByteArray& html) { return openDocument(name, html); }
    void toBrowser() { toBrowserView(); }
    // Actions are looked up by object name, so these strings must match the names the form gives
    // its actions.
    void trigger(const char* name) { form.action(QLatin1String(name))->trigger(); }
    bool checked(const char* name) { return form.action(QLatin1String(name))->isChecked(); }
    Engine& engine() { return enginetest::engineOf(form); }
    Designer& designer() { return enginetest::designerOf(form); }

    // Bound once per fixture object to the shared window's form and to its scripted prompts, which
    // record messages and give queued answers.
    TMainForm& form = *shared().form;
    ScriptedPrompts& prompts = *shared().prompts;
};

// Screenshots for looking at the views by eye: set TAVRINO_SHOTS to a folder and run
// under a real X server (xvfb-run).
void shot(const char* name)
{
    // With the variable unset this does nothing, so normal runs take no screenshots.
    const QString folder = qEnvironmentVariable("TAVRINO_SHOTS");
    if (folder.isEmpty()) return;
    // Gives the window time to paint before the grab.
    pause(400);
    // Window id 0 grabs the whole primary screen, popups included, not just the main window.
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + "/" + name + ".png");
}

// CR LF breaks throughout, so the round trip can check that they survive the Designer.
const QByteArray kDocument =
    "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<title>Page</title>\r\n</head>\r\n<body>\r\n"
    "<p id=\"p1\">Some word here</p>\r\n<p id=\"p2\">Second line</p>\r\n"
    "<p><img id=\"img\" src=\"pic.png\" width=\"20\" height=\"20\"></p>\r\n</body>\r\n</html>\r\n";

}  // namespace

TEST_F(Views, DesignModeRoundTripWritesDocTypeAndGeneratorAndNothingTemporary)
{
    const QString path = open("round.htm", kDocument);
    toBrowser();
    // The second tab is titled Browser outside design mode and Designer inside it.
    EXPECT_EQ(form.pages()->tabText(1), "Browser");
    trigger("BrowserEditmode1");
    ASSERT_TRUE(form.designer().designMode());
    EXPECT_TRUE(checked("ToolButtonEdit"));
    EXPECT_EQ(form.pages()->tabText(1), "Designer");
    EXPECT_TRUE(checked("ToolButtonBorders"));  // borders on: pressed
    // Design mode adds a borders style sheet as the document's first sheet; its title identifies
    // it as an aid.
    EXPECT_EQ(runIsolated(engine(), "document.styleSheets[0].title").toString(), "tmpie8style");

    // Characters 5 to 9 of "Some word here" select "word".
    selectText(engine(), "p1", 5, 9);
    ASSERT_TRUE(form.designer().execCommand("Bold"));
    // Undo must remove the bold again, so the second Bold below starts from clean markup.
    ASSERT_TRUE(form.designer().execCommand("Undo"));
    EXPECT_FALSE(engine().documentHtml()->contains("<b>"));
    selectText(engine(), "p1", 5, 9);
    ASSERT_TRUE(form.designer().execCommand("Bold"));
    // Glyphs switched on here must not reach the saved source either.
    trigger("ToolButtonShowHtml");
    shot("designer");

    // Going back to the source view takes the Designer's changes back into the editor.
    form.pages()->setCurrentIndex(0);
    ASSERT_EQ(form.activeView(), 0);
    const QString text = form.editor()->text();
    EXPECT_TRUE(text.startsWith("<!DOCTYPE html>\r\n<html>")) << text.toStdString();
    EXPECT_TRUE(text.contains("<p id=\"p1\">Some <b>word</b> here</p>\r\n"));
    // The generator element lands before the head's end with the file's CR LF breaks.
    EXPECT_TRUE(text.contains("<title>Page</title>\r\n<META content=Tavrino name=GENERATOR>\r\n</head>"));
    // Neither the borders style sheet nor the glyph markers are written to the source.
    EXPECT_FALSE(text.contains("tmpie8style"));
    EXPECT_FALSE(text.contains("data-tavrino-aid"));
    // Any "\n" not preceded by "\r" would mean a break lost the file's CR LF spelling.
    EXPECT_FALSE(text.contains(QRegularExpression("[^\r]\n")));  // the file's CR LF breaks throughout
    // The file on disk matches the editor text, so leaving the Designer also saved the file.
    EXPECT_EQ(QString::fromLatin1(bytes(path)), text);
    EXPECT_FALSE(form.editor()->modified());
    // The editor's selection follows the one made in the Designer, the bolded word.
    EXPECT_EQ(form.editor()->selText(), "word");
    shot("editor_after_designer");
    EXPECT_FALSE(form.designer().designMode());
    EXPECT_EQ(form.pages()->tabText(1), "Browser");
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.messages().join('|').toStdString();
}

TEST_F(Views, ABrowserViewVisitOfAnUnchangedDocumentLeavesItsFileAlone)
{
    const QString path = open("unchanged.htm", kDocument);
    // An old time on the file: a rewrite, even with the same bytes, would give it a new one.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    toBrowser();
    form.pages()->setCurrentIndex(0);
    ASSERT_EQ(form.activeView(), 0);
    // Visiting the Browser view and coming back must leave both the bytes and the time unchanged.
    EXPECT_EQ(bytes(path), kDocument);
    EXPECT_EQ(QFileInfo(path).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
    // A changed source is written as before.
    form.editor()->setText(QString::fromLatin1(kDocument).replace("Second line", "Changed line"));
    toBrowser();
    EXPECT_TRUE(bytes(path).contains("Changed line"));
    EXPECT_GT(QFileInfo(path).lastModified(), old);
}

TEST_F(Views, TheModifiedMarkFollowsEditsInTheDesigner)
{
    open("marked.htm", kDocument);
    toBrowser();
    trigger("BrowserEditmode1");
    ASSERT_TRUE(form.designer().designMode());
    // Switching design mode on saves the page, which clears the modified mark.
    EXPECT_FALSE(form.editor()->modified());  // switching design mode on saved the page
    selectText(engine(), "p1", 5, 9);
    ASSERT_TRUE(form.designer().execCommand("Bold"));
    // The mark is set asynchronously, so this polls for up to 50 × 50 ms = 2.5 s.
    for (int i = 0; i < 50 && !form.editor()->modified(); ++i) pause(50);
    EXPECT_TRUE(form.editor()->modified());
    // Saved in the Designer, then edited again: the mark comes back.
    form.SaveDocument();
    EXPECT_FALSE(form.editor()->modified());
    selectText(engine(), "p2", 0, 6);
    ASSERT_TRUE(form.designer().execCommand("Italic"));
    for (int i = 0; i < 50 && !form.editor()->modified(); ++i) pause(50);
    EXPECT_TRUE(form.editor()->modified());
    form.pages()->setCurrentIndex(0);
}

TEST_F(Views, ControlSelectionPlacesTheCaretOnTheElement)
{
    open("control.htm", kDocument);
    toBrowser();
    trigger("BrowserEditmode1");
    // Selecting the image makes a control selection, not a text one.
    selectElement(engine(), "img");
    EXPECT_EQ(form.designer().selectionType(), "Control");
    // Nothing goes into a control selection.
    EXPECT_TRUE(form.designer().InsertDesignerHtml("<br />"));
    EXPECT_FALSE(engine().documentHtml()->contains("<br>"));
    form.pages()->setCurrentIndex(0);
    // In the source view the selection covers the image's whole start tag.
    EXPECT_EQ(form.editor()->selText(), "<img id=\"img\" src=\"pic.png\" width=\"20\" height=\"20\">");
}

TEST_F(Views, RefusalsOfDesignMode)
{
    // With the editor view active, design mode is refused with a message, and the action stays
    // unchecked.
    trigger("BrowserEditmode1");
    EXPECT_EQ(prompts.messages(), QStringList{form.msg(MsgSwitchToBrowser)});
    EXPECT_FALSE(checked("BrowserEditmode1"));

    // The second script sits in the body, which is what makes design mode refuse this page.
    open("script.htm", "<html><head><script>var a;</script></head><body><p>x</p><script>var b;</script></body></html>");
    toBrowser();
    prompts.clear();
    trigger("BrowserEditmode1");
    ASSERT_EQ(prompts.shown.size(), 1);
    // The warning's wording depends on the interface language, so both variants are accepted.
    EXPECT_TRUE(prompts.shown[0].text.startsWith(isEnglish(form.context().UiLanguage)
                                                     ? "There are JavaScripts within the HTML body tag!"
                                                     : "Es sind JavaScripts im HTML Body vorhanden!"))
        << prompts.shown[0].text.toStdString();
    EXPECT_EQ(prompts.shown[0].icon, Prompts::Icon::Warning);
    EXPECT_FALSE(form.designer().designMode());
    EXPECT_FALSE(checked("BrowserEditmode1"));

    // Glyphs need design mode.
    prompts.clear();
    // Glyphs are refused outside design mode, and their button stays unchecked.
    trigger("ToolButtonShowHtml");
    EXPECT_EQ(prompts.messages(), QStringList{form.msg(MsgEnableDesignMode)});
    EXPECT_FALSE(checked("ToolButtonShowHtml"));
}

TEST_F(Views, UntitledDocumentAsksFirstAndCancelKeepsTheEditorView)
{
    // A modified untitled document must be saved before the Browser view can show it.
    form.document().setFileName(form.msg(MsgUntitled));
    form.editor()->setText("<p>new</p>");
    form.editor()->setModified(true);
    // Cancel answers the save question, so the switch is abandoned and the editor view stays
    // active.
    prompts.answers.push_back(Prompts::Answer::Cancel);
    form.pages()->setCurrentIndex(1);
    EXPECT_EQ(form.activeView(), 0);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown[0].text.startsWith(form.msg(MsgSaveChangesTo)));
}

TEST_F(Views, OnlinePageRefusesDesignModeAndItsSourceBecomesUntitled)
{
    PageServer server("<html><head><title>Online</title></head><body><p>served text</p></body></html>");
    open("start.htm", "<html><body><p>local</p></body></html>");
    toBrowser();
    // An incomplete address fails with the not-found message and loads nothing.
    designer().browsing().addressBox()->setText("http://www.");
    trigger("ButtonUrl");
    EXPECT_EQ(prompts.messages(), QStringList{form.msg(MsgUrlNotFound)});
    prompts.clear();

    designer().browsing().addressBox()->setText(server.url("page.html"));
    trigger("ButtonUrl");
    ASSERT_TRUE(waitUntil([&] { return engine().title() == "Online" && !engine().isLoading(); }));
    // A page loaded over HTTP is not a local document, which is why design mode is refused below.
    EXPECT_FALSE(form.designer().IsLocalDocument());
    trigger("BrowserEditmode1");
    EXPECT_EQ(prompts.messages(), QStringList{form.msg(MsgSaveOnlineFirst)});
    EXPECT_FALSE(form.designer().designMode());

    // The served page's source opens in the editor as an untitled document.
    trigger("ToolButtonSource");
    EXPECT_EQ(form.activeView(), 0);
    EXPECT_EQ(form.document().fileName(), "Untitled");
    EXPECT_TRUE(form.editor()->text().contains("<p>served text</p>"));
}

TEST_F(Views, FollowingALinkToAnotherLocalFileMakesItTheDocument)
{
    const QByteArray second = "<html><head><title>B</title></head><body><p>second page</p></body></html>";
    // The link's target is written next to the first page so that the relative href finds it.
    const QString b = shared().pages.write("b.htm", second);
    open("a.htm", "<html><body><p><a id=\"l\" href=\"b.htm\">to b</a></p></body></html>");
    toBrowser();
    clickElement(engine(), "l");
    // Following the link switches the document to the file it points at, with its text and title.
    ASSERT_TRUE(waitUntil([&] { return form.document().fileName() == b; }));
    EXPECT_EQ(form.editor()->text(), QString::fromLatin1(second));
    EXPECT_EQ(form.windowTitle(), "B");
}

TEST_F(Views, FileOpenInTheBrowserViewShowsTheFileAndReadsItOnce)
{
    const QByteArray second = "<html><head><title>C</title></head><body><p>opened page</p></body></html>";
    const QString c = shared().pages.write("c.htm", second);
    open("start.htm", "<html><body><p>start</p></body></html>");
    toBrowser();
    QStringList opened;
    // Counts the document's opened signals, to prove the file is read a single time.
    const auto watch = QObject::connect(&form.document(), &Document::opened,
                                        [&](const QString& path) { opened << path; });
    prompts.files.push_back({c});
    trigger("FileOpenItem");
    QObject::disconnect(watch);
    EXPECT_EQ(opened, QStringList{c});
    EXPECT_EQ(form.document().fileName(), c);
    EXPECT_EQ(form.editor()->text(), QString::fromLatin1(second));
    EXPECT_EQ(form.windowTitle(), "C");
}

TEST_F(Views, BordersAndGlyphButtons)
{
    open("aids.htm", "<html><head></head><body><p>a<br>b</p><div>d</div></body></html>");
    toBrowser();
    trigger("BrowserEditmode1");
    ASSERT_TRUE(form.designer().designMode());
    trigger("ToolButtonBorders");
    EXPECT_FALSE(checked("ToolButtonBorders"));
    // The Borders button toggles the disabled flag of the first style sheet, the one design mode
    // added.
    EXPECT_TRUE(runIsolated(engine(), "document.styleSheets[0].disabled").toBool());
    trigger("ToolButtonBorders");
    EXPECT_TRUE(checked("ToolButtonBorders"));
    EXPECT_FALSE(runIsolated(engine(), "document.styleSheets[0].disabled").toBool());

    trigger("ToolButtonShowHtml");
    EXPECT_TRUE(checked("ToolButtonShowHtml"));
    // Glyphs are img elements carrying data-tavrino-aid; this page gets one of them.
    EXPECT_EQ(runIsolated(engine(), "document.querySelectorAll('img[data-tavrino-aid]').length").toInt(), 1);
    trigger("ToolButtonShowHtml");
    EXPECT_EQ(runIsolated(engine(), "document.querySelectorAll('[data-tavrino-aid=glyph]').length").toInt(), 0);
    // Left on on purpose, so that leaving design mode has to remove the glyphs itself.
    trigger("ToolButtonShowHtml");  // on again: leaving the designer takes them away

    // Turning design mode off saves the page and unchecks both aid buttons.
    trigger("BrowserEditmode1");  // off: saves the page without any aid
    EXPECT_FALSE(form.designer().designMode());
    EXPECT_FALSE(checked("ToolButtonBorders"));
    EXPECT_FALSE(checked("ToolButtonShowHtml"));
    const QByteArray saved = bytes(form.document().fileName());
    EXPECT_FALSE(saved.contains("tmpie8style"));
    EXPECT_FALSE(saved.contains("data-tavrino-aid"));
    EXPECT_TRUE(saved.contains("<p>a<br>b</p>"));
}

TEST_F(Views, ZoomStepsAndTheirRefusalInTheEditorView)
{
    // In the editor view zooming does nothing and the factor stays 1.0.
    trigger("ToolButtonZoomIn");
    EXPECT_DOUBLE_EQ(designer().browsing().zoomFactor(), 1.0);
    open("zoom.htm", "<html><body>z</body></html>");
    toBrowser();
    // Three zoom-out steps from 1.0 reach 0.5.
    for (int i = 0; i < 3; ++i) trigger("ToolButtonZoomOut");
    EXPECT_DOUBLE_EQ(designer().browsing().zoomFactor(), 0.5);
    // One zoom-in step from 0.5 returns to 1.0.
    trigger("ToolButtonZoomIn");
    EXPECT_DOUBLE_EQ(designer().browsing().zoomFactor(), 1.0);
    // Zoom1 and ZoomOut1 act on the engine's page factor, read from the page itself and not from
    // browsing.
    trigger("Zoom1");
    EXPECT_DOUBLE_EQ(engine().page()->zoomFactor(), 1.5);
    trigger("ZoomOut1");
    EXPECT_DOUBLE_EQ(engine().page()->zoomFactor(), 1.0);
}

TEST_F(Views, TextExtractionIntoTheSimpleTextEditor)
{
    open("text.html", "<html><head><title>x</title></head><body><h1>Heading</h1><p>Body text</p></body></html>");
    toBrowser();
    // The page's text goes into the simple text editor, which is then shown.
    trigger("GetText1");
    auto* editor = form.findChild<TFormText*>();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    // The heading and the paragraph come out as separate lines, with only line breaks between
    // them.
    EXPECT_TRUE(editor->Memo->toPlainText().contains(QRegularExpression("^Heading\n+Body text$")))
        << editor->Memo->toPlainText().toStdString();
    const bool wrap = editor->wordWrap();
    editor->close();
    // Each showing inverts the word wrap.
    trigger("Startsimpletexteditor1");
    EXPECT_EQ(editor->wordWrap(), !wrap);
    editor->close();

    // A page without a page extension: the editor follows by the timer.
    PageServer server("<html><body><p>timer text</p></body></html>");
    ASSERT_TRUE(form.designer().navigate(server.url("page")));
    trigger("GetText1");
    // Timer1 is running and the editor stays hidden until the timer's handler fills it.
    EXPECT_TRUE(form.findChild<QTimer*>("Timer1")->isActive());
    EXPECT_FALSE(editor->isVisible());
    // Within 5 s the timer delivers the page's text and shows the editor.
    ASSERT_TRUE(waitUntil([&] { return editor->isVisible(); }, 5000));
    EXPECT_EQ(editor->Memo->toPlainText(), "timer text");
    shot("text_editor");
    editor->close();
}

TEST_F(Views, RightClickShowsOurPopupMenuOnly)
{
    open("menu.htm", "<html><body><p>menu</p></body></html>");
    toBrowser();
    // Mouse events go to the view's focus proxy when it has one, otherwise to the view itself.
    QWidget* target = engine().view()->focusProxy() ? engine().view()->focusProxy() : engine().view();
    QTest::mouseClick(target, Qt::RightButton, {}, QPoint(50, 20));
    QMenu* popup = form.menu("PopupMenu1");
    ASSERT_TRUE(waitUntil([&] { return popup->isVisible(); }, 5000));
    // Copy is disabled outside design mode.
    EXPECT_FALSE(form.action("Kopieren1")->isEnabled());  // copy and paste only in design mode
    int menus = 0;
    // Exactly one visible menu means the engine showed no context menu of its own next to
    // PopupMenu1.
    for (QWidget* w : QApplication::topLevelWidgets()) menus += qobject_cast<QMenu*>(w) && w->isVisible();
    EXPECT_EQ(menus, 1);
    shot("popup");
    popup->close();
}

TEST_F(Views, PrintingTheSourceInTheEditorView)
{
    open("print.htm", "<html><body><p>print me</p></body></html>");
    const QString pdf = shared().pages.path("source.pdf");
    // The hook answers the print dialog by sending the output to a PDF file instead of a printer.
    designer().browsing().askPrinter = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    trigger("FilePrintItem");
    // Resetting the hook keeps later tests from printing to this file.
    designer().browsing().askPrinter = nullptr;
    // A file larger than 500 bytes shows that something was printed into it.
    EXPECT_GT(QFileInfo(pdf).size(), 500);
}

TEST_F(Views, PrintingThePageInTheBrowserView)
{
    open("printpage.htm", "<html><body><p>page to print</p></body></html>");
    toBrowser();
    const QString pdf = shared().pages.path("page.pdf");
    designer().browsing().askPrinter = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    // Print1 prints the page shown in the Browser view, unlike FilePrintItem above, which printed
    // the source.
    trigger("Print1");
    designer().browsing().askPrinter = nullptr;
    EXPECT_GT(QFileInfo(pdf).size(), 500);
}

TEST_F(Views, HistoryLeavesDesignModeAndStopSilencesTheEngine)
{
    const QString b = shared().pages.write("hb.htm", "<html><body><p>second</p></body></html>");
    const QString a = open("ha.htm", "<html><body><p><a id=\"l\" href=\"hb.htm\">to b</a></p></body></html>");
    toBrowser();
    clickElement(engine(), "l");
    ASSERT_TRUE(waitUntil([&] { return form.document().fileName() == b && !engine().isLoading(); }));
    // Following the link put the first page into the engine's history.
    EXPECT_TRUE(engine().canGoBack());
    trigger("ButtonBack");
    ASSERT_TRUE(waitUntil([&] { return form.document().fileName() == a && !engine().isLoading(); }))
        << engine().locationUrlText().toStdString() << " " << form.document().fileName().toStdString();
    trigger("ToolButtonForward");
    ASSERT_TRUE(waitUntil([&] { return form.document().fileName() == b && !engine().isLoading(); }));
    trigger("BrowserEditmode1");
    ASSERT_TRUE(form.designer().designMode());
    // Switching design mode on keeps the history, and the Back button stays enabled.
    EXPECT_TRUE(engine().canGoBack());
    EXPECT_TRUE(form.action("ButtonBack")->isEnabled());
    // Going back from design mode loads the earlier file and leaves design mode, clearing its
    // three check marks and the engine's design mode.
    trigger("ButtonBack");
    ASSERT_TRUE(waitUntil([&] { return form.document().fileName() == a && !engine().isLoading(); }))
        << engine().locationUrlText().toStdString() << " " << form.document().fileName().toStdString();
    EXPECT_FALSE(form.designer().designMode());
    EXPECT_FALSE(checked("BrowserEditmode1"));
    EXPECT_FALSE(checked("ToolButtonShowHtml"));
    EXPECT_FALSE(checked("ToolButtonBorders"));
    EXPECT_EQ(engine().designMode(), std::optional<bool>(false));
    trigger("ToolButtonForward");
    ASSERT_TRUE(waitUntil([&] { return form.document().fileName() == b && !engine().isLoading(); }));

    // Messages on/off follows the engine; Stop silences it without touching the check mark.
    const bool shown = checked("Messages");
    // The Messages action toggles its check mark and the engine's silence together.
    trigger("Messages");
    EXPECT_EQ(checked("Messages"), !shown);
    EXPECT_EQ(engine().silent(), shown);
    // Ensures the engine is audible before Stop, whatever the starting state was.
    if (engine().silent()) trigger("Messages");
    ASSERT_FALSE(engine().silent());
    // Stop silences the engine but leaves the Messages check mark as it was.
    trigger("Stop1");
    EXPECT_TRUE(engine().silent());
    EXPECT_TRUE(checked("Messages"));
    // Toggles Messages once more after Stop left it checked while the engine is silent.
    trigger("Messages");
}

TEST_F(Views, SimpleTextEditorKeepsTheEncodingAndReportsAFailedSave)
{
    trigger("Startsimpletexteditor1");
    auto* editor = form.findChild<TFormText*>();
    ASSERT_TRUE(editor);
    // A UTF-8 byte-order mark, umlauts and CR LF breaks, all of which the editor must write back
    // unchanged.
    const QByteArray utf8 = "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F""e\r\nzwei\r\n";
    const QString in = shared().pages.write("in.txt", utf8);
    const QString out = shared().pages.path("out.txt");
    prompts.files.push_back({in});
    editor->ToolButton2->click();
    EXPECT_EQ(editor->CurrentFile, in);
    // The mark is not shown and the breaks read as "\n".
    EXPECT_EQ(editor->Memo->toPlainText(), QString::fromUtf8("Grüße\nzwei\n"));
    prompts.files.push_back({out});
    editor->ToolButton3->click();
    // Saving restores the byte-order mark and the CR LF breaks, so the bytes equal the input.
    EXPECT_EQ(bytes(out), utf8);

    prompts.clear();
    // The folder does not exist, so the save fails and must report it with exactly one message.
    prompts.files.push_back({shared().pages.path("no/such/folder/x.txt")});
    editor->ToolButton3->click();
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages()[0].startsWith(messageText(MsgCannotSave, editor->AppLanguage)));
    editor->close();
}
