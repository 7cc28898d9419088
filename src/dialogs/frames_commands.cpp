// The frameset and inline-frame commands of the "Frames..." submenu.
#include <QObject>

#include "workbench/controllers.h"
#include "workbench/workbench.h"
#include "workbench/source_editor.h"
#include "dialogs/frames_dialog.h"
#include "document/new_page_templates_commands.h"

namespace {

class FramesCommands : public QObject {
public:
    explicit FramesCommands(Workbench& form) : QObject(&form), form_(form)
    {
        setObjectName(QStringLiteral("FramesCommands"));
        form.connectAction(QStringLiteral("Frameset1"), this, &FramesCommands::Frameset1Click);
        form.connectAction(QStringLiteral("iFrame1"), this, &FramesCommands::iFrame1Click);
    }

    void Frameset1Click()
    {
        if (form_.activeView() == 1) {
            form_.prompts().show(form_.msg(MsgSwitchToSource), QStringLiteral("Tavrino"), Prompts::Icon::Warning);
            return;
        }
        TFormFrames* d = TFormFrames::of(form_.context());
        d->Sprache = form_.context().UiLanguage;
        if (d->exec() == QDialog::Rejected || d->FrameSeite.isEmpty()) return;
        FileNewFrameset(form_, d->FrameSeite);
    }

    void iFrame1Click()
    {
        if (form_.activeView() == 1) {
            form_.designer().execCommand(QStringLiteral("InsertIFrame"), false, QStringLiteral("MyFrame"));
            return;
        }
        TFormIFrame* d = TFormIFrame::of(form_.context());
        d->Sprache = form_.context().UiLanguage;
        if (d->exec() == QDialog::Rejected || d->iFrameSource.isEmpty()) return;
        SourceEditor* ed = form_.editor();
        ed->setSelText(d->iFrameSource + ed->selText());
    }

private:
    Workbench& form_;
};

}  // namespace

void createFramesCommands(Workbench& f) { new FramesCommands(f); }
