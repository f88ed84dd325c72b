#pragma once

#include "dto/calendar/weekday.h"
#include "dto/coding/json.h"

#include <QString>

#include <cstdint>

namespace kv {

/** A time range of one weekday in which the employee can work. */
struct AvailabilityRangeEntryDTO {
    std::int64_t id = 0;
    /** The owning availability entry. */
    std::int64_t availabilityCalendarId = 0;
    /** "HH:mm", 24-hour. */
    QString startTime;
    /** "HH:mm", 24-hour. */
    QString endTime;
    WeekDay weekDay = WeekDay::mon;

    bool operator==(const AvailabilityRangeEntryDTO &) const = default;

    static const json::Fields<AvailabilityRangeEntryDTO> &jsonFields();
};

} // namespace kv
