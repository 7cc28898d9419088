/*
 * GUI tests of opening, saving, backups, exports and change detection on a TMainForm built by
 * FormFixture. Each test writes files into the fixture's work folder with tempFile, drives the
 * form's commands and checks the bytes on disk with fileBytes. prompts records every message and
 * dialog shown and answers them in order from its answers and files lists. When no answer is left,
 * a question counts as Cancel.
 */
#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <Qsci/qsciscintilla.h>

#include "workbench/source_editor.h"
#include "support/form_fixture.h"

using Documents = FormFixture;

// The cases are UTF-8 with a BOM and CRLF, UTF-8 with LF, Windows-1252 bytes with CR, UTF-16 with
// either BOM and an odd length, every byte value, embedded NULs, mixed breaks and lone surrogates;
// after an untouched round trip each must be on disk byte for byte.
TEST_F(Documents, OpeningAndSavingAnUntouchedFileKeepsEveryByte)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i) all.append(char(i));
    // The explicit length of 16 is needed because the bytes contain NULs, at which the constructor
    // would otherwise stop.
    const QByteArray utf16le("\xFF\xFE<\0p\0>\0\xE4\0\r\0\n\0x\0", 16);
    const QByteArray cases[] = {
        QByteArray("\xEF\xBB\xBF<p>Gr\xC3\xB6\xC3\x9F" "e</p>\r\n<p>\xE2\x82\xAC</p>\r\n"),
        QByteArray("<p>Gr\xC3\xB6\xC3\x9F" "e</p>\n<p>x</p>\n"),
        QByteArray("<p>Gr\xF6\xDF" "e \x80</p>\r<p>y</p>\r"),
        utf16le,
        QByteArray("\xFE\xFF\0<\0p\0>\0\xE4\0\r", 11),  // big-endian with an odd byte count
        all,
        QByteArray("bin\0\0\x01\xFFtail\r\nmixed\nbreaks\r", 26),
        QByteArray("\xFF\xFE<\0\x00\xDCp\0\x3D\xD8\r\0\n\0", 14),     // lone low and high surrogates
        QByteArray("\xFE\xFF\0a\xDB\xFF\0\x80\xD8\x00", 10) + all,  // binary behind FE FF
    };
    TMainForm& form = makeForm();
    int n = 0;
    for (const QByteArray& bytes : cases) {
        // n is incremented here, so the failure messages below print the case index plus one.
        const QString path = tempFile(QStringLiteral("case%1.html").arg(n++), bytes);
        ASSERT_TRUE(form.PerformFileOpen(path));
        form.SaveDocument();
        EXPECT_EQ(fileBytes(path), bytes) << n;
        EXPECT_FALSE(form.editor()->modified());
    }
    // No case may show any message at all.
    EXPECT_TRUE(prompts->messages().isEmpty()) << prompts->messages().join(u'\n').toStdString();
}

// A typed new line takes the first line break in the file: "a\r\nb\nc" gives CRLF, and a file
// without any break gives CRLF as well.
TEST_F(Documents, ANewLineTypedGetsTheFilesFirstLineBreak)
{
    // UTF-8 files go to the editor as bytes, Windows-1252 ones ("\xE4") through a decoded text.
    const struct {
        QByteArray bytes;
        QByteArray typed;
    } cases[] = {
        {"a\r\nb\nc", "\r\n"}, {"a\nb\r\nc", "\n"}, {"a\rb\r\nc", "\r"}, {"abc", "\r\n"},
        {"\xE4\r\nb\nc", "\r\n"}, {"\xE4\nb\r\nc", "\n"}, {"\xE4\rb\nc", "\r"},
    };
    TMainForm& form = makeForm();
    int n = 0;
    for (const auto& c : cases) {
        const QString path = tempFile(QStringLiteral("eol%1.html").arg(n++), c.bytes);
        ASSERT_TRUE(form.PerformFileOpen(path));
        EXPECT_EQ(form.editor()->lineBreak(), QString::fromLatin1(c.typed)) << n;
        QsciScintilla* sci = form.editor()->scintilla();
        // Moves to the end and inserts a new line as Enter would, so the editor's own line break
        // setting picks the characters.
        sci->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        sci->SendScintilla(QsciScintillaBase::SCI_NEWLINE);
        form.SaveDocument();
        EXPECT_EQ(fileBytes(path), c.bytes + c.typed) << n;
    }
}

