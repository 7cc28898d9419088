#pragma once

#include <QString>

// The two built-in pages offered by File > New. Lines are joined by CR LF with no
// line break after the last one.
namespace NewPageTemplates {

enum class Kind { Default = 0, Mobile = 1 };

// The body text of a template in the user-interface language (0 German, else English).
QString bodyText(Kind kind, int uiLanguage);

// charset: the HtmlCharset setting named in the content-type meta element.
QString defaultPage(const QString& charset, const QString& bodyText);
QString mobilePage(const QString& charset, const QString& bodyText);

// The whole page of a template for the given charset and language.
QString page(Kind kind, const QString& charset, int uiLanguage);

}  // namespace NewPageTemplates
