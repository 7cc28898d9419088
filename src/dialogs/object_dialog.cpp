#include "dialogs/object_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/app_context.h"
#include "dialogs/dialog_parts.h"
#include "dialogs/object_code.h"

namespace {

constexpr int kObjectHelpTopic = 140;

QLabel* namedLabel(const QString& name, const QString& text)
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    return l;
}

QLineEdit* namedEdit(const QString& name, const QString& text = {})
{
    auto* e = new QLineEdit(text);
    e->setObjectName(name);
    return e;
}

// The memo holds "\n" line breaks; generated code uses CR LF like every other snippet.
QString toCrLf(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

}  // namespace

TFormObject::TFormObject(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormObject"));
    setWindowTitle(QStringLiteral("Object"));
    auto* g = new QGridLayout(this);

    Label7 = namedLabel(QStringLiteral("Label7"), QStringLiteral("Objecttyp auswählen"));
    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(ObjectTypeNames());
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setMinimumWidth(110);
    Label12 = namedLabel(QStringLiteral("Label12"), QStringLiteral("MIME types"));
    ComboBox2 = new QComboBox;
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(ObjectMimeTypes());
    ComboBox2->setCurrentIndex(-1);

    Label1 = namedLabel(QStringLiteral("Label1"), QStringLiteral("classid"));
    EditClass = namedEdit(QStringLiteral("EditClass"));
    Label2 = namedLabel(QStringLiteral("Label2"), QStringLiteral("codebase"));
    EditCode = namedEdit(QStringLiteral("EditCode"));
    Label11 = namedLabel(QStringLiteral("Label11"), QStringLiteral("name"));
    EditName = namedEdit(QStringLiteral("EditName"));
    Label8 = namedLabel(QStringLiteral("Label8"), QStringLiteral("usemap"));
    EditMap = namedEdit(QStringLiteral("EditMap"), QStringLiteral("#"));
    EditMap->setEnabled(false);
    Label10 = namedLabel(QStringLiteral("Label10"), QStringLiteral("border"));
    EditBorder = namedEdit(QStringLiteral("EditBorder"));
    Label3 = namedLabel(QStringLiteral("Label3"), QStringLiteral("width"));
    EditWidth = namedEdit(QStringLiteral("EditWidth"), QStringLiteral("300"));
    Label4 = namedLabel(QStringLiteral("Label4"), QStringLiteral("height"));
    EditHeight = namedEdit(QStringLiteral("EditHeight"), QStringLiteral("300"));
    Label5 = namedLabel(QStringLiteral("Label5"), QStringLiteral("param name"));
    EditPName = namedEdit(QStringLiteral("EditPName"));
    Label6 = namedLabel(QStringLiteral("Label6"), QStringLiteral("value"));
    EditPValue = namedEdit(QStringLiteral("EditPValue"));
    ButtonAdd = new QPushButton(QStringLiteral("Hinzufügen"));
    ButtonAdd->setObjectName(QStringLiteral("ButtonAdd"));
    Label9 = namedLabel(QStringLiteral("Label9"), QStringLiteral("Parameter"));
    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Button1 = new QPushButton(QStringLiteral("Löschen"));
    Button1->setObjectName(QStringLiteral("Button1"));

    int row = 0;
    g->addWidget(Label7, row, 0);
    g->addWidget(ComboBox1, row, 1);
    g->addWidget(Label12, row, 2);
    g->addWidget(ComboBox2, row++, 3);
    const std::pair<QLabel*, QLineEdit*> boxes[] = {{Label1, EditClass}, {Label2, EditCode},  {Label11, EditName},
                                                    {Label8, EditMap},   {Label10, EditBorder}, {Label3, EditWidth},
                                                    {Label4, EditHeight}};
    for (const auto& [label, edit] : boxes) {
        g->addWidget(label, row, 0);
        g->addWidget(edit, row++, 1, 1, 3);
    }
    g->addWidget(Label5, row, 0);
    g->addWidget(EditPName, row, 1);
    g->addWidget(Label6, row, 2);
    g->addWidget(EditPValue, row++, 3);
    g->addWidget(ButtonAdd, row++, 3);
    g->addWidget(Label9, row, 0);
    g->addWidget(Memo1, row++, 1, 1, 3);
    g->addWidget(Button1, row++, 3);

    auto* buttons = new QHBoxLayout;
    SpeedButton1 = new QToolButton;
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("?"));
    addOkCancel(buttons, BitBtn1, "BitBtn1", BitBtn2, "BitBtn2", QStringLiteral("Schliessen"), SpeedButton1);
    g->addLayout(buttons, row, 0, 1, 4);

    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        MakeTag();
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        ObjectTag.clear();
        reject();
    });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { emit helpRequested(kObjectHelpTopic); });
    connect(ComboBox1, &QComboBox::activated, this, &TFormObject::ComboBox1Change);
    connect(ComboBox2, &QComboBox::activated, this, &TFormObject::ComboBox2Change);
    connect(ButtonAdd, &QPushButton::clicked, this, [this] {
        Memo1->appendPlainText(ObjectParamLine(EditPName->text(), EditPValue->text()));
    });
    connect(Button1, &QPushButton::clicked, Memo1, &QPlainTextEdit::clear);
}

