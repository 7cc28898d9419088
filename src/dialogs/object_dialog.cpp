/*
 * Builds and runs the object dialog, which turns an object type, its attribute boxes and a
 * parameter list into one object element. Choosing a type in ComboBox1 clears the boxes, then
 * fills the captions, values, usemap switch and parameter memo from ObjectSampleFor. Choosing a
 * MIME type afterwards copies it into the box the current type uses for it. OK reads label
 * captions as attribute names and box texts as values into an ObjectSpec, then stores the element
 * in ObjectTag; Close empties ObjectTag, and every show resets the form.
 */
#include "dialogs/object_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "workbench/app_context.h"
#include "dialogs/object_code.h"

namespace {

constexpr int kObjectHelpTopic = 140;

// The memo holds "\n" line breaks; generated code uses CR LF like every other snippet.
QString toCrLf(QString text)
{
    // Folding existing CR LF to "\n" first keeps the next replace from producing "\r\r\n". For
    // example, "a\r\nb" becomes "a\nb" and then "a\r\nb" again.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

}  // namespace

TFormObject::TFormObject(QWidget* parent) : DialogBase(parent, kObjectHelpTopic, Escape::Ignored)
{
    setObjectName(QStringLiteral("FormObject"));
    setWindowTitle(QStringLiteral("Object"));
    auto* g = new QGridLayout(this);

    Label7 = namedLabel(QStringLiteral("Label7"), QStringLiteral("Objecttyp auswählen"));
    // ComboBox1's row is cast straight to ObjectType, so the names must stay in enum order, Flash
    // 0 to ActiveX 3. Index -1, no selection, is ObjectType::None.
    ComboBox1 = namedCombo(QStringLiteral("ComboBox1"), ObjectTypeNames(), ComboEdit::Fixed);
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setMinimumWidth(110);
    Label12 = namedLabel(QStringLiteral("Label12"), QStringLiteral("MIME types"));
    ComboBox2 = namedCombo(QStringLiteral("ComboBox2"), ObjectMimeTypes(), ComboEdit::Fixed);
    ComboBox2->setCurrentIndex(-1);
    g->addWidget(Label7, 0, 0);
    g->addWidget(ComboBox1, 0, 1);
    g->addWidget(Label12, 0, 2);
    g->addWidget(ComboBox2, 0, 3);

    GridRows rows(g, 4, 1);
    EditClass = rows.addEdit(Label1, "Label1", "classid", "EditClass");
    EditCode = rows.addEdit(Label2, "Label2", "codebase", "EditCode");
    EditName = rows.addEdit(Label11, "Label11", "name", "EditName");
    // usemap starts as "#" and disabled; only a sample with mapEnabled switches it on.
    EditMap = rows.addEdit(Label8, "Label8", "usemap", "EditMap", "#");
    EditMap->setEnabled(false);
    EditBorder = rows.addEdit(Label10, "Label10", "border", "EditBorder");
    // Width and height start at 300 and are handed to ObjectSampleFor, so samples are built with
    // whatever sizes the boxes hold.
    EditWidth = rows.addEdit(Label3, "Label3", "width", "EditWidth", "300");
    EditHeight = rows.addEdit(Label4, "Label4", "height", "EditHeight", "300");
    int row = rows.row();
    Label5 = namedLabel(QStringLiteral("Label5"), QStringLiteral("param name"));
    EditPName = namedEdit(QStringLiteral("EditPName"));
    Label6 = namedLabel(QStringLiteral("Label6"), QStringLiteral("value"));
    EditPValue = namedEdit(QStringLiteral("EditPValue"));
    ButtonAdd = named<QPushButton>(QStringLiteral("ButtonAdd"), QStringLiteral("Hinzufügen"));
    g->addWidget(Label5, row, 0);
    g->addWidget(EditPName, row, 1);
    g->addWidget(Label6, row, 2);
    g->addWidget(EditPValue, row++, 3);
    g->addWidget(ButtonAdd, row++, 3);
    Label9 = namedLabel(QStringLiteral("Label9"), QStringLiteral("Parameter"));
    Memo1 = named<QPlainTextEdit>(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    g->addWidget(Label9, row, 0);
    g->addWidget(Memo1, row++, 1, 1, 3);
    Button1 = named<QPushButton>(QStringLiteral("Button1"), QStringLiteral("Löschen"));
    g->addWidget(Button1, row++, 3);

    const OkCancel buttons = okCancelRow({.cancelText = QStringLiteral("Schliessen"), .helpOf = this});
    BitBtn1 = buttons.ok;
    BitBtn2 = buttons.cancel;
    SpeedButton1 = buttons.help;
    g->addLayout(buttons.row, row, 0, 1, 4);

    // MakeTag runs before accept so ObjectTag is filled by the time the dialog returns.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        MakeTag();
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        // An empty ObjectTag is how a closed dialog reports that nothing is to be inserted.
        ObjectTag.clear();
        reject();
    });
    connect(ComboBox1, &QComboBox::activated, this, &TFormObject::ComboBox1Change);
    connect(ComboBox2, &QComboBox::activated, this, &TFormObject::ComboBox2Change);
    connect(ButtonAdd, &QPushButton::clicked, this, [this] {
        // Each click adds one line built from the name and value boxes; neither box is cleared
        // afterwards.
        Memo1->appendPlainText(ObjectParamLine(EditPName->text(), EditPValue->text()));
    });
    connect(Button1, &QPushButton::clicked, Memo1, &QPlainTextEdit::clear);
}

