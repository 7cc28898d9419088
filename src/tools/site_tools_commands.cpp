/*
 * Connects the main window's site-tool actions to handlers that open the multi-file replace
 * window, the sitemap generator and the About box, start the FTP client, the external browser or
 * the updater, and report in a prompt what is missing. The three dialogs are made on first use and
 * kept in QPointer members, which turn null when a dialog is destroyed, so the next call builds it
 * again. Each handler copies the current interface language into its dialog before showing it. The
 * replace window is shown without exec(), so it can stay open, and it is relabelled when the
 * language changes while it is visible.
 */
#include "tools/site_tools_commands.h"

#include "workbench/controllers.h"
#include "workbench/workbench.h"
#include "workbench/platform.h"
#include "tools/about_box.h"
#include "tools/external_tools.h"
#include "tools/files_dialog.h"
#include "tools/sitemap_dialog.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

namespace {
// Caption of every message box these handlers show.
const QString kCaption = QStringLiteral("Tavrino");
}  // namespace

// The form becomes the QObject parent, so this object lives and is deleted with the main window.
// The FTP menu item and the FTP tool button lead to the same handler.
SiteToolsCommands::SiteToolsCommands(Workbench& form) : QObject(&form), form_(form)
{
    setObjectName(QStringLiteral("SiteToolsCommands"));
    form.connectAction(Act::MultiReplace1, this, &SiteToolsCommands::MultiReplace1Click);
    form.connectAction(Act::OfflineSitemapGenerator1, this,
                       &SiteToolsCommands::OfflineSitemapGenerator1Click);
    form.connectAction(Act::FTP1, this, &SiteToolsCommands::FTP1Click);
    form.connectAction(Act::ToolButtonFtp, this, &SiteToolsCommands::FTP1Click);
    form.connectAction(Act::ToolButtonBrowser1, this, &SiteToolsCommands::ToolButtonBrowserClick);
    form.connectAction(Act::NachUpdatesuchen1, this, &SiteToolsCommands::NachUpdatesuchen1Click);
    form.connectAction(Act::HelpAboutItem, this, &SiteToolsCommands::HelpAbout);
    connect(&form.context(), &AppContext::updaterDeleteRequested, this, &SiteToolsCommands::RequestUpdaterDelete);
    connect(&form, &Workbench::languageApplied, this, &SiteToolsCommands::applyLanguage);
}

TFormFiles* SiteToolsCommands::formFiles()
{
    // The callback given to the dialog switches the main window to view 0. The dialog is built
    // once and reused while it exists.
    if (!files_) files_ = new TFormFiles(form_.context(), form_.document(), [this] { form_.setActiveView(0); }, form_.window());
    return files_;
}

TFormMap* SiteToolsCommands::formMap()
{
    if (!map_) map_ = new TFormMap(form_.context(), form_.window());
    return map_;
}

TAboutBox* SiteToolsCommands::aboutBox()
{
    if (!about_) about_ = new TAboutBox(form_.window());
    return about_;
}

void SiteToolsCommands::applyLanguage()
{
    if (QAction* a = form_.action(Act::OfflineSitemapGenerator1)) a->setStatusTip(form_.msg(MsgSitemapGeneratorHint));
    // Open windows follow a language switch at once.
    if (files_ && files_->isVisible()) {
        // A hidden dialog is left unchanged here; MultiReplace1Click sets its language again
        // before showing it.
        files_->Sprache = form_.context().UiLanguage;
        files_->ApplyLanguage();
    }
}

void SiteToolsCommands::MultiReplace1Click()
{
    // Before the dialog opens, view 1 is handed back to the editor view; any other view is left as
    // it is.
    if (form_.activeView() == 1) form_.handBack().SwitchToEditorView();
    TFormFiles* dialog = formFiles();
    // The dialog starts in the open document's folder; a document without a file name leaves the
    // dialog's last folder unchanged. Example: " /web/site/index.html " gives /web/site.
    if (form_.document().hasFileName()) dialog->CurDir = QFileInfo(form_.document().fileName().trimmed()).absolutePath();
    dialog->Sprache = form_.context().UiLanguage;
    // An open dialog is only relabelled in the current language and a closed one is shown; either
    // way it is then brought to the front.
    if (dialog->isVisible()) {
        dialog->ApplyLanguage();
    } else {
        dialog->show();
    }
    dialog->raise();
    dialog->activateWindow();
}

