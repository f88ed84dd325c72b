/*
 * Stateless helpers that compare instants or shift one by minutes.
 */
#include "foundation/daterange.h"

#include "foundation/calendar.h"

namespace kv {

bool isInPast(Instant date)
{
    return date < Instant::now();
}

Instant dateByAddingMinutes(Instant date, int minutes)
{
    // If the calendar yields no result, the date comes back unchanged, so callers can't tell.
    return Calendar::device().adding(CalendarComponent::minute, minutes, date).value_or(date);
}

bool areDatesOverlaps(Instant startDate, Instant endDate, Instant oveplapStartDate, Instant overlapEndDate)
{
    // An empty range strictly inside another still overlaps: 5–5 against 0–10 gives 5 < 10 and 0 <
    // 5.
    return startDate.secondsSince1970 < overlapEndDate.secondsSince1970
        && oveplapStartDate.secondsSince1970 < endDate.secondsSince1970;
}

bool areDatesStrongOverlaps(Instant startDate, Instant endDate, Instant oveplapStartDate, Instant overlapEndDate)
{
    // With 0–10 and 10–20, 10 <= 10 holds.
    return startDate.secondsSince1970 <= overlapEndDate.secondsSince1970
        && oveplapStartDate.secondsSince1970 <= endDate.secondsSince1970;
}

} // namespace kv
