/*
 * Builds the modal new-table dialog: a table group and a cell group of boxes, each with a label
 * that carries a bilingual hint. FormShow sets captions and hints for the language, empties
 * Tabelle and re-enables every box except colspan, rowspan and the insert-behind check. OK gathers
 * the boxes into a TableSpec and runs repairTableSpec. It writes the changed values back into
 * their boxes, then builds Tabelle with buildTableHtml and accepts. A dialog closed any other way
 * leaves Tabelle empty.
 */
#include "dialogs/table_dialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "workbench/app_context.h"
#include "workbench/color_choice_widget.h"

namespace {

constexpr int kTableHelpTopic = 150;

// Hints by label, in the order the labels are made: German, English.
const char* const kHints[][2] = {
    {"Tabellenzeilen (TR)", "Table rows (TR)"},
    {"Tabellenzellen (TD)", "Table data/cells (TD)"},
    {"Tabellenbreite", "Table width"},
    {"Tabellenhöhe", "Table height"},
    {"Rahmenstärke", "Table border width"},
    {"Zellenzwischenraum", "Cellpadding"},
    {"Zellenabstand", "Cellspacing"},
    {"", ""},  // table "Align" keeps no hint
    {"Breite", "Width"},
    {"Höhe", "Height"},
    {"Ausrichtung", "Alignment"},
    {"Vertikale Ausrichtung", "Vertical Alignment"},
    {"Spaltenbereich", "Colspan"},
    {"Zeilenbereich", "Rowspan"},
};

}  // namespace

TFormTable::TFormTable(AppContext& context)
    : DialogBase(context.dialogParent(), kTableHelpTopic, Escape::Ignored), context_(context)
{
    setObjectName(QStringLiteral("FormTable"));
    setModal(true);
    Prompts* prompts = &context.prompts();

    GroupTable = named<QGroupBox>(QStringLiteral("GroupBox1"), QStringLiteral("Table"), this);
    EditZeile = namedEdit("EditZeile", QStringLiteral("1"), GroupTable);
    EditSpalte = namedEdit("EditSpalte", QStringLiteral("1"), GroupTable);
    EditBreite = namedEdit("EditBreite", {}, GroupTable);
    EditHoehe = namedEdit("EditHoehe", {}, GroupTable);
    EditBorder = namedEdit("EditBorder", QStringLiteral("0"), GroupTable);
    EditPadding = namedEdit("EditPadding", QStringLiteral("0"), GroupTable);
    EditSpacing = namedEdit("EditSpacing", QStringLiteral("0"), GroupTable);
    // The table alignment starts blank, so by default no align attribute is written.
    ComboBox1 = namedEditCombo("ComboBox1", {"center", "left", "right", "bleedleft", "bleedright"}, {}, GroupTable);
    TableColor = new ColorChoice(GroupTable, QStringLiteral("EditFarbe"), QStringLiteral("Panel2"),
                                 QStringLiteral("Button2"), prompts);

    GroupCell = named<QGroupBox>(QStringLiteral("GroupBox2"), QStringLiteral("TR/TD"), this);
    EditWidth = namedEdit("EditWidth", {}, GroupCell);
    EditHeight = namedEdit("EditHeight", {}, GroupCell);
    ComboBox2 = namedEditCombo("ComboBox2", {"center", "left", "right", "justify"}, QStringLiteral("left"), GroupCell);
    ComboBox3 = namedEditCombo("ComboBox3", {"top", "middle", "bottom", "baseline"}, QStringLiteral("top"), GroupCell);
    CellColor = new ColorChoice(GroupCell, QStringLiteral("EditColor"), QStringLiteral("Panel1"),
                                QStringLiteral("Button1"), prompts);
    EditColspan = namedEdit("EditColspan", {}, GroupCell);
    EditRowspan = namedEdit("EditRowspan", {}, GroupCell);
    // Starts checked, but FormShow disables it on every show.
    CheckBoxBehind = namedCheck("CheckBoxBehind", QStringLiteral("Hinter Auswahl einfügen"), true, GroupCell);

    // Rows of label and box; the labels carry the hints, in the order of kHints.
    int hint = 0;
    // Each label becomes its box's buddy and takes the next hint slot, so the order of the lists
    // below fixes which hint a label gets.
    auto addRows = [this, &hint](GridRows& rows, QGroupBox* group,
                                 std::initializer_list<std::pair<const char*, QWidget*>> list) {
        for (const auto& [text, box] : list) {
            auto* l = new QLabel(QLatin1String(text), group);
            l->setBuddy(box);
            hintLabels_[hint++] = l;
            rows.add(l, box);
        }
    };
    GridRows tableRows(new QGridLayout(GroupTable), 2);
    addRows(tableRows, GroupTable,
            {{"Rows", EditZeile}, {"Cols", EditSpalte}, {"Width", EditBreite}, {"Height", EditHoehe},
             {"Border", EditBorder}, {"Cellpadding", EditPadding}, {"Cellspacing", EditSpacing}, {"Align", ComboBox1}});
    // The color row takes no label and no hint slot.
    tableRows.addWide(TableColor->layout());

    GridRows cellRows(new QGridLayout(GroupCell), 2);
    addRows(cellRows, GroupCell,
            {{"Width", EditWidth}, {"Height", EditHeight}, {"Align", ComboBox2}, {"Valign", ComboBox3}});
    cellRows.addWide(CellColor->layout());
    LabelColspan = namedLabel("LabelColspan", QStringLiteral("Colspan"), GroupCell);
    LabelRowspan = namedLabel("LabelRowspan", QStringLiteral("Rowspan"), GroupCell);
    // These labels are made outside addRows, so they get no buddy; FormShow sets their boxes'
    // tooltips separately.
    hintLabels_[hint++] = LabelColspan;
    hintLabels_[hint++] = LabelRowspan;
    cellRows.add(LabelColspan, EditColspan);
    cellRows.add(LabelRowspan, EditRowspan);
    cellRows.addWide(CheckBoxBehind);

    const OkCancel buttons = okCancelRow({.helpOf = this, .parent = this, .cancelAutoDefault = false});
    BitBtn1 = buttons.ok;
    BitBtn2 = buttons.cancel;
    SpeedButton1 = buttons.help;

    auto* groups = new QHBoxLayout;
    groups->addWidget(GroupTable);
    groups->addWidget(GroupCell);
    auto* main = new QVBoxLayout(this);
    main->addLayout(groups);
    main->addLayout(buttons.row);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormTable::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connectHelp(this, context);
}

