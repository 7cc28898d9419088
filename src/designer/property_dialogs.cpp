/*
 * Defines the shared base of the element property dialogs and seven dialogs built on it: table,
 * table cell, image, form field, font, frame and HTML info. ElementPropertyDialog makes a modal
 * dialog, adds the OK/Cancel row and translates Cancel. Each dialog lays out its grid with the
 * property_parts rows, ends with addButtons and offers of(), which gets the dialog through
 * contextDialog with a factory. Several dialogs reset flags or run a colour choice's show step in
 * showEvent before the base show. The form field and frame dialogs relabel rows and enable or
 * disable boxes by tag through setTag.
 */
#include "designer/property_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "workbench/app_context.h"
#include "designer/element_properties.h"
#include "designer/property_dialog_parts.h"
#include "workbench/color_choice_widget.h"
#include "workbench/dialog_parts.h"
#include "workbench/text_editor_form.h"

using namespace property_parts;

namespace {

// Help topics passed to the base dialog: the image dialog has its own, and all the others share
// the first.
constexpr int kPropertiesHelpTopic = 80;
constexpr int kImageHelpTopic = 200;

}  // namespace

// ---------------------------------------------------------------------------------------

ElementPropertyDialog::ElementPropertyDialog(const QString& objectName, const QString& caption, int helpTopic,
                                             QWidget* parent)
    : DialogBase(parent, helpTopic)
{
    // The object name is set here, so every dialog can be found by its name.
    setObjectName(objectName);
    setWindowTitle(caption);
    // Modal, so the caller's window takes no input while a dialog is open.
    setModal(true);
}

