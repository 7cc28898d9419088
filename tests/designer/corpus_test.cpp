// Designer visits on a corpus of real and hand-written pages: a visit without an edit
// leaves every byte of the source as it was (the generator element aside), and an edit
// rewrites only the lines it touches.
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "app/main_form.h"
#include "workbench/source_editor.h"
#include "designer/browsing.h"
#include "designer/design_session.h"
#include "designer/designer.h"
#include "designer/engine.h"
#include "designer/take_back.h"
#include "document/text_file.h"
#include "engine_fixture.h"
#include "support/scripted_prompts.h"
#include "support/test_data.h"

using namespace enginetest;

namespace {

class Visits : public ::testing::Test {
protected:
    TMainForm& form = *sharedForm().form;
    Designer& designer() { return enginetest::designerOf(form); }
    Engine& engine() { return enginetest::engineOf(form); }

    QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Opens the page, switches to the Designer, runs edit on the page, goes back to
    // the Editor view; returns the file's bytes then.
    QByteArray visit(const QString& path, const QString& edit = QString())
    {
        form.pages()->setCurrentIndex(0);
        EXPECT_TRUE(form.PerformFileOpen(path));
        form.pages()->setCurrentIndex(1);
        EXPECT_EQ(form.activeView(), 1);
        EXPECT_TRUE(engine().waitUntilLoaded());
        // The command refuses pages with scripts in the body; the hand-back is the same.
        designer().session().ToggleDesignMode();
        EXPECT_TRUE(designer().session().designFlag());
        if (!edit.isEmpty()) editResult = runIsolated(engine(), edit).toString();
        form.pages()->setCurrentIndex(0);
        EXPECT_EQ(form.activeView(), 0);
        return fileBytes(path);
    }

    QString editResult;
};

class Corpus : public Visits, public ::testing::WithParamInterface<QString> {};

// The pages as paths below the test data: this corpus, and two real pages the cleanup
// corpus holds already.
QStringList corpusPages()
{
    const QDir dir(testDataPath(QStringLiteral("designer/corpus")));
    QStringList pages;
    for (const QString& name : dir.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name))
        pages << QStringLiteral("designer/corpus/") + name;
    pages << QStringLiteral("analysis/corpus/real-libffi-closure-example.html")
          << QStringLiteral("analysis/corpus/real-zlib-usage-example.html");
    return pages;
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

// Selects word in the first element matching selector and runs an editing command on it.
QString commandOnWord(const QString& selector, const QString& word, const QString& command)
{
    return QStringLiteral(R"(
(function () {
  var el = document.querySelector(%1);
  var walker = document.createTreeWalker(el, NodeFilter.SHOW_TEXT);
  while (walker.nextNode()) {
    var t = walker.currentNode, at = t.data.indexOf(%2);
    if (at < 0) continue;
    var r = document.createRange();
    r.setStart(t, at);
    r.setEnd(t, at + %2.length);
    getSelection().removeAllRanges();
    getSelection().addRange(r);
    return String(document.execCommand(%3));
  }
  return 'not found';
})()
)")
        .arg("'" + selector + "'", "'" + word + "'", "'" + command + "'");
}

QStringList lines(const QString& text)
{
    return text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
}

}  // namespace

