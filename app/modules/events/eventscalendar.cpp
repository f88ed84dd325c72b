/*
 * Turns instants into store days and wall times, and arranges events and month grids by those
 * days. It keeps no state: each function works only from its arguments, so results agree only when
 * callers pass the same zone throughout. eventsByStoreDay files events under storeDay and then
 * orders each day with eventComesBefore, while eventMarks applies the same day rule to a flat
 * range such as the one monthGrid gives. allDayTimes takes instants apart with storeDay and puts
 * them together again with storeInstant.
 */
#include "eventscalendar.h"

#include "foundation/dateformatter.h"

#include <algorithm>
#include <cmath>

namespace kv::events {

QDate storeDay(Instant instant, const QTimeZone &zone)
{
    // Rounds to the nearest millisecond; cutting off instead could put a double just under
    // midnight on the day before.
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(instant.secondsSince1970 * 1000)), zone).date();
}

Instant storeInstant(QDate day, QTime time, const QTimeZone &zone)
{
    return Instant::fromMilliseconds(double(QDateTime(day, time, zone).toMSecsSinceEpoch()));
}

namespace {

// A missing time counts as 0, so an event without a start sorts ahead of those starting after
// 1970.
double eventsCalendarSeconds(const std::optional<Instant> &instant)
{
    return instant ? instant->secondsSince1970 : 0;
}

} // namespace

bool eventComesBefore(const Event &a, const Event &b, QDate day, const QTimeZone &zone)
{
    if (a.allDay != b.allDay)
        return a.allDay;
    // For January 5, an event from the 3rd ending at 9:00 comes after one from the 4th ending at
    // 8:00, although it began first.
    const auto beganEarlierEndsOn = [&](const Event &e) {
        return e.startTime && e.endTime && storeDay(*e.startTime, zone) < day && storeDay(*e.endTime, zone) == day;
    };
    double left = eventsCalendarSeconds(a.startTime);
    double right = eventsCalendarSeconds(b.startTime);
    if (beganEarlierEndsOn(a) && beganEarlierEndsOn(b)) {
        left = eventsCalendarSeconds(a.endTime);
        right = eventsCalendarSeconds(b.endTime);
    }
    if (left != right)
        return left < right;
    // Equal titles give false both ways, which leaves such events in the order they arrived under
    // the stable sort below.
    return a.eventTitle.value_or(QString()).compare(b.eventTitle.value_or(QString()), Qt::CaseInsensitive) < 0;
}

std::map<QDate, std::vector<Event>> eventsByStoreDay(const std::vector<Event> &events, const QTimeZone &zone)
{
    std::map<QDate, std::vector<Event>> days;
    for (const Event &event : events) {
        // An event the server files under no day cannot be placed.
        if (event.day)
            days[storeDay(*event.day, zone)].push_back(event);
    }
    for (auto &[day, list] : days)
        std::stable_sort(list.begin(), list.end(),
            [&, key = day](const Event &a, const Event &b) { return eventComesBefore(a, b, key, zone); });
    return days;
}

std::vector<bool> eventMarks(const std::vector<Event> &events, QDate first, int count, const QTimeZone &zone)
{
    // A negative count gives an empty vector, and the range check below then lets no index
    // through.
    std::vector<bool> marks(std::size_t(std::max(count, 0)), false);
    for (const Event &event : events) {
        if (!event.day)
            continue;
        const qint64 index = first.daysTo(storeDay(*event.day, zone));
        if (index >= 0 && index < count)
            marks[std::size_t(index)] = true;
    }
    return marks;
}

MonthGrid monthGrid(QDate dayOfMonth)
{
    if (!dayOfMonth.isValid())
        return {};
    const QDate firstOfMonth(dayOfMonth.year(), dayOfMonth.month(), 1);
    // Qt counts Monday 1 … Sunday 7: the days back to Sunday.
    const int lead = firstOfMonth.dayOfWeek() % 7;
    // Adding 6 rounds up to whole weeks: 31 days from a Saturday give (6 + 31 + 6) / 7 = 6 weeks,
    // 42 cells; 28 days from a Sunday give 4 weeks, 28 cells.
    const int weeks = (lead + firstOfMonth.daysInMonth() + 6) / 7;
    return {firstOfMonth.addDays(-lead), weeks * 7};
}

QString eventDayText(QDate day, const QLocale &locale)
{
    DateFormatOptions options;
    options.locale = locale.name();
    return DateFormatter::withSkeleton(QStringLiteral("eeeMMMd"), options).string(day);
}

bool coversWholeDays(Instant start, Instant end, const QTimeZone &zone)
{
    const auto wallTime = [&](Instant instant) {
        return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(instant.secondsSince1970 * 1000)), zone).time();
    };
    const QTime from = wallTime(start);
    const QTime to = wallTime(end);
    // Milliseconds are ignored, and the two days may differ, so an event over several days can
    // pass.
    return from.hour() == 0 && from.minute() == 0 && from.second() == 0 && to.hour() == 23 && to.minute() == 59
        && to.second() == 59;
}

EventTimes allDayTimes(EventTimes times, QTime timeOfDay, const QTimeZone &zone)
{
    const QDate startDay = storeDay(times.start, zone);
    // An end on an earlier day than the start is raised to the start's day.
    const QDate endDay = std::max(storeDay(times.end, zone), startDay);
    const QTime time(timeOfDay.hour(), timeOfDay.minute(), timeOfDay.second());
    const Instant start = storeInstant(startDay, time, zone);
    // The hour is added to the instant, so 23:30 ends at 00:30 on the next day.
    Instant end = Instant::fromSecondsSince1970(storeInstant(endDay, time, zone).secondsSince1970 + 3600);
    if (end.secondsSince1970 < start.secondsSince1970 + 3600)
        end = Instant::fromSecondsSince1970(start.secondsSince1970 + 3600);
    return {start, end};
}

} // namespace kv::events
