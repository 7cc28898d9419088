/*
 * Sets up and drives the web engine's spell checking. prepare must run before any engine starts:
 * it fills a folder under the data folder with links to the shipped .bdic files and the personal
 * dictionary, then points QTWEBENGINE_DICTIONARIES_PATH at that folder. folder and available read
 * that variable back. An instance holds the enabled flag and the page and default languages. Every
 * setter ends in apply, which recomputes the languages from the files present and passes them to
 * the attached profile.
 */
#include "spelling/engine_spelling.h"

#include "spelling/engine_dictionaries.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QWebEngineProfile>

namespace {

// When this variable is already set, an outside choice wins. prepare then leaves it alone and adds
// no personal dictionary.
const char kFolderVariable[] = "QTWEBENGINE_DICTIONARIES_PATH";

QString converterPath()
{
    // The converter is looked for among Qt's library executables. writePersonal checks that it is
    // executable before running it.
    return QDir(QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath)).filePath(QStringLiteral("qwebengine_convert_dict"));
}

}  // namespace

void EngineSpelling::prepare(const QString& dataFolder, const QString& shippedFolder, const QStringList& personalWords)
{
    if (qEnvironmentVariableIsSet(kFolderVariable)) return;
    const QDir shipped(QDir(shippedFolder).filePath(QStringLiteral("qtwebengine_dictionaries")));
    const QString folder = QDir(dataFolder).filePath(QStringLiteral("spelling-engine"));
    // If the folder cannot be made, the variable points at the shipped folder, when that exists.
    if (!QDir().mkpath(folder)) {
        // The engine still finds the dictionaries beside the program, without personal words.
        if (shipped.exists()) qputenv(kFolderVariable, QFile::encodeName(shipped.absolutePath()));
        return;
    }
    const QDir dir(folder);
    // Links to the dictionaries of this build or installation; old ones go.
    for (const QString& name : dir.entryList({QStringLiteral("*.bdic")}, QDir::Files | QDir::System)) {
        const QFileInfo link(dir.filePath(name));
        if (link.isSymLink() && link.symLinkTarget() != shipped.absoluteFilePath(name)) QFile::remove(link.filePath());
    }
    for (const QString& name : shipped.entryList({QStringLiteral("*.bdic")}, QDir::Files)) {
        const QString link = dir.filePath(name);
        // A name that already exists, as a link or as a file, is left as it is. Only missing names
        // get a new link.
        if (!QFileInfo(link).isSymLink() && !QFileInfo::exists(link)) QFile::link(shipped.absoluteFilePath(name), link);
    }
    // The result is not checked. The folder is used whether or not the personal dictionary could
    // be made.
    writePersonal(folder, personalWords);
    qputenv(kFolderVariable, QFile::encodeName(folder));
}

QString EngineSpelling::folder()
{
    if (qEnvironmentVariableIsSet(kFolderVariable)) return qEnvironmentVariable(kFolderVariable);
    // Where the engine looks without the variable.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("qtwebengine_dictionaries"));
}

QStringList EngineSpelling::available()
{
    QStringList out;
    for (const QFileInfo& f : QDir(folder()).entryInfoList({QStringLiteral("*.bdic")}, QDir::Files))
        if (f.exists()) out.append(f.completeBaseName());  // a link to a removed file does not count
    return out;
}

bool EngineSpelling::writePersonal(const QString& folder, const QStringList& words)
{
    // The .bdic file is what the engine reads. The .dic file beside it records the word list that
    // was last converted.
    const QString base = QDir(folder).filePath(QString::fromLatin1(spelling::kPersonalEngineDictionary));
    const spelling::HunspellFiles files = spelling::PersonalDictionary(words);
    // An empty word list deletes both files and counts as success.
    if (words.isEmpty()) {
        QFile::remove(base + QStringLiteral(".bdic"));
        QFile::remove(base + QStringLiteral(".dic"));
        return true;
    }
    // The word list as last converted: unchanged words need no new conversion.
    QFile kept(base + QStringLiteral(".dic"));
    // If the .bdic exists and the saved list matches the new one byte for byte, no conversion is
    // needed.
    if (QFileInfo::exists(base + QStringLiteral(".bdic")) && kept.open(QIODevice::ReadOnly) && kept.readAll() == files.dic)
        return true;
    kept.close();
    const QString converter = converterPath();
    if (!QFileInfo(converter).isExecutable()) return false;
    // The temporary folder and its inputs are deleted when it goes out of scope.
    QTemporaryDir work;
    if (!work.isValid()) return false;
    const QString dic = work.filePath(QStringLiteral("personal.dic"));
    QFile d(dic), a(work.filePath(QStringLiteral("personal.aff")));
    // A short write of either input counts as failure.
    if (!d.open(QIODevice::WriteOnly) || d.write(files.dic) != files.dic.size() || !a.open(QIODevice::WriteOnly) ||
        a.write(files.aff) != files.aff.size())
        return false;
    d.close();
    a.close();
    const QString output = work.filePath(QStringLiteral("personal.bdic"));
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(converter, {dic, output});
    // The wait is up to 20 seconds. On a timeout, a crash, a non-zero exit or a missing output,
    // the process is killed and false is returned.
    if (!run.waitForFinished(20000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0 ||
        !QFileInfo::exists(output)) {
        run.kill();
        return false;
    }
    // QFile::copy will not overwrite an existing file, so the old .bdic is removed first.
    QFile::remove(base + QStringLiteral(".bdic"));
    if (!QFile::copy(output, base + QStringLiteral(".bdic"))) return false;
    // The list is recorded only after the .bdic was copied, so it matches what was converted. If
    // this write fails, the next call finds a mismatch and converts again.
    QSaveFile list(base + QStringLiteral(".dic"));
    if (list.open(QIODevice::WriteOnly)) {
        list.write(files.dic);
        list.commit();
    }
    return true;
}

EngineSpelling::EngineSpelling(QObject* parent) : QObject(parent) {}

void EngineSpelling::attach(QWebEngineProfile* profile)
{
    profile_ = profile;
    apply();
}

void EngineSpelling::setEnabled(bool on)
{
    enabled_ = on;
    apply();
}

void EngineSpelling::setLanguages(const QStringList& pageLanguages, const QString& defaultLanguage)
{
    pageLanguages_ = pageLanguages;
    defaultLanguage_ = defaultLanguage;
    apply();
}

void EngineSpelling::personalWordsChanged(const QStringList& words)
{
    // The engine reloads only when a new dictionary was written.
    if (writePersonal(folder(), words)) apply(true);
}

void EngineSpelling::apply(bool reload)
{
    // Computed even before attach, so languages() is current without a profile. A QPointer
    // profile_ becomes null once the profile is destroyed.
    languages_ = spelling::EngineLanguages(pageLanguages_, defaultLanguage_, available());
    if (!profile_) return;
    // Without a dictionary the engine is left off: it would only log the missing files.
    const bool on = enabled_ && !languages_.isEmpty();
    if (!on) {
        profile_->setSpellCheckEnabled(false);
        return;
    }
    // With reload, a one-language list is set first, so the full list that follows counts as a
    // change. For example, ["de-DE"] is set, then ["de-DE", "tavrino-personal"].
    if (reload || profile_->spellCheckLanguages() != languages_) {
        // A changed list makes the engine read the dictionaries again.
        if (reload) profile_->setSpellCheckLanguages({languages_.first()});
        profile_->setSpellCheckLanguages(languages_);
    }
    profile_->setSpellCheckEnabled(true);
}
