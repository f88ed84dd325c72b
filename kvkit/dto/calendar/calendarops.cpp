/*
 * Rounds, steps and compares moments by a given calendar, so the results depend on that calendar's
 * zone.
 */
#include "dto/calendar/calendarops.h"

#include "foundation/calendar.h"

namespace kv {

std::optional<Instant> nearestFullHour(const Calendar &calendar, Instant date)
{
    // 10:29:45 moves back 29 minutes to 10:00:45, and 10:30:00 moves forward 30 to 11:00:00.
    const int minute = calendar.component(CalendarComponent::minute, date);
    return calendar.adding(CalendarComponent::minute, minute >= 30 ? 60 - minute : -minute, date);
}

std::vector<Instant> generate(
    const Calendar &calendar, Instant from, Instant until, CalendarComponent component, int step)
{
    if (!(from < until) || step <= 0)
        return {};
    // The last entry can lie past the end: 9:00 until 10:00 in steps of 25 minutes gives 9:00,
    // 9:25, 9:50 and 10:15. A failed step drops the entries gathered so far.
    std::vector<Instant> out{from};
    while (out.back() < until) {
        const auto next = calendar.adding(component, step, out.back());
        // A step that does not advance would never reach `until`.
        if (!next || !(out.back() < *next))
            return {};
        out.push_back(*next);
    }
    return out;
}

std::vector<Instant> generate(Instant from, Instant until, const Calendar &cal, CalendarComponent component, int step)
{
    return generate(cal, from, until, component, step);
}

bool isSameDay(Instant date1, Instant date2, const Calendar &calendar)
{
    return calendar.isSameDay(date1, date2);
}

bool isSameDayOfWeek(Instant date1, Instant date2, const Calendar &calendar)
{
    // Compares weekday numbers alone, so two Mondays weeks apart match.
    return calendar.component(CalendarComponent::weekday, date1)
        == calendar.component(CalendarComponent::weekday, date2);
}

} // namespace kv
