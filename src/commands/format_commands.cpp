/*
 * Implements the text formatting commands: bold, italic, underline or strike, superscript and
 * subscript, alignment, lists, headings, indent and outdent, line break, non-breaking space,
 * horizontal rule and colour. Each command first checks browserView(). In the designer it sends a
 * named engine command or inserts HTML. In the source editor it wraps the selection in tags,
 * appends a snippet after it, or rewrites it through ListToggle or OutdentText. Check-style
 * toolbar buttons are unchecked again after use. The constructor connects each command to both its
 * menu item and its toolbar action.
 */
#include "commands/format_commands.h"

#include "workbench/controllers.h"
#include "workbench/workbench.h"
#include "workbench/source_editor.h"
#include "commands/format_text.h"
#include "designer/designer_text.h"
#include "workbench/color_choice_widget.h"
#include "dialogs/color_code.h"

void createFormatCommands(Workbench& f) { new FormatCommands(f); }

FormatCommands::FormatCommands(Workbench& f) : CommandsBase(f)
{
    using C = FormatCommands;
    form.connectAction(Act::BoldButton, this, &C::BoldButtonClick);
    form.connectAction(Act::bold1, this, &C::BoldButtonClick);
    form.connectAction(Act::ItalicButton, this, &C::ItalicButtonClick);
    form.connectAction(Act::italic1, this, &C::ItalicButtonClick);
    // Underline and strike share one handler, which tells them apart by the sender name string.
    auto underline = [this] { UnderlineButtonClick(QStringLiteral("UnderlineButton")); };
    auto strike = [this] { UnderlineButtonClick(QStringLiteral("ToolButton7")); };
    // connectTo skips actions the form does not have, and enables each action it finds before
    // connecting it.
    auto connectTo = [this](ActionId name, auto fn) {
        if (QAction* a = form.action(name)) {
            a->setEnabled(true);
            connect(a, &QAction::triggered, this, fn);
        }
    };
    connectTo(Act::UnderlineButton, underline);
    connectTo(Act::underline1, underline);
    connectTo(Act::ToolButton7, strike);
    form.connectAction(Act::ToolButtonSup1, this, &C::Sup1Click);
    form.connectAction(Act::Sup1, this, &C::Sup1Click);
    form.connectAction(Act::ToolButtonSub1, this, &C::Sub1Click);
    form.connectAction(Act::Sub1, this, &C::Sub1Click);
    // Tags 0 to 3 index the left, right, justify and center entries of AlignButtonClick's tables.
    connectTo(Act::LeftAlign, [this] { AlignButtonClick(0); });
    connectTo(Act::RightAlign, [this] { AlignButtonClick(1); });
    connectTo(Act::ButtonJustify, [this] { AlignButtonClick(2); });
    connectTo(Act::CenterAlign, [this] { AlignButtonClick(3); });
    for (ActionId name : {Act::BulletsButton, Act::bulletlist1, Act::ToolButton4, Act::OrderedList1}) {
        // The action's name is captured as the sender so that BulletsButtonClick can tell ordered
        // lists from unordered ones.
        const QString sender = name.text();
        connectTo(name, [this, sender] { BulletsButtonClick(sender); });
    }
    form.connectAction(Act::h1, this, &C::N110Click);
    form.connectAction(Act::h2, this, &C::N28Click);
    form.connectAction(Act::h3, this, &C::N31Click);
    form.connectAction(Act::h4, this, &C::N41Click);
    form.connectAction(Act::h5, this, &C::h51Click);
    form.connectAction(Act::h6, this, &C::h61Click);
    form.connectAction(Act::ToolButtonIndent, this, &C::ToolButtonIndentClick);
    form.connectAction(Act::ToolButton14, this, &C::ToolButton14Click);
    form.connectAction(Act::ToolButtonBR, this, &C::Linebreak1Click);
    form.connectAction(Act::Linebreak1, this, &C::Linebreak1Click);
    form.connectAction(Act::ToolButtonLine1, this, &C::ToolButtonLine1Click);
    form.connectAction(Act::Horizontalline1, this, &C::Horizontalline1Click);
    form.connectAction(Act::Color1, this, &C::Color1Click);
    form.connectAction(Act::ToolButtonColor1, this, &C::Color1Click);
}

void FormatCommands::wrap(const QString& open, const QString& close)
{
    // Example: the selection "word" becomes "<b>word</b>".
    replaceSelection(open + editor().selText() + close);
}

// The selection is kept, and the snippet is placed after it.
void FormatCommands::append(const QString& snippet) { replaceSelection(editor().selText() + snippet); }

void FormatCommands::release(ActionId button)
{
    // Check-style buttons never stay pressed: the toolbar does not show the caret's format.
    if (QAction* a = form.action(button)) a->setChecked(false);
}

void FormatCommands::insertInDesigner(const QString& html)
{
    // A failed insert shows the error prompt about a selection spanning rows.
    if (!form.designer().InsertDesignerHtml(html)) showMsg(MsgSelAcrossRows, Prompts::Icon::Error);
}

void FormatCommands::BoldButtonClick()
{
    if (browserView())
        form.designer().execCommand(QStringLiteral("Bold"));
    else
        wrap(QStringLiteral("<b>"), QStringLiteral("</b>"));
    // Only the toolbar button is unchecked; the menu item bold1 is not touched.
    release(Act::BoldButton);
}

void FormatCommands::ItalicButtonClick()
{
    if (browserView())
        form.designer().execCommand(QStringLiteral("Italic"));
    else
        wrap(QStringLiteral("<i>"), QStringLiteral("</i>"));
    release(Act::ItalicButton);
}