// A missing file and a folder must each fail with exactly one error naming the path, while the
// open document and its text stay as before.
TEST_F(Documents, AFileThatCannotBeReadLeavesTheDocumentAsItWas)
{
    const QString good = tempFile(QStringLiteral("good.html"), "<p>good</p>");
    TMainForm& form = makeForm();
    ASSERT_TRUE(form.PerformFileOpen(good));
    for (const QString& bad : {QDir(workDir.path()).filePath(QStringLiteral("missing.html")), workDir.path()}) {
        prompts->clear();
        EXPECT_FALSE(form.PerformFileOpen(bad));
        ASSERT_EQ(prompts->messages().size(), 1);
        EXPECT_EQ(prompts->messages()[0], QStringLiteral("Datei kann nicht geöffnet werden:") + bad);
        EXPECT_EQ(prompts->shown[0].icon, Prompts::Icon::Error);
        EXPECT_EQ(form.document().fileName(), good);
        EXPECT_EQ(form.editor()->text(), QStringLiteral("<p>good</p>"));
    }
}

// a.htm takes a.BAK, so a.html gets a.html.BAK rather than overwriting it. After a.html is saved
// as "changed" and both files are opened again, neither backup is replaced.
TEST_F(Documents, BackupIsMadeOnceAndAFileBesideAnotherOfItsNameGetsItsOwn)
{
    const QString htm = tempFile(QStringLiteral("a.htm"), "from htm"), html = tempFile(QStringLiteral("a.html"), "from html");
    TMainForm& form = makeForm();
    form.PerformFileOpen(htm);
    form.PerformFileOpen(html);
    const QString backup = QDir(workDir.path()).filePath(QStringLiteral("a.BAK"));
    const QString own = QDir(workDir.path()).filePath(QStringLiteral("a.html.BAK"));
    EXPECT_EQ(fileBytes(backup), QByteArray("from htm"));
    EXPECT_EQ(fileBytes(own), QByteArray("from html"));
    form.editor()->setText(QStringLiteral("changed"));
    form.SaveDocument();
    form.PerformFileOpen(html);
    form.PerformFileOpen(htm);
    EXPECT_EQ(fileBytes(backup), QByteArray("from htm"));
    EXPECT_EQ(fileBytes(own), QByteArray("from html"));
}

// The extension is compared in lower case; an unknown extension or none at all falls back to Html.
TEST_F(Documents, HighlighterFollowsTheLowercasedExtension)
{
    TMainForm& form = makeForm();
    struct Case {
        const char* name;
        SourceEditor::Highlighter kind;
    } cases[] = {{"style.CSS", SourceEditor::Highlighter::Css},   {"app.js", SourceEditor::Highlighter::JavaScript},
                 {"feed.XSD", SourceEditor::Highlighter::Xml},    {"notes.rtf", SourceEditor::Highlighter::Html},
                 {"noextension", SourceEditor::Highlighter::Html}};
    for (const Case& c : cases) {
        ASSERT_TRUE(form.PerformFileOpen(tempFile(QString::fromLatin1(c.name), "x")));
        EXPECT_EQ(form.editor()->highlighter(), c.kind) << c.name;
    }
}

TEST_F(Documents, SaveQuestionAnswers)
{
    const QString path = tempFile(QStringLiteral("q.html"), "old");
    TMainForm& form = makeForm();
    form.PerformFileOpen(path);
    form.editor()->setText(QStringLiteral("new"));

    // No returns true (not cancelled) and leaves the file unwritten.
    prompts->answers = {Prompts::Answer::No};
    EXPECT_TRUE(form.document().querySaveChanges());  // not cancelled
    EXPECT_EQ(fileBytes(path), QByteArray("old"));

    prompts->answers = {};  // closing the question counts as Cancel
    EXPECT_FALSE(form.document().querySaveChanges());

    // Yes writes the text and clears the modified flag.
    prompts->answers = {Prompts::Answer::Yes};
    EXPECT_TRUE(form.document().querySaveChanges());
    EXPECT_EQ(fileBytes(path), QByteArray("new"));
    EXPECT_FALSE(form.editor()->modified());
}

