// The JSON facade over every record type (the kit's and the older models') and its plain values. An input
// is "<type>\n<JSON>"; the type is a record's name ("ShiftDTO", "older::KVClientPod"), a list of them
// ("ShiftDTO[]") or a plain kind ("Double", "[String:Int64]", "older::JSONValue");
// any other name picks a type by its hash, so every input decodes as something. Whatever the bytes:
//   - a decode gives a value or the facade's own DecodingError; anything else escaping aborts;
//   - a value is described, written, and what was written reads back and is written the same again;
//     a mismatch aborts with both texts.
// At start, every record type's default value goes through the same round trip (see checkWrittenDefault).
// The record types are compiled in slices (json_fuzzer_slice.cpp); the table here joins them in their order.
#include "jsonroundtrip.h"

#include "models/jsonvalue.h"

#include "jsonslices.inc"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace kv::fuzz {

#define KV_FUZZ_DECLARE_SLICE(number) JsonSlice jsonSlice##number();
KV_JSON_SLICES(KV_FUZZ_DECLARE_SLICE)
#undef KV_FUZZ_DECLARE_SLICE

namespace {

#define KV_FUZZ_SLICE(number) jsonSlice##number(),
const JsonSlice slices[] = {KV_JSON_SLICES(KV_FUZZ_SLICE)};
#undef KV_FUZZ_SLICE

} // namespace

const QSet<QString> &writeOnlyForms()
{
    static const QSet<QString> keys = [] {
        QSet<QString> keys;
        for (const JsonSlice &slice : slices)
            slice.collectReadOnlyKeys(keys);
        return keys;
    }();
    return keys;
}

} // namespace kv::fuzz

namespace {

using kv::fuzz::Entry;
using kv::fuzz::roundTrip;

// clang-format off
#define KV_FUZZ_ENTRY(name, ...) Entry{name, &roundTrip<__VA_ARGS__>}
// clang-format on

/** Every record type and a list of each, in the order of the generated record list, then the plain kinds. */
const std::vector<Entry> &entries()
{
    static const std::vector<Entry> all = [] {
        std::vector<Entry> all;
        for (const kv::fuzz::JsonSlice &slice : kv::fuzz::slices)
            slice.addEntries(all);
        all.insert(all.end(),
            {
                KV_FUZZ_ENTRY("Bool", bool),
                KV_FUZZ_ENTRY("Int32", std::int32_t),
                KV_FUZZ_ENTRY("Int64", std::int64_t),
                KV_FUZZ_ENTRY("UInt64", std::uint64_t),
                KV_FUZZ_ENTRY("Double", double),
                KV_FUZZ_ENTRY("Float", float),
                KV_FUZZ_ENTRY("String", QString),
                KV_FUZZ_ENTRY("Date", kv::Instant),
                KV_FUZZ_ENTRY("Double[]", std::vector<double>),
                KV_FUZZ_ENTRY("Float[]", std::vector<float>),
                KV_FUZZ_ENTRY("Int64[]", std::vector<std::int64_t>),
                KV_FUZZ_ENTRY("String?[]", std::vector<std::optional<QString>>),
                KV_FUZZ_ENTRY("[String:Int64]", std::map<QString, std::int64_t>),
                KV_FUZZ_ENTRY("[String:Double[]]", std::map<QString, std::vector<double>>),
                KV_FUZZ_ENTRY("older::JSONValue", kv::older::JSONValue),
            });
        return all;
    }();
    return all;
}

const Entry &entryFor(std::string_view name)
{
    const std::vector<Entry> &table = entries();
    for (const Entry &entry : table)
        if (entry.name == name)
            return entry;
    std::uint32_t hash = 2166136261u;
    for (const char c : name)
        hash = (hash ^ std::uint8_t(c)) * 16777619u;
    return table[hash % table.size()];
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    for (const kv::fuzz::JsonSlice &slice : kv::fuzz::slices)
        slice.checkDefaults();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::size_t newline = text.find('\n');
    const std::string_view type = newline == std::string_view::npos ? std::string_view() : text.substr(0, newline);
    const std::string_view body = newline == std::string_view::npos ? text : text.substr(newline + 1);
    const Entry &entry = entryFor(type);
    entry.run(entry.name, QByteArrayView(body.data(), qsizetype(body.size())));
    return 0;
}
