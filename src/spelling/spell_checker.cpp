/*
 * Checks words with Hunspell, loading one engine per language on first use and caching it. A
 * language without dictionary files is cached as a null entry, so the folder search runs once. The
 * personal words are read at construction into personal_ and accepted_. They are added to each
 * engine as it loads. accepted_, which also holds ignored words, answers before any engine.
 * addToDictionary updates memory first, then rewrites the whole personal file.
 */
#include "spelling/spell_checker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <hunspell.hxx>

namespace spelling {

// One loaded language: its engine, the converters for its encoding (used only when utf8 is false)
// and its cache of results.
struct SpellChecker::Dictionary {
    std::unique_ptr<Hunspell> engine;
    bool utf8 = true;
    QStringEncoder encoder;
    QStringDecoder decoder;
    // This cache is not cleared when a word is added. accepted_ answers for such a word first.
    QHash<QString, bool> known;  // results so far: a page repeats its words a lot

    std::string encode(const QString& s) { return utf8 ? s.toStdString() : QByteArray(encoder(s)).toStdString(); }
    QString decode(const std::string& s)
    {
        return utf8 ? QString::fromStdString(s) : QString(decoder(QByteArray::fromStdString(s)));
    }
};

SpellChecker::SpellChecker(QStringList dictionaryFolders, QString personalFile)
    : folders_(std::move(dictionaryFolders)), personalFile_(std::move(personalFile))
{
    loadPersonal();
}

SpellChecker::~SpellChecker() = default;

void SpellChecker::loadPersonal()
{
    // Without a file path, personal words live only in memory, and addToDictionary stops before
    // writing.
    if (personalFile_.isEmpty()) return;
    QFile f(personalFile_);
    // A missing file is an empty list, not damage.
    if (!f.exists()) return;
    // A word list is small; anything far bigger is not one.
    if (!f.open(QIODevice::ReadOnly) || f.size() > 16 * 1024 * 1024) {
        damaged_ = true;
        return;
    }
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString content = utf8(bytes);
    // Invalid UTF-8 or a NUL character also marks the file as damaged, and no words are taken.
    if (utf8.hasError() || content.contains(QChar(0))) {
        damaged_ = true;
        return;
    }
    // Lines are trimmed, which also drops a trailing carriage return. Blank lines, lines with
    // spaces and repeats are skipped.
    for (QStringView line : QStringView(content).split(u'\n')) {
        const QString word = line.trimmed().toString();
        if (word.isEmpty() || word.contains(u' ') || accepted_.contains(word)) continue;
        personal_.append(word);
        accepted_.insert(word);
    }
}

QString SpellChecker::dictionaryBase(const QString& language) const
{
    for (const QString& folder : folders_) {
        const QDir dir(folder);
        auto usable = [&](const QString& name) {
            return dir.exists(name + QStringLiteral(".aff")) && dir.exists(name + QStringLiteral(".dic"));
        };
        if (usable(language)) return dir.filePath(language);
        // "fr" finds fr_FR first, then any fr_XX.
        if (!language.contains(u'_')) {
            // For example, "de" tries de_DE, then any de_*.dic in name order.
            const QString same = language + u'_' + language.toUpper();
            if (usable(same)) return dir.filePath(same);
            const QStringList any = dir.entryList({language + QStringLiteral("_*.dic")}, QDir::Files, QDir::Name);
            for (const QString& dic : any) {
                const QString base = QFileInfo(dic).completeBaseName();
                if (usable(base)) return dir.filePath(base);
            }
        }
    }
    return {};
}

SpellChecker::Dictionary* SpellChecker::dictionary(const QString& language)
{
    if (language.isEmpty()) return nullptr;
    auto it = dictionaries_.find(language);
    if (it == dictionaries_.end()) {
        // d stays null when no files are found. The null entry is cached too, so later calls
        // return nullptr without searching.
        std::shared_ptr<Dictionary> d;
        const QString base = dictionaryBase(language);
        if (!base.isEmpty()) {
            d = std::make_shared<Dictionary>();
            d->engine = std::make_unique<Hunspell>(QFile::encodeName(base + QStringLiteral(".aff")).constData(),
                                                   QFile::encodeName(base + QStringLiteral(".dic")).constData());
            const QString enc = QString::fromStdString(d->engine->get_dict_encoding()).toUpper();
            // An empty encoding from the engine counts as UTF-8.
            d->utf8 = enc.isEmpty() || enc == u"UTF-8" || enc == u"UTF8";
            if (!d->utf8) {
                QByteArray name = enc.toLatin1();
                // This step turns "ISO8859-1" into "ISO-8859-1", the name form the codec accepts.
                if (name.startsWith("ISO8859-")) name.insert(3, '-');
                QStringEncoder e(name.constData());
                if (e.isValid()) {
                    d->encoder = std::move(e);
                    d->decoder = QStringDecoder(name.constData());
                } else {
                    // An encoding that the codec does not know falls back to Latin-1.
                    d->encoder = QStringEncoder(QStringEncoder::Latin1);
                    d->decoder = QStringDecoder(QStringDecoder::Latin1);
                }
            }
            // Personal words go into each engine as it loads, so they count in every language.
            for (const QString& w : std::as_const(personal_)) d->engine->add(d->encode(w));
        }
        it = dictionaries_.insert(language, d);
    }
    return it->get();
}

bool SpellChecker::hasDictionary(const QString& language) { return dictionary(language) != nullptr; }

bool SpellChecker::isCorrect(const QString& word, const QString& language)
{
    if (accepted_.contains(word)) return true;
    Dictionary* d = dictionary(language);
    // Without a dictionary, every word counts as correct, so unsupported languages show no errors.
    if (!d) return true;
    auto it = d->known.constFind(word);
    if (it != d->known.constEnd()) return *it;
    const bool ok = d->engine->spell(d->encode(word));
    d->known.insert(word, ok);
    return ok;
}

QStringList SpellChecker::suggestions(const QString& word, const QString& language, int max)
{
    Dictionary* d = dictionary(language);
    if (!d) return {};
    QStringList out;
    // The limit is checked before each suggestion is taken, so max 0 gives an empty list. Empty
    // results and repeats after decoding are skipped.
    for (const std::string& s : d->engine->suggest(d->encode(word))) {
        if (out.size() >= max) break;
        const QString q = d->decode(s);
        if (!q.isEmpty() && !out.contains(q)) out.append(q);
    }
    return out;
}

// Ignored words stay in memory only: they are not added to personal_ and are never written.
void SpellChecker::ignore(const QString& word) { accepted_.insert(word); }

bool SpellChecker::addToDictionary(const QString& word)
{
    // An empty word or one already in the list returns true without writing.
    if (word.isEmpty() || personal_.contains(word)) return true;
    personal_.append(word);
    accepted_.insert(word);
    // Null entries, for languages without files, are skipped.
    for (const auto& d : std::as_const(dictionaries_))
        if (d) d->engine->add(d->encode(word));
    if (personalFile_.isEmpty()) return true;

    // Cleared here, so error_ reports only this attempt.
    error_.clear();
    QDir().mkpath(QFileInfo(personalFile_).absolutePath());
    // The damaged file is copied to .damaged, replacing any earlier copy, before the list
    // overwrites it. The flag is reset, so the copy is made once.
    if (damaged_) {
        // Keep what the user had before the list replaces it.
        const QString keep = personalFile_ + QStringLiteral(".damaged");
        QFile::remove(keep);
        QFile::copy(personalFile_, keep);
        damaged_ = false;
    }
    // QSaveFile replaces the file only on commit, so a failed write leaves the old list in place.
    QSaveFile out(personalFile_);
    if (!out.open(QIODevice::WriteOnly)) {
        error_ = out.errorString();
        return false;
    }
    // One word per line with a final newline: the form loadPersonal reads.
    out.write(personal_.join(u'\n').toUtf8() + '\n');
    if (!out.commit()) {
        error_ = out.errorString();
        return false;
    }
    return true;
}

}  // namespace spelling
