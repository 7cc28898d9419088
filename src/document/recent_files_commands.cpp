/*
 * Ties a RecentFiles list to the File menu items and to files.txt in the data folder. The
 * constructor subscribes to the workbench's clear, load and save requests and to the document's
 * name changes, binds the four slot actions and DelLast, and shows the menu for the still empty
 * list. Each method that changes the list calls refreshMenu afterwards, so the menu follows list_.
 */
#include "document/recent_files_commands.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "workbench/controllers.h"
#include "workbench/workbench.h"
#include "workbench/platform.h"
#include "workbench/source_editor.h"
#include "document/text_file.h"

namespace {

// Slot i of the list is shown by kSlotActions[i], slot 0 as the top item.
const ActionId kSlotActions[RecentFiles::kSlots] = {Act::file11, Act::file21, Act::file31, Act::file41};

bool isFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

}  // namespace

RecentFilesCommands::RecentFilesCommands(Workbench& form) : QObject(&form), form_(form)
{
    setObjectName(QStringLiteral("RecentFilesCommands"));
    connect(&form, &Workbench::recentFilesClearRequested, this, &RecentFilesCommands::ClearRecentFiles);
    connect(&form, &Workbench::recentFilesLoadRequested, this, &RecentFilesCommands::LoadRecentFiles);
    connect(&form, &Workbench::recentFilesSaveRequested, this, &RecentFilesCommands::SaveRecentFiles);
    // Every name the document takes goes to the top of the list; the untitled name does not.
    connect(&form.document(), &Document::fileNameChanged, this, [this](const QString& path) {
        if (path != form_.msg(MsgUntitled)) AddRecentFile(path);
    });
    form.connectAction(Act::file11, this, &RecentFilesCommands::file11Click);
    form.connectAction(Act::file21, this, &RecentFilesCommands::file21Click);
    form.connectAction(Act::file31, this, &RecentFilesCommands::file31Click);
    form.connectAction(Act::file41, this, &RecentFilesCommands::file41Click);
    form.connectAction(Act::DelLast, this, &RecentFilesCommands::DelLastClick);
    refreshMenu();
}

QString RecentFilesCommands::filePath()
{
    return QDir(Platform::dataFolder()).filePath(QLatin1String(RecentFiles::kFileName));
}

void RecentFilesCommands::refreshMenu()
{
    for (int i = 0; i < RecentFiles::kSlots; ++i) {
        QAction* item = form_.action(kSlotActions[i]);
        // A slot whose action is not installed is skipped.
        if (!item) continue;
        const bool visible = !list_.isEmpty(i);
        if (visible) {
            const RecentFiles::Entry& e = list_.slot(i);
            // "&" would turn the next letter into a shortcut.
            item->setText(QString(e.name).replace(QLatin1Char('&'), QLatin1String("&&")));
            item->setStatusTip(e.path);
            item->setToolTip(e.path);
        }
        // An empty slot only hides its item; its text and tips stay as they were.
        item->setVisible(visible);
    }
    // DelLast is shown only while at least one slot has an entry.
    if (QAction* del = form_.action(Act::DelLast)) del->setVisible(list_.anyVisible());
}

void RecentFilesCommands::AddRecentFile(const QString& path)
{
    list_.add(path);
    refreshMenu();
}

void RecentFilesCommands::ClearRecentFiles()
{
    list_.clear();
    refreshMenu();
}

void RecentFilesCommands::LoadRecentFiles()
{
    const std::optional<QByteArray> bytes = readFileBytes(filePath());
    // A missing or unreadable files.txt leaves the list and the menu as they are.
    if (!bytes) return;
    // isFile drops entries whose path is gone or is not a file.
    list_.load(linesFromFileBytes(*bytes), isFile);
    refreshMenu();
}

void RecentFilesCommands::SaveRecentFiles()
{
    const QString path = filePath();
    const QByteArray bytes = fileBytesFromLines(list_.toLines());
    WriteOptions options;
    options.ownerOnly = true;  // the names of the user's files
    // The list is written readable by the owner only; a successful first write ends here.
    if (writeFileAtomic(path, bytes, nullptr, options)) return;
    // On a full disk the updater's delete would only lose the old list.
    if (hasRoomFor(path, bytes.size()) && form_.context().requestUpdaterDelete(path)) QThread::msleep(400);
    writeFileAtomic(path, bytes, nullptr, options);
}

void RecentFilesCommands::DelLastClick()
{
    const QString path = filePath();
    // Removes files.txt and empties the list, so the menu loses all recent items at once.
    if (QFileInfo::exists(path)) QFile::remove(path);
    ClearRecentFiles();
}

void RecentFilesCommands::openSlot(int slot)
{
    // maySwitchAway with IfModified decides whether the open document may be left; when it returns
    // false nothing is opened.
    if (!form_.document().maySwitchAway(Document::Discard::IfModified)) return;
    const QString path = list_.slot(slot).path;
    // The file may have vanished since it was listed; then the click does nothing.
    if (!isFile(path)) return;
    form_.document().open(path);
    // With view 1 active, handBack is also pointed at the opened path.
    if (form_.activeView() == 1) form_.handBack().navigate(path);
}

// The commands object has the workbench as its QObject parent, which owns and deletes it.
void createRecentFilesCommands(Workbench& f) { new RecentFilesCommands(f); }
