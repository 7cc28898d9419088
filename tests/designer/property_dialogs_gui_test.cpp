// The property dialogs of elements and of the page: their words in both languages, their
// layouts by tag, their buttons, and filling, showing and writing back over a fake element.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "workbench/app_context.h"
#include "designer/page_properties_dialog.h"
#include "designer/property_dialogs.h"
#include "designer/property_edit.h"
#include "workbench/color_choice_widget.h"
#include "dialogs/div_dialog.h"
#include "dialogs/form_dialog.h"
#include "dialogs/link_dialog.h"
#include "fake_element.h"
#include "support/qt_printers.h"
#include "support/scripted_prompts.h"

namespace {

// Gives each test one ScriptedPrompts and an AppContext built on it; prompts is declared first
// because members are initialized in declaration order, so it exists before context takes it, and
// tests read c.prompts->shown or queue c.prompts->files through that same object.
struct Context {
    std::shared_ptr<ScriptedPrompts> prompts = std::make_shared<ScriptedPrompts>();
    AppContext context{prompts};
};

// A missing label yields text such as "<no Label3>" instead of a null dereference, so the
// comparison simply fails and prints which name was absent.
QString labelText(QWidget& d, const char* name)
{
    auto* l = d.findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// Items come back in list order; a missing combo box ends the loop at once and yields an empty
// list, which fails any comparison with expected items.
QStringList comboItems(QWidget& d, const char* name)
{
    QStringList out;
    auto* c = d.findChild<QComboBox*>(QString::fromLatin1(name));
    for (int i = 0; c && i < c->count(); ++i) out << c->itemText(i);
    return out;
}

// Shows the dialog as exec would, lets the script act as the user and closes it by the
// close box unless the script did.
std::function<int(QDialog&)> userDoes(std::function<void(QDialog&)> script, int* shown = nullptr)
{
    // The returned callable stands in for exec: it counts the showing through shown when given,
    // shows the dialog so showing-time filling runs, lets the script act, and returns result(),
    // which is Accepted only if something in the script accepted the dialog.
    return [script, shown](QDialog& d) {
        if (shown) ++*shown;
        d.show();
        if (script) script(d);
        // A script that ends with clickOk has already closed the dialog, so its result stands; a
        // dialog still open is rejected, so a script with no OK click, or no script at all, gives
        // QDialog::Rejected.
        if (d.isVisible()) d.reject();
        return d.result();
    };
}

// Writes into whichever of the three editable kinds the name finds; any other widget kind is left
// untouched. ASSERT_TRUE returns only from this helper, so a missing box is reported but the
// script carries on.
void setText(QDialog& d, const char* name, const QString& text)
{
    QWidget* w = d.findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_TRUE(w) << name;
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
    else if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setPlainText(text);
}

// The reading counterpart of setText; qobject_cast on a missing widget gives null, so an absent or
// unsupported name falls through to the placeholder text.
QString textOf(QDialog& d, const char* name)
{
    QWidget* w = d.findChild<QWidget*>(QString::fromLatin1(name));
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
    return QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// BitBtn1 is the button the first test expects to read "OK" in both languages; a real mouse click
// runs the button's own handler, unlike a direct accept().
void clickOk(QDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("BitBtn1")), Qt::LeftButton); }

}  // namespace

