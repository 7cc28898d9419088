// The page beside the source in the main window: one shared window for the binary, each
// test opening a small document from a temporary folder.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <QSplitter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <Qsci/qsciscintilla.h>

#include <sys/stat.h>

#include "app/main_form.h"
#include "workbench/source_editor.h"
#include "designer/engine.h"
#include "designer/engine_fixture.h"
#include "preview/preview_pane.h"
#include "preview/preview_text.h"
#include "preview/side_by_side.h"
#include "settings/data_folder.h"
#include "settings/setup_dialog.h"
#include "support/scripted_prompts.h"

using namespace enginetest;

namespace {

// Fixture over the one shared main window. Every test reuses the same form, so SetUp puts it back
// in a known state and TearDown turns the split off; otherwise a test that left it on would start
// the next one already split.
class SideBySideTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetForm();
        side = form.findChild<SideBySide*>();
        ASSERT_TRUE(side);
        // Each test starts with a 300 ms pause because the settings test changes it to 1000 and
        // then to 0. 300 lies inside the range clampDelay keeps unchanged.
        side->setDelay(300);
    }
    void TearDown() override
    {
        // The action toggles the split, so it is triggered only while the split is on.
        if (side && side->isOn()) form.action(QStringLiteral("SideBySide1"))->trigger();
    }

    // Opens the document and turns the split on; waits for the page.
    void openSplit(const QString& name, const QByteArray& html)
    {
        openDocument(name, html);
        if (!side->isOn()) form.action(QStringLiteral("SideBySide1"))->trigger();
        ASSERT_TRUE(side->isOn());
        ASSERT_TRUE(side->pane());
        waitShown(QString::fromUtf8(html));
    }
    void waitShown(const QString& text)
    {
        // Both conditions matter: the pane may already hold the new text while its page is still
        // loading, and the checks run scripts against that page.
        ASSERT_TRUE(waitUntil([&] { return side->pane()->shownText() == text && side->pane()->isUpToDate(); }))
            << "the page did not follow";
    }
    Engine& page() { return side->pane()->engine(); }
    QVariant onPage(const QString& script) { return runIsolated(page(), script); }
    // Types text at pos as the user does (one key at a time into the editor).
    void typeAt(int pos, const QString& text)
    {
        SourceEditor* editor = form.editor();
        editor->setFocus();
        editor->setCaretPosition(pos);
        // Each character reaches the editor as its own key event, one change per character as a
        // user's typing makes, rather than as one text replacement.
        QTest::keyClicks(editor->scintilla(), text);
    }

    // This is a reference into the binary's single window, so state left on it, such as the
    // modified flag, carries into later tests.
    TMainForm& form = *sharedForm().form;
    SideBySide* side = nullptr;
};

// Builds a page long enough to scroll: a first paragraph and 120 more with ids p0 to p119. Each
// holds non-ASCII text and an entity, so the text must survive UTF-8 both ways.
QByteArray longPage()
{
    QByteArray html = "<!DOCTYPE html><html><head><title>Long</title></head><body>\n<p id=\"first\">Anfang</p>\n";
    for (int i = 0; i < 120; ++i)
        html += "<p id=\"p" + QByteArray::number(i) + "\">Absatz " + QByteArray::number(i) + " – Grüße &amp; mehr</p>\n";
    return html + "</body></html>\n";
}

}  // namespace

TEST_F(SideBySideTest, SplitsTheEditorViewAndComesBackAfterTheBrowserView)
{
    openSplit("split.html", "<html><body><p id=a>Hallo</p></body></html>");
    QSplitter* splitter = side->splitter();
    ASSERT_TRUE(splitter);
    // Widget 0 of the splitter is the editor, so the page comes after it; whether beside or below
    // depends on the split setting checked in the settings test.
    EXPECT_EQ(splitter->widget(0), form.editor());
    EXPECT_TRUE(side->pane()->view()->isVisible());
    EXPECT_TRUE(form.action(QStringLiteral("ToolButtonSideBySide"))->isChecked());
    EXPECT_EQ(form.action(QStringLiteral("SideBySide1"))->shortcut(), QKeySequence(Qt::Key_F12));
    toBrowserView();
    EXPECT_FALSE(side->pane()->view()->isVisible());
    // Index 0 of the form's pages is the view holding the editor. Returning to it shows the page
    // again without touching the split.
    form.pages()->setCurrentIndex(0);
    EXPECT_TRUE(side->pane()->view()->isVisible());
    form.action(QStringLiteral("ToolButtonSideBySide"))->trigger();
    EXPECT_FALSE(side->isOn());
    EXPECT_FALSE(form.action(QStringLiteral("SideBySide1"))->isChecked());
    EXPECT_FALSE(side->pane()->view()->isVisible());
}

