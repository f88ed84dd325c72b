// The checks of the JSON fuzzer, shared by its dispatch and by the units that hold its record types (the
// record table is cut into slices so that no one unit of the fuzz targets compiles for minutes).
#pragma once

#include "dto/coding/fieldrules.h"
#include "dto/coding/json.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kv::fuzz {

namespace json = kv::json;

[[noreturn]] inline void fail(
    const char *what, std::string_view type, QByteArrayView input, QByteArrayView written, const char *detail)
{
    std::fprintf(stderr, "%s (%.*s)\n  input:   %.*s\n  written: %.*s\n  %s\n", what, int(type.size()), type.data(),
        int(input.size()), input.data(), int(written.size()), written.data(), detail ? detail : "");
    std::abort();
}

/** One name an input can give and the round trip of its type. */
struct Entry {
    std::string_view name;
    void (*run)(std::string_view, QByteArrayView);
};

/** What one slice of the record types adds: its entries (each record and a list of it), the check of their
    default values, and the keys of their required fields that are read but never written. */
struct JsonSlice {
    void (*addEntries)(std::vector<Entry> &entries);
    void (*checkDefaults)();
    void (*collectReadOnlyKeys)(QSet<QString> &keys);
};

/** The keys of every required field, of every record type, that is read but never written. */
const QSet<QString> &writeOnlyForms();

template <class T> void collectReadOnlyKeys(QSet<QString> &keys)
{
    for (const auto &field : T::jsonFields().fields())
        if (field->presence == json::Presence::required
            && dynamic_cast<const json::detail::ReadOnlyField<T> *>(field.get()))
            keys.insert(QString::fromUtf8(field->key.data(), qsizetype(field->key.size())));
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

} // namespace kv::fuzz
