// Designer visits on a corpus of real and hand-written pages: a visit without an edit
// leaves every byte of the source as it was (the generator element aside), and an edit
// rewrites only the lines it touches.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "app/main_form.h"
#include "app/source_editor.h"
#include "designer/designer_controller.h"
#include "designer/engine.h"
#include "designer/take_back.h"
#include "document/text_file.h"
#include "engine_fixture.h"
#include "support/scripted_prompts.h"
#include "support/test_data.h"

using namespace enginetest;

namespace {

class Corpus : public ::testing::TestWithParam<QString> {
protected:
    TMainForm& form = *sharedForm().form;
    DesignerController& controller() { return *form.findChild<DesignerController*>("DesignerController"); }
    Engine& engine() { return *form.designer().engine(); }

    QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Opens the page, switches to the Designer, runs edit on the page, goes back to
    // the Editor view; returns the file's bytes then.
    QByteArray visit(const QString& path, const QString& edit = QString())
    {
        form.PageControl1->setCurrentIndex(0);
        EXPECT_TRUE(form.PerformFileOpen(path));
        form.PageControl1->setCurrentIndex(1);
        EXPECT_EQ(form.activeView(), 1);
        EXPECT_TRUE(engine().waitUntilLoaded());
        // The command refuses pages with scripts in the body; the hand-back is the same.
        controller().ToggleDesignMode();
        EXPECT_TRUE(controller().designFlag());
        if (!edit.isEmpty()) editResult = runIsolated(engine(), edit).toString();
        form.PageControl1->setCurrentIndex(0);
        EXPECT_EQ(form.activeView(), 0);
        return fileBytes(path);
    }

    QString editResult;
};

QStringList corpusPages()
{
    const QDir dir(testDataPath(QStringLiteral("designer/corpus")));
    return dir.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

// Bolds the first word of five letters or more in the body's text that is not bold yet,
// and returns it.
const QString kBoldAWord = QStringLiteral(R"(
(function () {
  var skip = { SCRIPT: 1, STYLE: 1, TEXTAREA: 1, TITLE: 1, PRE: 1, OPTION: 1, NOSCRIPT: 1, TEMPLATE: 1 };
  var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  while (walker.nextNode()) {
    var t = walker.currentNode, ok = true;
    for (var p = t.parentNode; p && p !== document.body; p = p.parentNode) if (skip[p.tagName]) ok = false;
    // Text that is bold already would lose its weight instead.
    if (ok && parseInt(getComputedStyle(t.parentNode).fontWeight, 10) >= 600) ok = false;
    var m = ok && /[A-Za-z]{5,}/.exec(t.data);
    if (!m) continue;
    var r = document.createRange();
    r.setStart(t, m.index);
    r.setEnd(t, m.index + m[0].length);
    var sel = window.getSelection();
    sel.removeAllRanges();
    sel.addRange(r);
    document.execCommand('bold');
    return m[0];
  }
  return '';
})()
)");

QStringList lines(const QString& text)
{
    return text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
}

}  // namespace

TEST_P(Corpus, VisitWithoutAnEditKeepsTheSourceAndAnEditOnlyItsLines)
{
    const QString name = GetParam();
    const QByteArray original = readTestData(QStringLiteral("designer/corpus/") + name);
    const QString path = sharedForm().pages.write(name, original);
    const DecodedText decoded = decodeText(original);
    const QString lineBreak = lineBreakText(decoded.format.lineBreak);

    const QByteArray after = visit(path);
    const QString expected = designer::insertGeneratorElement(decoded.text, lineBreak);
    EXPECT_EQ(decodeText(after).text, expected);
    EXPECT_EQ(after, encodeText(expected, decoded.format)) << "bytes differ";

    // One word made bold: only its line changes, and only by the bold tags.
    const QByteArray edited = visit(path, kBoldAWord);
    const QString word = editResult;
    ASSERT_FALSE(word.isEmpty());
    const QStringList before = lines(expected), now = lines(decodeText(edited).text);
    qsizetype head = 0;
    while (head < before.size() && head < now.size() && before[head] == now[head]) ++head;
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < now.size() - head &&
           before[before.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    // The engine may take white space after the word into the bold element.
    const QString was = before.mid(head, before.size() - head - tail).join('\n');
    const QString is = now.mid(head, now.size() - head - tail).join('\n');
    EXPECT_LE(before.size() - head - tail, 2) << is.toStdString();
    EXPECT_TRUE(is.contains("<b>" + word)) << is.toStdString();
    // Without the new bold element the lines are what they were.
    QString stripped = is;
    const qsizetype open = stripped.indexOf("<b>" + word);
    if (open >= 0) {
        stripped.remove(open, 3);
        const qsizetype close = stripped.indexOf("</b>", open);
        if (close >= 0) stripped.remove(close, 4);
    }
    // A misnested paragraph is written again where it is edited, as the engine built it.
    if (name != QLatin1String("misnested.html")) EXPECT_EQ(stripped, was);
}

INSTANTIATE_TEST_SUITE_P(Pages, Corpus, ::testing::ValuesIn(corpusPages()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             QString n = info.param;
                             n.chop(5);
                             return n.replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
                         });
