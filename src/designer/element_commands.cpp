// The table commands in both views and the element commands of the Browser view.
#include "designer/element_commands.h"

#include <QListWidget>
#include <QPushButton>

#include <functional>
#include <vector>

#include "workbench/workbench.h"
#include "workbench/source_editor.h"
#include "commands/tag_text.h"
#include "designer/design_session.h"
#include "designer/designer_core.h"
#include "designer/element_access.h"
#include "designer/element_select_dialog.h"
#include "designer/engine.h"
#include "designer/property_edit.h"
#include "designer/table_dialogs.h"
#include "designer/view_switch.h"

namespace {

// Title of every message box this file opens with its own buttons.
const QString kCaption = QStringLiteral("Tavrino");

// A command's actions and what it does in each view.
struct Both {
    // Several actions may share one pair of handlers, such as a toolbar button and its menu entry.
    std::vector<ActionId> names;
    std::function<void()> inEditor;
    std::function<void()> onPage;
};

// Only the exact upper-case names match; decides whether a found element replaces the element
// clipboard at the end of run.
bool isTablePart(const QString& tag)
{
    return tag == QLatin1String("TABLE") || tag == QLatin1String("TR") || tag == QLatin1String("TD");
}

}  // namespace

ElementCommands::ElementCommands(DesignerCore& core, DesignSession& session, ViewSwitch& views)
    : QObject(&core), core_(core), form(core.form()), session_(session), views_(views)
{
    // Each command by the view it is given in: the source text in the Editor view, the
    // page's elements in the Browser view. A command that changes the page needs design
    // mode there: only the Designer's changes come back into the source, so a change to
    // the browsed page would be shown and then silently not kept.
    const auto inBothViews = [this](const std::vector<ActionId>& names, std::function<void()> inEditor,
                                    std::function<void()> onPage) {
        // Each action gets its own connection holding copies of both handlers.
        for (ActionId name : names) {
            form.connectAction(name, this, [this, inEditor, onPage] {
                // The view is read when the action fires, not when it is connected, so one
                // connection serves both views.
                if (form.activeView() == 0)
                    inEditor();
                else
                    onPage();
            });
        }
    };
    // The flag is passed to elementCommand and chooses the fixed " nicht gefunden" suffix over the
    // translated not-found message; TD and TABLE use it.
    const auto selects = [this](ActionId name, const char* openTag, const char* closeTag, const char* tag,
                                bool nichtGefunden) {
        return Both{{name},
                    [=, this] { selectInSource(QLatin1String(openTag), QLatin1String(closeTag)); },
                    [=, this] { elementCommand(Command::Select, QLatin1String(tag), nichtGefunden); }};
    };
    const auto wantsDesigner = [this] { core_.say(MsgEnableDesignMode, Prompts::Icon::Information); };
    // Design mode is checked when the command runs; without it the user is only told to switch it
    // on.
    const auto inDesigner = [this, wantsDesigner](std::function<void()> change) {
        return [this, wantsDesigner, change] {
            if (session_.designFlag())
                change();
            else
                wantsDesigner();
        };
    };
    // The source side asks for confirmation before deleting; the page side runs only in design
    // mode.
    const auto deletes = [this, inDesigner](ActionId name, const char* openTag, const char* closeTag, const char* tag) {
        return Both{{name},
                    [=, this] { deleteInSource(QLatin1String(openTag), QLatin1String(closeTag)); },
                    inDesigner([=, this] { elementCommand(Command::Delete, QLatin1String(tag)); })};
    };
    // Selecting changes nothing, so those page handlers are not wrapped in inDesigner. The two
    // column commands have no source form: in the Editor view they only ask for design mode.
    const Both commands[] = {
        selects(Act::ToolButton8, "<td", "</td>", "TD", true),
        selects(Act::ToolButton11, "<tr", "</tr>", "TR", false),
        selects(Act::ToolButton12, "<table", "</table>", "TABLE", true),
        selects(Act::ToolButton19, "<form", "</form>", "FORM", false),
        deletes(Act::ToolButtonDelTable, "<table", "</table>", "TABLE"),
        deletes(Act::ToolButtonDelRow, "<tr", "</tr>", "TR"),
        deletes(Act::ToolButtonDelTD, "<td", "</td>", "TD"),
        {{Act::ToolButtonInsRow, Act::InsertRow1},
         [this] { insertInSource(designer::TablePart::Row); },
         inDesigner([this] { elementCommand(Command::InsertRow, QStringLiteral("TR")); })},
        {{Act::ToolButtonInsTD, Act::InsertColumn1},
         [this] { insertInSource(designer::TablePart::Cell); },
         inDesigner([this] { elementCommand(Command::InsertCell, QStringLiteral("TD")); })},
        {{Act::ToolButtonMerge, Act::Mergecells1},
         [this] { mergeInSource(); },
         inDesigner([this] { tableOperation(&EngineElements::mergeCells, MsgTdNotFound2); })},
        {{Act::ToolButtonSplit, Act::Splitcell1},
         [this] { splitInSource(); },
         inDesigner([this] { elementCommand(Command::Split, QStringLiteral("TD")); })},
        {{Act::ButtonColMerge, Act::Extendedmerge1},
         wantsDesigner,
         inDesigner([this] { tableOperation(&EngineElements::mergeWithCellBelow, MsgTdNotFound); })},
        {{Act::ButtonColSplit, Act::Spaltensplitten1},
         wantsDesigner,
         inDesigner([this] { tableOperation(&EngineElements::splitIntoTwoRows, MsgTdNotFound); })},
    };
    for (const Both& c : commands) inBothViews(c.names, c.inEditor, c.onPage);
    // Both property actions share one handler, and it works the same in either view.
    form.connectAction(Act::ToolButtonProperty, this, &ElementCommands::ToolButtonPropertyClick);
    form.connectAction(Act::Showproperties1, this, &ElementCommands::ToolButtonPropertyClick);
    form.connectAction(Act::ToolButtonNoDiv, this, &ElementCommands::ToolButtonNoDivClick);
    form.connectAction(Act::ToolButton20, this, &ElementCommands::ToolButton20Click);
    // The Editor view's side of removing formatting is the analysis commands'.
    form.connectAction(Act::RemoveFormat1, this, &ElementCommands::RemoveFormatClick);
    form.connectAction(Act::ToolButtonFormat, this, &ElementCommands::RemoveFormatClick);
}

