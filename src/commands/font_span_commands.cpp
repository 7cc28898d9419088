/*
 * Creates the font, size and colour boxes, places them on a toolbar and wires up the span command,
 * the toolbar font button and the font command. Span wraps the selection in a span whose opening
 * tag comes either from the boxes (toolbar) or from the DIV dialog (menu). Font sends engine
 * commands in the designer view (activeView 1). In the source view, and only from the menu, it
 * asks for a tag type, a font and a colour and wraps the editor's selection. A pick in a box
 * applies its single attribute only in the designer, in design mode, with text selected.
 * lastColorIndex_ remembers the last real colour so that a cancelled custom pick can restore it.
 */
#include "commands/font_span_commands.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>

#include "workbench/controllers.h"
#include "workbench/workbench.h"
#include "workbench/source_editor.h"
#include "commands/font_span_code.h"
#include "workbench/color_choice_widget.h"
#include "dialogs/color_code.h"
#include "dialogs/div_dialog.h"
#include "dialogs/frage_dialog.h"

namespace {

QIcon colorIcon(const QColor& color)
{
    // A 14×14 swatch filled with the colour, with a dark grey one-pixel border drawn inside its
    // edges.
    QPixmap pix(14, 14);
    pix.fill(color);
    QPainter p(&pix);
    p.setPen(Qt::darkGray);
    p.drawRect(0, 0, 13, 13);
    return QIcon(pix);
}

}  // namespace

FontSpanCommands::FontSpanCommands(Workbench& form) : QObject(&form), form_(form)
{
    setObjectName(QStringLiteral("FontSpanCommands"));

    ComboFont1 = new QFontComboBox(form.window());
    ComboFont1->setObjectName(QStringLiteral("ComboFont1"));
    // Not editable, so only names present in the list can be chosen.
    ComboFont1->setEditable(false);
    ComboFont1->setMinimumWidth(200);

    ComboBoxSize = new QComboBox(form.window());
    ComboBoxSize->setObjectName(QStringLiteral("ComboBoxSize"));
    ComboBoxSize->addItems(FontSizeItems());
    ComboBoxSize->setCurrentIndex(kDefaultFontSizeIndex);

    ComboColor = new QComboBox(form.window());
    ComboColor->setObjectName(QStringLiteral("ComboColor"));
    for (const NamedColor& c : StandardColors()) {
        const QColor q = toQColor(c.value);
        // The item data holds the integer display value that colorValue() reads back; the
        // "Custom..." entry added next has no data.
        ComboColor->addItem(colorIcon(q), c.name, c.value);
    }
    ComboColor->addItem(CustomColorItem());
    ComboColor->setCurrentIndex(0);

    // The boxes get a toolbar row of their own, with the span button that reads them;
    // without that row they go onto the main toolbar beside the button.
    QAction* fontButton = form.action(Act::ToolButtonFont1);
    if (QToolBar* row = form.toolBar(Act::FontToolBar)) {
        row->addWidget(ComboFont1);
        row->addWidget(ComboBoxSize);
        row->addWidget(ComboColor);
        if (fontButton) {
            // Taken off the main toolbar so the button appears only once, beside the boxes.
            if (QToolBar* main = form.toolBar(Act::MainToolBar)) main->removeAction(fontButton);
            row->addAction(fontButton);
        }
    } else if (QToolBar* bar = form.toolBar(Act::MainToolBar)) {
        // The boxes go before the font button only when the main bar holds it, and otherwise at
        // the end. Inserting each box before the same action keeps the order font, size, colour.
        QAction* before = fontButton && bar->actions().contains(fontButton) ? fontButton : nullptr;
        for (QWidget* box : {static_cast<QWidget*>(ComboFont1), static_cast<QWidget*>(ComboBoxSize),
                             static_cast<QWidget*>(ComboColor)}) {
            if (before) bar->insertWidget(before, box);
            else bar->addWidget(box);
        }
    }

    form.connectAction(Act::Span1, this, &FontSpanCommands::spanFromMenu);
    form.connectAction(Act::ToolButtonFont1, this, &FontSpanCommands::spanFromToolbar);
    form.connectAction(Act::Font3, this, &FontSpanCommands::fontFromMenu);
    // activated fires only on user picks, not on setCurrentIndex, so selections made in code
    // (SelectToolbarFont, restoring lastColorIndex_) apply nothing.
    connect(ComboFont1, &QComboBox::activated, this, &FontSpanCommands::ComboFont1Change);
    connect(ComboBoxSize, &QComboBox::activated, this, &FontSpanCommands::ComboBoxSizeChange);
    connect(ComboColor, &QComboBox::activated, this, &FontSpanCommands::comboColorActivated);

    connect(&form, &Workbench::toolbarFontRequested, this, [this] { SelectToolbarFont(QStringLiteral("Arial")); });
}

