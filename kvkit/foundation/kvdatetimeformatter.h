#pragma once

#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "foundation/datecomponents.h"
#include "foundation/instant.h"
#include "foundation/timezone.h"

#include <QString>

#include <optional>

namespace kv {

/**
 * The reusable date formatter of the older screens: one fully set-up formatter per kind, chosen by
 * a named initialiser (weekday, month and day in the store zone, and so on). Callers build one once
 * and keep it. In the initialiser comments, "named" looks the argument up as an IANA name (an
 * unknown name leaves the device zone), "store" goes through clientTimeZone (an absent name gives
 * the device zone).
 */
class KVDateTimeFormatter {
public:
    /** "yyyy-MM-dd'T'HH:mm:ss.SSSZZZZ", en_US_POSIX, UTC (held zone absent). */
    [[nodiscard]] static KVDateTimeFormatter initISO8601DateTimezoneFormatter();
    /** "yyyy-MM-dd", en_US_POSIX, UTC (held zone absent). */
    [[nodiscard]] static KVDateTimeFormatter initISO8601DateFormatter();
    /** "yyyy-MM-dd'T'HH:mm:ss.SSSZZZZ", en_US_POSIX, store zone (held zone absent). */
    [[nodiscard]] static KVDateTimeFormatter initMonthDayYearHourMinuteClientTimeZone(
        const std::optional<QString> &name);
    /** Skeleton "eee, MMM d", device locale, named zone. */
    [[nodiscard]] static KVDateTimeFormatter initWeekdayMonthDayTimeZone(const QString &name);
    /** Skeleton "eee, MMM d y", device locale, named zone. */
    [[nodiscard]] static KVDateTimeFormatter initWeekdayMonthDayYearTimeZone(const QString &name);
    /** Skeleton "eee, MMM d", device locale, server zone. */
    [[nodiscard]] static KVDateTimeFormatter initWeekdayMonthDayOnServer();
    /** Skeleton "eee, MMM d", device locale and zone. */
    [[nodiscard]] static KVDateTimeFormatter initWeekdayMonthDay3();
    /** "eee, MMM d '@' h:mma", device locale, server zone. */
    [[nodiscard]] static KVDateTimeFormatter initWeekdayMonthDayHourMinutePeriodServerTimeZone();
    /** As the server kind, in the store zone. */
    [[nodiscard]] static KVDateTimeFormatter initWeekdayMonthDayHourMinutePeriodClientTimeZone(
        const std::optional<QString> &name);
    /** Skeleton "EEE, M/d/yy hh:mm aaa" generated for en_US_POSIX, names in the device language, server zone. */
    [[nodiscard]] static KVDateTimeFormatter initWeekdayMonthDayYearHourMinuteDayPartServerTimeZone();
    /** As the server kind, in the store zone. */
    [[nodiscard]] static KVDateTimeFormatter initWeekdayMonthDayYearHourMinuteDayPartClientTimeZone(
        const std::optional<QString> &name);
    /** Skeleton "EEE, M/d/yy", device locale, server zone. */
    [[nodiscard]] static KVDateTimeFormatter initWeekdayMonthDayYearServerTimeZone();
    /** As the server kind, in the store zone. */
    [[nodiscard]] static KVDateTimeFormatter initWeekdayMonthDayYearClientTimeZone(const std::optional<QString> &name);
    /** Skeleton "MMMM y", device locale, named zone. */
    [[nodiscard]] static KVDateTimeFormatter initMonthYearTimeZone(const QString &name);
    /** Skeleton "MMM d, yyyy", device locale, named zone. */
    [[nodiscard]] static KVDateTimeFormatter initMonthDayYearTimeZone(const QString &name);
    /** Skeleton "M/d/yyyy", device locale, named zone. */
    [[nodiscard]] static KVDateTimeFormatter initMonthDayYear2TimeZone(const QString &name);
    /** Short date style, device locale and zone. */
    [[nodiscard]] static KVDateTimeFormatter initMonthDayYear3();
    /** Short date style, device locale, server zone. */
    [[nodiscard]] static KVDateTimeFormatter initMonthDayYearServerTimeZone();
    /** Short date style, device locale, store zone, on clientCalendar(name). */
    [[nodiscard]] static KVDateTimeFormatter initMonthDayYearClientTimeZone(const std::optional<QString> &name);
    /** Skeleton "h:mma", device locale, named zone. */
    [[nodiscard]] static KVDateTimeFormatter initHourMinutePeriodAtClientTimeZone(const QString &name);
    /** Skeleton "h:mma", device locale and zone. */
    [[nodiscard]] static KVDateTimeFormatter initHourMinutePeriodOnDevice();
    /** Short time style, device locale and zone. */
    [[nodiscard]] static KVDateTimeFormatter initHourMinutePeriod3();
    /** Short time style, device locale, named zone. */
    [[nodiscard]] static KVDateTimeFormatter initHourMinutePeriod4TimeZone(const QString &name);
    /** Skeleton "M/d/yyyy h:mm", device locale, named zone. */
    [[nodiscard]] static KVDateTimeFormatter initMonthDayYearHourMinutePeriodTimeZone(const QString &name);
    /** "M/d/yyyy '@' h:mma", device locale, named zone. */
    [[nodiscard]] static KVDateTimeFormatter initMonthDayYearHourMinutePeriod2TimeZone(const QString &name);
    /** Short date and short time styles, device locale and zone. */
    [[nodiscard]] static KVDateTimeFormatter initMonthDayYearHourMinutePeriod3();
    /** Short date and short time styles, device locale, named zone. */
    [[nodiscard]] static KVDateTimeFormatter initMonthDayYearHourMinutePeriod4TimeZone(const QString &name);
    /** "M/d/yyyy", en_US, device zone. */
    [[nodiscard]] static KVDateTimeFormatter initServerDate();
    /** "HH:mm", device locale, UTC. */
    [[nodiscard]] static KVDateTimeFormatter initServerTimeWithDeviceLocaleAndUTCTimezone();
    /** "h:mm a", en_US, device zone: 9:05 PM. */
    [[nodiscard]] static KVDateTimeFormatter initServerTime1();
    /** "h:mma", en_US, device zone: 9:05PM. */
    [[nodiscard]] static KVDateTimeFormatter initServerTime2();
    /** Short time style, device locale, server zone. */
    [[nodiscard]] static KVDateTimeFormatter initServerTime3();
    /** Long time style (with the zone), device locale, store zone. */
    [[nodiscard]] static KVDateTimeFormatter initClientTime(const std::optional<QString> &name);
    /** "h:mma z", device locale, store zone. */
    [[nodiscard]] static KVDateTimeFormatter initClientTimeHoursMinutesTimezone(const std::optional<QString> &name);
    /** Skeleton "EEE, M/d/yy", device locale, UTC. */
    [[nodiscard]] static KVDateTimeFormatter initUTCWeekdayDate();

