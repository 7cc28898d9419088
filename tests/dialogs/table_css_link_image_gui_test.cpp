// The table, style, link and image commands through the main window, with the
// dialogs filled by control name and scripted prompts.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

#include <functional>

#include "workbench/source_editor.h"
#include "dialogs/css_dialog.h"
#include "dialogs/image_dialog.h"
#include "dialogs/link_dialog.h"
#include "dialogs/table_dialog.h"
#include "support/fake_designer_host.h"
#include "support/form_fixture.h"
#include "support/test_data.h"

namespace {

// Each test gets a freshly built main form. The prompts that building records are cleared, so
// every test sees only the prompts it causes itself.
class DialogsA : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        makeForm({}, true, 1);
        prompts->clear();
    }
    SourceEditor& ed() { return *form->editor(); }
    // Runs fill on the dialog of type D once it is shown, then triggers the action.
    template <typename D>
    void run(const char* action, const std::function<void(D&)>& fill)
    {
        bool ran = false;
        // The dialog is modal, so trigger() does not return until it closes. The zero-delay timer
        // therefore runs fill inside the dialog's own event loop once it is shown. If fill leaves
        // the dialog open, reject closes it so that trigger can return.
        QTimer::singleShot(0, [&] {
            D* d = form->findChild<D*>();
            // A failing ASSERT here only leaves the lambda, so ran stays false and the check after
            // trigger reports the failure.
            ASSERT_NE(d, nullptr);
            ASSERT_TRUE(d->isVisible());
            ran = true;
            fill(*d);
            if (d->isVisible()) d->reject();
        });
        QAction* a = form->action(QString::fromLatin1(action));
        ASSERT_NE(a, nullptr) << action;
        // A disabled action would open nothing, and the lambda would never run.
        ASSERT_TRUE(a->isEnabled()) << action;
        a->trigger();
        EXPECT_TRUE(ran) << action;
    }
    FakeDesignerHost* browserView() { return &FakeDesignerHost::showBrowserView(*form); }
    // A single undo must bring the text back, which shows that the command inserted its code as
    // one undoable step.
    void expectOneUndoStep(const QString& before)
    {
        ed().undo();
        EXPECT_EQ(ed().text(), before);
    }
};

// ---- Table -------------------------------------------------------------------

TEST_F(DialogsA, TableRepairsBoxesAndInsertsLowerCaseCode)
{
    const QString before = QStringLiteral("<body>X</body>");
    ed().loadText(before);
    // The selection covers the X at offset 6.
    ed().setSelection(6, 1);
    run<TFormTable>("Table1", [](TFormTable& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Table"));
        EXPECT_FALSE(d.EditColspan->isEnabled());
        EXPECT_FALSE(d.CheckBoxBehind->isEnabled());
        // Escape is sent straight to the dialog as an event, so no focus is needed.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&d, &esc);
        EXPECT_TRUE(d.isVisible());  // only the cancel button closes it
        // The bad rows and border entries are repaired on OK, and the repaired values are written
        // back into the boxes.
        d.EditZeile->setText(QStringLiteral("abc"));
        d.EditSpalte->setText(QStringLiteral("2"));
        d.EditBorder->setText(QStringLiteral("x"));
        d.findChild<QLineEdit*>(QStringLiteral("EditFarbe"))->setText(QStringLiteral("#FF0000"));
        d.BitBtn1->click();
        EXPECT_EQ(d.EditZeile->text(), QStringLiteral("1"));
        EXPECT_EQ(d.EditBorder->text(), QStringLiteral("0"));
    });
    const QString cell = QStringLiteral("<td align=\"left\" valign=\"top\" >&nbsp;</td>\r\n");
    // The table replaces the selected X. The builder writes upper case, and the command lowers the
    // tags and the colour #FF0000 to #ff0000 before inserting.
    EXPECT_EQ(ed().text(), QStringLiteral("<body>\r\n<table cellspacing=\"0\" cellpadding=\"0\" border=\"0\" "
                                          "bgcolor=\"#ff0000\" >\r\n\r\n<tr>\r\n") +
                               cell + cell + QStringLiteral("</tr>\r\n</table>\r\n</body>"));
    expectOneUndoStep(before);

    // Cancelled: the selection stays; the boxes keep their last entries.
    ed().setSelection(6, 1);
    // ToolButtonInsTable opens the same dialog. The column box still holds the 2 from the last
    // run, and cancelling leaves the text and the selected X untouched.
    run<TFormTable>("ToolButtonInsTable", [](TFormTable& d) {
        EXPECT_EQ(d.EditSpalte->text(), QStringLiteral("2"));
        d.BitBtn2->click();
    });
    EXPECT_EQ(ed().text(), before);
    EXPECT_EQ(ed().selText(), QStringLiteral("X"));
}

