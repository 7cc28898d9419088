#pragma once

#include <QString>

// The shared data folder (settings file, templates, scripts), ending with a slash.
// TAVRINO_DATA_DIR overrides it; otherwise the platform's generic data location followed
// by "htmldata/". QtCore only, so that the batch options find it without any window.
QString dataFolderPath();
