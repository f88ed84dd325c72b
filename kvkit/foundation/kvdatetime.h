#pragma once

#include "foundation/datecomponents.h"
#include "foundation/instant.h"

#include <QString>

#include <optional>

namespace kv {

class DateFormatter;
class TimeZone;

/**
 * The date and time toolbox of the older screens and models: formatting and parsing, arithmetic in
 * the device calendar, and conversions between the device zone, the store zone (an IANA name the
 * caller passes) and the server zone "America/Chicago". Nothing fails loudly: a text that does
 * not match gives no date; a zone name that names no zone leaves the device zone in place.
 */
class KVDateTime {
public:
    KVDateTime() = delete;

    // Formatting in the device zone and locale.
    /** "M/d/yyyy". */
    [[nodiscard]] static QString dateStringFromDate(Instant date);
    /** "h:mma" lower-cased: 9:05pm. */
    [[nodiscard]] static QString timeStringFromDate(Instant date);
    /** Short date and short time; yesterday, today and tomorrow by name ("Today, 9:05 PM"). */
    [[nodiscard]] static QString dateTimeStringFromDate(Instant date);
    /** The day's name when it is yesterday, today or tomorrow in the formatter's zone, otherwise the formatter's text. */
    [[nodiscard]] static QString relativeDateForDate(Instant date, const DateFormatter &withNonRelativeFormatter);

    // Parsing of a date text and a time text joined by one space.
    /** "MM/dd/yyyy hh:mma", en_US, device zone. */
    [[nodiscard]] static std::optional<Instant> dateFromDateString(
        const QString &dateString, const QString &timeString);
    /** "MM/dd/yyyy hh:mma", device locale, the given zone. */
    [[nodiscard]] static std::optional<Instant> dateFromDateString(
        const QString &dateString, const QString &timeString, const TimeZone &timeZone);
    /** "MM/dd/yyyy hh:mma", en_US, the named zone. */
    [[nodiscard]] static std::optional<Instant> serverDateFromDateString(
        const QString &dateString, const QString &timeString, const QString &timeZone);
    /** "yyyy-MM-dd HH:mm", en_US, device zone. */
    [[nodiscard]] static std::optional<Instant> hyphenFromatDateFromDateString(
        const QString &dateString, const QString &timeString);
    /** "yyyy-MM-dd HH:mm", en_US, the named zone. */
    [[nodiscard]] static std::optional<Instant> serverHyphenFromatDateFromDateString(
        const QString &dateString, const QString &timeString, const QString &timeZone);
    /** dateFromDateString(dateString, "12:00AM"). */
    [[nodiscard]] static std::optional<Instant> dateFromDateString(const QString &dateString);

    // Device calendar.
    [[nodiscard]] static std::optional<Instant> dateFromComponents(const DateComponents &components);
    /** Year, month, day, hour, minute and second. */
    [[nodiscard]] static DateComponents componentsFromDate(Instant date);
    /** Today at 12:00:00 (noon). */
    [[nodiscard]] static Instant today();
    /** True when both fall on the same calendar day. */
    [[nodiscard]] static bool isDate(Instant date, Instant onSameDayAsDate);
    /** -1, 0 or 1 by calendar day. */
    [[nodiscard]] static int compareDate(Instant date, Instant toDate);
    /** Same month number; the year is not compared. */
    [[nodiscard]] static bool areDatesInSameMonth(Instant date, Instant date2);
    /** The start of the date's week by the device's first weekday; the time of day stays. */
    [[nodiscard]] static Instant firstDateOfWeekWithDate(Instant date);
    /** The start of the date's week for `weekStart` (1 = Sunday ... 7 = Saturday); the time of day stays. */
    [[nodiscard]] static Instant firstDateOfWorkWeekWithDate(Instant date, int weekStart);
    /** Inclusive day count: whole days + 1, + 1 more when hours remain. */
    [[nodiscard]] static int wholeDaysFromDate(Instant fromDate, Instant toDate);
    /** Whole hours, + 1 when minutes remain. */
    [[nodiscard]] static int wholeHoursFromDate(Instant fromDate, Instant toDate);
    [[nodiscard]] static Instant addDays(int days, Instant toDate);
    [[nodiscard]] static Instant addMonths(int months, Instant toDate);
    [[nodiscard]] static Instant addYears(int years, Instant toDate);
    [[nodiscard]] static Instant addHours(int hours, Instant toDate);
    [[nodiscard]] static Instant addMinutes(int minutes, Instant toDate);
    /** Whole milliseconds since 1970, the fraction cut toward zero. */
    [[nodiscard]] static qint64 milliseconds(Instant date);

    // Store zone.
    /** 00:00:00 that starts the store day holding the date. */
    [[nodiscard]] static Instant dayAtClientForDate(Instant date, const QString &clientTimeZone);
    [[nodiscard]] static Instant todayAtClientTimeZone(const QString &clientTimeZone);
    /** The moment whose store wall clock shows the date's device wall clock (to the minute). */
    [[nodiscard]] static Instant dateFromLocalToStore(Instant date, const QString &clientTimeZone);
    /** The moment whose device wall clock shows the date's store wall clock (to the minute). */
    [[nodiscard]] static Instant dateFromStoreToLocal(Instant date, const QString &clientTimeZone);
    /** As dateFromLocalToStore, built in the device calendar set to the store zone; the time of day stays. */
    [[nodiscard]] static Instant convertQTLDatePickerChosenDateToLocalDateMidnight(
        Instant date, const QString &clientTimeZone);
    /** The moment whose store wall clock shows the date's server-zone wall clock. */
    [[nodiscard]] static Instant adjustFromCentral(Instant date, const QString &clientTimeZone);
};

// Shortcuts that every date answers; `self` is the date.
[[nodiscard]] QString kvDateString(Instant self);
[[nodiscard]] QString kvTimeString(Instant self);
[[nodiscard]] QString kvDateTimeString(Instant self);
[[nodiscard]] Instant kvAddHours(Instant self, int hours);
[[nodiscard]] Instant kvAddMinutes(Instant self, int minutes);
[[nodiscard]] Instant kvAddDays(Instant self, int days);
[[nodiscard]] Instant kvAddMonths(Instant self, int months);
[[nodiscard]] Instant kvAddYears(Instant self, int years);
[[nodiscard]] qint64 kvMilliseconds(Instant self);

/** The server zone, "America/Chicago". */
inline constexpr char16_t serverTimeZoneName[] = u"America/Chicago";

} // namespace kv
