#pragma once

#include "dto/coding/json.h"

#include <QHashFunctions>

#include <cstdint>
#include <optional>

namespace kv {

/** Whether a shift change or offer is voluntary or involuntary for the employee. */
enum class EditReasonType : std::int64_t {
    voluntary = 1,
    involuntary = 2,
};

/** 1 and 2 give a kind; any other number gives none. */
[[nodiscard]] std::optional<EditReasonType> editReasonTypeFromRawValue(std::int64_t rawValue);

inline size_t qHash(EditReasonType value, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<qint64>(value), seed);
}

} // namespace kv

namespace kv::json {

/** On the wire the kind is text: exactly "VOLUNTARY" is voluntary, every other text involuntary. */
template <> struct Codec<EditReasonType> {
    static EditReasonType decode(const Value &v, Decoder &d);
    static void encode(const EditReasonType &v, Writer &w);
    static void describe(const EditReasonType &v, QString &out, bool nested);
};

} // namespace kv::json
