#pragma once

#include "dto/coding/json.h"

#include <cstdint>
#include <optional>

namespace kv {

/** The schedule limits an employee sets with an availability entry: days and hours, whole or fractional. */
struct ScheduleThresholdDTO {
    std::int64_t id = 0;
    /** The owning availability entry. */
    std::int64_t availabilityCalendarId = 0;
    std::optional<double> daysInWeekMin;
    std::optional<double> daysInWeekMax;
    std::optional<double> hoursInWeekMin;
    std::optional<double> hoursInWeekMax;
    std::optional<double> hoursInDayMax;
    std::optional<double> hoursBetweenShiftMin;

    static const json::Fields<ScheduleThresholdDTO> &jsonFields();
};

} // namespace kv
