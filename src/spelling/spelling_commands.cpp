/*
 * Connects spell checking to the main window through one SpellingCommands object, which the
 * Workbench owns. It holds the SpellChecker, the SpellingView that underlines in the Editor view,
 * the EngineSpelling for the browser engine, and the settings read from the data folder. The
 * toggle action, interface language changes and settings reloads all pass through setEnabled and
 * followLanguage on both the view and the engine, which keeps the two in step. The engine is
 * attached only once the browser page gets a child. Spelling items are added to the top of the
 * editor's context menu and of the Designer's popup menu.
 */
#include "workbench/controllers.h"
#include "workbench/designer_host.h"
#include "workbench/platform.h"
#include "workbench/workbench.h"
#include "workbench/source_editor.h"
#include "settings/data_folder.h"
#include "spelling/engine_spelling.h"
#include "spelling/spelling_settings.h"
#include "spelling/spelling_view.h"

#include <Qsci/qsciscintilla.h>
#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QWebEngineContextMenuRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

// The temporary checker is given no dictionary folders and is used only for its personal words,
// which the engine gets together with the data folder and the shipped files beside the program.
void EngineSpelling::prepareForProgram()
{
    const QString data = dataFolderPath();
    prepare(data, shippedFilesFolder(Platform::programFolder()),
            spelling::SpellChecker({}, spelling::PersonalWordsPath(data)).personalWords());
}

namespace {

// The spelling state of the main window: one checker for the run, the Editor view's
// underlining, the engine's spell checking in the Designer view, and the choices kept
// beside the personal words.
class SpellingCommands : public QObject {
public:
    // Members are built in declaration order, so checker_ exists before view_ takes a reference to
    // it. settings_ is read last, and the body then pushes its enabled state to the action, the
    // view and the engine.
    explicit SpellingCommands(Workbench& form)
        : QObject(&form),
          form_(form),
          checker_({QStringLiteral("/usr/share/hunspell")}, spelling::PersonalWordsPath(dataFolderPath())),
          view_(*form.editor(), checker_, this),
          engine_(this),
          settings_(spelling::ReadSpellingSettings(dataFolderPath()))
    {
        if (QAction* a = form.action(Act::SpellCheck1)) a->setChecked(settings_.enabled);
        // The language is set first, so the reading that setEnabled starts uses it.
        followLanguage();
        view_.setEnabled(settings_.enabled);
        engine_.setEnabled(settings_.enabled);
        form.connectAction(Act::SpellCheck1, this, [this] { toggle(); });
        form.connectAction(Act::NextMisspelt1, this, [this] { view_.selectNextMisspelt(); });
        // A new interface language may change the default spelling language, and the status tips
        // are translated again.
        connect(&form.context(), &AppContext::languageApplied, this, [this] {
            followLanguage();
            reword();
        });
        // The settings dialog may have changed the language of text without lang.
        connect(&form, &Workbench::loadSettingsRequested, this, [this] {
            // Only the language is taken from the file; the enabled state stays as the action
            // holds it.
            settings_.language = spelling::ReadSpellingSettings(dataFolderPath()).language;
            followLanguage();
        });
        // The message stays in the status bar for 15 seconds.
        connect(&view_, &SpellingView::dictionaryMissing, this, [this](const QString& language, const QString& package) {
            form_.views().status()->showMessage(form_.msg(MsgDictionaryMissing).arg(language, package), 15000);
        });
        // The engine gets the page's languages together with the default, so text in the Designer
        // view is checked with the same languages.
        connect(&view_, &SpellingView::pageLanguagesChanged, this,
                [this](const QStringList& languages) { engine_.setLanguages(languages, view_.defaultLanguage()); });
        // Words added in either view are also passed to the engine.
        connect(&view_, &SpellingView::wordAdded, this, [this] { engine_.personalWordsChanged(checker_.personalWords()); });
        form.setEditorMenuProvider([this](const QPoint& pos) { return contextMenu(pos); });

        // The engine starts when the Browser view is first needed.
        form.views().browserPage()->installEventFilter(this);
        if (QMenu* menu = form.menu(Act::PopupMenu1))
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { designerMenu(*menu); });
    }

protected:
    // The zero-delay timer runs attachEngine after the current event. Several ChildAdded events
    // may queue several calls; attachEngine's own attached() check makes the later ones do
    // nothing.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded && !engine_.attached())
            QTimer::singleShot(0, this, [this] { attachEngine(); });
        return QObject::eventFilter(watched, event);
    }