// The element chooser and the questions where a row or cell goes: one each, in the
// current language.
template <typename D>
D& ElementCommands::dialog()
{
    // The help connection is made inside the factory, so it comes with the dialog's creation and
    // is not added again when the dialog is reused.
    AppContext& context = form.context();
    D& d = context.dialog<D>([&context] {
        auto* d = new D(context.dialogParent());
        connect(d, &D::helpRequested, &context, &AppContext::showHelpTopic);
        return d;
    });
    // Set on every call, so a dialog kept from earlier follows a change of the interface language.
    d.Sprache = context.UiLanguage;
    return d;
}

// ---- Handlers ---------------------------------------------------------------------------

void ElementCommands::RemoveFormatClick()
{
    // Acts only in the Browser view with design mode on; everywhere else the command does nothing.
    if (form.activeView() != 1 || !session_.designFlag()) return;
    // Makes run strip formatting at the selection instead of searching, so the tag passed below
    // does not matter.
    session_.removeFormattingMode = true;
    for (const char* name : {"RemoveFormat", "UnBookmark", "Unlink"}) {
        // The page is checked before each of the three engine commands.
        if (core_.hasPage()) core_.engine().execCommand(QLatin1String(name), false, 0);
    }
    // run returns before searching because the flag is set; in a source containing a frameset,
    // run's frameset branch comes first and nothing is stripped there.
    DesignerElementCommand(Command::Select, QStringLiteral("H1"));
    form.document().save();
    // Cleared after saving, so no later element command strips formatting.
    session_.removeFormattingMode = false;
}

// ---- Element and page properties, block removal --------------------------------------------

void ElementCommands::ToolButtonPropertyClick()
{
    if (!core_.hasPage()) return;
    // The property dialogs write into the page: only the Designer's page comes back.
    if (!session_.designFlag()) {
        core_.say(MsgEnableDesignMode, Prompts::Icon::Information);
        return;
    }
    // Labels the chooser's button before the chain of elements is shown in it.
    dialog<TFormSelect>().BitBtn2->setText(QStringLiteral("Property"));
    // The Properties command takes run's selection branch, which ignores the tag outside
    // framesets.
    DesignerElementCommand(Command::Properties, QStringLiteral("TABLE"));
    session_.cellSelected = false;
}

