// Saving when the disk or the file is not what it was: a full disk, a file replaced by a
// link, deleted, grown beyond what can be read.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "workbench/source_editor.h"
#include "document/text_file.h"
#include "i18n/messages.h"
#include "support/form_fixture.h"
#include "support/small_disk.h"

namespace {

class SaveSafety : public FormFixture {
protected:
    // A file far beyond what is read as text, without taking the space (a sparse file).
    static void makeHuge(const QString& path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(kMaxTextFileBytes + 1));
    }
};

}  // namespace

TEST_F(SaveSafety, AFullDiskKeepsTheFileAndTheDocumentUnsaved)
{
    // The tests rely only on fill and unfill switching the disk between no free space and room
    // again.
    SmallDisk disk;
    SKIP_WITHOUT_SMALL_DISK(disk);
    const QString path = disk.filePath(QStringLiteral("page.html"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<p>on disk</p>\n");
    }
    TMainForm& form = makeForm();
    ASSERT_TRUE(form.PerformFileOpen(path));
    QFile::remove(disk.filePath(QStringLiteral("page.BAK")));
    form.editor()->setText(QStringLiteral("<p>edited, a little longer than before</p>\n"));
    disk.fill();
    prompts->clear();
    // The save is attempted on the full disk, and prompts were cleared first so that only its own
    // message is counted.
    form.SaveDocument();
    // The failure is reported as the MsgCannotSave text in language 0, followed by the path.
    EXPECT_EQ(prompts->messages(), QStringList{messageText(MsgCannotSave, 0) + path});
    EXPECT_TRUE(form.editor()->modified());
    EXPECT_EQ(fileBytes(path), QByteArray("<p>on disk</p>\n"));

    // With room again the same save goes through.
    disk.unfill();
    // The same editor text is saved again with no new edits, and the earlier failure leaves
    // nothing that blocks the retry.
    form.SaveDocument();
    EXPECT_FALSE(form.editor()->modified());
    EXPECT_EQ(fileBytes(path), QByteArray("<p>edited, a little longer than before</p>\n"));
}

TEST_F(SaveSafety, AFileReplacedByALinkIsWrittenAsAFileOfItsOwn)
{
    const QString path = tempFile(QStringLiteral("page.html"), "<p>mine</p>\n");
    const QString elsewhere = tempFile(QStringLiteral("elsewhere.txt"), "not to be touched\n");
    TMainForm& form = makeForm();
    ASSERT_TRUE(form.PerformFileOpen(path));
    form.editor()->setText(QStringLiteral("<p>edited</p>\n"));
    ASSERT_TRUE(QFile::remove(path));
    // The file is swapped for a link to another file after opening, while the editor holds unsaved
    // text.
    ASSERT_TRUE(QFile::link(elsewhere, path));

    prompts->answers.push_back(Prompts::Answer::No);  // keep the text here
    form.SaveDocument();
    EXPECT_EQ(fileBytes(elsewhere), QByteArray("not to be touched\n"));
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(fileBytes(path), QByteArray("<p>edited</p>\n"));
    EXPECT_FALSE(form.editor()->modified());
}

TEST_F(SaveSafety, AFileOpenedThroughALinkIsSavedIntoItsTarget)
{
    const QString target = tempFile(QStringLiteral("target.html"), "<p>old</p>\n");
    const QString link = QDir(workDir.path()).filePath(QStringLiteral("link.html"));
    // Here the link exists before opening, so it is the document's path from the start; the save
    // goes to its target, and the link stays a link.
    ASSERT_TRUE(QFile::link(target, link));
    TMainForm& form = makeForm();
    ASSERT_TRUE(form.PerformFileOpen(link));
    form.editor()->setText(QStringLiteral("<p>new</p>\n"));
    form.SaveDocument();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fileBytes(target), QByteArray("<p>new</p>\n"));
}

TEST_F(SaveSafety, LoadingAFileThatCannotBeReadKeepsTheTextUnsaved)
{
    const QString path = tempFile(QStringLiteral("page.html"), "<p>mine</p>\n");
    TMainForm& form = makeForm();
    ASSERT_TRUE(form.PerformFileOpen(path));
    // Growing the file on disk past the limit makes it a change on disk that cannot be loaded.
    makeHuge(path);
    prompts->clear();
    prompts->answers.push_back(Prompts::Answer::Yes);  // load from disk
    // This returns false because loading was asked for and failed.
    EXPECT_FALSE(form.document().resolveChangeOnDisk());
    const QStringList shown = prompts->messages();
    ASSERT_EQ(shown.size(), 2);
    // The question says what loading costs; the answer says why nothing was loaded.
    EXPECT_TRUE(shown[0].contains(QStringLiteral("ungespeicherte Änderungen hier gehen verloren"))) << shown[0].toStdString();
    EXPECT_EQ(shown[1], messageText(MsgFileTooLarge, 0) + path);
    // The editor keeps its text and stays modified, since nothing replaced it.
    EXPECT_EQ(form.editor()->text(), QStringLiteral("<p>mine</p>\n"));
    EXPECT_TRUE(form.editor()->modified());
    EXPECT_TRUE(form.document().resolveChangeOnDisk());  // not asked again for the same state
    // Still only the two messages of the first call.
    EXPECT_EQ(prompts->messages().size(), 2);
}

TEST_F(SaveSafety, ADeletedFileIsMadeAgainOnlyAfterTheQuestion)
{
    const QString path = tempFile(QStringLiteral("page.html"), "<p>mine</p>\n");
    TMainForm& form = makeForm();
    ASSERT_TRUE(form.PerformFileOpen(path));
    form.editor()->setText(QStringLiteral("<p>edited</p>\n"));
    ASSERT_TRUE(QFile::remove(path));

    struct Step {
        Prompts::Answer answer;
        bool written;
    } steps[] = {{Prompts::Answer::No, false}, {Prompts::Answer::Yes, true}};
    for (const Step& step : steps) {
        prompts->clear();
        prompts->answers.push_back(step.answer);
        form.SaveDocument();
        // Both rounds ask with the MsgDeletedOnDisk text followed by the path.
        EXPECT_EQ(prompts->messages(), QStringList{messageText(MsgDeletedOnDisk, 0) + path});
        EXPECT_EQ(QFileInfo::exists(path), step.written);
        EXPECT_EQ(form.editor()->modified(), !step.written);
    }
    EXPECT_EQ(fileBytes(path), QByteArray("<p>edited</p>\n"));
}

TEST_F(SaveSafety, AFileTooLargeToReadIsRefusedWithItsReason)
{
    const QString small = tempFile(QStringLiteral("small.html"), "<p>small</p>\n");
    const QString huge = QDir(workDir.path()).filePath(QStringLiteral("huge.html"));
    makeHuge(huge);
    TMainForm& form = makeForm();
    ASSERT_TRUE(form.PerformFileOpen(small));
    prompts->clear();
    // A refused open keeps the current document, so name and text stay those of small.html.
    EXPECT_FALSE(form.PerformFileOpen(huge));
    EXPECT_EQ(prompts->messages(), QStringList{messageText(MsgFileTooLarge, 0) + huge});
    EXPECT_EQ(form.document().fileName(), small);
    EXPECT_EQ(form.editor()->text(), QStringLiteral("<p>small</p>\n"));
}
