/*
 * Shows numbered help pages from the program's resources in a dialog that holds a text browser.
 * showTopic reuses the parent's direct-child help window, or one shared window when there is no
 * parent. It then builds the page path for the language and topic and loads it before showing and
 * raising the window.
 */
#include "app/help_window.h"

#include <QPointer>

#include <QFile>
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
    // A topic without a page of its own falls back to page 0 of the same language; for example, a
    // missing topic 60 in English shows :/help/en/0.html.
    return QFile::exists(page) ? page : folder + QStringLiteral("0.html");
}

void HelpWindow::showTopic(QWidget* parent, int uiLanguage, int topic)
{
    // Without a main window (the sitemap generator alone) one help window serves the run.
    static QPointer<HelpWindow> unparented;
    HelpWindow* window = parent ? parent->findChild<HelpWindow*>(QStringLiteral("HelpWindow"), Qt::FindDirectChildrenOnly)
                                : unparented.data();
    if (!window) {
        window = new HelpWindow(parent);
        if (!parent) unparented = window;
    }
    window->setWindowTitle(isEnglish(uiLanguage) ? QStringLiteral("Tavrino Help") : QStringLiteral("Tavrino Hilfe"));
    // The path already starts with a colon, so prefixing "qrc" gives a URL such as
    // qrc:/help/en/60.html.
    window->browser_->setSource(QUrl(QStringLiteral("qrc") + pagePath(uiLanguage, topic)));
    window->show();
    window->raise();
}
