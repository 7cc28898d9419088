/*
 * Shows the property dialog that matches an element's tag, fills the dialog's named boxes from the
 * element through field rules, runs it through the environment's exec, and after OK writes back
 * only the boxes whose text changed. Boxes are found by object name among the dialog's children,
 * so each rule's box must name a child widget of that dialog. The baseline for change detection is
 * what the boxes show after filling, not the values read, so a value a box cannot show as read is
 * not taken for an edit. Every dialog comes from a once-per-run of(), so each call first resets
 * whatever an earlier use could have left: language, tag layout, cleared boxes.
 */
#include "designer/property_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "workbench/app_context.h"
#include "workbench/source_editor.h"
#include "designer/element_properties.h"
#include "designer/page_properties_dialog.h"
#include "designer/property_dialogs.h"
#include "dialogs/div_dialog.h"
#include "dialogs/form_dialog.h"
#include "dialogs/link_dialog.h"

// The real modal loop; tests swap PropertyEnvironment::exec to answer without showing anything.
int PropertyEnvironment::defaultExec(QDialog& dialog) { return dialog.exec(); }

namespace {

using Kind = ElementAccess::Kind;

// A null widget (no child of that name) or an unknown widget type reads as empty, since
// qobject_cast of null gives null.
QString boxText(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return p->toPlainText();
    return {};
}

// Null or unknown widgets are skipped without complaint; a line edit is scrolled back to its start
// so long values show their beginning.
void setBoxText(QWidget* w, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(text);
        e->setCursorPosition(0);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        c->setCurrentText(text);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->setPlainText(text);
    }
}

// findChild searches recursively, so boxes inside nested layouts and panels are found; with
// repeated names the first match wins.
QWidget* box(QDialog& dialog, const QString& name) { return dialog.findChild<QWidget*>(name); }

BoxTexts currentTexts(QDialog& dialog, const QList<FieldRule>& rules)
{
    BoxTexts out;
    for (const FieldRule& rule : rules) out.insert(rule.box, boxText(box(dialog, rule.box)));
    return out;
}

// Fills the dialog's boxes from the element; the texts as shown, or nullopt when a
// read failed.
std::optional<BoxTexts> fillBoxes(QDialog& dialog, const QList<FieldRule>& rules, ElementAccess& element)
{
    // readFields gives nullopt as soon as one read fails; no box is touched in that case.
    const auto read = readFields(rules, element);
    if (!read) return std::nullopt;
    for (auto it = read->cbegin(); it != read->cend(); ++it) setBoxText(box(dialog, it.key()), it.value());
    // The texts are read back from the widgets rather than taken from the element, so they match
    // what currentTexts will see if the user changes nothing.
    return currentTexts(dialog, rules);
}

// A read failure names no box, so failedBox stays empty unless a write names one.
PropertyEdit failed(const QString& failedBox = {})
{
    PropertyEdit r;
    r.outcome = EditOutcome::Failed;
    r.failedBox = failedBox;
    return r;
}

PropertyEdit finish(const FieldWrite& write)
{
    PropertyEdit r;
    r.outcome = write.ok ? EditOutcome::Written : EditOutcome::Failed;
    r.failedBox = write.failedBox;
    return r;
}

// Used as runRules' default test; the table dialog passes its own.
bool accepted(int result) { return result == QDialog::Accepted; }

// The common way: fill, show, and on acceptance write the changed boxes back.
PropertyEdit runRules(PropertyEnvironment& env, QDialog& dialog, const QList<FieldRule>& rules,
                      ElementAccess& element, const std::function<bool(int)>& isAccepted = accepted)
{
    // A fill failure ends the call before the dialog shows.
    const auto shown = fillBoxes(dialog, rules, element);
    if (!shown) return failed();
    // Cancel returns a default PropertyEdit: outcome Cancelled, saveDocument false.
    if (!isAccepted(env.exec(dialog))) return {};
    return finish(writeFields(rules, *shown, currentTexts(dialog, rules), element));
}

// No editor gives an empty source.
QString sourceOf(const PropertyEnvironment& env) { return env.editor ? env.editor->text() : QString(); }