void SiteToolsCommands::OfflineSitemapGenerator1Click()
{
    TFormMap* dialog = formMap();
    dialog->Language = form_.context().UiLanguage;
    dialog->EditUrl->setText(form_.context().settings.FtpServer);
    // exec() keeps the sitemap dialog modal until it is closed.
    dialog->exec();
}

void SiteToolsCommands::FTP1Click()
{
    const AppSettings& s = form_.context().settings;
    // ftpLaunch chooses between opening an address with the desktop's handler and starting a
    // configured program; none means the settings allow no connection.
    const ExternalLaunch launch = ftpLaunch({s.FtpServer, s.FtpUser, s.FtpPassword, s.FtpLoginMode, s.FtpClient});
    if (launch.none) {
        // Without a server the button would seem dead: say what is missing.
        form_.prompts().show(form_.msg(MsgNoFtpConnection), kCaption, Prompts::Icon::Information);
        return;
    }
    // The address holds the password: it goes only to the client, never to a message or log.
    if (launch.desktop)
        Platform::openWithDesktop(launch.target);
    else
        Platform::startProgram(launch.program, launch.arguments);
}

void SiteToolsCommands::ToolButtonBrowserClick()
{
    const ExternalLaunch launch = browserLaunch(form_.document().fileName(), form_.context().settings.ExternalBrowser);
    if (launch.none) {
        form_.prompts().show(form_.msg(MsgNoPageLoaded), kCaption, Prompts::Icon::Error);
        return;
    }
    if (launch.desktop)
        Platform::openWithDesktop(launch.target);
    else
        Platform::startProgram(launch.program, launch.arguments);
}

QString SiteToolsCommands::updaterProgram()
{
    // The program name is fixed at build time; a blank name means this build has no updater.
    const QString name = QStringLiteral(TAVRINO_UPDATER_PROGRAM).trimmed();
    if (name.isEmpty()) return {};
    const QString path = Platform::programFolder() + name;
    return QFileInfo(path).isFile() ? path : QString();
}

void SiteToolsCommands::startUpdater(const QString& path, const QString& action)
{
    const QString program = updaterProgram();
    // With no updater nothing happens and nothing is shown; a caller that must tell the user
    // checks updaterProgram itself.
    if (program.isEmpty()) return;
    UpdaterRequest request;
    request.productId = QString::fromLatin1(kUpdaterProductId);
    request.version = versionText(QStringLiteral(TAVRINO_VERSION));
    request.programName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    request.uiLanguage = form_.context().UiLanguage;
    request.path = path;
    request.action = action;
    // Only a failed start is reported; what the updater does afterwards is not followed here.
    if (!Platform::startProgram(program, updaterArguments(request)))
        form_.prompts().show(form_.msg(MsgUpdateFailed), kCaption, Prompts::Icon::Error);
}

void SiteToolsCommands::NachUpdatesuchen1Click()
{
    // The menu command tells the user when this build has no updater; the delete
    // request of the other commands stays silent.
    if (updaterProgram().isEmpty()) {
        form_.prompts().show(form_.msg(MsgNoUpdater), kCaption, Prompts::Icon::Information);
        return;
    }
    startUpdater(QString(), QString());
}

void SiteToolsCommands::RequestUpdaterDelete(const QString& path)
{
    // The action "del" asks the updater to delete path; the call stays silent when no updater is
    // present.
    startUpdater(path, QStringLiteral("del"));
}

void SiteToolsCommands::HelpAbout()
{
    TAboutBox* box = aboutBox();
    box->LabelVersion->setText(versionText(QStringLiteral(TAVRINO_VERSION)));
    box->ALanguage = form_.context().UiLanguage;
    box->exec();
}

// No pointer is kept: the form owns the object through its QObject parent.
void createSiteToolsCommands(Workbench& f) { new SiteToolsCommands(f); }
