// The open document over a plain text buffer: no window, no editor, no view.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "document/document.h"
#include "i18n/messages.h"
#include "support/qt_printers.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"

namespace {

class DocumentModel : public ::testing::Test {
protected:
    // messages.apply(1) picks the message language whose texts the prompts are compared with.
    void SetUp() override { messages.apply(1); }

    QString file(const QString& name, const QByteArray& bytes) { return writeFile(dir.path(), name, bytes); }

    QTemporaryDir dir;
    Messages messages;
    ScriptedPrompts prompts;
    PlainTextBuffer text;
    // doc comes last, so the text, prompts and messages it is built over already exist and are
    // destroyed only after it.
    Document doc{text, prompts, messages};
};

}  // namespace

TEST_F(DocumentModel, OnlyARealNameIsAFileOfItsOwn)
{
    struct Case {
        const char* name;
        bool untitled;
    };
    // Blank names and untitled in any case count as untitled, while a name with an extension does
    // not. hasFileName is the opposite in every case.
    const Case cases[] = {{"", true},         {" \t", true},          {"untitled", true}, {"Untitled", true},
                          {"UNTITLED", true}, {"untitled.html", false}, {"/tmp/a.htm", false}};
    for (const Case& c : cases) {
        doc.setFileName(QString::fromLatin1(c.name));
        EXPECT_EQ(doc.isUntitled(), c.untitled) << c.name;
        EXPECT_EQ(doc.hasFileName(), !c.untitled) << c.name;
    }
}

TEST_F(DocumentModel, OpeningReadsTheFileAndPicksTheHighlighter)
{
    struct Case {
        const char* name;
        TextBuffer::Highlighter kind;
    };
    const Case cases[] = {{"a.css", TextBuffer::Highlighter::Css},
                          {"b.JS", TextBuffer::Highlighter::JavaScript},
                          {"c.xsl", TextBuffer::Highlighter::Xml},
                          {"d.htm", TextBuffer::Highlighter::Html}};
    QSignalSpy opened(&doc, &Document::opened);
    for (const Case& c : cases) {
        // The file holds a UTF-8 ä followed by CRLF. The buffer is marked modified before opening
        // to show that open clears the flag.
        const QString path = file(QString::fromLatin1(c.name), "<p>\xc3\xa4</p>\r\n");
        text.setModified(true);
        ASSERT_TRUE(doc.open(path)) << c.name;
        // The highlighter is chosen by the extension, whatever its case, as with b.JS.
        EXPECT_EQ(text.highlighter, c.kind) << c.name;
        EXPECT_EQ(text.text(), QStringLiteral("<p>ä</p>\r\n"));
        EXPECT_FALSE(text.modified());
        EXPECT_EQ(doc.fileName(), path);
    }
    EXPECT_EQ(opened.count(), 4);
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.messages().join(u'|').toStdString();

    const QString missing = QDir(dir.path()).filePath("gone.htm");
    EXPECT_FALSE(doc.open(missing));
    ASSERT_EQ(prompts.shown.size(), 1);
    // A missing file makes open return false and shows one error prompt whose text is the
    // cannot-open message followed by the path.
    EXPECT_EQ(prompts.shown[0].text, messages.text(MsgCannotOpen) + missing);
    EXPECT_EQ(prompts.shown[0].icon, Prompts::Icon::Error);
}

TEST_F(DocumentModel, SaveWritesTheFormatItReadAndTakesTheViewsHandBackFirst)
{
    const QString path = file("page.htm", "<p>a</p>\r\n<p>b</p>\r\n");
    ASSERT_TRUE(doc.open(path));
    text.setText(QStringLiteral("<p>a</p>\r\n<p>b</p>\r\n<p>c</p>\r\n"));

    // A view that hands back its page changes the text before it is written.
    QStringList steps;
    // aboutToSave is emitted before writing, so the handler's change ends up in the file. newName
    // is false for a plain save.
    const auto view = QObject::connect(&doc, &Document::aboutToSave, [&](Document::SaveStep& step) {
        steps << (step.newName ? QStringLiteral("as") : QStringLiteral("save"));
        text.setText(text.text() + QStringLiteral("<p>page</p>\r\n"));
    });
    doc.save();
    EXPECT_EQ(steps, QStringList{"save"});
    EXPECT_EQ(readFile(path), QByteArray("<p>a</p>\r\n<p>b</p>\r\n<p>c</p>\r\n<p>page</p>\r\n"));
    EXPECT_FALSE(text.modified());
    QObject::disconnect(view);

    // A view that cannot hand its page back stops the save: the file stays as it was.
    QObject::connect(&doc, &Document::aboutToSave, [](Document::SaveStep& step) { step.cancelled = true; });
    text.setText(QStringLiteral("lost"));
    doc.save();
    EXPECT_EQ(readFile(path), QByteArray("<p>a</p>\r\n<p>b</p>\r\n<p>c</p>\r\n<p>page</p>\r\n"));
    EXPECT_TRUE(text.modified());
}

