#pragma once

#include <QMetaMethod>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "workbench/prompts.h"
#include "document/document.h"
#include "i18n/messages.h"
#include "settings/app_settings.h"
#include "settings/session_state.h"

class QTranslator;
class QWidget;

// What controllers and dialogs need of the running program, handed to them when they are
// made: the dialog seam, the message table in the current language, the settings values
// and the help pages. None of it is a window; the sitemap generator runs on it alone.
class AppContext : public QObject, public DialogFolderMemory {
    Q_OBJECT

public:
    // prompts: the dialog seam; null means real dialogs (parented to dialogParent).
    explicit AppContext(std::shared_ptr<Prompts> prompts = {}, QObject* parent = nullptr);
    ~AppContext() override;

    Prompts& prompts() const { return *prompts_; }
    const std::shared_ptr<Prompts>& sharedPrompts() const { return prompts_; }
    const Messages& messages() const { return messages_; }
    // The text of a message row (MsgKey) in the current language; empty before applyLanguage.
    QString msg(int key) const { return messages_.text(key); }

    // 0 German, any other value English.
    int UiLanguage = 0;
    AppSettings settings;
    // Kept across runs beside the settings file (read at start-up, written at close).
    SessionState session;

    // Where an open or save dialog starts when the document offers no folder: the folder
    // last used in one while it still exists, else the home folder.
    QString lastDialogFolder() const override;
    // Notes the folder of a file chosen in an open or save dialog.
    void rememberDialogChoice(const QString& path) override;

    // Loads the message table of UiLanguage and tells everyone who words their own texts.
    void applyLanguage();

    // Shows a help topic by number (the current language's pages); 0 is the contents.
    void showHelpTopic(int topic) const;

    // Parent of the dialogs that are shown for the program (the main window, when there is one).
    QWidget* dialogParent() const { return dialogParent_; }
    void setDialogParent(QWidget* parent);

    // The one dialog of type D: made by `make` on first use and kept for the run, so that it
    // keeps what the user typed from one showing to the next, whichever command shows it.
    template <typename D, typename Make>
    D& dialog(Make make)
    {
        QPointer<QObject>& slot = dialogs_[std::type_index(typeid(D))];
        if (!slot) slot = make();
        return *static_cast<D*>(slot.data());
    }

    // Asks the updater program to delete a file this program cannot write (the retry path
    // of the settings and recent-files writers); false when nothing serves the request.
    bool requestUpdaterDelete(const QString& path)
    {
        if (!servesUpdaterDelete()) return false;
        emit updaterDeleteRequested(path);
        return true;
    }
    bool servesUpdaterDelete() const
    {
        return isSignalConnected(QMetaMethod::fromSignal(&AppContext::updaterDeleteRequested));
    }

signals:
    void languageApplied();
    void updaterDeleteRequested(const QString& path);

private:
    void applyQtTranslations();

    std::unique_ptr<QTranslator> qtTranslator_;
    bool qtGermanInstalled_ = false;
    std::unordered_map<std::type_index, QPointer<QObject>> dialogs_;
    std::shared_ptr<Prompts> prompts_;
    Messages messages_;
    QWidget* dialogParent_ = nullptr;
};
