/*
 * GUI tests that run menu and toolbar commands of a TMainForm built by FormFixture. They cover Div
 * and Span, the Font command, special characters, document types and the custom colour of the font
 * toolbar. clickOnNextModal decides which button the next modal dialog gets, after an optional
 * callback has filled its fields. prompts supplies queued font and colour answers and records the
 * messages shown. Dialogs are reached through their of(...) accessors, so their state after a
 * command can be checked as well as the editor text.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>

#include "workbench/source_editor.h"
#include "commands/font_span_commands.h"
#include "dialogs/div_dialog.h"
#include "dialogs/doctype_dialog.h"
#include "dialogs/frage_dialog.h"
#include "dialogs/special_dialog.h"
#include "frames_forms_objects_gui_support.h"

namespace {

FontSpanCommands* fontCommands(TMainForm& form)
{
    // Found by object name; null if the form made no such child.
    return form.findChild<FontSpanCommands*>(QStringLiteral("FontSpanCommands"));
}

}  // namespace

using DivGui = FormFixture;

TEST_F(DivGui, DivCommandWrapsTheSelectionAndCancelChangesNothing)
{
    TMainForm& form = makeForm();
    form.editor()->setText(QStringLiteral("text"));
    form.editor()->selectAll();
    clickOnNextModal(QStringLiteral("BitBtn1"), [](QDialog* d) {
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("TagName"))->text(), QStringLiteral("<DIV>"));
        d->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentIndex(2);  // center
        // The class is typed with its dot; the tag gets class="box" and keeps the default width
        // and margin style.
        d->findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral(".box"));
    });
    form.action(QStringLiteral("Div1"))->trigger();
    EXPECT_EQ(form.editor()->text(),
              QStringLiteral("<div class=\"box\" style=\"width: 600px; margin: 0px auto; display:block; text-align: center\">"
                             "text</div>"));
    // The dialog keeps the cleaned class, without the dot, for its next use.
    EXPECT_EQ(TFormDIV::of(form.context(), form.editor())->Edit1->text(), QStringLiteral("box"));

    // Cancel leaves the wrapped text alone and clears the dialog's HtmlCode.
    clickOnNextModal(QStringLiteral("BitBtn2"));
    form.action(QStringLiteral("Div1"))->trigger();
    EXPECT_TRUE(form.editor()->text().startsWith(QStringLiteral("<div class")));
    EXPECT_TRUE(TFormDIV::of(form.context(), form.editor())->HtmlCode.isEmpty());
}

TEST_F(DivGui, StyleLookupShowsTheRuleOrTheMessage)
{
    TMainForm& form = makeForm();
    form.editor()->setText(QStringLiteral("<style>\n.box { color: red; }\n</style><STYLE>p{}</STYLE>"));
    TFormDIV* d = TFormDIV::of(form.context(), form.editor());
    int shown = 0;
    // The hook is replaced by a counter so the test sees each switch to the text editor.
    d->showTextEditor = [&shown] { ++shown; };
    // Sprache 1 selects the English message checked below.
    d->Sprache = 1;
    d->show();
    d->Edit1->setText(QStringLiteral("box"));
    // With a class in Edit1, SpeedButton2 copies the matching rule to the clipboard; with Edit1
    // empty it copies all style elements instead.
    d->SpeedButton2->click();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral(".box { color: red; }"));

    d->Edit1->clear();
    d->SpeedButton2->click();
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("<style>\n.box { color: red; }\n</style>\r\n<STYLE>p{}</STYLE>\r\n"));

    d->Edit2->setText(QStringLiteral("nothere"));
    // SpeedButton1 looks up the id in Edit2. With no match it shows the message and leaves the
    // clipboard empty.
    d->SpeedButton1->click();
    EXPECT_EQ(shown, 2);
    ASSERT_FALSE(prompts->shown.isEmpty());
    EXPECT_EQ(prompts->shown.last().text, QStringLiteral("Style not found in document. Check external CSS file(s)."));
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
    // The non-modal dialog is closed so it does not stay open past this test.
    d->reject();
}

TEST_F(DivGui, SpanFromTheDialogAndFromTheToolbarBoxes)
{
    TMainForm& form = makeForm();
    form.editor()->setText(QStringLiteral("word"));
    form.editor()->selectAll();
    clickOnNextModal(QStringLiteral("BitBtn1"), [](QDialog* d) {
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("TagName"))->text(), QStringLiteral("<SPAN>"));
        // Clearing the default style leaves only the alignment, hence the space in front of
        // text-align.
        d->findChild<QLineEdit*>(QStringLiteral("Edit3"))->clear();
        d->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setCurrentIndex(1);  // right
    });
    form.action(QStringLiteral("Span1"))->trigger();
    EXPECT_EQ(form.editor()->text(), QStringLiteral("<span style=\" text-align: right\">word</span>"));

    FontSpanCommands* c = fontCommands(form);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->ComboBoxSize->currentText(), QStringLiteral("10"));
    QToolBar* row = form.toolBar(QStringLiteral("FontToolBar"));
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->widgetForAction(form.action(QStringLiteral("ToolButtonFont1"))), nullptr);
    EXPECT_EQ(c->ComboBoxSize->parentWidget(), row);
    // With the empty last size item, the span is written with font-size:px.
    c->ComboBoxSize->setCurrentIndex(c->ComboBoxSize->count() - 1);  // the empty item
    form.editor()->setText(QString());
    form.action(QStringLiteral("ToolButtonFont1"))->trigger();
    EXPECT_EQ(form.editor()->text(),
              QStringLiteral("<span style=\"font-family:") + c->ComboFont1->currentText() +
                  QStringLiteral(";font-size:px;color:#000000\"></span>"));

    // The boxes change nothing in the Editor view.
    const QString before = form.editor()->text();
    // In the Editor view these handlers leave the text untouched.
    c->ComboBoxSizeChange();
    c->ComboColorChange();
    EXPECT_EQ(form.editor()->text(), before);
}

TEST_F(DivGui, BrowserViewFontCommandAndBoxes)
{
    TMainForm& form = makeForm();
    FontSpanCommands* c = fontCommands(form);
    // Switches to the browser view with a FakeDesignerHost that records each editing command.
    FakeDesignerHost* host = browserViewWithRecorder(form);
    c->ComboBoxSize->setCurrentIndex(2);
    // Font3 sends three commands in order: font name, size, then colour.
    form.action(QStringLiteral("Font3"))->trigger();
    QStringList sent;
    for (const auto& call : host->commands) sent.append(call.name + u'=' + call.value.toString());
    EXPECT_EQ(sent, (QStringList{QStringLiteral("FontName=") + c->ComboFont1->currentText(), "FontSize=2",
                                 "ForeColor=#000000"}));

    host->commands.clear();
    // A size change while designing sends exactly one command.
    c->ComboBoxSize->setCurrentIndex(9);
    c->ComboBoxSizeChange();
    ASSERT_EQ(host->commands.size(), 1);
    EXPECT_EQ(host->commands[0].value.toString(), QStringLiteral("9"));

    host->commands.clear();
    // Not in design mode, and then with a control selected, the size and colour changes send
    // nothing; one check covers both.
    host->design = false;
    c->ComboBoxSizeChange();
    host->design = true;
    host->type = QStringLiteral("Control");
    c->ComboColorChange();
    EXPECT_TRUE(host->commands.isEmpty());

    // The toolbar span on a control selection does nothing; a failed paste is reported.
    form.action(QStringLiteral("ToolButtonFont1"))->trigger();
    EXPECT_TRUE(host->wrapped.isEmpty());
    host->type = QStringLiteral("Text");
    host->succeed = false;
    // ApplyLanguage runs before the command so the message text matches form.msg.
    form.ApplyLanguage();
    form.action(QStringLiteral("ToolButtonFont1"))->trigger();
    ASSERT_EQ(host->wrapped.size(), 1);
    EXPECT_TRUE(host->wrapped[0].endsWith(QStringLiteral("|</span>")));
    EXPECT_EQ(prompts->shown.last().text, form.msg(MsgSelAcrossTables));
}

TEST_F(DivGui, FontCommandInTheEditorViewAsksTagFontAndColour)
{
    TMainForm& form = makeForm();
    form.editor()->setText(QStringLiteral("hi"));
    form.editor()->selectAll();
    // The queued font and colour are used by Font3 in that order: the family and the point size 14
    // go into face and size, and red becomes #FF0000.
    QFont chosen(QStringLiteral("Courier"));
    chosen.setPointSize(14);
    prompts->fonts.push_back(chosen);
    prompts->colors.push_back(QColor(255, 0, 0));
    clickOnNextModal(QStringLiteral("BitBtn1"), [](QDialog* d) {
        // The tag choice appears with its German title, and index 1 picks the font tag.
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Auswählen"));
        static_cast<TFormFrage*>(d)->RadioGroup1->setItemIndex(1);
    });
    form.action(QStringLiteral("Font3"))->trigger();
    const QString family = chosen.family();
    EXPECT_EQ(form.editor()->text(),
              QStringLiteral("<font  face=\"") + family + QStringLiteral("\" size=\"14\" color=\"#FF0000\">hi</font>"));

    // Cancel in the tag choice ends the command.
    clickOnNextModal(QStringLiteral("BitBtn2"));
    form.action(QStringLiteral("Font3"))->trigger();
    EXPECT_TRUE(form.editor()->text().endsWith(QStringLiteral("</font>")));
}

TEST_F(DivGui, SpecialCharacterCodesGoInFrontOfTheSelection)
{
    TMainForm& form = makeForm();
    TFormSpecial* d = TFormSpecial::of(form.context());
    // Language 1 gives the English title.
    d->Language = 1;
    d->show();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Special character"));
    QTextCursor cursor(d->SynMemo1->document());
    // Characters 2 to 3 of SynMemo1 are selected; BitBtn3 turns the selected character into a
    // numeric reference, here &#8364;.
    cursor.setPosition(2);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    d->SynMemo1->setTextCursor(cursor);
    d->BitBtn3->click();
    EXPECT_EQ(d->Edit1->text(), QStringLiteral("&#8364;"));
    // An entity button replaces Edit1 with its own code.
    d->EntityButtons.last()->click();
    EXPECT_EQ(d->Edit1->text(), QStringLiteral("&empty;"));
    d->reject();

    form.editor()->setText(QStringLiteral("abc"));
    form.editor()->setSelection(1, 2);
    // The first entity button is &Auml;, which goes in at position 1, in front of the selected
    // text.
    clickOnNextModal(QStringLiteral("BitBtnOk"), [](QDialog* dlg) {
        static_cast<TFormSpecial*>(dlg)->EntityButtons.first()->click();
    });
    form.action(QStringLiteral("Sonderzeichen1"))->trigger();
    EXPECT_EQ(form.editor()->text(), QStringLiteral("a&Auml;bc"));
}

TEST_F(DivGui, DocumentTypeGoesInFront)
{
    TMainForm& form = makeForm();
    form.editor()->setText(QStringLiteral("<html></html>"));
    // The default choice is HTML5.
    clickOnNextModal(QStringLiteral("BitBtn1"));
    form.action(QStringLiteral("Doctype1"))->trigger();
    EXPECT_EQ(form.editor()->text(), QStringLiteral("<!DOCTYPE html>\r\n<html></html>"));

    // A second declaration is put in front of the first one, so they stack.
    clickOnNextModal(QStringLiteral("BitBtn1"), [](QDialog* d) { static_cast<TFormDocT*>(d)->RadioGroup1->setItemIndex(1); });
    form.action(QStringLiteral("Doctype1"))->trigger();
    EXPECT_TRUE(form.editor()->text().startsWith(
        QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<!DOCTYPE html>")));

    clickOnNextModal(QStringLiteral("BitBtn2"));
    const QString before = form.editor()->text();
    form.action(QStringLiteral("Doctype1"))->trigger();
    // After cancel the dialog's HtmlVersion is 0 and the text is unchanged.
    EXPECT_EQ(TFormDocT::of(form.context())->HtmlVersion, 0);
    EXPECT_EQ(form.editor()->text(), before);
}

TEST_F(DivGui, CustomColourIsAskedForAndAddedToTheColourBox)
{
    TMainForm& form = makeForm();
    FontSpanCommands* c = fontCommands(form);
    // The last colour item is Custom...; choosing it asks prompts for a colour, adds its code to
    // the box and selects it.
    const int custom = c->ComboColor->count() - 1;
    EXPECT_EQ(c->ComboColor->itemText(custom), QStringLiteral("Custom..."));
    prompts->colors.push_back(QColor(0x12, 0x34, 0x56));
    c->ComboColor->setCurrentIndex(custom);
    c->comboColorActivated(custom);
    EXPECT_EQ(c->ComboColor->currentText(), QStringLiteral("#123456"));
    // colorValue keeps red in the low byte: #123456 becomes 0x563412.
    EXPECT_EQ(c->colorValue(), 0x563412);

    // Cancelled: the box returns to the colour it had.
    c->ComboColor->setCurrentIndex(c->ComboColor->count() - 1);
    // With no colour queued this time, the box keeps #123456 selected.
    c->comboColorActivated(c->ComboColor->count() - 1);
    EXPECT_EQ(c->ComboColor->currentText(), QStringLiteral("#123456"));
}

TEST_F(DivGui, EntityButtonsShowTheirCharacters)
{
    TMainForm& form = makeForm();
    TFormSpecial* d = TFormSpecial::of(form.context());
    ASSERT_EQ(d->EntityButtons.size(), 24);
    // Button 22 writes &amp;; its text is doubled because a single & in a QToolButton text marks a
    // mnemonic.
    QToolButton* amp = d->EntityButtons[22];
    EXPECT_EQ(amp->text(), QStringLiteral("&&"));  // shown as one "&"
    amp->click();
    EXPECT_EQ(d->Edit1->text(), QStringLiteral("&amp;"));
    EXPECT_EQ(d->ToolBar1->actions().size(), 9);
}

TEST_F(DivGui, StyleButtonTakesTheOneLineStyleAndClearButtonEmptiesIt)
{
    TMainForm& form = makeForm();
    TFormDIV* d = TFormDIV::of(form.context(), form.editor());
    int askedLanguage = -1;
    QString answer = QStringLiteral("color:#FF0000;");
    // The style dialog is replaced by a lambda that records the language it gets and returns
    // answer. Button1 puts that line into Edit3.
    d->styleLine = [&](int sprache) {
        askedLanguage = sprache;
        return answer;
    };
    d->Sprache = 1;
    d->show();
    d->Button1->click();
    EXPECT_EQ(askedLanguage, 1);
    EXPECT_EQ(d->Edit3->text(), QStringLiteral("color:#FF0000;"));
    answer.clear();  // a cancelled style dialog empties the box
    d->Button1->click();
    EXPECT_TRUE(d->Edit3->text().isEmpty());
    d->Edit3->setText(QStringLiteral("x"));
    // BitBtn3 empties the style box.
    d->BitBtn3->click();
    EXPECT_TRUE(d->Edit3->text().isEmpty());
    d->reject();
}
