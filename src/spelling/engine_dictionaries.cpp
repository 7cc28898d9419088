#include "spelling/engine_dictionaries.h"

#include "spelling/visible_words.h"

namespace spelling {

QString EngineDictionaryName(const QString& dictionaryName)
{
    QString name = dictionaryName;
    return name.replace(u'_', u'-');
}

QStringList EngineLanguages(const QStringList& pageLanguages, const QString& defaultLanguage,
                            const QStringList& available)
{
    QStringList wanted = pageLanguages;
    if (wanted.isEmpty()) wanted.append(DictionaryName(defaultLanguage));
    QStringList out;
    for (const QString& language : std::as_const(wanted)) {
        if (language.isEmpty()) continue;
        const QString name = EngineDictionaryName(language);
        QString found = available.contains(name) ? name : QString();
        if (found.isEmpty()) {
            const QString primary = name.section(u'-', 0, 0) + u'-';
            for (const QString& a : available)
                if (a.startsWith(primary)) {
                    found = a;
                    break;
                }
        }
        if (!found.isEmpty() && !out.contains(found)) out.append(found);
    }
    // The personal words count only beside a real language: alone they would accept
    // nothing else.
    const QString personal = QString::fromLatin1(kPersonalEngineDictionary);
    if (!out.isEmpty() && available.contains(personal)) out.append(personal);
    return out;
}

HunspellFiles PersonalDictionary(const QStringList& words)
{
    HunspellFiles files;
    files.aff = "SET UTF-8\n";
    QStringList usable;
    for (const QString& w : words)
        if (!w.isEmpty() && !w.contains(u'/') && !w.contains(u'\n') && !usable.contains(w)) usable.append(w);
    // The engine's converter rejects a list of one word; a word in capitals, which the
    // Editor view never checks either, keeps it company.
    if (usable.size() == 1) usable.append(usable.first() == u"HTML" ? QStringLiteral("CSS") : QStringLiteral("HTML"));
    files.dic = QByteArray::number(usable.size()) + '\n';
    for (const QString& w : std::as_const(usable)) files.dic += w.toUtf8() + '\n';
    return files;
}

}  // namespace spelling
