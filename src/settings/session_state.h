#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// What the program remembers of the last run besides the settings file: where the main
// window stood, the folder of the last open or save dialog and the size of the file
// dialogs. Kept in its own small file in the data folder, so that the settings file keeps
// exactly its numbered lines.
struct SessionState {
    std::optional<QPoint> windowPos;  // top-left corner of the window's inside (below its frame)
    QSize windowFrame;                // outer size minus inside size at the last close; empty: not known
    QString lastFolder;               // empty: none yet
    QSize fileDialogSize;             // invalid: none yet
};

namespace SessionStore {

inline constexpr const char* kFileName = "session.ini";

// A missing or unreadable file gives an empty state.
SessionState read(const QString& path);
// False when the file could not be written.
bool write(const QString& path, const SessionState& state);

// True when the frame lies wholly on one of the screens (a window put back must not
// straddle or leave a screen that is no longer there).
bool fitsOnScreens(const QRect& frame, const QList<QRect>& screens);

}  // namespace SessionStore
