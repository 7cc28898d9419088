/*
 * GUI tests for the shared dialog parts. GridRows places label and edit rows in a QGridLayout, and
 * okCancelRow builds the OK, cancel and help buttons. The named helpers create widgets with object
 * names, and setCaptions switches texts between German and English. DialogBase handles F1, Escape
 * and the FormShow hook. Tab order is read from Qt's focus chain, so the tests show how the order
 * in which widgets are created and parented decides keyboard navigation.
 */
#include <gtest/gtest.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "workbench/dialog_parts.h"

namespace {

// The object names of the dialog's tab chain that take focus by Tab, in order.
QStringList tabChain(QWidget* dialog)
{
    QStringList names;
    // The chain is a ring, so the walk stops on returning to the dialog. Only widgets that take
    // Tab focus and have an object name are kept, which leaves out labels and unnamed helpers.
    for (QWidget* w = dialog->nextInFocusChain(); w != dialog; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty()) names << w->objectName();
    return names;
}

// Counts FormShow calls so a test can see how often DialogBase runs the hook.
class Probe : public DialogBase {
public:
    // The topic is the value DialogBase sends with helpRequested on F1.
    Probe(int topic, Escape escape) : DialogBase(nullptr, topic, escape) {}
    int shown = 0;

protected:
    void FormShow() override { ++shown; }
};

}  // namespace

TEST(DialogParts, RowsAndButtonsComeInTheOrderTheyArePlaced)
{
    // Made without a parent: the tab order is the order of placing.
    DialogBase plain;
    // Three columns: label, edit, and an optional extra button in the last one.
    GridRows rows(new QGridLayout(&plain), 3);
    QLabel* first = nullptr;
    QLabel* second = nullptr;
    auto* more = named<QPushButton>(QStringLiteral("More1"), QStringLiteral("..."));
    // first is an out-parameter that receives the label created for this row.
    QLineEdit* edit1 = rows.addEdit(first, "Label1", "Name", "Edit1", "x", more);
    QLineEdit* edit2 = rows.addEdit(second, "Label2", "Size", "Edit2");
    // helpOf ties the help button to plain; the options use designated initialisers.
    const OkCancel b = okCancelRow({.helpOf = &plain});
    rows.addWide(b.row);
    // Unparented widgets join the focus chain when they are placed, so the help button
    // (SpeedButton1) comes before OK and Cancel (BitBtn1, BitBtn2).
    EXPECT_EQ(tabChain(&plain), QStringList({"Edit1", "More1", "Edit2", "SpeedButton1", "BitBtn1", "BitBtn2"}));
    EXPECT_EQ(first->objectName(), "Label1");
    EXPECT_EQ(first->text(), "Name");
    EXPECT_EQ(edit1->text(), "x");
    auto span = [&](QWidget* w) {
        int r, c, rs, cs;
        auto* grid = static_cast<QGridLayout*>(plain.layout());
        grid->getItemPosition(grid->indexOf(w), &r, &c, &rs, &cs);
        return QList<int>{r, c, cs};
    };
    EXPECT_EQ(span(edit1), QList<int>({0, 1, 1}));  // the "..." button takes the last column
    EXPECT_EQ(span(more), QList<int>({0, 2, 1}));
    // Without an extra button, the edit spans columns 1 and 2.
    EXPECT_EQ(span(edit2), QList<int>({1, 1, 2}));
    EXPECT_TRUE(b.ok->isDefault());
    EXPECT_EQ(b.help->text(), "?");

    // Made with a parent: the tab order is the order of making, OK, cancel, help.
    DialogBase parented;
    // Giving a parent at creation puts a widget in the focus chain right away, so here the order
    // of making wins over the layout order.
    auto* box = namedEdit(QStringLiteral("Box"), {}, &parented);
    const OkCancel p = okCancelRow({.cancelText = QStringLiteral("Schliessen"), .helpOf = &parented, .parent = &parented,
                                    .cancelAutoDefault = false});
    auto* v = new QVBoxLayout(&parented);
    v->addWidget(box);
    v->addLayout(p.row);
    EXPECT_EQ(tabChain(&parented), QStringList({"Box", "BitBtn1", "BitBtn2", "SpeedButton1"}));
    EXPECT_EQ(p.cancel->text(), "Schliessen");
    EXPECT_FALSE(p.cancel->autoDefault());
}

TEST(DialogParts, ShowingHelpAndEscape)
{
    // Topic 150 with Escape::Closes: F1 should emit the topic once and Escape should hide the
    // dialog.
    Probe help(150, DialogBase::Escape::Closes);
    QSignalSpy asked(&help, &DialogBase::helpRequested);
    help.show();
    EXPECT_EQ(help.shown, 1);
    QTest::keyClick(&help, Qt::Key_F1);
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked.at(0).at(0).toInt(), 150);
    QTest::keyClick(&help, Qt::Key_Escape);
    EXPECT_FALSE(help.isVisible());

    // Topic 0 with Escape::Ignored: neither F1 nor Escape has an effect.
    Probe quiet(0, DialogBase::Escape::Ignored);
    QSignalSpy none(&quiet, &DialogBase::helpRequested);
    quiet.show();
    QTest::keyClick(&quiet, Qt::Key_F1);
    QTest::keyClick(&quiet, Qt::Key_Escape);
    EXPECT_EQ(none.count(), 0);
    EXPECT_TRUE(quiet.isVisible());
    quiet.hide();
    // Hiding and showing again runs FormShow a second time.
    quiet.show();
    EXPECT_EQ(quiet.shown, 2);  // filled again for every showing
}

TEST(DialogParts, CaptionsInBothLanguages)
{
    QDialog dialog;
    auto* label = namedLabel(QStringLiteral("Label1"), {}, &dialog);
    auto* group = named<QGroupBox>(QStringLiteral("Group"), &dialog);
    auto* button = named<QPushButton>(QStringLiteral("BitBtn2"), &dialog);
    // Both languages are applied in turn on the same widgets, so each pass must overwrite the
    // texts of the previous one.
    for (bool english : {false, true}) {
        setCaptions(english, {{&dialog, {"Tabelle", "Table"}},
                              {label, {"Größe", "Size"}},
                              {group, {"Rahmen", "Border"}},
                              {button, kCancelCaption}});
        EXPECT_EQ(dialog.windowTitle(), english ? "Table" : "Tabelle");
        EXPECT_EQ(label->text(), english ? QStringLiteral("Size") : QStringLiteral("Größe"));
        EXPECT_EQ(group->title(), english ? "Border" : "Rahmen");
        EXPECT_EQ(button->text(), english ? "Cancel" : "Abbrechen");
    }
}
