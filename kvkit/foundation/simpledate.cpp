#include "foundation/simpledate.h"

#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "foundation/deviceenvironment.h"
#include "foundation/timezone.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace kv {

namespace {

/**
 * The device zone in a Gregorian calendar: the fields of a SimpleDate are Gregorian, so a device
 * with a Buddhist or Japanese calendar must not read or write them in its own years.
 */
Calendar gregorianDevice()
{
    Calendar cal = Calendar::gregorian(DeviceEnvironment::current()->localeId, TimeZone::device());
    return cal;
}

int clamped(qint64 v)
{
    // Far beyond any calendar; keeps the conversion to the calendar's field type defined.
    constexpr qint64 limit = 100'000'000;
    return int(std::clamp(v, -limit, limit));
}

SimpleDate fromMoment(const Calendar &cal, Instant moment)
{
    const DateComponents c = cal.components(moment);
    SimpleDate d;
    d.day = c.day.value_or(1);
    d.month = c.month.value_or(1);
    d.year = c.year.value_or(1970);
    if (c.era == 0) // before the common era the calendar counts years backwards
        d.year = 1 - d.year;
    return d;
}

} // namespace

SimpleDate SimpleDate::getToday()
{
    return initFromNSDate(Instant::now());
}

SimpleDate SimpleDate::initFromDate(qint64 month, qint64 day, qint64 year)
{
    SimpleDate d;
    d.day = day;
    d.month = month;
    d.year = year;
    return d;
}

SimpleDate SimpleDate::initFromNSDate(Instant moment)
{
    return fromMoment(gregorianDevice(), moment);
}

Instant SimpleDate::getNSDate(const std::optional<QString> &timeZoneAbbreviation) const
{
    Calendar cal = gregorianDevice();
    if (timeZoneAbbreviation) {
        if (const auto zone = TimeZone::fromAbbreviation(*timeZoneAbbreviation))
            cal.setTimeZone(*zone);
    }
    DateComponents c;
    c.year = clamped(year);
    c.month = clamped(month);
    c.day = clamped(day);
    c.hour = 0;
    return cal.date(c).value_or(Instant{0});
}

SimpleDate SimpleDate::addDays(qint64 days) const
{
    const Calendar cal = gregorianDevice();
    const Instant start = getNSDate();
    return fromMoment(cal, cal.adding(CalendarComponent::day, clamped(days), start).value_or(start));
}

int SimpleDate::getWeekday() const
{
    return Calendar::device().component(CalendarComponent::weekday, getNSDate());
}

QString SimpleDate::formatDate(const std::optional<QString> &skeleton) const
{
    return DateFormatter::withSkeleton(skeleton.value_or(QStringLiteral("EEE, MMM d"))).string(getNSDate());
}

QString SimpleDate::key() const
{
    // Written as unsigned 32-bit numbers, as the stored keys always were.
    return QStringLiteral("%1.%2.%3").arg(quint32(day)).arg(quint32(month)).arg(quint32(year));
}

QString SimpleDate::urlDateFormat() const
{
    return QStringLiteral("%1.%2.%3").arg(quint32(month)).arg(quint32(day)).arg(quint32(year));
}

qint64 SimpleDate::dateDifference(const SimpleDate &other) const
{
    const int days
        = gregorianDevice().difference(getNSDate(), other.getNSDate(), {CalendarComponent::day}).day.value_or(0);
    return std::abs(qint64(days));
}

bool SimpleDate::after(const SimpleDate &other) const
{
    return other.getNSDate() < getNSDate();
}

bool SimpleDate::before(const SimpleDate &other) const
{
    return getNSDate() < other.getNSDate();
}

bool SimpleDate::isEqualToSimpleDate(const SimpleDate &other) const
{
    return year == other.year && month == other.month && day == other.day;
}

qint64 SimpleDate::hash() const
{
    // Wrapping, like the platform's unsigned hash, instead of overflowing.
    return qint64(quint64(month) + quint64(day) + quint64(year));
}

QString SimpleDate::description() const
{
    return formatDate();
}

Instant dateOnlyFromComponents(int year, int month, int day)
{
    const Calendar cal
        = Calendar::gregorian(QStringLiteral("en_US_POSIX"), *TimeZone::fromAbbreviation(QStringLiteral("GMT")));
    DateComponents c;
    c.year = year;
    c.month = month;
    c.day = day;
    c.hour = 12;
    return cal.date(c).value_or(Instant{0});
}

} // namespace kv
