#include "foundation/calendar.h"

#include "foundation/dateformatter_p.h"
#include "foundation/deviceenvironment.h"
#include "foundation/icusupport_p.h"
#include "foundation/plaindatepattern_p.h"
#include "foundation/zoneoffsetspan_p.h"

#include <unicode/gregocal.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>

namespace kv {

using icu_support::CalendarType;

struct Calendar::Impl {
    std::mutex mutex;
    std::unique_ptr<icu::Calendar> cal;
    QString localeId;
    icu_support::ZoneOffsetSpan offsets; // of the zone of cal; cleared when that changes
};

namespace {

UCalendarDateFields icuField(CalendarComponent c)
{
    switch (c) {
    case CalendarComponent::era:
        return UCAL_ERA;
    case CalendarComponent::year:
        return UCAL_YEAR;
    case CalendarComponent::month:
        return UCAL_MONTH;
    case CalendarComponent::day:
        return UCAL_DATE;
    case CalendarComponent::hour:
        return UCAL_HOUR_OF_DAY;
    case CalendarComponent::minute:
        return UCAL_MINUTE;
    case CalendarComponent::second:
        return UCAL_SECOND;
    case CalendarComponent::nanosecond:
        return UCAL_MILLISECOND;
    case CalendarComponent::weekday:
        return UCAL_DAY_OF_WEEK;
    case CalendarComponent::weekdayOrdinal:
        return UCAL_DAY_OF_WEEK_IN_MONTH;
    case CalendarComponent::weekOfMonth:
        return UCAL_WEEK_OF_MONTH;
    case CalendarComponent::weekOfYear:
        return UCAL_WEEK_OF_YEAR;
    case CalendarComponent::yearForWeekOfYear:
        return UCAL_YEAR_WOY;
    }
    return UCAL_ERA;
}

// ICU counts months from 0 and keeps milliseconds where the kit speaks of nanoseconds.
int toKit(CalendarComponent c, int32_t icuValue)
{
    switch (c) {
    case CalendarComponent::month:
        return icuValue + 1;
    case CalendarComponent::nanosecond:
        return icuValue * 1000000;
    default:
        return icuValue;
    }
}

int32_t toIcuValue(CalendarComponent c, int value)
{
    switch (c) {
    case CalendarComponent::month:
        return value - 1;
    case CalendarComponent::nanosecond:
        return value / 1000000;
    default:
        return value;
    }
}

// Larger units first: the order in which fields are set and differences are taken.
constexpr std::array<CalendarComponent, 13> bySize{
    CalendarComponent::era,
    CalendarComponent::yearForWeekOfYear,
    CalendarComponent::year,
    CalendarComponent::month,
    CalendarComponent::weekOfYear,
    CalendarComponent::weekOfMonth,
    CalendarComponent::weekdayOrdinal,
    CalendarComponent::weekday,
    CalendarComponent::day,
    CalendarComponent::hour,
    CalendarComponent::minute,
    CalendarComponent::second,
    CalendarComponent::nanosecond,
};

constexpr double dayMillis = 86400000.0;

constexpr double firstGregorianMillis = -11676096000000.0; // 1600, well after the Julian calendar's end
constexpr double lastMillis = 253402300799000.0; // 9999

/** Whether the calendar's days are plain Gregorian ones the arithmetic here may count. */
bool plainGregorian(const icu::Calendar &cal)
{
    const char *type = cal.getType();
    return plain_dates::direct() && (std::strcmp(type, "gregorian") == 0 || std::strcmp(type, "iso8601") == 0);
}

/**
 * Whether the zone keeps one offset from two days before the earlier instant to two days after the
 * later, well inside the years counted here: then ICU's wall times there are plain arithmetic.
 */
bool steadyNear(const icu::Calendar &cal, icu_support::ZoneOffsetSpan &offsets, UDate a, UDate b)
{
    if (!std::isfinite(a) || !std::isfinite(b) || std::min(a, b) < firstGregorianMillis + 4 * dayMillis
        || std::max(a, b) > lastMillis - 4 * dayMillis)
        return false;
    return offsets.steady(std::min(a, b) - 2 * dayMillis, std::max(a, b) + 2 * dayMillis, cal.getTimeZone());
}

bool leapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

/** The week of a period that holds `desiredDay`, numbered as ICU numbers it. */
int weekNumber(int desiredDay, int dayOfPeriod, int dayOfWeek, int firstDay, int minDays)
{
    int periodStart = (dayOfWeek - firstDay - dayOfPeriod + 1) % 7;
    if (periodStart < 0)
        periodStart += 7;
    int week = (desiredDay + periodStart - 1) / 7;
    if (7 - periodStart >= minDays)
        ++week;
    return week;
}

/**
 * The fields `Calendar::components` gives for a plain Gregorian calendar in the years written here,
 * worked out as ICU's calendar works them out (the week of the year and its year by the calendar's
 * first weekday and minimal days) without setting its time and computing every field; none
 * elsewhere.
 */
std::optional<DateComponents> plainComponents(
    const icu::Calendar &cal, icu_support::ZoneOffsetSpan &offsets, UDate date)
{
    using P = icu_support::PlainDatePattern;
    if (!std::isfinite(date))
        return std::nullopt;
    const auto offset = offsets.offsetAt(date, cal.getTimeZone());
    const auto v = offset ? P::fieldsAt(date, *offset) : std::nullopt;
    if (!v)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const int firstDay = cal.getFirstDayOfWeek(status);
    const int minDays = cal.getMinimalDaysInFirstWeek();
    if (U_FAILURE(status))
        return std::nullopt;
    static constexpr std::array<int, 12> daysBefore{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int year = (*v)[P::year];
    const int dayOfWeek = (*v)[P::weekday];
    const int dayOfYear
        = daysBefore[std::size_t((*v)[P::month] - 1)] + (*v)[P::day] + ((*v)[P::month] > 2 && leapYear(year) ? 1 : 0);

    // Days at the start of a year may lie in the last week of the one before, days at its end in
    // the first week of the next.
    int weekYear = year;
    const int relativeDay = (dayOfWeek + 7 - firstDay) % 7;
    const int relativeJanuaryFirst = (dayOfWeek - dayOfYear + 7001 - firstDay) % 7;
    int week = (dayOfYear - 1 + relativeJanuaryFirst) / 7;
    if (7 - relativeJanuaryFirst >= minDays)
        ++week;
    if (week == 0) {
        const int previousDay = dayOfYear + (leapYear(year - 1) ? 366 : 365);
        week = weekNumber(previousDay, previousDay, dayOfWeek, firstDay, minDays);
        --weekYear;
    } else {
        const int lastDay = leapYear(year) ? 366 : 365;
        if (dayOfYear >= lastDay - 5) {
            int lastRelativeDay = (relativeDay + lastDay - dayOfYear) % 7;
            if (lastRelativeDay < 0)
                lastRelativeDay += 7;
            if (6 - lastRelativeDay >= minDays && dayOfYear + 7 - relativeDay > lastDay) {
                week = 1;
                ++weekYear;
            }
        }
    }

    DateComponents out;
    out.setValue(CalendarComponent::era, 1); // AD: the years written here are all after the Julian calendar
    out.setValue(CalendarComponent::yearForWeekOfYear, weekYear);
    out.setValue(CalendarComponent::year, year);
    out.setValue(CalendarComponent::month, (*v)[P::month]);
    out.setValue(CalendarComponent::weekOfYear, week);
    out.setValue(CalendarComponent::weekday, dayOfWeek);
    out.setValue(CalendarComponent::day, (*v)[P::day]);
    out.setValue(CalendarComponent::hour, (*v)[P::hour]);
    out.setValue(CalendarComponent::minute, (*v)[P::minute]);
    out.setValue(CalendarComponent::second, (*v)[P::second]);
    out.setValue(CalendarComponent::nanosecond, toKit(CalendarComponent::nanosecond, (*v)[P::millisecond]));
    return out;
}

/** The wall field of a unit, where it is one; milliseconds stand for nanoseconds. */
std::optional<icu_support::PlainDatePattern::Field> plainField(CalendarComponent component)
{
    using P = icu_support::PlainDatePattern;
    switch (component) {
    case CalendarComponent::year:
        return P::year;
    case CalendarComponent::month:
        return P::month;
    case CalendarComponent::day:
        return P::day;
    case CalendarComponent::weekday:
        return P::weekday;
    case CalendarComponent::hour:
        return P::hour;
    case CalendarComponent::minute:
        return P::minute;
    case CalendarComponent::second:
        return P::second;
    case CalendarComponent::nanosecond:
        return P::millisecond;
    default:
        return std::nullopt;
    }
}

/** The milliseconds of one unit ICU adds as a fixed step, days counted as 24 hours; 0 for other units. */
double plainStep(CalendarComponent component)
{
    switch (component) {
    case CalendarComponent::day:
    case CalendarComponent::weekday:
        return dayMillis;
    case CalendarComponent::weekdayOrdinal:
        return 7 * dayMillis;
    case CalendarComponent::hour:
        return 3600000.0;
    case CalendarComponent::minute:
        return 60000.0;
    case CalendarComponent::second:
        return 1000.0;
    default:
        return 0;
    }
}

/**
 * Days, hours, minutes and seconds between instants of a Gregorian calendar where the zone's
 * offset does not change near them: then every day is 24 hours, and ICU's count of whole units,
 * largest first and towards zero, is plain arithmetic. None for other units, calendars and spans.
 */
std::optional<DateComponents> steadyDifference(const icu::Calendar &cal, icu_support::ZoneOffsetSpan &offsets,
    UDate from, UDate to, std::initializer_list<CalendarComponent> units, UDate &reached)
{
    if (!plainGregorian(cal))
        return std::nullopt;
    static constexpr std::array<std::pair<CalendarComponent, double>, 4> steps{
        {{CalendarComponent::day, dayMillis}, {CalendarComponent::hour, 3600000.0},
            {CalendarComponent::minute, 60000.0}, {CalendarComponent::second, 1000.0}}};
    if (!std::ranges::all_of(units, [](CalendarComponent c) {
            return std::ranges::any_of(steps, [c](const auto &step) { return step.first == c; });
        }))
        return std::nullopt;
    if (!steadyNear(cal, offsets, from, to))
        return std::nullopt;
    DateComponents out;
    UDate at = from;
    for (const auto &[component, step] : steps) {
        if (std::find(units.begin(), units.end(), component) == units.end())
            continue;
        // The most whole steps that do not pass the end, counted as ICU adds them.
        const double sign = to < at ? -1.0 : 1.0;
        double count = std::trunc((to - at) / step);
        while ((at + (count + sign) * step - to) * sign <= 0)
            count += sign;
        while (count != 0 && (at + count * step - to) * sign > 0)
            count -= sign;
        out.setValue(component, int(count));
        at += count * step;
    }
    reached = at;
    return out;
}

std::unique_ptr<icu::Calendar> fallbackCalendar()
{
    UErrorCode status = U_ZERO_ERROR;
    auto cal = std::make_unique<icu::GregorianCalendar>(*icu::TimeZone::getGMT(), icu::Locale::getRoot(), status);
    icu_support::applyWallTimeRules(*cal);
    return cal;
}

} // namespace

Calendar::Calendar(std::unique_ptr<Impl> impl) : d(std::move(impl))
{
}

Calendar::Calendar(const Calendar &other) : d(std::make_unique<Impl>())
{
    std::lock_guard lock(other.d->mutex);
    d->cal.reset(other.d->cal->clone());
    d->localeId = other.d->localeId;
}

Calendar &Calendar::operator=(const Calendar &other)
{
    if (this != &other) {
        Calendar copy(other);
        std::swap(d, copy.d);
    }
    return *this;
}

Calendar::Calendar(Calendar &&other) noexcept = default;
Calendar &Calendar::operator=(Calendar &&other) noexcept = default;
Calendar::~Calendar() = default;

namespace {
Calendar make(CalendarType type, const QString &localeId, const QString &zoneId)
{
    auto cal = icu_support::createCalendar(type, localeId, zoneId);
    if (!cal)
        cal = fallbackCalendar();
    return CalendarAccess::wrap(std::move(cal), localeId);
}
} // namespace

Calendar Calendar::gregorian(const QString &localeId, const TimeZone &zone)
{
    return make(CalendarType::gregorian, localeId, zone.identifier());
}

Calendar Calendar::iso8601(const QString &localeId, const TimeZone &zone)
{
    return make(CalendarType::iso8601, localeId, zone.identifier());
}

Calendar Calendar::forLocale(const QString &localeId, const TimeZone &zone)
{
    return make(CalendarType::localeDefault, localeId, zone.identifier());
}

Calendar Calendar::device()
{
    const auto env = DeviceEnvironment::current();
    Calendar cal = make(CalendarType::localeDefault, env->localeId, TimeZone::device().identifier());
    if (env->firstWeekday >= 1 && env->firstWeekday <= 7)
        cal.setFirstWeekday(env->firstWeekday);
    return cal;
}

std::unique_ptr<icu::Calendar> CalendarAccess::cloneIcu(const Calendar &calendar)
{
    std::lock_guard lock(calendar.d->mutex);
    return std::unique_ptr<icu::Calendar>(calendar.d->cal->clone());
}

Calendar CalendarAccess::wrap(std::unique_ptr<icu::Calendar> calendar, const QString &localeId)
{
    auto impl = std::make_unique<Calendar::Impl>();
    impl->cal = std::move(calendar);
    impl->localeId = localeId;
    return Calendar(std::move(impl));
}

QString Calendar::identifier() const
{
    std::lock_guard lock(d->mutex);
    return QString::fromLatin1(d->cal->getType());
}

QString Calendar::localeIdentifier() const
{
    return d->localeId;
}

TimeZone Calendar::timeZone() const
{
    icu::UnicodeString id;
    {
        std::lock_guard lock(d->mutex);
        d->cal->getTimeZone().getID(id);
    }
    return TimeZone::named(icu_support::fromIcu(id)).value_or(TimeZone::fixedOffset(0));
}

void Calendar::setTimeZone(const TimeZone &zone)
{
    auto icuZone = icu_support::createZone(zone.identifier());
    if (!icuZone)
        return;
    std::lock_guard lock(d->mutex);
    d->cal->adoptTimeZone(icuZone.release());
    d->offsets.clear();
}

int Calendar::firstWeekday() const
{
    std::lock_guard lock(d->mutex);
    return int(d->cal->getFirstDayOfWeek());
}

void Calendar::setFirstWeekday(int weekday)
{
    if (weekday < 1 || weekday > 7)
        return;
    std::lock_guard lock(d->mutex);
    d->cal->setFirstDayOfWeek(UCalendarDaysOfWeek(weekday));
}

int Calendar::minimumDaysInFirstWeek() const
{
    std::lock_guard lock(d->mutex);
    return d->cal->getMinimalDaysInFirstWeek();
}

int Calendar::component(CalendarComponent component, Instant date) const
{
    std::lock_guard lock(d->mutex);
    // A Gregorian calendar's wall fields come from the zone's offset, without ICU computing every field.
    if (const auto field = plainField(component); field && plainGregorian(*d->cal)) {
        const UDate at = date.toUDate();
        const auto offset = std::isfinite(at) ? d->offsets.offsetAt(at, d->cal->getTimeZone()) : std::nullopt;
        if (const auto wall = offset ? icu_support::PlainDatePattern::fieldsAt(at, *offset) : std::nullopt) {
            const int value = (*wall)[std::size_t(*field)];
            return component == CalendarComponent::nanosecond ? value * 1000000 : value;
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    d->cal->setTime(date.toUDate(), status);
    const int32_t v = d->cal->get(icuField(component), status);
    return U_SUCCESS(status) ? toKit(component, v) : 0;
}

DateComponents Calendar::components(Instant date) const
{
    std::lock_guard lock(d->mutex);
    // Setting an ICU calendar's time computes all of its fields, the zone's offset among them.
    if (plainGregorian(*d->cal))
        if (auto plain = plainComponents(*d->cal, d->offsets, date.toUDate()))
            return *std::move(plain);
    UErrorCode status = U_ZERO_ERROR;
    d->cal->setTime(date.toUDate(), status);
    DateComponents out;
    for (CalendarComponent c : bySize) {
        if (c == CalendarComponent::weekdayOrdinal || c == CalendarComponent::weekOfMonth)
            continue;
        const int32_t v = d->cal->get(icuField(c), status);
        if (U_SUCCESS(status))
            out.setValue(c, toKit(c, v));
    }
    return out;
}

std::optional<Instant> Calendar::date(const DateComponents &components) const
{
    std::lock_guard lock(d->mutex);
    d->cal->clear();
    // A weekday given with a full date must not override it: set it before the day fields.
    if (components.weekday)
        d->cal->set(UCAL_DAY_OF_WEEK, *components.weekday);
    for (CalendarComponent c : bySize) {
        if (c == CalendarComponent::weekday)
            continue;
        if (const auto v = components.value(c))
            d->cal->set(icuField(c), toIcuValue(c, *v));
    }
    UErrorCode status = U_ZERO_ERROR;
    const UDate t = d->cal->getTime(status);
    if (U_FAILURE(status) || !std::isfinite(t))
        return std::nullopt;
    return Instant::fromUDate(t);
}

std::optional<Instant> Calendar::adding(CalendarComponent component, int value, Instant date) const
{
    std::lock_guard lock(d->mutex);
    // Days, hours, minutes and seconds where the zone keeps its offset are whole steps of time, as ICU adds them.
    if (const double step = plainStep(component); step != 0 && plainGregorian(*d->cal)) {
        const UDate from = date.toUDate();
        const UDate to = from + double(value) * step;
        if (steadyNear(*d->cal, d->offsets, from, to))
            return Instant::fromUDate(to);
    }
    UErrorCode status = U_ZERO_ERROR;
    d->cal->setTime(date.toUDate(), status);
    if (component == CalendarComponent::nanosecond) {
        return Instant::fromUDate(date.toUDate() + double(value) / 1e6);
    }
    if (component == CalendarComponent::weekday || component == CalendarComponent::weekdayOrdinal)
        d->cal->add(UCAL_DATE, component == CalendarComponent::weekday ? value : value * 7, status);
    else
        d->cal->add(icuField(component), value, status);
    const UDate t = d->cal->getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return Instant::fromUDate(t);
}

Instant Calendar::startOfDay(Instant date) const
{
    return bySettingTime(0, 0, 0, date).value_or(date);
}

std::optional<Instant> Calendar::bySettingTime(int hour, int minute, int second, Instant date) const
{
    std::lock_guard lock(d->mutex);
    const bool gregorian = plainGregorian(*d->cal);
    const UDate at = date.toUDate();
    // Where the zone keeps its offset for days around, the time of day is plain arithmetic on the wall day
    // (the result lies within a day of the date); a time out of range is left to ICU's rolling over.
    if (gregorian && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60
        && steadyNear(*d->cal, d->offsets, at - dayMillis, at + dayMillis)) {
        if (const auto offset = d->offsets.offsetAt(at, d->cal->getTimeZone())) {
            const double wallDay = std::floor((at + *offset) / dayMillis) * dayMillis;
            return Instant::fromUDate(wallDay + hour * 3600000.0 + minute * 60000.0 + second * 1000.0 - *offset);
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    int32_t year = 0;
    int32_t dayOfYear = 0;
    // The wall day of a Gregorian calendar is worked out here, without ICU computing every field.
    if (const auto wall
        = gregorian ? icu_support::PlainDatePattern::fieldsAt(at, d->cal->getTimeZone()) : std::nullopt) {
        using P = icu_support::PlainDatePattern;
        static constexpr std::array<int, 12> daysBefore{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
        const int y = (*wall)[P::year];
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        const int m = (*wall)[P::month];
        year = y;
        dayOfYear = daysBefore[std::size_t(m - 1)] + (*wall)[P::day] + (leap && m > 2 ? 1 : 0);
    } else {
        d->cal->setTime(at, status);
        year = d->cal->get(UCAL_EXTENDED_YEAR, status);
        dayOfYear = d->cal->get(UCAL_DAY_OF_YEAR, status);
        if (U_FAILURE(status))
            return std::nullopt;
    }
    d->cal->clear();
    d->cal->set(UCAL_EXTENDED_YEAR, year);
    d->cal->set(UCAL_DAY_OF_YEAR, dayOfYear);
    d->cal->set(UCAL_HOUR_OF_DAY, hour);
    d->cal->set(UCAL_MINUTE, minute);
    d->cal->set(UCAL_SECOND, second);
    d->cal->set(UCAL_MILLISECOND, 0);
    const UDate t = d->cal->getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return Instant::fromUDate(t);
}

bool Calendar::isSameDay(Instant a, Instant b) const
{
    return compare(a, b, CalendarComponent::day) == 0;
}

int Calendar::compare(Instant a, Instant b, CalendarComponent granularity) const
{
    static constexpr std::array<CalendarComponent, 7> order{CalendarComponent::era, CalendarComponent::year,
        CalendarComponent::month, CalendarComponent::day, CalendarComponent::hour, CalendarComponent::minute,
        CalendarComponent::second};
    const DateComponents ca = components(a);
    const DateComponents cb = components(b);
    for (CalendarComponent c : order) {
        const int va = ca.value(c).value_or(0);
        const int vb = cb.value(c).value_or(0);
        if (va != vb)
            return va < vb ? -1 : 1;
        if (c == granularity)
            return 0;
    }
    return a < b ? -1 : (b < a ? 1 : 0);
}

DateComponents Calendar::difference(Instant from, Instant to, std::initializer_list<CalendarComponent> units) const
{
    std::lock_guard lock(d->mutex);
    UErrorCode status = U_ZERO_ERROR;
    UDate reached = 0;
    if (auto steady = steadyDifference(*d->cal, d->offsets, from.toUDate(), to.toUDate(), units, reached)) {
        d->cal->setTime(reached, status); // where ICU's own count leaves the calendar
        return *steady;
    }
    DateComponents out;
    d->cal->setTime(from.toUDate(), status);
    for (CalendarComponent c : bySize) {
        if (std::find(units.begin(), units.end(), c) == units.end())
            continue;
        UCalendarDateFields field = icuField(c);
        if (c == CalendarComponent::weekday || c == CalendarComponent::weekdayOrdinal)
            field = c == CalendarComponent::weekday ? UCAL_DATE : UCAL_WEEK_OF_YEAR;
        const int32_t v = d->cal->fieldDifference(to.toUDate(), field, status);
        if (U_FAILURE(status))
            return out;
        out.setValue(c, c == CalendarComponent::nanosecond ? v * 1000000 : v);
    }
    return out;
}

} // namespace kv
