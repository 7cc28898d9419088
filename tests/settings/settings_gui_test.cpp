/*
 * Checks the settings file Tagsmith.ini in the fixture's data folder end to end. A plain or
 * enciphered file is read when the main window is built and applied to language, FTP, charset,
 * editor font, colours and window size, and closing writes it back enciphered. Other cases cover a
 * garbage file, a data folder that cannot be written, a full disk and owner-only file modes. The
 * dialog tests go through runSetup, which inspects and closes the dialog from inside its modal
 * loop, then read back the lines it wrote with iniLines.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include <sys/stat.h>

#include "workbench/source_editor.h"
#include "dialogs/color_code.h"
#include "settings/settings_commands.h"
#include "settings/settings_store.h"
#include "settings/setup_dialog.h"
#include "support/form_fixture.h"
#include "support/small_disk.h"
#include "support/test_data.h"

using namespace SettingsStore;

namespace {

class Settings : public FormFixture {
protected:
    QString iniPath() const { return QDir(dataDir.path()).filePath("Tagsmith.ini"); }
    void writeIni(const QByteArray& bytes)
    {
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // value_or gives an empty list for a missing or unreadable file, so size assertions fail
    // cleanly instead of indexing nothing.
    QStringList iniLines() const { return ReadSettingsLines(iniPath()).value_or(QStringList()); }
    // Shown as the program starts, with the language the settings give.
    TMainForm& startForm()
    {
        // Replaces whatever form the fixture held with a new one built with no arguments.
        form = std::make_unique<TMainForm>(prompts, QStringList());
        form->show();
        return *form;
    }
    SettingsCommands* commands() const { return form->findChild<SettingsCommands*>(); }

    // Runs the settings command; while the dialog is open, check() looks at it and
    // closes it.
    void runSetup(const std::function<void(TFormSetup&)>& check)
    {
        bool ran = false;
        // The zero timer fires once the trigger has opened the dialog and entered its modal loop.
        // The dialog is rejected if check left it open, so the trigger returns, and ran proves a
        // dialog was found at all.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<TFormSetup*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            ran = true;
            check(*dlg);
            if (dlg->isVisible()) dlg->reject();
        });
        form->action("Settings2")->trigger();
        EXPECT_TRUE(ran);
    }

    static QColor swatchColor(QFrame* panel) { return panel->palette().color(QPalette::Window); }
};

}  // namespace

TEST_F(Settings, ShippedPlainFileIsAppliedAtStartAndWrittenBackEncipheredAtClose)
{
    writeIni(readTestData("settings/plain_19.ini"));
    TMainForm& form = startForm();
    EXPECT_EQ(form.context().UiLanguage, 1);
    EXPECT_EQ(form.context().settings.FtpUser, "webuser");
    EXPECT_EQ(form.context().settings.FtpPassword, "s3cret pass");
    EXPECT_EQ(form.context().settings.HtmlCharset, "UTF-8");
    EXPECT_EQ(form.context().settings.FtpClient, "filezilla");
    EXPECT_EQ(form.editor()->editorFont().pointSize(), 12);
    EXPECT_EQ(form.editor()->editorFont().family(), "Consolas");
    EXPECT_FALSE(form.editor()->lineNumbersVisible());
    EXPECT_EQ(commands()->htmlColors()[0], QColor(255, 0, 0));
    EXPECT_EQ(commands()->htmlColors()[4], QColor(128, 0, 0));
    const QSize screen = form.screen()->geometry().size();
    // A 700 by 900 frame is kept unless the screen is no larger, in which case 50 px come off. On
    // a 1024 by 600 screen the height becomes 550 and the width stays 900.
    EXPECT_EQ(form.frameGeometry().height(), 700 >= screen.height() ? screen.height() - 50 : 700);
    EXPECT_EQ(form.frameGeometry().width(), 900 >= screen.width() ? screen.width() - 50 : 900);

    // Language and size change before close, so the file written must show the running values, not
    // the ones read.
    form.context().UiLanguage = 0;
    form.resize(640, 480);
    form.close();
    QFile f(iniPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Read as Latin-1 so IsEnciphered sees the raw bytes; iniLines then gives the deciphered
    // entries, where the password comes back as typed.
    EXPECT_TRUE(IsEnciphered(QString::fromLatin1(f.readAll())));
    const QStringList lines = iniLines();
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines[15], "0");
    // Entry 16 holds the height, then the width, separated by a semicolon.
    EXPECT_EQ(lines[16], QString("%1;%2").arg(form.frameGeometry().height()).arg(form.frameGeometry().width()));
    EXPECT_EQ(lines[18], "false");
    EXPECT_EQ(lines[4], "s3cret pass");
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(Settings, MissingOrGarbageFileStartsWithDefaults)
{
    writeIni(readTestData("settings/garbage.bin"));
    TMainForm& form = makeForm();
    EXPECT_FALSE(form.context().settings.HtmlCharset.isEmpty());
    EXPECT_FALSE(form.context().settings.FtpClient.isEmpty());
    form.close();
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(Settings, UnwritableDataFolderStartsAndClosesSilently)
{
    // A data folder below a plain file can be neither created nor written.
    const QString blocker = QDir(workDir.path()).filePath("blocker");
    QFile b(blocker);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.close();
    qputenv("TAVRINO_DATA_DIR", QDir(blocker).filePath("htmldata").toUtf8());
    TMainForm& form = makeForm();
    form.PerformFileOpen(tempFile("a.html", "<p>a</p>"));
    QString deleted;
    // In place of the updater program.
    QObject::disconnect(&form.context(), &AppContext::updaterDeleteRequested, nullptr, nullptr);
    QObject::connect(&form.context(), &AppContext::updaterDeleteRequested, [&](const QString& path) { deleted = path; });
    form.close();
    // When the folder cannot be written, close asks for the settings file to be deleted instead,
    // and no prompt is shown.
    EXPECT_TRUE(deleted.endsWith("Tagsmith.ini"));
    EXPECT_TRUE(prompts->shown.isEmpty());
}

TEST_F(Settings, ClosingWritesSettingsAndRecentFilesForTheOwnerOnly)
{
    // umask 0 makes the modes of the created files come from the code alone; the old mask is
    // restored right after close.
    const mode_t mask = ::umask(0);
    TMainForm& form = makeForm();
    form.PerformFileOpen(tempFile("a.html", "<p>a</p>"));
    form.close();
    ::umask(mask);
    for (const char* name : {"Tagsmith.ini", "files.txt"}) {
        SCOPED_TRACE(name);
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(QDir(dataDir.path()).filePath(name)).constData(), &info), 0);
        // Only the owner's read and write bits may be set, on both the settings file and the
        // recent-files list.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
}

TEST_F(Settings, ClosingOnAFullDiskKeepsTheSettingsFile)
{
    SmallDisk disk;
    SKIP_WITHOUT_SMALL_DISK(disk);
    qputenv("TAVRINO_DATA_DIR", disk.path().toUtf8());
    // A 19-entry file with only the password set, indexed by the FtpPassword enumerator.
    QStringList lines(19);
    lines[FtpPassword] = QStringLiteral("kept");
    ASSERT_TRUE(WriteSettingsLines(disk.filePath("Tagsmith.ini"), lines));
    TMainForm& form = startForm();
    // The disk is filled after start, so reading works but the write at close cannot.
    disk.fill();
    QString deleted;
    QObject::disconnect(&form.context(), &AppContext::updaterDeleteRequested, nullptr, nullptr);
    QObject::connect(&form.context(), &AppContext::updaterDeleteRequested, [&](const QString& path) { deleted = path; });
    // Flipping the language between 0 and 1 gives close a change to write.
    form.context().UiLanguage = 1 - form.context().UiLanguage;
    form.close();
    // No delete request either: with no room for a new file it would only lose the old one.
    EXPECT_EQ(deleted, QString());
    EXPECT_EQ(ReadSettingsLines(disk.filePath("Tagsmith.ini")).value_or(QStringList()).value(FtpPassword), "kept");
}

TEST_F(Settings, DialogReadsTheFileAndWritesEveryControl)
{
    writeIni(encipher(readTestData("settings/plain_19.ini")));
    TMainForm& form = makeForm();
    // The dialog follows the running language 0, not entry 15 of the file, hence the German
    // captions checked below.
    form.context().UiLanguage = 0;  // the running language differs from line 15 of the file
    // One queued answer each for the font, colour and file prompts that the dialog's buttons
    // raise.
    prompts->fonts.push_back(QFont("DejaVu Sans Mono", 14));
    prompts->colors.push_back(QColor(0x12, 0x34, 0x56));
    prompts->files.push_back({"/opt/browser/bin/browser"});
    runSetup([&](TFormSetup& d) {
        EXPECT_EQ(d.windowTitle(), "Einstellungen");
        EXPECT_EQ(d.GroupBox1->title(), "Zeilennummerierung");
        EXPECT_EQ(d.BitBtn2->text(), "Abbrechen");
        EXPECT_EQ(d.EditFontName->text(), "Consolas");
        EXPECT_EQ(d.EditFontSize->text(), "12");
        EXPECT_TRUE(d.RadioButton2->isChecked());
        EXPECT_EQ(d.EditUser->text(), "webuser");
        EXPECT_EQ(d.MaskEditPass->text(), "s3cret pass");
        EXPECT_EQ(d.MaskEditPass->echoMode(), QLineEdit::Password);
        EXPECT_FALSE(d.CheckAnonym->isChecked());
        EXPECT_TRUE(d.EditUser->isEnabled());
        EXPECT_EQ(d.ComboISO->currentText(), "UTF-8");
        EXPECT_EQ(d.LabelIso->text(), "UTF-8");
        EXPECT_EQ(d.EditValue->text(), "16711680");
        EXPECT_EQ(swatchColor(d.Panel3), QColor(0, 0, 255));
        EXPECT_EQ(swatchColor(d.Panel5), QColor(128, 0, 0));
        EXPECT_EQ(d.EditClient->text(), "filezilla");

        d.CheckAnonym->setChecked(true);
        EXPECT_FALSE(d.EditUser->isEnabled());
        EXPECT_FALSE(d.MaskEditPass->isEnabled());
        d.RadioButton1->setChecked(true);
        // Index 10 of the charset list is the one the label names Arabic/Persian and the file
        // stores as Windows-1256.
        d.ComboISO->setCurrentIndex(10);
        EXPECT_EQ(d.LabelIso->text(), "Arabic/Persian");
        d.BitBtn3->click();
        d.BitBtn5->click();
        // The colour 0x12, 0x34, 0x56 becomes the identifier 0x563412: red in the lowest byte,
        // blue in the highest.
        EXPECT_EQ(d.EditIdentifier->text(), QString::number(0x563412));
        EXPECT_EQ(swatchColor(d.Panel1), QColor(0x12, 0x34, 0x56));
        d.BitBtn4->click();
        d.BitBtn1->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.Schrift, "DejaVu Sans Mono");
        EXPECT_EQ(d.Sgroesse, "14");
    });
    // The prompts come in click order; the third, raised by BitBtn4, is the file open prompt.
    ASSERT_EQ(prompts->shown.size(), 3);
    EXPECT_EQ(prompts->shown[2].kind, "open");

    const QStringList lines = iniLines();
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[0], "DejaVu Sans Mono");
    EXPECT_EQ(lines[1], "14");
    EXPECT_EQ(lines[2], "true");
    EXPECT_EQ(lines[6], "Anonymous");
    EXPECT_EQ(lines[7], "Windows-1256");
    EXPECT_EQ(lines[8], QDir::toNativeSeparators("/opt/browser/bin/browser"));
    EXPECT_EQ(lines[9], QString::number(0x563412));
    EXPECT_EQ(lines[11], "16711680;8421504;128");
    EXPECT_EQ(lines[12], "r12");
    // Language and window size are carried through from the running program.
    EXPECT_EQ(lines[15], "0");
    EXPECT_EQ(lines[16], QString("%1;%2").arg(form.frameGeometry().height()).arg(form.frameGeometry().width()));

    // The reload after the dialog applies everything at once.
    EXPECT_EQ(form.context().UiLanguage, 0);
    EXPECT_EQ(form.editor()->editorFont().family(), "DejaVu Sans Mono");
    EXPECT_EQ(form.editor()->editorFont().pointSize(), 14);
    EXPECT_TRUE(form.editor()->lineNumbersVisible());
    EXPECT_EQ(commands()->htmlColors()[0], QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(form.context().settings.HtmlCharset, "Windows-1256");
    EXPECT_EQ(form.context().settings.FtpLoginMode, "Anonymous");
}

TEST_F(Settings, DialogWithoutColourLineShowsTheEditorColoursAndKeepsOddLines)
{
    // Eighteen empty entries except the charset and a colour entry with only two values. With
    // entry 9 empty, the identifier shows the editor's first colour packed by rgbColor.
    QStringList lines(18);
    lines[7] = "KOI8-R";
    lines[11] = "255;7";
    ASSERT_TRUE(WriteSettingsLines(iniPath(), lines));
    TMainForm& form = makeForm();
    form.context().UiLanguage = 1;
    const auto colors = commands()->htmlColors();
    runSetup([&](TFormSetup& d) {
        EXPECT_EQ(d.windowTitle(), "Settings");
        EXPECT_EQ(d.RadioButton1->text(), "On");
        EXPECT_EQ(d.EditIdentifier->text(),
                  QString::number(rgbColor(colors[0].red(), colors[0].green(), colors[0].blue())));
        // KOI8-R comes back as ISO-8859-1, both in the combo and in the file written.
        EXPECT_EQ(d.ComboISO->currentText(), "ISO-8859-1");
        EXPECT_EQ(d.EditAnd->text(), "");
        // With an empty login entry, the anonymous box starts checked.
        EXPECT_TRUE(d.CheckAnonym->isChecked());
        EXPECT_FALSE(d.EditUser->isEnabled());
        EXPECT_EQ(d.EditClient->text(), "explorer.exe");
        d.BitBtn1->click();
    });
    const QStringList out = iniLines();
    ASSERT_EQ(out.size(), 18);
    EXPECT_EQ(out[7], "ISO-8859-1");
    // The short colour entry is kept and written back with a trailing separator.
    EXPECT_EQ(out[11], "255;7;");
    EXPECT_EQ(out[15], "1");
}

TEST_F(Settings, CancelWritesNothingAndTheNextShowingRereadsTheFile)
{
    writeIni(readTestData("settings/plain_19.ini"));
    TMainForm& form = makeForm();
    (void)form;
    runSetup([&](TFormSetup& d) {
        d.EditFontName->setText("Changed");
        // BitBtn2 is the cancel button, captioned Abbrechen in German. The file must keep
        // Consolas, and the next showing must read it again.
        d.BitBtn2->click();
    });
    EXPECT_EQ(iniLines()[0], "Consolas");
    runSetup([&](TFormSetup& d) { EXPECT_EQ(d.EditFontName->text(), "Consolas"); });
}
