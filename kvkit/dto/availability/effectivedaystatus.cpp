/*
 * One array of statuses serves both the lookup by number and the list for the JSON layer, so a new
 * enumerator must be added there to be recognised.
 */
#include "dto/availability/effectivedaystatus.h"

#include <array>

namespace kv {

namespace {

constexpr std::array statuses{EffectiveDayStatus::pending, EffectiveDayStatus::approved, EffectiveDayStatus::denied};

} // namespace

std::optional<EffectiveDayStatus> effectiveDayStatusFromRawValue(std::int64_t rawValue)
{
    for (EffectiveDayStatus s : statuses)
        if (static_cast<std::int64_t>(s) == rawValue)
            return s;
    return std::nullopt;
}

std::span<const EffectiveDayStatus> jsonEnumValues(EffectiveDayStatus)
{
    return statuses;
}

} // namespace kv
