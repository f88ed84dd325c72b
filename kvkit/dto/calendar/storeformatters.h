#pragma once

// The store's date formatters. Unless noted, each is new on every call (the caller owns it and
// may change it) and has the store calendar of the name, the locale "en_US_POSIX", the named
// zone (the device zone when the name is not a known zone) and the pattern in its comment.

#include "foundation/dateformatter.h"
#include "foundation/numberformatter.h"

#include <QString>

namespace kv {

/** The caller's pattern. */
[[nodiscard]] DateFormatter dateFormatter(const QString &format, const QString &timeZoneName);
/** "yyyy-MM-dd" */
[[nodiscard]] DateFormatter dateClientTz(const QString &timeZoneName);
/** "HH:mm" */
[[nodiscard]] DateFormatter timeFormatterClientTz(const QString &timeZoneName);
/** "h:mm a" */
[[nodiscard]] DateFormatter timeFormatter(const QString &timeZoneName);
/** "h:mm a" */
[[nodiscard]] DateFormatter hourMinuteFormatter(const QString &timeZoneName);
/** "h:mm a" */
[[nodiscard]] DateFormatter shortTimeFormatter(const QString &timeZoneName);
/** "h:mma" */
[[nodiscard]] DateFormatter shortTimeFormatter2(const QString &timeZoneName);
/** "EEE, MMM d, yyyy" */
[[nodiscard]] DateFormatter mediumDateFormatter(const QString &timeZoneName);
/** "eee, MMM d y" */
[[nodiscard]] DateFormatter medium2DateFormatter(const QString &timeZoneName);
/** "EEE @ h:mm a" */
[[nodiscard]] DateFormatter medium3DateFormatter(const QString &timeZoneName);
/** "MMMM y" */
[[nodiscard]] DateFormatter monthYearDateFormatter(const QString &timeZoneName);
/** "M/d/yyyy" */
[[nodiscard]] DateFormatter monthDayYearFormatter(const QString &timeZoneName);
/** "M/d/yyyy '@' h:mm a" */
[[nodiscard]] DateFormatter monthDayYearHourMinuteFormatter(const QString &timeZoneName);
/** "M/d/yyyy h:mma" */
[[nodiscard]] DateFormatter monthDayYearHourMinute2Formatter(const QString &timeZoneName);
/** "E MM/dd/yyyy" */
[[nodiscard]] DateFormatter weekDayShortFormatter(const QString &timeZoneName);
/** "EEE, MMM d" */
[[nodiscard]] DateFormatter weekMonthShortFormatter(const QString &timeZoneName);
/** "EEE, MMM d h:mm a" */
[[nodiscard]] DateFormatter weekMonthTimeShortFormatter(const QString &timeZoneName);
/** "MMM d" */
[[nodiscard]] DateFormatter monthDayFormatter(const QString &timeZoneName);
/** "MMM, d" */
[[nodiscard]] DateFormatter monthFormatter(const QString &timeZoneName);
/** "EEE" */
[[nodiscard]] DateFormatter dayNameFormatter(const QString &timeZoneName);
/** "EEE, M/d/yy" */
[[nodiscard]] DateFormatter dayNameDateFormatter(const QString &timeZoneName);
/** "d" */
[[nodiscard]] DateFormatter dayInMonth(const QString &timeZoneName);

/** The device locale's short date style, no time, on the store calendar. */
[[nodiscard]] DateFormatter dateFormatter(const QString &timeZoneName);
/** "yyyy-MM-dd'T'HH:mm:ssXXXXX", ISO-8601 calendar, the named zone. */
[[nodiscard]] DateFormatter iso8601DateTimeClient(const QString &timeZoneName);
/** "yyyy-MM-dd'T'HH:mm:ss", ISO-8601 calendar, the named zone. */
[[nodiscard]] DateFormatter iso8601DateTimeWithoutZ(const QString &timeZoneName);

// Shared by the whole process, built on first use; safe to use from several threads.
// ISO-8601 calendar, "en_US_POSIX", offset zero. The zone field XXXXX writes "Z" at offset zero
// and "-05:00" otherwise; parsing accepts either.

/** "yyyy-MM-dd'T'HH:mm:ss.SSSXXXXX" */
[[nodiscard]] const DateFormatter &iso8601DateTime();
/** "yyyy-MM-dd'T'HH:mm:ssXXXXX" */
[[nodiscard]] const DateFormatter &iso8601DateTimeFSFree();
/** "yyyy-MM-dd'T'HH:mm:ss.SSS" */
[[nodiscard]] const DateFormatter &iso8601DateTimeOffer();
/** "yyyy-MM-dd" */
[[nodiscard]] const DateFormatter &iso8601Date();

/** A new currency formatter, grouping on, locale "en_US_POSIX". */
[[nodiscard]] NumberFormatter currencyFormatter();

} // namespace kv
