#pragma once

// Operations on a calendar (the first argument); all date arithmetic uses that calendar.

#include "foundation/datecomponents.h"
#include "foundation/instant.h"

#include <optional>
#include <vector>

namespace kv {

class Calendar;

/** `for` moved to the nearest full hour: forward from minute 30, back before it; seconds stay. */
[[nodiscard]] std::optional<Instant> nearestFullHour(const Calendar &calendar, Instant date);
/**
 * `from`, then `step` units of `component` later each, until the first one at or after `until`.
 * Empty when `until` is not after `from`, or when the step does not move forward.
 */
[[nodiscard]] std::vector<Instant> generate(
    const Calendar &calendar, Instant from, Instant until, CalendarComponent component, int step);
[[nodiscard]] std::vector<Instant> generate(
    Instant from, Instant until, const Calendar &cal, CalendarComponent component, int step);
[[nodiscard]] bool isSameDay(Instant date1, Instant date2, const Calendar &calendar);
[[nodiscard]] bool isSameDayOfWeek(Instant date1, Instant date2, const Calendar &calendar);

} // namespace kv
