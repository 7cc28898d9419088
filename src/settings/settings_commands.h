#pragma once

#include <QColor>
#include <QObject>
#include <QSize>
#include <QPointer>

#include <array>
#include <optional>

#include "settings/settings_store.h"

class Workbench;
class QTimer;
class TFormSetup;

// The main window's side of the settings file: the loader and the closing writer
// (installed as the window's hooks) and the Extras > Settings command.
class SettingsCommands : public QObject {
    Q_OBJECT

public:
    explicit SettingsCommands(Workbench& form);

    // Reads the settings file and applies it to the window and the editor at once.
    void LoadSettings();
    // Writes the language and the window size back at close (throws when the file cannot
    // be written even after the retry, so that the closing steps end there).
    void SaveSessionSettings();
    void Settings2Click();

    // The settings file in the data folder.
    static QString settingsPath();
    // The file of what the program remembers of the last run (window position, dialogs).
    static QString sessionPath();
    // The colours of the editor's HTML highlighter now: keyword, parameter, value,
    // comment, entity.
    std::array<QColor, 5> htmlColors() const;
    // The window's outer height and width.
    int outerHeight() const;
    int outerWidth() const;

    TFormSetup* setupDialog() const;

private:
    void apply(const SettingsStore::LoadedSettings& loaded);
    // At start-up: puts the window back where it stood.
    void restorePosition();
    // Gives the window the wanted outer size once its frame is known.
    void fitFrameWhenKnown();

    Workbench& form_;
    QPointer<TFormSetup> setup_;
    bool shippedFileChecked_ = false;
    QTimer* frameTimer_ = nullptr;
    int frameTries_ = 0;
    QSize wantedOuter_;                  // invalid: none
    std::array<std::optional<QColor>, 5> colors_;  // set by the settings; empty = highlighter default
};

// Reads the settings file of the data folder over `current` (the program's start-up values);
// on the first load of a run the settings shipped beside the program are copied in first.
SettingsStore::LoadedSettings readSettingsFile(const AppSettings& current, QSize screen, bool firstLoad);
