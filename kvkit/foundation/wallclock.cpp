/*
 * Reads a moment's fields in one calendar, drops those finer than `last` and builds a moment from
 * the rest in the other.
 */
#include "foundation/wallclock.h"

#include "foundation/calendar.h"

#include <cmath>

namespace kv {

Instant rebuildWallClock(Instant date, const Calendar &from, const Calendar &to, CalendarComponent last)
{
    // Relies on the enum's values rising from coarse to fine units.
    const auto keeps = [last](CalendarComponent c) { return int(c) <= int(last); };
    const DateComponents read = from.components(date);
    DateComponents kept;
    kept.era = read.era;
    kept.year = read.year;
    kept.month = read.month;
    kept.day = read.day;
    if (keeps(CalendarComponent::hour))
        kept.hour = read.hour;
    if (keeps(CalendarComponent::minute))
        kept.minute = read.minute;
    if (keeps(CalendarComponent::second))
        kept.second = read.second;
    if (keeps(CalendarComponent::nanosecond))
        kept.nanosecond = read.nanosecond;
    const auto built = to.date(kept);
    if (!built)
        return date;
    if (last != CalendarComponent::nanosecond)
        return *built;
    // Rounding down keeps the restored fraction between 0 and 1 before 1970 too: -0.25 gives 0.75.
    const double ms = date.toUDate();
    return Instant::fromUDate(built->toUDate() + (ms - std::floor(ms)));
}

} // namespace kv
