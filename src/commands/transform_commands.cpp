/*
 * Connects the text transformations of the Edit and HTML menus, and the script store commands, to
 * the main window. Each command runs a text function on the editor's text or selection and writes
 * the result back. The SaveScripts and RestoreScripts defined here wrap the text-level store
 * functions for the whole editor text and handle the modified flag and the messages. The
 * document's restoreScriptsRequested signal also leads to RestoreScripts. changeCase is the only
 * command here that, in the Browser view, goes through the designer instead of the editor.
 */
#include "commands/transform_commands.h"

#include "workbench/controllers.h"
#include "workbench/workbench.h"
#include "workbench/source_editor.h"
#include "commands/transform_text.h"

// The pointer is not kept here; the commands are reached through the connections the constructor
// makes.
void createTransformCommands(Workbench& f) { new TransformCommands(f); }

namespace {

QString savedCountText(const Workbench& form, int count)
{
    // The language setting picks the English text; any other language gets the German one.
    return QString::number(count)
        + (isEnglish(form.context().UiLanguage) ? QStringLiteral(" scripts saved.") : QStringLiteral(" Scripte gesichert."));
}

}  // namespace

SaveScriptsResult SaveScripts(Workbench& form)
{
    QString text = form.editor()->text();
    // The text-level overload works on the local copy; the editor is only rewritten below.
    const SaveScriptsResult result = SaveScripts(text, form.document().scripts());
    // When nothing was saved, the editor, its modified flag and the message are all left alone.
    if (!result.saved) return result;
    // The editor is rewritten only when scripts were taken out, but the modified flag is set even
    // for a count of 0.
    if (result.count > 0) form.editor()->replaceWholeText(text);
    form.editor()->setModified(true);
    form.prompts().show(savedCountText(form, result.count), QStringLiteral("Tavrino"), Prompts::Icon::Information);
    return result;
}

int RestoreScripts(Workbench& form)
{
    // With an empty store, clear still resets ScriptsSaved, so New, Open and closing stop asking.
    if (form.document().scripts().SavedScripts.isEmpty()) {
        form.document().scripts().clear();
        return 0;
    }
    QString text = form.editor()->text();
    const QString before = text;
    const int held = RestoreScripts(text, form.document().scripts());
    // Comparing with the copy avoids rewriting the editor and setting the modified flag when
    // restoring changed nothing.
    if (text != before) {
        form.editor()->replaceWholeText(text);
        form.editor()->setModified(true);
    }
    return held;
}

TransformCommands::TransformCommands(Workbench& f) : CommandsBase(f)
{
    using C = TransformCommands;
    form.connectAction(Act::NoLineFeed1, this, &C::NoLineFeed1Click);
    form.connectAction(Act::InsertLineFeeds1, this, &C::InsertLineFeeds1Click);
    form.connectAction(Act::RemoveHyphenation1, this, &C::RemoveHyphenation1Click);
    form.connectAction(Act::UppertoLower1, this, &C::UppertoLower1Click);
    form.connectAction(Act::LowertoUpper1, this, &C::LowertoUpper1Click);
    form.connectAction(Act::Replace3, this, &C::Replace3Click);
    form.connectAction(Act::MakeEntitie1, this, &C::MakeEntitie1Click);
    form.connectAction(Act::MakeStringVariable1, this, &C::MakeStringVariable1Click);
    form.connectAction(Act::Kommentar1, this, &C::Kommentar1Click);
    form.connectAction(Act::Kommentarentfernen1, this, &C::Kommentarentfernen1Click);
    form.connectAction(Act::Script1, this, &C::Script1Click);
    form.connectAction(Act::Scriptesichern1, this, &C::Scriptesichern1Click);
    form.connectAction(Act::Scriptewiederherstellen1, this, &C::Scriptewiederherstellen1Click);
    // The returned count is ignored, so a restore started by the document shows no message.
    connect(&form.document(), &Document::restoreScriptsRequested, this, [this] { RestoreScripts(form); });
}