TEST_F(DocumentModel, SavingAnUntitledTextAsksForANameAndReadsTheFileBack)
{
    // A new page text on an untitled document counts as unsaved, with the caret at 0.
    doc.becomeUntitled();
    doc.setNewPageText(QStringLiteral("<p>new</p>"));
    EXPECT_TRUE(doc.isUntitled());
    EXPECT_TRUE(text.modified());
    EXPECT_EQ(text.caret, 0);
    bool askedAs = false;
    QObject::connect(&doc, &Document::aboutToSave, [&](Document::SaveStep& step) { askedAs = step.newName; });

    // An empty files entry stands for the name dialog being cancelled. aboutToSave still comes
    // with newName set.
    prompts.files.push_back({});  // the name dialog cancelled: nothing written, still untitled
    doc.save();
    EXPECT_TRUE(doc.isUntitled());
    EXPECT_TRUE(askedAs);

    const QString target = QDir(dir.path()).filePath("named.html");
    prompts.files.push_back({target});
    doc.save();
    EXPECT_EQ(doc.fileName(), target);
    EXPECT_EQ(readFile(target), QByteArray("<p>new</p>"));
    EXPECT_FALSE(text.modified());
    // Both name dialogs are counted as shown prompts.
    EXPECT_EQ(prompts.shown.size(), 2);  // the two name dialogs, no message
}

TEST_F(DocumentModel, SaveQuestionAnswersAndTheBlankTextOfTheEditorView)
{
    const QString path = file("q.htm", "old");
    ASSERT_TRUE(doc.open(path));
    text.setText(QStringLiteral("new"));
    struct Case {
        std::optional<Prompts::Answer> answer;  // none: the box closed
        bool goOn;
        const char* onDisk;
    };
    // No goes on without saving, a closed box stops, and Yes saves and then goes on.
    const Case cases[] = {{Prompts::Answer::No, true, "old"}, {std::nullopt, false, "old"}, {Prompts::Answer::Yes, true, "new"}};
    for (const Case& c : cases) {
        prompts.answers.clear();
        if (c.answer) prompts.answers.push_back(*c.answer);
        EXPECT_EQ(doc.querySaveChanges(), c.goOn);
        EXPECT_EQ(readFile(path), QByteArray(c.onDisk));
    }

    // A blank text in the Editor view needs no question; in the Browser view the page may
    // hold what the text does not.
    text.setText(QStringLiteral(" \r\n"));
    prompts.clear();
    prompts.answers = {Prompts::Answer::No};
    // With the Editor view active, a blank text asks nothing. After setEditorViewActive(false),
    // the same text brings one question.
    EXPECT_TRUE(doc.maySwitchAway(Document::Discard::Always));
    EXPECT_TRUE(prompts.shown.isEmpty());
    doc.setEditorViewActive(false);
    EXPECT_TRUE(doc.maySwitchAway(Document::Discard::Always));
    EXPECT_EQ(prompts.shown.size(), 1);
}

TEST_F(DocumentModel, ThePageSourceBecomesTheTextAndAPageFromElsewhereLeavesItUntitled)
{
    const QString path = file("p.htm", "<p>file</p>");
    ASSERT_TRUE(doc.open(path));
    struct Case {
        const char* html;
        bool local;
        const char* text;
        bool untitled;
    };
    // A blank page source keeps the earlier text but still marks it modified. A page that is not
    // local leaves the document untitled.
    const Case cases[] = {{"<p>page</p>", true, "<p>page</p>", false},
                          {"  \n", true, "<p>page</p>", false},
                          {"<p>online</p>", false, "<p>online</p>", true}};
    for (const Case& c : cases) {
        doc.takePageSource(QString::fromLatin1(c.html), c.local);
        EXPECT_EQ(text.text(), QString::fromLatin1(c.text)) << c.html;
        EXPECT_TRUE(text.modified()) << c.html;
        EXPECT_EQ(doc.isUntitled(), c.untitled) << c.html;
    }
    EXPECT_EQ(doc.fileName(), "Untitled");
}

TEST_F(DocumentModel, FirstShowForgetsScriptsDocTypeAndBookmarks)
{
    doc.setDocTypeLine(QStringLiteral("<!DOCTYPE html>"));
    doc.scripts().ScriptsSaved = true;
    text.setHighlighter(TextBuffer::Highlighter::Css);
    QSignalSpy cleared(&doc, &Document::bookmarksCleared);
    // startEmpty empties the doc type line and resets ScriptsSaved. It clears the buffer's
    // bookmarks once, emits bookmarksCleared once, and switches back to the Html highlighter.
    doc.startEmpty();
    EXPECT_TRUE(doc.docTypeLine().isEmpty());
    EXPECT_FALSE(doc.scripts().ScriptsSaved);
    EXPECT_EQ(text.bookmarkClears, 1);
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_EQ(text.highlighter, TextBuffer::Highlighter::Html);
}
