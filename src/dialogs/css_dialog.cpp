#include "dialogs/css_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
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

QComboBox* makeCombo(QWidget* parent, const char* name, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    c->setEditText(QString());
    return c;
}

QString labelFor(int property)
{
    QString p = cssPropertyPrefix(property);
    if (p.endsWith(u'(')) p.chop(5);  // "background-image:url(" -> "background-image:"
    return p;
}

}  // namespace

TFormCss::TFormCss(AppContext& context) : QDialog(context.dialogParent()), context_(context)
{
    setObjectName(QStringLiteral("FormCss"));
    setWindowTitle(QStringLiteral("CSS "));
    setModal(true);
    Prompts* prompts = &context.prompts();

    EditClass = makeEdit(this, "EditClass", QStringLiteral(".myClass"));
    RadioButton1 = new QRadioButton(QStringLiteral("Class"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("ID"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));

    GroupMisc = new QGroupBox(this);
    GroupMisc->setObjectName(QStringLiteral("GroupMisc"));
    ComboBoxPosition = makeCombo(GroupMisc, "ComboBoxPosition", {"absolute", "relative", "static", "fixed"});
    EditTop = makeEdit(GroupMisc, "EditTop");
    EditLeft = makeEdit(GroupMisc, "EditLeft");
    EditWidth = makeEdit(GroupMisc, "EditWidth");
    EditMargin = makeEdit(GroupMisc, "EditMargin");

    GroupBorder = new QGroupBox(this);
    GroupBorder->setObjectName(QStringLiteral("GroupBorder"));
    EditBorder = makeCombo(GroupBorder, "EditBorder", {"thin", "medium", "thick"});
    BorderColor = new ColorChoice(GroupBorder, QStringLiteral("EditBColor"), QStringLiteral("Panel3"),
                                  QStringLiteral("BitBtn5"), prompts);
    ComboBStyle = makeCombo(GroupBorder, "ComboBStyle",
                            {"solid", "dashed", "dotted", "double", "groove", "ridge", "inset", "outset", "none",
                             "hidden", ""});
    EditPadding = makeEdit(GroupBorder, "EditPadding");

    GroupFont = new QGroupBox(this);
    GroupFont->setObjectName(QStringLiteral("GroupFont"));
    EditFont = makeEdit(GroupFont, "EditFont", QStringLiteral("Arial,Helvetica"));
    EditFontSize = makeEdit(GroupFont, "EditFontSize", QStringLiteral("12px"));
    ComboBoxWeight = makeCombo(GroupFont, "ComboBoxWeight", {"light", "lighter", "normal", "bold", "bolder"});
    ComboBoxStyle = makeCombo(GroupFont, "ComboBoxStyle", {"normal", "italic", "oblique"});
    FontColor = new ColorChoice(GroupFont, QStringLiteral("EditFColor"), QStringLiteral("Panel2"),
                                QStringLiteral("BitBtn4"), prompts);
    ComboBox1 = makeCombo(GroupFont, "ComboBox1", {"none", "underline", "overline", "line-through", "blink"});
    ComboBox2 = makeCombo(GroupFont, "ComboBox2", {"left", "right", "center", "justify"});

    GroupBackground = new QGroupBox(this);
    GroupBackground->setObjectName(QStringLiteral("GroupBackground"));
    EditBackUrl = makeEdit(GroupBackground, "EditBackUrl");
    ComboRepeat = makeCombo(GroupBackground, "ComboRepeat", {"no-repeat", "repeat", "repeat-x", "repeat-y"});
    ComboPosition = makeCombo(GroupBackground, "ComboPosition", {"bottom", "center", "left", "right", "top"});
    ComboAttach = makeCombo(GroupBackground, "ComboAttach", {"fixed", "scroll"});
    BackColor = new ColorChoice(GroupBackground, QStringLiteral("EditBgColor"), QStringLiteral("Panel1"),
                                QStringLiteral("BitBtn3"), prompts);

    GroupLinks = new QGroupBox(QStringLiteral("Links"), this);
    GroupLinks->setObjectName(QStringLiteral("GroupLinks"));
    CheckBox1 = new QCheckBox(GroupLinks);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    for (int i = 0; i < kCssLinkStyleCount; ++i)
        LinkEdits[i] = makeEdit(GroupLinks, QStringLiteral("Edit%1").arg(i + 1).toLatin1().constData(),
                                cssDefaultLinkStyle(i));

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("?"));

    // Layout.
    auto addRows = [](QGroupBox* box, std::initializer_list<std::pair<int, QObject*>> rows) {
        auto* f = new QFormLayout(box);
        for (const auto& [property, field] : rows) {
            if (auto* w = qobject_cast<QWidget*>(field))
                f->addRow(labelFor(property), w);
            else if (auto* c = qobject_cast<ColorChoice*>(field))
                f->addRow(labelFor(property), c->layout());
        }
    };
    addRows(GroupMisc, {{CssPosition, ComboBoxPosition}, {CssTop, EditTop}, {CssLeft, EditLeft},
                        {CssWidth, EditWidth}, {CssMargin, EditMargin}});
    addRows(GroupBorder, {{CssBorderWidth, EditBorder}, {CssBorderColor, BorderColor},
                          {CssBorderStyle, ComboBStyle}, {CssPadding, EditPadding}});
    addRows(GroupFont, {{CssFontFamily, EditFont}, {CssFontSize, EditFontSize}, {CssFontWeight, ComboBoxWeight},
                        {CssFontStyle, ComboBoxStyle}, {CssColor, FontColor}, {CssTextDecoration, ComboBox1},
                        {CssTextAlign, ComboBox2}});
    addRows(GroupBackground, {{CssBackgroundImage, EditBackUrl}, {CssBackgroundRepeat, ComboRepeat},
                              {CssBackgroundPosition, ComboPosition}, {CssBackgroundAttachment, ComboAttach},
                              {CssBackgroundColor, BackColor}});
    auto* links = new QFormLayout(GroupLinks);
    links->addRow(CheckBox1);
    for (int i = 0; i < kCssLinkStyleCount; ++i) {
        QString sel = cssLinkSelector(i);
        sel.chop(2);
        links->addRow(sel, LinkEdits[i]);
    }

    auto* selector = new QHBoxLayout;
    selector->addWidget(EditClass, 1);
    selector->addWidget(RadioButton1);
    selector->addWidget(RadioButton2);

    auto* grid = new QGridLayout;
    grid->addWidget(GroupMisc, 0, 0);
    grid->addWidget(GroupBorder, 1, 0);
    grid->addWidget(GroupFont, 0, 1);
    grid->addWidget(GroupBackground, 1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SpeedButton1);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto* main = new QVBoxLayout(this);
    main->addLayout(selector);
    main->addLayout(grid);
    main->addWidget(GroupLinks);
    main->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormCss::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { context_.showHelpTopic(140); });
}

