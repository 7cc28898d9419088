#include "tools/sitemap_launch.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include <QLineEdit>

#include "workbench/app_context.h"
#include "workbench/platform.h"
#include "settings/settings_commands.h"
#include "tools/sitemap_dialog.h"

int runSitemapGenerator(const QStringList& arguments)
{
    (void)arguments;
    // The generator runs on its own, with the editor's settings and language from the same
    // data folder; no main window is made.
    AppContext context;
    QDir().mkpath(Platform::dataFolder());
    QScreen* screen = QGuiApplication::primaryScreen();
    const SettingsStore::LoadedSettings loaded =
        readSettingsFile(context.settings, screen ? screen->geometry().size() : QSize(), true);
    context.settings = loaded.settings;
    context.UiLanguage = loaded.uiLanguage;
    context.applyLanguage();
    TFormMap dialog(context);
    dialog.Language = context.UiLanguage;
    dialog.EditUrl->setText(context.settings.FtpServer);
    dialog.exec();
    return 0;
}
