// The events calendar's arithmetic in the store's zone: grouping by the day the server files an event
// under, the order within a day, the month grid's marks, the all-day switch and the row's time labels.
#include "events/eventscalendar.h"
#include "events/eventsviewmodel.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

using events::Event;

// New York is behind UTC all year, so a late evening here is already the next day in UTC. The
// tests use that gap to tell a store day from a UTC day.
const QTimeZone eventsStoreZone("America/New_York");
// A Tuesday two days after New York's clocks go forward on March 8, 2026, so times on this day are
// at UTC-4.
const QDate eventsDay(2026, 3, 10);

// Every wall-clock time in these tests is read in the store's zone, so results do not depend on
// the zone of the machine running them.
Instant at(QDate day, QTime time)
{
    return events::storeInstant(day, time, eventsStoreZone);
}

// Files the event under midnight of its start day. A test that needs an event begun earlier than
// the day it is listed under must move startTime back afterwards and leave day alone.
Event event(const QString &title, QDate day, QTime start, QDate endDay, QTime end, bool allDay = false)
{
    Event e;
    e.eventTitle = title;
    e.day = at(day, QTime(0, 0));
    e.startTime = at(day, start);
    e.endTime = at(endDay, end);
    e.allDay = allDay;
    return e;
}

// Keeps the list's order, so one comparison checks both which events are present and how they are
// sorted.
QStringList titles(const std::vector<Event> &list)
{
    QStringList out;
    for (const Event &e : list)
        out.append(e.eventTitle.value_or(QString()));
    return out;
}

// Two events 45 minutes apart straddle the store's midnight. In UTC both fall on March 11 (03:30
// and 04:15), so grouping by the UTC day would merge them into one entry.
TEST(EventsCalendar, GroupsByStoreDayNotByTheDevicesOrUtcDay)
{
    // 23:30 in the store is the next day in UTC: the event stays on the store's day.
    Event late = event(u"Late close"_s, eventsDay, QTime(23, 30), eventsDay, QTime(23, 45));
    late.day = at(eventsDay, QTime(0, 0));
    Event early = event(u"Early open"_s, eventsDay.addDays(1), QTime(0, 15), eventsDay.addDays(1), QTime(1, 0));
    // Only the title is set, so there is no day to file it under.
    Event unfiled;
    unfiled.eventTitle = u"No day"_s;
    const auto days = events::eventsByStoreDay({early, late, unfiled}, eventsStoreZone);
    // An assertion rather than an expectation, because the lookups below need both days to be
    // present.
    ASSERT_EQ(days.size(), 2U) << "an event without a day is left out";
    EXPECT_EQ(titles(days.at(eventsDay)), QStringList{u"Late close"_s});
    EXPECT_EQ(titles(days.at(eventsDay.addDays(1))), QStringList{u"Early open"_s});
    // The last second of a day still belongs to it, although in UTC it is 03:59:59 on March 11.
    EXPECT_EQ(events::storeDay(at(eventsDay, QTime(23, 59, 59)), eventsStoreZone), eventsDay);
}

// Each case gives its events out of order, so a list returned as it came in would fail.
TEST(EventsCalendar, OrdersADaysEvents)
{
    const QDate before = eventsDay.addDays(-1);
    struct Case {
        const char *name;
        std::vector<Event> given;
        QStringList expected;
    };
    const std::vector<Case> cases{
        {"all-day events first, by start, then the timed one",
            {event(u"Timed"_s, eventsDay, QTime(6, 0), eventsDay, QTime(7, 0)),
                event(u"Second all day"_s, eventsDay, QTime(1, 0), eventsDay, QTime(23, 59, 59), true),
                event(u"First all day"_s, eventsDay, QTime(0, 0), eventsDay, QTime(23, 59, 59), true)},
            {u"First all day"_s, u"Second all day"_s, u"Timed"_s}},
        {"two that began the day before go by their ends, equal ends by title",
            {[&] {
                 // The event is built on eventsDay and its start is then moved to the evening
                 // before, so it stays filed under eventsDay. The three starts are 20:00, 22:00
                 // and 23:00 and the ends 9:00, 9:00 and 3:00: sorting by start would give exactly
                 // the reverse of the expected order.
                 Event e = event(u"zeta"_s, eventsDay, QTime(0, 0), eventsDay, QTime(9, 0));
                 e.startTime = at(before, QTime(20, 0));
                 return e;
             }(),
                [&] {
                    Event e = event(u"Alpha"_s, eventsDay, QTime(0, 0), eventsDay, QTime(9, 0));
                    e.startTime = at(before, QTime(22, 0));
                    return e;
                }(),
                [&] {
                    Event e = event(u"Early end"_s, eventsDay, QTime(0, 0), eventsDay, QTime(3, 0));
                    e.startTime = at(before, QTime(23, 0));
                    return e;
                }()},
            {u"Early end"_s, u"Alpha"_s, u"zeta"_s}},
        {"equal starts by title, ignoring case",
            {event(u"Zebra"_s, eventsDay, QTime(9, 0), eventsDay, QTime(10, 0)),
                event(u"apple"_s, eventsDay, QTime(9, 0), eventsDay, QTime(11, 0)),
                event(u"Earlier"_s, eventsDay, QTime(8, 0), eventsDay, QTime(12, 0))},
            {u"Earlier"_s, u"apple"_s, u"Zebra"_s}},
    };
    for (const Case &c : cases) {
        const auto days = events::eventsByStoreDay(c.given, eventsStoreZone);
        // Stops the whole test when the events did not land on a single day, since the next line
        // reads the first group without looking it up by date.
        ASSERT_EQ(days.size(), 1U) << c.name;
        EXPECT_EQ(titles(days.begin()->second), c.expected) << c.name;
    }
}

