#pragma once

// Instants at the store and calendar arithmetic in the store's zone. Every function takes the
// store's IANA zone name and computes in the store calendar of that name (clientCalendar).

#include "foundation/datecomponents.h"
#include "foundation/instant.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace kv {

class Calendar;
class DateFormatter;
class TimeZone;

/** The current hour at the store (minutes, seconds and fractions zero). */
[[nodiscard]] Instant todayAtClient(const QString &timeZone);
/** As above, read on a calendar of the store's (clientCalendar()) a caller already holds. */
[[nodiscard]] Instant todayAtClient(const Calendar &storeCalendar);
/** The current minute at the store (seconds and fractions zero). */
[[nodiscard]] Instant todayExactAtClient(const QString &timeZone);
/** The start of the store's current day. */
[[nodiscard]] Instant today(const QString &timeZone);
/** 00:00:00 of the store's current day (the first existing time when midnight is skipped). */
[[nodiscard]] Instant midnight(const QString &timeZoneName);
/** 00:00:00 of the store day holding `date`. */
[[nodiscard]] Instant midnight(Instant date, const QString &timeZoneName);
/** 23:59:59 of the store day holding `date`. */
[[nodiscard]] Instant endOfDay(Instant date, const QString &timeZoneName);
/** `start` is exactly its day's midnight and `end` is at or after that day's 23:59:59. */
[[nodiscard]] bool isAllDayLong(Instant start, Instant end, const QString &timeZoneName);
/**
 * The store day of `date` lies between today's store midnight and that midnight plus
 * fromDays + toDays days, both ends included.
 */
[[nodiscard]] bool isDateInRange(Instant date, int fromDays, int toDays, const QString &timeZoneName);
/** As above with range.first as fromDays and range.second as toDays. */
[[nodiscard]] bool isDateInRange(Instant date, std::pair<int, int> range, const QString &timeZoneName);

// Operations on an instant (the first argument).

/**
 * `date` with one component rounded to a multiple (ties to even; multiple 0 gives 0) and every
 * smaller component cleared. The component is one of year, month, day, hour, minute, second,
 * nanosecond; any other throws std::invalid_argument("Wrong component").
 */
[[nodiscard]] Instant rounded(Instant date, CalendarComponent on, int multiple, const QString &timeZoneName);
/** 1 (Monday) to 7 (Sunday) at the store. */
[[nodiscard]] std::optional<int> clientDayNumberOfWeek(Instant date, const QString &timeZoneName);
/** Monday 00:00 of the ISO week holding `date` in the named zone; none when the name is not a known zone. */
[[nodiscard]] std::optional<Instant> startOfWeek(Instant date, const QString &timeZone);
/** Calendar days: 23 or 25 hours across a daylight-saving change. */
[[nodiscard]] std::optional<Instant> addDays(Instant date, const QString &timeZone, int value);
[[nodiscard]] std::optional<Instant> addMinutes(Instant date, const QString &timeZone, int value);
/** `date`, then one store day later each, while before `endDate` plus one day; the time of day stays. */
[[nodiscard]] std::vector<Instant> getDays(Instant date, const QString &timeZone, Instant endDate);
/** The instant formatted with the formatter. */
[[nodiscard]] QString convert(Instant date, const DateFormatter &dateFormatter);
/** The instant whose clock in `to` shows what `date`'s clock shows in `from`. */
[[nodiscard]] Instant convert(Instant date, const TimeZone &from, const TimeZone &to);

/** The instant `milliseconds` after 1970-01-01T00:00:00Z (the name says nanoseconds; the unit is milliseconds). */
[[nodiscard]] Instant fromNanosecsToDate1970(double milliseconds);

} // namespace kv
