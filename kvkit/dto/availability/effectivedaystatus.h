#pragma once

#include <QHashFunctions>

#include <cstdint>
#include <optional>
#include <span>

namespace kv {

/** Where an availability entry stands in the manager's approval. */
enum class EffectiveDayStatus : std::int64_t {
    pending = 0,
    approved = 1,
    denied = 2,
};

/** 0 to 2 give a status; any other number gives none. */
[[nodiscard]] std::optional<EffectiveDayStatus> effectiveDayStatusFromRawValue(std::int64_t rawValue);

std::span<const EffectiveDayStatus> jsonEnumValues(EffectiveDayStatus);

inline size_t qHash(EffectiveDayStatus value, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<qint64>(value), seed);
}

} // namespace kv
