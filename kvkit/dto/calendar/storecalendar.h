#pragma once

// Calendars and zones of the store. Every schedule date belongs to a store, and a store lives
// in its own time zone: these are computed from the store's IANA zone name and fall back to the
// device zone, without error, when the name names no zone.

#include "foundation/calendar.h"
#include "foundation/timezone.h"

#include <QString>

#include <optional>

namespace kv {

/** The store calendar: Gregorian, locale "en_US_POSIX" (weeks start on Sunday), the named zone or the device zone. */
[[nodiscard]] Calendar clientCalendar(const QString &timeZoneName);
/** Gregorian, locale "en_US", zone "America/Chicago". */
[[nodiscard]] Calendar serverCalendar();
/** ISO-8601 weeks (Monday first, four-day first week) in the device zone and locale. */
[[nodiscard]] Calendar iso8601Calendar();
/** The zone of a name; none when the name is not a known zone. */
[[nodiscard]] std::optional<TimeZone> clientTZ(const QString &timeZoneName);
/** The zone of the abbreviation "UTC". */
[[nodiscard]] std::optional<TimeZone> utcTZ();

/** The named zone, or the device zone when the name is not a known zone. */
[[nodiscard]] TimeZone storeZoneOrDevice(const QString &timeZoneName);

} // namespace kv
