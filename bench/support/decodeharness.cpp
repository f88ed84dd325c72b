/*
 * Times simdjson alone over a payload, as the floor a decoder is compared with. Every run goes
 * through parseOnce(), which parses and, if asked, folds the values into one number with walk().
 * FloorSamples keeps the best time of each kind for reportDecode() to divide by the decode time,
 * while registerBaselines() lists the same two runs as benchmarks of their own.
 */
#include "decodeharness.h"

#include <simdjson.h>

#include <bit>
#include <cstdint>
#include <stdexcept>

namespace kv::bench {

namespace {

// Reads every key and value the way a decoder must: kinds, numbers, string bytes, keys.
std::uint64_t walk(simdjson::dom::element e)
{
    using Type = simdjson::dom::element_type;
    // Each case asks only for the kind just matched, so the unchecked value_unsafe() reads cannot
    // meet a type error.
    switch (e.type()) {
    case Type::ARRAY: {
        std::uint64_t sum = 0;
        const simdjson::dom::array array = e.get_array().value_unsafe();
        for (simdjson::dom::element child : array)
            sum += walk(child);
        return sum;
    }
    case Type::OBJECT: {
        std::uint64_t sum = 0;
        const simdjson::dom::object object = e.get_object().value_unsafe();
        // An empty key has no first byte to read, hence the test. For {"a":true} the sum is 1 + 97
        // + 1 = 99.
        for (simdjson::dom::key_value_pair member : object)
            sum += member.key.size() + static_cast<unsigned char>(member.key.empty() ? 0 : member.key.front())
                + walk(member.value);
        return sum;
    }
    case Type::INT64:
        return std::uint64_t(e.get_int64().value_unsafe());
    case Type::UINT64:
        return e.get_uint64().value_unsafe();
    case Type::DOUBLE:
        return std::bit_cast<std::uint64_t>(e.get_double().value_unsafe());
    case Type::STRING: {
        const std::string_view s = e.get_string().value_unsafe();
        return s.size() + static_cast<unsigned char>(s.empty() ? 0 : s.back());
    }
    case Type::BOOL:
        return e.get_bool().value_unsafe() ? 1 : 0;
    case Type::NULL_VALUE:
        return 0;
    }
    return 0;
}

void parseOnce(simdjson::dom::parser &parser, const QByteArray &bytes, bool walkValues)
{
    // The last argument lets simdjson copy the bytes into a buffer of its own with the padding its
    // reads need past the end.
    auto doc = parser.parse(bytes.constData(), std::size_t(bytes.size()), true);
    if (doc.error() != simdjson::SUCCESS)
        throw std::runtime_error("benchmark payload is not valid JSON");
    // The sum has to count as used, or the compiler could drop the walk being timed.
    if (walkValues)
        benchmark::DoNotOptimize(walk(doc.value_unsafe()));
    else
        benchmark::DoNotOptimize(doc.error());
}

void runParser(benchmark::State &state, const QByteArray &bytes, bool walkValues)
{
    simdjson::dom::parser parser;
    for (auto _ : state)
        parseOnce(parser, bytes, walkValues);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * bytes.size());
}

} // namespace

struct FloorSamples::Parser {
    simdjson::dom::parser parser;
};

// The bytes are held by reference, so the caller's array must outlive this object.
FloorSamples::FloorSamples(const QByteArray &bytes) : m_bytes(bytes), m_parser(std::make_unique<Parser>())
{
}

// Defined here, where Parser is complete, because unique_ptr needs the full type to delete it.
FloorSamples::~FloorSamples() = default;

void FloorSamples::sample()
{
    // Both runs share one parser, whose buffers are reused from run to run.
    m_parseOnly = std::min(m_parseOnly, threadCpuSecondsOf([&] { parseOnce(m_parser->parser, m_bytes, false); }));
    m_parseAndWalk = std::min(m_parseAndWalk, threadCpuSecondsOf([&] { parseOnce(m_parser->parser, m_bytes, true); }));
    ++m_runs;
}

void FloorSamples::sampleUpTo(int runs)
{
    while (m_runs < runs)
        sample();
}

bool registerBaselines(const QByteArray &(*payload)())
{
    // payload() is called when the benchmark runs, not at registration.
    benchmark::RegisterBenchmark("BM_SimdjsonParse", [payload](benchmark::State &state) {
        runParser(state, payload(), false);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SimdjsonParseAndWalk", [payload](benchmark::State &state) {
        runParser(state, payload(), true);
    })->Unit(benchmark::kMillisecond);
    return true;
}

void reportDecode(benchmark::State &state, const QByteArray &bytes, double bestSeconds, std::size_t records,
    const FloorSamples &floor)
{
    state.SetBytesProcessed(std::int64_t(state.iterations()) * bytes.size());
    state.counters["records"] = double(records);
    state.counters["decode_ms"] = 1000.0 * bestSeconds;
    state.counters["parse_and_walk_ms"] = 1000.0 * floor.parseAndWalkSeconds();
    // A floor of 2 ms against a decode of 4 ms gives 0.5; higher means a faster decode.
    state.counters["throughput_ratio"] = floor.parseAndWalkSeconds() / bestSeconds;
    state.counters["parse_only_ratio"] = floor.parseOnlySeconds() / bestSeconds;
}

} // namespace kv::bench
