#pragma once

// The JSON form of a store id, apart from the type itself: headers that moc reads include the type only.

#include "dto/coding/json.h"
#include "dto/util/storeid.h"

namespace kv::json {

/** A JSON number, or a string of decimal digits; anything else fails the decode by its path. */
template <> struct Codec<StoreId> {
    static StoreId decode(const Value &v, Decoder &d);
    static void encode(const StoreId &v, Writer &w) { w.integer(v.value()); }
    static void describe(const StoreId &v, QString &out, bool) { out += v.toText(); }
};

} // namespace kv::json
