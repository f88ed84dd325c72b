#pragma once

#include "foundation/instant.h"

namespace kv {

class Calendar;

/**
 * A time of day. `hour` and `minute` may be changed; order and equality use the seconds since
 * midnight fixed at construction, so changing them afterwards changes neither. No range is
 * enforced (25 h 70 min is 94200 seconds).
 */
class Time {
public:
    Time(int hour, int minute);
    /** The hour and minute of `date` in the calendar. */
    Time(Instant date, const Calendar &calendar);

    int hour = 0;
    int minute = 0;

    [[nodiscard]] int secondsSinceBeginningOfDay() const { return m_secondsSinceBeginningOfDay; }

    bool operator==(const Time &other) const
    {
        return m_secondsSinceBeginningOfDay == other.m_secondsSinceBeginningOfDay;
    }
    auto operator<=>(const Time &other) const
    {
        return m_secondsSinceBeginningOfDay <=> other.m_secondsSinceBeginningOfDay;
    }

private:
    int m_secondsSinceBeginningOfDay = 0;
};

/** The hour and minute of `date` in `cal`. */
[[nodiscard]] Time time(Instant date, const Calendar &cal);

} // namespace kv