void TransformCommands::NoLineFeed1Click()
{
    SaveScriptsResult saved;
    const QString text = RemoveLineFeeds(editor().text(), form.document().scripts(), eol(), &saved);
    // The save message comes before the text is replaced; the replacement happens whether or not
    // scripts were saved.
    if (saved.saved) {
        editor().setModified(true);
        showText(savedCountText(form, saved.count), Prompts::Icon::Information);
    }
    replaceWholeText(text);
}

void TransformCommands::InsertLineFeeds1Click()
{
    replaceWholeText(InsertLineFeeds(editor().text(), eol()));
}

void TransformCommands::RemoveHyphenation1Click()
{
    int count = 0;
    const QString text = RemoveHyphenation(editor().text(), &count);
    replaceWholeText(text);
    // The count is shown even when it is 0.
    showText(QString::number(count) + form.msg(MsgHyphenationDeleted), Prompts::Icon::None);
}

void TransformCommands::changeCase(bool toLower)
{
    // Editor view: an empty selection does nothing.
    if (!browserView()) {
        const QString s = editor().selText();
        if (s.isEmpty()) return;
        replaceSelection(toLower ? UpperToLower(s) : LowerToUpper(s));
        return;
    }
    DesignerEditing& d = form.designer();
    if (!d.hasDocument()) return;
    const QString type = d.selectionType();
    // Any other selection type is ignored without a message.
    if (type != QLatin1String("Text") && type != QLatin1String("None")) return;
    const std::optional<QString> text = d.selectionText();
    if (!text) {
        showMsg(MsgInvalidSelection, Prompts::Icon::Error);
        return;
    }
    // The converted text goes back as text: characters such as "<" stay characters.
    const QString converted = toLower ? UpperToLower(*text) : LowerToUpper(*text);
    // Escaping makes the designer take the converted text as text. A failed paste shows the same
    // error as a selection that cannot be read.
    if (!d.PasteDesignerHtml(converted.toHtmlEscaped())) showMsg(MsgInvalidSelection, Prompts::Icon::Error);
}

void TransformCommands::UppertoLower1Click() { changeCase(true); }
void TransformCommands::LowertoUpper1Click() { changeCase(false); }

void TransformCommands::Replace3Click()
{
    replaceWholeText(ReplaceSpecialChars(editor().text()));
}

void TransformCommands::MakeEntitie1Click()
{
    const QString s = editor().selText();
    if (s.isEmpty()) {
        showMsg(MsgSelectCharFirst, Prompts::Icon::Confirmation);
        return;
    }
    replaceSelection(CharacterCode(s));
}

void TransformCommands::MakeStringVariable1Click()
{
    const QString js = JavaScriptString(editor().selText(), eol());
    // A blank selection gives an empty string, and the editor is then left unchanged.
    if (!js.isEmpty()) replaceSelection(js);
}

void TransformCommands::Kommentar1Click()
{
    replaceSelection(CommentText(editor().selText()));
}

void TransformCommands::Kommentarentfernen1Click()
{
    const QString s = editor().selText();
    const QString result = RemoveCommentText(s);
    // Only a changed selection is written back, so text without the comment markers leaves the
    // editor alone.
    if (result != s) replaceSelection(result);
}

void TransformCommands::Script1Click()
{
    replaceSelection(ScriptBlockText(eol()));
}

void TransformCommands::Scriptesichern1Click()
{
    // While ScriptsSaved is set, a second save is refused with a warning.
    if (form.document().scripts().ScriptsSaved) {
        showText(english() ? QStringLiteral("Scripts already saved!") : QStringLiteral("Scripte wurden bereits gesichert!"),
                 Prompts::Icon::Warning);
        return;
    }
    SaveScripts(form);
}

void TransformCommands::Scriptewiederherstellen1Click()
{
    // The message only appears when the store held at least one script.
    if (RestoreScripts(form) > 0)
        showText(english() ? QStringLiteral("Scripts restored.") : QStringLiteral("Scripte wiederhergestellt."),
                 Prompts::Icon::Information);
}
