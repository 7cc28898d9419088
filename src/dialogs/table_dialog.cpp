#include "dialogs/table_dialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "dialogs/color_choice_widget.h"

namespace {

QLineEdit* makeEdit(QWidget* parent, const char* name, const QString& text = {})
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

QComboBox* makeCombo(QWidget* parent, const char* name, const QStringList& items, const QString& text)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    c->setEditText(text);
    return c;
}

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

TFormTable::TFormTable(AppContext& context) : QDialog(context.dialogParent()), context_(context)
{
    setObjectName(QStringLiteral("FormTable"));
    setModal(true);
    Prompts* prompts = &context.prompts();

    GroupTable = new QGroupBox(QStringLiteral("Table"), this);
    GroupTable->setObjectName(QStringLiteral("GroupBox1"));
    EditZeile = makeEdit(GroupTable, "EditZeile", QStringLiteral("1"));
    EditSpalte = makeEdit(GroupTable, "EditSpalte", QStringLiteral("1"));
    EditBreite = makeEdit(GroupTable, "EditBreite");
    EditHoehe = makeEdit(GroupTable, "EditHoehe");
    EditBorder = makeEdit(GroupTable, "EditBorder", QStringLiteral("0"));
    EditPadding = makeEdit(GroupTable, "EditPadding", QStringLiteral("0"));
    EditSpacing = makeEdit(GroupTable, "EditSpacing", QStringLiteral("0"));
    ComboBox1 = makeCombo(GroupTable, "ComboBox1", {"center", "left", "right", "bleedleft", "bleedright"}, {});
    TableColor = new ColorChoice(GroupTable, QStringLiteral("EditFarbe"), QStringLiteral("Panel2"),
                                 QStringLiteral("Button2"), prompts);

    GroupCell = new QGroupBox(QStringLiteral("TR/TD"), this);
    GroupCell->setObjectName(QStringLiteral("GroupBox2"));
    EditWidth = makeEdit(GroupCell, "EditWidth");
    EditHeight = makeEdit(GroupCell, "EditHeight");
    ComboBox2 = makeCombo(GroupCell, "ComboBox2", {"center", "left", "right", "justify"}, QStringLiteral("left"));
    ComboBox3 = makeCombo(GroupCell, "ComboBox3", {"top", "middle", "bottom", "baseline"}, QStringLiteral("top"));
    CellColor = new ColorChoice(GroupCell, QStringLiteral("EditColor"), QStringLiteral("Panel1"),
                                QStringLiteral("Button1"), prompts);
    EditColspan = makeEdit(GroupCell, "EditColspan");
    EditRowspan = makeEdit(GroupCell, "EditRowspan");
    CheckBoxBehind = new QCheckBox(QStringLiteral("Hinter Auswahl einfügen"), GroupCell);
    CheckBoxBehind->setObjectName(QStringLiteral("CheckBoxBehind"));
    CheckBoxBehind->setChecked(true);

    // Table group: label, box.
    const QList<QPair<const char*, QWidget*>> tableRows = {
        {"Rows", EditZeile},       {"Cols", EditSpalte},         {"Width", EditBreite},
        {"Height", EditHoehe},     {"Border", EditBorder},       {"Cellpadding", EditPadding},
        {"Cellspacing", EditSpacing}, {"Align", ComboBox1},
    };
    auto* tg = new QGridLayout(GroupTable);
    int hint = 0;
    int row = 0;
    for (const auto& [text, box] : tableRows) {
        auto* l = new QLabel(QLatin1String(text), GroupTable);
        l->setBuddy(box);
        hintLabels_[hint++] = l;
        tg->addWidget(l, row, 0);
        tg->addWidget(box, row++, 1);
    }
    tg->addLayout(TableColor->layout(), row, 0, 1, 2);

    auto* cg = new QGridLayout(GroupCell);
    const QList<QPair<const char*, QWidget*>> cellRows = {
        {"Width", EditWidth}, {"Height", EditHeight}, {"Align", ComboBox2}, {"Valign", ComboBox3},
    };
    row = 0;
    for (const auto& [text, box] : cellRows) {
        auto* l = new QLabel(QLatin1String(text), GroupCell);
        l->setBuddy(box);
        hintLabels_[hint++] = l;
        cg->addWidget(l, row, 0);
        cg->addWidget(box, row++, 1);
    }
    cg->addLayout(CellColor->layout(), row++, 0, 1, 2);
    LabelColspan = new QLabel(QStringLiteral("Colspan"), GroupCell);
    LabelColspan->setObjectName(QStringLiteral("LabelColspan"));
    LabelRowspan = new QLabel(QStringLiteral("Rowspan"), GroupCell);
    LabelRowspan->setObjectName(QStringLiteral("LabelRowspan"));
    hintLabels_[hint++] = LabelColspan;
    hintLabels_[hint++] = LabelRowspan;
    cg->addWidget(LabelColspan, row, 0);
    cg->addWidget(EditColspan, row++, 1);
    cg->addWidget(LabelRowspan, row, 0);
    cg->addWidget(EditRowspan, row++, 1);
    cg->addWidget(CheckBoxBehind, row, 0, 1, 2);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Abbrechen"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("?"));

    auto* groups = new QHBoxLayout;
    groups->addWidget(GroupTable);
    groups->addWidget(GroupCell);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SpeedButton1);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* main = new QVBoxLayout(this);
    main->addLayout(groups);
    main->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormTable::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { context_.showHelpTopic(150); });
}

TFormTable& TFormTable::instance(AppContext& context)
{
    return context.dialog<TFormTable>([&context] { return new TFormTable(context); });
}

void TFormTable::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFormTable::FormShow()
{
    const int lang = TLanguage == 0 ? 0 : 1;
    setWindowTitle(lang == 0 ? QStringLiteral("Tabelle") : QStringLiteral("Table"));
    CheckBoxBehind->setText(lang == 0 ? QStringLiteral("Hinter Auswahl einfügen")
                                      : QStringLiteral("Insert behind selection"));
    BitBtn2->setText(lang == 0 ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel"));
    for (int i = 0; i < 14; ++i) {
        const QString h = QString::fromUtf8(kHints[i][lang]);
        hintLabels_[i]->setToolTip(h);
        if (QWidget* buddy = hintLabels_[i]->buddy()) buddy->setToolTip(h);
    }
    EditColspan->setToolTip(QString::fromUtf8(kHints[12][lang]));
    EditRowspan->setToolTip(QString::fromUtf8(kHints[13][lang]));
    CellColor->button()->setToolTip(lang == 0 ? QStringLiteral("Hintergrungfarbe wählen")
                                              : QStringLiteral("Choose background color"));

    Tabelle.clear();
    for (QWidget* w : GroupTable->findChildren<QWidget*>()) w->setEnabled(true);
    for (QWidget* w : GroupCell->findChildren<QWidget*>()) w->setEnabled(true);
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
    repairTableSpec(t);
    // The repairs show in the boxes.
    auto put = [](QLineEdit* e, const QString& v) {
        if (e->text() != v) e->setText(v);
    };
    put(EditZeile, t.rows);
    put(EditSpalte, t.cols);
    put(EditBorder, t.border);
    put(EditPadding, t.padding);
    put(EditSpacing, t.spacing);
    put(EditColspan, t.colspan);
    put(EditRowspan, t.rowspan);
    Tabelle = buildTableHtml(t);
    accept();
}

void TFormTable::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        context_.showHelpTopic(150);
        return;
    }
    if (event->key() == Qt::Key_Escape) return;  // only the cancel button closes without a result
    QDialog::keyPressEvent(event);
}
