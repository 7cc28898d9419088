/*
 * Reads and writes the session file as INI through QSettings, and checks whether a saved window
 * frame still lies on a screen. read fills only values that pass their checks and leaves the rest
 * at SessionState's defaults. write applies the same frame and position rules, removing keys whose
 * values are unset, so that a later read gets the same state back.
 */
#include "settings/session_state.h"

#include <QFile>
#include <QSettings>

namespace SessionStore {

SessionState read(const QString& path)
{
    SessionState state;
    if (!QFile::exists(path)) return state;
    const QSettings file(path, QSettings::IniFormat);
    const QVariant pos = file.value(QStringLiteral("Window/Position"));
    // Only a stored QPoint is accepted; any other value leaves windowPos empty.
    if (pos.typeId() == QMetaType::QPoint) state.windowPos = pos.toPoint();
    const QSize frame = file.value(QStringLiteral("Window/Frame")).toSize();
    // A negative side or 0x0 means not known: (0,0) is skipped, while (0,30) is kept.
    if (frame.width() >= 0 && frame.height() >= 0 && frame.width() + frame.height() > 0) state.windowFrame = frame;
    state.lastFolder = file.value(QStringLiteral("Dialogs/LastFolder")).toString();
    const QSize size = file.value(QStringLiteral("Dialogs/FileDialogSize")).toSize();
    if (size.width() > 0 && size.height() > 0) state.fileDialogSize = size;
    return state;
}

bool write(const QString& path, const SessionState& state)
{
    QSettings file(path, QSettings::IniFormat);
    if (state.windowPos)
        file.setValue(QStringLiteral("Window/Position"), *state.windowPos);
    else
        file.remove(QStringLiteral("Window/Position"));
    const QSize frame = state.windowFrame;
    if (frame.width() >= 0 && frame.height() >= 0 && frame.width() + frame.height() > 0)
        file.setValue(QStringLiteral("Window/Frame"), state.windowFrame);
    else
        file.remove(QStringLiteral("Window/Frame"));
    file.setValue(QStringLiteral("Dialogs/LastFolder"), state.lastFolder);
    if (state.fileDialogSize.isValid()) file.setValue(QStringLiteral("Dialogs/FileDialogSize"), state.fileDialogSize);
    file.sync();
    // sync flushes the values to disk, and status then reports whether that write failed, for
    // example in a read-only folder.
    if (file.status() != QSettings::NoError) return false;
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

bool fitsOnScreens(const QRect& frame, const QList<QRect>& screens)
{
    // An invalid rect never fits, and contains requires the whole frame inside a single screen, so
    // a frame spanning two screens gives false.
    if (!frame.isValid()) return false;
    for (const QRect& screen : screens)
        if (screen.contains(frame)) return true;
    return false;
}

}  // namespace SessionStore