void ElementCommands::ShowElementProperties(const ElementHandle& element, const QString& selectedText)
{
    // The body has no element dialog of its own: it gets the page properties instead.
    if (element.tag == QLatin1String("BODY")) {
        ToolButton20Click();
        return;
    }
    EngineElements elements(core_.engine());
    // The list ends at the kind of element found last (a table by default).
    QString stopTag = session_.lastFoundElement.mid(1, 2).toUpper().trimmed();
    if (stopTag.isEmpty() || stopTag == QLatin1String("TA")) stopTag = QStringLiteral("TABLE");
    // At most 10 elements, from the selected one outward to the stop tag; no chain at all is
    // reported as an error.
    const std::optional<QList<ElementHandle>> chain = elements.chain(element, stopTag, 10);
    if (!chain) {
        core_.say(MsgElementPropsError, Prompts::Icon::Warning);
        return;
    }
    TFormSelect& select = dialog<TFormSelect>();
    select.ListBox1->clear();
    for (const ElementHandle& h : *chain) select.ListBox1->addItem(u'<' + h.tag + u'>');
    select.exec();
    // An index outside the list, such as -1 when nothing was chosen, ends quietly.
    if (select.SelectIndex < 0 || select.SelectIndex >= chain->size()) return;
    const ElementHandle chosen = chain->at(select.SelectIndex);
    PropertyEnvironment environment{form.context(), form.editor()};
    EngineElementAccess access(elements, chosen);
    const PropertyEdit edit = editElementProperties(environment, chosen.tag, access, selectedText);
    if (edit.outcome == EditOutcome::Failed) {
        core_.say(MsgElementPropsError, Prompts::Icon::Warning);
        return;
    }
    // Saved only when the edit asks for it, not after every dialog.
    if (edit.saveDocument) form.document().save();
}

void ElementCommands::ToolButtonNoDivClick()
{
    if (!core_.hasPage() || !session_.designFlag()) return;
    // Offers the three block kinds whose wrapper can be removed while keeping the content.
    TFormSelect& select = dialog<TFormSelect>();
    select.ListBox1->clear();
    select.ListBox1->addItems({QStringLiteral("DIV"), QStringLiteral("SPAN"), QStringLiteral("P")});
    select.BitBtn2->setText(QStringLiteral("Delete"));
    const int result = select.exec();
    // The label is put back whatever the answer, since the same dialog is shared with the property
    // chooser.
    select.BitBtn2->setText(QStringLiteral("Show property"));
    if (result != QDialog::Accepted) return;
    // Accepted without a chosen item sends an empty tag on.
    const QString tag = select.SelectIndex >= 0 ? select.ListBox1->item(select.SelectIndex)->text() : QString();
    elementCommand(Command::BlockRemoval, tag);
}

void ElementCommands::ToolButton20Click()
{
    if (!core_.hasPage()) return;
    // A frameset source gets no page properties dialog; the element properties run instead, which
    // then take run's frameset branch and show the active element.
    if (form.editor()->text().contains(QLatin1String("<frameset"), Qt::CaseInsensitive)) {
        core_.say(MsgNotInFramesets, Prompts::Icon::Information);
        ToolButtonPropertyClick();
        return;
    }
    EngineElements elements(core_.engine());
    EnginePageAccess page(elements);
    PropertyEnvironment environment{form.context(), form.editor()};
    const PageEdit edit = editPageProperties(environment, page, session_.designFlag());
    // The window caption follows the title only when the dialog wrote one.
    if (edit.outcome == EditOutcome::Written && edit.title)
        form.views().setCaption(QStringLiteral("Tavrino [") + *edit.title + u']');
    if (edit.foundPosition >= 0) {
        // The find button: the style sheet's name selected in the source.
        if (form.activeView() == 1 && !views_.changeView(0)) return;
        form.editor()->setSelection(edit.foundPosition, edit.foundLength);
        form.editor()->setFocus();
    }
}

// ---- Editor view ---------------------------------------------------------------------------

