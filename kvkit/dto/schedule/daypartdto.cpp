#include "dto/schedule/daypartdto.h"

#include "dto/calendar/storecalendar.h"
#include "foundation/deviceenvironment.h"

namespace kv {

namespace {

// The store-calendar day of `reference` at hour:minute:00.
std::optional<Instant> setTime(const Calendar &calendar, std::int64_t hour, std::int64_t minute, Instant reference)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return std::nullopt;
    return calendar.bySettingTime(int(hour), int(minute), 0, reference);
}

std::optional<Instant> endAfter(
    const DayPartDTO &part, const Calendar &calendar, std::optional<Instant> start, bool moveWhenEqual)
{
    if (!start)
        return std::nullopt;
    const auto end = setTime(calendar, part.endTimeHour, part.endTimeMinute, *start);
    if (!end)
        return std::nullopt;
    if (*end < *start || (moveWhenEqual && *end == *start))
        return calendar.adding(CalendarComponent::day, 1, *end);
    return end;
}

} // namespace

std::optional<Instant> DayPartDTO::startDate(const QString &timeZoneName) const
{
    return startDate(timeZoneName, DeviceEnvironment::current()->now());
}

std::optional<Instant> DayPartDTO::startDate(const QString &timeZoneName, Instant date) const
{
    return setTime(clientCalendar(timeZoneName), startTimeHour, startTimeMinute, date);
}

std::optional<Instant> DayPartDTO::endDate(const QString &timeZoneName) const
{
    // A day part whose end equals its start has no length when asked for today.
    return endAfter(*this, clientCalendar(timeZoneName), startDate(timeZoneName), false);
}

std::optional<Instant> DayPartDTO::endDate(const QString &timeZoneName, Instant date) const
{
    // ...but lasts a whole day when asked for a given day.
    return endAfter(*this, clientCalendar(timeZoneName), startDate(timeZoneName, date), true);
}

bool DayPartDTO::isEqual(const DayPartDTO *other) const
{
    return other && clientID == other->clientID && dayPartID == other->dayPartID && name == other->name;
}

const json::Fields<DayPartDTO> &DayPartDTO::jsonFields()
{
    static const json::Fields<DayPartDTO> fields("DayPartDTO",
        {
            json::required("id", &DayPartDTO::dayPartID).named("dayPartID"),
            json::required("name", &DayPartDTO::name),
            json::required("type", &DayPartDTO::type),
            json::required("disabled", &DayPartDTO::disabled),
            json::required("updateable", &DayPartDTO::updateable),
            json::required("visible", &DayPartDTO::visible),
            json::required("errorCode", &DayPartDTO::errorCode),
            json::required("success", &DayPartDTO::success),
            json::required("clientId", &DayPartDTO::clientID).named("clientID"),
            json::required("startTimeHour", &DayPartDTO::startTimeHour),
            json::required("startTimeMinute", &DayPartDTO::startTimeMinute),
            json::required("endTimeHour", &DayPartDTO::endTimeHour),
            json::required("endTimeMinute", &DayPartDTO::endTimeMinute),
            json::required("startTimeNormalized", &DayPartDTO::startTimeNormalized),
            json::required("endTimeNormalized", &DayPartDTO::endTimeNormalized),
            json::optional("errorString", &DayPartDTO::errorString),
        });
    return fields;
}

} // namespace kv