void ElementPropertyDialog::addButtons(QGridLayout* grid, int row, int columns)
{
    // Call this once, after the other rows. applyLanguage and TFormTable2's constructor use
    // BitBtn1 and BitBtn2, which stay unset until this call.
    const OkCancel buttons = okCancelRow();
    BitBtn1 = buttons.ok;
    BitBtn2 = buttons.cancel;
    // The button row spans `columns` grid columns, starting at column 0.
    grid->addLayout(buttons.row, row, 0, 1, columns);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void ElementPropertyDialog::applyLanguage(bool english)
{
    // Only Cancel is translated; the OK caption stays as okCancelRow set it.
    BitBtn2->setText(english ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"));
}

// ---------------------------------------------------------------------------------------

TFormTable2::TFormTable2(AppContext& context, QWidget* parent)
    : ElementPropertyDialog(QStringLiteral("FormTable2"), QStringLiteral("Tabellen Parameter"), kPropertiesHelpTopic,
                            parent)
{
    auto* g = new QGridLayout(this);
    // Editable and with no current item, so an alignment value that is not in the list still
    // shows.
    ComboBoxAlign = combo(this, "ComboBoxAlign", {"center", "left", "right", "justify"});
    EditBreite = edit(this, "EditBreite");
    EditHoehe = edit(this, "EditHoehe");
    EditBorder = edit(this, "EditBorder");
    Editpadding = edit(this, "Editpadding");
    Editspacing = edit(this, "Editspacing");
    BgColor = new ColorChoice(this, QStringLiteral("EditBgColor"), QStringLiteral("Panel1"),
                              QStringLiteral("BitBtn3"), &context.prompts());
    EditBgColor = BgColor->edit();

    row(g, 0, this, "Label1", QStringLiteral("Align"), ComboBoxAlign);
    row(g, 1, this, "Label2", QStringLiteral("Width"), EditBreite);
    row(g, 2, this, "Label3", QStringLiteral("Height"), EditHoehe);
    row(g, 3, this, "Label4", QStringLiteral("Border"), EditBorder);
    row(g, 4, this, "Label5", QStringLiteral("Cellpadding"), Editpadding);
    row(g, 5, this, "Label6", QStringLiteral("Cellspacing"), Editspacing);
    // The whole colour choice layout fills the row, and its edit is the label's buddy.
    row(g, 6, this, "Label7", QStringLiteral("Bgcolor"), BgColor->layout(), EditBgColor);
    addButtons(g, 7, 2);
    // Connected after accept, so this runs after accept on OK. Together with the reset in
    // showEvent, NeueTabelle is true only when OK was clicked during the current showing.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { NeueTabelle = true; });
}

TFormTable2& TFormTable2::of(AppContext& context)
{
    return *contextDialog<TFormTable2>(context, [&context] { return new TFormTable2(context, context.dialogParent()); });
}

void TFormTable2::applyLanguage(bool english)
{
    setWindowTitle(english ? QStringLiteral("Table attributes") : QStringLiteral("Tabellen Parameter"));
    ElementPropertyDialog::applyLanguage(english);
}

void TFormTable2::showEvent(QShowEvent* event)
{
    // Cleared on each show, so a cancelled showing leaves NeueTabelle false.
    NeueTabelle = false;
    BgColor->showStep();
    ElementPropertyDialog::showEvent(event);
}

// ---------------------------------------------------------------------------------------

TFormTD::TFormTD(AppContext& context, QWidget* parent)
    : ElementPropertyDialog(QStringLiteral("FormTD"), QStringLiteral("TD"), kPropertiesHelpTopic, parent),
      context_(context)
{
    auto* g = new QGridLayout(this);
    ComboBox2 = combo(this, "ComboBox2", {"center", "left", "right"});
    // The vertical alignment combo is editable like the others, so values that are not in the list
    // still show.
    ComboBox3 = combo(this, "ComboBox3", {"top", "middle", "bottom", "baseline"});
    Edit1 = edit(this, "Edit1");
    Edit2 = edit(this, "Edit2");
    Edit3 = edit(this, "Edit3");
    Edit4 = edit(this, "Edit4");
    BgColor = new ColorChoice(this, QStringLiteral("EditColor"), QStringLiteral("Panel1"), QStringLiteral("BitBtn3"),
                              &context.prompts());
    EditColor = BgColor->edit();
    EditTDClass = edit(this, "EditTDClass");
    // The tool button beside the class box looks up the style rules of that class.
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("CSS"));

    row(g, 0, this, "Label1", QStringLiteral("Align"), ComboBox2);
    row(g, 1, this, "Label2", QStringLiteral("Valign"), ComboBox3);
    row(g, 2, this, "Label3", QStringLiteral("Width"), Edit1);
    row(g, 3, this, "Label4", QStringLiteral("Height"), Edit2);
    row(g, 4, this, "Label5", QStringLiteral("Colspan"), Edit3);
    row(g, 5, this, "Label6", QStringLiteral("Rowspan"), Edit4);
    row(g, 6, this, "Label7", QStringLiteral("Bgcolor"), BgColor->layout(), EditColor);
    row(g, 7, this, "Label8", QStringLiteral("Class"), withButton(EditTDClass, SpeedButton1), EditTDClass);
    addButtons(g, 8, 2);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormTD::SpeedButton1Click);
}

TFormTD& TFormTD::of(AppContext& context)
{
    // Besides building the dialog, the factory fills in showTextEditor; until then
    // SpeedButton1Click opens no editor.
    return *contextDialog<TFormTD>(context, [&context] {
        auto* d = new TFormTD(context, context.dialogParent());
        // The rules are read in a simple text editor of the dialog's own.
        AppContext* c = &context;
        // The lambda captures pointers to the context and the dialog rather than the reference. It
        // is stored in the dialog, so it lives no longer than d.
        d->showTextEditor = [c, d] { showOwnTextEditor(*c, d, d->textEditor_); };
        return d;
    });
}

void TFormTD::applyLanguage(bool english)
{
    SpeedButton1->setToolTip(english ? QStringLiteral("Show the style rules of the class")
                                     : QStringLiteral("Style-Regeln der Klasse anzeigen"));
    ElementPropertyDialog::applyLanguage(english);
}

void TFormTD::showEvent(QShowEvent* event)
{
    BgColor->showStep();
    ElementPropertyDialog::showEvent(event);
}

