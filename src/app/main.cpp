// Entry point: the batch options run without a window; otherwise the main window.
#include <QApplication>
#include <QIcon>
#include <QTextStream>

#include <cstdio>

#include "analysis/batch.h"
#include "app/main_form.h"
#include "spelling/engine_spelling.h"
#include "tools/sitemap_launch.h"

namespace {

// Every event handler runs guarded: an exception that escapes one is discarded
// and the program goes on.
class TavrinoApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            return false;
        }
    }
};

const char* kUsage =
    "Usage: tavrino [FILE]\n"
    "       tavrino --check FILE|FOLDER... [--lang de|en]\n"
    "       tavrino --cleanup FILE [-o OUT] [--lang de|en]\n"
    "       tavrino --sitemap\n"
    "\n"
    "Tavrino, an HTML editor with a source view and a browser/designer view.\n"
    "\n"
    "  FILE              open FILE (ignored when it names no existing file)\n"
    "  --check FILE...   check the files (and every .htm/.html file below a FOLDER) without\n"
    "                    changing them; print each file's report and its remaining\n"
    "                    problems; exit 0 when the pages are clean, 1 when a report names\n"
    "                    a problem, 2 when a file cannot be read or the output written\n"
    "  --cleanup FILE    write the checked text to standard output, or to OUT with -o\n"
    "                    (FILE - reads standard input); tavrino-check does the same\n"
    "                    without loading any window library\n"
    "  --lang de|en      language of the reports\n"
    "  --sitemap         open the sitemap generator\n"
    "  --help            show this text\n"
    "  --version         show the version\n";

}  // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i) args.append(QString::fromLocal8Bit(argv[i]));

    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.contains(QLatin1String("--version"))) {
        std::printf("Tavrino %s\n", TAVRINO_VERSION);
        return 0;
    }
    if (args.contains(QLatin1String("--check")) || args.contains(QLatin1String("--cleanup"))) {
        QCoreApplication app(argc, argv);
        return runBatch(args);
    }

    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    TavrinoApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavrino"));
    QApplication::setApplicationVersion(QStringLiteral(TAVRINO_VERSION));
    // The desktop entry's name lets the desktop match windows to the menu entry and its icon;
    // the built-in drawing serves when the icon is not installed.
    QGuiApplication::setDesktopFileName(QStringLiteral(TAVRINO_APP_ID));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(TAVRINO_APP_ID), QIcon(QStringLiteral(":/icons/tavrino.svg"))));
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));

    if (args.contains(QLatin1String("--sitemap"))) return runSitemapGenerator(args);

    QStringList files;
    for (const QString& a : args)
        if (!a.startsWith(QLatin1String("--"))) files.append(a);
    // The engine reads its spelling dictionaries from a folder chosen before it starts.
    EngineSpelling::prepareForProgram();
    TMainForm form({}, files);
    form.show();
    return app.exec();
}
