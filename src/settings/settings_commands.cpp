#include "settings/settings_commands.h"

#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <Qsci/qscilexerhtml.h>

#include <stdexcept>

#include "workbench/controllers.h"
#include "workbench/workbench.h"
#include "workbench/platform.h"
#include "workbench/source_editor.h"
#include "document/text_file.h"
#include "workbench/color_choice_widget.h"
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

SettingsCommands::SettingsCommands(Workbench& form) : QObject(&form), form_(form)
{
    setObjectName(QStringLiteral("SettingsCommands"));
    connect(&form, &Workbench::loadSettingsRequested, this, &SettingsCommands::LoadSettings);
    connect(&form, &Workbench::sessionSettingsSaveRequested, this, &SettingsCommands::SaveSessionSettings);
    form.connectAction(Act::Settings2, this, &SettingsCommands::Settings2Click);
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

QString SettingsCommands::sessionPath()
{
    return QDir(Platform::dataFolder()).filePath(QLatin1String(SessionStore::kFileName));
}

void SettingsCommands::LoadSettings()
{
    QSize screen;
    if (QScreen* s = form_.window()->screen()) screen = s->geometry().size();
    const bool firstLoad = !shippedFileChecked_;
    if (firstLoad) form_.context().session = SessionStore::read(sessionPath());
    apply(readSettingsFile(form_.context().settings, screen, firstLoad));
    shippedFileChecked_ = true;
    if (firstLoad) restorePosition();
}

void SettingsCommands::restorePosition()
{
    const SessionState& session = form_.context().session;
    if (!session.windowPos) return;
    // Back where it stood only when the whole window fits on a screen there is now.
    QList<QRect> screens;
    for (QScreen* s : QGuiApplication::screens()) screens.append(s->availableGeometry());
    if (!SessionStore::fitsOnScreens(QRect(*session.windowPos, form_.window()->size()), screens)) return;
    // Before the window is first shown it has no frame: the window system puts its inside
    // where it is moved to, which is where the inside stood.
    form_.window()->move(*session.windowPos);
}

void SettingsCommands::fitFrameWhenKnown()
{
    // While the window is first shown the window manager may not have told its frame yet;
    // once it has, the kept outer size is put right.
    if (!frameTimer_) {
        frameTimer_ = new QTimer(this);
        frameTimer_->setInterval(100);
        connect(frameTimer_, &QTimer::timeout, this, [this] {
            const QSize frame = form_.window()->frameGeometry().size() - form_.window()->size();
            const bool known = frame.width() > 0 || frame.height() > 0;
            if (!known && ++frameTries_ < 50) return;
            frameTimer_->stop();
            if (known && wantedOuter_.isValid() && form_.window()->frameGeometry().size() != wantedOuter_)
                form_.window()->resize(wantedOuter_ - frame);
            wantedOuter_ = QSize();
        });
    }
    frameTries_ = 0;
    frameTimer_->start();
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
        // The file holds the outer size; resize() sets the inner one. Until the window manager
        // has told the frame, the one it had at the last close stands in.
        QSize frame = form_.window()->frameGeometry().size() - form_.window()->size();
        if (frame.width() <= 0 && frame.height() <= 0) frame = form_.context().session.windowFrame.expandedTo(QSize(0, 0));
        const int height = loaded.windowHeight ? *loaded.windowHeight - frame.height() : form_.window()->height();
        const int width = loaded.windowWidth ? *loaded.windowWidth - frame.width() : form_.window()->width();
        form_.window()->resize(width, height);
        wantedOuter_ = QSize(width + frame.width(), height + frame.height());
        fitFrameWhenKnown();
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

int SettingsCommands::outerHeight() const { return form_.window()->frameGeometry().height(); }
int SettingsCommands::outerWidth() const { return form_.window()->frameGeometry().width(); }

void SettingsCommands::SaveSessionSettings()
{
    SessionState& session = form_.context().session;
    session.windowPos = form_.window()->geometry().topLeft();
    session.windowFrame = form_.window()->frameGeometry().size() - form_.window()->size();
    SessionStore::write(sessionPath(), session);  // a failure only loses the positions
    const QString path = settingsPath();
    const QStringList lines = sessionSettingsLines(ReadSettingsLines(path).value_or(QStringList()), form_.context().settings,
                                                   form_.context().UiLanguage, outerHeight(), outerWidth());
    if (WriteSettingsLines(path, lines)) return;
    // On a full disk the updater's delete would only lose the old file.
    if (hasRoomFor(path, 64 * 1024) && form_.context().requestUpdaterDelete(path)) QThread::msleep(400);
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
    // Everyone keeping a setting of the dialog reads it again.
    emit form_.loadSettingsRequested();
}

void createSettingsCommands(Workbench& f) { new SettingsCommands(f); }

TFormSetup* SettingsCommands::setupDialog() const { return setup_; }
