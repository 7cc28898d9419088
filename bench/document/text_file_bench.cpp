// Decoding and encoding throughput of the document layer, per encoding.
#include <benchmark/benchmark.h>

#include "document/text_file.h"

namespace {

// Appends the chunk until there are at least `bytes` UTF-16 units, so the result can be up to one
// chunk longer; the umlauts, the dash and the euro sign make every encoding take its non-ASCII
// paths.
QString page(qsizetype bytes)
{
    const QString chunk = QStringLiteral("<div class=\"x\"><p>Größe und Maße – €</p>\r\n<a href=\"a.html\">link</a></div>\r\n");
    QString text;
    text.reserve(bytes);
    while (text.size() < bytes) text += chunk;
    return text;
}

// Encodes once outside the loop; each iteration decodes and encodes again with the decoded format,
// and throughput counts encoded bytes, so the same text yields different byte totals per encoding.
void roundTrip(benchmark::State& state, TextEncoding encoding)
{
    const QString text = page(state.range(0));
    TextFileFormat format;
    format.encoding = encoding;
    const QByteArray bytes = encodeText(text, format);
    for (auto _ : state) {
        DecodedText d = decodeText(bytes);
        benchmark::DoNotOptimize(encodeText(d.text, d.format));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

}  // namespace

// 10 << 20 is 10,485,760 characters of text.
BENCHMARK_CAPTURE(roundTrip, ansi, TextEncoding::Ansi)->Arg(10 << 20)->Arg(20 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(roundTrip, utf8, TextEncoding::Utf8)->Arg(10 << 20)->Arg(20 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(roundTrip, utf16le, TextEncoding::Utf16Le)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
