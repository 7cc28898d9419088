#pragma once

#include <QString>

// The shared data folder (settings file, templates, scripts), ending with a slash.
// TAVRINO_DATA_DIR overrides it; otherwise the platform's generic data location followed
// by "htmldata/". QtCore only, so that the batch options find it without any window.
QString dataFolderPath();

// The folder of the files shipped with the program, such as first-start settings, ending
// with a slash: "<prefix>/share/tavrino/" when the program runs from "<prefix>/bin/" of an
// installation (found relative to the program, so a moved prefix still works), otherwise
// (a build folder) the program's own folder.
QString shippedFilesFolder(const QString& programFolder);
