/*
 * Builds and runs the block style dialog, which produces the opening and closing tags of a div or
 * span. of() makes the one instance and sets its three outside hooks: the editor's text for the
 * lookups, the style dialog in one-line mode for the Style= button, and a text editor that shows
 * what a lookup copied to the clipboard. FormShow resets the result and presets the style box by
 * Typ. OK calls MakeTag unless InfoOnly is set, and Cancel clears every box and the result.
 */
#include "dialogs/div_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "workbench/app_context.h"
#include "workbench/prompts.h"
#include "workbench/source_editor.h"
#include "dialogs/css_dialog.h"
#include "dialogs/div_code.h"
#include "workbench/text_editor_form.h"

namespace {

constexpr int kDivHelpTopic = 140;

QToolButton* lookupButton(const QString& name)
{
    auto* b = named<QToolButton>(name);
    b->setText(QStringLiteral("?"));
    return b;
}

}  // namespace

TFormDIV::TFormDIV(Prompts* prompts, QWidget* parent) : DialogBase(parent, kDivHelpTopic), prompts_(prompts)
{
    setObjectName(QStringLiteral("FormDIV"));
    setWindowTitle(QStringLiteral("Property"));
    GridRows rows(new QGridLayout(this), 3);
    TagName = named<QLabel>(QStringLiteral("TagName"), QStringLiteral("<DIV>"));
    QFont big = TagName->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    TagName->setFont(big);
    // Plain text, so "<DIV>" and "<SPAN>" show their angle brackets instead of being taken as
    // markup.
    TagName->setTextFormat(Qt::PlainText);
    rows.addWide(TagName);
    SpeedButton2 = lookupButton(QStringLiteral("SpeedButton2"));
    Edit1 = rows.add(Label1, QStringLiteral("Label1"), QStringLiteral("Class="),
                     named<QLineEdit>(QStringLiteral("Edit1")), SpeedButton2);
    SpeedButton1 = lookupButton(QStringLiteral("SpeedButton1"));
    Edit2 = rows.add(Label2, QStringLiteral("Label2"), QStringLiteral("ID="),
                     named<QLineEdit>(QStringLiteral("Edit2")), SpeedButton1);
    ComboBox1 = namedCombo(QStringLiteral("ComboBox1"),
                           {QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("center"),
                            QStringLiteral("justify")},
                           ComboEdit::Editable);
    // No alignment is chosen at first, so DivTag adds none unless the user picks or types one.
    ComboBox1->setCurrentIndex(-1);
    Label3 = named<QLabel>(QStringLiteral("Label3"), QStringLiteral("text-align:"));
    rows.addNarrow(Label3, ComboBox1);
    Button1 = named<QPushButton>(QStringLiteral("Button1"), QStringLiteral("Style="));
    Edit3 = named<QLineEdit>(QStringLiteral("Edit3"));
    Edit3->setMinimumWidth(360);
    BitBtn3 = named<QPushButton>(QStringLiteral("BitBtn3"), QStringLiteral("X"));
    rows.add(Button1, Edit3, BitBtn3);

    const OkCancel buttons = okCancelRow();
    BitBtn1 = buttons.ok;
    BitBtn2 = buttons.cancel;
    rows.addWide(buttons.row);

    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        // With InfoOnly set the tag is not built, and HtmlCode stays as FormShow cleared it.
        if (!InfoOnly) MakeTag();
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &TFormDIV::reject);
    connect(BitBtn3, &QPushButton::clicked, Edit3, &QLineEdit::clear);
    connect(Button1, &QPushButton::clicked, this, [this] {
        // A cancelled style dialog gives an empty style, which empties the box.
        Edit3->setText(styleLine ? styleLine(Sprache) : QString());
    });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { LookupStyle(false); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { LookupStyle(true); });
}

TFormDIV* TFormDIV::of(AppContext& context, SourceEditor* editor)
{
    // contextDialog runs this factory only on first use, so the hooks set inside it are made once
    // and capture the context and the dialog.
    TFormDIV& d = *contextDialog<TFormDIV>(context, [&context] {
        auto* d = new TFormDIV(&context.prompts(), context.dialogParent());
        AppContext* c = &context;
        d->styleLine = [c](int sprache) { return TFormCss::styleLine(*c, sprache); };
        // The found rules are read in a simple text editor of the dialog's own.
        d->showTextEditor = [c, d] { showOwnTextEditor(*c, d, d->textEditor_); };
        return d;
    });
    // Set on every call, so lookups read whichever editor the latest caller passed; with no editor
    // they search an empty text.
    d.sourceText = [editor] { return editor ? editor->text() : QString(); };
    return &d;
}

void TFormDIV::FormShow()
{
    // Cleared on each show so that an earlier OK's tag is not returned after a cancel or an
    // InfoOnly run.
    HtmlCode.clear();
    ComboBox1->setEnabled(true);
    const bool en = Sprache != 0;
    setCaptions(en, {{BitBtn2, kCancelCaption}});
    lookupMessage_ = en ? QStringLiteral("Style not found in document. Check external CSS file(s).")
                        : QStringLiteral("Style im Dokument nicht gefunden. Prüfen Sie externe CSS Datei(en).");
    // Typ 2 matches neither branch, so the caption and the boxes the caller filled stay as they
    // are.
    if (Typ == 0) {
        TagName->setText(QStringLiteral("<DIV>"));
        Edit3->setText(DefaultDivStyle());
    } else if (Typ == 1) {
        TagName->setText(QStringLiteral("<SPAN>"));
        Edit3->setText(DefaultSpanStyle());
    }
}

void TFormDIV::ClearAll()
{
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
}

void TFormDIV::reject()
{
    ClearAll();
    HtmlCode.clear();
    QDialog::reject();
}

void TFormDIV::MakeTag()
{
    // The id comes from Edit2 and the class from Edit1. The cleaned values are written back so the
    // boxes show what went into the tag; for example, "#main" becomes "main".
    const DivResult r = DivTag({Typ != 0, Edit2->text(), Edit1->text(), Edit3->text(), ComboBox1->currentText()});
    Edit2->setText(r.id);
    Edit1->setText(r.cls);
    HTMClose = r.closeTag;
    HtmlCode = r.openTag;
}

void TFormDIV::LookupStyle(bool byId)
{
    QClipboard* clipboard = QApplication::clipboard();
    // Cleared first, so a failed lookup leaves no earlier text for the text editor to show.
    clipboard->clear();
    const QString source = sourceText ? sourceText() : QString();
    const QString name = (byId ? Edit2 : Edit1)->text().trimmed();
    // An empty name copies every style block of the document; otherwise only one rule is copied.
    // For example, class "box" in a text holding ".box { color: red }" copies exactly that rule.
    const QString found = name.isEmpty() ? CollectStyleBlocks(source) : FindStyleRule(source, name, byId);
    if (!found.isEmpty()) {
        clipboard->setText(found);
        if (showTextEditor) showTextEditor();
    } else if (prompts_) {
        prompts_->show(lookupMessage_, windowTitle(), Prompts::Icon::Information);
    }
}
