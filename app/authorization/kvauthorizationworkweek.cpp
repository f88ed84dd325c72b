/*
 * Works out the bounds of the work week around a date, counting days in the client's calendar and
 * time zone; no date in gives no date out.
 */
#include "authorization/kvauthorization.h"

#include "dto/calendar/storecalendar.h"
#include "foundation/kvdatetime.h"

namespace kv {

std::optional<Instant> KVAuthorization::workWeekStart(std::optional<Instant> date) const
{
    if (!date)
        return std::nullopt;
    const Calendar calendar = clientCalendar(clientTimeZoneName());
    const int weekday = calendar.component(CalendarComponent::weekday, *date);
    const int days = int(weekStart()) - weekday;
    // A positive difference would land after the date, so it goes back a week: with a week start
    // of 2, weekday 4 gives -2, and weekday 1 gives 1 - 7 = -6.
    return calendar.adding(CalendarComponent::day, days > 0 ? days - 7 : days, *date);
}

std::optional<Instant> KVAuthorization::workWeekEnd(std::optional<Instant> date) const
{
    const auto start = workWeekStart(date);
    if (!start)
        return std::nullopt;
    // Seven days after the start is already the first day of the next week.
    return clientCalendar(clientTimeZoneName()).adding(CalendarComponent::day, 7, *start);
}

std::optional<Instant> KVAuthorization::workWeekEndExcludingLastDay(std::optional<Instant> date) const
{
    if (!date)
        return std::nullopt;
    // The first day comes from the device calendar, the six days are added in the store's.
    const Instant first = KVDateTime::firstDateOfWorkWeekWithDate(*date, int(weekStart()));
    return clientCalendar(clientTimeZoneName()).adding(CalendarComponent::day, 6, first);
}

} // namespace kv
