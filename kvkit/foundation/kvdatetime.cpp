/*
 * Formats, parses and shifts instants by the wall clock of the device, of a named store zone or of
 * the server zone. An Instant itself has no zone: methods read its fields through a calendar or
 * formatter and give back text, fields or a new instant. Parsing goes through one helper and
 * yields no value on a mismatch, while the add methods hand back the date they were given when the
 * calendar has no answer. The store conversions read the fields in one calendar and rebuild them
 * in another, so the result is usually a different moment that shows the same clock.
 */
#include "foundation/kvdatetime.h"

#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "foundation/deviceenvironment.h"
#include "foundation/icusupport_p.h"
#include "foundation/timezone.h"
#include "foundation/wallclock.h"

#include <unicode/reldatefmt.h>

#include <QHash>

#include <cmath>
#include <limits>
#include <mutex>

namespace kv {

using namespace icu_support;

namespace {

QString dateTimeDeviceLocale()
{
    return DeviceEnvironment::current()->localeId;
}

QString joined(const QString &dateString, const QString &timeString)
{
    return dateString + QLatin1Char(' ') + timeString;
}

std::optional<Instant> parse(
    const QString &text, const QString &pattern, const QString &locale, std::optional<TimeZone> zone)
{
    DateFormatOptions options;
    options.locale = locale;
    options.timeZone = std::move(zone);
    return DateFormatter::withPattern(pattern, options).date(text);
}

/** The Gregorian store calendar of the older toolbox; an unknown name keeps the device zone. */
Calendar storeCalendar(const QString &zoneName)
{
    return Calendar::gregorian(QStringLiteral("en_US_POSIX"), TimeZone::named(zoneName).value_or(TimeZone::device()));
}

/** Reads the wall clock of `date` in `from` and builds the same wall clock in `to`. */
Instant transferWallClock(Instant date, const Calendar &from, const Calendar &to, bool keepSeconds)
{
    // The last argument is the finest field carried over: minute drops the seconds, nanosecond
    // keeps them.
    return rebuildWallClock(date, from, to, keepSeconds ? CalendarComponent::nanosecond : CalendarComponent::minute);
}

Instant addInDeviceCalendar(CalendarComponent unit, int value, Instant date)
{
    return Calendar::device().adding(unit, value, date).value_or(date);
}

// ---- relative day names

struct RelativeFormatters {
    std::mutex mutex;
    QHash<QString, std::shared_ptr<icu::RelativeDateTimeFormatter>> byLocale;
};

RelativeFormatters &relativeFormatters()
{
    static RelativeFormatters cache;
    return cache;
}

/** "Yesterday", "Today" or "Tomorrow" in the locale when `date` is one of those days in `zone`. */
std::optional<QString> relativeDayName(Instant date, const TimeZone &zone, const QString &localeId)
{
    const Calendar cal = Calendar::gregorian(localeId, zone);
    // Both sides are cut to the start of their day, so calendar days are counted and not spans of
    // 24 hours: from 23:00 now to 01:00 tomorrow is 1, not 0. A missing result becomes 2, which
    // the switch treats as a day without a name.
    const int days = cal.difference(cal.startOfDay(Instant::now()), cal.startOfDay(date), {CalendarComponent::day})
                         .day.value_or(2);
    UDateDirection direction;
    switch (days) {
    case -1:
        direction = UDAT_DIRECTION_LAST;
        break;
    case 0:
        direction = UDAT_DIRECTION_THIS;
        break;
    case 1:
        direction = UDAT_DIRECTION_NEXT;
        break;
    default:
        return std::nullopt;
    }
    auto &cache = relativeFormatters();
    // Held until the text is made, as the map and its formatters are shared by all threads.
    std::lock_guard lock(cache.mutex);
    auto &fmt = cache.byLocale[localeId];
    if (!fmt) {
        UErrorCode status = U_ZERO_ERROR;
        fmt = std::make_shared<icu::RelativeDateTimeFormatter>(
            toLocale(localeId), nullptr, UDAT_STYLE_LONG, UDISPCTX_CAPITALIZATION_FOR_BEGINNING_OF_SENTENCE, status);
        if (U_FAILURE(status)) {
            // The entry stays in the map as null, so the next call for this locale tries to build
            // the formatter again.
            fmt.reset();
            return std::nullopt;
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString out;
    fmt->format(direction, UDAT_ABSOLUTE_DAY, out, status);
    if (U_FAILURE(status) || out.isEmpty())
        return std::nullopt;
    return fromIcu(out);
}

// Makes a text safe to place inside a date pattern, where bare letters are field symbols:
// unquoted, the "d" and "a" of "Today" would turn into a day number and a day period. An
// apostrophe is written twice, so o'clock becomes 'o''clock'.
QString quotedLiteral(QString text)
{
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

} // namespace

// ---------------------------------------------------------------- formatting

QString KVDateTime::dateStringFromDate(Instant date)
{
    return DateFormatter::withPattern(QStringLiteral("M/d/yyyy")).string(date);
}

QString KVDateTime::timeStringFromDate(Instant date)
{
    return DateFormatter::withPattern(QStringLiteral("h:mma")).string(date).toLower();
}

QString KVDateTime::dateTimeStringFromDate(Instant date)
{
    const QString locale = dateTimeDeviceLocale();
    const TimeZone zone = TimeZone::device();
    const auto word = relativeDayName(date, zone, locale);
    if (!word)
        return DateFormatter::withStyles(DateStyle::shortStyle, DateStyle::shortStyle).string(date);
    // The pattern of the time is needed here, not its text, because day name and time are
    // formatted together in one pass. With the glue "{1}, {0}", the word "Today" and the time
    // pattern "h:mm a", the pattern becomes "'Today', h:mm a" and prints "Today, 9:05 PM". Literal
    // text that the glue has in quotes stays valid, since the result is still a pattern.
    const QString timePattern = DateFormatter::withStyles(DateStyle::none, DateStyle::shortStyle).pattern();
    QString pattern = icu_support::dateTimeGlue(locale);
    pattern.replace(QStringLiteral("{1}"), quotedLiteral(*word));
    pattern.replace(QStringLiteral("{0}"), timePattern);
    return DateFormatter::withPattern(pattern).string(date);
}

QString KVDateTime::relativeDateForDate(Instant date, const DateFormatter &withNonRelativeFormatter)
{
    // The day is judged in the formatter's zone, so the name agrees with the text the formatter
    // would give; the language is still the device's.
    const TimeZone zone = withNonRelativeFormatter.timeZone();
    const QString locale = dateTimeDeviceLocale();
    if (auto word = relativeDayName(date, zone, locale))
        return *word;
    DateFormatOptions options;
    options.timeZone = zone;
    const QString shortDate = DateFormatter::withStyles(DateStyle::shortStyle, DateStyle::none, options).string(date);
    // A short date that starts with a digit, such as 3/14/25, gives way to the caller's formatter;
    // one that starts with anything else is returned as it is. The test for an empty text comes
    // first because front() needs a character.
    if (shortDate.isEmpty() || shortDate.front().isDigit())
        return withNonRelativeFormatter.string(date);
    return shortDate;
}

// ---------------------------------------------------------------- parsing

std::optional<Instant> KVDateTime::dateFromDateString(const QString &dateString, const QString &timeString)
{
    return parse(
        joined(dateString, timeString), QStringLiteral("MM/dd/yyyy hh:mma"), QStringLiteral("en_US"), std::nullopt);
}

std::optional<Instant> KVDateTime::dateFromDateString(
    const QString &dateString, const QString &timeString, const TimeZone &timeZone)
{
    return parse(joined(dateString, timeString), QStringLiteral("MM/dd/yyyy hh:mma"), QString(), timeZone);
}

std::optional<Instant> KVDateTime::serverDateFromDateString(
    const QString &dateString, const QString &timeString, const QString &timeZone)
{
    // An unknown name gives no zone here, which parse() treats like a call without one: the text
    // is read in the device zone and not refused.
    return parse(joined(dateString, timeString), QStringLiteral("MM/dd/yyyy hh:mma"), QStringLiteral("en_US"),
        TimeZone::named(timeZone));
}

std::optional<Instant> KVDateTime::hyphenFromatDateFromDateString(const QString &dateString, const QString &timeString)
{
    return parse(
        joined(dateString, timeString), QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("en_US"), std::nullopt);
}

std::optional<Instant> KVDateTime::serverHyphenFromatDateFromDateString(
    const QString &dateString, const QString &timeString, const QString &timeZone)
{
    return parse(joined(dateString, timeString), QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("en_US"),
        TimeZone::named(timeZone));
}

std::optional<Instant> KVDateTime::dateFromDateString(const QString &dateString)
{
    // In the 12-hour pattern 12:00AM is midnight, so the result is the start of that day and not
    // its noon, unlike today().
    return dateFromDateString(dateString, QStringLiteral("12:00AM"));
}

// ---------------------------------------------------------------- device calendar

std::optional<Instant> KVDateTime::dateFromComponents(const DateComponents &components)
{
    return Calendar::device().date(components);
}

DateComponents KVDateTime::componentsFromDate(Instant date)
{
    const DateComponents all = Calendar::device().components(date);
    // Only these six fields are copied; the others stay as a new DateComponents has them, even
    // where the calendar filled them in.
    DateComponents out;
    out.year = all.year;
    out.month = all.month;
    out.day = all.day;
    out.hour = all.hour;
    out.minute = all.minute;
    out.second = all.second;
    return out;
}

Instant KVDateTime::today()
{
    const Instant now = Instant::now();
    // If the calendar cannot set the time, the result is the present moment: still today, but not
    // noon.
    return Calendar::device().bySettingTime(12, 0, 0, now).value_or(now);
}

bool KVDateTime::isDate(Instant date, Instant onSameDayAsDate)
{
    return Calendar::device().isSameDay(date, onSameDayAsDate);
}

int KVDateTime::compareDate(Instant date, Instant toDate)
{
    return Calendar::device().compare(date, toDate, CalendarComponent::day);
}

bool KVDateTime::areDatesInSameMonth(Instant date, Instant date2)
{
    // Only the month numbers: January of one year and January of the next count as the same month.
    const Calendar cal = Calendar::device();
    return cal.component(CalendarComponent::month, date) == cal.component(CalendarComponent::month, date2);
}

Instant KVDateTime::firstDateOfWeekWithDate(Instant date)
{
    const Calendar cal = Calendar::device();
    // Brought into the range -6 to 0, so the result is never after the date. With Monday (2) as
    // first weekday, a Wednesday (4) gives -2; a Sunday (1) gives 1, corrected to -6, the Monday
    // before it.
    int offset = cal.firstWeekday() - cal.component(CalendarComponent::weekday, date);
    if (offset > 0)
        offset -= 7;
    return cal.adding(CalendarComponent::day, offset, date).value_or(date);
}

Instant KVDateTime::firstDateOfWorkWeekWithDate(Instant date, int weekStart)
{
    const int weekday = Calendar::device().component(CalendarComponent::weekday, date);
    // One correction by 7 is enough only while weekStart lies within 1 to 7. For a week from
    // Saturday (7), a Sunday (1) gives 6, then -1, the day before.
    int offset = weekStart - weekday;
    if (weekStart > weekday)
        offset -= 7;
    return kvAddDays(date, offset);
}

int KVDateTime::wholeDaysFromDate(Instant fromDate, Instant toDate)
{
    const DateComponents diff
        = Calendar::device().difference(fromDate, toDate, {CalendarComponent::day, CalendarComponent::hour});
    // Monday 09:00 to Wednesday 12:00 is 2 days and 3 hours, which counts as 4; two equal moments
    // count as 1. A remainder below one hour adds nothing, so 09:00 to 09:45 on one day is also 1.
    // With the dates reversed the remaining hours are negative and add nothing either.
    return diff.day.value_or(0) + 1 + (diff.hour.value_or(0) > 0 ? 1 : 0);
}

int KVDateTime::wholeHoursFromDate(Instant fromDate, Instant toDate)
{
    const DateComponents diff
        = Calendar::device().difference(fromDate, toDate, {CalendarComponent::hour, CalendarComponent::minute});
    // 2 hours 5 minutes count as 3, while 2 hours and 40 seconds stay 2, because seconds are not
    // asked for. A negative remainder is not rounded: -1 hour 30 minutes gives -1.
    return diff.hour.value_or(0) + (diff.minute.value_or(0) > 0 ? 1 : 0);
}

Instant KVDateTime::addDays(int days, Instant toDate)
{
    return addInDeviceCalendar(CalendarComponent::day, days, toDate);
}

Instant KVDateTime::addMonths(int months, Instant toDate)
{
    return addInDeviceCalendar(CalendarComponent::month, months, toDate);
}

Instant KVDateTime::addYears(int years, Instant toDate)
{
    return addInDeviceCalendar(CalendarComponent::year, years, toDate);
}

Instant KVDateTime::addHours(int hours, Instant toDate)
{
    return addInDeviceCalendar(CalendarComponent::hour, hours, toDate);
}

Instant KVDateTime::addMinutes(int minutes, Instant toDate)
{
    return addInDeviceCalendar(CalendarComponent::minute, minutes, toDate);
}

qint64 KVDateTime::milliseconds(Instant date)
{
    // Truncation goes toward zero on both sides of 1970: -1.5 ms becomes -1, not -2.
    const double ms = std::trunc(date.secondsSince1970 * 1000.0);
    // Has to come before the range checks: every comparison with NaN is false, so it would reach
    // the cast below, which is undefined for it.
    if (std::isnan(ms))
        return 0;
    // Clamp instead of overflowing for instants no calendar can hold.
    constexpr double limit = 9.2e18;
    // The limit lies a little below the largest qint64, about 9.22e18, so whatever gets past both
    // checks fits the cast. Values between the two are raised to the maximum as well.
    if (ms >= limit)
        return std::numeric_limits<qint64>::max();
    if (ms <= -limit)
        return std::numeric_limits<qint64>::min();
    return qint64(ms);
}

// ---------------------------------------------------------------- store zone

Instant KVDateTime::dayAtClientForDate(Instant date, const QString &clientTimeZone)
{
    // 2025-03-14T03:00Z is still 23:00 on the 13th in America/New_York, so the result there is
    // 2025-03-13T04:00Z.
    return storeCalendar(clientTimeZone).startOfDay(date);
}

Instant KVDateTime::todayAtClientTimeZone(const QString &clientTimeZone)
{
    return dayAtClientForDate(Instant::now(), clientTimeZone);
}

// A device in New York showing 09:30:45 and a store in Los Angeles give 09:30 in Los Angeles,
// normally three hours later than the date passed in.
Instant KVDateTime::dateFromLocalToStore(Instant date, const QString &clientTimeZone)
{
    // Read in a Gregorian calendar of the device zone: the fields go into a Gregorian calendar,
    // and a Buddhist or Japanese device year would land centuries away.
    return transferWallClock(
        date, Calendar::gregorian(dateTimeDeviceLocale(), TimeZone::device()), storeCalendar(clientTimeZone), false);
}

// Swaps the two calendars of dateFromLocalToStore(). Going there and back does not restore the
// seconds, nor a time that the other zone skips or repeats when its clocks change.
Instant KVDateTime::dateFromStoreToLocal(Instant date, const QString &clientTimeZone)
{
    return transferWallClock(
        date, storeCalendar(clientTimeZone), Calendar::gregorian(dateTimeDeviceLocale(), TimeZone::device()), false);
}

Instant KVDateTime::convertQTLDatePickerChosenDateToLocalDateMidnight(Instant date, const QString &clientTimeZone)
{
    const Calendar device = Calendar::device();
    // Only the zone differs between the two calendars. Both count years in the same system, so a
    // Buddhist device year is read and rebuilt alike, with no need for the Gregorian calendar used
    // above. With an unknown name the copy keeps the device zone, and the date keeps its wall
    // clock.
    Calendar atStore = device;
    if (const auto zone = TimeZone::named(clientTimeZone))
        atStore.setTimeZone(*zone);
    return transferWallClock(date, device, atStore, false);
}

Instant KVDateTime::adjustFromCentral(Instant date, const QString &clientTimeZone)
{
    // A wall-clock transfer, so the offsets in force at the date count, not those of today.
    const Calendar server
        = Calendar::gregorian(QStringLiteral("en_US_POSIX"), *TimeZone::named(QString::fromUtf16(serverTimeZoneName)));
    // An unknown store name means offset zero here, not the device zone that storeCalendar() falls
    // back to.
    const Calendar store = Calendar::gregorian(
        QStringLiteral("en_US_POSIX"), TimeZone::named(clientTimeZone).value_or(TimeZone::fixedOffset(0)));
    // Seconds are kept, unlike in the other transfers: 10:00:30 in Chicago becomes 10:00:30 in New
    // York, normally one hour earlier.
    return transferWallClock(date, server, store, true);
}

// ---------------------------------------------------------------- shortcuts

QString kvDateString(Instant self)
{
    return KVDateTime::dateStringFromDate(self);
}

QString kvTimeString(Instant self)
{
    return KVDateTime::timeStringFromDate(self);
}

QString kvDateTimeString(Instant self)
{
    return KVDateTime::dateTimeStringFromDate(self);
}

// The add shortcuts take the date first and the amount second, the reverse of the toolbox methods
// they call.
Instant kvAddHours(Instant self, int hours)
{
    return KVDateTime::addHours(hours, self);
}

Instant kvAddMinutes(Instant self, int minutes)
{
    return KVDateTime::addMinutes(minutes, self);
}

// firstDateOfWorkWeekWithDate() steps back through this as well, so a change to day arithmetic
// also moves its week starts.
Instant kvAddDays(Instant self, int days)
{
    return KVDateTime::addDays(days, self);
}

Instant kvAddMonths(Instant self, int months)
{
    return KVDateTime::addMonths(months, self);
}

Instant kvAddYears(Instant self, int years)
{
    return KVDateTime::addYears(years, self);
}

qint64 kvMilliseconds(Instant self)
{
    return KVDateTime::milliseconds(self);
}

} // namespace kv