void FormatCommands::UnderlineButtonClick(const QString& sender)
{
    // "ToolButton7" means strike-through; any other sender means underline.
    const bool strike = sender == QLatin1String("ToolButton7");
    if (browserView())
        form.designer().execCommand(strike ? QStringLiteral("StrikeThrough") : QStringLiteral("Underline"));
    else if (strike)
        wrap(QStringLiteral("<strike>"), QStringLiteral("</strike>"));
    else
        wrap(QStringLiteral("<u>"), QStringLiteral("</u>"));
    release(Act::UnderlineButton);
}

void FormatCommands::Sup1Click()
{
    if (browserView())
        form.designer().execCommand(QStringLiteral("Superscript"));
    else
        wrap(QStringLiteral("<sup>"), QStringLiteral("</sup>"));
}

void FormatCommands::Sub1Click()
{
    if (browserView())
        form.designer().execCommand(QStringLiteral("Subscript"));
    else
        wrap(QStringLiteral("<sub>"), QStringLiteral("</sub>"));
}

void FormatCommands::AlignButtonClick(int tag)
{
    static const char* const kAlign[] = {"left", "right", "justify", "center"};
    static const char* const kEngine[] = {"JustifyLeft", "JustifyRight", "JustifyFull", "JustifyCenter"};
    // Any tag outside 0 to 2 falls to center; for example, 7 gives "JustifyCenter" or
    // align="center".
    const int i = (tag >= 0 && tag <= 2) ? tag : 3;
    if (browserView())
        form.designer().execCommand(QString::fromLatin1(kEngine[i]));
    else
        wrap(QStringLiteral("<div align=\"%1\">").arg(QLatin1String(kAlign[i])), QStringLiteral("</div>"));
    // All four alignment buttons are unchecked, whichever one was used.
    for (ActionId b : {Act::LeftAlign, Act::CenterAlign, Act::ButtonJustify, Act::RightAlign}) release(b);
}

void FormatCommands::BulletsButtonClick(const QString& sender)
{
    // Unchecked first, so the button is released even when the designer has no document.
    release(Act::BulletsButton);
    const bool ordered = sender == QLatin1String("ToolButton4") || sender == QLatin1String("OrderedList1");
    if (browserView()) {
        if (!form.designer().hasDocument()) return;
        form.designer().execCommand(ordered ? QStringLiteral("InsertOrderedList")
                                            : QStringLiteral("InsertUnorderedList"));
        return;
    }
    // ListToggle rewrites the selected text into or out of a list, using the document's line
    // ending.
    replaceSelection(ListToggle(editor().selText(), ordered, eol()));
}

void FormatCommands::heading(int level)
{
    // Example: level 3 gives "<h3>" and "</h3>".
    const QString open = QStringLiteral("<h%1>").arg(level);
    const QString close = QStringLiteral("</h%1>").arg(level);
    if (browserView()) {
        DesignerEditing& designer = form.designer();
        if (!designer.WrapDesignerSelection(open, close)) {
            showMsg(MsgSelAcrossRows, Prompts::Icon::Error);
            return;
        }
        // The heading is saved at once, but only into the page's own file: a page browsed
        // to is not the document.
        if (!form.document().fileName().isEmpty() && designer::samePath(designer.locationName(), form.document().fileName()))
            form.document().save();
        return;
    }
    wrap(open, close);
}

void FormatCommands::N110Click() { heading(1); }
void FormatCommands::N28Click() { heading(2); }
void FormatCommands::N31Click() { heading(3); }
void FormatCommands::N41Click() { heading(4); }
void FormatCommands::h51Click() { heading(5); }
void FormatCommands::h61Click() { heading(6); }

void FormatCommands::ToolButtonIndentClick()
{
    if (browserView())
        form.designer().execCommand(QStringLiteral("Indent"));
    else
        wrap(QStringLiteral("<p style=\"text-align:left; margin-left:50px\">"), QStringLiteral("</p>"));
}

void FormatCommands::ToolButton14Click()
{
    if (browserView()) {
        form.designer().execCommand(QStringLiteral("Outdent"));
        return;
    }
    // An empty result from OutdentText leaves the selection unchanged.
    if (const auto result = OutdentText(editor().selText())) replaceSelection(*result);
}

void FormatCommands::Linebreak1Click()
{
    if (browserView())
        insertInDesigner(QStringLiteral("<br />"));
    else
        append(QStringLiteral("<br />"));
}

void FormatCommands::ToolButtonLine1Click()
{
    if (browserView()) {
        // In the designer, both the space here and the rule below need design mode; otherwise
        // nothing happens.
        if (form.designer().designMode()) insertInDesigner(QStringLiteral("&nbsp;"));
        return;
    }
    append(QStringLiteral("&nbsp;"));
}

void FormatCommands::Horizontalline1Click()
{
    if (browserView()) {
        if (form.designer().designMode()) form.designer().execCommand(QStringLiteral("InsertHorizontalRule"));
        return;
    }
    append(QStringLiteral("<br><hr style=\"width:300px; color:gray; background-color:gray; height:2px; "
                          "text-align:center; border:1px\" />"));
}

void FormatCommands::Color1Click()
{
    // The dialog starts at the previous pick. A cancel or an invalid colour changes nothing,
    // including lastColor_.
    const std::optional<QColor> chosen = form.prompts().chooseColor(lastColor_);
    if (!chosen || !chosen->isValid()) return;
    lastColor_ = *chosen;
    // The selection is replaced by the bare HTML colour code, not by a tag.
    replaceSelection(Color2HTML(fromQColor(*chosen)));
}