TEST(PropertyDialogs, WordsInBothLanguagesFollowTheLanguageOfEachShowing)
{
    Context c;
    // setLanguage wraps each dialog's own language field, since the dialogs name it differently;
    // helpTopic is the number helpRequested must carry when F1 is pressed.
    struct Dialog {
        ElementPropertyDialog* dialog;
        std::function<void(int)> setLanguage;
        const char* english;
        const char* german;
        int helpTopic;
    };
    TFormTable2& table = TFormTable2::of(c.context);
    TFormTD& td = TFormTD::of(c.context);
    TFormImgInfo& img = TFormImgInfo::of(c.context);
    TFormPropInp& inp = TFormPropInp::of(c.context);
    TFormPropFont& font = TFormPropFont::of(c.context);
    TFormFInfo& frame = TFormFInfo::of(c.context);
    TFormProperty& info = TFormProperty::of(c.context);
    TfrmPageProp& page = TfrmPageProp::of(c.context);
    const Dialog dialogs[] = {
        {&table, [&](int l) { table.MyLanguage = l; }, "Table attributes", "Tabellen Parameter", 80},
        {&td, [&](int l) { td.CurLanguage = l; }, "TD", "TD", 80},
        {&img, [&](int l) { img.Sprache = l; }, "Image", "Image", 200},
        {&inp, [&](int l) { inp.Sprache = l; }, "Properties", "Properties", 80},
        {&font, [&](int l) { font.Sprache = l; }, "Properties", "Properties", 80},
        {&frame, [&](int l) { frame.Sprache = l; }, "FrameInfo", "FrameInfo", 80},
        {&info, [&](int l) { info.Sprache = l; }, "HTML Info", "HTML Info", 80},
        {&page, [&](int l) { page.Planguage = l; }, "Page properties", "Seiteneigenschaften", 80},
    };
    for (const Dialog& d : dialogs) {
        SCOPED_TRACE(d.english);
        // English, then German, then English again: the last pass only gives the English words if
        // the dialog rewords itself on every showing rather than once.
        for (int language : {1, 0, 1}) {
            d.setLanguage(language);
            d.dialog->show();
            // Language 1 picks the English text and 0 the German; most titles are the same in
            // both, while the OK caption never changes.
            EXPECT_EQ(d.dialog->windowTitle(), QString::fromUtf8(language ? d.english : d.german));
            EXPECT_EQ(d.dialog->BitBtn1->text(), "OK");
            EXPECT_EQ(d.dialog->BitBtn2->text(), language ? "Cancel" : "Abbrechen");
            // Closing before the next round lets the next show() run the showing-time wording
            // afresh.
            d.dialog->close();
        }
        // The spy records every helpRequested emission; a single F1 press must give exactly one,
        // whose first argument is the dialog's topic, 200 for the image dialog and 80 for the
        // others.
        QSignalSpy help(d.dialog, &ElementPropertyDialog::helpRequested);
        d.dialog->show();
        QTest::keyClick(d.dialog, Qt::Key_F1);
        ASSERT_EQ(help.count(), 1);
        EXPECT_EQ(help.at(0).at(0).toInt(), d.helpTopic);
        d.dialog->close();
    }

    // The labels the dialogs share in both languages, and their lists.
    struct Labels {
        // names and texts are parallel: the label named at index i must show the text at index i.
        QDialog* dialog;
        QStringList names, texts;
    };
    // The input dialog lists only Label2, 3, 7 and 8 and the frame dialog leaves out Label4, 5, 7
    // and 8, because those texts change with the tag and are checked in LayoutsByTag; the HTML
    // info dialog is absent because its labels change with language.
    const Labels labels[] = {
        {&table,
         {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7"},
         {"Align", "Width", "Height", "Border", "Cellpadding", "Cellspacing", "Bgcolor"}},
        {&td,
         {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8"},
         {"Align", "Valign", "Width", "Height", "Colspan", "Rowspan", "Bgcolor", "Class"}},
        {&img,
         {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8", "Label9"},
         {"Src", "Alt", "Style", "Width", "Height", "Border", "Align", "Vspace", "Hspace"}},
        {&font, {"Label1", "Label2", "Label3", "Label4"}, {"<FONT>", "Font", "Size", "Color"}},
        {&inp, {"Label2", "Label3", "Label7", "Label8"}, {"Name", "Type", "Value", "Options"}},
        {&frame,
         {"Label6", "Label1", "Label2", "Label3", "Label9", "Label10"},
         {"Name", "Border", "Frameborder", "Framespacing", "Src", "NoResize"}},
        {&page,
         {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8", "Label9", "Label10",
          "Label11", "Label12", "Label13", "Label14", "Label15", "Label16", "Label17"},
         {"Title", "Background color", "Active link color", "Visited link color", "Link color", "Background image",
          "Links", "Images", "Scripts", "Forms", "Frames", "Styles", "Left margin", "Top  margin", "Right  margin",
          "Bottom  margin", "CSS"}},
    };
    for (const Labels& l : labels) {
        // The dialog's objectName is streamed on failure, since the same label names repeat across
        // dialogs.
        for (int i = 0; i < l.names.size(); ++i)
            EXPECT_EQ(labelText(*l.dialog, l.names[i].toLatin1().constData()), l.texts[i]) << l.dialog->objectName().toStdString();
    }
    // Compared as whole lists, so the order of entries is checked too; the table alignment list
    // has justify while the cell list stops at right.
    EXPECT_EQ(comboItems(table, "ComboBoxAlign"), QStringList({"center", "left", "right", "justify"}));
    EXPECT_EQ(comboItems(td, "ComboBox2"), QStringList({"center", "left", "right"}));
    EXPECT_EQ(comboItems(td, "ComboBox3"), QStringList({"top", "middle", "bottom", "baseline"}));
    EXPECT_EQ(comboItems(img, "ComboBox1"), QStringList({"top", "middle", "bottom"}));
    // FontFramesAndBlocks expects a noResize of "true" to select the "True" entry of this list.
    EXPECT_EQ(comboItems(frame, "ComboBox1"), QStringList({"True", "False"}));

    // The HTML dialog's two labels are worded by language.
    for (const auto& [language, inner, outer] : {std::tuple{1, "Active element", "Parent element"},
                                                std::tuple{0, "Aktives HTML Element", "Eltern Element"}}) {
        // Sprache is set before show because the two labels are worded at showing time.
        info.Sprache = language;
        info.show();
        EXPECT_EQ(info.Label1->text(), inner);
        EXPECT_EQ(info.Label2->text(), outer);
        info.close();
    }
}

TEST(PropertyDialogs, PagePropertiesHintsCountersAndCssList)
{
    Context c;
    TfrmPageProp& d = TfrmPageProp::of(c.context);
    // One widget and its expected tooltip in each language; the find button BitBtn8 is checked
    // along with the labels.
    struct Hint {
        QWidget* widget;
        const char *english, *german;
    };
    const Hint hints[] = {
        {d.BitBtn8, "Find style sheet in HTML source", "Stylesheet im Quellcode finden"},
        {d.Label1, "Title of document", "Titel"},
        {d.Label2, "Background color of document", "Hintergrundfarbe"},
        {d.Label3, "Color of active links", "Farbe des aktiven Links"},
        {d.Label4, "Color of visited links", "Farbe des besuchten Links"},
        {d.Label5, "Link color", "Linkfarbe"},
        {d.Label6, "Background image", "Hintergrundgrafik"},
        {d.Label7, "Links in document", "Verweise auf der Seite"},
        {d.Label8, "Images in document", "Grafiken/Bilder auf der Seite"},
        {d.Label9, "Scripts in document", "Scripte im Dokument"},
        {d.Label10, "Forms in document", "Formulare in der Seite"},
        {d.Label11, "Frames in document", "Frames der Seite"},
        {d.Label12, "Styles in documente", "Styles der Seite"},
        {d.Label13, "Left margin of document", "Linker Rand"},
        {d.Label14, "Top margin of document", "Oberer Rand"},
        {d.Label15, "Right margin of document", "Rechter Rand"},
        {d.Label16, "Bottom margin of document", "Unterer Rand"},
        {d.Label17, "Linked CSS files", "Verlinkte CSS Dateien"},
    };
    // Tooltips are set on each showing from Planguage, so each language is checked during its own
    // showing.
    for (int language : {1, 0}) {
        d.Planguage = language;
        d.show();
        // GroupBox1 is the group that holds the six counter boxes checked below.
        EXPECT_EQ(d.GroupBox1->title(), language ? "Number of.." : "Anzahl...");
        for (const Hint& h : hints)
            EXPECT_EQ(h.widget->toolTip(), QString::fromUtf8(language ? h.english : h.german)) << h.english;
        d.close();
    }
    // The loop ended with language 0, so the title box must carry its label's German hint.
    EXPECT_EQ(d.edTitle->toolTip(), "Titel");  // the box carries its label's hint
    // The counters sit inside GroupBox1 and cannot be typed into; PageProperties expects them
    // filled from the page's counts, such as images "2" and styleSheets "1".
    for (QLineEdit* counter : {d.EditLinks, d.EditImages, d.EditScript, d.EditForms, d.EditFrames, d.EditStyles}) {
        EXPECT_EQ(counter->parentWidget(), d.GroupBox1);
        EXPECT_TRUE(counter->isReadOnly());
    }
    // Only their presence by name is checked here; the panels are the colour swatches looked up by
    // name below.
    for (const char* name : {"Panel1", "Panel2", "Panel3", "Panel4", "BitBtn3", "BitBtn4", "BitBtn5", "BitBtn6"})
        EXPECT_TRUE(d.findChild<QWidget*>(name)) << name;

    // The colour boxes colour their swatches on showing; blank ones show the button face.
    d.cmbBackColor->setText("#FF0000");
    // A box holding only a space counts as blank.
    d.cmbLinkColor->setText(" ");
    d.show();
    // Panel1 follows the background colour box and Panel4 the link colour box: "#FF0000" becomes
    // pure red, the blank box the button face colour.
    EXPECT_EQ(d.findChild<ColorSwatch*>("Panel1")->color(), rgbColor(255, 0, 0));
    EXPECT_EQ(d.findChild<ColorSwatch*>("Panel4")->color(), kClBtnFace);
    d.close();

    // The CSS list comes from the source on every showing; the find button goes with it
    // and is hidden in design mode.
    QString source = "<p>no sheets</p>";
    // sourceText is called at each showing, and capturing source by reference lets the test change
    // the text between showings without setting the callback again.
    d.sourceText = [&source] { return source; };
    d.show();
    // A source with no link tags gives an empty list and a disabled find button.
    EXPECT_EQ(d.ComboBox1->count(), 0);
    EXPECT_FALSE(d.BitBtn8->isEnabled());
    d.close();
    // One quoted and one unquoted href are both picked up in source order, and the first becomes
    // the current entry.
    source = "<link rel=\"stylesheet\" href=\"css/site.css\"><link href=print.css>";
    d.show();
    EXPECT_EQ(comboItems(d, "ComboBox1"), QStringList({"css/site.css", "print.css"}));
    EXPECT_EQ(d.ComboBox1->currentText(), "css/site.css");
    EXPECT_TRUE(d.BitBtn8->isEnabled());
    EXPECT_TRUE(d.BitBtn8->isVisible());
    d.close();
    // Design mode hides the find button though the list is filled; it is switched off again
    // afterwards so the find cases below can click the button.
    d.DesignMode = true;
    d.show();
    EXPECT_FALSE(d.BitBtn8->isVisible());
    d.close();
    d.DesignMode = false;

    // The find button: an empty name, a name not in the source, a name found.
    struct Find {
        int language;
        QString name;
        const char* message;  // nullptr: found
    };
    // A single space counts as no name just as an empty one does; "CSS/site.css" differs only in
    // case from the href in the source and is still not found, and the not-found message reads the
    // same in both languages.
    const Find finds[] = {
        {1, " ", "Select a filename pls."},
        {0, "", "Bitte zuerst einen Dateinamen auswählen."},
        {1, "CSS/site.css", "Datei  nicht gefunden!"},
        {0, "gone.css", "Datei  nicht gefunden!"},
        {1, "print.css", nullptr},
    };
    for (const Find& f : finds) {
        // Clearing the prompts keeps shown down to this click's messages alone.
        c.prompts->clear();
        d.Planguage = f.language;
        d.show();
        d.ComboBox1->setCurrentText(f.name);
        QTest::mouseClick(d.BitBtn8, Qt::LeftButton);
        // On a message the dialog stays open and FoundPosition is left at -1, so no position is
        // handed on.
        if (f.message) {
            ASSERT_EQ(c.prompts->shown.size(), 1);
            EXPECT_EQ(c.prompts->shown[0].text, QString::fromUtf8(f.message));
            EXPECT_EQ(c.prompts->shown[0].icon, Prompts::Icon::Confirmation);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.FoundPosition, -1);
            d.close();
        } else {
            // A found name closes the dialog with no prompt and without accepting it;
            // FoundPosition is the index of the first "print.css" in the source and FoundLength
            // its length, 9 characters.
            EXPECT_TRUE(c.prompts->shown.isEmpty());
            EXPECT_FALSE(d.isVisible());
            EXPECT_EQ(d.result(), QDialog::Rejected);
            EXPECT_EQ(d.FoundPosition, source.indexOf("print.css"));
            EXPECT_EQ(d.FoundLength, 9);
        }
    }

    // The picture button puts the chosen file's path into the box; cancelling keeps it.
    d.bgImage->setText("old.png");
    c.prompts->files.push_back({"/pics/sky.jpg"});
    QTest::mouseClick(d.BitBtn7, Qt::LeftButton);
    EXPECT_EQ(d.bgImage->text(), "/pics/sky.jpg");
    // The second click is the cancelled case: the box must still hold the first click's path.
    QTest::mouseClick(d.BitBtn7, Qt::LeftButton);
    EXPECT_EQ(d.bgImage->text(), "/pics/sky.jpg");
}

TEST(PropertyDialogs, LayoutsByTag)
{
    Context c;
    TFormPropInp& inp = TFormPropInp::of(c.context);
    // heading is Label1's text and l4 to l6 those of Label4 to Label6; edit3and4 and options say
    // whether Edit3, Edit4 and ListBox1 should be enabled.
    struct Input {
        const char* tag;
        const char *heading, *l4, *l5, *l6;
        bool edit3and4, options;
    };
    const Input inputs[] = {
        {"INPUT", "<INPUT>", "Size", "MaxLength", "Width", true, false},
        {"BUTTON", "<BUTTON>", "Status", "MaxLength", "Width", false, false},
        {"TEXTAREA", "<TEXTAREA>", "Cols", "Rows", "Wrap", true, false},
        {"SELECT", "<SELECT>", "Size", "MaxLength", "Width", false, true},
    };
    for (const Input& i : inputs) {
        // Filling every box with "old" and giving one option before setTag lets the checks below
        // prove that each change of tag empties all six boxes and the option list.
        for (QLineEdit* e : {inp.Edit1, inp.Edit2, inp.Edit3, inp.Edit4, inp.Edit5, inp.Edit6}) e->setText("old");
        inp.setOptions({"x"});
        inp.setTag(i.tag);
        EXPECT_EQ(inp.Label1->text(), i.heading);
        EXPECT_EQ(inp.Label4->text(), i.l4);
        EXPECT_EQ(inp.Label5->text(), i.l5);
        EXPECT_EQ(inp.Label6->text(), i.l6);
        EXPECT_EQ(inp.Edit3->isEnabled(), i.edit3and4) << i.tag;
        EXPECT_EQ(inp.Edit4->isEnabled(), i.edit3and4) << i.tag;
        EXPECT_EQ(inp.ListBox1->isEnabled(), i.options) << i.tag;
        for (QLineEdit* e : {inp.Edit1, inp.Edit2, inp.Edit3, inp.Edit4, inp.Edit5, inp.Edit6})
            EXPECT_TRUE(e->text().isEmpty());
        EXPECT_EQ(inp.ListBox1->count(), 0);
    }
    // Edit6 shows the field's type, such as "select-one" in SelectOptionsAndTheFieldLayouts, and
    // cannot be typed into.
    EXPECT_TRUE(inp.Edit6->isReadOnly());

    TFormFInfo& frame = TFormFInfo::of(c.context);
    struct Frame {
        const char* tag;
        // l8 is Label8's text; colour marks the frameset layout with its colour button and swatch,
        // iframe the layout whose Edit1, Edit2, Edit3 and Edit8 are disabled.
        const char *heading, *l4, *l5, *l8;
        bool colour, iframe;
    };
    const Frame frames[] = {
        {"FRAMESET", "<Frameset>", "Cols", "Rows", "Bordercolor", true, false},
        {"FRAME", "<Frame>", "MarginHeight", "MarginWidth", "Scrolling", false, false},
        {"IFRAME", "<IFrame>", "Height", "Width", "Scrolling", false, true},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.tag);
        frame.setTag(f.tag);
        // Shown before the checks because isVisible is false for every child of a hidden window.
        frame.show();
        EXPECT_EQ(frame.Label7->text(), f.heading);
        EXPECT_EQ(frame.Label4->text(), f.l4);
        EXPECT_EQ(frame.Label5->text(), f.l5);
        EXPECT_EQ(frame.Label8->text(), f.l8);
        EXPECT_EQ(frame.BtnColor->isVisible(), f.colour);
        EXPECT_EQ(frame.findChild<ColorSwatch*>("Panel1")->isVisible(), f.colour);
        // The list type is spelled out because a braced list of a QLabel*, a QLineEdit* and a
        // QComboBox* cannot deduce one element type for the range loop.
        for (QWidget* w : std::initializer_list<QWidget*>{frame.Label9, frame.Edit9, frame.ComboBox1})
            EXPECT_EQ(w->isVisible(), !f.colour);
        for (QWidget* w : std::initializer_list<QWidget*>{frame.Edit1, frame.Edit2, frame.Edit3, frame.Edit8})
            EXPECT_EQ(w->isEnabled(), !f.iframe);
        frame.close();
    }
    // A frameset's swatch shows its border colour, or the button face when there is none.
    frame.setTag("FRAMESET");
    frame.Edit8->setText("#0000FF");
    frame.show();
    EXPECT_EQ(frame.findChild<ColorSwatch*>("Panel1")->color(), rgbColor(0, 0, 255));
    frame.close();
    frame.Edit8->clear();
    frame.show();
    EXPECT_EQ(frame.findChild<ColorSwatch*>("Panel1")->color(), kClBtnFace);
    frame.close();
}

TEST(PropertyDialogs, TableOkFlagHtmlFlagsAndCellStyleRules)
{
    Context c;
    TFormTable2& table = TFormTable2::of(c.context);
    // The OK click sets NeueTabelle; showing again clears it, and Cancel (BitBtn2) leaves it
    // unset.
    table.show();
    clickOk(table);
    EXPECT_TRUE(table.NeueTabelle);
    table.show();
    EXPECT_FALSE(table.NeueTabelle);  // every showing starts without it
    QTest::mouseClick(table.BitBtn2, Qt::LeftButton);
    EXPECT_FALSE(table.NeueTabelle);

    TFormProperty& info = TFormProperty::of(c.context);
    // Text is put in before showing; the showing must clear both change flags, and typing one
    // character into Edit2 then sets OuterChanged alone.
    info.Edit1->setPlainText("inner");
    info.Edit2->setPlainText("<b>inner</b>");
    info.show();
    EXPECT_FALSE(info.InnerChanged);
    EXPECT_FALSE(info.OuterChanged);
    // keyClicks sends real key events into the box, so its change handling runs as it would for a
    // user.
    QTest::keyClicks(info.Edit2, "x");
    EXPECT_FALSE(info.InnerChanged);
    EXPECT_TRUE(info.OuterChanged);
    info.close();

    TFormTD& td = TFormTD::of(c.context);
    // A style block with one rule for class k, followed by a cell using that class.
    const QString source = "<style>\n.k { color: red; }\n</style><td class=\"k\">";
    td.sourceText = [&source] { return source; };
    int shown = 0;
    // showTextEditor only counts here, so each click that reaches the editor shows up in shown.
    td.showTextEditor = [&shown] { ++shown; };
    td.EditTDClass->setText("k");
    // With class "k" the button copies that rule's text to the clipboard and calls showTextEditor
    // once.
    QTest::mouseClick(td.SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(QApplication::clipboard()->text(), ".k { color: red; }");
    // With no class the whole style block through </style> is copied, followed by "\r\n", and the
    // editor is called a second time.
    td.EditTDClass->clear();
    QTest::mouseClick(td.SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(QApplication::clipboard()->text(), "<style>\n.k { color: red; }\n</style>\r\n");
    // A class that is not in the source gives an information prompt in the dialog's language
    // instead.
    for (const auto& [language, message] :
         {std::pair{1, "No style info available. Check external CSS file(s)"},
          std::pair{0, "Keine Style-Informationen gefunden. Überprüfen Sie externe CSS Datei(en)"}}) {
        c.prompts->clear();
        td.CurLanguage = language;
        td.EditTDClass->setText("none");
        QTest::mouseClick(td.SpeedButton1, Qt::LeftButton);
        ASSERT_EQ(c.prompts->shown.size(), 1);
        EXPECT_EQ(c.prompts->shown[0].text, QString::fromUtf8(message));
        EXPECT_EQ(c.prompts->shown[0].icon, Prompts::Icon::Information);
        // The clipboard is empty after each failed lookup even though the earlier click left text
        // in it, and the unchanged count after the loop shows the editor is not called.
        EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
    }
    EXPECT_EQ(shown, 2);
}

// ---------------------------------------------------------------------------------------
// Filling, showing and writing back.

TEST(PropertyEdit, CellWritesUpToTheFailingColspan)
{
    Context c;
    c.context.UiLanguage = 1;
    FakeElement cell;
    // colSpan and rowSpan start at "1" and bgColor at pure green, which the swatch in the dialog
    // must show.
    cell.properties = {{"align", ""}, {"vAlign", ""}, {"width", ""}, {"height", ""}, {"colSpan", "1"},
                       {"rowSpan", "1"}, {"bgColor", "#00FF00"}};
    cell.attributes = {{"classname", "k"}};
    // Captured by reference, so the second run below types "2" into Edit3 with the same script.
    QString colspan = "x";
    PropertyEnvironment env{c.context};
    env.exec = userDoes([&](QDialog& d) {
        EXPECT_EQ(textOf(d, "EditTDClass"), "k");
        EXPECT_EQ(d.findChild<ColorSwatch*>("Panel1")->color(), rgbColor(0, 255, 0));
        setText(d, "ComboBox2", "center");
        setText(d, "ComboBox3", "top");
        setText(d, "Edit1", "100");
        setText(d, "Edit2", "20");
        setText(d, "Edit3", colspan);
        clickOk(d);
    });
    // Edit3 holds "x", which is not a number: the edit fails naming Edit3, and the log shows
    // align, vAlign, width and height already written in that order, with nothing from colSpan on.
    PropertyEdit r = editElementProperties(env, "TD", cell);
    EXPECT_EQ(r.outcome, EditOutcome::Failed);
    EXPECT_EQ(r.failedBox, "Edit3");
    EXPECT_EQ(cell.log, QStringList({"align=center", "vAlign=top", "width=100", "height=20"}));

    cell.log.clear();
    // Same script with colSpan "2": only colSpan is logged, and a cell edit does not ask for a
    // save.
    colspan = "2";
    r = editElementProperties(env, "TD", cell);
    EXPECT_EQ(r.outcome, EditOutcome::Written);
    EXPECT_FALSE(r.saveDocument);
    EXPECT_EQ(cell.log, QStringList({"colSpan=#2"}));  // the rest holds what the boxes show

    // Cancelled: nothing written. A cell that cannot be read: no dialog at all.
    cell.log.clear();
    // No OK click, so userDoes rejects the dialog: Cancelled, and the "1" typed into Edit1 is
    // never written.
    env.exec = userDoes([](QDialog& d) { setText(d, "Edit1", "1"); });
    EXPECT_EQ(editElementProperties(env, "TD", cell).outcome, EditOutcome::Cancelled);
    EXPECT_TRUE(cell.log.isEmpty());
    int shown = 0;
    // shown counts calls of exec; an unreadable vAlign must end the edit as Failed before the
    // dialog is ever shown, leaving shown at 0.
    env.exec = userDoes({}, &shown);
    cell.unreadable.insert("vAlign");
    EXPECT_EQ(editElementProperties(env, "TD", cell).outcome, EditOutcome::Failed);
    EXPECT_EQ(shown, 0);
}

TEST(PropertyEdit, TableNeedsItsOkButton)
{
    Context c;
    FakeElement table;
    PropertyEnvironment env{c.context};
    // Accepted any other way than by OK is no OK for this dialog.
    env.exec = [](QDialog& d) {
        d.show();
        d.findChild<QLineEdit*>("EditBorder")->setText("1");
        d.accept();
        return d.result();
    };
    EXPECT_EQ(editElementProperties(env, "TABLE", table).outcome, EditOutcome::Cancelled);
    env.exec = userDoes([](QDialog& d) {
        setText(d, "EditBorder", "1");
        setText(d, "EditBgColor", "#FFFFFF");
        clickOk(d);
    });
    // Lower-case "table" still picks the table dialog, and only the two boxes set by the script
    // appear in the log.
    EXPECT_EQ(editElementProperties(env, "table", table).outcome, EditOutcome::Written);
    EXPECT_EQ(table.log, QStringList({"border=1", "bgColor=#FFFFFF"}));
}

TEST(PropertyEdit, ImageKeepsAnEmptyBorderBoxAndAsksForASaveWhateverTheResult)
{
    Context c;
    FakeElement first;
    first.properties = {{"border", "3"}, {"width", "10"}};
    first.attributes = {{"src", "a.png"}};
    PropertyEnvironment env{c.context};
    // Closed with no OK: Cancelled, yet saveDocument is set, as it is for both image edits here.
    env.exec = userDoes({});
    PropertyEdit r = editElementProperties(env, "IMG", first);
    EXPECT_EQ(r.outcome, EditOutcome::Cancelled);
    EXPECT_TRUE(r.saveDocument);

    FakeElement second;
    // This image has an empty border, so the border box Edit5 keeps the "3" from the previous
    // image.
    second.properties = {{"border", ""}, {"width", "20"}};
    second.attributes = {{"src", "file:///site/b.png"}};
    env.exec = userDoes([](QDialog& d) {
        EXPECT_EQ(textOf(d, "Edit5"), "3");  // from the image before
        EXPECT_EQ(textOf(d, "Edit3"), "20");
        EXPECT_EQ(textOf(d, "Edit1"), "file:///site/b.png");
        setText(d, "Edit1", "c.png");
        setText(d, "Edit3", "");
        setText(d, "Edit7", "4");
        clickOk(d);
    });
    // Only the new src and the hspace from Edit7 are logged; the emptied width box and the border
    // box still showing 3 write nothing.
    r = editElementProperties(env, "IMG", second);
    EXPECT_EQ(r.outcome, EditOutcome::Written);
    EXPECT_TRUE(r.saveDocument);
    EXPECT_EQ(second.log, QStringList({"@src=c.png", "hspace=#4"}));
}

TEST(PropertyEdit, SelectOptionsAndTheFieldLayouts)
{
    Context c;
    FakeElement select;
    // options feeds ListBox1, and type "select-one" shows in Edit6.
    select.properties = {{"name", "s"}, {"type", "select-one"}, {"size", "0"}, {"value", "a"}};
    select.options = {"Alpha", "Beta"};
    PropertyEnvironment env{c.context};
    env.exec = userDoes([](QDialog& d) {
        auto& inp = static_cast<TFormPropInp&>(d);
        EXPECT_EQ(inp.Label1->text(), "<SELECT>");
        EXPECT_EQ(inp.options(), QStringList({"Alpha", "Beta"}));
        EXPECT_EQ(textOf(d, "Edit6"), "select-one");
        // Renaming the second entry and setting Edit2 to "2" logs the size first and then that one
        // option, by its index.
        inp.ListBox1->item(1)->setText("Gamma");
        setText(d, "Edit2", "2");
        clickOk(d);
    });
    EXPECT_EQ(editElementProperties(env, "SELECT", select).outcome, EditOutcome::Written);
    EXPECT_EQ(select.log, QStringList({"size=#2", "options[1].text=Gamma"}));

    // The next field starts with empty boxes and no options.
    FakeElement area;
    // A textarea after the select: ListBox1 must be empty and Edit5 blank, so nothing is carried
    // over from the select, while Edit4 shows the wrap value "soft".
    area.properties = {{"name", "t"}, {"type", "textarea"}, {"cols", "20"}, {"rows", "2"}, {"wrap", "soft"}};
    env.exec = userDoes([](QDialog& d) {
        auto& inp = static_cast<TFormPropInp&>(d);
        EXPECT_EQ(inp.ListBox1->count(), 0);
        EXPECT_EQ(textOf(d, "Edit5"), "");
        EXPECT_EQ(textOf(d, "Edit4"), "soft");
        // "x" in Edit3 is not a number, so the edit fails naming Edit3.
        setText(d, "Edit3", "x");
        clickOk(d);
    });
    const PropertyEdit r = editElementProperties(env, "TEXTAREA", area);
    EXPECT_EQ(r.outcome, EditOutcome::Failed);
    EXPECT_EQ(r.failedBox, "Edit3");
}

TEST(PropertyEdit, InnerAndOuterHtml)
{
    Context c;
    struct Case {
        QString inner, outer;  // empty: left as shown
        QStringList expected;
        bool save;
    };
    // An empty inner or outer means the box is left as filled; when both change, outerHTML is
    // written before innerHTML, and a run with no change is still Written but asks for no save.
    const Case cases[] = {
        {"", "", {}, false},
        {"b", "", {"innerHTML=b"}, true},
        {"", "<em>a</em>", {"outerHTML=<em>a</em>"}, true},
        {"b", "<em>a</em>", {"outerHTML=<em>a</em>", "innerHTML=b"}, true},
    };
    for (const Case& k : cases) {
        FakeElement element;
        // Every case starts from a fresh element with the same inner and outer HTML, so its log
        // holds that case's writes alone.
        element.properties = {{"innerHTML", "a"}, {"outerHTML", "<h1>a</h1>"}};
        PropertyEnvironment env{c.context};
        env.exec = userDoes([&k](QDialog& d) {
            EXPECT_EQ(textOf(d, "Edit1"), "a");
            EXPECT_EQ(textOf(d, "Edit2"), "<h1>a</h1>");
            if (!k.inner.isEmpty()) setText(d, "Edit1", k.inner);
            if (!k.outer.isEmpty()) setText(d, "Edit2", k.outer);
            clickOk(d);
        });
        const PropertyEdit r = editElementProperties(env, "H1", element);
        EXPECT_EQ(r.outcome, EditOutcome::Written);
        EXPECT_EQ(element.log, k.expected);
        EXPECT_EQ(r.saveDocument, k.save);
    }
}

TEST(PropertyEdit, FontFramesAndBlocks)
{
    Context c;
    PropertyEnvironment env{c.context};
    FakeElement font;
    // The colour fills the swatch, pure red here; changing only Edit2 logs only the size.
    font.properties = {{"face", "Arial"}, {"size", "2"}, {"color", "#FF0000"}};
    env.exec = userDoes([](QDialog& d) {
        EXPECT_EQ(d.findChild<ColorSwatch*>("Panel1")->color(), rgbColor(255, 0, 0));
        setText(d, "Edit2", "4");
        clickOk(d);
    });
    EXPECT_EQ(editElementProperties(env, "FONT", font).outcome, EditOutcome::Written);
    EXPECT_EQ(font.log, QStringList({"size=4"}));

    FakeElement frame;
    // noResize "true" selects "True" in ComboBox1 and scrolling shows in Edit8; choosing "False"
    // logs only noResize.
    frame.properties = {{"name", "f"}, {"noResize", "true"}, {"scrolling", "auto"}};
    frame.attributes = {{"src", "a.htm"}};
    env.exec = userDoes([](QDialog& d) {
        EXPECT_EQ(textOf(d, "ComboBox1"), "True");
        EXPECT_EQ(textOf(d, "Edit8"), "auto");
        setText(d, "ComboBox1", "False");
        clickOk(d);
    });
    EXPECT_EQ(editElementProperties(env, "FRAME", frame).outcome, EditOutcome::Written);
    EXPECT_EQ(frame.log, QStringList({"noResize=?false"}));

    // A SPAN without class shows an empty class box; its dialog is the block style one.
    FakeElement span;
    // A classname of "undefined" shows as an empty class box; the id goes to Edit2 and the style
    // text to Edit3.
    span.attributes = {{"classname", "undefined"}, {"id", "s1"}};
    span.properties = {{"style.cssText", "color: red;"}};
    env.exec = userDoes([](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>("TagName")->text(), "<SPAN>");
        EXPECT_EQ(textOf(d, "Edit1"), "");
        EXPECT_EQ(textOf(d, "Edit2"), "s1");
        EXPECT_EQ(textOf(d, "Edit3"), "color: red;");
        setText(d, "Edit3", "color: blue;");
        setText(d, "Edit1", "c");
        clickOk(d);
    });
    // The class is logged before the style text, and the edit asks for a save.
    PropertyEdit r = editElementProperties(env, "SPAN", span);
    EXPECT_EQ(r.outcome, EditOutcome::Written);
    EXPECT_TRUE(r.saveDocument);
    EXPECT_EQ(span.log, QStringList({"@classname=c", "style.cssText=color: blue;"}));
    env.exec = userDoes({});
    // The same element under tag "P", closed without OK, gives Cancelled with no save.
    r = editElementProperties(env, "P", span);
    EXPECT_EQ(r.outcome, EditOutcome::Cancelled);
    EXPECT_FALSE(r.saveDocument);
}

TEST(PropertyEdit, FormHidesItsNewFormControlsOnlyWhileShown)
{
    Context c;
    FakeElement form;
    form.properties = {{"name", "f"}, {"method", "get"}, {"encoding", "application/x-www-form-urlencoded"}};
    form.attributes = {{"action", "send.php"}};
    PropertyEnvironment env{c.context};
    // TFormFormular::of returns a pointer here; this dialog is checked after each edit, once
    // cancelled and once accepted.
    TFormFormular* d = TFormFormular::of(c.context);
    for (bool ok : {false, true}) {
        env.exec = userDoes([ok](QDialog& dialog) {
            auto& f = static_cast<TFormFormular&>(dialog);
            // While the edit shows the form dialog, EditSubmit and Label4 are hidden and the four
            // check boxes disabled.
            EXPECT_FALSE(f.EditSubmit->isVisible());
            EXPECT_FALSE(f.Label4->isVisible());
            for (QCheckBox* box : {f.CheckSubmit, f.CheckReset, f.CheckInput, f.CheckUpload})
                EXPECT_FALSE(box->isEnabled());
            EXPECT_EQ(f.EditAction->text(), "send.php");
            setText(dialog, "Method", "post");
            if (ok) clickOk(dialog);
        });
        const PropertyEdit r = editElementProperties(env, "FORM", form);
        EXPECT_EQ(r.outcome, ok ? EditOutcome::Written : EditOutcome::Cancelled);
        // Shown on its own afterwards, the same dialog must show and enable them again, whichever
        // way the edit ended.
        d->show();
        EXPECT_TRUE(d->EditSubmit->isVisible());
        EXPECT_TRUE(d->Label4->isVisible());
        for (QCheckBox* box : {d->CheckSubmit, d->CheckReset, d->CheckInput, d->CheckUpload})
            EXPECT_TRUE(box->isEnabled());
        d->close();
    }
    // Only the accepted second run writes, so the log holds a single method=post.
    EXPECT_EQ(form.log, QStringList({"method=post"}));
}

TEST(PropertyEdit, LinkTypeFromItsProtocol)
{
    Context c;
    c.context.UiLanguage = 1;
    struct Case {
        QString protocol, href;
        const char* button;
    };
    // https and file addresses check RadioButton1, mailto RadioButton2 and javascript
    // RadioButton3.
    const Case cases[] = {
        {"https:", "https://example.com/", "RadioButton1"},
        {"file:", "b.htm", "RadioButton1"},
        {"mailto:", "mailto:a@b.de", "RadioButton2"},
        {"javascript:", "javascript:void(0)", "RadioButton3"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.protocol.toStdString());
        FakeElement link;
        link.properties = {{"protocol", k.protocol}, {"target", "_top"}, {"name", ""}};
        link.attributes = {{"href", k.href}};
        PropertyEnvironment env{c.context};
        // EditName shows the href, EditColor the text passed as the last argument, and Label2
        // reads "Description" in language 1.
        env.exec = userDoes([&k](QDialog& d) {
            EXPECT_TRUE(d.findChild<QRadioButton*>(k.button)->isChecked());
            EXPECT_EQ(textOf(d, "EditName"), k.href);
            EXPECT_EQ(textOf(d, "EditColor"), "the text");
            EXPECT_EQ(labelText(d, "Label2"), "Description");
        });
        // No OK click: Cancelled with no writes, yet a save is still asked for.
        const PropertyEdit r = editElementProperties(env, "A", link, "the text");
        EXPECT_EQ(r.outcome, EditOutcome::Cancelled);
        EXPECT_TRUE(r.saveDocument);
        EXPECT_TRUE(link.log.isEmpty());
    }

    // OK writes the changed address and target; a named anchor's name takes the text.
    FakeElement link;
    link.properties = {{"protocol", "file:"}, {"target", ""}, {"name", "n"}};
    link.attributes = {{"href", "a.htm"}};
    PropertyEnvironment env{c.context};
    env.exec = userDoes([](QDialog& d) {
        setText(d, "EditName", "b.htm");
        setText(d, "EditColor", "new");
        clickOk(d);
    });
    // The empty target writes nothing; because the anchor has a name, the text "new" typed into
    // EditColor becomes its name.
    PropertyEdit r = editElementProperties(env, "A", link, "old");
    EXPECT_EQ(r.outcome, EditOutcome::Written);
    EXPECT_EQ(link.log, QStringList({"@href=b.htm", "name=new"}));

    // A mail link keeps its address although the dialog empties its boxes.
    FakeElement mail;
    mail.properties = {{"protocol", "mailto:"}, {"target", ""}, {"name", "m"}};
    mail.attributes = {{"href", "mailto:a@b.de"}};
    env.exec = userDoes([](QDialog& d) {
        setText(d, "EditName", "c@d.de");
        clickOk(d);
    });
    r = editElementProperties(env, "A", mail, "write");
    EXPECT_EQ(r.outcome, EditOutcome::Written);
    EXPECT_EQ(mail.log, QStringList({"@href=mailto:c@d.de"}));
}

TEST(PropertyEdit, PageProperties)
{
    Context c;
    FakeElement page;
    // The counter boxes are filled from links through styleSheets and the first swatch from
    // bgColor, here white.
    page.properties = {{"title", "Old"}, {"bgColor", "#FFFFFF"}, {"alinkColor", ""}, {"vlinkColor", ""},
                       {"linkColor", ""},  {"background", "bg.png"}, {"leftmargin", "3"}, {"topmargin", ""},
                       {"rightmargin", ""}, {"bottommargin", ""}, {"links", "0"}, {"images", "2"},
                       {"scripts", "0"}, {"forms", "0"}, {"frames", "0"}, {"styleSheets", "1"}};
    PropertyEnvironment env{c.context};
    env.exec = userDoes([](QDialog& d) {
        auto& p = static_cast<TfrmPageProp&>(d);
        EXPECT_EQ(p.EditImages->text(), "2");
        EXPECT_EQ(p.EditStyles->text(), "1");
        EXPECT_EQ(p.EditLeft->text(), "3");
        EXPECT_EQ(p.findChild<ColorSwatch*>("Panel1")->color(), rgbColor(255, 255, 255));
        EXPECT_FALSE(p.BitBtn8->isEnabled());  // no editor: no CSS list
        // Changing the title and bottom margin and clearing the background image logs only title
        // and bottommargin, and r.title must carry the new title "New".
        setText(d, "edTitle", "New");
        setText(d, "bgImage", "");
        setText(d, "EditBottom", "5");
        clickOk(d);
    });
    PageEdit r = editPageProperties(env, page, false);
    EXPECT_EQ(r.outcome, EditOutcome::Written);
    EXPECT_EQ(page.log, QStringList({"title=New", "bottommargin=5"}));
    ASSERT_TRUE(r.title);
    EXPECT_EQ(*r.title, "New");

    page.log.clear();
    env.exec = userDoes([](QDialog& d) { setText(d, "edTitle", "Other"); });
    // Closed with no OK: Cancelled, no title handed back, nothing written.
    r = editPageProperties(env, page, true);
    EXPECT_EQ(r.outcome, EditOutcome::Cancelled);
    EXPECT_FALSE(r.title);
    EXPECT_TRUE(page.log.isEmpty());

    // An unreadable frames count makes the page edit fail.
    page.unreadable.insert("frames");
    EXPECT_EQ(editPageProperties(env, page, false).outcome, EditOutcome::Failed);
}

