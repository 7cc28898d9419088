#pragma once

#include <QStringList>

// "tavrino --sitemap": the sitemap generator on its own, with the settings and the
// language of the editor, without showing the main window. Needs a QApplication.
int runSitemapGenerator(const QStringList& arguments);