TEST_F(SideBySideTest, TypedTextAppearsAfterThePauseAtTheSameElement)
{
    const QByteArray html = longPage();
    openSplit("long.html", html);
    // The page scrolled so that paragraph 60 is at its top.
    onPage("document.getElementById('p60').scrollIntoView()");
    ASSERT_TRUE(waitUntil([&] { return onPage("window.scrollY").toInt() > 0; }));
    const int before = onPage("window.scrollY").toInt();
    // A new paragraph above it.
    const QString text = QString::fromUtf8(html);
    // Typing at the offset of the first paragraph's start tag puts the heading above every
    // paragraph, so everything below moves down by its height.
    typeAt(int(text.indexOf(QStringLiteral("<p id=\"first\">"))), QStringLiteral("<h1>Neu oben drauf</h1>"));
    waitShown(form.editor()->text());
    EXPECT_TRUE(onPage("document.body.innerText").toString().contains(QStringLiteral("Neu oben drauf")));
    // Paragraph 60 stays at the top of the view: the page scrolled down by the heading.
    EXPECT_NEAR(onPage("document.getElementById('p60').getBoundingClientRect().top").toDouble(), 0.0, 2.0);
    EXPECT_GT(onPage("window.scrollY").toInt(), before);
}

TEST_F(SideBySideTest, NothingIsWrittenToTheFileWhileTyping)
{
    const QByteArray html = "<html><body><p id=a>Text</p></body></html>";
    openSplit("untouched.html", html);
    const QString path = form.document().fileName();
    struct stat before {};
    // The file's inode is taken before typing. An unchanged inode and unchanged bytes afterwards
    // together show the file was neither replaced nor rewritten.
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    for (const char* word : {"eins ", "zwei ", "drei "}) {
        // Each word goes in at the original offset of Text, so it lands before the previous one:
        // after eins, zwei and drei the body reads drei zwei eins Text.
        typeAt(int(QString::fromUtf8(html).indexOf(QStringLiteral("Text"))), QString::fromUtf8(word));
        waitShown(form.editor()->text());
    }
    EXPECT_TRUE(onPage("document.body.innerText").toString().contains(QStringLiteral("drei zwei eins Text")));
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), html);
    EXPECT_TRUE(form.editor()->modified());
    // Cleared so the shared form does not carry unsaved changes, and the question they bring, into
    // the next test.
    form.editor()->setModified(false);
}

TEST_F(SideBySideTest, ARedirectingPageStaysTheDocument)
{
    sharedForm().pages.write("elsewhere.html", "<html><body><p>Elsewhere</p></body></html>");
    openSplit("redirect.html",
              "<html><head><meta http-equiv=\"refresh\" content=\"0; url=elsewhere.html\">"
              "<script>setTimeout(function () { location.href = 'elsewhere.html'; }, 50);</script></head>"
              "<body><p id=a>Here</p></body></html>");
    // 1.5 s gives both the zero-second refresh and the 50 ms script time to fire. The page must
    // still show Here, and the document must stay redirect.html.
    pause(1500);
    EXPECT_EQ(onPage("document.body.innerText").toString().trimmed(), QStringLiteral("Here"));
    EXPECT_TRUE(form.document().fileName().endsWith(QStringLiteral("redirect.html")));
}

TEST_F(SideBySideTest, ALinkClickedOnThePageAsksBeforeTheDocumentChanges)
{
    sharedForm().pages.write("target.html", "<html><body><p>Target</p></body></html>");
    openSplit("linking.html", "<html><body><p><a id=go href=\"target.html\">go</a></p></body></html>");
    // Unsaved changes: the question comes, and No keeps the document.
    typeAt(0, QStringLiteral(" "));
    waitShown(form.editor()->text());
    ScriptedPrompts& prompts = *sharedForm().prompts;
    prompts.answers.push_back(Prompts::Answer::Cancel);
    clickElement(page(), QStringLiteral("go"));
    ASSERT_TRUE(waitUntil([&] { return !prompts.messages().isEmpty(); }));
    // A short pause after the question, so that a navigation which went ahead anyway would show in
    // the file name or the page address.
    pause(300);
    EXPECT_TRUE(form.document().fileName().endsWith(QStringLiteral("linking.html")));
    EXPECT_EQ(onPage("location.href").toString(), QUrl::fromLocalFile(form.document().fileName()).toString());
    // Saved: the link makes the target the document.
    form.editor()->setModified(false);
    clickElement(page(), QStringLiteral("go"));
    ASSERT_TRUE(waitUntil([&] { return form.document().fileName().endsWith(QStringLiteral("target.html")); }));
}

