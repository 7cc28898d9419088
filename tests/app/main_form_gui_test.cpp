/*
 * Exercises the main window through FormFixture: makeForm builds a TMainForm, optionally with
 * command-line arguments, and prompts records each message box in shown while handing out the
 * answers the test queued. Tests drive the window through its click handlers, actions looked up by
 * object name and synthetic Qt events, then read back editor text, status-bar labels and the
 * recorded prompts. Answers must be queued before the call that asks, and prompts->clear() empties
 * the record so that a later assertion counts only its own prompts. Two tests do without the
 * fixture and check HelpWindow::pagePath and a standalone SourceEditor directly.
 */
#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <set>
#include <string>

#include <Qsci/qsciscintilla.h>

#include "app/app_actions.h"
#include "workbench/help_window.h"
#include "workbench/source_editor.h"
#include "support/form_fixture.h"

namespace {

// Returns the text of the status-bar label named StatusPanel followed by i. The tests read panel 0
// for the caret position, panel 2 for the word-wrap state and panel 3 for the file name.
QString panel(TMainForm& form, int i)
{
    return form.findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(i))->text();
}

}  // namespace

using MainForm = FormFixture;

TEST_F(MainForm, StartsEmptyInTheEditorViewAndClosesWithoutAQuestion)
{
    // A command-line path that does not exist leaves the form empty instead of failing: there is
    // no file name, the title is bare, and close() succeeds without a prompt because nothing is
    // modified.
    TMainForm& form = makeForm({QStringLiteral("/no/such/file.html")});
    EXPECT_EQ(form.activeView(), 0);
    EXPECT_TRUE(form.editor()->text().isEmpty());
    EXPECT_TRUE(form.document().fileName().isEmpty());
    EXPECT_TRUE(panel(form, 3).isEmpty());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tavrino"));
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(MainForm, OpensTheFileNamedOnTheCommandLine)
{
    // tempFile writes the given content and returns its path. The form loads that content, shows
    // the path in panel 3, and after loading the editor is not modified.
    const QString path = tempFile(QStringLiteral("start.htm"), "<p>x</p>");
    TMainForm& form = makeForm({path});
    EXPECT_EQ(form.editor()->text(), QStringLiteral("<p>x</p>"));
    EXPECT_EQ(form.document().fileName(), path);
    EXPECT_EQ(panel(form, 3), path);
    EXPECT_FALSE(form.editor()->modified());
}

TEST_F(MainForm, LanguageSwitchWordsMenusHintsTabAndBookmarks)
{
    TMainForm& form = makeForm();
    EXPECT_EQ(form.menu(QStringLiteral("FileMenu"))->title(), QStringLiteral("Datei"));
    EXPECT_EQ(form.pages()->tabText(0), QStringLiteral("Quellcode"));
    // The captions lambda collects objectName=text|toolTip for every action, the title of every
    // menu and the first tab's text, then sorts them. Switching to English a second time must give
    // the same list, so applying the current language again changes no caption.
    form.Englisch1Click();
    const auto captions = [&form] {
        QStringList all;
        for (QAction* a : form.findChildren<QAction*>()) all.append(a->objectName() + u'=' + a->text() + u'|' + a->toolTip());
        for (QMenu* m : form.findChildren<QMenu*>()) all.append(m->objectName() + u'=' + m->title());
        all.append(form.pages()->tabText(0));
        all.sort();
        return all;
    };
    const QStringList once = captions();
    form.Englisch1Click();
    EXPECT_EQ(captions(), once);

    EXPECT_EQ(form.menu(QStringLiteral("FileMenu"))->title(), QStringLiteral("File"));
    EXPECT_EQ(form.menu(QStringLiteral("HTML1"))->title(), QStringLiteral("HTML"));  // design caption in both languages
    EXPECT_EQ(form.action(QStringLiteral("ToolButtonLine1"))->toolTip(), QStringLiteral("Insert non breaking space"));
    EXPECT_EQ(form.action(QStringLiteral("FileSaveAsItem"))->text(), QStringLiteral("Save as..."));
    EXPECT_EQ(form.pages()->tabText(0), QStringLiteral("Source"));
    EXPECT_EQ(form.msg(MsgUntitled), QStringLiteral("Untitled"));

    form.editor()->loadText(QStringLiteral("ab\ncd"));
    form.editor()->setCaretLineColumn(1, 1);
    form.UpdateCaretStatus();
    EXPECT_EQ(panel(form, 0), QStringLiteral("Row   2   Col:   2"));
    form.Deutsch1Click();
    EXPECT_EQ(panel(form, 0), QStringLiteral("Zeile:   2   Spalte:   2"));
    EXPECT_EQ(form.action(QStringLiteral("ToolButtonLine1"))->toolTip(), QStringLiteral("Geschütztes Leerzeichen einfügen"));
}

TEST_F(MainForm, StatusBarMarksUnsavedChangesAndQtTextsFollowTheLanguage)
{
    const QString path = tempFile(QStringLiteral("mark.htm"), "<p>x</p>");
    TMainForm& form = makeForm({path});
    // StatusModified follows the editor's modified flag. It is empty after loading, shows the
    // localized word after one typed key, clears on save, returns on setModified(true) and clears
    // again on loadText.
    auto* mark = form.findChild<QLabel*>(QStringLiteral("StatusModified"));
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->text().isEmpty());
    QTest::keyClicks(form.editor()->scintilla(), QStringLiteral("x"));
    EXPECT_EQ(mark->text(), QStringLiteral("Geändert"));
    // Message-box buttons and the standard dialogs speak the window's language.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    form.Englisch1Click();
    EXPECT_EQ(mark->text(), QStringLiteral("Changed"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tavrino"));  // the caption stays as it is
    form.SaveDocument();
    EXPECT_TRUE(mark->text().isEmpty());
    form.editor()->setModified(true);  // as commands that mark the document do
    EXPECT_EQ(mark->text(), QStringLiteral("Changed"));
    form.editor()->loadText(QStringLiteral("<p>y</p>"));
    EXPECT_TRUE(mark->text().isEmpty());
}

TEST_F(MainForm, DesignModeWithoutASupportingEngineSaysWhy)
{
    TMainForm& form = makeForm();
    // With DesignModeAvailable off, the tab index is moved to the browser view. Triggering
    // ToolButtonEdit must then give exactly one error prompt whose text starts with
    // MsgNoSupportedEngine, and it must leave the button unchecked. The clear() beforehand keeps
    // earlier prompts out of that count.
    form.workbench().DesignModeAvailable = false;
    {
        // Only the page index: the view switch would start the engine.
        QSignalBlocker block(form.pages());
        form.setActiveView(1);
    }
    prompts->clear();
    form.action(QStringLiteral("ToolButtonEdit"))->trigger();
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(prompts->shown[0].text.startsWith(form.msg(MsgNoSupportedEngine))) << prompts->shown[0].text.toStdString();
    EXPECT_EQ(prompts->shown[0].icon, Prompts::Icon::Error);
    EXPECT_FALSE(form.action(QStringLiteral("ToolButtonEdit"))->isChecked());
}

TEST_F(MainForm, WordWrapButtonAlternatesOnlyInTheEditorView)
{
    TMainForm& form = makeForm();
    // In the editor view each click flips word wrap, first on and then off. In view 1 the click
    // changes nothing: the panel stays "WW=off" and the editor keeps wrapping off.
    form.ToolButton3Click();
    EXPECT_EQ(panel(form, 2), QStringLiteral("WW=on"));
    EXPECT_TRUE(form.editor()->wordWrap());
    form.ToolButton3Click();
    EXPECT_EQ(panel(form, 2), QStringLiteral("WW=off"));
    form.setActiveView(1);
    form.ToolButton3Click();
    EXPECT_EQ(panel(form, 2), QStringLiteral("WW=off"));
    EXPECT_FALSE(form.editor()->wordWrap());
}

TEST_F(MainForm, DroppingFilesOpensOnlyTheFirstAfterTheSaveQuestion)
{
    const QString a = tempFile(QStringLiteral("a.html"), "A"), b = tempFile(QStringLiteral("b.html"), "B"),
                  c = tempFile(QStringLiteral("c.html"), "C");
    TMainForm& form = makeForm();
    // The document is marked modified, so dropping files asks the save question first. Cancel
    // makes dropFiles return false and keeps the text. No discards the changes and opens only a,
    // the first of the three paths.
    form.editor()->setText(QStringLiteral("changed"));
    form.editor()->setModified(true);

    prompts->answers = {Prompts::Answer::Cancel};
    EXPECT_FALSE(form.dropFiles({a, b, c}));
    EXPECT_EQ(form.editor()->text(), QStringLiteral("changed"));

    prompts->answers = {Prompts::Answer::No};
    EXPECT_TRUE(form.dropFiles({a, b, c}));
    EXPECT_EQ(form.editor()->text(), QStringLiteral("A"));
    EXPECT_EQ(form.document().fileName(), a);
}

TEST_F(MainForm, AFileDroppedOnTheTextAreaOpensAndDroppedTextGoesIntoTheText)
{
    const QString page = tempFile(QStringLiteral("dropped.html"), "<p>dropped</p>");
    TMainForm& form = makeForm();
    QWidget* textArea = form.editor()->scintilla()->viewport();
    // Enter, move and drop as the window system sends them; true when the drop was taken.
    const auto drag = [textArea](QMimeData& data) {
        const QPoint at(5, 5);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(textArea, &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(textArea, &move);
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(textArea, &drop);
        QApplication::processEvents();  // a file opens once the drop is over
        return enter.isAccepted() && drop.isAccepted();
    };

    form.editor()->setText(QStringLiteral("abc"));
    form.editor()->setModified(false);
    // A plain-text drop is inserted into the text, and no file name is set.
    QMimeData text;
    text.setText(QStringLiteral("XY"));
    drag(text);
    EXPECT_TRUE(form.editor()->text().contains(QStringLiteral("XY"))) << form.editor()->text().toStdString();
    EXPECT_TRUE(form.document().fileName().isEmpty());

    // A file manager sends the file as an address and often its path as text too.
    form.editor()->setModified(false);
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(page)});
    file.setText(page);
    prompts->answers = {Prompts::Answer::No};
    // The data carries both the file's URL and its path as text. The URL wins: the file is opened
    // rather than its path typed in, and the freshly loaded document is unmodified.
    EXPECT_TRUE(drag(file));
    EXPECT_EQ(form.document().fileName(), page);
    EXPECT_EQ(form.editor()->text(), QStringLiteral("<p>dropped</p>"));
    EXPECT_FALSE(form.editor()->modified());
}

TEST_F(MainForm, CloseStepsAskForScriptsAndUnsavedChanges)
{
    TMainForm& form = makeForm();
    // With ScriptsSaved set, close() first asks MsgScriptsRemovedQuery. Answering No keeps the
    // window open and asks nothing more.
    form.document().scripts().ScriptsSaved = true;
    prompts->answers = {Prompts::Answer::No};
    EXPECT_FALSE(form.close());
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown[0].text, form.msg(MsgScriptsRemovedQuery));

    form.document().scripts().ScriptsSaved = false;
    // setText alone is enough here to bring up the save question. Its text names untitled.html and
    // it offers Yes, No and Cancel. Cancel keeps the window open and No lets it close.
    form.editor()->setText(QStringLiteral("<p>new</p>"));
    prompts->clear();
    prompts->answers = {Prompts::Answer::Cancel};
    EXPECT_FALSE(form.close());
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown[0].text, QStringLiteral("Änderungen speichern in: untitled.html"));
    EXPECT_EQ(prompts->shown[0].buttons, Prompts::Buttons::YesNoCancel);

    prompts->answers = {Prompts::Answer::No};
    EXPECT_TRUE(form.close());
}