PropertyEdit editFormFields(PropertyEnvironment& env, const QString& tag, ElementAccess& element)
{
    TFormPropInp& d = TFormPropInp::of(env.context);
    // setTag must come before fillBoxes because it empties the six boxes and the option list;
    // filling first would lose the element's values.
    d.Sprache = env.context.UiLanguage;
    d.setTag(tag);
    const QList<FieldRule> rules = elementPropertyRules(tag);
    const auto shown = fillBoxes(d, rules, element);
    if (!shown) return failed();
    const bool select = tag == QLatin1String("SELECT");
    QStringList shownOptions;
    if (select) {
        const auto options = element.readItems(QStringLiteral("options"), QStringLiteral("text"));
        if (!options) return failed();
        d.setOptions(*options);
        // The options as shown are kept as the baseline, so writeItems can tell which option texts
        // the user changed.
        shownOptions = *options;
    }
    if (!accepted(env.exec(d))) return {};
    const FieldWrite write = writeFields(rules, *shown, currentTexts(d, rules), element);
    // Options are written only for SELECT, and only after every field was written; a field failure
    // returns at once without touching them.
    if (!write.ok || !select) return finish(write);
    return finish(writeItems(QStringLiteral("options"), QStringLiteral("text"), shownOptions, d.options(), element));
}

PropertyEdit editFrame(PropertyEnvironment& env, const QString& tag, ElementAccess& element)
{
    TFormFInfo& d = TFormFInfo::of(env.context);
    d.Sprache = env.context.UiLanguage;
    // setTag here keeps the box texts and only changes the layout, so the order against filling
    // does not matter as it does for form fields.
    d.setTag(tag);
    return runRules(env, d, elementPropertyRules(tag), element);
}

PropertyEdit editInnerOuter(PropertyEnvironment& env, ElementAccess& element)
{
    TFormProperty& d = TFormProperty::of(env.context);
    d.Sprache = env.context.UiLanguage;
    const auto inner = element.read(QStringLiteral("innerHTML"), Kind::Property);
    const auto outer = element.read(QStringLiteral("outerHTML"), Kind::Property);
    // Both texts must be read before anything shows; either failing gives Failed with no box
    // named.
    if (!inner || !outer) return failed();
    d.Edit1->setPlainText(*inner);
    d.Edit2->setPlainText(*outer);
    if (!accepted(env.exec(d))) return {};
    PropertyEdit r;
    r.outcome = EditOutcome::Written;
    // The outer HTML first: it replaces the element, inner HTML included.
    if (d.OuterChanged) {
        if (!element.write(QStringLiteral("outerHTML"), d.Edit2->toPlainText(), Kind::Property))
            return failed(QStringLiteral("Edit2"));
        // The document is marked for saving only when one of the two boxes was edited and written.
        r.saveDocument = true;
    }
    if (d.InnerChanged) {
        if (!element.write(QStringLiteral("innerHTML"), d.Edit1->toPlainText(), Kind::Property))
            return failed(QStringLiteral("Edit1"));
        r.saveDocument = true;
    }
    return r;
}

PropertyEdit editBlock(PropertyEnvironment& env, const QString& tag, ElementAccess& element)
{
    // TFormDIV serves other commands too, so it is cleared and set to its info-only mode before
    // filling; otherwise an earlier use's values could remain in boxes the rules do not fill.
    TFormDIV* d = TFormDIV::of(env.context, env.editor);
    d->ClearAll();
    d->Typ = 2;
    d->InfoOnly = true;
    d->TagName->setText(QLatin1Char('<') + tag + QLatin1Char('>'));
    d->Sprache = env.context.UiLanguage;
    PropertyEdit r = runRules(env, *d, elementPropertyRules(tag), element);
    // Saving follows OK with a successful write; cancel and failure leave it false.
    r.saveDocument = r.outcome == EditOutcome::Written;
    return r;
}

