// Files without a byte-order mark are read in the encoding their page declares.
#include <gtest/gtest.h>

#include "document/charset_declaration.h"
#include "document/text_file.h"

TEST(DeclaredEncoding, DecidesHowAFileWithoutAMarkIsRead)
{
    // name only labels a failure. The bytes carry no byte-order mark, and expected is the encoding
    // the file should be read in.
    struct Case {
        const char* name;
        QByteArray bytes;
        TextEncoding expected;
    } cases[] = {
        {"ASCII page declaring UTF-8", "<meta charset=\"utf-8\"><p>&para;", TextEncoding::Utf8},
        {"http-equiv UTF-8", "<META HTTP-EQUIV=Content-Type CONTENT=\"text/html; charset=UTF-8\">x", TextEncoding::Utf8},
        {"UTF-8 bytes declaring Latin-1", "<meta charset='iso-8859-1'>caf\xC3\xA9", TextEncoding::Ansi},
        {"Windows-1252 bytes declaring UTF-8", "<meta charset=utf-8>caf\xE9", TextEncoding::Ansi},
        {"no declaration, ASCII", "<p>plain", TextEncoding::Ansi},
        {"no declaration, UTF-8", "<p>caf\xC3\xA9", TextEncoding::Utf8},
        {"another charset", "<meta charset=koi8-r>caf\xC3\xA9", TextEncoding::Utf8},
    };
    // A UTF-8 declaration holds only when the bytes are valid UTF-8; the Windows-1252 é gives
    // Ansi. A Latin-1 declaration wins even over valid UTF-8 bytes. With no declaration, or one
    // naming another charset, the bytes decide. The enums are cast to int so that failures print.
    for (const Case& c : cases) EXPECT_EQ(int(detectTextFormat(c.bytes).encoding), int(c.expected)) << c.name;
}

TEST(DeclaredEncoding, CharactersTheEncodingCannotHoldBecomeReferences)
{
    TextFileFormat ansi;
    ansi.encoding = TextEncoding::Ansi;
    // Characters the Ansi encoding holds become single bytes, and the rest are written as decimal
    // numeric references of their code points.
    EXPECT_EQ(encodeText(QString::fromUtf8("\xE2\x80\x99 \xC2\xB6 \xE6\x97\xA5 \xF0\x9F\x98\x80"), ansi),
              QByteArray("\x92 \xB6 &#26085; &#128512;"));
}
