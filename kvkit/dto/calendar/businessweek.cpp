/*
 * Works out a store's business week from a date and the store profile. businessWorkWeekStart does
 * the main work; businessWeek adds seven calendar days to it, and the end, last-day and text forms
 * read that range. A missing date or profile, or a failed calendar step, therefore passes up
 * through them as none.
 */
#include "dto/calendar/businessweek.h"

#include "dto/account/clientinfodto.h"
#include "dto/account/clientsettingsdto.h"
#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "foundation/timezone.h"

#include <algorithm>

namespace kv {

const DateFormatter &minFmt()
{
    // Offset zero matches the calendar that later reads the hour and minute back, so "07:30" comes
    // out as 7 and 30 whatever the zone of the store or device.
    static const DateFormatter shared = [] {
        DateFormatOptions o;
        o.locale = QStringLiteral("en_US_POSIX");
        o.timeZone = TimeZone::fixedOffset(0);
        return DateFormatter::withPattern(QStringLiteral("HH:mm"), o);
    }();
    return shared;
}

std::optional<Instant> businessWorkWeekStart(
    const Calendar &calendar, std::optional<Instant> date, const ClientInfoDTO *clientInfo)
{
    if (!date || !clientInfo)
        return std::nullopt;
    const auto dayStart = minFmt().date(clientInfo->businessDayStart);
    if (!dayStart)
        return std::nullopt;
    const Calendar atZero = Calendar::gregorian(QStringLiteral("en_US_POSIX"), TimeZone::fixedOffset(0));
    const int hour = atZero.component(CalendarComponent::hour, *dayStart);
    const int minute = atZero.component(CalendarComponent::minute, *dayStart);

    const qint64 weekday = calendar.component(CalendarComponent::weekday, *date);
    // Zero or less is the number of days back to the week start; above zero that weekday is still
    // ahead, so a week is taken off. With weekStart 2, a Wednesday (4) gives -2, while a Sunday
    // (1) gives 1 and then -6.
    qint64 diff = clientInfo->weekStart - weekday;
    if (diff > 0)
        diff -= 7;
    // A week start far outside 1-7 still gives an answer, never an overflow.
    const int days = int(std::clamp<qint64>(diff, -100000, 100000));
    const auto firstDay = calendar.adding(CalendarComponent::day, days, *date);
    if (!firstDay)
        return std::nullopt;
    auto start = calendar.bySettingTime(hour, minute, 0, *firstDay);
    if (!start)
        return std::nullopt;
    // A profile without settings counts as having the setting off.
    if (clientInfo->settings && clientInfo->settings->parseBool(SettingKey::businessDayEndsOnCalendarDay))
        start = calendar.adding(CalendarComponent::day, -1, *start);
    return start;
}

std::optional<InstantRange> businessWeek(
    const Calendar &calendar, std::optional<Instant> date, const ClientInfoDTO *clientInfo)
{
    const auto start = businessWorkWeekStart(calendar, date, clientInfo);
    if (!start)
        return std::nullopt;
    // Calendar days, not 168 hours, so the end keeps the start's clock time when the offset
    // changes during the week.
    const auto end = calendar.adding(CalendarComponent::day, 7, *start);
    if (!end)
        return std::nullopt;
    return InstantRange{*start, *end};
}

std::optional<std::pair<QString, QString>> businessWeek(
    const Calendar &calendar, std::optional<Instant> date, const ClientInfoDTO *clientInfo, const DateFormatter &fmt)
{
    const auto range = businessWeek(calendar, date, clientInfo);
    if (!range)
        return std::nullopt;
    return std::pair{fmt.string(range->lowerBound), fmt.string(range->upperBound)};
}

std::optional<Instant> businessWorkWeekEnd(
    const Calendar &calendar, std::optional<Instant> date, const ClientInfoDTO *clientInfo)
{
    const auto range = businessWeek(calendar, date, clientInfo);
    if (!range)
        return std::nullopt;
    return range->upperBound;
}

std::optional<Instant> businessWorkWeekStartOfLastDay(
    const Calendar &calendar, std::optional<Instant> date, const ClientInfoDTO *clientInfo)
{
    const auto range = businessWeek(calendar, date, clientInfo);
    if (!range)
        return std::nullopt;
    return calendar.adding(CalendarComponent::day, -1, range->upperBound);
}

} // namespace kv
