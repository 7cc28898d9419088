#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class TAboutBox;
class TFormFiles;
class TFormMap;
class Workbench;

// The main window's handlers of the site tools: multi-file search and replace, the
// sitemap generator, FTP, the external browser, the updater and the About box.
class SiteToolsCommands : public QObject {
    Q_OBJECT

public:
    explicit SiteToolsCommands(Workbench& form);

    void MultiReplace1Click();
    void OfflineSitemapGenerator1Click();
    void FTP1Click();
    void ToolButtonBrowserClick();
    void NachUpdatesuchen1Click();
    void HelpAbout();
    // Asks the updater to delete a file the program could not write.
    void RequestUpdaterDelete(const QString& path);

    // Dialogs, created on first use and kept.
    TFormFiles* formFiles();
    TFormMap* formMap();
    TAboutBox* aboutBox();

    // The updater program beside the running program; empty when it is not there.
    static QString updaterProgram();

private:
    void startUpdater(const QString& path, const QString& action);
    void applyLanguage();

    Workbench& form_;
    QPointer<TFormFiles> files_;
    QPointer<TFormMap> map_;
    QPointer<TAboutBox> about_;
};
