// Golden files in tests/data/analysis: NAME.in.html is checked; NAME.out.html holds
// the expected text and NAME.report.en.txt / NAME.report.de.txt the expected report
// (line breaks written as LF). With TAVRINO_UPDATE_GOLDEN=1 the expected files are
// written from the current results instead (review them before committing).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "analysis/html_check.h"
#include "analysis/text_scan.h"
#include "document/text_file.h"
#include "support/test_data.h"

namespace {

QString folder() { return testDataPath(QStringLiteral("analysis")); }

bool updating() { return qEnvironmentVariableIntValue("TAVRINO_UPDATE_GOLDEN") == 1; }

void compareOrWrite(const QString& path, const QByteArray& actual)
{
    if (updating()) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(actual);
        return;
    }
    QFile f(path);
    if (!f.exists()) return;  // this case has no expected file of this kind
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(actual.toStdString(), f.readAll().toStdString()) << path.toStdString();
}

TEST(Golden, CheckedTextAndReports)
{
    const QStringList inputs = QDir(folder()).entryList({QStringLiteral("*.in.html")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(inputs.isEmpty());
    for (const QString& input : inputs) {
        const QString base = QDir(folder()).filePath(input.chopped(QStringLiteral(".in.html").size()));
        const QByteArray bytes = readTestData(QStringLiteral("analysis/") + input);
        const DecodedText decoded = decodeText(bytes);
        for (int lang : {1, 0}) {
            const HtmlCheckResult r = RunHtmlCheck(decoded.text, lang);
            const QString report = TextScan::convertLineBreaks(r.report, u"\n") + u'\n';
            compareOrWrite(base + (lang ? QStringLiteral(".report.en.txt") : QStringLiteral(".report.de.txt")),
                           report.toUtf8());
            if (lang) compareOrWrite(base + QStringLiteral(".out.html"), encodeText(r.text, decoded.format));
        }
    }
}

}  // namespace
