/*
 * Implements the parts shared by the program's dialogs. DialogBase fills a dialog's controls
 * through FormShow on each showing and handles F1 and Escape. The named-control helpers make
 * widgets that carry object names. GridRows keeps a current row counter that each placing call
 * advances. okCancelRow builds the bottom button row, and RadioGroupBox ties its radio buttons to
 * item indices through a QButtonGroup. setCaptions and applyHints apply German or English texts to
 * controls that already exist.
 */
#include "workbench/dialog_parts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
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

#include "workbench/app_context.h"

DialogBase::DialogBase(QWidget* parent, int helpTopic, Escape escape)
    : QDialog(parent), helpTopic_(helpTopic), escape_(escape)
{
}

void DialogBase::showEvent(QShowEvent* event)
{
    // FormShow runs before the base showEvent, so the controls already hold their values when the
    // dialog first paints.
    FormShow();
    QDialog::showEvent(event);
}

void DialogBase::keyPressEvent(QKeyEvent* event)
{
    // With help topic 0, F1 falls through to QDialog's own key handling.
    if (event->key() == Qt::Key_F1 && helpTopic_ != 0) {
        requestHelp();
        return;
    }
    // Accepting Escape and returning here keeps QDialog from rejecting, so the dialog stays open.
    if (event->key() == Qt::Key_Escape && escape_ == Escape::Ignored) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void connectHelp(DialogBase* dialog, AppContext& context)
{
    QObject::connect(dialog, &DialogBase::helpRequested, &context, &AppContext::showHelpTopic);
}

QLabel* namedLabel(const QString& name, const QString& text, QWidget* parent)
{
    return named<QLabel>(name, text, parent);
}

QLineEdit* namedEdit(const QString& name, const QString& text, QWidget* parent)
{
    return named<QLineEdit>(name, text, parent);
}

QCheckBox* namedCheck(const QString& name, const QString& text, bool checked, QWidget* parent)
{
    auto* c = named<QCheckBox>(name, text, parent);
    c->setChecked(checked);
    return c;
}

QComboBox* namedCombo(const QString& name, const QStringList& items, ComboEdit edit, QWidget* parent)
{
    auto* c = named<QComboBox>(name, parent);
    // Fixed leaves the box read-only, while Editable and EditableUnlisted both allow typing; only
    // EditableUnlisted also sets NoInsert, so confirmed text never joins the item list.
    if (edit != ComboEdit::Fixed) c->setEditable(true);
    if (edit == ComboEdit::EditableUnlisted) c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    return c;
}

QComboBox* namedEditCombo(const QString& name, const QStringList& items, const QString& text, QWidget* parent)
{
    QComboBox* c = namedCombo(name, items, ComboEdit::EditableUnlisted, parent);
    // The items are added first, which makes the first one current; the edit text set here then
    // replaces what the box shows.
    c->setEditText(text);
    return c;
}

QToolButton* helpButton(QWidget* parent)
{
    auto* b = named<QToolButton>(QStringLiteral("SpeedButton1"), parent);
    b->setText(QStringLiteral("?"));
    return b;
}

GridRows::GridRows(QGridLayout* grid, int columns, int firstRow) : grid_(grid), columns_(columns), row_(firstRow) {}

QLabel* GridRows::makeLabel(const QString& name, const QString& caption) { return namedLabel(name, caption); }

void GridRows::place(QWidget* lead, QWidget* box, QWidget* after)
{
    grid_->addWidget(lead, row_, 0);
    // The box leaves the last column free when a trailing widget exists. For example, with 4
    // columns the box spans columns 1–2 and after sits in column 3; without after, the box spans
    // columns 1–3.
    grid_->addWidget(box, row_, 1, 1, columns_ - (after ? 2 : 1));
    if (after) grid_->addWidget(after, row_, columns_ - 1);
    ++row_;
}

QLineEdit* GridRows::addEdit(QLabel*& label, const QString& labelName, const QString& caption,
                             const QString& editName, const QString& text, QWidget* after)
{
    return add(label, labelName, caption, namedEdit(editName, text), after);
}

void GridRows::placeNarrow(QWidget* lead, QWidget* box)
{
    grid_->addWidget(lead, row_, 0);
    // Unlike place, the box always spans only column 1, whatever the column count.
    grid_->addWidget(box, row_++, 1);
}

void GridRows::addWide(QWidget* widget) { grid_->addWidget(widget, row_++, 0, 1, columns_); }

void GridRows::addWide(QLayout* layout) { grid_->addLayout(layout, row_++, 0, 1, columns_); }

namespace {

// Fills row with [help] [left] stretch OK cancel; the buttons are made first.
OkCancel fillOkCancel(QHBoxLayout* row, const OkCancelParts& parts)
{
    OkCancel b;
    b.ok = named<QPushButton>(QString::fromLatin1(parts.okName), QStringLiteral("OK"), parts.parent);
    b.ok->setDefault(true);
    b.cancel = named<QPushButton>(QString::fromLatin1(parts.cancelName), parts.cancelText, parts.parent);
    // With auto-default off, Enter on a focused cancel button still triggers the default OK
    // button.
    if (!parts.cancelAutoDefault) b.cancel->setAutoDefault(false);
    b.help = parts.helpOf ? helpButton(parts.parent) : nullptr;
    // The "?" button asks the helpOf dialog for its help topic, just as F1 does.
    if (b.help) QObject::connect(b.help, &QToolButton::clicked, parts.helpOf, &DialogBase::requestHelp);
    b.row = row;
    if (b.help) row->addWidget(b.help);
    if (parts.left) row->addWidget(parts.left);
    row->addStretch(1);
    row->addWidget(b.ok);
    row->addWidget(b.cancel);
    return b;
}

}  // namespace

// The row layout has no parent; the caller must add it to a layout of the dialog.
OkCancel okCancelRow(const OkCancelParts& parts) { return fillOkCancel(new QHBoxLayout, parts); }

RadioGroupBox::RadioGroupBox(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this))
{
    auto* v = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        // Each button's id in the group equals its index in items, which is what itemIndex and
        // setItemIndex use; the buttons are parented when the layout adds them.
        auto* r = named<QRadioButton>(QStringLiteral("RadioItem%1").arg(i), items[i]);
        group_->addButton(r, i);
        v->addWidget(r);
    }
    // With an empty item list there is no button 0, so nothing is checked and itemIndex returns
    // -1.
    setItemIndex(0);
}