TEST_P(Corpus, VisitWithoutAnEditKeepsTheSourceAndAnEditOnlyItsLines)
{
    const QString name = QFileInfo(GetParam()).fileName();
    const QByteArray original = readTestData(GetParam());
    const QString path = sharedForm().pages.write(name, original);
    const DecodedText decoded = decodeText(original);
    const QString lineBreak = lineBreakText(decoded.format.lineBreak);

    const QByteArray after = visit(path);
    const QString expected = designer::stampGeneratorElement(decoded.text, lineBreak);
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
    if (name != QLatin1String("misnested.html")) {
        EXPECT_EQ(stripped, was);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, Corpus, ::testing::ValuesIn(corpusPages()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             QString n = QFileInfo(info.param).fileName();
                             n.chop(5);
                             return n.replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
                         });

TEST_F(Visits, ScriptsRunInTheBrowserViewButNotInTheDesignLoad)
{
    const QString path =
        sharedForm().pages.write("menu.html", readTestData(QStringLiteral("designer/corpus/menu-script.html")));
    form.pages()->setCurrentIndex(0);
    ASSERT_TRUE(form.PerformFileOpen(path));
    form.pages()->setCurrentIndex(1);
    ASSERT_TRUE(engine().waitUntilLoaded());
    const QString menuLinks = QStringLiteral("document.querySelectorAll('#nav a').length");
    EXPECT_EQ(runIsolated(engine(), menuLinks).toInt(), 3);
    designer().session().ToggleDesignMode();
    ASSERT_TRUE(designer().session().designFlag());
    EXPECT_EQ(runIsolated(engine(), menuLinks).toInt(), 0);
    EXPECT_FALSE(runIsolated(engine(), "document.body.className").toString().contains("js-ready"));
    form.pages()->setCurrentIndex(0);
    // Back in the Browser view the page is browsed with its scripts again.
    form.pages()->setCurrentIndex(1);
    ASSERT_TRUE(engine().waitUntilLoaded());
    EXPECT_EQ(runIsolated(engine(), menuLinks).toInt(), 3);
    form.pages()->setCurrentIndex(0);
}

TEST_F(Visits, EditsNextToCodeThatIsNotHtmlKeepItByteForByte)
{
    struct Case {
        const char* page;
        QString edit;
        const char* oldLine;
        const char* newLine;
    } cases[] = {
        {"php-mixed.html", commandOnWord("h1", "Welcome", "italic"), "<h1>Welcome to <?php echo $site->name; ?></h1>",
         "<h1><i>Welcome</i> to <?php echo $site->name; ?></h1>"},
        {"php-mixed.html", "document.querySelector('p.big, p.small, p[class]').setAttribute('title', 'x')",
         "<p class=\"<?php echo $cls > 1 ? 'big' : 'small'; ?>\">",
         "<p class=\"<?php echo $cls > 1 ? 'big' : 'small'; ?>\" title=\"x\">"},
        {"jinja-template.html", commandOnWord("p", "Written", "italic"),
         "<p>Written by {{ author }} on a sunny afternoon.</p>",
         "<p><i>Written</i> by {{ author }} on a sunny afternoon.</p>"},
        {"jinja-template.html", "document.querySelectorAll('td')[1].setAttribute('title', 'x')",
         "<td {% if item.odd %}class=\"odd\"{% endif %}>", "<td {% if item.odd %}class=\"odd\"{% endif %} title=\"x\">"},
        {"asp-template.html", commandOnWord("p", "Orders", "bold"),
         "<p>Orders for <%= customer.Name %> are listed below.</p>",
         "<p><b>Orders</b> for <%= customer.Name %> are listed below.</p>"},
        {"xhtml-xml-decl.html", commandOnWord("p", "Line", "italic"), "<p>Line one<br />line two<br/>line three.</p>",
         "<p><i>Line</i> one<br />line two<br/>line three.</p>"},
        {"conditional-comments.html", commandOnWord("p", "using", "bold"),
         "<![if !IE]><p>You are not using the old browser.</p><![endif]>",
         "<![if !IE]><p>You are not <b>using</b> the old browser.</p><![endif]>"},
    };
    for (const Case& c : cases) {
        const QByteArray original = readTestData(QStringLiteral("designer/corpus/") + c.page);
        const QString path = sharedForm().pages.write(c.page, original);
        const DecodedText decoded = decodeText(original);
        ASSERT_TRUE(decoded.text.contains(QString::fromUtf8(c.oldLine))) << c.page;
        const QByteArray after = visit(path, c.edit);
        const QString expected = designer::stampGeneratorElement(
            QString(decoded.text).replace(QString::fromUtf8(c.oldLine), QString::fromUtf8(c.newLine)),
            lineBreakText(decoded.format.lineBreak));
        EXPECT_EQ(decodeText(after).text, expected) << c.page << ": " << editResult.toStdString();
    }
}

TEST_F(Visits, ALargePageWithScriptsAndCodeIsTakenBackToo)
{
    // Too large to hand to the engine directly: the file is loaded and its document
    // replaced by the source with placeholders.
    QByteArray page = "<?php $x = 1; ?>\n<!DOCTYPE html>\n<html>\n<head>\n<title>Large</title>\n"
                      "<script>document.title = 'changed by a script';</script>\n</head>\n<body>\n";
    for (int i = 0; page.size() < 1500000; ++i)
        page += "<p>Paragraph " + QByteArray::number(i) + " says &ldquo;hello&rdquo; to <?= $name ?> once more.</p>\n";
    page += "<p id=\"last\">The closing paragraph.</p>\n</body>\n</html>\n";
    const QString path = sharedForm().pages.write("large.html", page);
    const QString text = QString::fromLatin1(page);
    const QByteArray after = visit(path, commandOnWord("#last", "closing", "bold"));
    EXPECT_EQ(editResult, "true");
    const QString expected = designer::stampGeneratorElement(
        QString(text).replace("The closing paragraph", "The <b>closing</b> paragraph"), "\n");
    EXPECT_TRUE(decodeText(after).text == expected);
}

TEST_F(Visits, FramesetPagesGetLineBreaksInTheirOwnStyleOnce)
{
    const QByteArray original = readTestData(QStringLiteral("designer/frameset-lf.html"));
    const QString path = sharedForm().pages.write("frameset-lf.html", original);
    const QString expected = designer::stampGeneratorElement(QString::fromUtf8(original), "\n");
    // Every ">" ends its line already: nothing is added, on the first visit or the next.
    EXPECT_EQ(QString::fromUtf8(visit(path)), expected);
    EXPECT_EQ(QString::fromUtf8(visit(path)), expected);
}

TEST_F(Visits, APageInAnotherDeclaredCharsetIsShownAndWrittenInIt)
{
    QStringEncoder cp1251("windows-1251");
    const QByteArray original = readTestData(QStringLiteral("designer/corpus/windows-1251.html"));
    const QString path = sharedForm().pages.write("windows-1251.html", original);
    // The heading as the Designer shows it, then a word typed over: one the charset
    // holds and a sign it does not.
    const QString edit = QStringLiteral(R"(
(function () {
  var h = document.querySelector('h1'), shown = h.textContent, t = h.firstChild, at = t.data.indexOf('мир');
  if (at < 0) return shown;
  var r = document.createRange();
  r.setStart(t, at);
  r.setEnd(t, at + 3);
  getSelection().removeAllRanges();
  getSelection().addRange(r);
  document.execCommand('insertText', false, 'свет ✓');
  return shown;
})()
)");
    const QByteArray after = visit(path, edit);
    EXPECT_EQ(editResult, QStringLiteral("Привет, мир"));
    QByteArray bytes = original;
    bytes.replace(QByteArray(cp1251(QStringLiteral("Привет, мир"))), QByteArray(cp1251(QStringLiteral("Привет, свет &#10003;"))));
    EXPECT_EQ(after, encodeText(designer::stampGeneratorElement(decodeText(bytes).text, "\n"), decodeText(original).format));
}