TEST_F(DialogsA, TableInBrowserViewOffersTheLastFoundTable)
{
    FakeDesignerHost* host = browserView();
    // With no table last found in the page, the command inserts the default table and asks
    // nothing.
    form->action(QStringLiteral("Table1"))->trigger();
    EXPECT_TRUE(prompts->shown.isEmpty());
    host->lastFound = QStringLiteral("<TABLE><TR><TD>a</TD></TR></TABLE>");
    // Answers are used in order. The first question gets No, which inserts a fresh table; the
    // second gets Yes, which inserts the found table followed by CRLF.
    prompts->answers = {Prompts::Answer::No, Prompts::Answer::Yes};
    form->action(QStringLiteral("ToolButtonInsTable"))->trigger();
    form->action(QStringLiteral("Table1"))->trigger();
    ASSERT_EQ(prompts->shown.size(), 2);
    EXPECT_EQ(prompts->shown[0].text, form->msg(MsgInsertClipboardElement));
    EXPECT_EQ(prompts->shown[0].buttons, Prompts::Buttons::YesNo);
    const QString fresh = QStringLiteral("<table><tr><td>New Table</td></tr></table>");
    // The three inserts follow the three triggers: one with nothing found, then one for the No
    // answer and one for the Yes answer.
    EXPECT_EQ(host->inserted, (QStringList{fresh, fresh, host->lastFound + QStringLiteral("\r\n")}));
}

// ---- Style -------------------------------------------------------------------

TEST_F(DialogsA, StyleGoesBeforeTheHeadEnd)
{
    const QString before = QStringLiteral("<html><head><title>t</title></HEAD><body>x</body></html>");
    ed().loadText(before);
    run<TFormCss>("Font2", [](TFormCss& d) {
        EXPECT_EQ(d.CheckBox1->text(), QStringLiteral("Use link styles"));
        d.RadioButton2->click();
        d.EditBackUrl->setText(QStringLiteral("img/bg.gif"));
        d.BitBtn1->click();
        // After OK the class box holds #myClass, the selector that heads the written rule.
        EXPECT_EQ(d.EditClass->text(), QStringLiteral("#myClass"));
    });
    // The head end is found whatever its case (</HEAD>). The style block goes right in front of
    // it, after a CRLF, with the default font family and size followed by the background URL from
    // the box.
    EXPECT_EQ(ed().text(), QStringLiteral("<html><head><title>t</title>\r\n<style type=\"text/css\">\r\n<!--\r\n"
                                          "#myClass{\r\nfont-family:Arial,Helvetica;\r\nfont-size:12px;\r\n"
                                          "background-image:url(img/bg.gif);\r\n}\r\n\r\n-->\r\n</style>\r\n"
                                          "</HEAD><body>x</body></html>"));
    expectOneUndoStep(before);

    // Without a head end the element goes to the caret, in front of the selection.
    ed().loadText(QStringLiteral("abc"));
    ed().setSelection(1, 1);
    run<TFormCss>("ToolButtonStyle1", [](TFormCss& d) {
        // With an empty class box, no rule is written, only the empty comment-wrapped style block.
        d.EditClass->clear();
        d.BitBtn1->click();
    });
    // The block goes in at caret 1, and the selected b stays after it instead of being replaced.
    EXPECT_EQ(ed().text(), QStringLiteral("a\r\n<style type=\"text/css\">\r\n<!--\r\n-->\r\n</style>\r\nbc"));
}

TEST_F(DialogsA, StyleOneLineForOtherDialogsAndBrowserWarning)
{
    QString line;
    // The timer clicks OK on the dialog that styleLine opens modally.
    QTimer::singleShot(0, [&] {
        auto* d = form->findChild<TFormCss*>();
        ASSERT_NE(d, nullptr);
        // In the dialog that styleLine opens with 0, the cancel button reads Abbrechen.
        EXPECT_EQ(d->BitBtn2->text(), QStringLiteral("Abbrechen"));
        d->BitBtn1->click();
    });
    // styleLine returns only the properties, on one line with no selector or breaks, for other
    // dialogs to use.
    line = TFormCss::styleLine(form->context(), 0);
    EXPECT_EQ(line, QStringLiteral("font-family:Arial,Helvetica;font-size:12px;"));

    browserView();
    // In the browser view the style command only warns that the user should switch to the source.
    form->action(QStringLiteral("Font2"))->trigger();
    EXPECT_EQ(prompts->messages(), QStringList{form->msg(MsgSwitchToSource)});
    EXPECT_EQ(prompts->shown[0].icon, Prompts::Icon::Warning);
}

