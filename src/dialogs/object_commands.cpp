// The object command (HTML > Object...), Editor view only.
#include <QObject>

#include "workbench/controllers.h"
#include "workbench/workbench.h"
#include "workbench/source_editor.h"
#include "dialogs/object_dialog.h"

namespace {

class ObjectCommands : public QObject {
public:
    explicit ObjectCommands(Workbench& form) : QObject(&form), form_(form)
    {
        setObjectName(QStringLiteral("ObjectCommands"));
        form.connectAction(QStringLiteral("Object1"), this, &ObjectCommands::Object1Click);
    }

    void Object1Click()
    {
        if (form_.activeView() == 1) {
            form_.prompts().show(form_.msg(MsgSwitchToSource), QStringLiteral("Tavrino"), Prompts::Icon::Warning);
            return;
        }
        TFormObject* d = TFormObject::of(form_.context());
        d->Sprache = form_.context().UiLanguage;
        d->exec();
        if (d->ObjectTag.trimmed().isEmpty()) return;
        SourceEditor* ed = form_.editor();
        ed->setSelText(d->ObjectTag + ed->selText());
    }

private:
    Workbench& form_;
};

}  // namespace

void createObjectCommands(Workbench& f) { new ObjectCommands(f); }