TFormTable& TFormTable::instance(AppContext& context)
{
    return context.dialog<TFormTable>([&context] { return new TFormTable(context); });
}

void TFormTable::FormShow()
{
    // Maps any non-zero TLanguage to 1, the English column of kHints.
    const int lang = TLanguage == 0 ? 0 : 1;
    setCaptions(lang != 0, {{this, {"Tabelle", "Table"}},
                            {CheckBoxBehind, {"Hinter Auswahl einfügen", "Insert behind selection"}},
                            {BitBtn2, kCancelCaption}});
    // Index 7, the table Align label, gets an empty hint, which clears the tooltip on it and its
    // combo box.
    for (int i = 0; i < 14; ++i) {
        const QString h = QString::fromUtf8(kHints[i][lang]);
        hintLabels_[i]->setToolTip(h);
        if (QWidget* buddy = hintLabels_[i]->buddy()) buddy->setToolTip(h);
    }
    EditColspan->setToolTip(QString::fromUtf8(kHints[12][lang]));
    EditRowspan->setToolTip(QString::fromUtf8(kHints[13][lang]));
    CellColor->button()->setToolTip(lang == 0 ? QStringLiteral("Hintergrungfarbe wählen")
                                              : QStringLiteral("Choose background color"));

    // Cleared here so that any close other than OK returns no table code.
    Tabelle.clear();
    for (QWidget* w : GroupTable->findChildren<QWidget*>()) w->setEnabled(true);
    for (QWidget* w : GroupCell->findChildren<QWidget*>()) w->setEnabled(true);
    // Disabled after the blanket enable, so these stay off on every show while their texts still
    // pass through repairTableSpec.
    for (QWidget* w : std::initializer_list<QWidget*>{EditColspan, EditRowspan, LabelColspan, LabelRowspan,
                                                      CheckBoxBehind})
        w->setEnabled(false);
    TableColor->showStep();
    CellColor->showStep();
}

TableSpec TFormTable::currentSpec() const
{
    TableSpec t;
    t.rows = EditZeile->text();
    t.cols = EditSpalte->text();
    t.width = EditBreite->text();
    t.height = EditHoehe->text();
    t.border = EditBorder->text();
    t.padding = EditPadding->text();
    t.spacing = EditSpacing->text();
    t.align = ComboBox1->currentText();
    t.bgcolor = TableColor->text();
    t.cellWidth = EditWidth->text();
    t.cellHeight = EditHeight->text();
    t.cellAlign = ComboBox2->currentText();
    t.cellValign = ComboBox3->currentText();
    t.cellBgcolor = CellColor->text();
    t.colspan = EditColspan->text();
    t.rowspan = EditRowspan->text();
    return t;
}

void TFormTable::BitBtn1Click()
{
    TableSpec t = currentSpec();
    // The repairs run on the copy first; only the seven boxes repairTableSpec can change are
    // written back.
    repairTableSpec(t);
    // The repairs show in the boxes.
    auto put = [](QLineEdit* e, const QString& v) {
        // Boxes whose text is already right are not touched.
        if (e->text() != v) e->setText(v);
    };
    put(EditZeile, t.rows);
    put(EditSpalte, t.cols);
    put(EditBorder, t.border);
    put(EditPadding, t.padding);
    put(EditSpacing, t.spacing);
    put(EditColspan, t.colspan);
    put(EditRowspan, t.rowspan);
    // Built from the repaired spec, so the code matches what the boxes now show.
    Tabelle = buildTableHtml(t);
    accept();
}
