/*
 * Supplies the data of the special character dialog. This is a fixed table of caption and
 * named-entity pairs for its buttons, the decimal numeric reference for a chosen character, and
 * the sample text the user selects from.
 */
#include "dialogs/special_code.h"

const QList<EntityButton>& EntityButtons()
{
    // Built once on first call and returned by reference; the list order is the button order, and
    // the dialog puts the first nine on its first bar.
    static const QList<EntityButton> buttons = {
        {QStringLiteral("Ä"), QStringLiteral("&Auml;")},   {QStringLiteral("Ö"), QStringLiteral("&Ouml;")},
        {QStringLiteral("Ü"), QStringLiteral("&Uuml;")},   {QStringLiteral("ä"), QStringLiteral("&auml;")},
        {QStringLiteral("ö"), QStringLiteral("&ouml;")},   {QStringLiteral("ü"), QStringLiteral("&uuml;")},
        {QStringLiteral("ß"), QStringLiteral("&szlig;")},  {QStringLiteral("€"), QStringLiteral("&euro;")},
        {QStringLiteral("Space"), QStringLiteral("&nbsp;")}, {QStringLiteral("È"), QStringLiteral("&Egrave;")},
        {QStringLiteral("Ê"), QStringLiteral("&Ecirc;")},  {QStringLiteral("É"), QStringLiteral("&Eacute;")},
        {QStringLiteral("è"), QStringLiteral("&egrave;")}, {QStringLiteral("ê"), QStringLiteral("&ecirc;")},
        {QStringLiteral("é"), QStringLiteral("&eacute;")}, {QStringLiteral("Å"), QStringLiteral("&Aring;")},
        {QStringLiteral("Â"), QStringLiteral("&Acirc;")},  {QStringLiteral("À"), QStringLiteral("&Agrave;")},
        {QStringLiteral("å"), QStringLiteral("&aring;")},  {QStringLiteral("â"), QStringLiteral("&acirc;")},
        {QStringLiteral("à"), QStringLiteral("&agrave;")}, {QStringLiteral("§"), QStringLiteral("&sect;")},
        {QStringLiteral("&"), QStringLiteral("&amp;")},    {QStringLiteral("Ø"), QStringLiteral("&empty;")},
    };
    return buttons;
}

QString NumericCharRef(const QString& text)
{
    // An empty text gives an empty reference.
    if (text.isEmpty()) return {};
    // Only the first character counts and the rest of the text is ignored. For example, "é" has
    // code 233 and gives "&#233;".
    char32_t code = text.at(0).unicode();
    // A character outside the basic plane is one reference to its code point, never
    // a reference to half of a surrogate pair (which no browser shows).
    if (text.size() > 1 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate())
        code = QChar::surrogateToUcs4(text.at(0), text.at(1));
    // For example, "€" (code 8364) gives "&#8364;".
    return QStringLiteral("&#") + QString::number(code) + QLatin1Char(';');
}

QString SpecialSampleText()
{
    return QStringLiteral("£ € ‰ ™ ¥ ± ° ¶ » ¼ ½ ¾\n† ¢ © « ® ¿ ƒ ™ • µ $");
}
