// A document with unsaved changes is marked in the status bar, as desktop editors do;
// the window caption stays as it is.
#include <QLabel>
#include <QStatusBar>

#include "workbench/controllers.h"
#include "workbench/workbench.h"
#include "workbench/source_editor.h"
#include "i18n/messages.h"

namespace {

class ModifiedMark : public QLabel {
public:
    explicit ModifiedMark(Workbench& form) : QLabel(form.views().status()), form_(form)
    {
        setObjectName(QStringLiteral("StatusModified"));
        setAlignment(Qt::AlignCenter);
        setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Geändert")) + 16);
        form.views().status()->addPermanentWidget(this);
        connect(form.editor(), &SourceEditor::modificationChanged, this, &ModifiedMark::refresh);
        connect(&form, &Workbench::languageApplied, this, &ModifiedMark::refresh);
        refresh();
    }

private:
    void refresh() { setText(form_.editor()->modified() ? form_.msg(MsgChanged) : QString()); }

    Workbench& form_;
};

}  // namespace

void createModifiedMark(Workbench& f) { new ModifiedMark(f); }
