#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>

#include "workbench/app_context.h"
#include "workbench/source_editor.h"
#include "workbench/workbench.h"

// Where a snippet dialog's code goes in the source.
enum class SnippetPlace {
    ReplaceSelection,  // the code takes the selection's place
    BeforeSelection,   // the code, then the selected text
    AfterSelection,    // the selected text, then the code
    AtSelectionStart,  // the code in front of the selection, which is left as it was
};

// One run of a snippet dialog of the HTML menu in the Editor view: the program's dialog of
// type D (made once, see its instance() or of()), told the interface language, shown, and
// the code it leaves behind put into the source as one undo step. Which view a command
// works in is the action table's business, so this never looks at the view.
template <typename D>
class DialogCommand {
public:
    // language: the dialog's field for the interface language; code: the field it leaves
    // its code in (empty: nothing to insert), if it has one.
    DialogCommand(Workbench& wb, int D::*language, QString D::*code = nullptr)
        : wb_(wb), language_(language), code_(code)
    {
    }

    // Only an accepted dialog counts; by default, closing it keeps what it made so far.
    DialogCommand& acceptedOnly()
    {
        acceptedOnly_ = true;
        return *this;
    }

    D& dialog() const
    {
        if constexpr (requires(AppContext& c) { D::instance(c); })
            return D::instance(wb_.context());
        else
            return *D::of(wb_.context());
    }

    // Shows the dialog after prepare, in the interface language; false when it was rejected.
    bool show(D& d, const std::function<void(D&)>& prepare = {}) const
    {
        if (prepare) prepare(d);
        d.*language_ = wb_.context().UiLanguage;
        return d.exec() != QDialog::Rejected;
    }

    // Shows the dialog; the code it made, empty when there is none.
    QString ask(const std::function<void(D&)>& prepare = {}) const { return ask(dialog(), prepare); }
    QString ask(D& d, const std::function<void(D&)>& prepare = {}) const
    {
        const bool accepted = show(d, prepare);
        if (acceptedOnly_ && !accepted) return {};
        return d.*code_;
    }

    // Shows the dialog and puts its code at place; false when there was nothing to put.
    // With trimmed, a code of blanks counts as nothing.
    bool run(SnippetPlace place, const std::function<void(D&)>& prepare = {}, bool trimmed = false) const
    {
        return insert(ask(prepare), place, trimmed);
    }

    bool insert(const QString& code, SnippetPlace place, bool trimmed = false) const
    {
        if (trimmed ? code.trimmed().isEmpty() : code.isEmpty()) return false;
        SourceEditor* ed = wb_.editor();
        switch (place) {
        case SnippetPlace::ReplaceSelection:
            ed->setSelText(code);
            break;
        case SnippetPlace::BeforeSelection:
            ed->setSelText(code + ed->selText());
            break;
        case SnippetPlace::AfterSelection:
            ed->setSelText(ed->selText() + code);
            break;
        case SnippetPlace::AtSelectionStart:
            ed->setSelection(ed->selStart(), 0);
            ed->setSelText(code);
            break;
        }
        return true;
    }

private:
    Workbench& wb_;
    int D::*language_;
    QString D::*code_;
    bool acceptedOnly_ = false;
};

// Connects a folder's dialog commands, each a function of the Workbench, under one
// controller object of the given name (a child of the Workbench).
inline void connectDialogCommands(Workbench& wb, const QString& name,
                                  std::initializer_list<std::pair<ActionId, void (*)(Workbench&)>> handlers)
{
    auto* controller = new QObject(&wb);
    controller->setObjectName(name);
    for (const auto& [id, handler] : handlers) wb.connectAction(id, controller, [&wb, handler] { handler(wb); });
}
