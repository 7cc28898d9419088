#include "dialogs/div_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/app_context.h"
#include "dialogs/dialog_parts.h"
#include "app/prompts.h"
#include "app/source_editor.h"
#include "dialogs/css_dialog.h"
#include "dialogs/div_code.h"
#include "tools/text_editor_form.h"

namespace {

constexpr int kDivHelpTopic = 140;

QLabel* namedLabel(const QString& name, const QString& text)
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    return l;
}

QLineEdit* namedEdit(const QString& name)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    return e;
}

QToolButton* lookupButton(const QString& name)
{
    auto* b = new QToolButton;
    b->setObjectName(name);
    b->setText(QStringLiteral("?"));
    return b;
}

}  // namespace

TFormDIV::TFormDIV(Prompts* prompts, QWidget* parent) : QDialog(parent), prompts_(prompts)
{
    setObjectName(QStringLiteral("FormDIV"));
    setWindowTitle(QStringLiteral("Property"));
    auto* g = new QGridLayout(this);
    TagName = namedLabel(QStringLiteral("TagName"), QStringLiteral("<DIV>"));
    QFont big = TagName->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    TagName->setFont(big);
    TagName->setTextFormat(Qt::PlainText);
    Label1 = namedLabel(QStringLiteral("Label1"), QStringLiteral("Class="));
    Edit1 = namedEdit(QStringLiteral("Edit1"));
    SpeedButton2 = lookupButton(QStringLiteral("SpeedButton2"));
    Label2 = namedLabel(QStringLiteral("Label2"), QStringLiteral("ID="));
    Edit2 = namedEdit(QStringLiteral("Edit2"));
    SpeedButton1 = lookupButton(QStringLiteral("SpeedButton1"));
    Label3 = namedLabel(QStringLiteral("Label3"), QStringLiteral("text-align:"));
    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->addItems({QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("center"), QStringLiteral("justify")});
    ComboBox1->setCurrentIndex(-1);
    Button1 = new QPushButton(QStringLiteral("Style="));
    Button1->setObjectName(QStringLiteral("Button1"));
    Edit3 = namedEdit(QStringLiteral("Edit3"));
    Edit3->setMinimumWidth(360);
    BitBtn3 = new QPushButton(QStringLiteral("X"));
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));

    g->addWidget(TagName, 0, 0, 1, 3);
    g->addWidget(Label1, 1, 0);
    g->addWidget(Edit1, 1, 1);
    g->addWidget(SpeedButton2, 1, 2);
    g->addWidget(Label2, 2, 0);
    g->addWidget(Edit2, 2, 1);
    g->addWidget(SpeedButton1, 2, 2);
    g->addWidget(Label3, 3, 0);
    g->addWidget(ComboBox1, 3, 1);
    g->addWidget(Button1, 4, 0);
    g->addWidget(Edit3, 4, 1);
    g->addWidget(BitBtn3, 4, 2);

    auto* buttons = new QHBoxLayout;
    addOkCancel(buttons, BitBtn1, "BitBtn1", BitBtn2, "BitBtn2", QStringLiteral("Abbrechen"));
    g->addLayout(buttons, 5, 0, 1, 3);

    connect(BitBtn1, &QPushButton::clicked, this, [this] {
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
    TFormDIV& d = context.dialog<TFormDIV>([&context] {
        auto* d = new TFormDIV(&context.prompts(), context.dialogParent());
        connect(d, &TFormDIV::helpRequested, &context, &AppContext::showHelpTopic);
        AppContext* c = &context;
        d->styleLine = [c](int sprache) { return TFormCss::styleLine(*c, sprache); };
        // The found rules are read in a simple text editor of the dialog's own, shown modally
        // so that it can be used while the dialog is open; it opens with the clipboard text.
        d->showTextEditor = [c, d] {
            if (!d->textEditor_) {
                d->textEditor_ = new TFormText(c->prompts(), d);
                connect(d->textEditor_, &TFormText::helpRequested, c, &AppContext::showHelpTopic);
            }
            d->textEditor_->AppLanguage = c->UiLanguage;
            d->textEditor_->exec();
        };
        return d;
    });
    d.sourceText = [editor] { return editor ? editor->text() : QString(); };
    return &d;
}

void TFormDIV::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFormDIV::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        emit helpRequested(kDivHelpTopic);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormDIV::FormShow()
{
    HtmlCode.clear();
    ComboBox1->setEnabled(true);
    const bool en = Sprache != 0;
    BitBtn2->setText(en ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"));
    lookupMessage_ = en ? QStringLiteral("Style not found in document. Check external CSS file(s).")
                        : QStringLiteral("Style im Dokument nicht gefunden. Prüfen Sie externe CSS Datei(en).");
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
    const DivResult r = DivTag({Typ != 0, Edit2->text(), Edit1->text(), Edit3->text(), ComboBox1->currentText()});
    Edit2->setText(r.id);
    Edit1->setText(r.cls);
    HTMClose = r.closeTag;
    HtmlCode = r.openTag;
}

void TFormDIV::LookupStyle(bool byId)
{
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    const QString source = sourceText ? sourceText() : QString();
    const QString name = (byId ? Edit2 : Edit1)->text().trimmed();
    const QString found = name.isEmpty() ? CollectStyleBlocks(source) : FindStyleRule(source, name, byId);
    if (!found.isEmpty()) {
        clipboard->setText(found);
        if (showTextEditor) showTextEditor();
    } else if (prompts_) {
        prompts_->show(lookupMessage_, windowTitle(), Prompts::Icon::Information);
    }
}