// The address of the first link in html: the text of its href="...".
QString hrefOf(const QString& html)
{
    static const QString key = QStringLiteral("href=\"");
    const int start = html.indexOf(key);
    if (start < 0) return {};
    const int from = start + key.size();
    const int end = html.indexOf(QLatin1Char('"'), from);
    return end < 0 ? QString() : html.mid(from, end - from);
}

PropertyEdit editLink(PropertyEnvironment& env, ElementAccess& element, const QString& selectedText)
{
    const auto protocol = element.read(QStringLiteral("protocol"), Kind::Property);
    const auto href = element.read(QStringLiteral("href"), Kind::Attribute);
    const auto target = element.read(QStringLiteral("target"), Kind::Property);
    const auto name = element.read(QStringLiteral("name"), Kind::Property);
    // All four reads must succeed before the shared settings dialog is touched.
    if (!protocol || !href || !target || !name) return failed();

    TFormSettings& d = TFormSettings::instance(env.context);
    // A type the dialog does not know: it keeps the type button chosen here by the
    // link's protocol (0 would make it the web button whatever the link is).
    d.LinkTyp = -1;
    d.EditName->clear();
    d.EditColor->clear();
    d.Label2->setText(QStringLiteral("Description"));
    static const QStringList webProtocols = {QStringLiteral("http:"), QStringLiteral("https:"), QStringLiteral("ftp:"),
                                             QStringLiteral("file:")};
    // Each radio button is checked and its click handler run by hand, so the dialog lays itself
    // out for that type; the boxes are filled only afterwards, so the element's values are what
    // shows.
    if (*protocol == QLatin1String("mailto:")) {
        d.RadioButton2->setChecked(true);
        d.RadioButton2Click();
    } else if (webProtocols.contains(*protocol)) {
        d.RadioButton1->setChecked(true);
        d.RadioButton1Click();
    } else {
        d.RadioButton3->setChecked(true);
        d.RadioButton3Click();
    }
    d.EditName->setText(*href);
    d.EditColor->setText(selectedText);
    d.ComboBox1->setCurrentText(*target);
    d.DLanguage = env.context.UiLanguage;
    d.FromBrowser = true;

    QList<FieldRule> rules = {{QStringLiteral("EditName"), QStringLiteral("href"), Kind::Attribute}};
    // The name is written back only when the link already has one; otherwise the link text in
    // EditColor would be stored as a new name.
    if (!name->isEmpty()) rules.append({QStringLiteral("EditColor"), QStringLiteral("name")});
    rules.append({QStringLiteral("ComboBox1"), QStringLiteral("target")});
    // The baseline is taken after filling and before showing.
    const BoxTexts shown = currentTexts(d, rules);
    env.exec(d);
    PropertyEdit r;
    // Whether anything is written is judged by LinkStart, not by the exec result, which is
    // ignored.
    if (!d.LinkStart.isEmpty()) {
        BoxTexts now = currentTexts(d, rules);
        // A mail link leaves the dialog with its boxes emptied: the address is then the
        // one of the link it made, and the emptied text box is no edit of the user's.
        if (now.value(QStringLiteral("EditName")).isEmpty()) {
            now.insert(QStringLiteral("EditName"), hrefOf(d.LinkStart));
            now.insert(QStringLiteral("EditColor"), shown.value(QStringLiteral("EditColor")));
        }
        r = finish(writeFields(rules, shown, now, element));
    }
    // Save after both a write and a cancel; only a failure skips it.
    r.saveDocument = r.outcome != EditOutcome::Failed;
    return r;
}

PropertyEdit editForm(PropertyEnvironment& env, ElementAccess& element)
{
    TFormFormular* d = TFormFormular::of(env.context);
    d->Sprache = env.context.UiLanguage;
    QList<QWidget*> hidden = {d->EditSubmit, d->Label4};
    QList<QWidget*> disabled = {d->CheckSubmit, d->CheckReset, d->CheckInput, d->CheckUpload};
    for (QWidget* w : hidden) w->hide();
    for (QWidget* w : disabled) w->setEnabled(false);
    // However the dialog ends, the form command finds its controls as they were.
    struct Restore {
        QList<QWidget*>& hidden;
        QList<QWidget*>& disabled;
        ~Restore()
        {
            for (QWidget* w : hidden) w->show();
            for (QWidget* w : disabled) w->setEnabled(true);
        }
    } restore{hidden, disabled};
    return runRules(env, *d, elementPropertyRules(QStringLiteral("FORM")), element);
}

}  // namespace