TEST_F(MainForm, ClosingInTheBrowserViewWithoutDesignModeAsksNothing)
{
    const QString path = tempFile(QStringLiteral("view.html"), "<p>saved</p>");
    TMainForm& form = makeForm({path});
    // In the browser view close() asks nothing, even though the editor text has changed since
    // loading.
    form.setActiveView(1);
    ASSERT_EQ(form.activeView(), 1);
    form.editor()->setText(QStringLiteral("<p>changed behind the page</p>"));
    prompts->clear();
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(MainForm, EveryActionOfTheTableExistsOnceWithItsName)
{
    TMainForm& form = makeForm();
    QSet<QString> names;
    // Actions without an object name are skipped; every named action must appear exactly once. The
    // listed names must be present, and the two shortcuts are checked on the actions themselves.
    for (QAction* a : form.actions()) {
        if (a->objectName().isEmpty()) continue;
        EXPECT_FALSE(names.contains(a->objectName())) << a->objectName().toStdString();
        names.insert(a->objectName());
    }
    for (const char* name : {"FileOpenItem", "OpenButton", "SaveButton", "BoldButton", "ToolButtonLine1", "Englisch1"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(form.action(QStringLiteral("FileOpenItem"))->isEnabled());
    EXPECT_EQ(form.action(QStringLiteral("FileOpenItem"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(form.action(QStringLiteral("FileExitItem"))->shortcut(), QKeySequence(QStringLiteral("Alt+X")));
}

TEST(HelpPages, EveryTopicHasItsOwnPageInBothLanguages)
{
    // For both language indexes, every listed topic maps to a page whose file name is the topic
    // number. An unknown topic with language 1 falls back to en/0.html.
    for (int language : {0, 1})
        for (int topic : {60, 70, 80, 90, 140, 150, 200, 210, 220, 230}) {
            const QString page = HelpWindow::pagePath(language, topic);
            EXPECT_TRUE(page.endsWith(QStringLiteral("/%1.html").arg(topic))) << page.toStdString();
        }
    EXPECT_TRUE(HelpWindow::pagePath(1, 12345).endsWith(QStringLiteral("en/0.html")));
}

TEST_F(MainForm, TheActionTableNamesEachControlOnceAndEveryHandlerFindsItsAction)
{
    std::set<std::string> names;
    int toolButtonLine1Row = -1;
    std::set<std::string> row172;
    // Separators are skipped because they carry no control name. Every other entry's name must be
    // new, because insert().second is false for a duplicate. captionRow values are collected to
    // check that ToolButtonLine1 uses row 220 and that row 172 is shared.
    for (const ActionSpec& entry : appActions()) {
        if (entry.kind == ActionKind::Separator) continue;
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
        if (std::string(entry.name) == "ToolButtonLine1") toolButtonLine1Row = entry.captionRow;
        if (entry.captionRow == 172) row172.insert(entry.name);
    }
    EXPECT_EQ(toolButtonLine1Row, 220);
    EXPECT_TRUE(row172.count("Back1") && row172.count("ToolButtonForward"));  // one row serves both

    // Every controller connected to actions that exist.
    TMainForm& form = makeForm();
    // unknownActionNames lists names that controllers connected to but that the table does not
    // define. It must be empty, and any leftovers are printed on failure.
    EXPECT_TRUE(form.unknownActionNames().isEmpty()) << form.unknownActionNames().join(u' ').toStdString();
}

// Taking a Designer visit back rewrites only the changed stretch of a large source: the
// lines around it keep their bookmarks, and one undo gives the text before.
TEST(SourceEditorParts, ReplacingTheChangedPartTouchesNothingElse)
{
    // Each case gives a name for SCOPED_TRACE, plus the source before and after the visit.
    struct Case {
        const char* name;
        QString before;
        QString after;
    } cases[] = {
        {"middle word", QStringLiteral("a\r\nb <b>c</b>\r\nd\r\n"), QStringLiteral("a\r\nb <i>c</i>\r\nd\r\n")},
        {"grows at the end", QStringLiteral("a\nb\n"), QStringLiteral("a\nb\n<meta>\n")},
        {"shrinks at the start", QStringLiteral("<x>a\nb\n"), QStringLiteral("a\nb\n")},
        {"whole text", QStringLiteral("abc"), QStringLiteral("xyz")},
        // The pairs differ only in their second half: no half pair may be left behind.
        {"surrogate pairs", QStringLiteral("x\U0001F600y\nz"), QStringLiteral("x\U0001F601y\nz")},
        {"to empty", QStringLiteral("a\nb"), QString()},
        {"same", QStringLiteral("a\nb"), QStringLiteral("a\nb")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SourceEditor editor;
        editor.loadText(c.before + QStringLiteral("\nkeep\n"));
        const int keepLine = editor.lineCount() - 2;
        editor.setBookmark(3, keepLine);
        editor.replaceChangedPart(c.after + QStringLiteral("\nkeep\n"));
        EXPECT_EQ(editor.text(), c.after + QStringLiteral("\nkeep\n"));
        EXPECT_EQ(editor.bookmarkLine(3), editor.lineCount() - 2);
        // Undo runs only when the text differs, because the "same" case is expected to make no
        // edit. Where it runs, a single undo must restore the whole earlier text.
        if (c.before != c.after) {
            editor.undo();
            EXPECT_EQ(editor.text(), c.before + QStringLiteral("\nkeep\n"));
        }
    }
}
