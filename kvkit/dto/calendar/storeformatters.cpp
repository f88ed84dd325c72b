/*
 * Builds the formatters that turn instants into text for the store. Store patterns pass through
 * store(), which joins literal() and storeOptions() into a Gregorian formatter, while ISO patterns
 * pass through iso(), which sets an ISO-8601 calendar. Formatters for a named zone are built anew
 * on each call; the four at offset zero are function-local statics handed out by const reference.
 */
#include "dto/calendar/storeformatters.h"

#include "dto/calendar/storecalendar.h"

#include <string>

namespace kv {

namespace {

QString posix()
{
    return QStringLiteral("en_US_POSIX");
}

// The fixed locale keeps month names, day names and AM/PM in English whatever the device's
// language is. Each call fills a fresh set, so a caller may alter the result, as
// dateFormatter(timeZoneName) does.
DateFormatOptions storeOptions(const QString &timeZoneName)
{
    DateFormatOptions o;
    o.locale = posix();
    o.timeZone = storeZoneOrDevice(timeZoneName);
    o.calendar = CalendarKind::gregorian;
    o.calendarLocale = posix();
    return o;
}

// The patterns are literals: their texts are used where they lie, as the same text every call, which the
// formatter's recent prototypes then match without reading it.
QString literal(const char16_t *pattern)
{
    // fromRawData copies no characters, so the pattern must outlive the QString and whatever
    // shares its data. String literals do; a temporary buffer would leave a dangling pattern. The
    // length excludes the terminating zero.
    return QString::fromRawData(
        reinterpret_cast<const QChar *>(pattern), qsizetype(std::char_traits<char16_t>::length(pattern)));
}

DateFormatter store(const char16_t *pattern, const QString &timeZoneName)
{
    return DateFormatter::withPattern(literal(pattern), storeOptions(timeZoneName));
}

DateFormatter iso(const char16_t *pattern, const TimeZone &zone)
{
    DateFormatOptions o;
    o.locale = posix();
    o.timeZone = zone;
    o.calendar = CalendarKind::iso8601;
    o.calendarLocale = posix();
    return DateFormatter::withPattern(literal(pattern), o);
}

} // namespace

DateFormatter dateFormatter(const QString &format, const QString &timeZoneName)
{
    return DateFormatter::withPattern(format, storeOptions(timeZoneName));
}

// Gives the store's day, which can differ from iso8601Date(): 23:30 in a zone at -05:00 is already
// 04:30 of the next day at offset zero.
DateFormatter dateClientTz(const QString &timeZoneName)
{
    return store(u"yyyy-MM-dd", timeZoneName);
}

DateFormatter timeFormatterClientTz(const QString &timeZoneName)
{
    return store(u"HH:mm", timeZoneName);
}

DateFormatter timeFormatter(const QString &timeZoneName)
{
    return store(u"h:mm a", timeZoneName);
}

DateFormatter hourMinuteFormatter(const QString &timeZoneName)
{
    // Same pattern as timeFormatter() and shortTimeFormatter(), but each holds its own literal, so
    // changing one leaves the other two alone.
    return store(u"h:mm a", timeZoneName);
}

DateFormatter shortTimeFormatter(const QString &timeZoneName)
{
    return store(u"h:mm a", timeZoneName);
}

DateFormatter shortTimeFormatter2(const QString &timeZoneName)
{
    // No space before the day period: 14:07 gives 2:07PM, where shortTimeFormatter() gives 2:07
    // PM.
    return store(u"h:mma", timeZoneName);
}

DateFormatter mediumDateFormatter(const QString &timeZoneName)
{
    return store(u"EEE, MMM d, yyyy", timeZoneName);
}

DateFormatter medium2DateFormatter(const QString &timeZoneName)
{
    return store(u"eee, MMM d y", timeZoneName);
}

DateFormatter medium3DateFormatter(const QString &timeZoneName)
{
    // Only letters act as pattern fields, so the bare @ is written as it stands, with or without
    // quotes.
    return store(u"EEE @ h:mm a", timeZoneName);
}

DateFormatter monthYearDateFormatter(const QString &timeZoneName)
{
    return store(u"MMMM y", timeZoneName);
}

DateFormatter monthDayYearFormatter(const QString &timeZoneName)
{
    return store(u"M/d/yyyy", timeZoneName);
}

DateFormatter monthDayYearHourMinuteFormatter(const QString &timeZoneName)
{
    return store(u"M/d/yyyy '@' h:mm a", timeZoneName);
}

DateFormatter monthDayYearHourMinute2Formatter(const QString &timeZoneName)
{
    return store(u"M/d/yyyy h:mma", timeZoneName);
}

DateFormatter weekDayShortFormatter(const QString &timeZoneName)
{
    return store(u"E MM/dd/yyyy", timeZoneName);
}

DateFormatter weekMonthShortFormatter(const QString &timeZoneName)
{
    return store(u"EEE, MMM d", timeZoneName);
}

DateFormatter weekMonthTimeShortFormatter(const QString &timeZoneName)
{
    return store(u"EEE, MMM d h:mm a", timeZoneName);
}

DateFormatter monthDayFormatter(const QString &timeZoneName)
{
    return store(u"MMM d", timeZoneName);
}

DateFormatter monthFormatter(const QString &timeZoneName)
{
    return store(u"MMM, d", timeZoneName);
}

DateFormatter dayNameFormatter(const QString &timeZoneName)
{
    return store(u"EEE", timeZoneName);
}

DateFormatter dayNameDateFormatter(const QString &timeZoneName)
{
    return store(u"EEE, M/d/yy", timeZoneName);
}

DateFormatter dayInMonth(const QString &timeZoneName)
{
    return store(u"d", timeZoneName);
}

// The single argument is a zone name, not a pattern; the overload with two arguments takes the
// pattern first.
DateFormatter dateFormatter(const QString &timeZoneName)
{
    DateFormatOptions o = storeOptions(timeZoneName);
    o.locale.clear(); // the device's
    return DateFormatter::withStyles(DateStyle::shortStyle, DateStyle::none, o);
}

DateFormatter iso8601DateTimeClient(const QString &timeZoneName)
{
    return iso(u"yyyy-MM-dd'T'HH:mm:ssXXXXX", storeZoneOrDevice(timeZoneName));
}

DateFormatter iso8601DateTimeWithoutZ(const QString &timeZoneName)
{
    // The text carries no offset, so its reader must already know the zone. In a zone at -05:00,
    // noon UTC is written with 07:00:00 here and with 07:00:00-05:00 by iso8601DateTimeClient().
    return iso(u"yyyy-MM-dd'T'HH:mm:ss", storeZoneOrDevice(timeZoneName));
}

const DateFormatter &iso8601DateTime()
{
    static const DateFormatter shared = iso(u"yyyy-MM-dd'T'HH:mm:ss.SSSXXXXX", TimeZone::fixedOffset(0));
    return shared;
}

const DateFormatter &iso8601DateTimeFSFree()
{
    static const DateFormatter shared = iso(u"yyyy-MM-dd'T'HH:mm:ssXXXXX", TimeZone::fixedOffset(0));
    return shared;
}

const DateFormatter &iso8601DateTimeOffer()
{
    // Without a zone field the text does not say that its clock is at offset zero; parsing takes
    // that from the formatter's own zone.
    static const DateFormatter shared = iso(u"yyyy-MM-dd'T'HH:mm:ss.SSS", TimeZone::fixedOffset(0));
    return shared;
}

const DateFormatter &iso8601Date()
{
    static const DateFormatter shared = iso(u"yyyy-MM-dd", TimeZone::fixedOffset(0));
    return shared;
}

NumberFormatter currencyFormatter()
{
    NumberFormatter fmt = NumberFormatter::withStyle(NumberFormatter::Style::currency, posix());
    fmt.setUsesGroupingSeparator(true);
    return fmt;
}

} // namespace kv
