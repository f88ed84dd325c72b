/*
 * Builds the calendars and zones that store dates are read in. An unknown store zone name falls
 * back to the device zone in storeZoneOrDevice, which clientCalendar relies on.
 */
#include "dto/calendar/storecalendar.h"

#include "foundation/deviceenvironment.h"

namespace kv {

TimeZone storeZoneOrDevice(const QString &timeZoneName)
{
    // Not value_or(): the device's zone is looked up only when the name is no zone.
    if (auto zone = TimeZone::named(timeZoneName))
        return *std::move(zone);
    return TimeZone::device();
}

Calendar clientCalendar(const QString &timeZoneName)
{
    return Calendar::gregorian(QStringLiteral("en_US_POSIX"), storeZoneOrDevice(timeZoneName));
}

Calendar serverCalendar()
{
    return Calendar::gregorian(QStringLiteral("en_US"), *TimeZone::named(QStringLiteral("America/Chicago")));
}

Calendar iso8601Calendar()
{
    // Locale and zone are looked up at each call, not kept here.
    return Calendar::iso8601(DeviceEnvironment::current()->localeId, TimeZone::device());
}

std::optional<TimeZone> clientTZ(const QString &timeZoneName)
{
    // No fallback here, so a caller can tell an unknown name from a known one.
    return TimeZone::named(timeZoneName);
}

std::optional<TimeZone> utcTZ()
{
    return TimeZone::fromAbbreviation(QStringLiteral("UTC"));
}

} // namespace kv
