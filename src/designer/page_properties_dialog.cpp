/*
 * Builds and runs the page properties dialog: a left grid of title, four colour choices,
 * background image, four margins and a CSS list with a find button, beside a group box of
 * read-only counters. The constructor lays out the rows and wires the picture and find buttons.
 * Each showEvent resets the find result, runs every colour choice's show step, shows the find
 * button only outside design mode and refills the CSS list from sourceText before the base class
 * shows the dialog. When the find button finds the chosen name in the source, it records
 * FoundPosition/FoundLength and closes with Rejected, so the caller writes nothing back.
 */
#include "designer/page_properties_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "workbench/app_context.h"
#include "designer/element_properties.h"
#include "designer/property_dialog_parts.h"
#include "workbench/color_choice_widget.h"
#include "workbench/dialog_parts.h"
#include "dialogs/image_code.h"

using namespace property_parts;

namespace {

// Help topic handed to the base dialog; it is the same number as kPropertiesHelpTopic in the other
// property dialogs.
constexpr int kPageHelpTopic = 80;

// A box for one of the counts: read-only so the user cannot alter a count, and held to 70 pixels
// wide since it shows only a number.
QLineEdit* counter(QWidget* owner, const char* name)
{
    QLineEdit* e = edit(owner, name);
    e->setReadOnly(true);
    e->setMaximumWidth(70);
    return e;
}

}  // namespace

