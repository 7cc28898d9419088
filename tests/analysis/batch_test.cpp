#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "analysis/batch.h"
#include "analysis/html_check.h"
#include "analysis/remove_format.h"
#include "support/test_data.h"

namespace {

class Batch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv("TAVRINO_DATA_DIR", dir.filePath(QStringLiteral("data")).toUtf8());  // no settings: English
    }
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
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

const QByteArray kUnclosed = "<html><head><title>T</title></head><body>\n<div class=\"a\">x\n</body></html>\n";
const QByteArray kClean = "<!DOCTYPE html>\n<html><head><title>T</title></head><body><p>x</p></body></html>\n";

TEST_F(Batch, CheckReportsProblemsWithLineAndColumnAndLeavesFilesAlone)
{
    const QString bad = write(QStringLiteral("bad.html"), kUnclosed);
    const QString good = write(QStringLiteral("good.htm"), kClean);
    EXPECT_EQ(run({QStringLiteral("--check"), good}), 0);
    EXPECT_NE(out.find("Code check finished."), std::string::npos);
    EXPECT_EQ(run({QStringLiteral("--check"), good, bad, QStringLiteral("--lang"), QStringLiteral("de")}), 1);
    EXPECT_NE(out.find("Für  <div  fehlt der schliessende Tag."), std::string::npos) << out;
    EXPECT_NE(out.find((bad + QStringLiteral(":4:16: <!/div>")).toStdString()), std::string::npos) << out;
    EXPECT_EQ(read(bad), kUnclosed);
    EXPECT_EQ(run({QStringLiteral("--check"), good, dir.filePath(QStringLiteral("missing.html"))}), 2);
    EXPECT_EQ(run({QStringLiteral("--check"), write(QStringLiteral("page.txt"), kClean)}), 2);
    EXPECT_NE(err.find("Available for HTM files only"), std::string::npos);
}

TEST_F(Batch, CleanupWritesToStandardOutputOrToOut)
{
    const QByteArray ansi = "<HTML><BODY><P>Gr\xfc\xdf" "e</P></BODY></HTML>\r\n";
    const QString in = write(QStringLiteral("in.html"), ansi);
    EXPECT_EQ(run({QStringLiteral("--cleanup"), in}), 0);
    EXPECT_NE(out.find("<p>Gr\xfc\xdf" "e</p>"), std::string::npos);  // written back in its own encoding
    EXPECT_EQ(read(in), ansi);
    const QString target = dir.filePath(QStringLiteral("out.html"));
    EXPECT_EQ(run({QStringLiteral("--cleanup"), in, QStringLiteral("-o"), target}), 0);
    EXPECT_TRUE(read(target).startsWith("<!DOCTYPE html>\r\n<html>"));
    EXPECT_EQ(run({QStringLiteral("--cleanup"), in, QStringLiteral("-o"), in}), 0);  // only when asked
    EXPECT_NE(read(in), ansi);
    EXPECT_EQ(run({QStringLiteral("--cleanup"), in, QStringLiteral("--lang"), QStringLiteral("fr")}), 2);
    EXPECT_EQ(run({QStringLiteral("--cleanup")}), 2);
}

// Inputs the fuzzers once stopped on: each must still run through every pass.
TEST(FuzzRegression, InputsRunThrough)
{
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
