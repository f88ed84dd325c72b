/*
 * Does date arithmetic on a store's wall clock, not the device's. Most functions take a zone name,
 * build the store calendar from it and work there, so an unknown name means the device zone;
 * startOfWeek gives none instead. The "now" functions share nowCutAfter, which reads the clock and
 * drops the smaller components. Where setting a clock time fails, the midnight and end-of-day
 * functions hand back the moment they started from.
 */
#include "dto/calendar/storedates.h"

#include "dto/calendar/storecalendar.h"
#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "foundation/timezone.h"
#include "foundation/wallclock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace kv {

namespace {

/** The store calendar's reading of now, cut after `last` and built again. */
Instant nowCutAfter(const Calendar &cal, CalendarComponent last)
{
    return rebuildWallClock(Instant::now(), cal, cal, last);
}

Instant nowCutAfter(const QString &timeZone, CalendarComponent last)
{
    return nowCutAfter(clientCalendar(timeZone), last);
}

} // namespace

// Cut to the hour, not to the day: at 14:37:20 in the store this gives 14:00:00. Use today() or
// midnight() for the start of the day.
Instant todayAtClient(const QString &timeZone)
{
    return nowCutAfter(timeZone, CalendarComponent::hour);
}

Instant todayAtClient(const Calendar &storeCalendar)
{
    return nowCutAfter(storeCalendar, CalendarComponent::hour);
}

// Keeps the minutes as well, so 14:37:20 gives 14:37:00.
Instant todayExactAtClient(const QString &timeZone)
{
    return nowCutAfter(timeZone, CalendarComponent::minute);
}

Instant today(const QString &timeZone)
{
    return clientCalendar(timeZone).startOfDay(todayAtClient(timeZone));
}

Instant midnight(const QString &timeZoneName)
{
    const Instant now = todayAtClient(timeZoneName);
    return clientCalendar(timeZoneName).bySettingTime(0, 0, 0, now).value_or(now);
}

Instant midnight(Instant date, const QString &timeZoneName)
{
    return clientCalendar(timeZoneName).bySettingTime(0, 0, 0, date).value_or(date);
}

Instant endOfDay(Instant date, const QString &timeZoneName)
{
    return clientCalendar(timeZoneName).bySettingTime(23, 59, 59, date).value_or(date);
}

bool isAllDayLong(Instant start, Instant end, const QString &timeZoneName)
{
    // The end is compared with 23:59:59 of the start's day, so a range ending at the next midnight
    // or days later also counts, while one ending at 23:59:00 does not.
    return start == midnight(start, timeZoneName) && end >= endOfDay(start, timeZoneName);
}

bool isDateInRange(Instant date, int fromDays, int toDays, const QString &timeZoneName)
{
    const Calendar cal = clientCalendar(timeZoneName);
    const Instant first = midnight(timeZoneName);
    const auto last = cal.adding(CalendarComponent::day, fromDays + toDays, first);
    if (!last)
        return false;
    // Reducing the date to its own midnight makes the test one of whole days: 18:00 on the last
    // day still counts as inside.
    const Instant day = midnight(date, timeZoneName);
    return first <= day && day <= *last;
}

bool isDateInRange(Instant date, std::pair<int, int> range, const QString &timeZoneName)
{
    return isDateInRange(date, range.first, range.second, timeZoneName);
}

// Rounds one component to the nearest multiple and clears the smaller ones. Minutes to a multiple
// of 15 turn 10:37:20 into 10:30:00. A component outside the list below throws
// std::invalid_argument.
Instant rounded(Instant date, CalendarComponent on, int multiple, const QString &timeZoneName)
{
    // Must run from largest to smallest, because whatever follows the rounded component is
    // cleared.
    static constexpr std::array<CalendarComponent, 7> bySize{CalendarComponent::year, CalendarComponent::month,
        CalendarComponent::day, CalendarComponent::hour, CalendarComponent::minute, CalendarComponent::second,
        CalendarComponent::nanosecond};
    const auto position = std::find(bySize.begin(), bySize.end(), on);
    if (position == bySize.end())
        throw std::invalid_argument("Wrong component");

    const Calendar cal = clientCalendar(timeZoneName);
    const int value = cal.component(on, date);
    // Under the default rounding mode nearbyint sends halves to the even neighbour: with a
    // multiple of 30, minute 15 gives 0 but minute 45 gives 60, which carries into the next hour.
    // A multiple of zero gives 0 and avoids the division.
    const int target = multiple == 0 ? 0 : multiple * int(std::nearbyint(double(value) / double(multiple)));
    Instant result = cal.adding(on, target - value, date).value_or(date);

    // Clear the smaller components in the store calendar, so a device in another zone (or one
    // with a half-hour offset) does not move the result; months and days count from 1.
    for (auto it = position + 1; it != bySize.end(); ++it) {
        // Read from the result so far, not from the original date, since an earlier step can
        // change it, as when a shorter month pulls day 31 back to 30.
        int amount = cal.component(*it, result);
        if (*it == CalendarComponent::month || *it == CalendarComponent::day)
            amount -= 1;
        // The component is in nanoseconds and the date value in milliseconds, hence the division
        // by 1e6: 250000000 takes off 250.
        if (*it == CalendarComponent::nanosecond) {
            result = Instant::fromUDate(std::floor(result.toUDate()) - double(amount) / 1e6);
            continue;
        }
        result = cal.adding(*it, -amount, result).value_or(result);
    }
    return result;
}