    [[nodiscard]] QString stringFromDate(Instant date) const;
    [[nodiscard]] std::optional<Instant> dateFromString(const QString &text) const;
    /** Year to second of the date in a fresh device calendar set to the held zone (the device zone when none is held). */
    [[nodiscard]] DateComponents componentsFromDate(Instant date) const;

    [[nodiscard]] const DateFormatter &dateFormatter() const { return m_dateFormatter; }
    /** The locale the initialiser chose (for skeleton kinds, the one the pattern was generated for). */
    [[nodiscard]] const QString &locale() const { return m_locale; }
    [[nodiscard]] const std::optional<TimeZone> &timeZone() const { return m_timeZone; }

    // Class-level calendars, zones and store instants; each call builds anew.

    /** Gregorian, "America/Chicago", en_US. */
    [[nodiscard]] static Calendar serverCalendar();
    /** Gregorian, clientTimeZone(name) (the device zone when that gives none), en_US. */
    [[nodiscard]] static Calendar clientCalendar(const std::optional<QString> &name);
    /** Gregorian at offset 0, device locale. */
    [[nodiscard]] static Calendar calendarUTC();
    [[nodiscard]] static TimeZone serverTimeZone();
    /** The zone of the name; the device zone for an absent name; none for a name that names no zone. */
    [[nodiscard]] static std::optional<TimeZone> clientTimeZone(const std::optional<QString> &name);
    /** "en_US". */
    [[nodiscard]] static QString serverLocale();
    /** The start of the current hour at the store. */
    [[nodiscard]] static Instant todayClientWithHourTimeZone(const std::optional<QString> &name);
    /** The start of the current hour in the server zone. */
    [[nodiscard]] static Instant todayServerWithHour();
    /**
     * The store-log business date: a moment whose reading on the store's clock lies before `adjustment`
     * o'clock belongs to the previous business day, represented by that day's noon; otherwise `date` itself.
     * The hours are the clock's, also on the days the clock changes.
     */
    [[nodiscard]] static Instant adjustToKVQTLBusinessDate(
        Instant date, unsigned adjustment, const std::optional<QString> &timeZone);

private:
    KVDateTimeFormatter(DateFormatter formatter, QString locale, std::optional<TimeZone> timeZone);

    DateFormatter m_dateFormatter;
    QString m_locale;
    std::optional<TimeZone> m_timeZone;
};

} // namespace kv
