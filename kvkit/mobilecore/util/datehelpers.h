#pragma once

#include "foundation/instant.h"

#include <QString>

#include <optional>
#include <vector>

namespace kv {

class Calendar;
class DateFormatter;

/** The date lies in today of the device's current calendar. */
[[nodiscard]] bool isToday(Instant date);
/** The date lies in today of the store calendar of that zone name. */
[[nodiscard]] bool isToday(Instant date, const QString &timeZone);

/**
 * The day of `date` (parsed with `dateFromatter`) at the hour, minute and second of `time` (parsed with
 * `timeFormatter`, read in `calendar`). A skipped wall time gives the next existing one, a repeated one its
 * first occurrence. None when either text does not parse.
 */
[[nodiscard]] std::optional<Instant> getDate(const QString &date, const QString &time,
    const DateFormatter &dateFromatter, const DateFormatter &timeFormatter, const Calendar &calendar);

/** At least one whole day from start to end, with no hours, minutes or seconds left over. */
[[nodiscard]] bool isAllDayLong(Instant start, Instant end, const Calendar &calendar);
/** Whole calendar days from start to end. */
[[nodiscard]] int daysBetween(Instant start, Instant end, const Calendar &calendar);
/** Whole hours from start to end. */
[[nodiscard]] int hoursBetween(Instant start, Instant end, const Calendar &calendar);

/**
 * The days from `first` to the day of `second`, each at `first`'s time of day: in the store calendar of
 * `clientTimeZone` for a time range, else in the server calendar. A `second` on a day before `first`
 * gives `first` alone.
 */
[[nodiscard]] std::vector<Instant> datesBetween(
    Instant first, Instant second, bool isTimeRange, const QString &clientTimeZone);

/** The date with its seconds and fractions dropped, in the named zone (the device zone when unknown). */
[[nodiscard]] Instant convertQTLDatePickerChosenDateToLocalDateMidnight(Instant date, const QString &timeZoneName);

} // namespace kv
