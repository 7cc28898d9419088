#pragma once

#include <QString>
#include <QStringList>

// The few things the program asks of the operating system.
namespace Platform {

// The shared data folder, ending with a slash. TAVRINO_DATA_DIR overrides it;
// otherwise the platform's generic data location followed by "htmldata/".
QString dataFolder();
// The folder of the running program, ending with a slash.
QString programFolder();
// The name of the system's default language in English, such as "German" or "English".
QString systemLanguageName();
// Opens a file, folder or address with the desktop's handler.
bool openWithDesktop(const QString& pathOrUrl);
// Starts a program with an argument list (never through a shell).
bool startProgram(const QString& program, const QStringList& arguments);

}  // namespace Platform
