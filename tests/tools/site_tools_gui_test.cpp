/*
 * Drives the site tools of the main form through their widgets: the search/replace dialog, the
 * sitemap dialog, the external-tool actions and the about box. Each test gets a new main form and
 * two temporary folders. The form's messages, questions and file choices all go through a shared
 * ScriptedPrompts object. A test queues file selections, inputs and answers on it before pressing
 * the button that asks for them, and reads back what was shown. Tests call prompts->clear() before
 * a step whose messages they check, so earlier output does not count.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QScreen>
#include <QTemporaryDir>

#include <unistd.h>

#include <cstdio>

#include <memory>
#include "support/qt_printers.h"

#include "app/main_form.h"
#include "workbench/source_editor.h"
#include "support/scripted_prompts.h"
#include "tools/about_box.h"
#include "tools/files_dialog.h"
#include "tools/site_tools_commands.h"
#include "tools/sitemap_code.h"
#include "tools/sitemap_dialog.h"


namespace {

// Gives an empty array when the file cannot be opened, so a deleted or unreadable file compares as
// empty instead of stopping the test.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper only returns from the helper, so a failed open is reported but the
// calling test goes on.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Row order is kept, so comparisons also check the order in which the dialog filled the list.
QStringList itemTexts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out.append(list->item(i)->text());
    return out;
}

// Holds a fresh main form per test, with the application data and the trash redirected into a
// temporary folder.
class SiteToolsGui : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both environment variables point at the data folder, so settings and trashed files never
        // reach the real user directories.
        ASSERT_TRUE(data.isValid() && files.isValid());
        qputenv("TAVRINO_DATA_DIR", data.path().toUtf8());
        // Deleted files go to a trash of the test's own.
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        // The test keeps its own handle to the prompts object the form uses, so it can feed
        // answers and read messages.
        prompts = std::make_shared<ScriptedPrompts>();
        form = std::make_unique<TMainForm>(prompts);
        // UiLanguage starts at the value that gives German texts (0); tests that check English
        // captions set it to 1 first.
        form->ApplyLanguage();
        // The commands object is a child of the form and is owned by it; the assertion stops the
        // test before a null pointer is used.
        commands = form->findChild<SiteToolsCommands*>();
        ASSERT_TRUE(commands);
    }

    QString path(const QString& relative) const { return files.filePath(relative); }

    // Starts the dialog's run and waits until it has ended.
    void runAndWait(TFormFiles* dialog)
    {
        // The spy exists before the click, so a run that ends inside BitBtn3Click is still
        // recorded; waiting only while it is unfinished and running avoids a 20-second timeout
        // when the run ended at once or never started.
        QSignalSpy finished(dialog, &TFormFiles::runFinished);
        dialog->BitBtn3Click();
        if (finished.isEmpty() && dialog->running()) {
            ASSERT_TRUE(finished.wait(20000));
        }
    }

    // Receives the application data and the trash; the documents under test are kept apart in
    // files.
    QTemporaryDir data;
    QTemporaryDir files;
    std::shared_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<TMainForm> form;
    // Not owned; it lives as long as form does.
    SiteToolsCommands* commands = nullptr;
};

// Checks that every listed action exists and is enabled, and that the sitemap item's caption and
// status tip follow both UI languages.
TEST_F(SiteToolsGui, ActionsAreWiredAndTheSitemapItemIsShownInBothLanguages)
{
    for (const char* name : {"MultiReplace1", "FTP1", "ToolButtonFtp", "ToolButtonBrowser1", "NachUpdatesuchen1",
                             "HelpAboutItem"}) {
        QAction* a = form->action(name);
        ASSERT_TRUE(a) << name;
        EXPECT_TRUE(a->isEnabled()) << name;
    }
    QAction* sitemap = form->action("OfflineSitemapGenerator1");
    ASSERT_TRUE(sitemap);
    EXPECT_TRUE(sitemap->isVisible());
    EXPECT_TRUE(sitemap->isEnabled());
    // Language 0 gives the German caption and 1 the English one, and each status tip contains
    // "sitemap" in any letter case.
    for (const auto& [language, caption] : {std::pair{0, "Sitemap-Generator..."}, std::pair{1, "Sitemap generator..."}}) {
        form->context().UiLanguage = language;
        form->ApplyLanguage();
        EXPECT_EQ(sitemap->text(), QString::fromUtf8(caption));
        EXPECT_TRUE(sitemap->statusTip().contains(QStringLiteral("sitemap"), Qt::CaseInsensitive)) << sitemap->statusTip().toStdString();
    }
    EXPECT_EQ(form->action("MultiReplace1")->shortcut(), QKeySequence("Ctrl+M"));
    EXPECT_TRUE(form->context().servesUpdaterDelete());
}

// Three files: data.htm has no match, b/a.htm has three ("Hit", "hit", "hit") and c.htm has one
// ("HIT"), so the matches ignore case and total 4.
TEST_F(SiteToolsGui, SearchOnlyListsMatchesAndItemsOpenTheirOwnFile)
{
    QDir(files.path()).mkpath("a");
    QDir(files.path()).mkpath("b");
    writeAll(path("a/data.htm"), "nothing here\n");
    writeAll(path("b/a.htm"), "<p>Hit and hit  hit</p>\n");
    writeAll(path("b/c.htm"), "HIT\n");

    form->context().UiLanguage = 1;
    commands->MultiReplace1Click();
    TFormFiles* dialog = commands->formFiles();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Search/Replace");
    EXPECT_EQ(dialog->CheckBoxAll->toolTip(), "Find/Replace all matches");
    EXPECT_TRUE(dialog->CheckBoxSearch->isChecked());

    // One queued selection of three paths answers the single file dialog opened by BitBtn1Click.
    prompts->files.push_back({path("a/data.htm"), path("b/a.htm"), path("b/c.htm")});
    dialog->BitBtn1Click();
    // The list shows bare file names while ListBox1 keeps the full paths; Edit1 counts the
    // entries.
    EXPECT_EQ(itemTexts(dialog->ListBoxSearch), (QStringList{"data.htm", "a.htm", "c.htm"}));
    EXPECT_EQ(dialog->Edit1->text(), "3");

    dialog->EditSearch->setText("hit");
    // With CheckBoxAll set, every match in a file is counted, not only the first.
    dialog->CheckBoxAll->setChecked(true);
    runAndWait(dialog);
    EXPECT_EQ(itemTexts(dialog->ListBoxResult), (QStringList{"a.htm", "c.htm"}));
    EXPECT_EQ(itemTexts(dialog->ListBoxSearch), QStringList{"data.htm"});
    // Matching files move to the result list, which leaves 1 in the search list (Edit1) and 2
    // results (Edit2); the progress bar counts all 3 processed files.
    EXPECT_EQ(dialog->EditTreffer->text(), "4");
    EXPECT_EQ(dialog->Edit1->text(), "1");
    EXPECT_EQ(dialog->Edit2->text(), "2");
    EXPECT_EQ(dialog->ProgressBar1->value(), 3);
    // CheckBoxSearch is still checked, so the run only searches and writes nothing.
    EXPECT_EQ(readAll(path("b/a.htm")), "<p>Hit and hit  hit</p>\n");  // search only
    EXPECT_TRUE(prompts->messages().isEmpty());

    // "a.htm" is a substring of "data.htm", which was loaded first: the item still opens b/a.htm.
    dialog->ListBoxResult->setCurrentRow(0);
    dialog->ButtonResultOpenClick();
    // Canonical paths are compared because the temporary folder can be reached through a symbolic
    // link, which would make the plain names differ.
    EXPECT_EQ(QFileInfo(form->document().fileName()).canonicalFilePath(), QFileInfo(path("b/a.htm")).canonicalFilePath());
    EXPECT_EQ(form->editor()->text(), "<p>Hit and hit  hit</p>\n");

    // Without a selection the list's own message, even after a search.
    dialog->ListBoxSearch->clearSelection();
    // Both the selection and the current item are cleared, so the dialog has no row it could treat
    // as chosen.
    dialog->ListBoxSearch->setCurrentItem(nullptr);
    prompts->clear();
    dialog->ButtonSearchOpenClick();
    EXPECT_EQ(prompts->messages(), QStringList{"Please select a file in the search list."});

    // Results go back to the search list.
    dialog->BtnBackToSearchClick();
    EXPECT_EQ(itemTexts(dialog->ListBoxSearch), (QStringList{"data.htm", "a.htm", "c.htm"}));
    EXPECT_EQ(dialog->Edit1->text(), "3");
    EXPECT_TRUE(dialog->Edit2->text().isEmpty());
    EXPECT_TRUE(dialog->EditTreffer->text().isEmpty());

    // Removing a selected item drops its own path, not the first one containing its text.
    dialog->ListBoxSearch->item(1)->setSelected(true);
    dialog->BitBtn5Click();
    EXPECT_EQ(itemTexts(dialog->ListBoxSearch), (QStringList{"data.htm", "c.htm"}));
    EXPECT_EQ(itemTexts(dialog->ListBox1), (QStringList{path("a/data.htm"), path("b/c.htm")}));

    // Empties both lists and the search text.
    dialog->BitBtn4Click();
    EXPECT_EQ(dialog->ListBoxSearch->count(), 0);
    EXPECT_EQ(dialog->ListBox1->count(), 0);
    EXPECT_TRUE(dialog->EditSearch->text().isEmpty());
}

// Replaces "a" by "b" in four loaded files, one of them open in the editor, one deleted after
// loading and one whose write fails.
TEST_F(SiteToolsGui, ReplaceAsksOnceSkipsBadFilesAndReloadsTheOpenDocument)
{
    writeAll(path("open.htm"), "aaaaa\r\n");
    writeAll(path("other.htm"), "x a y\n");
    writeAll(path("gone.htm"), "a a a\n");  // deleted after loading: cannot be read
    // The name is 254 characters long, 250 n's plus ".htm", so the file can be created but not
    // saved over.
    const QString longName = path(QString(250, QLatin1Char('n')) + ".htm");  // cannot be written atomically
    writeAll(longName, "a\n a\n");
    // With open.htm in the editor, the replace run has to reload the document afterwards.
    ASSERT_TRUE(form->PerformFileOpen(path("open.htm")));

    commands->MultiReplace1Click();
    TFormFiles* dialog = commands->formFiles();
    EXPECT_EQ(dialog->windowTitle(), "Suchen/Ersetzen");
    // The dialog starts in the folder of the document that is open.
    EXPECT_EQ(dialog->CurDir, QFileInfo(path("open.htm")).absolutePath());

    // An empty search text changes nothing.
    prompts->files.push_back({path("open.htm"), path("gone.htm"), longName, path("other.htm")});
    dialog->BitBtn1Click();
    // Removed after loading, so the list still holds a path that can no longer be read.
    ASSERT_TRUE(QFile::remove(path("gone.htm")));
    prompts->clear();
    // Unchecking CheckBoxSearch switches the run to replacing.
    dialog->CheckBoxSearch->setChecked(false);
    dialog->BitBtn3Click();
    // The German message shows that the language was left at its default.
    EXPECT_EQ(prompts->messages(), QStringList{"Bitte Suchtext angeben."});
    EXPECT_FALSE(dialog->running());

    // Refused: nothing is written.
    dialog->EditSearch->setText("a");
    dialog->EditReplace->setText("b");
    dialog->CheckBoxAll->setChecked(true);
    prompts->clear();
    // A No to the confirmation returns before any run starts, so running() stays false and the
    // file keeps its bytes.
    prompts->answers.push_back(Prompts::Answer::No);
    dialog->BitBtn3Click();
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_TRUE(prompts->shown[0].text.contains("4"));
    EXPECT_FALSE(dialog->running());
    EXPECT_EQ(readAll(path("open.htm")), "aaaaa\r\n");

    prompts->clear();
    // Confirming with Yes starts the run; runAndWait returns once runFinished has been emitted.
    prompts->answers.push_back(Prompts::Answer::Yes);
    runAndWait(dialog);
    // The CR LF line end is kept.
    EXPECT_EQ(readAll(path("open.htm")), "baaba\r\n");
    EXPECT_EQ(readAll(path("other.htm")), "x b y\n");
    // The failed write leaves the long-named file unchanged, yet it still appears among the
    // results below.
    EXPECT_EQ(readAll(longName), "a\n a\n");
    // The open document shows the replacements; its name is unchanged.
    EXPECT_EQ(form->editor()->text(), "baaba\r\n");
    EXPECT_EQ(form->document().fileName(), path("open.htm"));
    // One question, then one report naming both skipped files.
    ASSERT_EQ(prompts->shown.size(), 2);
    // The skipped files are reported after the run, with an error icon and their native paths.
    EXPECT_EQ(prompts->shown[1].icon, Prompts::Icon::Error);
    EXPECT_TRUE(prompts->shown[1].text.contains(QDir::toNativeSeparators(path("gone.htm"))));
    EXPECT_TRUE(prompts->shown[1].text.contains(QDir::toNativeSeparators(longName)));
    // gone.htm is not in the result list because it could not be read.
    EXPECT_EQ(itemTexts(dialog->ListBoxResult),
              (QStringList{"open.htm", QFileInfo(longName).fileName(), "other.htm"}));
    EXPECT_EQ(dialog->EditTreffer->text(), "5");
}

// Loads a folder recursively with a name pattern, leaving out the .css file and listing a symbolic
// link as skipped.
TEST_F(SiteToolsGui, LoadFolderTakesMatchingFilesOfAllSubfolders)
{
    QDir(files.path()).mkpath("sub");
    writeAll(path("index.html"), "x");
    writeAll(path("sub/index.html"), "x");
    writeAll(path("sub/page.htm"), "x");
    writeAll(path("style.css"), "x");
    // A symbolic link to a file that also matches the pattern.
    ASSERT_TRUE(QFile::link(path("index.html"), path("sub/link.html")));
    TFormFiles* dialog = commands->formFiles();
    dialog->show();
    // The folder choice and the pattern input are queued in the order the dialog asks for them.
    prompts->files.push_back({files.path()});
    prompts->inputs.push_back(QString("*.htm;*.html"));
    dialog->ButtonLoadFolderClick();
    // Here the skipped link comes after the regular files of its folder, carries a German note
    // saying it is a symbolic link, and its row cannot be selected.
    EXPECT_EQ(itemTexts(dialog->ListBoxSearch),
              (QStringList{"index.html", QDir::toNativeSeparators("sub/index.html"),
                           QDir::toNativeSeparators("sub/page.htm"),
                           QDir::toNativeSeparators("sub/link.html") + " (übersprungen: symbolische Verknüpfung)"}));
    EXPECT_EQ(dialog->ListBoxSearch->item(3)->flags(), Qt::NoItemFlags);
    // Only the three regular files are counted and given full paths.
    EXPECT_EQ(dialog->Edit1->text(), "3");
    EXPECT_EQ(dialog->ListBox1->count(), 3);
}

// Checks that the sitemap dialog fits on the screen, leaves out backup files and shows a name that
// is not valid UTF-8 as a skipped entry.
TEST_F(SiteToolsGui, SitemapFitsTheScreenAndNamesWhatItLeavesOut)
{
    QDir(files.path()).mkpath("site");
    writeAll(path("site/index.html"), "x");
    writeAll(path("site/index.BAK"), "x");
    // The name is built from raw bytes and created with fopen, because a QString could not hold
    // the invalid byte.
    const QByteArray bad = QFile::encodeName(path("site")) + "/bad\xff.htm";
    std::FILE* raw = std::fopen(bad.constData(), "w");
    ASSERT_TRUE(raw);
    std::fclose(raw);

    TFormMap map(form->context(), form.get());
    map.Language = 1;
    map.show();
    const QRect screen = map.screen()->availableGeometry();
    // The minimum width stays within 600 pixels, and the frame fits the available screen width.
    EXPECT_LE(map.minimumSizeHint().width(), 600);  // German hints included: the buttons wrap
    EXPECT_LE(map.frameGeometry().width(), screen.width());
    prompts->files.push_back({path("site")});
    // The raw-named file is unlinked right after listing, since the temporary folder cannot remove
    // it afterwards.
    map.ButtonFolderClick();
    ::unlink(bad.constData());
    ASSERT_EQ(map.FileList->count(), 2);
    EXPECT_EQ(map.FileList->item(0)->text(), "index.html");
    // The invalid byte is shown as the replacement character U+FFFD, and the row is disabled.
    EXPECT_TRUE(map.FileList->item(1)->text().startsWith(QStringLiteral("bad\uFFFD.htm (skipped: the name is not valid UTF-8")));
    EXPECT_EQ(map.FileList->item(1)->flags(), Qt::NoItemFlags);
    map.EditUrl->setText("www.example.com");
    map.ButtonCreateClick();
    EXPECT_TRUE(map.Memo1->toPlainText().contains("index.html"));
    // Neither the backup nor the skipped file reaches the generated sitemap code.
    EXPECT_FALSE(map.Memo1->toPlainText().contains("BAK"));
    EXPECT_FALSE(map.Memo1->toPlainText().contains("bad"));
}

// Builds a sitemap from two chosen folders, saves the XML, HTML and gzip files, reports a failed
// save, and deletes a file to the trash.
TEST_F(SiteToolsGui, SitemapCreateSaveAndDelete)
{
    QDir(files.path()).mkpath("site/sub dir");
    QDir(files.path()).mkpath("site/empty");
    QDir(files.path()).mkpath("out");
    writeAll(path("site/index.htm"), "x");
    writeAll(path("site/a & b.htm"), "x");
    writeAll(path("site/sub dir/Grüße.htm"), "x");

    TFormMap map(form->context(), form.get());
    map.Language = 1;
    // A fixed clock makes the time stamps in the output independent of when the test runs.
    map.clock = [] { return QDateTime(QDate(2026, 12, 14), QTime(5, 30, 7), Qt::UTC); };
    map.show();
    EXPECT_EQ(map.LabelXml->text(), "Sitemap code");
    map.EditUrl->setText("www.example.com");

    prompts->files.push_back({path("site")});
    // Each folder choice is kept for the sitemap, while FileList shows only the files of the last
    // one chosen.
    map.ButtonFolderClick();
    prompts->files.push_back({path("site/sub dir")});
    map.ButtonFolderClick();
    EXPECT_EQ(itemTexts(map.FileList), QStringList{"Grüße.htm"});

    map.ButtonCreateClick();
    const QString xml = map.Memo1->toPlainText();
    // In the addresses, "&" is written as &amp;, blanks become %20, and non-ASCII letters are
    // percent-encoded from their UTF-8 bytes.
    EXPECT_TRUE(xml.contains("<loc>www.example.com/a%20&amp;%20b.htm</loc>"));
    EXPECT_TRUE(xml.contains("<loc>www.example.com/sub%20dir/Gr%C3%BC%C3%9Fe.htm</loc>"));
    EXPECT_TRUE(map.MemoHtml->toPlainText().contains("<a href=\"http://www.example.com/index.htm\">index.htm</a>"));

    prompts->files.push_back({path("out/map.xml")});
    // One save writes three files: the chosen XML file, an .html file next to it and a gzip copy
    // of the XML.
    map.ButtonSaveClick();
    // The save dialog opens in the root folder chosen first, not in the last one.
    EXPECT_EQ(prompts->shown.last().request.folder, QDir::toNativeSeparators(path("site")));
    const QByteArray xmlBytes = readAll(path("out/map.xml"));
    // The XML uses CR LF line ends, and a blank comes before the first two of them.
    EXPECT_TRUE(xmlBytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?> \r\n<urlset \r\n"));
    EXPECT_TRUE(xmlBytes.endsWith("</urlset>\r\n"));
    EXPECT_TRUE(xmlBytes.contains("Gr%C3%BC%C3%9Fe.htm"));
    EXPECT_TRUE(readAll(path("out/map.html")).endsWith("</body></html>\r\n"));
    // Unpacking the gzip file gives exactly the bytes of the XML file.
    EXPECT_EQ(gunzipBytes(readAll(path("out/google_map.xml.gz"))), xmlBytes);
    EXPECT_TRUE(prompts->messages().isEmpty());

    // A failed write is reported and ends the step.
    QDir(files.path()).mkdir("out/taken.xml");
    prompts->files.push_back({path("out/taken.xml")});
    map.ButtonSaveClick();
    ASSERT_EQ(prompts->messages().size(), 1);
    EXPECT_TRUE(prompts->messages().first().contains("taken.xml"));
    EXPECT_FALSE(QFile::exists(path("out/taken.html")));

    // The delete button moves the file to the trash.
    map.FileList->setCurrentRow(0);
    prompts->clear();
    prompts->answers.push_back(Prompts::Answer::Yes);
    // The confirmation question is recorded among the messages, and the Yes queued above answers
    // it.
    map.ButtonDelFileClick();
    EXPECT_EQ(prompts->messages(), QStringList{"Delete selected file?"});
    EXPECT_FALSE(QFile::exists(path("site/sub dir/Grüße.htm")));
    EXPECT_EQ(map.FileList->count(), 0);

    // The shown folder is empty now: Create stops, even though the root holds files.
    prompts->clear();
    map.ButtonCreateClick();
    EXPECT_EQ(prompts->messages(), QStringList{"No Url specified or blank file list"});
    EXPECT_TRUE(map.Memo1->toPlainText().isEmpty());

    // Clears the folder list and the address.
    map.ButtonClearClick();
    EXPECT_EQ(map.ListBox1->count(), 0);
    EXPECT_TRUE(map.EditUrl->text().isEmpty());
}

// Checks that the FTP, updater, browser and about commands report why they have nothing to act on.
TEST_F(SiteToolsGui, ExternalToolsWithoutTargetDoNothingOrSayWhy)
{
    // A server made only of blanks counts as no server.
    form->context().settings.FtpServer = "  ";
    form->action("ToolButtonFtp")->trigger();  // blank server
    form->action("NachUpdatesuchen1")->trigger();  // no updater beside the test program
    form->context().requestUpdaterDelete("/tmp/x");  // silent
    // The two messages come in the order the actions were triggered; the updater-delete request
    // adds none.
    EXPECT_EQ(prompts->messages(), QStringList({form->msg(MsgNoFtpConnection), form->msg(MsgNoUpdater)}));

    prompts->clear();
    // With the placeholder name "Untitled", the browser command treats the editor as having no
    // page loaded.
    form->document().setFileName("Untitled");
    commands->ToolButtonBrowserClick();
    ASSERT_EQ(prompts->shown.size(), 1);
    EXPECT_EQ(prompts->shown[0].icon, Prompts::Icon::Error);
    EXPECT_EQ(prompts->shown[0].text, form->msg(MsgNoPageLoaded));

    TAboutBox* about = commands->aboutBox();
    // Setting ALanguage to 1 and applying it gives the English captions.
    about->ALanguage = 1;
    about->ApplyLanguage();
    EXPECT_EQ(about->windowTitle(), "About...");
    EXPECT_EQ(about->LabelRelease->text(), "Release");
}

}  // namespace