void TFormTD::SpeedButton1Click()
{
    // The clipboard is cleared first, so after a failed lookup it does not still hold rules from
    // an earlier one.
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    // Uses the current class box text; when sourceText is unset, an empty QString is searched.
    const QString found = TdStyleRules(sourceText ? sourceText() : QString(), EditTDClass->text());
    if (!found.isEmpty()) {
        // The rules go on the clipboard before the text editor is opened.
        clipboard->setText(found);
        if (showTextEditor) showTextEditor();
        return;
    }
    // Reached only when no rules came back; the message is chosen by english().
    context_.prompts().show(english() ? QStringLiteral("No style info available. Check external CSS file(s)")
                                      : QStringLiteral("Keine Style-Informationen gefunden. Überprüfen Sie externe "
                                                       "CSS Datei(en)"),
                            windowTitle(), Prompts::Icon::Information);
}

// ---------------------------------------------------------------------------------------

TFormImgInfo::TFormImgInfo(QWidget* parent)
    : ElementPropertyDialog(QStringLiteral("FormImgInfo"), QStringLiteral("Image"), kImageHelpTopic, parent)
{
    auto* g = new QGridLayout(this);
    Edit1 = edit(this, "Edit1");
    // Wide enough for a long image path, since Src is the first row and sets the grid's width.
    Edit1->setMinimumWidth(320);
    Edit2 = edit(this, "Edit2");
    EditStyle = edit(this, "EditStyle");
    Edit3 = edit(this, "Edit3");
    Edit4 = edit(this, "Edit4");
    Edit5 = edit(this, "Edit5");
    // Editable alignment combo with no current item, like those of the table dialogs.
    ComboBox1 = combo(this, "ComboBox1", {"top", "middle", "bottom"});
    Edit6 = edit(this, "Edit6");
    Edit7 = edit(this, "Edit7");
    row(g, 0, this, "Label1", QStringLiteral("Src"), Edit1);
    row(g, 1, this, "Label2", QStringLiteral("Alt"), Edit2);
    row(g, 2, this, "Label3", QStringLiteral("Style"), EditStyle);
    row(g, 3, this, "Label4", QStringLiteral("Width"), Edit3);
    row(g, 4, this, "Label5", QStringLiteral("Height"), Edit4);
    row(g, 5, this, "Label6", QStringLiteral("Border"), Edit5);
    row(g, 6, this, "Label7", QStringLiteral("Align"), ComboBox1);
    row(g, 7, this, "Label8", QStringLiteral("Vspace"), Edit6);
    row(g, 8, this, "Label9", QStringLiteral("Hspace"), Edit7);
    addButtons(g, 9, 2);
}

TFormImgInfo& TFormImgInfo::of(AppContext& context)
{
    return *contextDialog<TFormImgInfo>(context, [&context] { return new TFormImgInfo(context.dialogParent()); });
}

// ---------------------------------------------------------------------------------------

TFormPropInp::TFormPropInp(QWidget* parent)
    : ElementPropertyDialog(QStringLiteral("FormPropInp"), QStringLiteral("Properties"), kPropertiesHelpTopic, parent)
{
    auto* g = new QGridLayout(this);
    // Placeholder heading spanning both columns of row 0; setTag replaces its text with the real
    // tag.
    Label1 = heading(this, "Label1", QStringLiteral("<INPUT>"));
    g->addWidget(Label1, 0, 0, 1, 2);
    Edit1 = edit(this, "Edit1");
    Edit6 = edit(this, "Edit6");
    // The type is shown but cannot be edited.
    Edit6->setReadOnly(true);
    Edit2 = edit(this, "Edit2");
    Edit3 = edit(this, "Edit3");
    Edit4 = edit(this, "Edit4");
    Edit5 = edit(this, "Edit5");
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // Items are edited in place by double click or the edit key. Each item also needs
    // ItemIsEditable, which setOptions adds.
    ListBox1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    ListBox1->setMaximumHeight(120);
    Label2 = row(g, 1, this, "Label2", QStringLiteral("Name"), Edit1);
    Label3 = row(g, 2, this, "Label3", QStringLiteral("Type"), Edit6);
    Label4 = row(g, 3, this, "Label4", QStringLiteral("Size"), Edit2);
    Label5 = row(g, 4, this, "Label5", QStringLiteral("MaxLength"), Edit3);
    Label6 = row(g, 5, this, "Label6", QStringLiteral("Width"), Edit4);
    Label7 = row(g, 6, this, "Label7", QStringLiteral("Value"), Edit5);
    Label8 = row(g, 7, this, "Label8", QStringLiteral("Options"), ListBox1);
    // Aligned to the top, so the caption stays level with the first item of the taller list.
    Label8->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    addButtons(g, 8, 2);
}

