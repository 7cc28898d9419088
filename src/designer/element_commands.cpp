// The table commands in both views and the element commands of the Browser view.
#include "designer/element_commands.h"

#include "app/main_form.h"
#include "app/source_editor.h"
#include "commands/tag_text.h"
#include "designer/design_session.h"
#include "designer/designer.h"
#include "designer/engine.h"
#include "designer/table_dialogs.h"
#include "designer/view_switch.h"

namespace {

const QString kCaption = QStringLiteral("Tavrino");

bool isTablePart(const QString& tag)
{
    return tag == QLatin1String("TABLE") || tag == QLatin1String("TR") || tag == QLatin1String("TD");
}

}  // namespace

ElementCommands::ElementCommands(Designer& designer)
    : QObject(&designer), d_(designer), form(designer.form()), session_(designer.session())
{
    const std::pair<const char*, void (ElementCommands::*)()> handlers[] = {
        {"ToolButton8", &ElementCommands::ToolButton8Click},
        {"ToolButton11", &ElementCommands::ToolButton11Click},
        {"ToolButton12", &ElementCommands::ToolButton12Click},
        {"ToolButton19", &ElementCommands::ToolButton19Click},
        {"ToolButtonDelTable", &ElementCommands::ToolButtonDelTableClick},
        {"ToolButtonInsRow", &ElementCommands::InsertRow1Click},
        {"InsertRow1", &ElementCommands::InsertRow1Click},
        {"ToolButtonDelRow", &ElementCommands::ToolButtonDelRowClick},
        {"ToolButtonInsTD", &ElementCommands::InsertColumn1Click},
        {"InsertColumn1", &ElementCommands::InsertColumn1Click},
        {"ToolButtonDelTD", &ElementCommands::ToolButtonDelTDClick},
        {"ToolButtonMerge", &ElementCommands::ToolButtonMergeClick},
        {"Mergecells1", &ElementCommands::ToolButtonMergeClick},
        {"ToolButtonSplit", &ElementCommands::ToolButtonSplitClick},
        {"Splitcell1", &ElementCommands::ToolButtonSplitClick},
        {"ButtonColMerge", &ElementCommands::ButtonColMergeClick},
        {"Extendedmerge1", &ElementCommands::ButtonColMergeClick},
        {"ButtonColSplit", &ElementCommands::ButtonColSplitClick},
        {"Spaltensplitten1", &ElementCommands::ButtonColSplitClick},
        // The Editor view's side of removing formatting is the analysis commands'.
        {"RemoveFormat1", &ElementCommands::RemoveFormatClick},
        {"ToolButtonFormat", &ElementCommands::RemoveFormatClick},
    };
    for (const auto& [name, handler] : handlers) form.connectAction(QLatin1String(name), this, handler);
}

void ElementCommands::message(int key, int icon)
{
    form.prompts().message(form.msg(key), kCaption, static_cast<Prompts::Icon>(icon), Prompts::Buttons::Ok);
}

TFormInsTR& ElementCommands::rowQuestion()
{
    AppContext& context = form.context();
    TFormInsTR& d = context.dialog<TFormInsTR>([&context] {
        auto* d = new TFormInsTR(context.dialogParent());
        connect(d, &TFormInsTR::helpRequested, &context, &AppContext::showHelpTopic);
        return d;
    });
    d.Sprache = context.UiLanguage;
    return d;
}

TFormSelTd& ElementCommands::cellQuestion()
{
    AppContext& context = form.context();
    TFormSelTd& d = context.dialog<TFormSelTd>([&context] {
        auto* d = new TFormSelTd(context.dialogParent());
        connect(d, &TFormSelTd::helpRequested, &context, &AppContext::showHelpTopic);
        return d;
    });
    d.Sprache = context.UiLanguage;
    return d;
}

// ---- Handlers ---------------------------------------------------------------------------

void ElementCommands::ToolButton8Click()
{
    if (form.activeView() == 0)
        selectInSource(QStringLiteral("<td"), QStringLiteral("</td>"));
    else
        elementCommand(Command::Select, QStringLiteral("TD"), true);
}

void ElementCommands::ToolButton11Click()
{
    if (form.activeView() == 0)
        selectInSource(QStringLiteral("<tr"), QStringLiteral("</tr>"));
    else
        elementCommand(Command::Select, QStringLiteral("TR"));
}

void ElementCommands::ToolButton12Click()
{
    if (form.activeView() == 0)
        selectInSource(QStringLiteral("<table"), QStringLiteral("</table>"));
    else
        elementCommand(Command::Select, QStringLiteral("TABLE"), true);
}