int FontSpanCommands::colorValue() const
{
    const QVariant v = ComboColor->currentData();
    // An item without data, such as "Custom...", reads as 0.
    return v.isValid() ? v.toInt() : 0;
}

void FontSpanCommands::SelectToolbarFont(const QString& wanted)
{
    // The item texts are copied into a list for ToolbarFontIndex. An index of -1, which happens
    // only when the box is empty, leaves the selection unchanged.
    QStringList items;
    items.reserve(ComboFont1->count());
    for (int i = 0; i < ComboFont1->count(); ++i) items.append(ComboFont1->itemText(i));
    const int index = ToolbarFontIndex(items, wanted);
    if (index >= 0) ComboFont1->setCurrentIndex(index);
}

void FontSpanCommands::Span1Click(Sender sender)
{
    QString open;
    if (sender == Sender::ToolButtonFont1) {
        // The boxes are used exactly as shown: size "12" becomes "12px", and the empty last size
        // item becomes "font-size:px".
        open = ToolbarSpanTags(ComboFont1->currentText(), ComboBoxSize->currentText(), Color2HTML(colorValue())).open;
    } else {
        TFormDIV* d = TFormDIV::of(form_.context(), form_.editor());
        // The DIV dialog is cleared and set to type 1 before its modal run; its HtmlCode becomes
        // the opening tag.
        d->ClearAll();
        d->Typ = 1;
        d->InfoOnly = false;
        d->Sprache = form_.context().UiLanguage;
        d->exec();
        open = d->HtmlCode;
    }
    // A blank opening tag inserts nothing; the closing tag is always "</span>".
    if (open.trimmed().isEmpty()) return;
    wrapSelection(open, QStringLiteral("</span>"));
}

void FontSpanCommands::wrapSelection(const QString& open, const QString& close)
{
    // In the designer, only a text selection or no selection is wrapped, and other selection types
    // are ignored. A failed wrap shows an error prompt.
    if (form_.activeView() == 1) {
        DesignerEditing& designer = form_.designer();
        if (!designer.hasDocument()) return;
        const QString type = designer.selectionType();
        if (type != QLatin1String("Text") && type != QLatin1String("None")) return;
        if (!designer.WrapDesignerSelection(open, close))
            form_.prompts().show(form_.msg(MsgSelAcrossTables), QStringLiteral("Tavrino"), Prompts::Icon::Error);
        return;
    }
    SourceEditor* ed = form_.editor();
    ed->setSelText(open + ed->selText() + close);
}

void FontSpanCommands::Font3Click(Sender sender)
{
    if (form_.activeView() != 1) {
        // Only the menu command writes a font in the source; the boxes change nothing there.
        if (sender == Sender::Menu) editorFontPath();
        return;
    }
    DesignerEditing& designer = form_.designer();
    // The menu and the toolbar button send all three attributes; each box sends only its own.
    const bool all = sender == Sender::Menu || sender == Sender::ToolButtonFont1;
    if (all || sender == Sender::ComboFont1)
        designer.execCommand(QStringLiteral("FontName"), false, ComboFont1->currentText());
    if (all || sender == Sender::ComboBoxSize)
        designer.execCommand(QStringLiteral("FontSize"), false, FontSizeCommandValue(ComboBoxSize->currentIndex()));
    if (all || sender == Sender::ComboColor)
        // The page engine reads colours as CSS text; the code names the same colour
        // the box's display value stands for.
        designer.execCommand(QStringLiteral("ForeColor"), false, Color2HTML(colorValue()));
}

