#include "tools/sitemap_launch.h"

#include "app/main_form.h"
#include "app/platform.h"
#include "tools/site_tools_commands.h"

#include <QDir>

int runSitemapGenerator(const QStringList& arguments)
{
    (void)arguments;
    // The main window is created (not shown) so that the settings, the language and the
    // dialog seam are the ones the editor itself uses.
    TMainForm form;
    QDir().mkpath(Platform::dataFolder());
    if (form.hooks.LoadSettings) form.hooks.LoadSettings();
    form.ApplyLanguage();
    auto* commands = form.findChild<SiteToolsCommands*>();
    if (!commands) return 1;
    commands->OfflineSitemapGenerator1Click();
    return 0;
}
