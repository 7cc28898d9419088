/*
 * Connects File > New and its tool button to newDocument. newDocument asks the discard question
 * and leaves view 1 for the editor view. It then resets the document to an untitled one and fills
 * it with a frameset page or with a template chosen in the page dialog.
 */
#include "document/new_page_templates_commands.h"

#include <QAction>
#include <QLineEdit>

#include "workbench/controllers.h"
#include "workbench/workbench.h"
#include "workbench/source_editor.h"
#include "document/new_page_templates.h"
#include "document/sel_page_dialog.h"

NewPageCommands::NewPageCommands(Workbench& form) : QObject(&form), form_(form)
{
    setObjectName(QStringLiteral("NewPageCommands"));
    form.connectAction(Act::FileNewItem, this, &NewPageCommands::FileNew);
    form.connectAction(Act::ToolButton1, this, &NewPageCommands::FileNew);
}

TFormSelPage* NewPageCommands::selPageDialog()
{
    // The dialog is made on first use, is parented to the window and is reused afterwards.
    if (!selPage_) selPage_ = new TFormSelPage(form_.window());
    return selPage_;
}

void NewPageCommands::FileNew() { newDocument(nullptr); }

void NewPageCommands::FileNewFrameset(const QString& framesetPage) { newDocument(&framesetPage); }

void NewPageCommands::newDocument(const QString* framesetPage)
{
    // The scripts question is asked first here, then the save question only if the text is
    // modified.
    if (!form_.document().maySwitchAway(Document::Discard::IfModified)) return;
    form_.handBack().clearTextExtraction();

    if (form_.activeView() == 1) {
        // Show the empty page through the address box, as a typed address would be.
        if (auto* box = qobject_cast<QLineEdit*>(form_.handBack().addressBox())) box->setText(QStringLiteral("about:blank"));
        QAction* go = form_.action(Act::ButtonUrl);
        // Falls back to navigating directly when the action is missing or disabled, or when there
        // is no address box.
        if (go && go->isEnabled() && form_.handBack().addressBox())
            go->trigger();
        else
            form_.handBack().navigate(QStringLiteral("about:blank"));
        form_.handBack().SwitchToEditorView();
    }

    Document& document = form_.document();
    document.becomeUntitled();

    QString text;
    if (framesetPage) {
        text = *framesetPage;
    } else {
        TFormSelPage* dlg = selPageDialog();
        dlg->Language = form_.context().UiLanguage;
        // A cancelled dialog leaves the text empty. setNewPageText then keeps the empty buffer but
        // still marks it modified.
        if (dlg->exec() == QDialog::Accepted) {
            // Index 0 gives the default page; any other index gives the mobile page.
            const auto kind = dlg->itemIndex() == 0 ? NewPageTemplates::Kind::Default : NewPageTemplates::Kind::Mobile;
            text = NewPageTemplates::page(kind, form_.context().settings.HtmlCharset, form_.context().UiLanguage);
        }
    }
    document.setNewPageText(text);
}

void FileNewFrameset(Workbench& form, const QString& framesetPage)
{
    // Only a direct child of the workbench is found; without one, nothing happens.
    if (auto* commands = form.findChild<NewPageCommands*>(QString(), Qt::FindDirectChildrenOnly))
        commands->FileNewFrameset(framesetPage);
}

void createNewPageCommands(Workbench& f) { new NewPageCommands(f); }
