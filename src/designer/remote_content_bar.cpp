/*
 * Keeps the folders whose local pages may load remote content, stored as a string list in an INI
 * file, and shows a bar asking the user to allow it for one page. A page's folder is its canonical
 * directory; non-local pages have no folder and share one in-memory flag that is never stored.
 * ask() remembers the page, and the allow button emits it after the bar hides.
 */
#include "designer/remote_content_bar.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStyle>

namespace {

const QString kFoldersKey = QStringLiteral("RemoteContent/AllowedFolders");

}  // namespace

RemoteContentFolders::RemoteContentFolders(QString storePath) : storePath_(std::move(storePath))
{
    // A missing file leaves the list empty; the file is only created by allow().
    if (QFileInfo::exists(storePath_))
        folders_ = QSettings(storePath_, QSettings::IniFormat).value(kFoldersKey).toStringList();
}

QString RemoteContentFolders::folderOf(const QUrl& page)
{
    if (!page.isLocalFile()) return {};
    const QFileInfo info(page.toLocalFile());
    const QString folder = info.absoluteDir().canonicalPath();
    // canonicalPath is empty when the directory does not exist, so the plain absolute path is used
    // instead.
    return folder.isEmpty() ? info.absolutePath() : folder;
}

bool RemoteContentFolders::allowed(const QUrl& page) const
{
    const QString folder = folderOf(page);
    return folder.isEmpty() ? withoutFolder_ : folders_.contains(folder);
}

bool RemoteContentFolders::allow(const QUrl& page)
{
    const QString folder = folderOf(page);
    if (folder.isEmpty()) {
        withoutFolder_ = true;
        return true;
    }
    // A folder already listed is not stored twice.
    if (folders_.contains(folder)) return true;
    folders_.append(folder);
    QSettings store(storePath_, QSettings::IniFormat);
    store.setValue(kFoldersKey, folders_);
    store.sync();
    // On a failed save the folder stays in memory, so allowed() still answers yes for this run.
    if (store.status() != QSettings::NoError) return false;
    // The store is limited to its owner after each successful write.
    QFile::setPermissions(storePath_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

RemoteContentBar::RemoteContentBar(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("RemoteContentBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // As high as its line; the page takes the rest.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    setBackgroundRole(QPalette::ToolTipBase);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    auto* icon = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(size, size));
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("RemoteContentText"));
    text_->setForegroundRole(QPalette::ToolTipText);
    text_->setWordWrap(true);
    allow_ = new QPushButton(this);
    allow_->setObjectName(QStringLiteral("AllowRemoteContent"));
    notNow_ = new QPushButton(this);
    notNow_->setObjectName(QStringLiteral("NotNowRemoteContent"));
    layout->addWidget(icon);
    layout->addWidget(text_, 1);
    layout->addWidget(allow_);
    layout->addWidget(notNow_);
    connect(allow_, &QPushButton::clicked, this, [this] {
        // Copied first because dismiss() clears page_.
        const QUrl page = page_;
        dismiss();
        emit allowed(page);
    });
    connect(notNow_, &QPushButton::clicked, this, &RemoteContentBar::dismiss);
    hide();
}

void RemoteContentBar::ask(const QUrl& page, const QString& text, const QString& allow, const QString& notNow)
{
    page_ = page;
    text_->setText(text);
    allow_->setText(allow);
    notNow_->setText(notNow);
    show();
}

void RemoteContentBar::dismiss()
{
    hide();
    page_.clear();
}
