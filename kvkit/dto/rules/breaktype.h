#pragma once

#include "dto/coding/json.h"

#include <QHashFunctions>

#include <cstdint>
#include <optional>

namespace kv {

/** The kind of a pause in meal-and-break planning. */
enum class BreakType : std::int64_t {
    meal = 0,
    rest = 1,
};

/** 0 and 1 give a pause kind; any other number gives none. */
[[nodiscard]] std::optional<BreakType> breakTypeFromRawValue(std::int64_t rawValue);

inline size_t qHash(BreakType value, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<qint64>(value), seed);
}

} // namespace kv

namespace kv::json {

/** On the wire a pause kind is text: exactly "MEAL" is a meal, every other text a rest. */
template <> struct Codec<BreakType> {
    static BreakType decode(const Value &v, Decoder &d);
    static void encode(const BreakType &v, Writer &w);
    static void describe(const BreakType &v, QString &out, bool nested);
};

} // namespace kv::json
