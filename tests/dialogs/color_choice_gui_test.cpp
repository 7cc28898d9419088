/*
 * Checks ColorChoice, which finds a line edit, a swatch and a button by object name inside a host
 * dialog and keeps the three in step. The first test feeds colour answers through ScriptedPrompts
 * and clicks the button, so a confirmed answer updates both edit and swatch while a cancelled one
 * leaves them alone. The second test sets the edit text directly and calls showStep to see how the
 * swatch follows it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "workbench/color_choice_widget.h"
#include "support/scripted_prompts.h"

TEST(ColorChoice, ButtonSetsSwatchAndCodeOnOkOnly)
{
    ScriptedPrompts prompts;
    QWidget dialog;
    ColorChoice choice(&dialog, "EditFarbe", "Panel2", "Button2", &prompts);
    auto* edit = dialog.findChild<QLineEdit*>("EditFarbe");
    auto* swatch = dialog.findChild<ColorSwatch*>("Panel2");
    auto* button = dialog.findChild<QPushButton*>("Button2");
    ASSERT_TRUE(edit && swatch && button);

    // Each click takes the next queued answer from prompts, so this colour is used by the click
    // just below.
    prompts.colors.push_back(QColor(255, 0, 0));
    button->click();
    EXPECT_EQ(edit->text(), "#FF0000");
    // The swatch keeps red in the low byte, so the red 255, 0, 0 entered here reads 0x0000FF while
    // the text shows #FF0000.
    EXPECT_EQ(swatch->color(), 0x0000FF);
    // The confirmed colour reads back to the same RGB value.
    EXPECT_EQ(HTML2Color(edit->text()), swatch->color());

    // A nullopt answer acts as a cancelled colour dialog; both values must still be the ones from
    // the first click.
    prompts.colors.push_back(std::nullopt);  // cancelled
    button->click();
    EXPECT_EQ(edit->text(), "#FF0000");
    EXPECT_EQ(swatch->color(), 0x0000FF);
}

TEST(ColorChoice, ShowStepResetsAndReadsTheText)
{
    QWidget dialog;
    ColorChoice choice(&dialog, "EditColor", "Panel1", "Button1");
    // A non-default colour is set first so the reset done by showStep is visible.
    choice.setSwatchColor(0x123456);
    choice.showStep();
    EXPECT_EQ(choice.swatchColor(), kClBtnFace);  // empty text: button face
    choice.setText(" #00ff00 ");
    choice.showStep();
    EXPECT_EQ(choice.swatchColor(), 0x00FF00);
    choice.setText("red");
    choice.showStep();
    // -1 is the same value HTML2Color gives for text it cannot read.
    EXPECT_EQ(choice.swatchColor(), -1);  // applied as it comes
    // The button face resolves through the palette.
    EXPECT_EQ(Color2HTML(kClBtnFace), QApplication::palette().color(QPalette::Button).name().toUpper());
}
