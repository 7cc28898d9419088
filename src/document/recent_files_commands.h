#pragma once

#include <QObject>
#include <QString>

#include "document/recent_files.h"

class Workbench;

// The recent-files items of the File menu (file11 .. file41 and DelLast) and the
// list's file files.txt in the data folder; installed as the window's hooks.
class RecentFilesCommands : public QObject {
    Q_OBJECT

public:
    explicit RecentFilesCommands(Workbench& form);

    void AddRecentFile(const QString& path);
    void LoadRecentFiles();
    void SaveRecentFiles();
    void ClearRecentFiles();

    // Handlers.
    void file11Click() { openSlot(0); }
    void file21Click() { openSlot(1); }
    void file31Click() { openSlot(2); }
    void file41Click() { openSlot(3); }
    void DelLastClick();

    const RecentFiles& list() const { return list_; }
    static QString filePath();

private:
    void openSlot(int slot);
    void refreshMenu();

    Workbench& form_;
    RecentFiles list_;
};
