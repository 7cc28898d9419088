/*
 * Shows the program's help pages from compiled-in resources in a single QTextBrowser window.
 * pagePath picks the language folder and falls back to page 0 when a topic's page is missing.
 * showTopic keeps one window for the whole run, tracked by a static QPointer. Before each showing
 * it reparents that window to the active modal dialog, if there is one, so the window stays usable
 * and on top.
 */
#include "workbench/help_window.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "i18n/messages.h"

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), browser_(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(false);
    resize(640, 520);
}

QString HelpWindow::pagePath(int uiLanguage, int topic)
{
    const QString folder = isEnglish(uiLanguage) ? QStringLiteral(":/help/en/") : QStringLiteral(":/help/de/");
    const QString page = folder + QString::number(topic) + QStringLiteral(".html");
    // An unknown topic number shows the folder's 0.html instead of an empty browser.
    return QFile::exists(page) ? page : folder + QStringLiteral("0.html");
}

void HelpWindow::showTopic(QWidget* parent, int uiLanguage, int topic)
{
    // One help window serves the run. While a modal dialog is open the window belongs to
    // that dialog: a modal dialog blocks every window but its own, and keeps them above it.
    static QPointer<HelpWindow> theWindow;
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner) owner = parent;
    HelpWindow* window = theWindow.data();
    if (!window) {
        window = new HelpWindow(owner);
        theWindow = window;
    } else if (window->parentWidget() != owner) {
        const QRect place = window->geometry();
        const bool wasVisible = window->isVisible();
        // Passing the current window flags keeps the widget a top-level window; because setParent
        // hides it, the old geometry is restored and show() below brings it back.
        window->setParent(owner, window->windowFlags());
        if (wasVisible) window->setGeometry(place);
    }
    window->setWindowTitle(isEnglish(uiLanguage) ? QStringLiteral("Tavrino Help") : QStringLiteral("Tavrino Hilfe"));
    // The ":/help/…" resource path becomes a "qrc:/help/…" URL, so relative links inside a page
    // resolve within the resources.
    window->browser_->setSource(QUrl(QStringLiteral("qrc") + pagePath(uiLanguage, topic)));
    window->show();
    window->raise();
    window->activateWindow();
}
