#pragma once

// Number codecs the account and other records need beyond the facade's primitives: 16-bit
// integers, and doubles written without exponent when whole.

#include "dto/coding/json.h"

#include <cstdint>

namespace kv::accountcoding {

/** A JSON integer within the signed 16-bit range. */
struct Int16Codec {
    static std::int16_t decode(const json::Value &v, json::Decoder &d);
    static void encode(const std::int16_t &v, json::Writer &w) { w.integer(v); }
    static void describe(const std::int16_t &v, QString &out, bool) { out += QString::number(v); }
};

/**
 * A double that is written without exponent when it holds a whole number (milliseconds since
 * 1970 go out as 1700000000000, not 1.7e+12, which some servers read as a fraction).
 */
struct WholeNumberCodec {
    static double decode(const json::Value &v, json::Decoder &d) { return d.readDouble(v); }
    static void encode(const double &v, json::Writer &w);
    static void describe(const double &v, QString &out, bool nested) { json::Codec<double>::describe(v, out, nested); }
};

} // namespace kv::accountcoding