std::optional<int> clientDayNumberOfWeek(Instant date, const QString &timeZoneName)
{
    const int weekday = clientCalendar(timeZoneName).component(CalendarComponent::weekday, date);
    if (weekday < 1 || weekday > 7)
        return std::nullopt;
    // Turns a week counted from Sunday as 1 into one counted from Monday as 1: Sunday 1 gives 7,
    // Monday 2 gives 1 and Saturday 7 gives 6.
    return ((weekday + 5) % 7) + 1;
}

std::optional<Instant> startOfWeek(Instant date, const QString &timeZone)
{
    const auto zone = TimeZone::named(timeZone);
    if (!zone)
        return std::nullopt;
    const Calendar cal = Calendar::iso8601(QStringLiteral("en_US_POSIX"), *zone);
    const DateComponents read = cal.components(date);
    DateComponents week;
    // The week-based year is needed, not the calendar year: the first days of January can belong
    // to week 52 or 53 of the year before. The weekday is left unset, so the week alone decides
    // the day.
    week.yearForWeekOfYear = read.yearForWeekOfYear;
    week.weekOfYear = read.weekOfYear;
    const auto start = cal.date(week);
    if (!start)
        return std::nullopt;
    return cal.startOfDay(*start);
}

std::optional<Instant> addDays(Instant date, const QString &timeZone, int value)
{
    // Moves by calendar days, so the store's clock time is kept where a day is not 24 hours long.
    return clientCalendar(timeZone).adding(CalendarComponent::day, value, date);
}

std::optional<Instant> addMinutes(Instant date, const QString &timeZone, int value)
{
    return clientCalendar(timeZone).adding(CalendarComponent::minute, value, date);
}

std::vector<Instant> getDays(Instant date, const QString &timeZone, Instant endDate)
{
    const Calendar cal = clientCalendar(timeZone);
    // One day past the end date, and exclusive, so the end date itself is listed: Monday to
    // Wednesday at the same time of day gives three entries.
    const auto end = cal.adding(CalendarComponent::day, 1, endDate);
    if (!end)
        return {};
    std::vector<Instant> days;
    Instant day = date;
    while (day < *end) {
        days.push_back(day);
        const auto next = cal.adding(CalendarComponent::day, 1, day);
        // A step that fails or stands still could never reach the end, so the list is dropped, not
        // returned short.
        if (!next || !(day < *next))
            return {};
        day = *next;
    }
    return days;
}

QString convert(Instant date, const DateFormatter &dateFormatter)
{
    return dateFormatter.string(date);
}

// Keeps the clock reading and changes the moment: 09:00 in New York becomes 09:00 in Chicago, an
// hour later in real time.
Instant convert(Instant date, const TimeZone &from, const TimeZone &to)
{
    // Read the wall clock in `from` and build it in `to`: each zone's offset is the one in force
    // at its own end of the conversion, not at the moment of the call.
    const Calendar source = Calendar::gregorian(QStringLiteral("en_US_POSIX"), from);
    const Calendar target = Calendar::gregorian(QStringLiteral("en_US_POSIX"), to);
    // Nanosecond is the smallest component, so nothing of the reading is cut off.
    return rebuildWallClock(date, source, target, CalendarComponent::nanosecond);
}

Instant fromNanosecsToDate1970(double milliseconds)
{
    // The value is passed on unscaled as milliseconds, whatever the function's name suggests.
    return Instant::fromMilliseconds(milliseconds);
}

} // namespace kv
