#pragma once

#include <QByteArray>

#include <optional>

enum class TextEncoding;

// The encoding a page's META element declares (<meta charset=...> or the http-equiv
// content type), for a file without a byte-order mark: UTF-8, or the ANSI code page for
// Windows-1252, ISO-8859-1 and ASCII. Empty when the page declares none of these.
std::optional<TextEncoding> declaredPageEncoding(const QByteArray& bytes);
// The name of the charset a page's META element declares, lower-cased; empty when none.
QByteArray declaredCharsetName(const QByteArray& bytes);