TFormPropInp& TFormPropInp::of(AppContext& context)
{
    return *contextDialog<TFormPropInp>(context, [&context] { return new TFormPropInp(context.dialogParent()); });
}

void TFormPropInp::setTag(const QString& tag)
{
    // setTag empties every box and the option list, so the caller fills them after calling setTag,
    // not before.
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}) e->clear();
    ListBox1->clear();
    // Comparisons are exact and case-sensitive: "TEXTAREA", "BUTTON", "INPUT" and "SELECT" get
    // their special layouts only in upper case.
    Label1->setText(QLatin1Char('<') + tag + QLatin1Char('>'));
    const bool textArea = tag == QLatin1String("TEXTAREA");
    const bool button = tag == QLatin1String("BUTTON");
    // TEXTAREA shows Cols, Rows and Wrap; BUTTON shows Status, MaxLength and Width; any other tag
    // shows Size, MaxLength and Width.
    Label4->setText(textArea ? QStringLiteral("Cols") : button ? QStringLiteral("Status") : QStringLiteral("Size"));
    Label5->setText(textArea ? QStringLiteral("Rows") : QStringLiteral("MaxLength"));
    Label6->setText(textArea ? QStringLiteral("Wrap") : QStringLiteral("Width"));
    // Boxes the tag does not use are not written back, so they take no input.
    const bool threeBoxes = tag == QLatin1String("INPUT") || textArea;
    // Only INPUT and TEXTAREA enable Edit3 and Edit4; for BUTTON or SELECT both are disabled.
    Edit3->setEnabled(threeBoxes);
    Edit4->setEnabled(threeBoxes);
    // Only SELECT enables the option list.
    ListBox1->setEnabled(tag == QLatin1String("SELECT"));
}

