/*
 * Builds the HTML for a new form and for two fixed select lists, as text with CR LF line ends.
 * FormCode writes the form element from a FormSpec and adds each chosen sample field. The two list
 * snippets share one helper and differ only in name and size.
 */
#include "dialogs/form_code.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");

QString selectSnippet(const QString& name, const QString& size)
{
    QString s;
    s.reserve(400);
    s += QStringLiteral("<select name=\"") + name + QStringLiteral("\" size=\"") + size + QStringLiteral("\"") + kCrLf;
    // The onchange handler shows the chosen option's value in an alert, reaching the list through
    // the form by its name.
    s += QStringLiteral("onchange=\"alert(this.form.") + name + QStringLiteral(".options[this.form.") + name +
         QStringLiteral(".selectedIndex].value)\">") + kCrLf;
    // Three fixed options, Option1 to Option3.
    for (int i = 1; i <= 3; ++i)
        s += QStringLiteral("<option value=\"Option%1\">This is Caption%1</option>").arg(i) + kCrLf;
    s += QStringLiteral("</select>") + kCrLf;
    return s;
}
}  // namespace

QString FormCode(const FormSpec& in)
{
    QString code;
    code.reserve(600);
    code += kCrLf;
    code += QStringLiteral("<form name=\"") + in.name + QStringLiteral("\" action=\"") + in.action +
            QStringLiteral("\" method=\"") + in.method + QStringLiteral("\" enctype=\"") + in.encType +
            QStringLiteral("\" ");
    // A blank onSubmit leaves out the attribute; a non-blank one is written untrimmed.
    if (!in.onSubmit.trimmed().isEmpty())
        code += QStringLiteral("  onsubmit=\"") + in.onSubmit + QStringLiteral("\"");
    code += QStringLiteral(">") + kCrLf;
    code += QStringLiteral("<br>My New Form ") + kCrLf;
    code += QStringLiteral("<br>") + kCrLf;
    if (in.sampleInput)
        code += QStringLiteral("<input name=\"MyInput\" type=\"text\" size=\"50\" maxlength=\"50\" value=\"Enter text\" />") + kCrLf;
    if (in.sampleUpload)
        code += QStringLiteral("<input name=\"Upload\" type=\"file\" size=\"50\" maxlength=\"100000\" accept=\"text/*\" />") + kCrLf;
    if (in.submitButton)
        code += QStringLiteral("<br><input type=\"submit\" value=\" Submit \" />") + kCrLf;
    if (in.resetButton)
        code += QStringLiteral("<input type=\"reset\" value=\" Reset \" />") + kCrLf;
    code += QStringLiteral("</form>") + kCrLf;
    return code;
}

QString SelectBoxSnippet() { return selectSnippet(QStringLiteral("Selectbox1"), QStringLiteral("3")); }
QString DropDownSnippet() { return selectSnippet(QStringLiteral("Dropbox1"), QStringLiteral("1")); }
