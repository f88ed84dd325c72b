/*
 * Fixes the seconds since midnight at construction; the calendar routes end in the two-integer
 * constructor. 14:30 gives 14 * 3600 + 30 * 60 = 52200.
 */
#include "dto/calendar/time.h"

#include "foundation/calendar.h"

namespace kv {

Time::Time(int hour, int minute) : hour(hour), minute(minute), m_secondsSinceBeginningOfDay(hour * 3600 + minute * 60)
{
}

Time::Time(Instant date, const Calendar &calendar)
    : Time(calendar.component(CalendarComponent::hour, date), calendar.component(CalendarComponent::minute, date))
{
}

Time time(Instant date, const Calendar &cal)
{
    return Time(date, cal);
}

} // namespace kv