// March 1, 2026 is a Sunday, so 35 days run from March 1 to April 4. The range includes March 8,
// which has only 23 hours in New York, so a day's index has to come from calendar dates and not
// from elapsed seconds.
TEST(EventsCalendar, MarksTheDaysOfAMonthGrid)
{
    const QDate first(2026, 3, 1);
    // Indexes 0 and 34 are the two edges of the grid, and -1 and 35 lie just outside it and must
    // leave no mark. Two events on index 9 still give one mark.
    const std::vector<Event> list{event(u"First day"_s, first, QTime(9, 0), first, QTime(10, 0)),
        event(u"Twice"_s, first.addDays(9), QTime(9, 0), first.addDays(9), QTime(10, 0)),
        event(u"Twice again"_s, first.addDays(9), QTime(11, 0), first.addDays(9), QTime(12, 0)),
        event(u"Last day"_s, first.addDays(34), QTime(23, 0), first.addDays(34), QTime(23, 30)),
        event(u"Before"_s, first.addDays(-1), QTime(9, 0), first.addDays(-1), QTime(10, 0)),
        event(u"After"_s, first.addDays(35), QTime(0, 30), first.addDays(35), QTime(1, 0))};
    const std::vector<bool> marks = events::eventMarks(list, first, 35, eventsStoreZone);
    ASSERT_EQ(marks.size(), 35U);
    for (int i = 0; i < 35; ++i)
        EXPECT_EQ(marks[std::size_t(i)], i == 0 || i == 9 || i == 34) << "day " << i;
    // A grid of no days gives an empty result even though the list has events.
    EXPECT_TRUE(events::eventMarks(list, first, 0, eventsStoreZone).empty());
}

