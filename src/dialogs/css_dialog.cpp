/*
 * Builds the modal CSS dialog: a selector box with Class and ID choices, four property groups, a
 * link-style group and an OK/Cancel/Help row. Each property box is labelled from its CssProperty
 * prefix, and propertyText maps each enum value back to its box, so currentSpec can collect the
 * boxes into a CssSpec. OK runs buildCss in the mode given by OneLine, writes the resulting
 * selector back into its box and keeps the text in MyStyle. styleLine runs the dialog in one-line
 * mode. FormShow resets the result, the link checkbox and the colour boxes, and sets the captions
 * from Sprache.
 */
#include "dialogs/css_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "workbench/app_context.h"
#include "workbench/color_choice_widget.h"

namespace {

constexpr int kCssHelpTopic = 140;

// Row labels are the CSS prefixes themselves, for example "font-size:" for CssFontSize.
QString labelFor(int property)
{
    QString p = cssPropertyPrefix(property);
    if (p.endsWith(u'(')) p.chop(5);  // "background-image:url(" -> "background-image:"
    return p;
}

}  // namespace

TFormCss::TFormCss(AppContext& context)
    : DialogBase(context.dialogParent(), kCssHelpTopic, Escape::Ignored), context_(context)
{
    setObjectName(QStringLiteral("FormCss"));
    setWindowTitle(QStringLiteral("CSS "));
    setModal(true);
    // This one prompts object is shared by all three colour choosers.
    Prompts* prompts = &context.prompts();

    // The initial selector and the checked Class choice match CssSpec's defaults, ".myClass" with
    // useId false.
    EditClass = namedEdit("EditClass", QStringLiteral(".myClass"), this);
    RadioButton1 = named<QRadioButton>(QStringLiteral("RadioButton1"), QStringLiteral("Class"), this);
    RadioButton1->setChecked(true);
    RadioButton2 = named<QRadioButton>(QStringLiteral("RadioButton2"), QStringLiteral("ID"), this);

    GroupMisc = named<QGroupBox>(QStringLiteral("GroupMisc"), this);
    ComboBoxPosition = namedEditCombo("ComboBoxPosition", {"absolute", "relative", "static", "fixed"}, {}, GroupMisc);
    EditTop = namedEdit("EditTop", {}, GroupMisc);
    EditLeft = namedEdit("EditLeft", {}, GroupMisc);
    EditWidth = namedEdit("EditWidth", {}, GroupMisc);
    EditMargin = namedEdit("EditMargin", {}, GroupMisc);

    GroupBorder = named<QGroupBox>(QStringLiteral("GroupBorder"), this);
    EditBorder = namedEditCombo("EditBorder", {"thin", "medium", "thick"}, {}, GroupBorder);
    BorderColor = new ColorChoice(GroupBorder, QStringLiteral("EditBColor"), QStringLiteral("Panel3"),
                                  QStringLiteral("BitBtn5"), prompts);
    // The empty last entry lets the border style be cleared; buildCss then writes no border-style
    // declaration.
    ComboBStyle = namedEditCombo("ComboBStyle",
                                 {"solid", "dashed", "dotted", "double", "groove", "ridge", "inset", "outset", "none",
                                  "hidden", ""},
                                 {}, GroupBorder);
    EditPadding = namedEdit("EditPadding", {}, GroupBorder);

    GroupFont = named<QGroupBox>(QStringLiteral("GroupFont"), this);
    // These starting texts equal CssSpec's defaults, so an untouched dialog writes the font family
    // and the font size.
    EditFont = namedEdit("EditFont", QStringLiteral("Arial,Helvetica"), GroupFont);
    EditFontSize = namedEdit("EditFontSize", QStringLiteral("12px"), GroupFont);
    ComboBoxWeight = namedEditCombo("ComboBoxWeight", {"light", "lighter", "normal", "bold", "bolder"}, {}, GroupFont);
    ComboBoxStyle = namedEditCombo("ComboBoxStyle", {"normal", "italic", "oblique"}, {}, GroupFont);
    FontColor = new ColorChoice(GroupFont, QStringLiteral("EditFColor"), QStringLiteral("Panel2"),
                                QStringLiteral("BitBtn4"), prompts);
    ComboBox1 = namedEditCombo("ComboBox1", {"none", "underline", "overline", "line-through", "blink"}, {}, GroupFont);
    ComboBox2 = namedEditCombo("ComboBox2", {"left", "right", "center", "justify"}, {}, GroupFont);

    GroupBackground = named<QGroupBox>(QStringLiteral("GroupBackground"), this);
    EditBackUrl = namedEdit("EditBackUrl", {}, GroupBackground);
    ComboRepeat = namedEditCombo("ComboRepeat", {"no-repeat", "repeat", "repeat-x", "repeat-y"}, {}, GroupBackground);
    ComboPosition = namedEditCombo("ComboPosition", {"bottom", "center", "left", "right", "top"}, {}, GroupBackground);
    ComboAttach = namedEditCombo("ComboAttach", {"fixed", "scroll"}, {}, GroupBackground);
    BackColor = new ColorChoice(GroupBackground, QStringLiteral("EditBgColor"), QStringLiteral("Panel1"),
                                QStringLiteral("BitBtn3"), prompts);

    GroupLinks = named<QGroupBox>(QStringLiteral("GroupLinks"), QStringLiteral("Links"), this);
    CheckBox1 = named<QCheckBox>(QStringLiteral("CheckBox1"), GroupLinks);
    // The boxes are named Edit1 to Edit5 and start with the default link styles in selector order.
    for (int i = 0; i < kCssLinkStyleCount; ++i)
        LinkEdits[i] = namedEdit(QStringLiteral("Edit%1").arg(i + 1), cssDefaultLinkStyle(i), GroupLinks);

    const OkCancel buttons =
        okCancelRow({.cancelText = QString(), .helpOf = this, .parent = this, .cancelAutoDefault = false});
    BitBtn1 = buttons.ok;
    BitBtn2 = buttons.cancel;
    SpeedButton1 = buttons.help;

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
        // Removes the trailing " {", so "a:link {" becomes the label "a:link".
        sel.chop(2);
        links->addRow(sel, LinkEdits[i]);
    }

    auto* selector = new QHBoxLayout;
    selector->addWidget(EditClass, 1);
    selector->addWidget(RadioButton1);
    selector->addWidget(RadioButton2);

    // The groups form a two-by-two grid: Misc and Border on the left, Font and Background on the
    // right.
    auto* grid = new QGridLayout;
    grid->addWidget(GroupMisc, 0, 0);
    grid->addWidget(GroupBorder, 1, 0);
    grid->addWidget(GroupFont, 0, 1);
    grid->addWidget(GroupBackground, 1, 1);

    auto* main = new QVBoxLayout(this);
    main->addLayout(selector);
    main->addLayout(grid);
    main->addWidget(GroupLinks);
    main->addLayout(buttons.row);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormCss::BitBtn1Click);
    // Cancel rejects without touching MyStyle; only BitBtn1Click fills it.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connectHelp(this, context);
}

