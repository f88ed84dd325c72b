#pragma once

#include "dto/coding/json.h"
#include "foundation/instant.h"

namespace kv::schedulecoding {

/**
 * An instant written as a JSON number of milliseconds since 1970-01-01T00:00:00Z: read from
 * any number, written as a whole number truncated towards zero. An instant whose millisecond
 * count does not fit a signed 64-bit integer fails the encode (EncodingError).
 */
struct MillisecondsInstantCodec {
    static Instant decode(const json::Value &v, json::Decoder &d);
    static void encode(const Instant &v, json::Writer &w);
    static void describe(const Instant &v, QString &out, bool nested);
};

/** The same for an optional instant. */
struct OptionalMillisecondsInstantCodec {
    static std::optional<Instant> decode(const json::Value &v, json::Decoder &d);
    static void encode(const std::optional<Instant> &v, json::Writer &w);
    static void describe(const std::optional<Instant> &v, QString &out, bool nested);
};

} // namespace kv::schedulecoding
