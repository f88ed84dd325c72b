#pragma once

#include "dto/coding/json.h"

#include <cstdint>
#include <optional>

namespace kv {

/** The schedule limits an employee sets with an availability entry, in whole days and hours. */
struct ScheduleThresholdDTO {
    std::int64_t id = 0;
    /** The owning availability entry. */
    std::int64_t availabilityCalendarId = 0;
    std::optional<std::int64_t> daysInWeekMin;
    std::optional<std::int64_t> daysInWeekMax;
    std::optional<std::int64_t> hoursInWeekMin;
    std::optional<std::int64_t> hoursInWeekMax;
    std::optional<std::int64_t> hoursInDayMax;
    std::optional<std::int64_t> hoursBetweenShiftMin;

    static const json::Fields<ScheduleThresholdDTO> &jsonFields();
};

} // namespace kv