TFormCss& TFormCss::instance(AppContext& context)
{
    return context.dialog<TFormCss>([&context] { return new TFormCss(context); });
}

QString TFormCss::styleLine(AppContext& context, int sprache)
{
    TFormCss& dlg = instance(context);
    // The language and one-line mode are set before exec. MyStyle is returned whatever button
    // closed the dialog, so a cancelled run gives whatever text FormShow left there.
    dlg.Sprache = sprache;
    dlg.OneLine = true;
    dlg.exec();
    return dlg.MyStyle;
}

void TFormCss::FormShow()
{
    // Resets on each showing: the result is cleared, link styles are switched off and the colour
    // boxes are emptied. The other boxes keep the values from the last use.
    CheckBox1->setChecked(false);
    MyStyle.clear();
    for (ColorChoice* c : {FontColor, BackColor, BorderColor}) {
        c->setText(QString());
        c->showStep();
    }
    // Each pair's second caption is used when Sprache is nonzero, and the first when it is zero.
    setCaptions(Sprache != 0, {{GroupMisc, {"Verschiedenes/Position", "Misc/Position"}},
                               {GroupBackground, {"Hintergrund", "Background"}},
                               {GroupFont, {"Schrift", "Font"}},
                               {GroupBorder, {"Rahmen", "Border"}},
                               {BitBtn2, kCancelCaption},
                               {CheckBox1, {"Link Styles verwenden", "Use link styles"}}});
}

QString TFormCss::propertyText(int property) const
{
    // Every CssProperty needs a case here; a property that falls to default reads as empty and is
    // never written.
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
    // Each field of the default spec is overwritten from the boxes, so none of CssSpec's defaults
    // survive into the result.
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
    // The selector is written back after building, so typing "myClass" with ID chosen leaves
    // "#myClass" in the box. In block mode, a blank selector stays as it was typed.
    const CssResult r = buildCss(currentSpec(), OneLine);
    EditClass->setText(r.selector);
    MyStyle = r.css;
    accept();
}