TFormObject* TFormObject::of(AppContext& context)
{
    return contextDialog<TFormObject>(context, [&context] { return new TFormObject(context.dialogParent()); });
}

void TFormObject::FormShow()
{
    const bool en = Sprache != 0;
    applyHints({{Label1, EditClass, "Eindeutige ID der Objektklasse", "Unique ID of the object class"},
                {Label2, EditCode, "Codebasis", "Code base"},
                {Label8, EditMap, "Imagemap Name", "Image map name"},
                {Label3, EditWidth, "Breite", "Width"},
                {Label4, EditHeight, "Höhe", "Height"},
                {Label5, EditPName, "Parametername", "Parameter name"},
                {Label6, EditPValue, "Wert", "Value"},
                {Label10, EditBorder, "Rahmen", "Border"},
                {Label9, Memo1, "Liste Parameter", "List of parameters"}},
               en);
    setCaptions(en, {{Label7, {"Objecttyp auswählen", "Select object type"}},
                     {ButtonAdd, {"Hinzufügen", "Add"}},
                     {Button1, {"Löschen", "Delete"}},
                     {BitBtn2, {"Schliessen", "Quit"}}});

    // Each show returns both pickers to no selection, restores the default captions and disables
    // usemap, so nothing from the last use leaks into the next.
    ComboBox1->setCurrentIndex(-1);
    ComboBox2->setCurrentIndex(-1);
    ObjectTag.clear();
    Label1->setText(QStringLiteral("classid"));
    Label2->setText(QStringLiteral("codebase"));
    EditMap->setEnabled(false);
    ClearAll();
}

void TFormObject::ClearAll()
{
    // Width and height are not cleared, so typed sizes survive a type change and go into the next
    // sample.
    for (QLineEdit* e : {EditClass, EditCode, EditName, EditBorder, EditPName, EditPValue}) e->clear();
    Memo1->clear();
    EditMap->setText(QStringLiteral("#"));
}

void TFormObject::ComboBox1Change()
{
    ClearAll();
    const auto type = static_cast<ObjectType>(ComboBox1->currentIndex());
    if (type == ObjectType::None) return;
    // The sample may embed the current width and height texts, hence they are passed as typed.
    const ObjectSample s = ObjectSampleFor(type, EditWidth->text(), EditHeight->text());
    Label1->setText(s.classLabel);
    Label2->setText(s.codeLabel);
    Label11->setText(s.nameLabel);
    EditClass->setText(s.classValue);
    EditCode->setText(s.codeValue);
    EditName->setText(s.nameValue);
    EditMap->setEnabled(s.mapEnabled);
    Memo1->setPlainText(s.params);
}

void TFormObject::ComboBox2Change()
{
    const QString mime = ComboBox2->currentText();
    // The MIME type lands in the codebase box for Data and in the name box for Java; other types
    // ignore it. Because ComboBox1Change clears these boxes, the type must be chosen before the
    // MIME type.
    switch (static_cast<ObjectType>(ComboBox1->currentIndex())) {
    case ObjectType::Data: EditCode->setText(mime); break;
    case ObjectType::Java: EditName->setText(mime); break;
    default: break;
    }
}

void TFormObject::MakeTag()
{
    ObjectSpec in;
    // Attribute names come from the label captions, which a chosen sample may have renamed, so the
    // element uses that sample's attribute names.
    in.name = {Label11->text(), EditName->text()};
    in.cls = {Label1->text(), EditClass->text()};
    in.code = {Label2->text(), EditCode->text()};
    in.width = {Label3->text(), EditWidth->text()};
    in.height = {Label4->text(), EditHeight->text()};
    in.border = {Label10->text(), EditBorder->text()};
    in.map = EditMap->text();
    in.params = toCrLf(Memo1->toPlainText());
    // The leading "::" reaches the free function, which the ObjectTag member otherwise hides.
    ObjectTag = ::ObjectTag(in);
}
