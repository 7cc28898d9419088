#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <QWebEngineProfile>

// The browser engine's own spell checking, which underlines misspelt words while the page
// is in design mode. The engine reads its dictionaries from one folder, chosen once
// before it starts: prepare() makes that folder in the data folder, with links to the
// dictionaries converted at build time and the personal words as one more dictionary
// (converted with the engine's converter when it is installed; without it the engine
// does not know the personal words).
class EngineSpelling : public QObject {
    Q_OBJECT

public:
    // Before any engine starts. Leaves QTWEBENGINE_DICTIONARIES_PATH alone when it is set.
    static void prepare(const QString& dataFolder, const QString& shippedFolder, const QStringList& personalWords);
    // The same for this program: its data folder, shipped files and personal words.
    static void prepareForProgram();
    // The engine's dictionary folder (empty: none).
    static QString folder();
    // The dictionaries in it, by name without extension.
    static QStringList available();
    // Writes the personal words as the engine's extra dictionary; false when the converter
    // is missing or fails.
    static bool writePersonal(const QString& folder, const QStringList& words);

    explicit EngineSpelling(QObject* parent = nullptr);

    void attach(QWebEngineProfile* profile);
    bool attached() const { return profile_ != nullptr; }
    void setEnabled(bool on);
    // The page's languages (dictionary names) and the language of text without lang.
    void setLanguages(const QStringList& pageLanguages, const QString& defaultLanguage);
    // After a word was added: the engine reads the personal dictionary again.
    void personalWordsChanged(const QStringList& words);
    QStringList languages() const { return languages_; }

private:
    void apply(bool reload = false);

    QPointer<QWebEngineProfile> profile_;
    bool enabled_ = true;
    QStringList pageLanguages_;
    QString defaultLanguage_;
    QStringList languages_;
};
