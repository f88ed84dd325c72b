#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace kv {

/** The kind of a time-off request; the integer is its wire form. */
enum class TimeOffRequestType : std::int64_t {
    unpaid = 0,
    paid = 1,
    off = 2,
    toWork = 3,
};

inline constexpr TimeOffRequestType timeOffRequestTypes[]
    = {TimeOffRequestType::unpaid, TimeOffRequestType::paid, TimeOffRequestType::off, TimeOffRequestType::toWork};

constexpr std::span<const TimeOffRequestType> jsonEnumValues(TimeOffRequestType)
{
    return timeOffRequestTypes;
}

/** The kind with this wire number; nothing outside 0 to 3. */
[[nodiscard]] constexpr std::optional<TimeOffRequestType> timeOffRequestTypeFromRawValue(std::int64_t raw)
{
    for (TimeOffRequestType t : timeOffRequestTypes)
        if (static_cast<std::int64_t>(t) == raw)
            return t;
    return std::nullopt;
}

} // namespace kv