namespace {

struct PlaceCase {
    const char* name;
    const char* html;
    const char* id;  // the element the caret rests in and the click hits
};

// Each case tests one way the source and the engine's tree can differ: a table with an implied
// tbody, PHP code the engine reads as comments, comments before html with one holding an html tag,
// and a start tag far out on one long line.
const PlaceCase kPlaces[] = {
    {"table.html",
     "<!DOCTYPE html><html><body><h1>Tabelle</h1><table border=1><tr><td>a</td><td>b</td></tr>"
     "<tr><td>c</td><td id=\"target\">Zelle d</td></tr></table></body></html>",
     "target"},
    {"page.php",
     "<html><body><?php if ($x > 1) { echo '<p>'; } ?>\n<p>Vorher</p>\n"
     "<div><?= $title ?><span id=\"target\">Ziel <?php echo $name; ?></span></div></body></html>",
     "target"},
    {"comments.html",
     "<!-- Kopf -->\n<!-- noch einer: <html> -->\n<!DOCTYPE html>\n<html><head><title>K</title></head>"
     "<body><ul><li>eins</li><li id=\"target\">zwei</li></ul></body></html>",
     "target"},
    // One long line, as minified pages have: the start tag far to the right.
    {"oneline.html",
     "<html><body><p>Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut "
     "labore et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation ullamco laboris nisi ut "
     "aliquip ex ea commodo consequat. Duis aute irure dolor in reprehenderit in voluptate velit esse cillum dolore "
     "eu fugiat nulla pariatur.</p><p>Zweiter Absatz mit <b>fett</b> und <span id=\"target\">Ziel</span>.</p>"
     "</body></html>",
     "target"},
};

}  // namespace

TEST_F(SideBySideTest, CaretShowsItsElementAndAClickFindsTheStartTag)
{
    for (const PlaceCase& c : kPlaces) {
        SCOPED_TRACE(c.name);
        openSplit(QString::fromUtf8(c.name), c.html);
        const QString text = QString::fromUtf8(c.html);
        // startTag is the offset of the last < before id="target", which in each case is the
        // target element's own start tag.
        const int startTag = int(text.lastIndexOf(QLatin1Char('<'), text.indexOf(QStringLiteral("id=\"target\""))));
        // Caret into the element's text: the page outlines that element.
        SourceEditor* editor = form.editor();
        // Two past the tag's closing >, so the caret sits after the first character of the
        // element's text; in the table case that is between the Z and the e of Zelle.
        editor->setCaretPosition(int(text.indexOf(QLatin1Char('>'), startTag)) + 2);
        QWidget* outline = side->pane()->view()->findChild<QWidget*>(QStringLiteral("PreviewOutline"));
        ASSERT_TRUE(outline);
        ASSERT_TRUE(waitUntil([&] { return outline->isVisible(); }, 3000));
        const QVariantList box = onPage(QStringLiteral("(function(){var r=document.getElementById('target')"
                                                       ".getBoundingClientRect();return [r.left,r.top,r.width,r.height];})()"))
                                     .toList();
        ASSERT_EQ(box.size(), 4);
        // The expected box is the element's rectangle rounded out to whole pixels and grown by 3
        // px on each side. Centres are compared within 3 px, so the outline's exact margin does
        // not matter.
        const QRect expected = QRectF(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(), box[3].toDouble())
                                   .toAlignedRect()
                                   .adjusted(-3, -3, 3, 3);
        EXPECT_LE((outline->geometry().center() - expected.center()).manhattanLength(), 3);
        // A click on the element: the caret goes to its start tag.
        editor->setCaretPosition(0);
        clickElement(page(), QStringLiteral("target"));
        EXPECT_TRUE(waitUntil([&] { return editor->caretPosition() == startTag; }, 3000))
            << editor->caretPosition() << " != " << startTag;
        // The start tag is in sight, also on a long line.
        QsciScintilla* sci = editor->scintilla();
        // SCI_POINTXFROMPOSITION gives the caret's x in the viewport. A value between 0 and three
        // quarters of the width means the editor scrolled sideways to the tag, which the one-line
        // case needs.
        const long x = sci->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL,
                                          sci->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, sci->viewport()->width() * 3 / 4);
    }
}