// An untitled, empty editor makes Save show no dialog or message.
TEST_F(Documents, SaveWithAnEmptyEditorDoesNothingAtAll)
{
    TMainForm& form = makeForm();
    form.SaveDocument();
    EXPECT_TRUE(prompts->shown.isEmpty());
}

// Cancel on the overwrite question keeps the file and leaves the document untitled; Ok writes it
// and adopts its name.
TEST_F(Documents, SaveAsOntoAnExistingFileAsksFirst)
{
    const QString existing = tempFile(QStringLiteral("exists.html"), "keep me");
    TMainForm& form = makeForm();
    form.editor()->setText(QStringLiteral("<p>new</p>"));

    prompts->files = {{existing}};
    prompts->answers = {Prompts::Answer::Cancel};
    form.SaveDocumentAs();
    EXPECT_EQ(fileBytes(existing), QByteArray("keep me"));
    EXPECT_TRUE(form.document().fileName().isEmpty());
    EXPECT_EQ(prompts->messages().last(), QStringLiteral("OK zum Überschreiben von exists.html"));

    prompts->files = {{existing}};
    prompts->answers = {Prompts::Answer::Ok};
    form.SaveDocumentAs();
    EXPECT_EQ(fileBytes(existing), QByteArray("<p>new</p>"));
    EXPECT_EQ(form.document().fileName(), existing);
    EXPECT_FALSE(form.editor()->modified());
}

TEST_F(Documents, SaveAsTextDropsTheByteOrderMark)
{
    const QString source = tempFile(QStringLiteral("bom.html"), "\xEF\xBB\xBF<p>\xC3\xA4</p>");
    TMainForm& form = makeForm();
    form.PerformFileOpen(source);
    // Both a ".txt" name and one merely ending in "TXT" drop the BOM on disk, while the editor
    // text stays unchanged.
    for (const char* name : {"readme.txt", "backupTXT"}) {
        const QString target = QDir(workDir.path()).filePath(QString::fromLatin1(name));
        prompts->files = {{target}};
        form.SaveDocumentAs();
        EXPECT_EQ(fileBytes(target), QByteArray("<p>\xC3\xA4</p>")) << name;
        EXPECT_EQ(form.editor()->text(), QStringLiteral("<p>ä</p>"));
    }
}

