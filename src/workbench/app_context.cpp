/*
 * Holds what dialogs need without any window: the Prompts seam, the message table, Qt's German
 * translator and the session's last dialog folder. The constructor fills in a QtPrompts when none
 * is passed. applyLanguage reloads the messages, swaps Qt's own translator and then emits
 * languageApplied.
 */
#include "workbench/app_context.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include "workbench/help_window.h"
#include "workbench/qt_prompts.h"

AppContext::AppContext(std::shared_ptr<Prompts> prompts, QObject* parent)
    : QObject(parent), prompts_(std::move(prompts))
{
    // A null seam becomes real Qt dialogs, which remember their size in session.fileDialogSize.
    if (!prompts_) prompts_ = std::make_shared<QtPrompts>();
    if (auto* qt = dynamic_cast<QtPrompts*>(prompts_.get())) qt->setSizeStore(&session.fileDialogSize);
}

AppContext::~AppContext() = default;

void AppContext::applyLanguage()
{
    messages_.apply(UiLanguage);
    applyQtTranslations();
    emit languageApplied();
}

void AppContext::applyQtTranslations()
{
    // Qt's own texts (standard dialogs, message-box buttons, key names) follow the language.
    const bool german = !isEnglish(UiLanguage);
    // Nothing is done when the installed state already matches, for example German requested while
    // German is installed.
    if (german == qtGermanInstalled_) return;
    // Reset before removing, so a failed load leaves it false and the next call tries again.
    qtGermanInstalled_ = false;
    if (qtTranslator_) QCoreApplication::removeTranslator(qtTranslator_.get());
    // Qt's texts are English already; German comes from the distribution's catalogues.
    if (!german) return;
    if (!qtTranslator_) qtTranslator_ = std::make_unique<QTranslator>();
    if (qtTranslator_->load(QStringLiteral("qt_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        qtGermanInstalled_ = QCoreApplication::installTranslator(qtTranslator_.get());
}

QString AppContext::lastDialogFolder() const
{
    // Falls back to the home folder once the remembered folder no longer exists.
    if (!session.lastFolder.isEmpty() && QFileInfo(session.lastFolder).isDir()) return session.lastFolder;
    return QDir::homePath();
}

void AppContext::rememberDialogChoice(const QString& path)
{
    // Stores the folder that contains the chosen file, not the file itself.
    if (!path.isEmpty()) session.lastFolder = QFileInfo(path).absolutePath();
}

void AppContext::showHelpTopic(int topic) const { HelpWindow::showTopic(dialogParent_, UiLanguage, topic); }

void AppContext::setDialogParent(QWidget* parent)
{
    dialogParent_ = parent;
    // Real dialogs are given the same parent.
    if (auto* qt = dynamic_cast<QtPrompts*>(prompts_.get())) qt->setParent(parent);
}
