/*
 * Answers questions about days and clock times by way of a Calendar, because where a day begins
 * depends on the time zone. The current time comes from DeviceEnvironment. Some functions use the
 * calendar they are given, the others pick one from a zone name or the device.
 */
#include "mobilecore/util/datehelpers.h"

#include "dto/calendar/storecalendar.h"
#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "foundation/deviceenvironment.h"

namespace kv {

bool isToday(Instant date)
{
    return Calendar::device().isSameDay(date, DeviceEnvironment::current()->now());
}

bool isToday(Instant date, const QString &timeZone)
{
    return clientCalendar(timeZone).isSameDay(date, DeviceEnvironment::current()->now());
}

std::optional<Instant> getDate(const QString &date, const QString &time, const DateFormatter &dateFromatter,
    const DateFormatter &timeFormatter, const Calendar &calendar)
{
    const auto day = dateFromatter.date(date);
    const auto clock = timeFormatter.date(time);
    if (!day || !clock)
        return std::nullopt;
    // The time text parses to a full instant, of which only the clock fields are used. They are
    // read in `calendar`, so `timeFormatter` has to work in the same zone, or "14:30" would come
    // back as another hour.
    const DateComponents parts = calendar.components(*clock);
    if (!parts.hour || !parts.minute || !parts.second)
        return std::nullopt;
    return calendar.bySettingTime(*parts.hour, *parts.minute, *parts.second, *day);
}

bool isAllDayLong(Instant start, Instant end, const Calendar &calendar)
{
    const DateComponents span = calendar.difference(start, end,
        {CalendarComponent::day, CalendarComponent::hour, CalendarComponent::minute, CalendarComponent::second});
    // 09:00 to 09:00 the next day leaves 1 day and nothing over, so it counts; 00:00 to 23:59:59
    // is 0 days and does not.
    return span.day.value_or(0) >= 1 && span.hour.value_or(0) == 0 && span.minute.value_or(0) == 0
        && span.second.value_or(0) == 0;
}

int daysBetween(Instant start, Instant end, const Calendar &calendar)
{
    return calendar.difference(start, end, {CalendarComponent::day}).day.value_or(0);
}

int hoursBetween(Instant start, Instant end, const Calendar &calendar)
{
    return calendar.difference(start, end, {CalendarComponent::hour}).hour.value_or(0);
}

std::vector<Instant> datesBetween(Instant first, Instant second, bool isTimeRange, const QString &clientTimeZone)
{
    const Calendar calendar = isTimeRange ? clientCalendar(clientTimeZone) : serverCalendar();
    std::vector<Instant> dates{first};
    // The second condition ends the walk for a second date on an earlier day, which would never be reached.
    while (!calendar.isSameDay(dates.back(), second) && dates.back() < second) {
        // A calendar day is added rather than 24 hours, which keeps the time of day across a clock
        // change. From 1 May 22:00 to 3 May 06:00 this gives 1, 2 and 3 May at 22:00, so the last
        // entry can be later than `second`. The check below ends the loop if the calendar gives no
        // later instant.
        const auto next = calendar.adding(CalendarComponent::day, 1, dates.back());
        if (!next || *next <= dates.back())
            break;
        dates.push_back(*next);
    }
    return dates;
}

Instant convertQTLDatePickerChosenDateToLocalDateMidnight(Instant date, const QString &timeZoneName)
{
    Calendar calendar = Calendar::device();
    calendar.setTimeZone(storeZoneOrDevice(timeZoneName));
    const DateComponents all = calendar.components(date);
    // Seconds and smaller parts stay unset, so 14:35:42 becomes 14:35:00 with its hour and minute
    // kept. If the calendar cannot build the instant, the input comes back unchanged.
    DateComponents kept;
    kept.year = all.year;
    kept.month = all.month;
    kept.day = all.day;
    kept.hour = all.hour;
    kept.minute = all.minute;
    return calendar.date(kept).value_or(date);
}

} // namespace kv