int RadioGroupBox::itemIndex() const { return group_->checkedId(); }

void RadioGroupBox::setItemIndex(int index)
{
    if (QAbstractButton* b = group_->button(index)) b->setChecked(true);
}

ChoiceDialog::ChoiceDialog(QWidget* parent, const QString& caption, const QStringList& items) : DialogBase(parent)
{
    auto* v = new QVBoxLayout(this);
    RadioGroup1 = named<RadioGroupBox>(QStringLiteral("RadioGroup1"), caption, items);
    v->addWidget(RadioGroup1);
    const OkCancel buttons = okCancelRow();
    BitBtn1 = buttons.ok;
    BitBtn2 = buttons.cancel;
    v->addLayout(buttons.row);
    // Only cancel is connected; the caller wires OK.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void setCaptions(bool english, std::initializer_list<std::pair<QWidget*, Caption>> captions)
{
    for (const auto& [widget, caption] : captions) {
        const QString text = caption.text(english);
        // The widget types are tried in a fixed order; any widget that is none of them gets its
        // window title set.
        if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(text);
        else if (auto* group = qobject_cast<QGroupBox*>(widget)) group->setTitle(text);
        else widget->setWindowTitle(text);
    }
}

void applyHints(std::initializer_list<LabelledHint> hints, bool english)
{
    for (const LabelledHint& h : hints) {
        // The same text goes on both the label and its box, so hovering over either shows the
        // hint.
        const QString text = QString::fromUtf8(english ? h.english : h.german);
        h.label->setToolTip(text);
        h.box->setToolTip(text);
    }
}