void FontSpanCommands::editorFontPath()
{
    TFormFrage* frage = TFormFrage::of(form_.context());
    frage->Language = form_.context().UiLanguage;
    if (frage->exec() == QDialog::Rejected) return;
    // Item 1 of the question dialog chooses a font tag; any other choice chooses a span.
    const bool fontTag = frage->RadioGroup1->itemIndex() == 1;

    QFont initial(ComboFont1->currentText());
    bool sizeOk = false;
    const int points = ComboBoxSize->currentText().toInt(&sizeOk);
    // A non-numeric size, such as the empty last item, leaves the initial font at its default
    // size.
    if (sizeOk && points > 0) initial.setPointSize(points);
    const std::optional<QFont> font = form_.prompts().chooseFont(initial);
    if (!font) return;
    // The font dialog has no colour of its own; the colour dialog follows it.
    const std::optional<QColor> color = form_.prompts().chooseColor(toQColor(colorValue()));
    if (!color) return;

    // If pointSize() is not positive, the rounded pointSizeF() is used; a 12-point choice yields
    // size="12" or font-size: 12px.
    const int size = font->pointSize() > 0 ? font->pointSize() : qRound(font->pointSizeF());
    const TagPair tags =
        FontDialogTags(fontTag, font->family(), QString::number(size), Color2HTML(fromQColor(*color)));
    SourceEditor* ed = form_.editor();
    ed->setSelText(tags.open + ed->selText() + tags.close);
}

void FontSpanCommands::boxChanged(Sender sender)
{
    // Outside the designer, in browse mode, or with no selected text, a pick only changes the
    // box's value for later commands.
    if (form_.activeView() != 1) return;
    DesignerEditing& designer = form_.designer();
    if (!designer.designMode()) return;
    if (designer.ReadDesignerSelection().trimmed().isEmpty()) return;
    Font3Click(sender);
}

void FontSpanCommands::ComboFont1Change() { boxChanged(Sender::ComboFont1); }
void FontSpanCommands::ComboBoxSizeChange() { boxChanged(Sender::ComboBoxSize); }
void FontSpanCommands::ComboColorChange() { boxChanged(Sender::ComboColor); }

void FontSpanCommands::comboColorActivated(int index)
{
    // The custom entry is recognised by its text and its missing data; inserted custom colours
    // carry data and their HTML code as text, so they never match.
    if (ComboColor->itemText(index) == CustomColorItem() && !ComboColor->itemData(index).isValid()) {
        const QVariant last = ComboColor->itemData(lastColorIndex_);
        // The colour dialog starts at the last real pick; a cancel puts the box back on that pick.
        const std::optional<QColor> chosen = form_.prompts().chooseColor(toQColor(last.isValid() ? last.toInt() : 0));
        if (!chosen) {
            ComboColor->setCurrentIndex(lastColorIndex_);
            return;
        }
        const int value = fromQColor(*chosen);
        // findData prevents duplicates: a colour already listed, whether a standard colour or an
        // earlier custom one, is selected instead of being added again.
        int found = ComboColor->findData(value);
        if (found < 0) {
            found = ComboColor->count() - 1;  // custom colours go before "Custom..."
            ComboColor->insertItem(found, colorIcon(*chosen), Color2HTML(value), value);
        }
        ComboColor->setCurrentIndex(found);
    }
    // Recorded after any insertion, so the index points at the chosen colour and not at
    // "Custom...".
    lastColorIndex_ = ComboColor->currentIndex();
    ComboColorChange();
}

// The object is parented to the form through QObject and is reached only through its connections.
void createFontSpanCommands(Workbench& f) { new FontSpanCommands(f); }