TFormCss& TFormCss::instance(AppContext& context)
{
    return context.dialog<TFormCss>([&context] { return new TFormCss(context); });
}

QString TFormCss::styleLine(AppContext& context, int sprache)
{
    TFormCss& dlg = instance(context);
    dlg.Sprache = sprache;
    dlg.OneLine = true;
    dlg.exec();
    return dlg.MyStyle;
}

void TFormCss::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFormCss::FormShow()
{
    CheckBox1->setChecked(false);
    MyStyle.clear();
    for (ColorChoice* c : {FontColor, BackColor, BorderColor}) {
        c->setText(QString());
        c->showStep();
    }
    const bool de = Sprache == 0;
    GroupMisc->setTitle(de ? QStringLiteral("Verschiedenes/Position") : QStringLiteral("Misc/Position"));
    GroupBackground->setTitle(de ? QStringLiteral("Hintergrund") : QStringLiteral("Background"));
    GroupFont->setTitle(de ? QStringLiteral("Schrift") : QStringLiteral("Font"));
    GroupBorder->setTitle(de ? QStringLiteral("Rahmen") : QStringLiteral("Border"));
    BitBtn2->setText(de ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel"));
    CheckBox1->setText(de ? QStringLiteral("Link Styles verwenden") : QStringLiteral("Use link styles"));
}

QString TFormCss::propertyText(int property) const
{
    switch (property) {
    case CssPosition: return ComboBoxPosition->currentText();
    case CssTop: return EditTop->text();
    case CssLeft: return EditLeft->text();
    case CssWidth: return EditWidth->text();
    case CssMargin: return EditMargin->text();
    case CssBorderWidth: return EditBorder->currentText();
    case CssBorderColor: return BorderColor->text();
    case CssBorderStyle: return ComboBStyle->currentText();
    case CssPadding: return EditPadding->text();
    case CssFontFamily: return EditFont->text();
    case CssFontSize: return EditFontSize->text();
    case CssFontWeight: return ComboBoxWeight->currentText();
    case CssFontStyle: return ComboBoxStyle->currentText();
    case CssColor: return FontColor->text();
    case CssTextDecoration: return ComboBox1->currentText();
    case CssTextAlign: return ComboBox2->currentText();
    case CssBackgroundImage: return EditBackUrl->text();
    case CssBackgroundRepeat: return ComboRepeat->currentText();
    case CssBackgroundPosition: return ComboPosition->currentText();
    case CssBackgroundAttachment: return ComboAttach->currentText();
    case CssBackgroundColor: return BackColor->text();
    default: return {};
    }
}

CssSpec TFormCss::currentSpec() const
{
    CssSpec s;
    s.selector = EditClass->text();
    s.useId = RadioButton2->isChecked();
    for (int i = 0; i < kCssPropertyCount; ++i) s.properties[i] = propertyText(i);
    s.linkStyles = CheckBox1->isChecked();
    for (int i = 0; i < kCssLinkStyleCount; ++i) s.links[i] = LinkEdits[i]->text();
    return s;
}

void TFormCss::BitBtn1Click()
{
    const CssResult r = buildCss(currentSpec(), OneLine);
    EditClass->setText(r.selector);
    MyStyle = r.css;
    accept();
}

void TFormCss::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        context_.showHelpTopic(140);
        return;
    }
    // Only the cancel button closes the dialog without a result; Escape does nothing.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}