// The base gets the German caption; applyLanguage later sets the title for the chosen language.
TfrmPageProp::TfrmPageProp(AppContext& context, QWidget* parent)
    : ElementPropertyDialog(QStringLiteral("frmPageProp"), QStringLiteral("Seiteneigenschaften"), kPageHelpTopic,
                            parent),
      context_(context)
{
    // The four colour choices below share this prompts object.
    Prompts* prompts = &context.prompts();
    auto* g = new QGridLayout(this);
    auto* left = new QGridLayout;
    edTitle = edit(this, "edTitle");
    edTitle->setMinimumWidth(260);
    Label1 = row(left, 0, this, "Label1", QStringLiteral("Title"), edTitle);

    // Holds references to the member pointers, so assigning through c.choice, c.box and c.label in
    // the loop sets the dialog's own members. Copies of the pointers would leave the members
    // unset.
    struct ColourRow {
        ColorChoice*& choice;
        QLineEdit*& box;
        QLabel*& label;
        const char* labelName;
        const char* caption;
        const char* boxName;
        const char* swatchName;
        const char* buttonName;
    };
    const ColourRow colours[] = {
        {BackColor, cmbBackColor, Label2, "Label2", "Background color", "cmbBackColor", "Panel1", "BitBtn3"},
        {ALinkColor, cmbALinkColor, Label3, "Label3", "Active link color", "cmbALinkColor", "Panel2", "BitBtn4"},
        {VLinkColor, cmbVLinkColor, Label4, "Label4", "Visited link color", "cmbVLinkColor", "Panel3", "BitBtn5"},
        {LinkColor, cmbLinkColor, Label5, "Label5", "Link color", "cmbLinkColor", "Panel4", "BitBtn6"},
    };
    // Next row of the left grid. Row 0 is the title, so the colours take rows 1 to 4, the
    // background image 5, the margins 6 to 9 and the CSS list 10.
    int r = 1;
    for (const ColourRow& c : colours) {
        c.choice = new ColorChoice(this, QString::fromLatin1(c.boxName), QString::fromLatin1(c.swatchName),
                                   QString::fromLatin1(c.buttonName), prompts);
        // The box is the colour choice's own edit, so cmbBackColor and the others are the very
        // widgets the choice shows. The whole choice layout fills the row, and the box is the
        // label's buddy.
        c.box = c.choice->edit();
        c.label = row(left, r++, this, c.labelName, QString::fromLatin1(c.caption), c.choice->layout(), c.box);
    }

    bgImage = edit(this, "bgImage");
    BitBtn7 = iconButton(this, "BitBtn7", QStyle::SP_DirOpenIcon);
    // The picture button sits at the right end of the box; bgImage stays the label's buddy.
    Label6 = row(left, r++, this, "Label6", QStringLiteral("Background image"), withButton(bgImage, BitBtn7), bgImage);

    EditLeft = edit(this, "EditLeft");
    EditTop = edit(this, "EditTop");
    EditRight = edit(this, "EditRight");
    EditBottom = edit(this, "EditBottom");
    Label13 = row(left, r++, this, "Label13", QStringLiteral("Left margin"), EditLeft);
    Label14 = row(left, r++, this, "Label14", QStringLiteral("Top  margin"), EditTop);
    Label15 = row(left, r++, this, "Label15", QStringLiteral("Right  margin"), EditRight);
    Label16 = row(left, r++, this, "Label16", QStringLiteral("Bottom  margin"), EditBottom);

    // The counts get their own grid inside a group box, which goes into column 1 of the outer
    // grid.
    GroupBox1 = new QGroupBox(QStringLiteral("Anzahl..."), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* counts = new QGridLayout(GroupBox1);
    EditLinks = counter(GroupBox1, "EditLinks");
    EditImages = counter(GroupBox1, "EditImages");
    EditScript = counter(GroupBox1, "EditScript");
    EditForms = counter(GroupBox1, "EditForms");
    EditFrames = counter(GroupBox1, "EditFrames");
    EditStyles = counter(GroupBox1, "EditStyles");
    Label7 = row(counts, 0, GroupBox1, "Label7", QStringLiteral("Links"), EditLinks);
    Label8 = row(counts, 1, GroupBox1, "Label8", QStringLiteral("Images"), EditImages);
    Label9 = row(counts, 2, GroupBox1, "Label9", QStringLiteral("Scripts"), EditScript);
    Label10 = row(counts, 3, GroupBox1, "Label10", QStringLiteral("Forms"), EditForms);
    Label11 = row(counts, 4, GroupBox1, "Label11", QStringLiteral("Frames"), EditFrames);
    Label12 = row(counts, 5, GroupBox1, "Label12", QStringLiteral("Styles"), EditStyles);
    // The stretch below the six counter rows keeps them at the top of the group box when the left
    // column is taller.
    counts->setRowStretch(6, 1);

    // Starts with no items; FillCssList fills it on every show.
    ComboBox1 = combo(this, "ComboBox1", {});
    BitBtn8 = iconButton(this, "BitBtn8", QStyle::SP_FileDialogContentsView);
    Label17 = row(left, r++, this, "Label17", QStringLiteral("CSS"), withButton(ComboBox1, BitBtn8), ComboBox1);

    g->addLayout(left, 0, 0);
    g->addWidget(GroupBox1, 0, 1);
    // OK and Cancel take row 1, spanning both columns.
    addButtons(g, 1, 2);

    connect(BitBtn7, &QPushButton::clicked, this, &TfrmPageProp::BitBtn7Click);
    connect(BitBtn8, &QPushButton::clicked, this, &TfrmPageProp::BitBtn8Click);
}

TfrmPageProp& TfrmPageProp::of(AppContext& context)
{
    // The factory builds the dialog over the context's dialog parent. of() dereferences what
    // contextDialog returns.
    return *contextDialog<TfrmPageProp>(context, [&context] { return new TfrmPageProp(context, context.dialogParent()); });
}

void TfrmPageProp::showEvent(QShowEvent* event)
{
    // Reset on every showing, so a caller that reads FoundPosition after the dialog closes sees -1
    // unless the find button succeeded this time.
    FoundPosition = -1;
    FoundLength = 0;
    for (ColorChoice* c : {BackColor, ALinkColor, VLinkColor, LinkColor}) c->showStep();
    BitBtn8->setVisible(!DesignMode);
    // Refilled on each show, so the list follows the current source text.
    FillCssList();
    // The base show runs last, after the colours and the CSS list are set.
    ElementPropertyDialog::showEvent(event);
}

void TfrmPageProp::applyLanguage(bool en)
{
    setWindowTitle(en ? QStringLiteral("Page properties") : QStringLiteral("Seiteneigenschaften"));
    GroupBox1->setTitle(en ? QStringLiteral("Number of..") : QStringLiteral("Anzahl..."));
    BitBtn8->setToolTip(en ? QStringLiteral("Find style sheet in HTML source")
                           : QStringLiteral("Stylesheet im Quellcode finden"));
    BitBtn7->setToolTip(en ? QStringLiteral("Choose a picture") : QStringLiteral("Bild auswählen"));
    // Each entry pairs a label with its box and gives the German and English hint texts, which are
    // chosen by en.
    applyHints({{Label1, edTitle, "Titel", "Title of document"},
                {Label2, cmbBackColor, "Hintergrundfarbe", "Background color of document"},
                {Label3, cmbALinkColor, "Farbe des aktiven Links", "Color of active links"},
                {Label4, cmbVLinkColor, "Farbe des besuchten Links", "Color of visited links"},
                {Label5, cmbLinkColor, "Linkfarbe", "Link color"},
                {Label6, bgImage, "Hintergrundgrafik", "Background image"},
                {Label7, EditLinks, "Verweise auf der Seite", "Links in document"},
                {Label8, EditImages, "Grafiken/Bilder auf der Seite", "Images in document"},
                {Label9, EditScript, "Scripte im Dokument", "Scripts in document"},
                {Label10, EditForms, "Formulare in der Seite", "Forms in document"},
                {Label11, EditFrames, "Frames der Seite", "Frames in document"},
                {Label12, EditStyles, "Styles der Seite", "Styles in documente"},
                {Label13, EditLeft, "Linker Rand", "Left margin of document"},
                {Label14, EditTop, "Oberer Rand", "Top margin of document"},
                {Label15, EditRight, "Rechter Rand", "Right margin of document"},
                {Label16, EditBottom, "Unterer Rand", "Bottom margin of document"},
                {Label17, ComboBox1, "Verlinkte CSS Dateien", "Linked CSS files"}},
               en);
    // The base class sets the Cancel caption.
    ElementPropertyDialog::applyLanguage(en);
}

void TfrmPageProp::FillCssList()
{
    ComboBox1->clear();
    // When sourceText is unset, an empty QString is passed instead of calling it.
    ComboBox1->addItems(CssFileNames(sourceText ? sourceText() : QString()));
    // Selects the first name, so the find button has a name to search for without the user
    // choosing one.
    if (ComboBox1->count() > 0) ComboBox1->setCurrentIndex(0);
    // With an empty list there is nothing to find, so the button is disabled.
    BitBtn8->setEnabled(ComboBox1->count() > 0);
}

void TfrmPageProp::BitBtn7Click()
{
    Prompts::FileRequest request;
    request.caption = english() ? QStringLiteral("Open") : QStringLiteral("Öffnen");
    request.filter = imageFileFilter();
    const QString chosen = context_.prompts().openFile(request);
    // An empty result leaves the current background image unchanged.
    if (!chosen.isEmpty()) bgImage->setText(chosen);
}

void TfrmPageProp::BitBtn8Click()
{
    // The combo box is editable, so the text may not come from the list. Trimming makes an entry
    // of only spaces count as empty.
    const QString name = ComboBox1->currentText().trimmed();
    if (name.isEmpty()) {
        context_.prompts().message(english() ? QStringLiteral("Select a filename pls.")
                                             : QStringLiteral("Bitte zuerst einen Dateinamen auswählen."),
                                   windowTitle(), Prompts::Icon::Confirmation, Prompts::Buttons::Ok);
        return;
    }
    // indexOf finds the first occurrence and compares case-sensitively. For example, "style.css"
    // starting at offset 120 gives FoundPosition 120 and FoundLength 9.
    const int p = (sourceText ? sourceText() : QString()).indexOf(name);
    // When the name is not found, the dialog stays open and FoundPosition stays -1.
    if (p < 0) {
        context_.prompts().message(QStringLiteral("Datei  nicht gefunden!"), windowTitle(),
                                   Prompts::Icon::Confirmation, Prompts::Buttons::Ok);
        return;
    }
    // Not an OK: nothing is written back; the caller shows the name in the source.
    FoundPosition = p;
    // The length is that of the trimmed name, so the selection covers exactly the searched text.
    FoundLength = name.size();
    done(QDialog::Rejected);
}