TEST(EventsCalendar, MonthGridRunsWholeWeeksFromSunday)
{
    struct Case {
        QDate day;
        events::MonthGrid expected;
    };
    // The count is the days before the 1st plus the month's length, rounded up to whole weeks.
    // December 2026 has 2 + 31 = 33, so 35; August has 6 + 31 = 37, so 42. An invalid date gives a
    // default grid.
    const std::vector<Case> cases{
        {QDate(2026, 12, 18), {QDate(2026, 11, 29), 35}}, // starts on a Tuesday
        {QDate(2026, 2, 10), {QDate(2026, 2, 1), 28}}, // 28 days from a Sunday: four weeks
        {QDate(2026, 8, 31), {QDate(2026, 7, 26), 42}}, // a Saturday first with 31 days: six weeks
        {QDate(2027, 5, 1), {QDate(2027, 4, 25), 42}},
        {QDate(), {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(events::monthGrid(c.day), c.expected) << c.day.toString().toStdString();
        if (c.day.isValid()) {
            // Qt numbers weekdays from Monday as 1, so Saturday is 6. The last day is first plus
            // count - 1: November 29 plus 34 days is January 2, 2027.
            EXPECT_EQ(c.expected.first.addDays(c.expected.count - 1).dayOfWeek(), 6) << "ends on a Saturday";
        }
    }
}

TEST(EventsCalendar, AllDaySwitchMovesBothEndsToTheTimeOfDayNow)
{
    // The last case runs in UTC, so it builds its instants with storeInstant directly; at() is
    // tied to the store's zone.
    const QTimeZone utc = QTimeZone::utc();
    struct Case {
        const char *name;
        QTimeZone zone;
        events::EventTimes given;
        QTime now;
        events::EventTimes expected;
    };
    const QDate next = eventsDay.addDays(1);
    // In the second case 21:00 and 22:00 in the store are 01:00 and 02:00 UTC on March 11, so days
    // read in UTC would come out one day late. In the last case 23:30 plus an hour is 00:30, and
    // the end has to move to the next day or it would come before the start.
    const std::vector<Case> cases{
        {"each end keeps its day and takes the time of day, the end an hour later", eventsStoreZone,
            {at(eventsDay, QTime(14, 0)), at(next, QTime(9, 0))}, QTime(8, 0),
            {at(eventsDay, QTime(8, 0)), at(next, QTime(9, 0))}},
        {"the days are read in the store's zone, not in UTC", eventsStoreZone,
            {at(eventsDay, QTime(21, 0)), at(eventsDay, QTime(22, 0))}, QTime(8, 0),
            {at(eventsDay, QTime(8, 0)), at(eventsDay, QTime(9, 0))}},
        {"a whole day takes the time of day with its seconds", eventsStoreZone,
            {at(eventsDay, QTime(0, 0)), at(next, QTime(23, 59, 59))}, QTime(10, 20, 33),
            {at(eventsDay, QTime(10, 20, 33)), at(next, QTime(11, 20, 33))}},
        {"an hour past the time of day may fall on the next day", utc,
            {events::storeInstant(eventsDay, QTime(0, 0), utc),
                events::storeInstant(eventsDay, QTime(23, 59, 59), utc)},
            QTime(23, 30),
            {events::storeInstant(eventsDay, QTime(23, 30), utc), events::storeInstant(next, QTime(0, 30), utc)}},
    };
    for (const Case &c : cases) {
        // Time and zone are passed in, so the result does not depend on the clock when the test
        // runs.
        const events::EventTimes moved = events::allDayTimes(c.given, c.now, c.zone);
        EXPECT_DOUBLE_EQ(moved.start.secondsSince1970, c.expected.start.secondsSince1970) << c.name;
        EXPECT_DOUBLE_EQ(moved.end.secondsSince1970, c.expected.end.secondsSince1970) << c.name;
    }
    // A whole day ends at 23:59:59. An end at 23:59:00 falls 59 seconds short and does not count.
    EXPECT_TRUE(events::coversWholeDays(at(eventsDay, QTime(0, 0)), at(eventsDay, QTime(23, 59, 59)), eventsStoreZone));
    EXPECT_FALSE(events::coversWholeDays(at(eventsDay, QTime(0, 0)), at(eventsDay, QTime(23, 59)), eventsStoreZone));
}

// The headers and the detail write a day with its weekday in the locale's own order, the same day in any zone.
TEST(EventsCalendar, DayTextInTheLocalesOrder)
{
    // A Sunday. The expected texts differ in order and punctuation as well as in language, and an
    // invalid date gives an empty string.
    const QDate day(2026, 12, 27);
    EXPECT_EQ(events::eventDayText(day, QLocale(QLocale::English, QLocale::UnitedStates)), u"Sun, Dec 27"_s);
    EXPECT_EQ(events::eventDayText(day, QLocale(QLocale::German, QLocale::Germany)), u"So., 27. Dez."_s);
    EXPECT_EQ(events::eventDayText({}, QLocale(QLocale::English, QLocale::UnitedStates)), QString());
}

// The labels depend on which of the event's ends fall on the listed day, so the cases cover both
// ends, the start alone, the end alone and neither.
TEST(EventsCalendar, RowTimesOnTheDayListed)
{
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    const QDate before = eventsDay.addDays(-1);
    const QDate after = eventsDay.addDays(1);
    struct Case {
        const char *name;
        Event given;
        EventsRowTimes expected;
    };
    Event allDay = event(u"All day"_s, eventsDay, QTime(0, 0), eventsDay, QTime(23, 59, 59), true);
    Event within = event(u"Within"_s, eventsDay, QTime(9, 0), eventsDay, QTime(17, 30));
    Event continues = event(u"Continues"_s, eventsDay, QTime(22, 0), after, QTime(2, 0));
    Event ends = event(u"Ends"_s, eventsDay, QTime(0, 0), eventsDay, QTime(6, 0));
    ends.startTime = at(before, QTime(22, 0));
    // Runs from 22:00 the day before to 6:00 the day after. Its allDay flag is false, yet the row
    // reads ALL DAY because neither end falls on the listed day.
    Event spans = event(u"Spans"_s, eventsDay, QTime(0, 0), after, QTime(6, 0));
    spans.startTime = at(before, QTime(22, 0));
    const std::vector<Case> cases{
        {"all day", allDay, {u"ALL DAY"_s, {}}},
        {"within the day", within, {u"9:00\u202FAM"_s, u"5:30\u202FPM"_s}},
        {"continues after the day", continues, {u"10:00\u202FPM"_s, {}}},
        {"began earlier, ends this day", ends, {u"ENDS"_s, u"6:00\u202FAM"_s}},
        {"spans the whole day", spans, {u"ALL DAY"_s, {}}},
    };
    for (const Case &c : cases) {
        // Locale data differ in the space before the period.
        const auto plain = [](EventsRowTimes t) {
            // U+202F is a narrow no-break space. Both the result and the expected labels go
            // through this, so either kind of space passes.
            t.start.replace(u'\u202F', u' ');
            t.end.replace(u'\u202F', u' ');
            return t;
        };
        const EventsRowTimes got = plain(eventsRowTimes(c.given, eventsDay, eventsStoreZone, locale));
        EXPECT_EQ(got, plain(c.expected))
            << c.name << ": " << got.start.toStdString() << " / " << got.end.toStdString();
    }
    // The C locale's short time has seconds; a row's never does.
    EXPECT_EQ(eventsRowTimes(within, eventsDay, eventsStoreZone, QLocale::c()).start, u"09:00"_s);
}

} // namespace
} // namespace kv