private:
    // Found by object name; this is null until the web view exists.
    QWebEngineView* engineView() const
    {
        return form_.views().browserPage()->findChild<QWebEngineView*>(QStringLiteral("WebBrowser1"));
    }

    void attachEngine()
    {
        QWebEngineView* view = engineView();
        // Without a view or page it returns without attaching, and a later ChildAdded tries again.
        if (engine_.attached() || !view || !view->page()) return;
        engine_.attach(view->page()->profile());
        engine_.setLanguages(view_.pageLanguages(), view_.defaultLanguage());
        // With spelling on but no engine dictionaries, the Designer view would underline nothing,
        // so the user is told.
        if (settings_.enabled && EngineSpelling::available().isEmpty())
            form_.views().status()->showMessage(form_.msg(MsgEngineDictionariesMissing), 15000);
    }

    void toggle()
    {
        QAction* a = form_.action(Act::SpellCheck1);
        // When triggered fires, the action's checked state has already flipped, so it is read.
        // Without the action, the view's own state is inverted. The new state is then written at
        // once.
        settings_.enabled = a ? a->isChecked() : !view_.isEnabled();
        view_.setEnabled(settings_.enabled);
        engine_.setEnabled(settings_.enabled);
        spelling::WriteSpellingEnabled(dataFolderPath(), settings_.enabled);
    }

    // Text without a lang around it: the language chosen in the settings, or the
    // interface's.
    void followLanguage()
    {
        view_.setDefaultLanguage(spelling::DefaultSpellingLanguage(settings_.language, form_.context().UiLanguage));
        engine_.setLanguages(view_.pageLanguages(), view_.defaultLanguage());
    }

    // Menu items show their hint in the status bar.
    void reword()
    {
        if (QAction* a = form_.action(Act::SpellCheck1)) a->setStatusTip(form_.msg(MsgSpellCheckingHint));
        if (QAction* a = form_.action(Act::NextMisspelt1)) a->setStatusTip(form_.msg(MsgNextMisspeltHint));
    }

    // The spelling items, then the editor's own context menu; false (the usual menu)
    // where the click is on no misspelt word.
    bool contextMenu(const QPoint& pos)
    {
        if (!view_.isEnabled()) return false;
        // The menu is parented to the editor widget and deletes itself when closed.
        auto* menu = new QMenu(form_.editor()->scintilla());
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The editor's own actions come first, so the spelling items that addMenuItems inserts
        // before the first of them end up on top.
        if (QMenu* editorMenu = form_.menu(Act::PopupMenu2)) menu->addActions(editorMenu->actions());
        // When the click is not on a misspelt word, the menu is dropped and false makes the caller
        // show the usual menu.
        if (!view_.addMenuItems(*menu, pos, form_.msg(MsgAddToDictionary), form_.msg(MsgIgnoreWord))) {
            delete menu;
            return false;
        }
        menu->popup(form_.editor()->scintilla()->mapToGlobal(pos));
        return true;
    }

    // In the Designer view: the engine's suggestions for the word under the mouse first.
    void designerMenu(QMenu& menu)
    {
        // The same popup menu is reused on every showing, so the items added last time are deleted
        // first; otherwise they would pile up.
        qDeleteAll(designerItems_);
        designerItems_.clear();
        QWebEngineView* view = engineView();
        // Only in design mode with spelling on, and only when the engine reported a misspelt word
        // at the click.
        if (!view || !view_.isEnabled() || !form_.designer().designMode()) return;
        const QWebEngineContextMenuRequest* request = view->lastContextMenuRequest();
        if (!request || request->misspelledWord().isEmpty()) return;
        const QString word = request->misspelledWord();
        QAction* before = menu.actions().isEmpty() ? nullptr : menu.actions().first();
        // Guarded by QPointer because the page may be gone by the time a suggestion is chosen.
        QPointer<QWebEnginePage> page = view->page();
        auto add = [&](QAction* a) {
            menu.insertAction(before, a);
            designerItems_.append(a);
        };
        // At most the first 8 engine suggestions, in bold, like the Editor view's.
        for (const QString& s : request->spellCheckerSuggestions().mid(0, 8)) {
            auto* a = new QAction(s, &menu);
            QFont f = a->font();
            f.setBold(true);
            a->setFont(f);
            connect(a, &QAction::triggered, this, [page, s] {
                if (page) page->replaceMisspelledWord(s);
            });
            add(a);
        }
        auto* keep = new QAction(form_.msg(MsgAddToDictionary), &menu);
        keep->setObjectName(QStringLiteral("SpellAddWordDesigner"));
        connect(keep, &QAction::triggered, this, [this, word] { view_.addToDictionary(word); });
        add(keep);
        // A separator is added only when the menu had items of its own to separate from.
        if (before) {
            auto* line = new QAction(&menu);
            line->setSeparator(true);
            add(line);
        }
    }

    Workbench& form_;
    spelling::SpellChecker checker_;
    SpellingView view_;
    EngineSpelling engine_;
    spelling::SpellingSettings settings_;
    QList<QAction*> designerItems_;
};

}  // namespace

void createSpellingCommands(Workbench& form) { new SpellingCommands(form); }
