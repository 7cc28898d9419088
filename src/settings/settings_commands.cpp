#include "settings/settings_commands.h"

#include <QDir>
#include <QLocale>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <Qsci/qscilexerhtml.h>

#include <stdexcept>

#include "app/controllers.h"
#include "app/main_form.h"
#include "app/platform.h"
#include "app/source_editor.h"
#include "document/text_file.h"
#include "dialogs/color_choice_widget.h"
#include "settings/data_folder.h"
#include "settings/setup_dialog.h"

using namespace SettingsStore;

namespace {

// The system language in its own words ("Deutsch" on a German system).
QString systemLanguageInOwnWords()
{
    return QLocale(QLocale::system().language()).nativeLanguageName();
}

}  // namespace

SettingsCommands::SettingsCommands(TMainForm& form) : QObject(&form), form_(form)
{
    setObjectName(QStringLiteral("SettingsCommands"));
    form.hooks.LoadSettings = [this] { LoadSettings(); };
    form.hooks.SaveSessionSettings = [this] { SaveSessionSettings(); };
    form.connectAction(QStringLiteral("Settings2"), this, &SettingsCommands::Settings2Click);
}

QString SettingsCommands::settingsPath()
{
    return QDir(Platform::dataFolder()).filePath(QLatin1String(kFileName));
}

LoadedSettings readSettingsFile(const AppSettings& current, QSize screen, bool firstLoad)
{
    // First start: settings shipped with the program become the first settings.
    if (firstLoad) copyShippedSettings(Platform::dataFolder(), shippedFilesFolder(Platform::programFolder()));
    return loadSettings(ReadSettingsLines(SettingsCommands::settingsPath()), current, screen,
                        systemLanguageInOwnWords());
}

void SettingsCommands::LoadSettings()
{
    QSize screen;
    if (QScreen* s = form_.screen()) screen = s->geometry().size();
    apply(readSettingsFile(form_.context().settings, screen, !shippedFileChecked_));
    shippedFileChecked_ = true;
}

void SettingsCommands::apply(const LoadedSettings& loaded)
{
    form_.context().settings = loaded.settings;
    form_.context().UiLanguage = loaded.uiLanguage;

    SourceEditor* editor = form_.editor();
    if (loaded.fontName || loaded.fontSize) {
        QFont font = editor->editorFont();
        if (loaded.fontName) font.setFamily(*loaded.fontName);
        if (loaded.fontSize) font.setPointSize(*loaded.fontSize);
        editor->setEditorFont(font);
    }
    if (loaded.lineNumbers) editor->setLineNumbersVisible(*loaded.lineNumbers);

    bool colorsChanged = false;
    for (int i = 0; i < 5; ++i) {
        if (!loaded.colors[i]) continue;
        colors_[i] = toQColor(*loaded.colors[i]);
        colorsChanged = true;
    }
    if (colorsChanged) {
        const std::array<QColor, 5> c = htmlColors();
        editor->setHtmlColors(c[0], c[1], c[2], c[3], c[4]);
    }

    if (loaded.windowHeight || loaded.windowWidth) {
        // The file holds the outer size; resize() sets the inner one.
        const QSize frame = form_.frameGeometry().size() - form_.size();
        const int height = loaded.windowHeight ? *loaded.windowHeight - frame.height() : form_.height();
        const int width = loaded.windowWidth ? *loaded.windowWidth - frame.width() : form_.width();
        form_.resize(width, height);
        // While the window is first shown the window manager may not have told its frame
        // yet; correct once it is known, or the window would grow by the frame every start.
        const QSize outer(width + frame.width(), height + frame.height());
        for (int delay : {0, 300}) {
            QTimer::singleShot(delay, this, [this, outer] {
                const QSize nowFrame = form_.frameGeometry().size() - form_.size();
                if ((nowFrame.width() <= 0 && nowFrame.height() <= 0) || form_.frameGeometry().size() == outer) return;
                form_.resize(outer - nowFrame);
            });
        }
    }
}

std::array<QColor, 5> SettingsCommands::htmlColors() const
{
    static const int styles[5] = {QsciLexerHTML::Tag, QsciLexerHTML::Attribute, QsciLexerHTML::HTMLDoubleQuotedString,
                                  QsciLexerHTML::HTMLComment, QsciLexerHTML::Entity};
    QsciLexerHTML defaults;
    std::array<QColor, 5> out;
    for (int i = 0; i < 5; ++i) out[i] = colors_[i] ? *colors_[i] : defaults.defaultColor(styles[i]);
    return out;
}

int SettingsCommands::outerHeight() const { return form_.frameGeometry().height(); }
int SettingsCommands::outerWidth() const { return form_.frameGeometry().width(); }

void SettingsCommands::SaveSessionSettings()
{
    const QString path = settingsPath();
    const QStringList lines = sessionSettingsLines(ReadSettingsLines(path).value_or(QStringList()), form_.context().settings,
                                                   form_.context().UiLanguage, outerHeight(), outerWidth());
    if (WriteSettingsLines(path, lines)) return;
    if (form_.hooks.RequestUpdaterDelete && hasRoomFor(path, 64 * 1024)) {
        form_.hooks.RequestUpdaterDelete(path);
        QThread::msleep(400);
    }
    if (!WriteSettingsLines(path, lines)) throw std::runtime_error("settings not written");
}

void SettingsCommands::Settings2Click()
{
    if (!setup_) setup_ = new TFormSetup(form_.context());
    TFormSetup& dlg = *setup_;
    dlg.PLanguage = form_.context().UiLanguage;
    const std::array<QColor, 5> colors = htmlColors();
    QString boxes[5];
    for (int i = 0; i < 5; ++i) boxes[i] = QString::number(fromQColor(colors[i]));
    dlg.setColorBoxes(boxes);
    const QFont font = form_.editor()->editorFont();
    dlg.setFontBoxes(font.family(), QString::number(font.pointSize()));
    // Carried through so that confirming never switches back to an older window size.
    dlg.Aufloesung = QString::number(outerHeight()) + QLatin1Char(';') + QString::number(outerWidth());
    dlg.IniPath = Platform::dataFolder();
    dlg.exec();
    LoadSettings();
}

void createSettingsCommands(TMainForm& f) { new SettingsCommands(f); }

TFormSetup* SettingsCommands::setupDialog() const { return setup_; }
