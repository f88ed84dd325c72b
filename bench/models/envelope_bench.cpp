// The older roads' XML reader on a text in many pieces: an answer of 1.84 MB whose one text comes in 160,000 pieces
// (split by comments and CDATA sections, as a server may send it), against Qt's stream reader alone
// reading the same bytes.
//   ms_reader    best processor time of Qt's reader going through every token
//   ms_envelope  the same answer read by the envelope, its text gathered whole
//   reader_ratio ms_envelope / ms_reader; the envelope adds a copy of the text, so it stays at or below 3
// A reader that adds each piece to a copy of all read so far takes minutes here.

#include "models/envelope.h"
#include "timing.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int envelopePieces = 160'000;

QByteArray envelopeInPieces()
{
    QByteArray xml = "<?xml version=\"1.0\"?><envelope><success>false</success><error>";
    for (int i = 0; i < envelopePieces; ++i)
        xml += i % 2 ? "abc<!---->" : "<![CDATA[d]]>";
    xml += "</error></envelope>";
    return xml;
}

void BM_EnvelopeTextPieces(benchmark::State &state)
{
    const QByteArray xml = envelopeInPieces();
    double reader = 1e9;
    double envelope = 1e9;
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round) {
            reader = std::min(reader, kv::bench::threadCpuSecondsOf([&] {
                QXmlStreamReader stream(xml);
                qsizetype characters = 0;
                while (!stream.atEnd())
                    if (stream.readNext() == QXmlStreamReader::Characters)
                        characters += stream.text().size();
                benchmark::DoNotOptimize(characters);
            }));
            envelope = std::min(envelope, kv::bench::threadCpuSecondsOf([&] {
                kv::older::Envelope read;
                read.parse(xml);
                benchmark::DoNotOptimize(read.error);
            }));
        }
        state.SetIterationTime(envelope);
    }
    const double ratio = envelope / reader;
    state.counters["ms_reader"] = reader * 1000.0;
    state.counters["ms_envelope"] = envelope * 1000.0;
    state.counters["reader_ratio"] = ratio;
    std::printf("envelope text of %d pieces (%.2f MB): reader %.1f ms, envelope %.1f ms, ratio %.2f (%s, limit 3)\n",
        envelopePieces, double(xml.size()) / 1e6, reader * 1000.0, envelope * 1000.0, ratio,
        ratio <= 3.0 ? "within" : "OVER");
}

BENCHMARK(BM_EnvelopeTextPieces)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