void ElementCommands::ToolButton19Click()
{
    if (form.activeView() == 0)
        selectInSource(QStringLiteral("<form"), QStringLiteral("</form>"));
    else
        elementCommand(Command::Select, QStringLiteral("FORM"));
}

void ElementCommands::ToolButtonDelTableClick()
{
    if (form.activeView() == 0)
        deleteInSource(QStringLiteral("<table"), QStringLiteral("</table>"));
    else
        elementCommand(Command::Delete, QStringLiteral("TABLE"));
}

void ElementCommands::ToolButtonDelRowClick()
{
    if (form.activeView() == 0)
        deleteInSource(QStringLiteral("<tr"), QStringLiteral("</tr>"));
    else
        elementCommand(Command::Delete, QStringLiteral("TR"));
}

void ElementCommands::ToolButtonDelTDClick()
{
    if (form.activeView() == 0)
        deleteInSource(QStringLiteral("<td"), QStringLiteral("</td>"));
    else
        elementCommand(Command::Delete, QStringLiteral("TD"));
}

void ElementCommands::InsertRow1Click()
{
    if (form.activeView() == 0)
        insertInSource(designer::TablePart::Row);
    else
        elementCommand(Command::InsertRow, QStringLiteral("TR"));
}

void ElementCommands::InsertColumn1Click()
{
    if (form.activeView() == 0)
        insertInSource(designer::TablePart::Cell);
    else
        elementCommand(Command::InsertCell, QStringLiteral("TD"));
}

void ElementCommands::ToolButtonMergeClick()
{
    if (form.activeView() == 0)
        mergeInSource();
    else
        tableOperation(&EngineElements::mergeCells, MsgTdNotFound2);
}

void ElementCommands::ToolButtonSplitClick()
{
    if (form.activeView() == 0)
        splitInSource();
    else
        elementCommand(Command::Split, QStringLiteral("TD"));
}

void ElementCommands::ButtonColMergeClick()
{
    if (form.activeView() == 0)
        message(MsgEnableDesignMode, int(Prompts::Icon::Information));
    else
        tableOperation(&EngineElements::mergeWithCellBelow, MsgTdNotFound);
}

void ElementCommands::ButtonColSplitClick()
{
    if (form.activeView() == 0)
        message(MsgEnableDesignMode, int(Prompts::Icon::Information));
    else
        tableOperation(&EngineElements::splitIntoTwoRows, MsgTdNotFound);
}

void ElementCommands::RemoveFormatClick()
{
    if (form.activeView() != 1 || !session_.designFlag()) return;
    session_.removeFormattingMode = true;
    for (const char* name : {"RemoveFormat", "UnBookmark", "Unlink"}) d_.execCommand(QLatin1String(name), false, 0);
    DesignerElementCommand(Command::Select, QStringLiteral("H1"));
    form.SaveDocument();
    session_.removeFormattingMode = false;
}

// ---- Editor view ---------------------------------------------------------------------------

bool ElementCommands::selectInSource(const QString& openTag, const QString& closeTag)
{
    session_.cellSelected = false;
    session_.rowOrTableSelected = false;
    SourceEditor* editor = form.editor();
    const std::optional<designer::SourceRange> range =
        designer::SelectEnclosingInSource(editor->text(), editor->selStart(), openTag, closeTag);
    if (!range) {
        message(MsgCursorIntoTable, int(Prompts::Icon::None));
        return false;
    }
    editor->setSelection(range->start, range->length);
    if (openTag == QLatin1String("<td")) session_.cellSelected = true;
    if (openTag == QLatin1String("<tr") || openTag == QLatin1String("<table")) session_.rowOrTableSelected = true;
    return true;
}

void ElementCommands::deleteInSource(const QString& openTag, const QString& closeTag)
{
    selectInSource(openTag, closeTag);
    const bool selected = openTag == QLatin1String("<td") ? session_.cellSelected : session_.rowOrTableSelected;
    if (!selected) return;
    if (form.prompts().message(form.msg(MsgDeleteQuery), kCaption, Prompts::Icon::Confirmation,
                               Prompts::Buttons::YesNo) != Prompts::Answer::Yes)
        return;
    form.editor()->setSelText(QString());
}

