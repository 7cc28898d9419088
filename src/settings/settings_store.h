#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include "settings/app_settings.h"

// The settings file Tagsmith.ini: numbered lines, stored enciphered with a byte-wise
// Vigenere transform. The cipher only keeps the file from being read in passing; it
// is no protection against anyone who wants to read it.
namespace SettingsStore {

// Line numbers of the settings file.
enum Line : int {
    EditorFontName = 0,
    EditorFontSize = 1,
    LineNumbers = 2,
    FtpUser = 3,
    FtpPassword = 4,
    FtpServer = 5,
    FtpLoginMode = 6,
    HtmlCharset = 7,
    ExternalBrowser = 8,
    KeywordColor = 9,
    ParameterColor = 10,
    ValueCommentEntityColors = 11,
    Reserved12 = 12,
    Reserved13 = 13,
    Reserved14 = 14,
    UiLanguage = 15,
    WindowSize = 16,
    FtpClient = 17,
    Reserved18 = 18,
};

inline constexpr const char* kFileName = "Tagsmith.ini";

// The cipher key of the build (TAVRINO_SETTINGS_KEY).
QByteArray cipherKey();

// C[i] = P[i] + K[i mod n] and back, modulo 256. An empty key leaves the bytes as they are.
QByteArray encipher(const QByteArray& plain, const QByteArray& key = cipherKey());
QByteArray decipher(const QByteArray& enciphered, const QByteArray& key = cipherKey());

// Tells an enciphered file text (decoded one byte per character) from a plain one:
// a text of printable ASCII only is always plain; otherwise it is enciphered when
// fewer than about five in seven of its non-blank characters are printable ASCII.
bool IsEnciphered(const QString& text);

// A decimal integer (optionally signed, surrounding blanks allowed); empty when it is none.
std::optional<int> toInt(const QString& text);

// Reads the whole file; a missing or unreadable file gives an empty optional.
std::optional<QStringList> ReadSettingsLines(const QString& path);
// Writes the lines enciphered, replacing the file, readable and writable by the owner
// only. False when writing failed.
bool WriteSettingsLines(const QString& path, const QStringList& lines);

// What the loader found in the settings file; the UI side applies it to the window.
struct LoadedSettings {
    bool fileFound = false;
    AppSettings settings;
    std::optional<QString> fontName;
    std::optional<int> fontSize;
    std::optional<bool> lineNumbers;
    // Keyword, parameter, value, comment and entity colours as display colour values
    // (red in the lowest byte); a missing value keeps the current colour.
    std::array<std::optional<int>, 5> colors;
    int uiLanguage = 0;
    // Outer height and width of the main window, already limited to the screen.
    std::optional<int> windowHeight;
    std::optional<int> windowWidth;
};

// True when languageName (the system's language name in its own words) names German.
bool isGermanLanguageName(const QString& languageName);

// The loader as a pure function. lines: the settings lines, or none for a missing file;
// current: the values the program holds now; screen: the screen size in pixels.
LoadedSettings loadSettings(const std::optional<QStringList>& lines, const AppSettings& current,
                            const QSize& screen, const QString& systemLanguageName);

// The closing writer's lines: the file's lines (empty list without a file) padded to
// line 18, with the kept reserved lines, the language and the window size put in.
QStringList sessionSettingsLines(const QStringList& fileLines, const AppSettings& current,
                                 int uiLanguage, int outerHeight, int outerWidth);

// On first start: when dataFolder has no settings file but programFolder has one,
// copy it over unchanged. True when a copy was made.
bool copyShippedSettings(const QString& dataFolder, const QString& programFolder);

}  // namespace SettingsStore
