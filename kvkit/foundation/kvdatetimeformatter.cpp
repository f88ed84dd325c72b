/*
 * Builds ready-made date formatters, one factory per mix of pattern, locale and zone, and the
 * calendars and zones behind them. A factory gathers locale and zone in options(), has
 * DateFormatter turn a pattern, skeleton or style pair into a formatter, and stores that beside
 * the locale and zone. Text goes through the stored formatter while componentsFromDate goes by the
 * stored zone, so a change of zone has to reach both. The static helpers near the end use the same
 * server and client zones for clock arithmetic: the start of the current hour and the move to a
 * business date.
 */
#include "foundation/kvdatetimeformatter.h"

#include "foundation/deviceenvironment.h"
#include "foundation/kvdatetime.h"
#include "foundation/wallclock.h"

#include <QDateTime>

#include <algorithm>

namespace kv {

namespace {

// Read anew on each call. A formatter that is kept stays with the locale it was built for, even if
// the device language changes later.
QString formatterDeviceLocale()
{
    return DeviceEnvironment::current()->localeId;
}

// The lookup has to succeed: the optional is dereferenced at once, so serverTimeZoneName must stay
// a name that TimeZone::named knows.
TimeZone serverZone()
{
    return *TimeZone::named(QString::fromUtf16(serverTimeZoneName));
}

DateFormatOptions options(const QString &locale, const std::optional<TimeZone> &zone)
{
    DateFormatOptions o;
    o.locale = locale;
    o.timeZone = zone; // none: the device zone
    return o;
}

} // namespace

// Does not compare its arguments. The formatter already carries its own locale and zone; the other
// two are what locale(), timeZone() and componentsFromDate go by, so each factory decides what is
// held.
KVDateTimeFormatter::KVDateTimeFormatter(DateFormatter formatter, QString locale, std::optional<TimeZone> timeZone)
    : m_dateFormatter(std::move(formatter)), m_locale(std::move(locale)), m_timeZone(std::move(timeZone))
{
}

// Pattern kinds: the pattern set unchanged in the locale.
#define KV_PATTERN(pattern, locale, zone)                                                                              \
    KVDateTimeFormatter(DateFormatter::withPattern(QString::fromUtf16(pattern), options(locale, zone)), locale, zone)
// Skeleton kinds: the locale's best pattern; `_locale` is the locale it was generated for.
#define KV_SKELETON(skeleton, zone)                                                                                    \
    KVDateTimeFormatter(                                                                                               \
        DateFormatter::withSkeleton(QString::fromUtf16(skeleton), options(formatterDeviceLocale(), zone)),             \
        formatterDeviceLocale(), zone)
// Style kinds: the locale's date and time styles.
#define KV_STYLES(dateStyle, timeStyle, zone)                                                                          \
    KVDateTimeFormatter(DateFormatter::withStyles(dateStyle, timeStyle, options(formatterDeviceLocale(), zone)),       \
        formatterDeviceLocale(), zone)

// The POSIX locale keeps digits and names the same whatever the device language. The text is in
// UTC, but with no zone held componentsFromDate reads the device zone: 23:30 UTC on 1 May gives
// day 2 on a device two hours ahead.
KVDateTimeFormatter KVDateTimeFormatter::initISO8601DateTimezoneFormatter()
{
    const QString posix = QStringLiteral("en_US_POSIX");
    return KVDateTimeFormatter(
        DateFormatter::withPattern(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.SSSZZZZ"), options(posix, TimeZone::utc())),
        posix, std::nullopt);
}

// Prints the UTC day: 00:30 on 8 March in a zone two hours ahead of UTC comes out as the 7th.
KVDateTimeFormatter KVDateTimeFormatter::initISO8601DateFormatter()
{
    const QString posix = QStringLiteral("en_US_POSIX");
    return KVDateTimeFormatter(
        DateFormatter::withPattern(QStringLiteral("yyyy-MM-dd"), options(posix, TimeZone::utc())), posix, std::nullopt);
}

// Same pattern as the ISO kind, with the fields read on the client's clock: 18:00 UTC prints as
// 13:00 in a zone five hours behind.
KVDateTimeFormatter KVDateTimeFormatter::initMonthDayYearHourMinuteClientTimeZone(const std::optional<QString> &name)
{
    const QString posix = QStringLiteral("en_US_POSIX");
    return KVDateTimeFormatter(DateFormatter::withPattern(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.SSSZZZZ"),
                                   options(posix, clientTimeZone(name))),
        posix, std::nullopt);
}

// An unknown name yields an empty optional, which is both passed to options() and held, so the
// text and componentsFromDate fall back to the device zone together.
KVDateTimeFormatter KVDateTimeFormatter::initWeekdayMonthDayTimeZone(const QString &name)
{
    return KV_SKELETON(u"eee, MMM d", TimeZone::named(name));
}

KVDateTimeFormatter KVDateTimeFormatter::initWeekdayMonthDayYearTimeZone(const QString &name)
{
    return KV_SKELETON(u"eee, MMM d y", TimeZone::named(name));
}

// The macro expands its zone argument twice, once for the formatter and once for the held copy, so
// serverZone() runs twice. An argument given there must have no side effects.
KVDateTimeFormatter KVDateTimeFormatter::initWeekdayMonthDayOnServer()
{
    return KV_SKELETON(u"eee, MMM d", std::optional(serverZone()));
}

KVDateTimeFormatter KVDateTimeFormatter::initWeekdayMonthDay3()
{
    return KV_SKELETON(u"eee, MMM d", std::optional(TimeZone::device()));
}

// A fixed pattern, not a skeleton: the order of the fields and the quoted @ are the same in every
// locale, and only names and day periods are translated.
KVDateTimeFormatter KVDateTimeFormatter::initWeekdayMonthDayHourMinutePeriodServerTimeZone()
{
    return KV_PATTERN(u"eee, MMM d '@' h:mma", formatterDeviceLocale(), std::optional(serverZone()));
}

KVDateTimeFormatter KVDateTimeFormatter::initWeekdayMonthDayHourMinutePeriodClientTimeZone(
    const std::optional<QString> &name)
{
    KVDateTimeFormatter f = initWeekdayMonthDayHourMinutePeriodServerTimeZone();
    // The held zone and the formatter's zone are replaced together, or componentsFromDate would
    // still answer in the server zone.
    f.m_timeZone = clientTimeZone(name);
    // setTimeZone is given a concrete zone, so an unknown name becomes the device zone here while
    // m_timeZone stays empty, which componentsFromDate reads the same way.
    f.m_dateFormatter.setTimeZone(f.m_timeZone.value_or(TimeZone::device()));
    return f;
}

KVDateTimeFormatter KVDateTimeFormatter::initWeekdayMonthDayYearHourMinuteDayPartServerTimeZone()
{
    // The pattern comes from the POSIX locale; month and weekday names stay in the device language.
    const QString posix = QStringLiteral("en_US_POSIX");
    DateFormatOptions o = options(formatterDeviceLocale(), serverZone());
    o.patternLocale = posix;
    // The held locale is the one the pattern was generated for, so locale() answers en_US_POSIX
    // although the names are in the device language.
    return KVDateTimeFormatter(
        DateFormatter::withSkeleton(QStringLiteral("EEE, M/d/yy hh:mm aaa"), o), posix, serverZone());
}

KVDateTimeFormatter KVDateTimeFormatter::initWeekdayMonthDayYearHourMinuteDayPartClientTimeZone(
    const std::optional<QString> &name)
{
    KVDateTimeFormatter f = initWeekdayMonthDayYearHourMinuteDayPartServerTimeZone();
    // Only the zone is swapped; the pattern and the held POSIX locale of the server kind remain.
    f.m_timeZone = clientTimeZone(name);
    f.m_dateFormatter.setTimeZone(f.m_timeZone.value_or(TimeZone::device()));
    return f;
}

KVDateTimeFormatter KVDateTimeFormatter::initWeekdayMonthDayYearServerTimeZone()
{
    return KV_SKELETON(u"EEE, M/d/yy", std::optional(serverZone()));
}

KVDateTimeFormatter KVDateTimeFormatter::initWeekdayMonthDayYearClientTimeZone(const std::optional<QString> &name)
{
    KVDateTimeFormatter f = initWeekdayMonthDayYearServerTimeZone();
    f.m_timeZone = clientTimeZone(name);
    f.m_dateFormatter.setTimeZone(f.m_timeZone.value_or(TimeZone::device()));
    return f;
}

KVDateTimeFormatter KVDateTimeFormatter::initMonthYearTimeZone(const QString &name)
{
    return KV_SKELETON(u"MMMM y", TimeZone::named(name));
}

KVDateTimeFormatter KVDateTimeFormatter::initMonthDayYearTimeZone(const QString &name)
{
    return KV_SKELETON(u"MMM d, yyyy", TimeZone::named(name));
}

KVDateTimeFormatter KVDateTimeFormatter::initMonthDayYear2TimeZone(const QString &name)
{
    return KV_SKELETON(u"M/d/yyyy", TimeZone::named(name));
}

KVDateTimeFormatter KVDateTimeFormatter::initMonthDayYear3()
{
    // The first style is for the date and the second for the time, both of the same enum type, so
    // swapping them compiles and prints a time instead.
    return KV_STYLES(DateStyle::shortStyle, DateStyle::none, std::optional(TimeZone::device()));
}

KVDateTimeFormatter KVDateTimeFormatter::initMonthDayYearServerTimeZone()
{
    return KV_STYLES(DateStyle::shortStyle, DateStyle::none, std::optional(serverZone()));
}

KVDateTimeFormatter KVDateTimeFormatter::initMonthDayYearClientTimeZone(const std::optional<QString> &name)
{
    const std::optional<TimeZone> zone = clientTimeZone(name);
    DateFormatOptions o = options(formatterDeviceLocale(), zone);
    // KV_STYLES has no room for a calendar, so the options are filled by hand. Gregorian with the
    // server locale matches clientCalendar(), while the text still follows the device locale.
    o.calendar = CalendarKind::gregorian;
    o.calendarLocale = serverLocale();
    return KVDateTimeFormatter(
        DateFormatter::withStyles(DateStyle::shortStyle, DateStyle::none, o), formatterDeviceLocale(), zone);
}

KVDateTimeFormatter KVDateTimeFormatter::initHourMinutePeriodAtClientTimeZone(const QString &name)
{
    return KV_SKELETON(u"h:mma", TimeZone::named(name));
}

KVDateTimeFormatter KVDateTimeFormatter::initHourMinutePeriodOnDevice()
{
    return KV_SKELETON(u"h:mma", std::optional(TimeZone::device()));
}

KVDateTimeFormatter KVDateTimeFormatter::initHourMinutePeriod3()
{
    return KV_STYLES(DateStyle::none, DateStyle::shortStyle, std::optional(TimeZone::device()));
}

KVDateTimeFormatter KVDateTimeFormatter::initHourMinutePeriod4TimeZone(const QString &name)
{
    return KV_STYLES(DateStyle::none, DateStyle::shortStyle, TimeZone::named(name));
}

KVDateTimeFormatter KVDateTimeFormatter::initMonthDayYearHourMinutePeriodTimeZone(const QString &name)
{
    return KV_SKELETON(u"M/d/yyyy h:mm", TimeZone::named(name));
}

KVDateTimeFormatter KVDateTimeFormatter::initMonthDayYearHourMinutePeriod2TimeZone(const QString &name)
{
    // In an English locale, 21:05 on 7 March 2025 prints as 3/7/2025 @ 9:05PM. The month stays
    // before the day in other locales too.
    return KV_PATTERN(u"M/d/yyyy '@' h:mma", formatterDeviceLocale(), TimeZone::named(name));
}

KVDateTimeFormatter KVDateTimeFormatter::initMonthDayYearHourMinutePeriod3()
{
    return KV_STYLES(DateStyle::shortStyle, DateStyle::shortStyle, std::optional(TimeZone::device()));
}

KVDateTimeFormatter KVDateTimeFormatter::initMonthDayYearHourMinutePeriod4TimeZone(const QString &name)
{
    return KV_STYLES(DateStyle::shortStyle, DateStyle::shortStyle, TimeZone::named(name));
}

KVDateTimeFormatter KVDateTimeFormatter::initServerDate()
{
    // Only the locale is the server's. The day is the device's: 23:30 in the server zone prints as
    // the next day on a device one hour ahead.
    return KV_PATTERN(u"M/d/yyyy", serverLocale(), std::optional(TimeZone::device()));
}

KVDateTimeFormatter KVDateTimeFormatter::initServerTimeWithDeviceLocaleAndUTCTimezone()
{
    // HH counts from 00 to 23, so 21:05 UTC prints as 21:05 even where the locale prefers a
    // 12-hour clock.
    return KV_PATTERN(u"HH:mm", formatterDeviceLocale(), std::optional(TimeZone::utc()));
}

KVDateTimeFormatter KVDateTimeFormatter::initServerTime1()
{
    return KV_PATTERN(u"h:mm a", serverLocale(), std::optional(TimeZone::device()));
}

KVDateTimeFormatter KVDateTimeFormatter::initServerTime2()
{
    return KV_PATTERN(u"h:mma", serverLocale(), std::optional(TimeZone::device()));
}

KVDateTimeFormatter KVDateTimeFormatter::initServerTime3()
{
    return KV_STYLES(DateStyle::none, DateStyle::shortStyle, std::optional(serverZone()));
}

KVDateTimeFormatter KVDateTimeFormatter::initClientTime(const std::optional<QString> &name)
{
    return KV_STYLES(DateStyle::none, DateStyle::longStyle, clientTimeZone(name));
}

KVDateTimeFormatter KVDateTimeFormatter::initClientTimeHoursMinutesTimezone(const std::optional<QString> &name)
{
    // The z field adds the short zone name, which tells the reader whose clock the time is on.
    return KV_PATTERN(u"h:mma z", formatterDeviceLocale(), clientTimeZone(name));
}

KVDateTimeFormatter KVDateTimeFormatter::initUTCWeekdayDate()
{
    return KV_SKELETON(u"EEE, M/d/yy", std::optional(TimeZone::utc()));
}

#undef KV_PATTERN
#undef KV_SKELETON
#undef KV_STYLES

QString KVDateTimeFormatter::stringFromDate(Instant date) const
{
    return m_dateFormatter.string(date);
}

std::optional<Instant> KVDateTimeFormatter::dateFromString(const QString &text) const
{
    return m_dateFormatter.date(text);
}

DateComponents KVDateTimeFormatter::componentsFromDate(Instant date) const
{
    Calendar cal = Calendar::device();
    if (m_timeZone)
        cal.setTimeZone(*m_timeZone);
    const DateComponents all = cal.components(date);
    // Only these six fields are copied; whatever else the calendar filled in is left unset in the
    // result.
    DateComponents out;
    out.year = all.year;
    out.month = all.month;
    out.day = all.day;
    out.hour = all.hour;
    out.minute = all.minute;
    out.second = all.second;
    return out;
}

// ---------------------------------------------------------------- class-level

Calendar KVDateTimeFormatter::serverCalendar()
{
    return Calendar::gregorian(serverLocale(), serverZone());
}

Calendar KVDateTimeFormatter::clientCalendar(const std::optional<QString> &name)
{
    return Calendar::gregorian(serverLocale(), clientTimeZone(name).value_or(TimeZone::device()));
}

Calendar KVDateTimeFormatter::calendarUTC()
{
    return Calendar::gregorian(formatterDeviceLocale(), TimeZone::fixedOffset(0));
}

TimeZone KVDateTimeFormatter::serverTimeZone()
{
    return serverZone();
}

// Callers that need a concrete zone add value_or(TimeZone::device()); the formatter factories keep
// the empty value and let options() carry it.
std::optional<TimeZone> KVDateTimeFormatter::clientTimeZone(const std::optional<QString> &name)
{
    if (!name)
        return TimeZone::device();
    return TimeZone::named(*name);
}

QString KVDateTimeFormatter::serverLocale()
{
    return QStringLiteral("en_US");
}

namespace {
// Reads and rebuilds in the same calendar, so the hour is that zone's own: 14:37 at offset +5:30
// becomes 14:00 there, which is 08:30 UTC.
Instant startOfCurrentHour(const Calendar &cal)
{
    return rebuildWallClock(Instant::now(), cal, cal, CalendarComponent::hour);
}
} // namespace

Instant KVDateTimeFormatter::todayClientWithHourTimeZone(const std::optional<QString> &name)
{
    return startOfCurrentHour(clientCalendar(name));
}

Instant KVDateTimeFormatter::todayServerWithHour()
{
    return startOfCurrentHour(serverCalendar());
}

// With adjustment 4, a reading of 02:30 on the 10th goes back to 22:30 on the 9th, so the result
// is noon on the 9th. A reading of 04:00 goes back to 00:00 on the 10th, so the date is returned
// unchanged, as it is with adjustment 0.
Instant KVDateTimeFormatter::adjustToKVQTLBusinessDate(
    Instant date, unsigned adjustment, const std::optional<QString> &timeZone)
{
    const Calendar cal = clientCalendar(timeZone);
    // The business day starts at an hour of the store's clock: the hours are taken off the wall-clock
    // reading, so a day of 23 or 25 hours (the clock changes) moves the start neither earlier nor later.
    const DateComponents wall = cal.components(date);
    // Labelled UTC only to get days of exactly 24 hours; this is a clock reading, not the real
    // instant. A missing year, month or day becomes 0 and makes the reading invalid, while a
    // missing hour counts as midnight.
    const QDateTime reading(QDate(wall.year.value_or(0), wall.month.value_or(0), wall.day.value_or(0)),
        QTime(wall.hour.value_or(0), wall.minute.value_or(0), wall.second.value_or(0)), Qt::UTC);
    if (!reading.isValid())
        return date;
    // The hours are capped at 8784 (366 days) and widened to 64 bits before the minus sign, since
    // negating an unsigned value would wrap to a huge positive one.
    const QDateTime shifted = reading.addSecs(-qint64(std::min(adjustment, 24u * 366u)) * 3600);
    // Only whether the day changed matters, not by how much: an adjustment of 50 still moves the
    // date back a single day.
    if (shifted.date() >= reading.date())
        return date;
    // Steps back from the real instant in the client's calendar, because the shifted reading
    // carries a UTC label and is not a moment in that zone.
    const auto previousDay = cal.adding(CalendarComponent::day, -1, date);
    if (!previousDay)
        return date;
    // If noon cannot be set, the previous day at the original time of day is returned, which still
    // names the right day.
    return cal.bySettingTime(12, 0, 0, *previousDay).value_or(*previousDay);
}

} // namespace kv
