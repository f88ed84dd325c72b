#pragma once

#include "foundation/datecomponents.h"
#include "foundation/instant.h"

namespace kv {

class Calendar;

/**
 * The wall clock that `date` shows in `from`, kept from the era down to `last` (hour, minute,
 * second or nanosecond) and built again in `to`; `date` itself when `to` cannot form it. Keeping
 * nanoseconds also carries over the part below the millisecond, which calendars drop.
 */
[[nodiscard]] Instant rebuildWallClock(Instant date, const Calendar &from, const Calendar &to, CalendarComponent last);

} // namespace kv
