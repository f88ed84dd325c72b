#pragma once

// Tolerant values: numbers, flags and instants that the server sends either in their own JSON
// form or as JSON text. Each wrapper tries its own form first (the flag tries text first) and
// always encodes itself as text that its decoder reads back.
//
// Two ways to use them in a field table:
//  - a wrapper member:          required("count", &T::count)            with `CoercingInt count;`
//  - a plain member via codec:  required<CoercingDateCodec>("exp", &T::exp) with `Instant exp;`
//    (also for std::optional members, and ListOf<CoercingIntCodec> for lists).

#include "dto/coding/json.h"

#include <cstdint>

namespace kv::json {

/** Reads a signed 64-bit integer from a JSON integer or a text of decimal digits. */
struct CoercingIntCodec {
    static std::int64_t decode(const Value &v, Decoder &d);
    static void encode(const std::int64_t &v, Writer &w);
    static void describe(const std::int64_t &v, QString &out, bool nested);
};

/** Reads an unsigned 64-bit integer from a JSON integer or a text of decimal digits. */
struct CoercingUIntCodec {
    static std::uint64_t decode(const Value &v, Decoder &d);
    static void encode(const std::uint64_t &v, Writer &w);
    static void describe(const std::uint64_t &v, QString &out, bool nested);
};

/** Reads a single-precision number from a JSON number or a C-locale number text. */
struct CoercingFloatCodec {
    static float decode(const Value &v, Decoder &d);
    static void encode(const float &v, Writer &w);
    static void describe(const float &v, QString &out, bool nested);
};

/** Reads a double-precision number from a JSON number or a C-locale number text. */
struct CoercingDoubleCodec {
    static double decode(const Value &v, Decoder &d);
    static void encode(const double &v, Writer &w);
    static void describe(const double &v, QString &out, bool nested);
};

/** Reads a flag from the exact texts "true"/"false" or a JSON boolean; numbers are never flags. */
struct CoercingBoolCodec {
    static bool decode(const Value &v, Decoder &d);
    static void encode(const bool &v, Writer &w);
    static void describe(const bool &v, QString &out, bool nested);
};

/**
 * Reads an instant from the facade's own date form (a JSON number of seconds since 2001-01-01Z)
 * or from a text counting milliseconds since 1970-01-01Z.
 */
struct CoercingDateCodec {
    static Instant decode(const Value &v, Decoder &d);
    static void encode(const Instant &v, Writer &w);
    static void describe(const Instant &v, QString &out, bool nested);
};

/** A value type wrapping one raw value that decodes through `RawCodec`. */
template <class Raw, class RawCodec> class CoercingValue {
public:
    using RawValue = Raw;
    using RawValueCodec = RawCodec;

    CoercingValue() = default;
    explicit CoercingValue(Raw rawValue) : m_rawValue(rawValue) {}

    [[nodiscard]] Raw rawValue() const { return m_rawValue; }
    bool operator==(const CoercingValue &) const = default;

private:
    Raw m_rawValue{};
};

using CoercingInt = CoercingValue<std::int64_t, CoercingIntCodec>;
using CoercingUInt = CoercingValue<std::uint64_t, CoercingUIntCodec>;
using CoercingFloat = CoercingValue<float, CoercingFloatCodec>;
using CoercingDouble = CoercingValue<double, CoercingDoubleCodec>;
using CoercingBool = CoercingValue<bool, CoercingBoolCodec>;
using CoercingDate = CoercingValue<Instant, CoercingDateCodec>;

template <class Raw, class RawCodec> struct Codec<CoercingValue<Raw, RawCodec>> {
    using Wrapper = CoercingValue<Raw, RawCodec>;
    static Wrapper decode(const Value &v, Decoder &d) { return Wrapper(RawCodec::decode(v, d)); }
    static void encode(const Wrapper &v, Writer &w) { RawCodec::encode(v.rawValue(), w); }
    static void describe(const Wrapper &v, QString &out, bool nested) { RawCodec::describe(v.rawValue(), out, nested); }
};

} // namespace kv::json