bool ElementCommands::selectInSource(const QString& openTag, const QString& closeTag)
{
    // Both flags are cleared first, so a failed search leaves neither set for deleteInSource.
    session_.cellSelected = false;
    session_.rowOrTableSelected = false;
    SourceEditor* editor = form.editor();
    const std::optional<designer::SourceRange> range =
        designer::SelectEnclosingInSource(editor->text(), editor->selStart(), openTag, closeTag);
    if (!range) {
        core_.say(MsgCursorIntoTable, Prompts::Icon::None);
        return false;
    }
    editor->setSelection(range->start, range->length);
    // These flags are how deleteInSource learns whether the selection succeeded.
    if (openTag == QLatin1String("<td")) session_.cellSelected = true;
    if (openTag == QLatin1String("<tr") || openTag == QLatin1String("<table")) session_.rowOrTableSelected = true;
    return true;
}

void ElementCommands::deleteInSource(const QString& openTag, const QString& closeTag)
{
    selectInSource(openTag, closeTag);
    // A cell deletion checks the cell flag; a row or table deletion checks the other one.
    const bool selected = openTag == QLatin1String("<td") ? session_.cellSelected : session_.rowOrTableSelected;
    if (!selected) return;
    if (form.prompts().message(form.msg(MsgDeleteQuery), kCaption, Prompts::Icon::Confirmation,
                               Prompts::Buttons::YesNo) != Prompts::Answer::Yes)
        return;
    // Replacing the selection with nothing removes the element it covers.
    form.editor()->setSelText(QString());
}

void ElementCommands::insertInSource(designer::TablePart part)
{
    bool after = false;
    if (part == designer::TablePart::Cell) {
        TFormSelTd& d = dialog<TFormSelTd>();
        if (d.exec() != QDialog::Accepted) return;
        // Accepted with a positive Position puts the cell after the current one; zero puts it
        // before.
        after = d.Position > 0;
    } else {
        TFormInsTR& d = dialog<TFormInsTR>();
        d.exec();
        // A negative Vor cancels; a positive one puts the row after, zero before.
        if (d.Vor < 0) return;
        after = d.Vor > 0;
    }
    SourceEditor* editor = form.editor();
    // The edit names the range to replace, its new text and the range to select afterwards.
    const designer::SourceEdit edit =
        designer::InsertTablePartInSource(editor->text(), editor->selStart(), editor->selLength(), part, after);
    // The group lasts to the end of the method, so the replacement and the new selection undo as
    // one step.
    SourceEditor::UndoGroup group(*editor);
    editor->setSelection(edit.replace.start, edit.replace.length);
    editor->setSelText(edit.text);
    editor->setSelection(edit.select.start, edit.select.length);
}

void ElementCommands::mergeInSource()
{
    SourceEditor* editor = form.editor();
    const int caret = editor->selStart();
    // Works only on the selected text, which has to hold the cells to merge.
    const designer::MergeResult merged = designer::MergeCellsInSource(editor->selText());
    if (merged.error) {
        // Some errors are already known to the user and end quietly.
        if (merged.errorShown) core_.say(*merged.error, Prompts::Icon::Error);
        return;
    }
    if (merged.text.isEmpty()) return;
    // The merged text is written only when the selection starts after position 0.
    if (caret > 0) editor->setSelText(merged.text);
    // The merged cells go to the file at once, the way every save goes; an untitled
    // document has no file yet and stays modified.
    if (views_.documentHasFile()) form.document().save();
}

void ElementCommands::splitInSource()
{
    SourceEditor* editor = form.editor();
    const std::optional<designer::SplitResult> split = designer::SplitCellInSource(editor->selText());
    if (!split) {
        core_.say(MsgNoTdSelected, Prompts::Icon::Error);
        return;
    }
    {
        // Closed before the caret moves and the cell is inserted, so the split undoes as its own
        // step.
        SourceEditor::UndoGroup group(*editor);
        editor->setSelText(split->text);
    }
    // Moves the caret back into the split cell, never before the start of the text, so the
    // insertion below happens beside it.
    if (split->caretBack > 0) editor->setCaretPosition(std::max(0, editor->selStart() - split->caretBack));
    insertInSource(designer::TablePart::Cell);
}

// ---- Browser view --------------------------------------------------------------------------