// ---- Link --------------------------------------------------------------------

TEST_F(DialogsA, LinkTypeFromSelectionAndChecks)
{
    const QString before = QStringLiteral("Write to a@b.org now");
    ed().loadText(before);
    ed().setSelection(9, 7);
    run<TFormSettings>("Link1", [this](TFormSettings& d) {
        // The @ in the selection picks the mail type. It fills both the name box and the
        // description box with the address and disables the target combo.
        EXPECT_TRUE(d.RadioButton2->isChecked());
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Mail"));
        EXPECT_EQ(d.EditName->text(), QStringLiteral("a@b.org"));
        EXPECT_EQ(d.EditColor->text(), QStringLiteral("a@b.org"));
        EXPECT_FALSE(d.ComboBox1->isEnabled());
        d.EditColor->clear();
        // An empty description shows a message and keeps the dialog open, so a second OK is
        // needed.
        d.BitBtn1->click();  // no link text: message, the dialog stays
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(prompts->messages(), QStringList{QStringLiteral("Enter a description please.")});
        d.EditColor->setText(QStringLiteral("Mail me"));
        d.BitBtn1->click();
    });
    // The link replaces the selection, with mailto: put in front of the address.
    EXPECT_EQ(ed().text(), QStringLiteral("Write to <a href=\"mailto:a@b.org\" >Mail me</a> now"));
    expectOneUndoStep(before);

    // A "#" selection opens the chapter type with the default names, not the selection.
    ed().loadText(QStringLiteral("see #top"));
    ed().setSelection(4, 4);
    run<TFormSettings>("ToolButtonLink1", [](TFormSettings& d) {
        // The chapter type writes the link and, after a CRLF, a named anchor with the same name.
        EXPECT_TRUE(d.RadioButton3->isChecked());
        EXPECT_EQ(d.EditName->text(), QStringLiteral("Chapter"));
        EXPECT_TRUE(d.EditMyTitle->text().isEmpty());  // the show step empties it after the type
        d.BitBtn1->click();
    });
    EXPECT_EQ(ed().text(), QStringLiteral("see <a href=\"#Chapter\" >Chapter</a>\r\n"
                                          "<a name=\"Chapter\" id=\"Chapter\">[place this link anywhere in your "
                                          "page]</a>\r\n"));

    // Escape cancels and empties the two boxes.
    ed().loadText(QStringLiteral("www.x.org"));
    ed().selectAll();
    run<TFormSettings>("Link1", [](TFormSettings& d) {
        // A plain web address picks the first type, with _blank as the target.
        EXPECT_TRUE(d.RadioButton1->isChecked());
        EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("_blank"));
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&d, &esc);
        // Unlike the table dialog, this dialog closes on Escape.
        EXPECT_FALSE(d.isVisible());
        EXPECT_TRUE(d.EditName->text().isEmpty());
    });
    EXPECT_EQ(ed().text(), QStringLiteral("www.x.org"));
}

TEST_F(DialogsA, LinkInDesignerAsksForTheAddress)
{
    FakeDesignerHost* host = browserView();
    // In the browser view the link command needs design mode; without it there is neither a prompt
    // nor a command.
    form->action(QStringLiteral("Link1"))->trigger();  // design mode off: nothing
    EXPECT_TRUE(prompts->shown.isEmpty());
    host->design = true;
    // Inputs are used in order. The nullopt stands for a cancelled input box and sends no command;
    // the address in the second is sent as CreateLink.
    prompts->inputs = {std::nullopt, QStringLiteral("http://x.org/")};
    form->action(QStringLiteral("Link1"))->trigger();
    form->action(QStringLiteral("Link1"))->trigger();
    ASSERT_EQ(host->commands.size(), 1);
    EXPECT_EQ(host->commands[0].name, QStringLiteral("CreateLink"));
    EXPECT_EQ(host->commands[0].value.toString(), QStringLiteral("http://x.org/"));
}

// ---- Image -------------------------------------------------------------------