PropertyEdit editElementProperties(PropertyEnvironment& env, const QString& tag, ElementAccess& element,
                                   const QString& selectedText)
{
    AppContext& context = env.context;
    // Tags are compared in upper case; any tag not listed below gets the inner and outer HTML
    // dialog.
    const QString t = tag.toUpper();
    if (t == QLatin1String("TABLE")) {
        TFormTable2& d = TFormTable2::of(context);
        d.MyLanguage = context.UiLanguage;
        // Acceptance is judged by NeueTabelle, which only OK sets; the exec result is ignored.
        return runRules(env, d, elementPropertyRules(t), element, [&d](int) { return d.NeueTabelle; });
    }
    if (t == QLatin1String("TD")) {
        TFormTD& d = TFormTD::of(context);
        d.CurLanguage = context.UiLanguage;
        SourceEditor* editor = env.editor;
        // The source is fetched when the style button is pressed, not now, and the lambda is
        // replaced on each call so it never refers to an earlier editor.
        d.sourceText = [editor] { return editor ? editor->text() : QString(); };
        return runRules(env, d, elementPropertyRules(t), element);
    }
    if (t == QLatin1String("IMG")) {
        TFormImgInfo& d = TFormImgInfo::of(context);
        d.Sprache = context.UiLanguage;
        PropertyEdit r = runRules(env, d, elementPropertyRules(t), element);
        // The image dialog asks for saving after OK or cancel; only a failure skips it.
        r.saveDocument = r.outcome != EditOutcome::Failed;
        return r;
    }
    if (t == QLatin1String("INPUT") || t == QLatin1String("BUTTON") || t == QLatin1String("TEXTAREA") ||
        t == QLatin1String("SELECT"))
        return editFormFields(env, t, element);
    if (t == QLatin1String("FONT")) {
        TFormPropFont& d = TFormPropFont::of(context);
        d.Sprache = context.UiLanguage;
        return runRules(env, d, elementPropertyRules(t), element);
    }
    if (t == QLatin1String("FRAMESET") || t == QLatin1String("FRAME") || t == QLatin1String("IFRAME"))
        return editFrame(env, t, element);
    if (t == QLatin1String("DIV") || t == QLatin1String("P") || t == QLatin1String("SPAN"))
        return editBlock(env, t, element);
    if (t == QLatin1String("A")) return editLink(env, element, selectedText);
    if (t == QLatin1String("FORM")) return editForm(env, element);
    return editInnerOuter(env, element);
}

PageEdit editPageProperties(PropertyEnvironment& env, ElementAccess& page, bool designMode)
{
    TfrmPageProp& d = TfrmPageProp::of(env.context);
    d.Planguage = env.context.UiLanguage;
    d.DesignMode = designMode;
    const QString source = sourceOf(env);
    // The source is copied now, so the dialog sees a fixed snapshot for the whole time it is open.
    d.sourceText = [source] { return source; };
    PageEdit r;
    const QList<FieldRule> rules = pagePropertyRules();
    const auto shown = fillBoxes(d, rules, page);
    if (!shown) {
        r.outcome = EditOutcome::Failed;
        return r;
    }
    const int result = env.exec(d);
    // A place found by the find button wins over OK or cancel: the outcome stays Cancelled and
    // nothing is written.
    if (d.FoundPosition >= 0) {
        r.foundPosition = d.FoundPosition;
        r.foundLength = d.FoundLength;
        return r;
    }
    if (!accepted(result)) return r;
    const FieldWrite write = writeFields(rules, *shown, currentTexts(d, rules), page);
    r.outcome = write.ok ? EditOutcome::Written : EditOutcome::Failed;
    // The title is read after writing, so it shows what the page actually took; nullopt when that
    // read fails.
    r.title = page.read(QStringLiteral("title"), Kind::Property);
    return r;
}
