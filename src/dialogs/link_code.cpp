#include "dialogs/link_code.h"

namespace {

// A blank title gives no attribute; otherwise the trimmed title is used with no leading space,
// e.g. " Top " gives title="Top".
QString titlePart(const QString& title)
{
    const QString t = title.trimmed();
    if (t.isEmpty()) return {};
    return QStringLiteral("title=\"") + t + QStringLiteral("\"");
}

// Unlike titlePart, the result begins with a space, e.g. "_blank" gives ' target="_blank"'.
QString targetPart(const QString& target)
{
    const QString t = target.trimmed();
    if (t.isEmpty()) return {};
    return QStringLiteral(" target=\"") + t + QStringLiteral("\"");
}

}  // namespace

LinkTexts linkTexts(int language)
{
    LinkTexts t;
    // Only 0 selects German; every other value gets the English texts.
    if (language == 0) {
        t.externalQuestion = QStringLiteral(
            "Es scheint, Sie haben eine externe URL für einen internen Anchor angegeben. Trotzdem fortfahren?");
        t.defaultChapterText = QStringLiteral("\"Dies ist der interner Link");
        t.anchorText = QStringLiteral("[plazieren Sie diesen Anchor irgendwo auf Ihrer Seite]");
        t.missingText = QStringLiteral("Bitte eine Beschreibung eingeben.");
        t.invalidMail = QStringLiteral("Bitte geben Sie eine gültige Emailadresse ein.");
        t.missingAddress = QStringLiteral("Geben Sie bitte ein Ziel für den Link an!");
        t.defaultChapterName = QStringLiteral("Kapitel1");
        t.chapterTitle = QStringLiteral("Zu Kapitel1");
    } else {
        t.externalQuestion =
            QStringLiteral("It seems you have entered an external Url for an internal anchor. Continue anyway?");
        t.defaultChapterText = QStringLiteral("\"This is an anchor");
        t.anchorText = QStringLiteral("[place this link anywhere in your page]");
        t.missingText = QStringLiteral("Enter a description please.");
        t.invalidMail = QStringLiteral("Enter a valid email please.");
        t.missingAddress = QStringLiteral("Enter a URL pls!");
        t.defaultChapterName = QStringLiteral("Chapter");
        t.chapterTitle = QStringLiteral("GoTo Chapter1");
    }
    return t;
}

LinkResult buildLink(const LinkSpec& in, const LinkTexts& texts, bool externalConfirmed)
{
    LinkResult r;
    r.address = in.address;
    r.text = in.text;
    const QString t = titlePart(in.title);
    const QString crlf = QStringLiteral("\r\n");

    switch (in.type) {
    case LinkChapter: {
        // Without confirmation this returns before any edit, so the boxes keep the address exactly
        // as typed.
        if (!externalConfirmed && in.address.contains(QLatin1String("www."))) {
            r.outcome = LinkResult::AskExternalAddress;
            return r;
        }
        // Only the first '#' is removed: "#Kap1" gives "Kap1", and "a#b#c" gives "ab#c".
        const int hash = r.address.indexOf(u'#');
        if (hash >= 0) r.address.remove(hash, 1);
        // An empty link text falls back to the default chapter text, so the chapter type never
        // fails with MissingText.
        const QString linkText = in.text.trimmed().isEmpty() ? texts.defaultChapterText : in.text;
        // This is checked after the '#' removal, so an address of just "#" counts as missing.
        if (r.address.trimmed().isEmpty()) {
            r.outcome = LinkResult::MissingAddress;
            return r;
        }
        const QString& a = r.address;
        // With address "Kap", text "Go" and no title, the result is <a href="#Kap" >Go</a>,
        // followed on the next line by <a name="Kap" id="Kap"> with the anchor text; each line
        // ends in CR LF.
        r.html = QStringLiteral("<a href=\"#") + a + QStringLiteral("\" ") + t + QStringLiteral(">") + linkText +
                 QStringLiteral("</a>") + crlf + QStringLiteral("<a name=\"") + a + QStringLiteral("\" id=\"") + a +
                 QStringLiteral("\">") + texts.anchorText + QStringLiteral("</a>") + crlf;
        return r;
    }
    case LinkMail: {
        // The '@' test looks at the address as typed, before "mailto:" is stripped.
        if (!in.address.contains(u'@')) {
            r.outcome = LinkResult::InvalidMail;
            return r;
        }
        const int m = r.address.indexOf(QLatin1String("mailto:"), 0, Qt::CaseInsensitive);
        // Removes the first "mailto:" in any letter case; 7 is its length.
        if (m >= 0) r.address.remove(m, 7);
        if (in.text.trimmed().isEmpty()) {
            r.outcome = LinkResult::MissingText;
            return r;
        }
        r.html = QStringLiteral("<a href=\"mailto:") + r.address + QStringLiteral("\" ") + t + QStringLiteral(">") +
                 in.text + QStringLiteral("</a>");
        // Only a built mail link empties both boxes; web and chapter results leave them filled.
        r.address.clear();
        r.text.clear();
        return r;
    }
    default: {  // web (0, 1) and no protocol handling
        const bool web = in.type != LinkPlain;
        const QString& a = in.address;
        // This is a plain substring test, so "myfiles.com" contains "file" and counts as having a
        // protocol.
        const bool hasProtocol = a.contains(QLatin1String("http")) || a.contains(QLatin1String("ftp")) ||
                                 a.contains(QLatin1String("file"));
        const QString g = targetPart(in.target);
        if (a.trimmed().isEmpty()) {
            r.outcome = LinkResult::MissingAddress;
            return r;
        }
        // fromBrowser lets an empty text through, which produces a link with no visible text.
        if (in.text.trimmed().isEmpty() && !in.fromBrowser) {
            r.outcome = LinkResult::MissingText;
            return r;
        }
        if (!web || hasProtocol)
            r.html = QStringLiteral("<a href=\"") + a + QStringLiteral("\" ") + t + g + QStringLiteral(">") +
                     in.text.trimmed() + QStringLiteral("</a>");
        else
            r.html = QStringLiteral("<a href=\"http://") + a + QStringLiteral("\" ") + t + QStringLiteral(" ") + g +
                     QStringLiteral(">") + in.text.trimmed() + QStringLiteral("</a>");
        return r;
    }
    }
}

int deriveLinkType(const QString& selection)
{
    // A selection shorter than two characters never yields a guessed type.
    if (selection.size() < 2) return 0;
    int type = 0;
    if (selection.contains(QLatin1String("http")) || selection.contains(QLatin1String("www."))) type = LinkWeb;
    if (selection.contains(u'#')) type = LinkChapter;
    if (selection.contains(u'@') || selection.contains(QLatin1String("mailto"))) type = LinkMail;
    return type;
}

QString reduceFileAddress(const QString& address)
{
    // Addresses that do not start with "file", in any letter case, come back unchanged.
    if (!address.toLower().startsWith(QLatin1String("file"))) return address;
    QString a = address;
    const int p = a.indexOf(QLatin1String("file:///"), 0, Qt::CaseInsensitive);
    if (p >= 0) a.remove(p, 8);
    const int cut = qMax(a.lastIndexOf(u'\\'), a.lastIndexOf(u':'));
    return cut >= 0 ? a.mid(cut + 1) : a;
}