TEST_F(Documents, AFailedSaveReportsThePathAndKeepsTheModifiedFlag)
{
    QTemporaryDir gone;
    const QString path = QDir(gone.path()).filePath(QStringLiteral("page.html"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("on disk");
    f.close();
    TMainForm& form = makeForm();
    form.PerformFileOpen(path);
    form.editor()->setText(QStringLiteral("edited"));
    // Removing the temporary folder makes the write fail, which must report the path once and keep
    // the modified flag.
    ASSERT_TRUE(gone.remove());
    prompts->clear();
    form.SaveDocument();
    ASSERT_EQ(prompts->messages().size(), 1);
    EXPECT_EQ(prompts->messages()[0], QStringLiteral("Datei kann nicht gespeichert werden: ") + path);
    EXPECT_TRUE(form.editor()->modified());
}

// The ANSI export joins lines with CRLF, writes ł as "?" and € as 0x80, and ends without a line
// break; the UTF-8 export adds a BOM. Neither changes the document's name or modified flag.
TEST_F(Documents, ExportsJoinLinesWithCrLfAndLeaveTheDocumentAlone)
{
    const QString path = tempFile(QStringLiteral("doc.html"), "a\n\xC5\x82\n\xE2\x82\xAC\n");
    TMainForm& form = makeForm();
    form.PerformFileOpen(path);
    const QString ansi = QDir(workDir.path()).filePath(QStringLiteral("out.txt"));
    const QString utf8 = QDir(workDir.path()).filePath(QStringLiteral("out8.txt"));
    prompts->files = {{ansi}, {utf8}};
    form.ASCIITextspeichern1Click();
    form.Utf8speichern1Click();
    EXPECT_EQ(fileBytes(ansi), QByteArray("a\r\n?\r\n\x80"));
    EXPECT_EQ(fileBytes(utf8), QByteArray("\xEF\xBB\xBF" "a\r\n\xC5\x82\r\n\xE2\x82\xAC"));
    EXPECT_EQ(form.document().fileName(), path);
    EXPECT_FALSE(form.editor()->modified());
}

// The question lists each name followed by CRLF. No keeps the files; Yes deletes both, matching
// both ".BAK" and ".bak".
TEST_F(Documents, DeleteBackupFilesAfterTheQuestion)
{
    const QString one = tempFile(QStringLiteral("one.BAK"), "1"), two = tempFile(QStringLiteral("two.bak"), "2");
    TMainForm& form = makeForm();
    prompts->files = {{one, two}};
    prompts->answers = {Prompts::Answer::No};
    form.Deletebackupfiles1Click();
    EXPECT_TRUE(QFileInfo::exists(one));
    EXPECT_EQ(prompts->shown.last().text, QStringLiteral("one.BAK\r\ntwo.bak\r\n"));
    EXPECT_EQ(prompts->shown.last().caption, QStringLiteral("Sicherungsdatei(en) löschen?"));

    prompts->files = {{one, two}};
    prompts->answers = {Prompts::Answer::Yes};
    form.Deletebackupfiles1Click();
    EXPECT_FALSE(QFileInfo::exists(one));
    EXPECT_FALSE(QFileInfo::exists(two));
}

// Nothing can be created in /proc, so the backup fails with one message, yet the file is still
// opened with its content.
TEST_F(Documents, ABackupThatCannotBeWrittenIsReportedAndTheDocumentStaysOpen)
{
    // A readable file in a folder where nothing can be created, even by root.
    const QString path = QStringLiteral("/proc/version");
    if (!QFileInfo(path).isReadable()) GTEST_SKIP() << "no /proc on this machine";
    TMainForm& form = makeForm();
    EXPECT_TRUE(form.PerformFileOpen(path));
    EXPECT_EQ(prompts->messages(), QStringList{QStringLiteral("Kann Sicherungsdatei nicht erstellen!")});
    EXPECT_EQ(form.document().fileName(), path);
    EXPECT_FALSE(form.editor()->isBlank());
}

TEST_F(Documents, AChangeOnDiskIsLoadedOrOverwrittenAsTheUserSays)
{
    TMainForm& form = makeForm();
    const QString path = tempFile(QStringLiteral("shared.html"), "<p>mine</p>\n");
    ASSERT_TRUE(form.PerformFileOpen(path));
    form.editor()->setText(QStringLiteral("<p>edited here</p>\n"));

    // Same size and the same second as before: only the content tells.
    auto changeOnDisk = [&](const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    changeOnDisk("<p>them</p>\n");
    EXPECT_TRUE(form.document().changedOnDisk());

    // Saving asks first; No keeps the text here and overwrites the file, without asking again.
    prompts->answers.push_back(Prompts::Answer::No);
    form.SaveDocument();
    EXPECT_EQ(prompts->messages().size(), 1);
    EXPECT_EQ(fileBytes(path), QByteArray("<p>edited here</p>\n"));
    EXPECT_FALSE(form.document().changedOnDisk());
    form.SaveDocument();
    EXPECT_EQ(prompts->messages().size(), 1);

    // Back in the window after another change: Yes loads the file, nothing is written.
    changeOnDisk("<p>theirs, longer</p>\n");
    // Yes reloads the file and returns false; the second call finds nothing new, returns true and
    // asks nothing, leaving two messages in all.
    prompts->answers.push_back(Prompts::Answer::Yes);
    EXPECT_FALSE(form.document().resolveChangeOnDisk());
    EXPECT_EQ(form.editor()->text(), QStringLiteral("<p>theirs, longer</p>\n"));
    EXPECT_FALSE(form.editor()->modified());
    EXPECT_TRUE(form.document().resolveChangeOnDisk());  // nothing changed since: no question
    EXPECT_EQ(prompts->messages().size(), 2);
}

// A dialog starts in the document's folder, else the last folder used, else home. The last folder
// carries over to the next form while that folder still exists.
TEST_F(Documents, FileDialogsStartInTheDocumentsFolderElseTheLastUsedOneElseHome)
{
    QTemporaryDir other;
    const QString elsewhere = QDir(other.path()).filePath(QStringLiteral("elsewhere.html"));
    QFile(elsewhere).open(QIODevice::WriteOnly);
    const QString here = tempFile(QStringLiteral("here.html"), "<p>here</p>");
    // Searches the recorded dialogs backwards for the latest one of the given kind.
    const auto lastFolder = [this](const char* kind) {
        for (qsizetype i = prompts->shown.size() - 1; i >= 0; --i)
            if (prompts->shown[i].kind == QLatin1String(kind)) return prompts->shown[i].request.folder;
        return QStringLiteral("<no %1 dialog>").arg(QLatin1String(kind));
    };
    // Makes the form untitled and unmodified, so the dialogs start from the remembered folder and
    // no save question gets in the way.
    const auto becomeNew = [this] {
        form->document().becomeUntitled();
        form->editor()->setText(QStringLiteral("<p>new</p>"));
        form->editor()->setModified(false);
    };

    TMainForm& first = makeForm();
    first.FileOpen();  // nothing used yet
    EXPECT_EQ(lastFolder("open"), QDir::homePath());
    becomeNew();
    first.SaveDocumentAs();
    EXPECT_EQ(lastFolder("save"), QDir::homePath());

    prompts->files = {{here}};
    first.FileOpen();
    ASSERT_EQ(first.document().fileName(), here);
    prompts->files = {{elsewhere}};
    // This dialog starts in workDir, the folder of here.html, and the choice of other's folder is
    // remembered.
    first.FileOpen();  // starts at the document's folder; the choice is remembered
    EXPECT_EQ(lastFolder("open"), workDir.path());
    becomeNew();
    for (const char* kind : {"open", "save"}) {
        SCOPED_TRACE(kind);
        if (QLatin1String(kind) == QLatin1String("open"))
            first.FileOpen();
        else
            first.SaveDocumentAs();
        EXPECT_EQ(lastFolder(kind), other.path());
    }
    // An empty editor lets close go through without a save question.
    form->editor()->setText(QString());
    ASSERT_TRUE(first.close());

    // The next run starts where the last one left off, while that folder exists.
    makeForm();
    form->FileOpen();
    EXPECT_EQ(lastFolder("open"), other.path());
    form->editor()->setText(QString());
    ASSERT_TRUE(form->close());
    // Once the remembered folder is gone, the next form starts at home.
    ASSERT_TRUE(other.remove());
    makeForm();
    form->FileOpen();
    EXPECT_EQ(lastFolder("open"), QDir::homePath());
}

// A reload given an error pointer returns false with the system's reason for ENOENT and shows
// nothing. Without the pointer it shows MsgCannotOpen with the path. In both cases the document
// keeps its name and text.
TEST_F(Documents, AReloadThatFailsHandsTheSystemsReasonToItsCallerOrSaysSoItself)
{
    const QString path = tempFile(QStringLiteral("gone.html"), "<p>before</p>");
    TMainForm& form = makeForm();
    ASSERT_TRUE(form.PerformFileOpen(path));
    ASSERT_TRUE(QFile::remove(path));
    prompts->clear();
    QString error;
    EXPECT_FALSE(form.document().reload(&error));
    EXPECT_EQ(error, qt_error_string(ENOENT));  // in the language of the user interface
    EXPECT_TRUE(prompts->shown.isEmpty());
    EXPECT_FALSE(form.document().reload());
    EXPECT_EQ(prompts->messages(), QStringList{form.msg(MsgCannotOpen) + path});
    EXPECT_EQ(form.document().fileName(), path);
    EXPECT_EQ(form.editor()->text(), QStringLiteral("<p>before</p>"));
}