void ElementCommands::insertInSource(designer::TablePart part)
{
    bool after = false;
    if (part == designer::TablePart::Cell) {
        TFormSelTd& d = cellQuestion();
        if (d.exec() != QDialog::Accepted) return;
        after = d.Position > 0;
    } else {
        TFormInsTR& d = rowQuestion();
        d.exec();
        if (d.Vor < 0) return;
        after = d.Vor > 0;
    }
    SourceEditor* editor = form.editor();
    const designer::SourceEdit edit =
        designer::InsertTablePartInSource(editor->text(), editor->selStart(), editor->selLength(), part, after);
    SourceEditor::UndoGroup group(*editor);
    editor->setSelection(edit.replace.start, edit.replace.length);
    editor->setSelText(edit.text);
    editor->setSelection(edit.select.start, edit.select.length);
}

void ElementCommands::mergeInSource()
{
    SourceEditor* editor = form.editor();
    const int caret = editor->selStart();
    const designer::MergeResult merged = designer::MergeCellsInSource(editor->selText());
    if (merged.error) {
        if (merged.errorShown) message(*merged.error, int(Prompts::Icon::Error));
        return;
    }
    if (merged.text.isEmpty()) return;
    if (caret > 0) editor->setSelText(merged.text);
    // The merged cells go to the file at once, the way every save goes; an untitled
    // document has no file yet and stays modified.
    if (d_.views().documentHasFile()) form.SaveDocument();
}

void ElementCommands::splitInSource()
{
    SourceEditor* editor = form.editor();
    const std::optional<designer::SplitResult> split = designer::SplitCellInSource(editor->selText());
    if (!split) {
        message(MsgNoTdSelected, int(Prompts::Icon::Error));
        return;
    }
    {
        SourceEditor::UndoGroup group(*editor);
        editor->setSelText(split->text);
    }
    if (split->caretBack > 0) editor->setCaretPosition(std::max(0, editor->selStart() - split->caretBack));
    insertInSource(designer::TablePart::Cell);
}

// ---- Browser view --------------------------------------------------------------------------

void ElementCommands::elementCommand(Command command, const QString& tag, bool saysNichtGefunden)
{
    // Only a search that ran and found nothing is reported.
    if (run(command, tag) != Result::NotFound) return;
    form.prompts().message(tag + (saysNichtGefunden ? QStringLiteral(" nicht gefunden") : form.msg(MsgNotFound)),
                           kCaption, Prompts::Icon::None, Prompts::Buttons::Ok);
}

bool ElementCommands::DesignerElementCommand(Command command, const QString& tag)
{
    return run(command, tag) == Result::Found;
}

ElementCommands::Result ElementCommands::run(Command command, const QString& tag)
{
    designer::SelectionMemory& memory = session_.selectionMemory();
    memory.controlHtml.clear();
    if (!d_.hasPage()) return Result::Ended;
    EngineElements elements(d_.engine());

    if (form.editor()->text().contains(QLatin1String("<frameset"), Qt::CaseInsensitive)) {
        const std::optional<ElementHandle> active = elements.activeElement();
        const QString activeTag = active ? active->tag : QString();
        if (!activeTag.isEmpty() && activeTag != QLatin1String("BODY") && activeTag != QLatin1String("HTML")) {
            session_.lastFoundElement = FlattenWhitespace(elements.text(*active, QStringLiteral("outerHTML")).value_or(QString()));
        } else {
            form.prompts().message(isEnglish(form.context().UiLanguage) ? QStringLiteral("No selection")
                                                                        : QStringLiteral("Nichst markiert"),
                                   kCaption, Prompts::Icon::Warning, Prompts::Buttons::Ok);
        }
        return Result::Ended;
    }

    if (session_.removeFormattingMode) {
        elements.stripFormattingAtSelection();
        return Result::Ended;
    }

    const std::optional<EngineElements::Found> found = elements.findAroundSelection(tag);
    const bool control = found && found->type == QLatin1String("Control");
    if (!found) {
        // A control selection that fails says so; a text selection ends silently.
        const std::optional<EngineElements::Selection> selection = elements.selection();
        if (selection && selection->type == QLatin1String("Control"))
            message(MsgInvalidSelection, int(Prompts::Icon::Error));
        return Result::Ended;
    }
    if (!control) session_.cellSelected = false;
    if (found->element.isNull()) return Result::NotFound;

    const ElementHandle& element = found->element;
    const QString clipboardBefore = session_.elementClipboard;
    session_.lastFoundElement = found->outerHtml;
    if (!control) {
        if (element.tag == QLatin1String("TD")) session_.cellSelected = true;
        memory.controlHtml = found->text;
    }

    switch (command) {
    case Command::Select:
    case Command::BlockRemoval:
    case Command::Properties:
        break;
    case Command::Delete:
        if (!elements.remove(element) && control) message(MsgInvalidSelection, int(Prompts::Icon::Error));
        break;
    case Command::InsertRow:
        if (control || !offerElementClipboard(element, QStringLiteral("<tr"), clipboardBefore))
            insertRowOnPage(element);
        break;
    case Command::InsertCell:
        if (control || !offerElementClipboard(element, QStringLiteral("<td"), clipboardBefore))
            insertCellOnPage(element);
        break;
    case Command::Split:
        sayOutcome(elements.splitCell(element), MsgTdNotFound);
        break;
    }
    // A table, row or cell found through a text selection is what the clipboard holds
    // now: as it was before the command acted on it.
    if (!control && isTablePart(element.tag)) session_.elementClipboard = found->outerHtml;
    return Result::Found;
}

