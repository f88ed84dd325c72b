// One slice of the JSON fuzzer's record types. The fuzz build compiles this file once per slice, each time
// with that slice's generated jsonrecords.inc and its number as KV_FUZZ_SLICE, giving jsonSlice<number>().
#include "jsonroundtrip.h"

#include "jsonrecords.inc"

#include <vector>

#define KV_FUZZ_SLICE_NAME_(number) jsonSlice##number
#define KV_FUZZ_SLICE_NAME(number) KV_FUZZ_SLICE_NAME_(number)

namespace kv::fuzz {

namespace {

void addEntries([[maybe_unused]] std::vector<Entry> &entries)
{
// The record type gets a name of its own: a macro argument inside a template's brackets cannot be parenthesised.
#define KV_FUZZ_RECORD_ENTRIES(T, name)                                                                                \
    {                                                                                                                  \
        using Record = T;                                                                                              \
        entries.push_back(Entry{name, &roundTrip<Record>});                                                            \
        entries.push_back(Entry{name "[]", &roundTrip<std::vector<Record>>});                                          \
    }
    KV_JSON_RECORDS(KV_FUZZ_RECORD_ENTRIES)
#undef KV_FUZZ_RECORD_ENTRIES
}

void checkDefaults()
{
#define KV_FUZZ_CHECK_DEFAULT(T, name) checkWrittenDefault<T>(name);
    KV_JSON_RECORDS(KV_FUZZ_CHECK_DEFAULT)
#undef KV_FUZZ_CHECK_DEFAULT
}

void collectKeys([[maybe_unused]] QSet<QString> &keys)
{
#define KV_FUZZ_COLLECT(T, name) collectReadOnlyKeys<T>(keys);
    KV_JSON_RECORDS(KV_FUZZ_COLLECT)
#undef KV_FUZZ_COLLECT
}

} // namespace

JsonSlice KV_FUZZ_SLICE_NAME(KV_FUZZ_SLICE)()
{
    return {&addEntries, &checkDefaults, &collectKeys};
}

} // namespace kv::fuzz
