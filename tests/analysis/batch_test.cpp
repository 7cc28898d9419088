/*
 * Tests of the command-line modes. runBatch runs inside the test process with standard output and
 * error captured. The exit code is 0 for clean pages and 1 when a problem is found. It is 2 for
 * errors: a missing, too large or non-HTML file, a bad option, or a failed write. The CheckReport
 * tests cover the report pieces directly. The LeanChecker tests are built only when the build
 * names the separate checker program, and run it as a child process against files, folders, FIFOs
 * and devices. The fuzz test replays stored inputs through the check and through RemoveFormatting.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "analysis/batch.h"
#include "analysis/check_report.h"
#include "analysis/html_check.h"
#include "analysis/remove_format.h"
#include "document/text_file.h"
#include "support/small_disk.h"
#include "support/test_data.h"
#include "support/test_files.h"

namespace {

class Batch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The data folder path points into the temporary folder and is not created here, so no
        // stored settings are read.
        qputenv("TAVRINO_DATA_DIR", dir.filePath(QStringLiteral("data")).toUtf8());  // no settings: English
    }
    QString write(const QString& name, const QByteArray& bytes) { return writeFile(dir.path(), name, bytes); }
    // Both streams are captured around a single runBatch call, so out and err hold only that run's
    // output and are replaced by the next run.
    int run(const QStringList& args)
    {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int code = runBatch(args);
        out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
        return code;
    }
    QTemporaryDir dir;
    std::string out;
    std::string err;
};

// One div without its closing tag. kClean has no problems and starts with a doctype.
const QByteArray kUnclosed = "<html><head><title>T</title></head><body>\n<div class=\"a\">x\n</body></html>\n";
const QByteArray kClean = "<!DOCTYPE html>\n<html><head><title>T</title></head><body><p>x</p></body></html>\n";

TEST_F(Batch, CheckReportsProblemsWithLineAndColumnAndLeavesFilesAlone)
{
    const QString bad = write(QStringLiteral("bad.html"), kUnclosed);
    const QString good = write(QStringLiteral("good.htm"), kClean);
    // One clean file gives 0. Adding the broken one makes the whole run return 1, even though the
    // first file passed.
    EXPECT_EQ(run({QStringLiteral("--check"), good}), 0);
    EXPECT_NE(out.find("Code check finished."), std::string::npos);
    EXPECT_EQ(run({QStringLiteral("--check"), good, bad, QStringLiteral("--lang"), QStringLiteral("de")}), 1);
    EXPECT_NE(out.find("Für  <div  fehlt der schliessende Tag."), std::string::npos) << out;
    EXPECT_NE(out.find((bad + QStringLiteral(":4:16: <!/div>")).toStdString()), std::string::npos) << out;
    // --check does not write the file back, even though the check inserts markers.
    EXPECT_EQ(readFile(bad), kUnclosed);
    // A missing file or a non-HTML extension gives 2, with the reason on standard error.
    EXPECT_EQ(run({QStringLiteral("--check"), good, dir.filePath(QStringLiteral("missing.html"))}), 2);
    EXPECT_EQ(run({QStringLiteral("--check"), write(QStringLiteral("page.txt"), kClean)}), 2);
    EXPECT_NE(err.find("Available for HTM files only"), std::string::npos);
}

TEST_F(Batch, CleanupWritesToStandardOutputOrToOut)
{
    // The bytes \xfc and \xdf are not valid UTF-8 here, so the file is read in another encoding;
    // its line break is CR LF.
    const QByteArray ansi = "<HTML><BODY><P>Gr\xfc\xdf" "e</P></BODY></HTML>\r\n";
    const QString in = write(QStringLiteral("in.html"), ansi);
    EXPECT_EQ(run({QStringLiteral("--cleanup"), in}), 0);
    // Without -o, the page goes to standard output with lower-case tags and the input file stays
    // as it was.
    EXPECT_NE(out.find("<p>Gr\xfc\xdf" "e</p>"), std::string::npos);  // written back in its own encoding
    EXPECT_EQ(readFile(in), ansi);
    const QString target = dir.filePath(QStringLiteral("out.html"));
    EXPECT_EQ(run({QStringLiteral("--cleanup"), in, QStringLiteral("-o"), target}), 0);
    // With -o, the cleaned page gets a doctype and keeps the file's CR LF break.
    EXPECT_TRUE(readFile(target).startsWith("<!DOCTYPE html>\r\n<html>"));
    EXPECT_EQ(run({QStringLiteral("--cleanup"), in, QStringLiteral("-o"), in}), 0);  // only when asked
    EXPECT_NE(readFile(in), ansi);
    // An unknown --lang value, or no input file at all, is an error.
    EXPECT_EQ(run({QStringLiteral("--cleanup"), in, QStringLiteral("--lang"), QStringLiteral("fr")}), 2);
    EXPECT_EQ(run({QStringLiteral("--cleanup")}), 2);
}

TEST_F(Batch, CleanupOntoAFullDiskFailsAndKeepsTheOldOutput)
{
    SmallDisk disk;
    // Skipped where no small disk can be set up.
    SKIP_WITHOUT_SMALL_DISK(disk);
    const QString in = write(QStringLiteral("in.html"), kUnclosed);
    const QString target = disk.filePath(QStringLiteral("out.html"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old output\n");
    old.close();
    // The disk is filled after the old output is written, so the cleaned page cannot fit. The test
    // expects code 2 and the old content intact, byte for byte.
    disk.fill();
    EXPECT_EQ(run({QStringLiteral("--cleanup"), in, QStringLiteral("-o"), target}), 2);
    EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
    EXPECT_EQ(readFile(target), QByteArray("old output\n"));
}

TEST_F(Batch, AFileTooLargeToReadIsAnErrorNotACrash)
{
    // Sparse: the size of a file far larger than the memory, without the disk space.
    const QString huge = dir.filePath(QStringLiteral("huge.html"));
    QFile f(huge);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // qint64(64) << 30 is 68,719,476,736 bytes.
    ASSERT_TRUE(f.resize(qint64(64) << 30));
    f.close();
    const QString good = write(QStringLiteral("good.html"), kClean);
    // The too-large file makes the run return 2, but good.html, named before it, is still checked.
    EXPECT_EQ(run({QStringLiteral("--check"), good, huge}), 2);
    EXPECT_NE(err.find(fileTooLargeText().toStdString()), std::string::npos) << err;
    EXPECT_NE(out.find("Code check finished."), std::string::npos);  // the other file is still checked
    EXPECT_EQ(run({QStringLiteral("--cleanup"), huge}), 2);
}

TEST(CheckReport, FindingPositionsAcrossLineBreaksAndWideCharacters)
{
    struct Case {
        const char16_t* text;
        const char* expected;
    } cases[] = {
        {u"<!/a><!/b>", "p:1:1: <!/a>\np:1:6: <!/b>\n"},
        {u"x\r\n<!/a>\r<!/b>\n\n  <!/c>", "p:2:1: <!/a>\np:3:1: <!/b>\np:5:3: <!/c>\n"},
        {u"\U0001F600\u00e4<!/a> <!/b>", "p:1:3: <!/a>\np:1:9: <!/b>\n"},
        {u"no findings", ""},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const QList<Finding> findings = FindProblems(text);
        EXPECT_EQ(findingLines(QStringLiteral("p"), text, findings), QString::fromUtf8(c.expected)) << c.expected;
    }
}

// reportNamesProblem must give the same answer in both languages. A page whose only change is
// dropping empty elements counts as fine. A close missing at the end of input counts as a problem,
// even though no marker is inserted.
TEST(CheckReport, AReportThatNamesAProblemIsOne)
{
    struct Case {
        const char* page;
        bool problem;
    } cases[] = {
        {"<html><body><p>x</p></body></html>", false},
        {"<html><body><p> </p><span></span></body></html>", false},  // only empty elements removed
        {"<html><body><font", true},                                  // "1</font> missing", no marker
        {"<html><body><div>x</body></html>", true},                   // a marker
        {"<html><body><b>x</b></b></body></html>", true},             // redundant closing tag
    };
    for (const Case& c : cases) {
        for (int language : {0, 1}) {
            const HtmlCheckResult r = RunHtmlCheck(QString::fromUtf8(c.page), language);
            EXPECT_EQ(reportNamesProblem(r, FindProblems(r.text), language), c.problem) << c.page << "\n" << r.report.toStdString();
        }
    }
}

#ifdef TAVRINO_CHECK_PROGRAM
// The lean checker as a build script runs it: files, folders, devices, standard streams.
class LeanChecker : public Batch {
protected:
    struct Result {
        int code = -1;
        QByteArray out;
        QByteArray err;
    };
    // Input is written and the write channel closed at once, so a program reading standard input
    // sees its end. stdoutFile sends standard output to that path, such as /dev/full.
    Result runProgram(const QStringList& args, const QByteArray& input = {}, const QString& stdoutFile = {})
    {
        QProcess p;
        if (!stdoutFile.isEmpty()) p.setStandardOutputFile(stdoutFile);
        p.start(QStringLiteral(TAVRINO_CHECK_PROGRAM), args);
        p.write(input);
        p.closeWriteChannel();
        // With a twenty-second limit, a program stuck on a FIFO fails here instead of hanging the
        // test.
        EXPECT_TRUE(p.waitForFinished(20000)) << args.join(u' ').toStdString();
        // The code is -1 when the program did not exit normally.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
                p.readAllStandardError()};
    }
};

TEST_F(LeanChecker, ExitCodesInputsAndOutputs)
{
    const QString broken = write(QStringLiteral("broken.html"), "<html><body><font");
    const QString clean = write(QStringLiteral("clean.htm"), kClean);
    const QString fifo = dir.filePath(QStringLiteral("fifo.html"));
    // Two FIFOs: one given as input, which must be refused rather than read, and one used as the
    // -o target further down.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString fifoOut = dir.filePath(QStringLiteral("out.fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifoOut).constData(), 0600), 0);
    const QString o = QStringLiteral("-o"), cl = QStringLiteral("--cleanup");
    struct Case {
        const char* name;
        QStringList args;
        QByteArray input;
        QString stdoutFile;
        int code;
        const char* err;  // part of standard error
    } cases[] = {
        {"clean page", {clean}, {}, {}, 0, ""},
        {"missing closing tag without a marker", {broken}, {}, {}, 1, ""},
        {"cleanup of a broken page", {cl, broken, o, QStringLiteral("/dev/null")}, {}, {}, 1, ""},
        {"a FIFO is not read", {fifo}, {}, {}, 2, "not a regular file"},
        {"a device is not read", {cl, QStringLiteral("/dev/zero")}, {}, {}, 2, "HTM files only"},
        {"standard input on purpose", {cl, QStringLiteral("-")}, kUnclosed, {}, 1, "<!/div>"},
        {"full standard output", {cl, clean}, {}, QStringLiteral("/dev/full"), 2, "cannot write standard output"},
        {"full report output", {clean}, {}, QStringLiteral("/dev/full"), 2, "cannot write standard output"},
        {"-o onto a device that fails", {cl, clean, o, QStringLiteral("/dev/full")}, {}, {}, 2, "cannot write /dev/full"},
        {"-o onto a folder", {cl, clean, o, dir.path()}, {}, {}, 2, "is a folder"},
    };
    // err is matched as a substring, so an empty expectation accepts any error output.
    for (const Case& c : cases) {
        const Result r = runProgram(c.args, c.input, c.stdoutFile);
        EXPECT_EQ(r.code, c.code) << c.name << "\n" << r.err.constData();
        EXPECT_TRUE(r.err.contains(c.err)) << c.name << "\n" << r.err.constData();
    }
    // Standard output closed: the page cannot go anywhere, which is an error, not success.
    for (const QString& mode : {QStringLiteral("--cleanup"), QStringLiteral("--check")})
        EXPECT_EQ(QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("\"$0\" $1 \"$2\" >&- 2>/dev/null"),
                                                           QStringLiteral(TAVRINO_CHECK_PROGRAM), mode, clean}),
                  2)
            << mode.toStdString();
    // After the -o /dev/null case, the device must still be a character device and not a regular
    // file.
    struct stat info {};
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));

    // -o onto a FIFO writes into it: the page arrives at the reader, the FIFO stays one.
    QProcess reader;
    // The reader opens the FIFO first, so the program has a partner on the other end. Code 0 and
    // the doctype arriving at the reader show that the page went through the FIFO.
    reader.start(QStringLiteral("cat"), {fifoOut});
    ASSERT_TRUE(reader.waitForStarted());
    EXPECT_EQ(runProgram({cl, clean, o, fifoOut}).code, 0);
    ASSERT_TRUE(reader.waitForFinished(20000));
    EXPECT_TRUE(reader.readAllStandardOutput().startsWith("<!DOCTYPE html>"));
    // The path is still a FIFO afterwards, so the output was not written by replacing it.
    ASSERT_EQ(::stat(QFile::encodeName(fifoOut).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(LeanChecker, FoldersAreCheckedFileByFileInPathOrder)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("site/b/deep")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("outside")));
    const QString site = dir.filePath(QStringLiteral("site"));
    QStringList expected;
    // i % 3 is 0 for p00, p03, p06 and p09, which get the broken page; the rest are clean. The
    // two-digit numbers keep name order equal to number order.
    for (int i = 0; i < 12; ++i)  // more files than cores, so that they finish out of order
        expected.append(write(QStringLiteral("site/b/deep/p%1.html").arg(i, 2, 10, QLatin1Char('0')),
                              i % 3 ? kClean : kUnclosed));
    // site/a.HTM sorts before site/b/…, so it comes first, and its upper-case extension is still
    // accepted.
    expected.prepend(write(QStringLiteral("site/a.HTM"), kClean));
    // Left unchecked: notes.txt by its extension, the two links leading outside site, and the
    // FIFO, which adds nothing to standard error either.
    write(QStringLiteral("site/notes.txt"), kUnclosed);
    ASSERT_TRUE(QFile::link(write(QStringLiteral("outside/o.html"), kUnclosed), dir.filePath(QStringLiteral("site/link.html"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("outside")), dir.filePath(QStringLiteral("site/linked"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("site/f.html"))).constData(), 0600), 0);

    const Result r = runProgram({site});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.constData();
    QStringList reported;
    for (const QByteArray& line : r.out.split('\n'))
        if (line.endsWith(".html:") || line.endsWith(".HTM:")) reported.append(QString::fromUtf8(line.chopped(1)));
    EXPECT_EQ(reported, expected);
    EXPECT_EQ(r.out.count("<!/div>"), 4);  // p00, p03, p06, p09: each report whole, none from outside
    // A clean file alone exits 0, so the 1 above comes from the four broken files.
    EXPECT_EQ(runProgram({QStringLiteral("--check"), dir.filePath(QStringLiteral("site/b/deep/p01.html"))}).code, 0);
}
#endif

// Inputs the fuzzers once stopped on: each must still run through every pass.
TEST(FuzzRegression, InputsRunThrough)
{
    // Each stored input is read as UTF-8, whatever its bytes. The check must produce a report, and
    // RemoveFormatting, with the caret at the start, middle and end, must not make the text
    // longer.
    const QDir folder(testDataPath(QStringLiteral("analysis/fuzz")));
    for (const QString& name : folder.entryList(QDir::Files)) {
        const QByteArray bytes = readTestData(QStringLiteral("analysis/fuzz/") + name);
        const QString text = QString::fromUtf8(bytes);
        const HtmlCheckResult r = RunHtmlCheck(text, 1);
        EXPECT_FALSE(r.report.isEmpty()) << name.toStdString();
        for (qsizetype caret : {qsizetype(0), text.size() / 2, text.size()})
            EXPECT_LE(RemoveFormatting(text, caret).text.size(), text.size()) << name.toStdString();
    }
}

}  // namespace