TEST_F(SideBySideTest, TheSettingsDialogSetsThePauseAndTheSplit)
{
    openSplit("choices.html", "<html><body><p id=a>Text</p></body></html>");
    side->setDelay(1000);
    bool ran = false;
    // The zero-delay timer fires inside the dialog's modal loop, which the trigger below enters
    // and leaves only once the dialog closes.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<TFormSetup*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        ran = true;
        // The pause chosen on the page's menu is the dialog's too.
        EXPECT_EQ(dlg->ComboPreviewDelay->currentData().toInt(), 1000);
        EXPECT_EQ(dlg->ComboPreviewSplit->currentIndex(), 0);
        // The delay entry whose data is 0 and split index 1 are chosen, then BitBtn1 applies them.
        // reject runs only if the dialog stayed open, so that the trigger can return.
        dlg->ComboPreviewDelay->setCurrentIndex(dlg->ComboPreviewDelay->findData(0));
        dlg->ComboPreviewSplit->setCurrentIndex(1);
        dlg->BitBtn1->click();
        if (dlg->isVisible()) dlg->reject();
    });
    form.action(QStringLiteral("Settings2"))->trigger();
    ASSERT_TRUE(ran);
    // Applied at once: the page below the source, following on saving only.
    EXPECT_EQ(side->delayMs(), 0);
    EXPECT_EQ(side->splitter()->orientation(), Qt::Vertical);
    // A positive y for the second widget shows the page really sits below the editor, not only
    // that the orientation flag changed.
    EXPECT_GT(side->splitter()->widget(1)->y(), 0);
    typeAt(0, QStringLiteral(" "));
    // With a delay of 0 the page does not follow typing; 600 ms is twice the usual pause, long
    // enough that a refresh would have happened.
    pause(600);
    EXPECT_NE(side->pane()->shownText(), form.editor()->text());
    const preview::PreviewSettings kept = preview::readPreviewSettings(dataFolderPath());
    EXPECT_EQ(kept.delayMs, 0);
    EXPECT_TRUE(kept.below);

    // Writing the choices and asking for a reload shows the pane takes file changes without the
    // dialog: 300 ms and side by side again, which are the fixture's defaults.
    preview::writePreviewChoices(dataFolderPath(), 300, false);
    emit form.workbench().loadSettingsRequested();
    EXPECT_EQ(side->splitter()->orientation(), Qt::Horizontal);
    EXPECT_EQ(side->delayMs(), 300);
    form.editor()->setModified(false);
}

TEST_F(SideBySideTest, PrintZoomAndTextOfTheWindowActOnThePageWithTheFocus)
{
    openSplit("commands.html", "<html><body><p id=a>Seitentext zum Kopieren</p></body></html>");
    form.activateWindow();
    // Waiting for the window to become active lets focus changes register, and the pageHasFocus
    // checks depend on them.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QAction* printPreview = form.action(QStringLiteral("Printpreview1"));
    QMenu* browserMenu = form.menu(QStringLiteral("Browser1"));
    ASSERT_TRUE(printPreview && browserMenu);
    EXPECT_FALSE(printPreview->isEnabled());

    side->pane()->view()->setFocus();
    ASSERT_TRUE(waitUntil([&] { return side->pageHasFocus(); }, 3000));
    // Reachable while the page has the focus.
    EXPECT_TRUE(printPreview->isEnabled());
    EXPECT_TRUE(browserMenu->menuAction()->isEnabled());

    const double zoom = page().zoom();
    form.action(QStringLiteral("Zoom1"))->trigger();
    EXPECT_GT(page().zoom(), zoom);
    form.action(QStringLiteral("ZoomOut1"))->trigger();
    EXPECT_DOUBLE_EQ(page().zoom(), zoom);

    QApplication::clipboard()->clear();
    form.action(QStringLiteral("GetText1"))->trigger();
    EXPECT_EQ(QApplication::clipboard()->text().trimmed(), QStringLiteral("Seitentext zum Kopieren"));
    // Not refused as a Browser-view command.
    EXPECT_TRUE(sharedForm().prompts->messages().isEmpty());

    int asked = 0;
    // askPrinter is replaced by a counter that declines, so printing asks exactly once and no
    // print dialog or job follows.
    side->askPrinter = [&](QPrinter&) {
        ++asked;
        return false;
    };
    form.action(QStringLiteral("FilePrintItem"))->trigger();
    EXPECT_EQ(asked, 1);

    // Back in the editor: the commands are the Editor view's again.
    form.editor()->setFocus();
    ASSERT_TRUE(waitUntil([&] { return !side->pageHasFocus(); }, 3000));
    EXPECT_FALSE(printPreview->isEnabled());
    EXPECT_FALSE(browserMenu->menuAction()->isEnabled());
    EXPECT_FALSE(form.workbench().takenByFocus(Act::FilePrintItem));
    side->askPrinter = nullptr;
}
