#pragma once

// The store's business week, as operations on a calendar (normally the store calendar): its
// business day starts at the profile's `businessDayStart` ("HH:mm") and its week on the profile's
// `weekStart` (1 = Sunday ... 7 = Saturday). Every operation answers none instead of failing.

#include "foundation/instant.h"

#include <QString>

#include <optional>
#include <utility>

namespace kv {

class Calendar;
class DateFormatter;
struct ClientInfoDTO;

/** A closed range of instants. */
struct InstantRange {
    Instant lowerBound;
    Instant upperBound;
    bool operator==(const InstantRange &) const = default;
};

/**
 * The first moment of the business week holding `date`: the week's first day (0 to 6 days back by
 * weekday alone, whatever the time of day) at businessDayStart, one day earlier when the setting
 * "business_day_ends_on_calendar_day" is on. None without a date or profile, or when
 * businessDayStart is not "HH:mm".
 */
[[nodiscard]] std::optional<Instant> businessWorkWeekStart(
    const Calendar &calendar, std::optional<Instant> date, const ClientInfoDTO *clientInfo);
/** Seven calendar days after the start. */
[[nodiscard]] std::optional<Instant> businessWorkWeekEnd(
    const Calendar &calendar, std::optional<Instant> date, const ClientInfoDTO *clientInfo);
/** Six calendar days after the start. */
[[nodiscard]] std::optional<Instant> businessWorkWeekStartOfLastDay(
    const Calendar &calendar, std::optional<Instant> date, const ClientInfoDTO *clientInfo);
/** From the start to seven calendar days later, both included. */
[[nodiscard]] std::optional<InstantRange> businessWeek(
    const Calendar &calendar, std::optional<Instant> date, const ClientInfoDTO *clientInfo);
/** Both ends of businessWeek as texts of the formatter. */
[[nodiscard]] std::optional<std::pair<QString, QString>> businessWeek(
    const Calendar &calendar, std::optional<Instant> date, const ClientInfoDTO *clientInfo, const DateFormatter &fmt);

/** The shared "HH:mm" reader of businessDayStart, at offset zero. */
[[nodiscard]] const DateFormatter &minFmt();

} // namespace kv
