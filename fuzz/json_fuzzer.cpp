// The JSON facade over every record type (the kit's and the older models') and its plain values. An input
// is "<type>\n<JSON>"; the type is a record's name ("ShiftDTO", "older::KVClientPod"), a list of them
// ("ShiftDTO[]") or a plain kind ("Double", "[String:Int64]", "older::JSONValue");
// any other name picks a type by its hash, so every input decodes as something. Whatever the bytes:
//   - a decode gives a value or the facade's own DecodingError; anything else escaping aborts;
//   - a value is described, written, and what was written reads back and is written the same again;
//     a mismatch aborts with both texts.
// At start, every record type's default value goes through the same round trip (see checkWrittenDefault).
#include "dto/coding/fieldrules.h"
#include "dto/coding/json.h"

#include "models/jsonvalue.h"

#include "jsonrecords.inc"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

namespace json = kv::json;

void fail(const char *what, std::string_view type, QByteArrayView input, QByteArrayView written, const char *detail)
{
    std::fprintf(stderr, "%s (%.*s)\n  input:   %.*s\n  written: %.*s\n  %s\n", what, int(type.size()), type.data(),
        int(input.size()), input.data(), int(written.size()), written.data(), detail ? detail : "");
    std::abort();
}

template <class T> void collectReadOnlyKeys(QSet<QString> &keys)
{
    for (const auto &field : T::jsonFields().fields())
        if (field->presence == json::Presence::required
            && dynamic_cast<const json::detail::ReadOnlyField<T> *>(field.get()))
            keys.insert(QString::fromUtf8(field->key.data(), qsizetype(field->key.size())));
}

/** The keys of every required field that is read but never written. */
const QSet<QString> &writeOnlyForms()
{
#define KV_FUZZ_COLLECT(T, name) collectReadOnlyKeys<T>(keys);
    static const QSet<QString> keys = [] {
        QSet<QString> keys;
        KV_JSON_RECORDS(KV_FUZZ_COLLECT)
        return keys;
    }();
#undef KV_FUZZ_COLLECT
    return keys;
}

template <class T> void describe(const T &value)
{
    if constexpr (json::Record<T>) {
        (void)json::recordDescription(value);
    } else {
        QString out;
        json::Codec<T>::describe(value, out, false);
    }
}

template <class T> void roundTrip(std::string_view type, QByteArrayView input)
{
    std::optional<T> first;
    try {
        first.emplace(json::decode<T>(input));
    } catch (const json::DecodingError &) {
        return;
    }
    describe(*first);
    QByteArray written;
    try {
        written = json::encode(*first);
    } catch (const json::EncodingError &) {
        return; // a value the input allowed that JSON cannot hold (a text "nan" read as a number)
    }
    std::optional<T> second;
    try {
        second.emplace(json::decode<T>(written));
    } catch (const json::DecodingError &e) {
        // A record with a required field that is read but never written is a request form, not a
        // stored one: its written form is not meant to be read back.
        if (e.kind() == json::ErrorKind::keyNotFound && !e.codingPath().isEmpty()
            && writeOnlyForms().contains(e.codingPath().last().key))
            return;
        fail("what was written does not read back", type, input, written, e.what());
    }
    const QByteArray again = json::encode(*second);
    if (again != written)
        fail("what was read back is written differently", type, input, written, again.constData());
}

// A default record as the writer writes it: when it does not read back, it must not be for a key the
// writer left out; when it does, it goes through the round trip. Run for every record type at start, so
// that each one with a writer is checked in every run, whatever the seeds reach.
template <class T> void checkWritten(std::string_view type, const T &value)
{
    QByteArray written;
    try {
        written = json::encode(value);
    } catch (const json::EncodingError &) {
        return;
    }
    try {
        (void)json::decode<T>(written);
    } catch (const json::DecodingError &e) {
        if (e.kind() == json::ErrorKind::keyNotFound
            && (e.codingPath().isEmpty() || !writeOnlyForms().contains(e.codingPath().last().key)))
            fail("the writer leaves out a key its reader requires", type, {}, written, e.what());
        return;
    }
    roundTrip<T>(type, written);
}

template <class T> void checkWrittenDefault(std::string_view type)
{
    if constexpr (std::is_default_constructible_v<T>) // a record made only by its reader is left to the seeds
        checkWritten<T>(type, T{});
}

struct Entry {
    std::string_view name;
    void (*run)(std::string_view, QByteArrayView);
};

// clang-format off
#define KV_FUZZ_ENTRY(name, ...) Entry{name, &roundTrip<__VA_ARGS__>}
#define KV_FUZZ_RECORD_ENTRIES(T, name) KV_FUZZ_ENTRY(name, T), KV_FUZZ_ENTRY(name "[]", std::vector<T>),
// clang-format on

const Entry entries[] = {
    // clang-format off
    KV_JSON_RECORDS(KV_FUZZ_RECORD_ENTRIES)
    // clang-format on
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
};

const Entry &entryFor(std::string_view name)
{
    for (const Entry &entry : entries)
        if (entry.name == name)
            return entry;
    std::uint32_t hash = 2166136261u;
    for (const char c : name)
        hash = (hash ^ std::uint8_t(c)) * 16777619u;
    return entries[hash % (sizeof entries / sizeof entries[0])];
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
#define KV_FUZZ_CHECK_DEFAULT(T, name) checkWrittenDefault<T>(name);
    KV_JSON_RECORDS(KV_FUZZ_CHECK_DEFAULT)
#undef KV_FUZZ_CHECK_DEFAULT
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