TEST_F(DialogsA, ImageTagFromASelectedSourceAndFileName)
{
    // The picture is copied next to the document, so the bare name in the src attribute is
    // resolved against the document's folder.
    QFile::copy(testDataPath(QStringLiteral("dialogs/a/pic120x80.gif")), workDir.filePath(QStringLiteral("pic.gif")));
    form->document().setFileName(workDir.filePath(QStringLiteral("index.html")));
    const QString before = QStringLiteral("<img src=\"pic.gif\" alt=\"\">");
    ed().loadText(before);
    ed().selectAll();
    // The file answer is queued before the action, because the dialog opens the file dialog while
    // it is being shown.
    prompts->files = {QStringList{workDir.filePath(QStringLiteral("pic.gif"))}};
    run<TFormImage>("Image1", [this](TFormImage& d) {
        // The bare name with an existing file opened the file dialog at once.
        ASSERT_EQ(prompts->shown.size(), 1);
        EXPECT_EQ(prompts->shown[0].kind, QStringLiteral("open"));
        EXPECT_EQ(prompts->shown[0].request.fileName, QStringLiteral("pic.gif"));
        // The size, format and byte labels are read from the picture file itself.
        EXPECT_EQ(d.LabelWidth->text(), QStringLiteral("120"));
        EXPECT_EQ(d.LabelHeight->text(), QStringLiteral("80"));
        EXPECT_EQ(d.LabelFormat->text(), QStringLiteral("GIF"));
        EXPECT_EQ(d.LabelFSize->text(), QStringLiteral("5455 Bytes"));
        d.ButtonOnly->click();
    });
    // The new img tag is added after the selected tag, not in its place. Its style takes the
    // picture's size, and title and alt get their default texts.
    EXPECT_EQ(ed().text(), before + QStringLiteral("<img src=\"pic.gif\" style=\"width:120px; height:80px; border: "
                                                   "0\" title=\"Title\" alt=\"Comment\" />"));
    expectOneUndoStep(before);
}

TEST_F(DialogsA, ImageMapShapes)
{
    const QString gif = testDataPath(QStringLiteral("dialogs/a/pic120x80.gif"));
    // The helper loads the gif through BitBtn1 and ticks CheckBox1. Clicking CheckMap must then
    // untick CheckBox1, since map mode and that box exclude each other.
    auto open = [&](TFormImage& d) {
        prompts->files = {QStringList{gif}};
        d.BitBtn1->click();
        d.CheckBox1->setChecked(true);
        d.CheckMap->click();
        EXPECT_FALSE(d.CheckBox1->isChecked());
    };
    run<TFormImage>("Image1", [&](TFormImage& d) {
        open(d);
        EXPECT_FALSE(d.CheckBox1->isEnabled());
        // Slider value 10 insets the rectangle on the 120 by 80 picture: right is 120 - 10 = 110,
        // bottom is 80 - 10 = 70, and left and top are 10.
        d.TrackBar1->setValue(10);
        EXPECT_EQ(d.Right->text(), QStringLiteral("110"));
        EXPECT_EQ(d.Bottom->text(), QStringLiteral("70"));
        d.ButtonOnly->click();
    });
    EXPECT_TRUE(ed().text().contains(QStringLiteral("<area shape=\"rect\" coords=\"10,10,110,70\" ")));

    ed().loadText(QString());
    run<TFormImage>("Image1", [&](TFormImage& d) {
        open(d);
        d.ComboBox1->setCurrentText(QStringLiteral("circle"));
        // For a circle, the third box is relabelled Radius and the fourth box is hidden.
        EXPECT_EQ(d.LabelRadius->text(), QStringLiteral("Radius"));
        EXPECT_TRUE(d.Bottom->isHidden());
        d.CheckBoxShow->click();  // slider mode at 0: the ellipse fills the picture
        // At 0 the centre is 60,40, half of 120 and 80. The radius is 40, half of the shorter
        // side.
        EXPECT_EQ(d.Left->text() + u',' + d.Top->text() + u',' + d.Right->text(), QStringLiteral("60,40,40"));
        // A manual drag whose start box holds no integer changes nothing.
        d.RadioButton1->click();
        d.Left->setText(QStringLiteral("x"));
        d.ImageMouseDown(10, 10);
        d.Left->setText(QStringLiteral("x"));
        d.ImageMouseMove(30, 30);
        d.ImageMouseUp(50, 50);
        EXPECT_EQ(d.Left->text() + u',' + d.Top->text() + u',' + d.Right->text(), QStringLiteral("x,10,0"));
        // A real drag gives centre and radius.
        d.BitBtn2->click();
        d.ImageMouseDown(10, 10);
        d.ImageMouseMove(40, 30);
        d.ImageMouseUp(50, 30);
        // 30,20 is the midpoint of the down point 10,10 and the up point 50,30. The radius 10 is
        // half the 20-pixel height of that drag.
        EXPECT_EQ(d.Left->text() + u',' + d.Top->text() + u',' + d.Right->text(), QStringLiteral("30,20,10"));
        d.ButtonOnly->click();
    });
    EXPECT_TRUE(ed().text().contains(QStringLiteral("<area shape=\"circle\" coords=\"30,20,10\" ")));

    ed().loadText(QString());
    run<TFormImage>("Image1", [&](TFormImage& d) {
        open(d);
        d.ComboBox1->setCurrentText(QStringLiteral("poly"));
        // Choosing poly switches to manual mode and disables the slider.
        EXPECT_TRUE(d.RadioButton1->isChecked());
        EXPECT_FALSE(d.TrackBar1->isEnabled());
        for (QPoint p : {QPoint(5, 5), QPoint(50, 5), QPoint(25, 40)}) {
            d.ImageMouseDown(p.x(), p.y());
            d.ImageMouseUp(p.x(), p.y());
        }
        d.ButtonOnly->click();
    });
    // Three clicks give three x,y pairs in the order they were clicked.
    EXPECT_TRUE(ed().text().contains(QStringLiteral("coords=\",5,5,50,5,25,40\"")));

    // A rectangle whose right box stays "0" builds nothing.
    ed().loadText(QStringLiteral("keep"));
    run<TFormImage>("Image1", [&](TFormImage& d) {
        open(d);
        d.ComboBox1->setCurrentText(QStringLiteral("rect"));
        d.ButtonOnly->click();
    });
    EXPECT_EQ(ed().text(), QStringLiteral("keep"));
}

