// A document with unsaved changes is marked in the status bar, as desktop editors do;
// the window caption stays as it is.
#include <QLabel>
#include <QStatusBar>

#include "app/controllers.h"
#include "app/main_form.h"
#include "app/source_editor.h"
#include "i18n/messages.h"

namespace {

class ModifiedMark : public QLabel {
public:
    explicit ModifiedMark(TMainForm& form) : QLabel(form.statusBar()), form_(form)
    {
        setObjectName(QStringLiteral("StatusModified"));
        setAlignment(Qt::AlignCenter);
        setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Geändert")) + 16);
        form.statusBar()->addPermanentWidget(this);
        connect(form.editor(), &SourceEditor::modificationChanged, this, &ModifiedMark::refresh);
        connect(&form, &TMainForm::languageApplied, this, &ModifiedMark::refresh);
        refresh();
    }

private:
    void refresh() { setText(form_.editor()->modified() ? form_.msg(MsgChanged) : QString()); }

    TMainForm& form_;
};

}  // namespace

void createModifiedMark(TMainForm& f) { new ModifiedMark(f); }
