#include "workbench/controllers.h"
#include "workbench/workbench.h"
#include "workbench/source_editor.h"
#include "settings/data_folder.h"
#include "spelling/spelling_view.h"

#include <Qsci/qsciscintilla.h>
#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>

namespace {

// The spelling state of the main window: one checker for the run, the Editor view's
// underlining, and the on/off choice kept beside the personal words.
class SpellingCommands : public QObject {
public:
    explicit SpellingCommands(Workbench& form)
        : QObject(&form),
          form_(form),
          checker_({QStringLiteral("/usr/share/hunspell")}, dataFolderPath() + QStringLiteral("spelling-words.txt")),
          view_(*form.editor(), checker_, this),
          store_(dataFolderPath() + QStringLiteral("spelling.ini"), QSettings::IniFormat)
    {
        const bool on = store_.value(QStringLiteral("enabled"), true).toBool();
        if (QAction* a = form.action(Act::SpellCheck1)) a->setChecked(on);
        view_.setEnabled(on);
        followInterfaceLanguage();
        form.connectAction(Act::SpellCheck1, this, [this] { toggle(); });
        form.connectAction(Act::NextMisspelt1, this, [this] { view_.selectNextMisspelt(); });
        connect(&form.context(), &AppContext::languageApplied, this, [this] { followInterfaceLanguage(); });
        connect(&view_, &SpellingView::dictionaryMissing, this, [this](const QString& language, const QString& package) {
            form_.views().status()->showMessage(form_.msg(MsgDictionaryMissing).arg(language, package), 15000);
        });
        form.setEditorMenuProvider([this](const QPoint& pos) { return contextMenu(pos); });
    }

private:
    void toggle()
    {
        QAction* a = form_.action(Act::SpellCheck1);
        const bool on = a ? a->isChecked() : !view_.isEnabled();
        view_.setEnabled(on);
        store_.setValue(QStringLiteral("enabled"), on);
    }

    // Text without a lang around it is checked in the interface's language.
    void followInterfaceLanguage()
    {
        view_.setDefaultLanguage(form_.context().UiLanguage == 0 ? QStringLiteral("de") : QStringLiteral("en"));
    }

    // The spelling items, then the editor's own context menu; false (the usual menu)
    // where the click is on no misspelt word.
    bool contextMenu(const QPoint& pos)
    {
        if (!view_.isEnabled()) return false;
        auto* menu = new QMenu(form_.editor()->scintilla());
        menu->setAttribute(Qt::WA_DeleteOnClose);
        if (QMenu* editorMenu = form_.menu(Act::PopupMenu2)) menu->addActions(editorMenu->actions());
        if (!view_.addMenuItems(*menu, pos, form_.msg(MsgAddToDictionary), form_.msg(MsgIgnoreWord))) {
            delete menu;
            return false;
        }
        menu->popup(form_.editor()->scintilla()->mapToGlobal(pos));
        return true;
    }

    Workbench& form_;
    spelling::SpellChecker checker_;
    SpellingView view_;
    QSettings store_;
};

}  // namespace

void createSpellingCommands(Workbench& form) { new SpellingCommands(form); }