void ElementCommands::elementCommand(Command command, const QString& tag, bool saysNichtGefunden)
{
    // Only a search that ran and found nothing is reported.
    if (run(command, tag) != Result::NotFound) return;
    // The message is the tag followed by the chosen suffix, e.g. "TD nicht gefunden".
    form.prompts().message(tag + (saysNichtGefunden ? QStringLiteral(" nicht gefunden") : form.msg(MsgNotFound)),
                           kCaption, Prompts::Icon::None, Prompts::Buttons::Ok);
}

bool ElementCommands::DesignerElementCommand(Command command, const QString& tag)
{
    // Ended and NotFound both count as failure here.
    return run(command, tag) == Result::Found;
}

ElementCommands::Result ElementCommands::run(Command command, const QString& tag)
{
    designer::SelectionMemory& memory = session_.selectionMemory();
    // Cleared on every run, even one that ends at once for want of a page.
    memory.controlHtml.clear();
    if (!core_.hasPage()) return Result::Ended;
    EngineElements elements(core_.engine());

    // In a frameset source the search is replaced by the focused element: every command records
    // it, but only Properties acts on it.
    if (form.editor()->text().contains(QLatin1String("<frameset"), Qt::CaseInsensitive)) {
        const std::optional<ElementHandle> active = elements.activeElement();
        const QString activeTag = active ? active->tag : QString();
        if (!activeTag.isEmpty() && activeTag != QLatin1String("BODY") && activeTag != QLatin1String("HTML")) {
            // Whitespace is flattened so the stored markup is on one line.
            session_.lastFoundElement = FlattenWhitespace(elements.text(*active, QStringLiteral("outerHTML")).value_or(QString()));
            if (command == Command::Properties) ShowElementProperties(*active, QString());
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
    if (command == Command::Properties) {
        // The innermost element: the chooser lists it and its ancestors.
        const std::optional<EngineElements::Selection> selection = elements.selection();
        if (!selection || selection->element.isNull()) {
            // A selection without an element is an error of the dialog; no selection at all is an
            // invalid selection.
            core_.say(selection ? MsgElementPropsError : MsgInvalidSelection, Prompts::Icon::Warning);
            return Result::Ended;
        }
        ShowElementProperties(selection->element, selection->text);
        return Result::Ended;
    }

    // Looks for an element of the given tag at or around the current selection.
    const std::optional<EngineElements::Found> found = elements.findAroundSelection(tag);
    const bool control = found && found->type == QLatin1String("Control");
    if (!found) {
        // A control selection that fails says so; a text selection ends silently.
        const std::optional<EngineElements::Selection> selection = elements.selection();
        if (selection && selection->type == QLatin1String("Control"))
            core_.say(MsgInvalidSelection, Prompts::Icon::Error);
        return Result::Ended;
    }
    if (!control) session_.cellSelected = false;
    // A search that ran and found nothing: the one result elementCommand reports.
    if (found->element.isNull()) return Result::NotFound;

    const ElementHandle& element = found->element;
    // Taken before the end of this method overwrites the clipboard, so offerElementClipboard sees
    // what was there before this command.
    const QString clipboardBefore = session_.elementClipboard;
    session_.lastFoundElement = found->outerHtml;
    if (!control) {
        if (element.tag == QLatin1String("TD")) session_.cellSelected = true;
        // Only a text selection records the found text for later caret placement; a control
        // selection leaves it cleared.
        memory.controlHtml = found->text;
    }

    // A table part or form the user selected is selected whole in the source later.
    if (command == Command::Select && !control) session_.elementSelected = true;

    switch (command) {
    case Command::Select:
    case Command::Properties:
        break;
    case Command::BlockRemoval:
        // Its content stays where it was, markup and all.
        if (!control) elements.unwrap(element);
        break;
    case Command::Delete:
        // A failed removal is reported only for a control selection.
        if (!elements.remove(element) && control) core_.say(MsgInvalidSelection, Prompts::Icon::Error);
        break;
    case Command::InsertRow:
        // A control selection inserts at once; a text selection first offers the clipboard's
        // element, and an empty row goes in only when that offer is not taken up.
        if (control || !offerElementClipboard(element, QStringLiteral("<tr"), clipboardBefore))
            insertRowOnPage(element);
        break;
    case Command::InsertCell:
        if (control || !offerElementClipboard(element, QStringLiteral("<td"), clipboardBefore))
            insertCellOnPage(element);
        break;
    case Command::Split:
        // A cell missing from the split is reported with the general cell message.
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
    // Compares the first three characters without case: "<TR><td>x</td></TR>" matches "<tr" but
    // not "<td"; false lets the caller insert an empty one.
    if (clip.isEmpty() || !clip.left(3).toLower().startsWith(clipboardTag)) return false;
    if (form.prompts().message(form.msg(MsgInsertClipboardElement), kCaption, Prompts::Icon::Confirmation,
                               Prompts::Buttons::YesNo) != Prompts::Answer::Yes)
        return false;
    bool after = false;
    if (clipboardTag == QLatin1String("<tr")) {
        TFormInsTR& d = dialog<TFormInsTR>();
        d.exec();
        // Cancelling still returns true, so the caller inserts neither the clipboard's element nor
        // an empty row.
        if (d.Abbruch) return true;
        // Any Vor of 1 or more puts the clipboard's element after the selected one.
        after = d.Vor >= 1;
    } else {
        TFormSelTd& d = dialog<TFormSelTd>();
        if (d.exec() != QDialog::Accepted) return true;
        after = d.Position >= 1;
    }
    // The clipboard's element goes in by way of the source, which the page is loaded from again.
    session_.InsertBesideElement(element, after, before);
    return true;
}

void ElementCommands::insertRowOnPage(const ElementHandle& row)
{
    // Any other element is ignored without a message.
    if (row.tag != QLatin1String("TR")) return;
    EngineElements elements(core_.engine());
    // No answer from the engine ends quietly; a null handle means there is no table and is
    // reported.
    const std::optional<ElementHandle> table = elements.enclosing(row, QStringLiteral("TABLE"));
    if (!table) return;
    if (table->isNull()) {
        core_.say(MsgTableNotFound, Prompts::Icon::Warning);
        return;
    }
    TFormInsTR& d = dialog<TFormInsTR>();
    d.exec();
    if (d.Abbruch) return;
    // Closed by its close box: the row goes to the end of the table.
    sayOutcome(elements.insertRowBeside(row, d.Vor), MsgTdNotFound);
}

void ElementCommands::insertCellOnPage(const ElementHandle& cell)
{
    TFormSelTd& d = dialog<TFormSelTd>();
    // The question comes before the tag is checked, so a selection that is not a cell is reported
    // only after the answer.
    if (d.exec() != QDialog::Accepted) return;
    if (cell.tag != QLatin1String("TD")) {
        core_.say(MsgInvalidSelection, Prompts::Icon::Error);
        return;
    }
    sayOutcome(EngineElements(core_.engine()).insertCellBeside(cell, d.Position), MsgTdNotFound);
}

// The operation acts on the engine's current selection, not on an element found here; a control
// selection ends without a message.
void ElementCommands::tableOperation(EngineElements::TableOutcome (EngineElements::*operation)(), int noCellMessage)
{
    if (!core_.hasPage()) return;
    EngineElements elements(core_.engine());
    const std::optional<EngineElements::Selection> selection = elements.selection();
    if (!selection) {
        core_.say(MsgInvalidSelection, Prompts::Icon::Error);
        return;
    }
    if (selection->type == QLatin1String("Control")) return;
    sayOutcome((elements.*operation)(), noCellMessage);
}

// Turns a table operation's outcome into its message; Done and Nothing need none.
void ElementCommands::sayOutcome(EngineElements::TableOutcome outcome, int noCellMessage)
{
    using Outcome = EngineElements::TableOutcome;
    switch (outcome) {
    case Outcome::Done:
    case Outcome::Nothing:
        return;
    case Outcome::NoTable:
        core_.say(MsgTableNotFound, Prompts::Icon::Warning);
        return;
    case Outcome::NoRow:
        core_.say(MsgTrNotFound, Prompts::Icon::Warning);
        return;
    case Outcome::NoCell:
        // Only this outcome's message depends on the caller, and it is shown as information, not
        // as an error.
        core_.say(noCellMessage, Prompts::Icon::Information);
        return;
    case Outcome::NotACell:
    case Outcome::Failed:
        core_.say(MsgInvalidSelection, Prompts::Icon::Error);
        return;
    case Outcome::AcrossRows:
        core_.say(MsgSelAcrossRows, Prompts::Icon::Error);
        return;
    case Outcome::TooFewCells:
        core_.say(MsgSelectTwoCells, Prompts::Icon::Error);
        return;
    }
}