TEST_F(DialogsA, BadPicturesKeepThePreview)
{
    // One real 30 by 20 PNG is made. From it come a copy cut to its first 40 bytes and a text file
    // named as a JPG, plus a path to a GIF that does not exist.
    QImage png(30, 20, QImage::Format_RGB32);
    png.fill(Qt::red);
    const QString good = workDir.filePath(QStringLiteral("good.png"));
    ASSERT_TRUE(png.save(good));
    QByteArray bytes;
    {
        QFile f(good);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
    }
    const QString truncated = tempFile(QStringLiteral("cut.png"), bytes.left(40));
    const QString notImage = tempFile(QStringLiteral("text.jpg"), "just text");
    const QString missing = workDir.filePath(QStringLiteral("missing.gif"));

    run<TFormImage>("ToolButtonImg", [&](TFormImage& d) {
        // The four file answers are used in order: the good picture loads first, and each of the
        // other three fails.
        prompts->files = {QStringList{good}, QStringList{truncated}, QStringList{notImage}, QStringList{missing}};
        d.BitBtn1->click();
        prompts->clear();
        for (int i = 0; i < 3; ++i) d.BitBtn1->click();
        // Each message starts with the upper-case extension of the chosen file, including the
        // missing GIF.
        EXPECT_EQ(prompts->messages(),
                  (QStringList{QStringLiteral("PNG! Invalid image format"), QStringLiteral("JPG! Invalid image format"),
                               QStringLiteral("GIF! Invalid image format")}));
        // Failed loads keep the last good picture's size and file name, so OK still writes the PNG
        // tag.
        EXPECT_EQ(d.LabelWidth->text(), QStringLiteral("30"));
        EXPECT_EQ(d.EditFileonly->text(), QStringLiteral("good.png"));
        d.ButtonOnly->click();
    });
    EXPECT_EQ(ed().text(), QStringLiteral("<img src=\"good.png\" style=\"width:30px; height:20px; border: 0\" "
                                          "title=\"Title\" alt=\"Comment\" />"));
}

TEST_F(DialogsA, ImageInBrowserViewAsksForAFile)
{
    FakeDesignerHost* host = browserView();
    prompts->files = {QStringList{}, QStringList{QStringLiteral("/srv/pics/a b.png")}};
    form->action(QStringLiteral("Image1"))->trigger();
    form->action(QStringLiteral("ToolButtonImg"))->trigger();
    ASSERT_EQ(host->commands.size(), 1);
    EXPECT_EQ(host->commands[0].name, QStringLiteral("InsertImage"));
    EXPECT_EQ(host->commands[0].value.toString(), QStringLiteral("file:///srv/pics/a b.png"));
}

}  // namespace
