// The questions of the row and cell insertion and the element chooser: captions by language and results.
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "designer/element_select_dialog.h"
#include "designer/table_dialogs.h"

namespace {

// One language's expected texts; a row pairs a Sprache value with the strings the dialog must show
// right after show(), so one loop checks every language on the same instance.
struct Texts {
    int sprache;
    const char* label;
    const char* before;  // caption (TR) or hint (TD) of BitBtn2
    const char* after;   // of BitBtn1
    const char* cancel;
};

}  // namespace

TEST(TableDialogs, InsertRowQuestion)
{
    // Sprache 1 must produce the English texts and 0 the German ones; the window title is "TR/TD"
    // for both.
    const Texts languages[] = {
        {1, "Insert TR/TD ...", "Before current position", "Behind current position", "Cancel"},
        {0, "TR/TD einfügen...", "Vor akt. Position", "Nach akt. Position", "Abbrechen"},
    };
    // A single dialog is reused across both languages, so each round also checks that showing it
    // again relabels the buttons and resets the result.
    TFormInsTR dlg;
    for (const Texts& t : languages) {
        // Sprache is set before show(), because the captions are read straight after showing.
        dlg.Sprache = t.sprache;
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), "TR/TD");
        EXPECT_EQ(dlg.Label1->text(), QString::fromUtf8(t.label));
        EXPECT_EQ(dlg.BitBtn2->text(), QString::fromUtf8(t.before));
        EXPECT_EQ(dlg.BitBtn1->text(), QString::fromUtf8(t.after));
        EXPECT_EQ(dlg.BitBtn3->text(), QString::fromUtf8(t.cancel));
        // Vor reads -1 on every showing, even though the previous round left it at 1.
        EXPECT_EQ(dlg.Vor, -1);
        // BitBtn1, the "after" button, must set Vor to 1, accept and hide the dialog.
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(dlg.Vor, 1);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_FALSE(dlg.isVisible());
    }
    // Every showing starts afresh; the close box leaves -1 and no cancel.
    dlg.show();
    EXPECT_EQ(dlg.Vor, -1);
    // Closing by the window's close box neither sets Vor nor Abbruch; the row operation tests
    // insert at the end for -1.
    dlg.close();
    EXPECT_EQ(dlg.Vor, -1);
    EXPECT_FALSE(dlg.Abbruch);
    dlg.show();
    // BitBtn2, the "before" button, gives Vor 0.
    QTest::mouseClick(dlg.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(dlg.Vor, 0);
    dlg.show();
    // BitBtn3 sets Abbruch and leaves Vor at -1, so a caller checking either value inserts
    // nothing.
    QTest::mouseClick(dlg.BitBtn3, Qt::LeftButton);
    EXPECT_TRUE(dlg.Abbruch);
    EXPECT_EQ(dlg.Vor, -1);
    // Escape cancels like the cancel button: no row goes in.
    dlg.show();
    // Escape takes the rejection path, so it must match BitBtn3: Abbruch set, result Rejected,
    // dialog hidden.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_TRUE(dlg.Abbruch);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(dlg.isVisible());
}

TEST(TableDialogs, InsertCellQuestion)
{
    const Texts languages[] = {
        {1, "Insert TD...", "Before current selection", "Behind current selection", "Cancel"},
        {0, "Zelle einfügen...", "Vor aktueller Auswahl", "Nach aktueller Auswahl", "Abbrechen"},
    };
    // Unlike TFormInsTR, the before and after texts live in the tooltips of BitBtn2 and BitBtn1,
    // and the choice is reported in Position.
    TFormSelTd dlg;
    for (const Texts& t : languages) {
        dlg.Sprache = t.sprache;
        // Position is set to 1 before showing to prove that show() resets it to 0.
        dlg.Position = 1;
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), "TD");
        EXPECT_EQ(dlg.Position, 0);
        EXPECT_EQ(dlg.Label1->text(), QString::fromUtf8(t.label));
        EXPECT_EQ(dlg.BitBtn2->toolTip(), QString::fromUtf8(t.before));
        EXPECT_EQ(dlg.BitBtn1->toolTip(), QString::fromUtf8(t.after));
        EXPECT_EQ(dlg.BitBtn3->text(), QString::fromUtf8(t.cancel));
        // BitBtn1 sets Position to 1 and accepts.
        QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(dlg.Position, 1);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    dlg.show();
    // BitBtn3 rejects; Position is not checked here.
    QTest::mouseClick(dlg.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);

    // F1 asks for the help topic of table editing.
    QSignalSpy help(&dlg, &TableInsertQuestion::helpRequested);
    dlg.show();
    // F1 must emit helpRequested exactly once, with 150 as its first argument.
    QTest::keyClick(&dlg, Qt::Key_F1);
    ASSERT_EQ(help.count(), 1);
    EXPECT_EQ(help.at(0).at(0).toInt(), 150);
    dlg.close();
}

TEST(TableDialogs, ElementChooser)
{
    // Four tags are listed, so row 3 is the last entry and a valid choice.
    TFormSelect dlg;
    for (const char* tag : {"<TD>", "<TR>", "<TBODY>", "<TABLE>"}) dlg.ListBox1->addItem(tag);
    struct Case {
        int sprache;
        const char* button;    // BitBtn2's caption set by the caller
        const char* caption, *label, *shown, *cancel;
    };
    // BitBtn2's caption is mapped on showing: "Delete" becomes Delete or Löschen, while "Property"
    // and "Show property" both become Properties or Eigenschaften.
    const Case cases[] = {
        {1, "Property", "Select an element", "Current elements", "Properties", "Cancel"},
        {0, "Property", "Element wählen", "Aktuelle HTML Elemente", "Eigenschaften", "Abbrechen"},
        {1, "Delete", "Select an element", "Current elements", "Delete", "Cancel"},
        {0, "Delete", "Element wählen", "Aktuelle HTML Elemente", "Löschen", "Abbrechen"},
        {0, "Show property", "Element wählen", "Aktuelle HTML Elemente", "Eigenschaften", "Abbrechen"},
    };
    for (const Case& c : cases) {
        dlg.Sprache = c.sprache;
        // The caption must be set before show(), since show() rewrites it.
        dlg.BitBtn2->setText(c.button);
        // Row 2 is chosen before showing to prove that show() moves the choice back to row 0.
        dlg.ListBox1->setCurrentRow(2);
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(dlg.Label3->text(), QString::fromUtf8(c.label));
        EXPECT_EQ(dlg.BitBtn2->text(), QString::fromUtf8(c.shown)) << c.button;
        EXPECT_EQ(dlg.BitBtn3->text(), QString::fromUtf8(c.cancel));
        EXPECT_EQ(dlg.SelectIndex, -1);
        EXPECT_EQ(dlg.ListBox1->currentRow(), 0);   // the first entry is chosen on showing
        dlg.ListBox1->setCurrentRow(3);
        // BitBtn2 copies the current row, here 3, into SelectIndex and accepts.
        QTest::mouseClick(dlg.BitBtn2, Qt::LeftButton);
        EXPECT_EQ(dlg.SelectIndex, 3);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    dlg.show();
    // BitBtn3 leaves SelectIndex at -1 and rejects, so callers can tell "no element" from row 0.
    QTest::mouseClick(dlg.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(dlg.SelectIndex, -1);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}
