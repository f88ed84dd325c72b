#pragma once

// Tests name instants as the store's wall clock shows them: in the store calendar of a zone name.

#include "dto/calendar/storecalendar.h"
#include "foundation/calendar.h"

#include <QString>

namespace kv::test {

/** The instant of a wall time in the named zone. */
inline Instant at(const QString &zone, int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    DateComponents c;
    c.year = year;
    c.month = month;
    c.day = day;
    c.hour = hour;
    c.minute = minute;
    c.second = second;
    return *clientCalendar(zone).date(c);
}

} // namespace kv::test
