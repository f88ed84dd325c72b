#pragma once

#include "dto/availability/availabilityentrydto.h"
#include "dto/calendar/weekday.h"

#include <cstdint>
#include <map>
#include <vector>

namespace kv {

/** How much of a weekday an availability entry leaves open. */
enum class WeekdayAvailability { unavailable = 0, allDay = 1, partial = 2 };

/**
 * All day without ranges for the day; unavailable when its first range (by start) runs from
 * "00:00" to "00:00"; partial otherwise.
 */
[[nodiscard]] WeekdayAvailability availabilityStatus(const AvailabilityEntryDTO &entry, WeekDay day);

/**
 * A copy in which every partially available weekday holds the complement of its ranges within the
 * day ("00:00" to "00:00"): the roster shows when the employee cannot work. Other weekdays keep
 * their ranges; the ranges come out sorted by weekday and start.
 */
[[nodiscard]] AvailabilityEntryDTO copyWithInvertedRanges(const AvailabilityEntryDTO &entry);

/** The entries grouped by employee, each group in list order. */
[[nodiscard]] std::map<std::int64_t, std::vector<AvailabilityEntryDTO>> groupedByEmployee(
    const std::vector<AvailabilityEntryDTO> &entries);

} // namespace kv
