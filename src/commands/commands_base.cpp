/*
 * Implements the helpers that every command controller inherits. Each helper reaches the editor,
 * the active view, the messages and the settings through the Workbench reference held in form.
 */
#include "commands/commands_base.h"

#include "workbench/workbench.h"
#include "workbench/source_editor.h"

// The workbench becomes the QObject parent, so a controller is deleted together with the form it
// refers to.
CommandsBase::CommandsBase(Workbench& f) : QObject(&f), form(f) {}

SourceEditor& CommandsBase::editor() const { return *form.editor(); }

// View 1 is the browser view; any other value counts as the source editor.
bool CommandsBase::browserView() const { return form.activeView() == 1; }

QString CommandsBase::eol() const { return editor().lineBreak(); }

void CommandsBase::replaceSelection(const QString& text) { editor().setSelText(text); }

// When the text is the same, the editor is left alone: there is no undo step and the modified flag
// is not set.
void CommandsBase::replaceWholeText(const QString& text)
{
    SourceEditor& ed = editor();
    const QString old = ed.text();
    if (text == old) return;
    ed.replaceWholeText(text);
    ed.setModified(true);
}

void CommandsBase::showMsg(int key, Prompts::Icon icon) const { showText(form.msg(key), icon); }

void CommandsBase::showText(const QString& text, Prompts::Icon icon) const
{
    form.prompts().show(text, programName(), icon);
}

// The answer follows the context's current UI language, so it changes after a language switch.
bool CommandsBase::english() const { return isEnglish(form.context().UiLanguage); }