void TFormPropInp::setOptions(const QStringList& texts)
{
    // Cleared first, so each call replaces the options rather than adding to them.
    ListBox1->clear();
    for (const QString& t : texts) {
        auto* item = new QListWidgetItem(t, ListBox1);
        // Without this flag, the edit triggers set in the constructor would not open an editor on
        // the item.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
}

QStringList TFormPropInp::options() const
{
    QStringList out;
    // Returns the texts in list order, including any edits the user made in place.
    for (int i = 0; i < ListBox1->count(); ++i) out.append(ListBox1->item(i)->text());
    return out;
}

// ---------------------------------------------------------------------------------------

TFormPropFont::TFormPropFont(AppContext& context, QWidget* parent)
    : ElementPropertyDialog(QStringLiteral("FormPropFont"), QStringLiteral("Properties"), kPropertiesHelpTopic, parent)
{
    auto* g = new QGridLayout(this);
    Label1 = heading(this, "Label1", QStringLiteral("<FONT>"));
    g->addWidget(Label1, 0, 0, 1, 2);
    Edit1 = edit(this, "Edit1");
    Edit1->setMinimumWidth(240);
    Edit2 = edit(this, "Edit2");
    FontColor = new ColorChoice(this, QStringLiteral("Edit3"), QStringLiteral("Panel1"), QStringLiteral("BitBtn3"),
                                &context.prompts());
    // Edit3 is the colour choice's own edit, so the caller reads the colour from it.
    Edit3 = FontColor->edit();
    row(g, 1, this, "Label2", QStringLiteral("Font"), Edit1);
    row(g, 2, this, "Label3", QStringLiteral("Size"), Edit2);
    row(g, 3, this, "Label4", QStringLiteral("Color"), FontColor->layout(), Edit3);
    addButtons(g, 4, 2);
}

TFormPropFont& TFormPropFont::of(AppContext& context)
{
    return *contextDialog<TFormPropFont>(context, [&context] { return new TFormPropFont(context, context.dialogParent()); });
}

void TFormPropFont::showEvent(QShowEvent* event)
{
    FontColor->showStep();
    ElementPropertyDialog::showEvent(event);
}

// ---------------------------------------------------------------------------------------

TFormFInfo::TFormFInfo(AppContext& context, QWidget* parent)
    : ElementPropertyDialog(QStringLiteral("FormFInfo"), QStringLiteral("FrameInfo"), kPropertiesHelpTopic, parent)
{
    auto* g = new QGridLayout(this);
    Label7 = heading(this, "Label7", QStringLiteral("<Frameset>"));
    g->addWidget(Label7, 0, 0, 1, 2);
    Edit6 = edit(this, "Edit6");
    Edit6->setMinimumWidth(240);
    Edit1 = edit(this, "Edit1");
    Edit2 = edit(this, "Edit2");
    Edit3 = edit(this, "Edit3");
    Edit4 = edit(this, "Edit4");
    Edit5 = edit(this, "Edit5");
    BorderColor = new ColorChoice(this, QStringLiteral("Edit8"), QStringLiteral("Panel1"), QStringLiteral("BtnColor"),
                                  &context.prompts());
    Edit8 = BorderColor->edit();
    // qobject_cast yields null when the colour choice's button is not a QPushButton. setTag
    // dereferences BtnColor, so the button must be one.
    BtnColor = qobject_cast<QPushButton*>(BorderColor->button());
    Edit9 = edit(this, "Edit9");
    // A fixed combo box, so only True or False can be chosen; index 1 makes False the default.
    ComboBox1 = combo(this, "ComboBox1", {"True", "False"}, false);
    ComboBox1->setCurrentIndex(1);
    Label6 = row(g, 1, this, "Label6", QStringLiteral("Name"), Edit6);
    Label1 = row(g, 2, this, "Label1", QStringLiteral("Border"), Edit1);
    Label2 = row(g, 3, this, "Label2", QStringLiteral("Frameborder"), Edit2);
    Label3 = row(g, 4, this, "Label3", QStringLiteral("Framespacing"), Edit3);
    Label4 = row(g, 5, this, "Label4", QStringLiteral("Cols"), Edit4);
    Label5 = row(g, 6, this, "Label5", QStringLiteral("Rows"), Edit5);
    Label8 = row(g, 7, this, "Label8", QStringLiteral("Bordercolor"), BorderColor->layout(), Edit8);
    Label9 = row(g, 8, this, "Label9", QStringLiteral("Src"), Edit9);
    Label10 = row(g, 9, this, "Label10", QStringLiteral("NoResize"), ComboBox1);
    addButtons(g, 10, 2);
    // Called last, once all rows exist, so the dialog starts in the frameset layout.
    setTag(QStringLiteral("FRAMESET"));
}

TFormFInfo& TFormFInfo::of(AppContext& context)
{
    return *contextDialog<TFormFInfo>(context, [&context] { return new TFormFInfo(context, context.dialogParent()); });
}

void TFormFInfo::setTag(const QString& tag)
{
    // Kept so showEvent knows which layout is in use.
    tag_ = tag;
    const bool frameset = tag == QLatin1String("FRAMESET");
    const bool iframe = tag == QLatin1String("IFRAME");
    // For IFRAME: heading <IFrame>, Height and Width, and Scrolling in place of Bordercolor. Any
    // other tag that is not FRAMESET, such as FRAME, gets <Frame>, MarginHeight and MarginWidth.
    Label7->setText(frameset ? QStringLiteral("<Frameset>") : iframe ? QStringLiteral("<IFrame>")
                                                                     : QStringLiteral("<Frame>"));
    Label4->setText(frameset ? QStringLiteral("Cols") : iframe ? QStringLiteral("Height")
                                                               : QStringLiteral("MarginHeight"));
    Label5->setText(frameset ? QStringLiteral("Rows") : iframe ? QStringLiteral("Width")
                                                               : QStringLiteral("MarginWidth"));
    Label8->setText(frameset ? QStringLiteral("Bordercolor") : QStringLiteral("Scrolling"));
    // The colour button and swatch only apply to a frameset's border colour, so every other tag
    // hides them.
    BtnColor->setVisible(frameset);
    BorderColor->swatch()->setVisible(frameset);
    // The Src and NoResize rows appear only for frame and inline-frame tags.
    for (QWidget* w : std::initializer_list<QWidget*>{Label9, Edit9, Label10, ComboBox1}) w->setVisible(!frameset);
    // An inline frame has neither borders nor scrolling and resizing of its own here:
    // those boxes are not written back, so they take no input.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Edit2, Edit3, Edit8, ComboBox1}) w->setEnabled(!iframe);
    adjustSize();  // the rows of the other layout may have gone
}

void TFormFInfo::showEvent(QShowEvent* event)
{
    // The show step runs only for a frameset, the one tag whose colour swatch is visible.
    if (tag_ == QLatin1String("FRAMESET")) BorderColor->showStep();
    ElementPropertyDialog::showEvent(event);
}

// ---------------------------------------------------------------------------------------

TFormProperty::TFormProperty(QWidget* parent)
    : ElementPropertyDialog(QStringLiteral("FormProperty"), QStringLiteral("HTML Info"), kPropertiesHelpTopic, parent)
{
    auto* g = new QGridLayout(this);
    // The labels start in German; applyLanguage sets them for the chosen language.
    Label1 = label(this, "Label1", QStringLiteral("Aktives HTML Element"));
    Edit1 = new QPlainTextEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label2 = label(this, "Label2", QStringLiteral("Eltern Element"));
    Edit2 = new QPlainTextEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    for (QPlainTextEdit* e : {Edit1, Edit2}) {
        e->setMinimumSize(480, 120);
        // Long lines wrap at the box width, so markup stays readable without scrolling sideways.
        e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    }
    Label1->setBuddy(Edit1);
    Label2->setBuddy(Edit2);
    g->addWidget(Label1, 0, 0);
    g->addWidget(Edit1, 1, 0);
    g->addWidget(Label2, 2, 0);
    g->addWidget(Edit2, 3, 0);
    // The button row spans one column, matching the single column of this grid.
    addButtons(g, 4, 1);
    // Any change to a box raises its flag, so after OK the caller can tell which of the two boxes
    // was edited.
    connect(Edit1, &QPlainTextEdit::textChanged, this, [this] { InnerChanged = true; });
    connect(Edit2, &QPlainTextEdit::textChanged, this, [this] { OuterChanged = true; });
}

TFormProperty& TFormProperty::of(AppContext& context)
{
    return *contextDialog<TFormProperty>(context, [&context] { return new TFormProperty(context.dialogParent()); });
}

void TFormProperty::applyLanguage(bool english)
{
    Label1->setText(english ? QStringLiteral("Active element") : QStringLiteral("Aktives HTML Element"));
    Label2->setText(english ? QStringLiteral("Parent element") : QStringLiteral("Eltern Element"));
    ElementPropertyDialog::applyLanguage(english);
}

void TFormProperty::showEvent(QShowEvent* event)
{
    // Filling the boxes before showing is no edit.
    InnerChanged = false;
    OuterChanged = false;
    // The base show runs after both flags are cleared.
    ElementPropertyDialog::showEvent(event);
}
