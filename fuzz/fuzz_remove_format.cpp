// libFuzzer target: remove formatting at an arbitrary caret on arbitrary text.
#include <QString>

#include <cstdint>
#include <cstdlib>

#include "analysis/remove_format.h"
#include "reference.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    // The first two bytes form a big-endian number reduced modulo size + 1, so the caret can sit
    // anywhere including the end; bytes 0x01 0x02 give 258, which on 100 characters is 258 % 101 =
    // 56.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    const qsizetype caret = text.isEmpty() ? 0 : qsizetype((data[0] << 8 | data[1]) % (text.size() + 1));

    const RemoveFormatResult r = RemoveFormatting(text, caret);
    // The bounds are checked only when an element was found.
    if (r.element.length > 0) {
        if (r.element.start < 0 || r.element.start + r.element.length > text.size()) std::abort();
        if (r.text.size() > text.size()) std::abort();
    }
    // For each of three openings, the fast removal has to equal the reference loop.
    for (const char* opening : {"<font", "<p style=", "<span"}) {
        const QString o = QString::fromLatin1(opening);
        if (RemoveOpeningTags(text, o) != Reference::removeOpeningTags(text, o)) std::abort();
    }
    return 0;
}
