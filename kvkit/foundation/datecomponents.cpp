/*
 * Reaches the optional field behind a CalendarComponent through one switch, shared by the getter
 * and the setter so that both agree on the field.
 */
#include "foundation/datecomponents.h"

namespace kv {

namespace {
// Self is const when called from value() and mutable from setValue(), and the returned reference
// follows it. The deduced return type needs every case to name a field of the same type.
template <class Self> auto &slot(Self &c, CalendarComponent component)
{
    switch (component) {
    case CalendarComponent::era:
        return c.era;
    case CalendarComponent::year:
        return c.year;
    case CalendarComponent::month:
        return c.month;
    case CalendarComponent::day:
        return c.day;
    case CalendarComponent::hour:
        return c.hour;
    case CalendarComponent::minute:
        return c.minute;
    case CalendarComponent::second:
        return c.second;
    case CalendarComponent::nanosecond:
        return c.nanosecond;
    case CalendarComponent::weekday:
        return c.weekday;
    case CalendarComponent::weekdayOrdinal:
        return c.weekdayOrdinal;
    case CalendarComponent::weekOfMonth:
        return c.weekOfMonth;
    case CalendarComponent::weekOfYear:
        return c.weekOfYear;
    case CalendarComponent::yearForWeekOfYear:
        return c.yearForWeekOfYear;
    }
    return c.era;
}
} // namespace

std::optional<int> DateComponents::value(CalendarComponent component) const
{
    return slot(*this, component);
}

void DateComponents::setValue(CalendarComponent component, std::optional<int> value)
{
    // An empty optional clears the field, making it unset again.
    slot(*this, component) = value;
}

} // namespace kv