TFormObject* TFormObject::of(AppContext& context)
{
    return &context.dialog<TFormObject>([&context] {
        auto* d = new TFormObject(context.dialogParent());
        connect(d, &TFormObject::helpRequested, &context, &AppContext::showHelpTopic);
        return d;
    });
}

void TFormObject::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFormObject::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F1:
        emit helpRequested(kObjectHelpTopic);
        return;
    case Qt::Key_Escape:
        // The dialog has no cancel button; only "Schliessen" closes it.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TFormObject::FormShow()
{
    const bool en = Sprache != 0;
    applyHints(
        {
            {Label1, EditClass, "Eindeutige ID der Objektklasse", "Unique ID of the object class"},
            {Label2, EditCode, "Codebasis", "Code base"},
            {Label8, EditMap, "Imagemap Name", "Image map name"},
            {Label3, EditWidth, "Breite", "Width"},
            {Label4, EditHeight, "Höhe", "Height"},
            {Label5, EditPName, "Parametername", "Parameter name"},
            {Label6, EditPValue, "Wert", "Value"},
            {Label10, EditBorder, "Rahmen", "Border"},
            {Label9, Memo1, "Liste Parameter", "List of parameters"},
        },
        en);
    Label7->setText(en ? QStringLiteral("Select object type") : QStringLiteral("Objecttyp auswählen"));
    ButtonAdd->setText(en ? QStringLiteral("Add") : QStringLiteral("Hinzufügen"));
    Button1->setText(en ? QStringLiteral("Delete") : QStringLiteral("Löschen"));
    BitBtn2->setText(en ? QStringLiteral("Quit") : QStringLiteral("Schliessen"));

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
    for (QLineEdit* e : {EditClass, EditCode, EditName, EditBorder, EditPName, EditPValue}) e->clear();
    Memo1->clear();
    EditMap->setText(QStringLiteral("#"));
}

void TFormObject::ComboBox1Change()
{
    ClearAll();
    const auto type = static_cast<ObjectType>(ComboBox1->currentIndex());
    if (type == ObjectType::None) return;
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
    switch (static_cast<ObjectType>(ComboBox1->currentIndex())) {
    case ObjectType::Data: EditCode->setText(mime); break;
    case ObjectType::Java: EditName->setText(mime); break;
    default: break;
    }
}

void TFormObject::MakeTag()
{
    ObjectSpec in;
    in.name = {Label11->text(), EditName->text()};
    in.cls = {Label1->text(), EditClass->text()};
    in.code = {Label2->text(), EditCode->text()};
    in.width = {Label3->text(), EditWidth->text()};
    in.height = {Label4->text(), EditHeight->text()};
    in.border = {Label10->text(), EditBorder->text()};
    in.map = EditMap->text();
    in.params = toCrLf(Memo1->toPlainText());
    ObjectTag = ::ObjectTag(in);
}
