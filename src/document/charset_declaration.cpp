#include "document/charset_declaration.h"

#include <QRegularExpression>
#include <QString>

#include "document/text_file.h"

std::optional<TextEncoding> declaredPageEncoding(const QByteArray& bytes)
{
    // Browsers look for the declaration near the start of the file; a head may be long.
    static const QRegularExpression meta(
        QStringLiteral("<meta\\b[^>]*?\\bcharset\\s*=\\s*[\"']?\\s*([A-Za-z0-9_.:-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QString head = QString::fromLatin1(bytes.left(8192));
    const QRegularExpressionMatch m = meta.match(head);
    if (!m.hasMatch()) return std::nullopt;
    const QString name = m.captured(1).toLower();
    if (name == QLatin1String("utf-8") || name == QLatin1String("utf8")) return TextEncoding::Utf8;
    static const QStringList ansi = {QStringLiteral("windows-1252"), QStringLiteral("cp1252"),
                                     QStringLiteral("x-cp1252"),     QStringLiteral("iso-8859-1"),
                                     QStringLiteral("iso8859-1"),    QStringLiteral("latin1"),
                                     QStringLiteral("l1"),           QStringLiteral("us-ascii"),
                                     QStringLiteral("ascii")};
    if (ansi.contains(name)) return TextEncoding::Ansi;
    return std::nullopt;
}
