// The editing commands run through the main window and its SourceEditor. The texts
// carry non-ASCII characters around the selection, so a mix-up of Scintilla's byte
// positions with text positions shows.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QCheckBox>
#include <QTest>
#include <QTimer>

#include <Qsci/qsciscintilla.h>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QPushButton>

#include "workbench/source_editor.h"
#include "commands/completion_list.h"
#include "commands/find_commands.h"
#include "commands/find_dialogs.h"
#include "support/qt_printers.h"
#include "support/fake_designer_host.h"
#include "support/form_fixture.h"

namespace {

// Fixture for the command tests. start() switches the form to English, so the compared message
// texts are English, and then clears the prompts that were recorded while starting.
class Commands : public FormFixture {
protected:
    TMainForm& start()
    {
        TMainForm& f = makeForm();
        f.Englisch1Click();
        prompts->clear();
        return f;
    }
    SourceEditor& ed() { return *form->editor(); }
    // Fails the test if the action is missing or disabled, so that a command which silently does
    // nothing cannot pass.
    void trigger(const char* name)
    {
        QAction* a = form->action(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    // Loads text and selects the first occurrence of what.
    void load(const QString& text, const QString& what = QString())
    {
        ed().loadText(text);
        // The selection is given as an index and length in QString (UTF-16) units. In "äöü Grüße…"
        // that is start 4 and length 5, while in Scintilla's UTF-8 bytes "Grüße" starts at byte 7,
        // since each umlaut takes two bytes.
        if (!what.isEmpty()) ed().setSelection(int(text.indexOf(what)), int(what.size()));
    }
};

}  // namespace

TEST_F(Commands, WrapsTheSelectionAsOneUndoStep)
{
    start();
    // Umlauts, € (three UTF-8 bytes) and CRLF surround the selection. Each case reloads, selects
    // "Grüße", triggers and checks the result, then makes one undo that must restore the whole
    // text, which proves the command is a single undo step. ToolButtonBR and ToolButtonLine1
    // insert after the selection instead of wrapping it.
    const QString text = QStringLiteral("äöü Grüße wörld €\r\nzweite Zeile");
    struct Case {
        const char* action;
        const char* expected;
    } cases[] = {
        {"BoldButton", "äöü <b>Grüße</b> wörld €\r\nzweite Zeile"},
        {"ToolButton7", "äöü <strike>Grüße</strike> wörld €\r\nzweite Zeile"},
        {"CenterAlign", "äöü <div align=\"center\">Grüße</div> wörld €\r\nzweite Zeile"},
        {"h3", "äöü <h3>Grüße</h3> wörld €\r\nzweite Zeile"},
        {"ToolButtonBR", "äöü Grüße<br /> wörld €\r\nzweite Zeile"},
        {"ToolButtonLine1", "äöü Grüße&nbsp; wörld €\r\nzweite Zeile"},
    };
    for (const Case& c : cases) {
        load(text, QStringLiteral("Grüße"));
        trigger(c.action);
        EXPECT_EQ(ed().text(), QString::fromUtf8(c.expected)) << c.action;
        EXPECT_TRUE(ed().modified()) << c.action;
        ed().undo();
        EXPECT_EQ(ed().text(), text) << c.action;
    }
    // Nothing selected: the empty pair at the caret; twice on the same text nests.
    load(QStringLiteral("ä€"));
    // Position 1 is between ä and €, so bold1 inserts an empty pair there.
    ed().setCaretPosition(1);
    trigger("bold1");
    EXPECT_EQ(ed().text(), QStringLiteral("ä<b></b>€"));
    load(QStringLiteral("ä x €"), QStringLiteral("x"));
    trigger("bold1");
    // After bold1 the text is "ä <b>x</b> €". Start 2 with length 8 covers "<b>x</b>", so
    // BoldButton wraps it again and nests the tags.
    ed().setSelection(2, 8);
    trigger("BoldButton");
    EXPECT_EQ(ed().text(), QStringLiteral("ä <b><b>x</b></b> €"));
}

TEST_F(Commands, ListToggleAndOutdentThroughTheEditor)
{
    start();
    // Each selected line becomes an li item inside a disc list. The expected text keeps a space
    // after "two".
    load(QStringLiteral("ä\r\none\r\ntwo\r\nö"), QStringLiteral("one\r\ntwo"));
    trigger("BulletsButton");
    EXPECT_EQ(ed().text(), QStringLiteral("ä\r\n<ul type=\"disc\">\r\n<li>one</li>\r\n<li>two </li>\r\n</ul>\r\nö"));
    // Start 3 skips the leading "ä\r\n", and length minus 6 also leaves out the trailing "\r\nö",
    // so exactly the list from <ul to </ul> is selected.
    ed().setSelection(3, ed().length() - 6);
    trigger("OrderedList1");  // the first tag decides: the unordered list goes
    EXPECT_EQ(ed().text(), QStringLiteral("ä\r\n\r\none\r\ntwo \r\n\r\nö"));

    // Outdent on a selected blockquote removes the tags and the line breaks inside, leaving the
    // quoted text on the line between ß and €.
    load(QStringLiteral("ß <blockquote>\r\n  Zitat\r\n</blockquote> €"), QStringLiteral("<blockquote>\r\n  Zitat\r\n</blockquote>"));
    trigger("ToolButton14");
    EXPECT_EQ(ed().text(), QStringLiteral("ß  Zitat €"));
}

TEST_F(Commands, ColourCommand)
{
    start();
    load(QStringLiteral("ä red ö"), QStringLiteral("red"));
    // prompts->colors feeds the colour picker. Red replaces the selection with "#FF0000", and
    // std::nullopt stands for a cancelled picker, so the second command leaves the text as it is.
    prompts->colors.push_back(QColor(255, 0, 0));
    trigger("Color1");
    EXPECT_EQ(ed().text(), QStringLiteral("ä #FF0000 ö"));
    prompts->colors.push_back(std::nullopt);
    trigger("ToolButtonColor1");
    EXPECT_EQ(ed().text(), QStringLiteral("ä #FF0000 ö"));
}

TEST_F(Commands, TransformationsOfTheWholeText)
{
    start();
    const QString page = QStringLiteral("<html><head>\r\n<script>\r\nx\r\n</script>\r\n</head><body>Größe\r\nSilben-trennung\r\n"
                                        "<script>\r\ny\r\n</script></body>");
    load(page);
    // Line feeds go from the body text, while the scripts keep theirs. The command saves the two
    // scripts first and restores them afterwards, which the message and the cleared ScriptsSaved
    // flag both show. One undo brings back the whole page.
    trigger("NoLineFeed1");
    EXPECT_EQ(ed().text(), QStringLiteral("<html><head>\r\n<script>\r\nx\r\n</script>\r\n</head><body>GrößeSilben-trennung"
                                          "<script>\r\ny\r\n</script></body>"));
    EXPECT_EQ(prompts->messages(), QStringList({"2 scripts saved."}));
    EXPECT_FALSE(form->document().scripts().ScriptsSaved);
    ed().undo();
    EXPECT_EQ(ed().text(), page);

    prompts->clear();
    // Joining "Silben-trennung" is reported as one hyphenation. Replace3 then turns ö and ß into
    // named entities.
    trigger("RemoveHyphenation1");
    EXPECT_TRUE(ed().text().contains(QStringLiteral("Silbentrennung")));
    EXPECT_EQ(prompts->messages(), QStringList({"1 x hyphenation deleted."}));
    trigger("Replace3");
    EXPECT_TRUE(ed().text().contains(QStringLiteral("Gr&ouml;&szlig;e")));

    load(QStringLiteral("ÄBC ä"), QStringLiteral("ÄBC"));
    // On "ÄBC" the command gives "Äbc": the first letter stays upper case and the rest are
    // lowered. The ä outside the selection is untouched.
    trigger("UppertoLower1");
    EXPECT_EQ(ed().text(), QStringLiteral("Äbc ä"));

    load(QStringLiteral("ü ä ö"), QStringLiteral("ä"));
    // The selected ä becomes its code point as a decimal numeric entity. A second run with nothing
    // selected shows exactly one confirmation prompt.
    trigger("MakeEntitie1");
    EXPECT_EQ(ed().text(), QStringLiteral("ü &#228; ö"));
    prompts->clear();
    trigger("MakeEntitie1");  // nothing selected now
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown[0].icon, Prompts::Icon::Confirmation);
}

TEST_F(Commands, ScriptStoreCommands)
{
    start();
    const QString page = QStringLiteral("<head>ä<script>a</script></head><body>ö<script>b</script></body>");
    load(page);
    // Each script element becomes a comment placeholder numbered in document order, here 0 in the
    // head and 1 in the body. The command sets ScriptsSaved and marks the document modified.
    trigger("Scriptesichern1");
    EXPECT_EQ(ed().text(), QStringLiteral("<head>ä<!--DocScript0--></head><body>ö<!--DocScript1--></body>"));
    EXPECT_TRUE(form->document().scripts().ScriptsSaved);
    EXPECT_TRUE(ed().modified());
    // A second save only reports that the scripts are already saved. Restoring puts the page back
    // and clears the flag. A restore with an empty store shows nothing at all.
    trigger("Scriptesichern1");
    EXPECT_EQ(prompts->messages(), QStringList({"2 scripts saved.", "Scripts already saved!"}));
    trigger("Scriptewiederherstellen1");
    EXPECT_EQ(ed().text(), page);
    EXPECT_FALSE(form->document().scripts().ScriptsSaved);
    EXPECT_EQ(prompts->messages().last(), "Scripts restored.");
    prompts->clear();
    trigger("Scriptewiederherstellen1");  // empty store: nothing shown
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(Commands, FindNextReachesEveryHitAndWraps)
{
    start();
    auto* find = form->findChild<FindCommands*>();
    ASSERT_NE(find, nullptr);
    load(QStringLiteral("ßababab"));
    QApplication::clipboard()->setText(QStringLiteral("ab"));
    // Find1 takes the clipboard text as the search text.
    trigger("Find1");
    ASSERT_NE(find->findDialog(), nullptr);
    EXPECT_EQ(find->findDialog()->findText(), "ab");
    find->findDialog()->ButtonFindNext->click();
    // In "ßababab" the hits start at 1, 3 and 5 in text positions, because ß counts as one
    // character even though it is two bytes. After 5 the search wraps to 1, so the five recorded
    // starts are 1, 3, 5, 1, 3.
    std::vector<int> starts{ed().selStart()};
    for (int i = 0; i < 4; ++i) {
        trigger("Findnext1");
        starts.push_back(ed().selStart());
        EXPECT_EQ(ed().selText(), "ab");
    }
    EXPECT_EQ(starts, (std::vector<int>{1, 3, 5, 1, 3}));

    // Setting LastFindText directly makes Findnext1 search for a string that is absent, and it
    // reports this once.
    find->searchState().LastFindText = QStringLiteral("zz");
    prompts->clear();
    trigger("Findnext1");
    EXPECT_EQ(prompts->messages(), QStringList({"Search string not found."}));
}

TEST_F(Commands, EnterInTheFindBoxesSearchesOnce)
{
    start();
    auto* find = form->findChild<FindCommands*>();
    load(QStringLiteral("ßab ab ab"));
    QApplication::clipboard()->setText(QStringLiteral("ab"));
    trigger("Find1");
    QLineEdit* box = find->findDialog()->EditFind;
    std::vector<int> starts;
    // Hits in "ßab ab ab" start at 1, 4 and 7. Each Return must advance by exactly one hit, and at
    // the end no "not found" message may appear.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(box, Qt::Key_Return);
        starts.push_back(ed().selStart());
    }
    EXPECT_EQ(starts, (std::vector<int>{1, 4, 7}));
    EXPECT_TRUE(prompts->shown.isEmpty());

    // One hit: selected, and no "not found" behind it.
    load(QStringLiteral("ä xy"));
    QApplication::clipboard()->setText(QStringLiteral("xy"));
    trigger("Find1");
    QTest::keyClick(box, Qt::Key_Enter);
    EXPECT_EQ(ed().selText(), "xy");
    EXPECT_TRUE(prompts->shown.isEmpty());

    // Replace: Enter in either box finds the next hit once; Replace then acts on it.
    load(QStringLiteral("ßab ab ab"));
    QApplication::clipboard()->setText(QStringLiteral("ab"));
    trigger("Replace1");
    TReplaceDialog* dlg = find->replaceDialog();
    dlg->setReplaceText(QStringLiteral("ü"));
    // Return in EditFind finds the hit at 1, and Return in EditReplace moves on to the hit at 4.
    // Replace then acts on that selected hit, so only the middle "ab" becomes ü.
    QTest::keyClick(dlg->EditFind, Qt::Key_Return);
    EXPECT_EQ(ed().selStart(), 1);
    QTest::keyClick(dlg->EditReplace, Qt::Key_Return);
    EXPECT_EQ(ed().selStart(), 4);
    dlg->ButtonReplace->click();
    EXPECT_EQ(ed().text(), QStringLiteral("ßab ü ab"));
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(Commands, BrowserMenuStaysUsableAfterReplaceAndGoToLine)
{
    start();
    QMenu* browser = form->menu(QStringLiteral("Browser1"));
    ASSERT_NE(browser, nullptr);
    load(QStringLiteral("ä\r\nö"));
    // GoToLine1 reads its line number from the queued input "2" before Replace1 opens its dialog.
    prompts->inputs.push_back(QStringLiteral("2"));
    trigger("GoToLine1");
    trigger("Replace1");
    // The menu bar entry is off in the Editor view; the menu itself stays enabled, so
    // the view switch that enables the entry again makes the menu usable.
    EXPECT_FALSE(browser->menuAction()->isEnabled());
    EXPECT_TRUE(browser->isEnabled());
    browser->menuAction()->setEnabled(true);
    browser->popup(QPoint(0, 0));
    EXPECT_TRUE(browser->isVisible());
    browser->close();
}

TEST_F(Commands, ReplaceAndReplaceAll)
{
    start();
    auto* find = form->findChild<FindCommands*>();
    // With match case on, only lower-case a changes: "Aa" becomes "Ab" and "aA" becomes "bA". With
    // it off, A changes too, but Ä and ä are other letters and stay. One undo reverts the whole
    // Replace All.
    load(QStringLiteral("Ää Aa aA"));
    QApplication::clipboard()->setText(QStringLiteral("a"));
    trigger("Replace1");
    EXPECT_TRUE(ed().modified());  // opening the dialog marks the document
    TReplaceDialog* dlg = find->replaceDialog();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->findText(), "a");
    dlg->setReplaceText(QStringLiteral("b"));
    dlg->CheckMatchCase->setChecked(true);
    dlg->ButtonReplaceAll->click();
    EXPECT_EQ(ed().text(), QStringLiteral("Ää Ab bA"));
    dlg->CheckMatchCase->setChecked(false);
    dlg->ButtonReplaceAll->click();
    EXPECT_EQ(ed().text(), QStringLiteral("Ää bb bb"));
    ed().undo();
    EXPECT_EQ(ed().text(), QStringLiteral("Ää Ab bA"));

    ed().setCaretPosition(0);
    // Searching "bA" from position 0 in "Ää Ab bA" finds index 6, because "Ab" at 3 is not a
    // match. Replace puts ü in its place.
    dlg->setFindText(QStringLiteral("bA"));
    dlg->ButtonFindNext->click();
    EXPECT_EQ(ed().selStart(), 6);
    dlg->setReplaceText(QStringLiteral("ü"));
    dlg->ButtonReplace->click();
    EXPECT_EQ(ed().text(), QStringLiteral("Ää Ab ü"));
}

TEST_F(Commands, GoToLineClampsAndRejectsText)
{
    start();
    QStringList lines;
    for (int i = 1; i <= 20; ++i) lines << QStringLiteral("Zeile %1 ä").arg(i);
    load(lines.join(QStringLiteral("\r\n")));
    prompts->inputs.push_back(QStringLiteral("9999"));
    trigger("GoToLine1");
    EXPECT_EQ(ed().caretLine(), 19);
    EXPECT_EQ(ed().caretColumn(), 0);
    prompts->inputs.push_back(QStringLiteral("0"));
    trigger("GoToLine1");
    EXPECT_EQ(ed().caretLine(), 0);
    prompts->clear();
    prompts->inputs.push_back(QStringLiteral("abc"));
    prompts->inputs.push_back(std::nullopt);
    trigger("GoToLine1");
    trigger("GoToLine1");
    EXPECT_EQ(prompts->messages(), QStringList({"Invalid input!", "Invalid input!"}));
    EXPECT_EQ(prompts->shown[0].caption, "GoTo");
}

TEST_F(Commands, BookmarksAndGutterClicks)
{
    start();
    auto* find = form->findChild<FindCommands*>();
    load(QStringLiteral("ä\r\nö\r\nü\r\nß\r\n€\r\nx"));
    // Bookmark n counts as checked only when both of its menu actions, suffixes 1 and 2, are
    // checked.
    auto checked = [this](int n) {
        return form->action(QStringLiteral("Lesezeichen%1%2").arg(n).arg(1))->isChecked()
            && form->action(QStringLiteral("Lesezeichen%1%2").arg(n).arg(2))->isChecked();
    };
    ed().setCaretLineColumn(1, 0);
    trigger("Lesezeichen31");
    ed().setCaretLineColumn(4, 0);
    trigger("Lesezeichen31");
    EXPECT_EQ(ed().bookmarkLine(3), 4);
    EXPECT_TRUE(checked(3));
    ed().setCaretLineColumn(0, 0);
    trigger("Lesezeichen32");
    EXPECT_EQ(ed().caretLine(), 4);
    EXPECT_TRUE(checked(3));  // going to a bookmark does not toggle its item

    // A gutter click on a bookmarked line removes that bookmark. A click on a free line takes the
    // lowest unused number: 0 and 1 are set and 3 was just freed, so it gets 2.
    find->SynMemo1GutterClick(4);  // the line with bookmark 3: removed
    EXPECT_EQ(ed().bookmarkLine(3), -1);
    EXPECT_FALSE(checked(3));
    ed().setCaretLineColumn(0, 0);
    trigger("Lesezeichen01");
    ed().setCaretLineColumn(1, 0);
    trigger("Lesezeichen11");
    find->SynMemo1GutterClick(2);  // elsewhere: the lowest free number
    EXPECT_EQ(ed().bookmarkLine(2), 2);
    EXPECT_TRUE(checked(2));

    // Clearing resets all ten bookmarks to -1 and unchecks every item.
    trigger("AlleLesezeichenlschen1");
    for (int n = 0; n < 10; ++n) {
        EXPECT_EQ(ed().bookmarkLine(n), -1);
        EXPECT_FALSE(checked(n));
    }
}

TEST_F(Commands, ClipboardAndUndo)
{
    start();
    load(QStringLiteral("ä Wort ö"), QStringLiteral("Wort"));
    // Cutting "Wort" leaves two spaces and puts the word on the clipboard. It is pasted back at
    // position 2, and undo takes back only the paste.
    trigger("EditCutItem");
    EXPECT_EQ(ed().text(), QStringLiteral("ä  ö"));
    EXPECT_EQ(QApplication::clipboard()->text(), "Wort");
    ed().setCaretPosition(2);
    trigger("EditPasteItem");
    EXPECT_EQ(ed().text(), QStringLiteral("ä Wort ö"));
    trigger("EditUndoItem");
    EXPECT_EQ(ed().text(), QStringLiteral("ä  ö"));
    trigger("Selectall1");
    EXPECT_EQ(ed().selText(), QStringLiteral("ä  ö"));
}

TEST_F(Commands, CompletionReplacesTheTypedWord)
{
    start();
    auto* list = form->findChild<TCompletionList*>();
    ASSERT_NE(list, nullptr);
    // Matches are the items starting with the prefix, in sorted order. An empty prefix returns all
    // 52 items.
    EXPECT_EQ(TCompletionList::matchingItems(QStringLiteral("<b")),
              QStringList({"<b>", "<bgsound>", "<blockquote>", "<body>", "<br>", "<button>"}));
    EXPECT_EQ(TCompletionList::matchingItems(QString()).size(), 52);
    load(QStringLiteral("ä <p>ö <B"));
    ed().setCaretPosition(ed().length());
    // typedWord finds the typed "<B" before the caret. Completing with "<br>" replaces it with the
    // self-closing "<br />".
    EXPECT_EQ(list->typedWord().text, "<B");
    EXPECT_TRUE(list->showList());
    list->complete(QStringLiteral("<br>"));
    EXPECT_EQ(ed().text(), QStringLiteral("ä <p>ö <br />"));

    // Typing "<" opens the list after the delay.
    load(QStringLiteral("ä "));
    ed().setCaretPosition(ed().length());
    QWidget* sci = ed().scintilla();
    sci->setFocus();
    QTest::keyClicks(sci, QStringLiteral("<"));
    // Typing "<" does not open the list at once. It starts a 500 ms timer, and the wait below
    // allows up to two seconds for the list to appear.
    EXPECT_TRUE(list->timer()->isActive());
    EXPECT_EQ(list->timer()->interval(), 500);

    // The open list narrows as letters follow and completes the narrowed choice.
    auto* qsci = qobject_cast<QsciScintilla*>(sci);
    ASSERT_TRUE(QTest::qWaitFor([qsci] { return qsci->isListActive(); }, 2000));
    for (const char* letter : {"b", "l"}) {
        QTest::keyClicks(sci, QString::fromLatin1(letter));
        QApplication::processEvents();
        ASSERT_TRUE(qsci->isListActive()) << letter;
    }
    QTest::keyClick(sci, Qt::Key_Return);
    // Return completes the narrowed choice and also inserts the closing tag, leaving the caret's
    // text as an empty blockquote pair.
    EXPECT_EQ(ed().text(), QStringLiteral("ä <blockquote></blockquote>"));
    // A letter no item follows closes the list.
    QTest::keyClicks(sci, QStringLiteral(" <"));
    list->showList();
    QTest::keyClicks(sci, QStringLiteral("q"));
    QApplication::processEvents();
    EXPECT_FALSE(qsci->isListActive());
}

TEST_F(Commands, BrowserViewAnswersWithWarningsAndLeavesTheSourceAlone)
{
    start();
    const QString text = QStringLiteral("<head><script>x</script></head>ä");
    // The script in the head lets the test check that no script command stored anything while in
    // the browser view.
    load(text, QStringLiteral("ä"));
    {
        // Only the page index: the view switch itself belongs to the designer.
        QSignalBlocker block(form->pages());
        form->setActiveView(1);
    }
    struct Case {
        const char* action;
        Prompts::Icon icon;  // None: nothing shown
    } cases[] = {
        {"Color1", Prompts::Icon::Warning},          {"NoLineFeed1", Prompts::Icon::Warning},
        {"InsertLineFeeds1", Prompts::Icon::Warning}, {"RemoveHyphenation1", Prompts::Icon::Warning},
        {"Replace3", Prompts::Icon::Warning},        {"MakeEntitie1", Prompts::Icon::Warning},
        {"MakeStringVariable1", Prompts::Icon::Warning}, {"Scriptesichern1", Prompts::Icon::Warning},
        {"Scriptewiederherstellen1", Prompts::Icon::Warning}, {"GoToLine1", Prompts::Icon::Warning},
        {"Script1", Prompts::Icon::Information},     {"Replace1", Prompts::Icon::Information},
        {"Kommentar1", Prompts::Icon::None},         {"Kommentarentfernen1", Prompts::Icon::None},
        {"BoldButton", Prompts::Icon::None},         {"h1", Prompts::Icon::None},
        {"BulletsButton", Prompts::Icon::None},      {"ToolButtonLine1", Prompts::Icon::None},
        {"Horizontalline1", Prompts::Icon::None},
    };
    // Each command either warns, informs or shows nothing, depending on its case. The warning and
    // information prompts have the same text. In every case the source text stays unchanged.
    for (const Case& c : cases) {
        prompts->clear();
        trigger(c.action);
        if (c.icon == Prompts::Icon::None) {
            EXPECT_TRUE(prompts->shown.isEmpty()) << c.action;
        } else {
            ASSERT_EQ(prompts->shown.size(), 1) << c.action;
            EXPECT_EQ(prompts->shown[0].text, "Switch to source editor please.") << c.action;
            EXPECT_EQ(prompts->shown[0].icon, c.icon) << c.action;
        }
        EXPECT_EQ(ed().text(), text) << c.action;
    }
    // Scriptesichern1 only warned, so the script store was never filled.
    EXPECT_FALSE(form->document().scripts().ScriptsSaved);
}

TEST_F(Commands, BrowserViewBranchesGoToTheEngine)
{
    start();
    // showBrowserView puts the form in the browser view with a fake host that records each call it
    // gets as a string in calls. With design mode off, ToolButtonLine1 and Horizontalline1 record
    // nothing, so twelve actions give ten calls. The case change arrives as a paste and Find1 is
    // passed on to the browser.
    FakeDesignerHost* host = &FakeDesignerHost::showBrowserView(*form);
    for (const char* a : {"BoldButton", "ToolButton7", "RightAlign", "ButtonJustify", "OrderedList1", "ToolButton14",
                          "h2", "ToolButtonBR", "ToolButtonLine1", "Horizontalline1", "LowertoUpper1", "Find1"})
        trigger(a);
    EXPECT_EQ(host->calls, QStringList({"exec Bold", "exec StrikeThrough", "exec JustifyRight", "exec JustifyFull",
                                        "exec InsertOrderedList", "exec Outdent", "wrap <h2></h2>", "insert <br />",
                                        "paste A&lt;B Ä", "browser 32"}));

    // Design mode on: the space and the line go in too; failures report the selection error.
    host->calls.clear();
    // With design on and every host call failing, the space and the rule are forwarded too. Two of
    // the three failing calls show a message, and the first is an error starting with "Selection
    // error!".
    host->design = true;
    host->succeed = false;
    trigger("ToolButtonLine1");
    trigger("Horizontalline1");
    trigger("h1");
    EXPECT_EQ(host->calls, QStringList({"insert &nbsp;", "exec InsertHorizontalRule", "wrap <h1></h1>"}));
    EXPECT_EQ(prompts->messages().size(), 2);
    EXPECT_EQ(prompts->shown[0].icon, Prompts::Icon::Error);
    EXPECT_TRUE(prompts->messages()[0].startsWith("Selection error!"));

    // No document: the lists do nothing; a control selection leaves the case alone.
    host->calls.clear();
    // Without a document the list command makes no call. With a selection of type "Control" the
    // case change makes none either.
    host->document = false;
    trigger("BulletsButton");
    host->document = true;
    host->type = QStringLiteral("Control");
    trigger("UppertoLower1");
    EXPECT_TRUE(host->calls.isEmpty());
}
