#include "app/help_window.h"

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
    return QFile::exists(page) ? page : folder + QStringLiteral("0.html");
}

void HelpWindow::showTopic(QWidget* parent, int uiLanguage, int topic)
{
    auto* window = parent->findChild<HelpWindow*>(QStringLiteral("HelpWindow"), Qt::FindDirectChildrenOnly);
    if (!window) window = new HelpWindow(parent);
    window->setWindowTitle(isEnglish(uiLanguage) ? QStringLiteral("Tavrino Help") : QStringLiteral("Tavrino Hilfe"));
    window->browser_->setSource(QUrl(QStringLiteral("qrc") + pagePath(uiLanguage, topic)));
    window->show();
    window->raise();
}