bool ElementCommands::offerElementClipboard(const ElementHandle& element, const QString& clipboardTag,
                                            const QString& before)
{
    const QString clip = before.trimmed();
    if (clip.isEmpty() || !clip.left(3).toLower().startsWith(clipboardTag)) return false;
    if (form.prompts().message(form.msg(MsgInsertClipboardElement), kCaption, Prompts::Icon::Confirmation,
                               Prompts::Buttons::YesNo) != Prompts::Answer::Yes)
        return false;
    bool after = false;
    if (clipboardTag == QLatin1String("<tr")) {
        TFormInsTR& d = rowQuestion();
        d.exec();
        if (d.Abbruch) return true;
        after = d.Vor >= 1;
    } else {
        TFormSelTd& d = cellQuestion();
        if (d.exec() != QDialog::Accepted) return true;
        after = d.Position >= 1;
    }
    // The clipboard's element goes in by way of the source, which the page is loaded from again.
    const QString kept = session_.elementClipboard;
    session_.elementClipboard = before;
    session_.InsertBesideElement(element, after);
    session_.elementClipboard = kept;
    return true;
}

void ElementCommands::insertRowOnPage(const ElementHandle& row)
{
    if (row.tag != QLatin1String("TR")) return;
    EngineElements elements(d_.engine());
    const std::optional<ElementHandle> table = elements.enclosing(row, QStringLiteral("TABLE"));
    if (!table) return;
    if (table->isNull()) {
        message(MsgTableNotFound, int(Prompts::Icon::Warning));
        return;
    }
    TFormInsTR& d = rowQuestion();
    d.exec();
    if (d.Abbruch) return;
    // Closed by its close box: the row goes to the end of the table.
    sayOutcome(elements.insertRowBeside(row, d.Vor), MsgTdNotFound);
}

void ElementCommands::insertCellOnPage(const ElementHandle& cell)
{
    TFormSelTd& d = cellQuestion();
    if (d.exec() != QDialog::Accepted) return;
    if (cell.tag != QLatin1String("TD")) {
        message(MsgInvalidSelection, int(Prompts::Icon::Error));
        return;
    }
    sayOutcome(EngineElements(d_.engine()).insertCellBeside(cell, d.Position), MsgTdNotFound);
}

void ElementCommands::tableOperation(EngineElements::TableOutcome (EngineElements::*operation)(), int noCellMessage)
{
    if (!d_.hasPage()) return;
    EngineElements elements(d_.engine());
    const std::optional<EngineElements::Selection> selection = elements.selection();
    if (!selection) {
        message(MsgInvalidSelection, int(Prompts::Icon::Error));
        return;
    }
    if (selection->type == QLatin1String("Control")) return;
    sayOutcome((elements.*operation)(), noCellMessage);
}

void ElementCommands::sayOutcome(EngineElements::TableOutcome outcome, int noCellMessage)
{
    using Outcome = EngineElements::TableOutcome;
    switch (outcome) {
    case Outcome::Done:
    case Outcome::Nothing:
        return;
    case Outcome::NoTable:
        message(MsgTableNotFound, int(Prompts::Icon::Warning));
        return;
    case Outcome::NoRow:
        message(MsgTrNotFound, int(Prompts::Icon::Warning));
        return;
    case Outcome::NoCell:
        message(noCellMessage, int(Prompts::Icon::Information));
        return;
    case Outcome::NotACell:
    case Outcome::Failed:
        message(MsgInvalidSelection, int(Prompts::Icon::Error));
        return;
    case Outcome::AcrossRows:
        message(MsgSelAcrossRows, int(Prompts::Icon::Error));
        return;
    case Outcome::TooFewCells:
        message(MsgSelectTwoCells, int(Prompts::Icon::Error));
        return;
    }
}
