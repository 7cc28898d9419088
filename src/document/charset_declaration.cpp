/*
 * Finds the charset a page's META element names within the first 8192 bytes and maps that
 * lower-cased name to UTF-8 or the ANSI code page; declaredPageEncoding builds on
 * declaredCharsetName.
 */
#include "document/charset_declaration.h"

#include <QRegularExpression>
#include <QString>

#include "document/text_file.h"

QByteArray declaredCharsetName(const QByteArray& bytes)
{
    // Browsers look for the declaration near the start of the file; a head may be long.
    static const QRegularExpression meta(
        QStringLiteral("<meta\\b[^>]*?\\bcharset\\s*=\\s*[\"']?\\s*([A-Za-z0-9_.:-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    // Latin-1 turns each byte into exactly one character, so any byte sequence can be searched,
    // whatever the file's real encoding.
    const QString head = QString::fromLatin1(bytes.left(8192));
    const QRegularExpressionMatch m = meta.match(head);
    // The name is lowered so that declaredPageEncoding compares lower-case names only: "UTF-8"
    // becomes "utf-8".
    return m.hasMatch() ? m.captured(1).toLower().toLatin1() : QByteArray();
}

std::optional<TextEncoding> declaredPageEncoding(const QByteArray& bytes)
{
    const QString name = QString::fromLatin1(declaredCharsetName(bytes));
    if (name.isEmpty()) return std::nullopt;
    if (name == QLatin1String("utf-8") || name == QLatin1String("utf8")) return TextEncoding::Utf8;
    static const QStringList ansi = {QStringLiteral("windows-1252"), QStringLiteral("cp1252"),
                                     QStringLiteral("x-cp1252"),     QStringLiteral("iso-8859-1"),
                                     QStringLiteral("iso8859-1"),    QStringLiteral("latin1"),
                                     QStringLiteral("l1"),           QStringLiteral("us-ascii"),
                                     QStringLiteral("ascii")};
    // Any name not listed here and not UTF-8, such as "shift_jis", gives no encoding.
    if (ansi.contains(name)) return TextEncoding::Ansi;
    return std::nullopt;
}
