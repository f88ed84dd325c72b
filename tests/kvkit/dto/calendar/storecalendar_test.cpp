/*
 * Checks the date helpers that work in a store's time zone: calendars and formatters, day
 * boundaries, rounding, day and minute arithmetic, zone conversion, and the small time and weekday
 * types. Many tests first pin a device in another zone, often Berlin, so that a helper reading the
 * device zone by mistake gives a different answer. The pin has to be in place before the helpers
 * run, because unknown zone names fall back to the device and some helpers read its clock.
 * Expected instants are mostly written as wall clock times in a named zone.
 */
#include "kvkit/foundation/pinneddevice.h"

#include "dto/calendar/calendarops.h"
#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storedates.h"
#include "dto/calendar/storeformatters.h"
#include "dto/calendar/time.h"
#include "dto/calendar/weekday.h"
#include "dto/coding/json.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kv;
using kv::test::device;
using kv::test::show;
using kv::test::utc;
using kv::test::wall;

namespace {

const QString newYork = QStringLiteral("America/New_York");
const QString losAngeles = QStringLiteral("America/Los_Angeles");

// ---------------------------------------------------------------- calendars

TEST(StoreCalendar, CalendarsAndZones)
{
    ScopedDeviceEnvironment pinned(device("Europe/Berlin", "de_DE", 2));
    const Calendar store = clientCalendar(newYork);
    EXPECT_EQ(store.identifier().toStdString(), "gregorian");
    EXPECT_EQ(store.timeZone().identifier(), newYork);
    EXPECT_EQ(store.firstWeekday(), 1); // en_US_POSIX weeks start on Sunday
    EXPECT_EQ(store.minimumDaysInFirstWeek(), 1);
    // clientCalendar() quietly falls back to the device zone for an unknown name, while clientTZ()
    // below reports the same name as absent. Callers that must notice a bad name need the second
    // one.
    EXPECT_EQ(clientCalendar(QStringLiteral("Mars/Base")).timeZone().identifier().toStdString(), "Europe/Berlin");
    EXPECT_EQ(serverCalendar().timeZone().identifier().toStdString(), "America/Chicago");
    // The ISO calendar starts its weeks on Monday and takes the device zone, whereas the store
    // calendar starts on Sunday and takes the store zone. Mixing them up shifts both the week and
    // the day.
    EXPECT_EQ(iso8601Calendar().firstWeekday(), 2);
    EXPECT_EQ(iso8601Calendar().minimumDaysInFirstWeek(), 4);
    EXPECT_EQ(iso8601Calendar().timeZone().identifier().toStdString(), "Europe/Berlin");
    EXPECT_FALSE(clientTZ(QStringLiteral("Mars/Base")).has_value());
    EXPECT_FALSE(clientTZ(QString()).has_value());
    EXPECT_EQ(clientTZ(losAngeles)->identifier(), losAngeles);
    EXPECT_EQ(utcTZ()->secondsFromGMT(Instant{0}), 0);
}

TEST(StoreCalendar, DeviceInEuropeStoreInAmerica)
{
    ScopedDeviceEnvironment pinned(device("Europe/Berlin", "de_DE", 2));
    // 03:30 UTC on 10 March is 22:30 on the 9th in New York and 04:30 on the 10th in Berlin, so
    // the store day and the device day differ.
    const Instant t = utc(2024, 3, 10, 3, 30);
    EXPECT_EQ(dateClientTz(newYork).string(t).toStdString(), "2024-03-09");
    EXPECT_EQ(midnight(t, newYork), utc(2024, 3, 9, 5, 0));
    // The end of a day is its last whole second, not the midnight that follows.
    EXPECT_EQ(endOfDay(t, newYork), wall("America/New_York", 2024, 3, 9, 23, 59, 59));
    // An unknown name computes in the device zone, without error.
    EXPECT_EQ(dateClientTz(QStringLiteral("Mars/Base")).string(t).toStdString(), "2024-03-10");
    EXPECT_EQ(midnight(t, QStringLiteral("Mars/Base")), wall("Europe/Berlin", 2024, 3, 10));
}

TEST(StoreCalendar, MidnightOfADayWithoutMidnight)
{
    ScopedDeviceEnvironment pinned(device("America/New_York", "en_US"));
    const QString saoPaulo = QStringLiteral("America/Sao_Paulo");
    // In São Paulo the clocks jumped from 00:00 to 01:00 on 4 November 2018, so the day's first
    // moment is 01:00. The end must still be 23:59:59; adding a full day's length to the start
    // would run into 5 November.
    EXPECT_EQ(
        midnight(wall("America/Sao_Paulo", 2018, 11, 4, 15), saoPaulo), wall("America/Sao_Paulo", 2018, 11, 4, 1, 0));
    EXPECT_EQ(endOfDay(wall("America/Sao_Paulo", 2018, 11, 4, 15), saoPaulo),
        wall("America/Sao_Paulo", 2018, 11, 4, 23, 59, 59));
}

TEST(StoreCalendar, CurrentInstantsAtTheStore)
{
    // 14:37:12 in Los Angeles is already the next day in Berlin.
    ScopedDeviceEnvironment pinned(
        device("Europe/Berlin", "de_DE", 2, wall("America/Los_Angeles", 2024, 3, 7, 18, 37, 12)));
    // The pinned moment is 18:37:12 on 7 March at the store and 03:37:12 on 8 March in Berlin.
    // todayAtClient() cuts it to the hour, todayExactAtClient() to the minute, and today() to the
    // start of the store's day. The unknown zone at the end gives the 8th, the device's day.
    EXPECT_EQ(todayAtClient(losAngeles), wall("America/Los_Angeles", 2024, 3, 7, 18, 0));
    EXPECT_EQ(todayExactAtClient(losAngeles), wall("America/Los_Angeles", 2024, 3, 7, 18, 37));
    EXPECT_EQ(today(losAngeles), wall("America/Los_Angeles", 2024, 3, 7));
    EXPECT_EQ(midnight(losAngeles), wall("America/Los_Angeles", 2024, 3, 7));
    EXPECT_EQ(today(QStringLiteral("Mars/Base")), wall("Europe/Berlin", 2024, 3, 8));
}

struct AllDayCase {
    const char *name;
    Instant start;
    Instant end;
    bool allDay;
};

class StoreAllDay : public testing::TestWithParam<AllDayCase> {};

// The start must be exactly midnight at the store, and the end must be no earlier than 23:59:59 of
// that day; a later end, even days later, still counts. Elapsed time is not the measure: 10 March
// has only 23 hours and qualifies. Midnight in Berlin is 18:00 of the previous day in New York, so
// it does not.
TEST_P(StoreAllDay, StartsAtMidnightAndLastsTheDay)
{
    ScopedDeviceEnvironment pinned(device("Europe/Berlin", "de_DE", 2));
    EXPECT_EQ(isAllDayLong(GetParam().start, GetParam().end, newYork), GetParam().allDay);
}

INSTANTIATE_TEST_SUITE_P(All, StoreAllDay,
    testing::Values(AllDayCase{"whole_day", wall("America/New_York", 2024, 3, 7),
                        wall("America/New_York", 2024, 3, 7, 23, 59, 59), true},
        AllDayCase{"one_second_late", wall("America/New_York", 2024, 3, 7, 0, 0, 1),
            wall("America/New_York", 2024, 3, 7, 23, 59, 59), false},
        AllDayCase{"ends_early", wall("America/New_York", 2024, 3, 7), wall("America/New_York", 2024, 3, 7, 23, 59, 58),
            false},
        AllDayCase{"spans_days", wall("America/New_York", 2024, 3, 7), wall("America/New_York", 2024, 3, 9, 12), true},
        AllDayCase{"short_spring_day", wall("America/New_York", 2024, 3, 10),
            wall("America/New_York", 2024, 3, 10, 23, 59, 59), true},
        AllDayCase{"device_midnight_is_not_store_midnight", wall("Europe/Berlin", 2024, 3, 7),
            wall("America/New_York", 2024, 3, 7, 23, 59, 59), false}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(StoreCalendar, DateInRangeCountsWholeStoreDaysBothEndsIncluded)
{
    // Now: Friday 8 March 2024, 23:30 in New York; the window crosses the spring change on Sunday.
    ScopedDeviceEnvironment pinned(device("Europe/Berlin", "de_DE", 2, wall("America/New_York", 2024, 3, 8, 23, 30)));
    // Offsets count whole store days from today, so midnight on the 8th is in range although it
    // lies before the current time of 23:30.
    EXPECT_TRUE(isDateInRange(wall("America/New_York", 2024, 3, 8, 0, 0), 0, 6, newYork));
    EXPECT_TRUE(isDateInRange(wall("America/New_York", 2024, 3, 14, 23, 59), 0, 6, newYork));
    // Adding six times 24 hours to the current time would reach 00:30 on the 15th, because of the
    // hour skipped on Sunday, and would let this date in. Counting calendar days keeps it out.
    EXPECT_FALSE(isDateInRange(wall("America/New_York", 2024, 3, 15, 0, 0), 0, 6, newYork));
    EXPECT_FALSE(isDateInRange(wall("America/New_York", 2024, 3, 7, 23, 59), 0, 6, newYork));
    EXPECT_TRUE(isDateInRange(wall("America/New_York", 2024, 3, 14, 12), std::pair{0, 6}, newYork));
    // Offsets 0 and 0 mean today alone, not an empty range.
    EXPECT_TRUE(isDateInRange(wall("America/New_York", 2024, 3, 8, 12), 0, 0, newYork));
    EXPECT_FALSE(isDateInRange(wall("America/New_York", 2024, 3, 9, 12), 0, 0, newYork));
}

// ---------------------------------------------------------------- instant operations

struct RoundCase {
    const char *name;
    CalendarComponent on;
    int multiple;
    Instant date;
    Instant expected;
};

// The month is fixed to March 2024; the first argument is the day, which keeps the tables short.
Instant ny(int d, int h, int mi, int s = 0)
{
    return wall("America/New_York", 2024, 3, d, h, mi, s);
}

class StoreRounding : public testing::TestWithParam<RoundCase> {};

TEST_P(StoreRounding, RoundsInTheStoreZone)
{
    const auto &c = GetParam();
    // A device half an hour off the store's hours must not move the result.
    ScopedDeviceEnvironment pinned(device("Asia/Kolkata", "en_IN"));
    // Kolkata is five and a half hours ahead of UTC. Cutting 10:40 in New York to the hour there
    // would turn 21:10 into 21:00, which is 10:30 at the store instead of 10:00.
    const Instant got = rounded(c.date, c.on, c.multiple, newYork);
    EXPECT_EQ(got, c.expected) << show(got, "America/New_York");
}

// Minutes are divided by the multiple, rounded with ties to even, and multiplied back. 10:23 by 15
// is 1.53, so 2 and 10:30; 10:25 by 10 is 2.5, so 2 and 10:20. Seconds are dropped first: 10:22:40
// counts as 22 minutes and goes down, though with its seconds it would go up. 53 minutes give 60
// and so the next hour. A multiple of 0 gives the top of the hour. Hour, day and month cut down
// and never round up: 10:40 becomes 10:00.
INSTANTIATE_TEST_SUITE_P(All, StoreRounding,
    testing::Values(
        RoundCase{"quarter_down_clears_seconds", CalendarComponent::minute, 15, ny(7, 10, 22, 40), ny(7, 10, 15)},
        RoundCase{"quarter_up", CalendarComponent::minute, 15, ny(7, 10, 23), ny(7, 10, 30)},
        RoundCase{"quarter_into_next_hour", CalendarComponent::minute, 15, ny(7, 10, 53), ny(7, 11, 0)},
        RoundCase{"tie_rounds_to_even_down", CalendarComponent::minute, 10, ny(7, 10, 5), ny(7, 10, 0)},
        RoundCase{"tie_rounds_to_even_up", CalendarComponent::minute, 10, ny(7, 10, 15), ny(7, 10, 20)},
        RoundCase{"tie_25_to_20", CalendarComponent::minute, 10, ny(7, 10, 25), ny(7, 10, 20)},
        RoundCase{"half_hour_one_and_a_half", CalendarComponent::minute, 30, ny(7, 10, 45), ny(7, 11, 0)},
        RoundCase{"half_hour_one_half", CalendarComponent::minute, 30, ny(7, 10, 15), ny(7, 10, 0)},
        RoundCase{"multiple_zero_top_of_hour", CalendarComponent::minute, 0, ny(7, 10, 47, 31), ny(7, 10, 0)},
        RoundCase{"hour_clears_minutes_at_store", CalendarComponent::hour, 1, ny(7, 10, 40), ny(7, 10, 0)},
        RoundCase{"day_gives_store_midnight", CalendarComponent::day, 1, ny(7, 10, 40), ny(7, 0, 0)},
        RoundCase{"month_gives_first_of_month", CalendarComponent::month, 1, ny(7, 10, 40),
            wall("America/New_York", 2024, 3, 1)}),
    [](const auto &i) { return std::string(i.param.name); });

// A component that rounding does not support throws instead of returning the date unchanged.
TEST(StoreCalendar, RoundingOnAnotherComponentIsAProgrammingError)
{
    EXPECT_THROW((void)rounded(Instant{0}, CalendarComponent::weekday, 1, newYork), std::invalid_argument);
}

TEST(StoreCalendar, DayNumberOfWeekIsTheStoresDay)
{
    ScopedDeviceEnvironment pinned(device("Europe/Berlin", "de_DE", 2));
    // Monday 20:00 in Los Angeles is Tuesday morning in Berlin; Sunday 22:00 is Monday there.
    EXPECT_EQ(clientDayNumberOfWeek(wall("America/Los_Angeles", 2024, 3, 4, 20), losAngeles), 1);
    // The number runs from 1 for Monday to 7 for Sunday, unlike the store calendar's own count,
    // where the week starts on Sunday as 1.
    EXPECT_EQ(clientDayNumberOfWeek(wall("America/Los_Angeles", 2024, 3, 10, 22), losAngeles), 7);
    EXPECT_EQ(clientDayNumberOfWeek(wall("America/Los_Angeles", 2024, 3, 6, 12), losAngeles), 3);
}

TEST(StoreCalendar, StartOfIsoWeek)
{
    ScopedDeviceEnvironment pinned(device("Europe/Berlin", "de_DE", 2));
    // Late on Sunday the 10th still belongs to the week of Monday the 4th, even though the store
    // calendar starts its weeks on Sunday.
    EXPECT_EQ(startOfWeek(wall("America/New_York", 2024, 3, 10, 22), newYork), wall("America/New_York", 2024, 3, 4));
    EXPECT_EQ(startOfWeek(wall("America/New_York", 2024, 3, 11, 0, 5), newYork), wall("America/New_York", 2024, 3, 11));
    // Across a year end: the ISO week of 31 December 2024 starts on Monday 30 December,
    // and that of Sunday 3 January 2021 on Monday 28 December 2020.
    EXPECT_EQ(startOfWeek(wall("America/New_York", 2024, 12, 31, 9), newYork), wall("America/New_York", 2024, 12, 30));
    EXPECT_EQ(startOfWeek(wall("America/New_York", 2021, 1, 3, 9), newYork), wall("America/New_York", 2020, 12, 28));
    // An unknown zone gives no value here, while midnight() with the same name falls back to the
    // device zone.
    EXPECT_EQ(startOfWeek(Instant{0}, QStringLiteral("Mars/Base")), std::nullopt);
}

TEST(StoreCalendar, DayAndMinuteArithmeticInTheStoreZone)
{
    ScopedDeviceEnvironment pinned(device("Europe/Berlin", "de_DE", 2));
    const Instant saturday = wall("America/New_York", 2024, 3, 9, 10, 0);
    const Instant sunday = *addDays(saturday, newYork, 1);
    EXPECT_EQ(sunday, wall("America/New_York", 2024, 3, 10, 10, 0));
    // Adding a day keeps the wall clock at 10:00, so only 23 hours pass over the spring change.
    EXPECT_DOUBLE_EQ(sunday.secondsSince(saturday), 23 * 3600.0);
    EXPECT_EQ(
        addDays(wall("America/New_York", 2024, 11, 3, 10), newYork, -1), wall("America/New_York", 2024, 11, 2, 10));
    // Minutes count as elapsed time: 45 minutes after 01:30 would read 02:15, which does not exist
    // that night, so the clock shows 03:15.
    EXPECT_EQ(addMinutes(wall("America/New_York", 2024, 3, 10, 1, 30), newYork, 45),
        wall("America/New_York", 2024, 3, 10, 3, 15));
    // Overnight shift end: 22:00 plus 8 hours of minutes.
    EXPECT_EQ(
        addMinutes(wall("America/New_York", 2024, 3, 7, 22), newYork, 480), wall("America/New_York", 2024, 3, 8, 6));
}

TEST(StoreCalendar, GetDaysKeepsTheTimeOfDay)
{
    ScopedDeviceEnvironment pinned(device("America/New_York", "en_US"));
    const auto days
        = getDays(wall("America/New_York", 2024, 3, 11, 10), newYork, wall("America/New_York", 2024, 3, 13, 9));
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0], wall("America/New_York", 2024, 3, 11, 10));
    // The end is at 09:00 on the 13th, yet the entry for that day is at 10:00, after the end. The
    // end only decides which calendar day is the last.
    EXPECT_EQ(days[2], wall("America/New_York", 2024, 3, 13, 10));
    const auto acrossChange
        = getDays(wall("America/New_York", 2024, 3, 9, 10), newYork, wall("America/New_York", 2024, 3, 10, 10));
    ASSERT_EQ(acrossChange.size(), 2u);
    EXPECT_EQ(acrossChange[1], wall("America/New_York", 2024, 3, 10, 10));
    // A start on a later day than the end gives an empty list, not an error.
    EXPECT_TRUE(
        getDays(wall("America/New_York", 2024, 3, 15, 10), newYork, wall("America/New_York", 2024, 3, 13, 9)).empty());
}

TEST(StoreCalendar, ConvertKeepsTheWallClockWithTheOffsetsAtTheInstant)
{
    // "Now" is in winter; the converted instant is in summer, when New York is three hours
    // ahead of Phoenix instead of two.
    ScopedDeviceEnvironment pinned(device("America/New_York", "en_US", 0, utc(2024, 1, 15, 12)));
    const auto nyZone = *TimeZone::named(newYork);
    const auto phoenix = *TimeZone::named(QStringLiteral("America/Phoenix"));
    // New York is three hours ahead of Phoenix on 1 July but two in January. Using the offsets of
    // the pinned winter moment would put the result an hour off.
    EXPECT_EQ(convert(wall("America/New_York", 2024, 7, 1, 9, 30, 15), nyZone, phoenix),
        wall("America/Phoenix", 2024, 7, 1, 9, 30, 15));
    EXPECT_EQ(convert(wall("America/Phoenix", 2024, 1, 20, 9, 30), phoenix, nyZone),
        wall("America/New_York", 2024, 1, 20, 9, 30));
    // Equal zones must return the very same instant, including the fraction of a second.
    EXPECT_EQ(convert(Instant{1000.25}, nyZone, nyZone), Instant{1000.25});
    EXPECT_EQ(convert(wall("America/New_York", 2024, 3, 7, 21, 5), dayNameFormatter(newYork)).toStdString(), "Thu");
}

TEST(StoreCalendar, MillisecondsSince1970)
{
    // Despite the function's name, the argument is in milliseconds: 1500 becomes 1.5 seconds.
    // Negative values give instants before 1970.
    EXPECT_EQ(fromNanosecsToDate1970(1500.0), Instant{1.5});
    EXPECT_EQ(fromNanosecsToDate1970(-250.0), Instant{-0.25});
}

// ---------------------------------------------------------------- calendar operations

TEST(StoreCalendar, NearestFullHourKeepsSeconds)
{
    const Calendar cal = clientCalendar(newYork);
    // Only the minutes decide, with 30 rounding up, and the seconds are carried over: 10:29:45
    // becomes 10:00:45. The result is therefore a full hour only when the input has no seconds.
    EXPECT_EQ(nearestFullHour(cal, ny(7, 10, 29, 45)), ny(7, 10, 0, 45));
    EXPECT_EQ(nearestFullHour(cal, ny(7, 10, 30, 10)), ny(7, 11, 0, 10));
    EXPECT_EQ(nearestFullHour(cal, ny(7, 23, 45)), ny(8, 0, 0));
}

TEST(StoreCalendar, GenerateReachesTheFirstStepAtOrAfterUntil)
{
    const Calendar cal = clientCalendar(newYork);
    // The list starts with the first date and ends with the first step that reaches or passes the
    // limit. From 9:00 to 10:10 by 30 minutes this adds 10:30, so callers may get a last element
    // beyond the limit.
    EXPECT_EQ(generate(cal, ny(7, 9, 0), ny(7, 10, 0), CalendarComponent::minute, 30),
        (std::vector<Instant>{ny(7, 9, 0), ny(7, 9, 30), ny(7, 10, 0)}));
    EXPECT_EQ(generate(ny(7, 9, 0), ny(7, 10, 10), cal, CalendarComponent::minute, 30),
        (std::vector<Instant>{ny(7, 9, 0), ny(7, 9, 30), ny(7, 10, 0), ny(7, 10, 30)}));
    EXPECT_TRUE(generate(cal, ny(7, 9, 0), ny(7, 9, 0), CalendarComponent::minute, 30).empty());
    // A step of zero or less could never reach the limit, so the answer is an empty list and not
    // an endless loop.
    EXPECT_TRUE(generate(cal, ny(7, 9, 0), ny(7, 10, 0), CalendarComponent::minute, 0).empty());
    EXPECT_TRUE(generate(cal, ny(7, 9, 0), ny(7, 10, 0), CalendarComponent::minute, -15).empty());
    // Overnight by hours.
    EXPECT_EQ(generate(cal, ny(7, 22, 0), ny(8, 1, 0), CalendarComponent::hour, 1).size(), 4u);
}

TEST(StoreCalendar, SameDayAndSameWeekdayInTheGivenCalendar)
{
    const Calendar store = clientCalendar(losAngeles);
    const Calendar berlin
        = Calendar::gregorian(QStringLiteral("de_DE"), *TimeZone::named(QStringLiteral("Europe/Berlin")));
    const Instant evening = wall("America/Los_Angeles", 2024, 3, 4, 20);
    const Instant morning = wall("America/Los_Angeles", 2024, 3, 4, 6);
    EXPECT_TRUE(isSameDay(evening, morning, store));
    // 20:00 in Los Angeles is 05:00 on 5 March in Berlin, while the morning instant is still 4
    // March there. The same pair is one day or two depending on the calendar.
    EXPECT_FALSE(isSameDay(evening, morning, berlin));
    EXPECT_TRUE(isSameDayOfWeek(morning, wall("America/Los_Angeles", 2024, 3, 11, 23), store));
    // The evening instant is a Tuesday in Berlin and the other one a Monday, though both are
    // Mondays at the store.
    EXPECT_FALSE(isSameDayOfWeek(evening, wall("America/Los_Angeles", 2024, 3, 11, 6), berlin));
}

// ---------------------------------------------------------------- small types

TEST(StoreCalendar, TimeComparesSecondsFixedAtConstruction)
{
    Time a(9, 30);
    const Time b(10, 0);
    EXPECT_LT(a, b);
    // Changing the field does not change the stored second count: a stays at 34200 seconds, which
    // is 9:30, and still sorts before 10:00. To get a different time for comparison, construct a
    // new one.
    a.hour = 11;
    EXPECT_LT(a, b);
    EXPECT_EQ(a.secondsSinceBeginningOfDay(), 34200);
    // Hours and minutes are neither checked nor wrapped: 25 × 3600 + 70 × 60 is 94200, more than a
    // day. For the same reason 8:90 equals 9:30, as both come to 34200.
    EXPECT_EQ(Time(25, 70).secondsSinceBeginningOfDay(), 94200);
    EXPECT_EQ(Time(9, 30), Time(8, 90));
    const Time fromInstant(wall("America/New_York", 2024, 3, 7, 21, 5), clientCalendar(newYork));
    EXPECT_EQ(fromInstant.hour, 21);
    EXPECT_EQ(fromInstant.minute, 5);
    // The calendar passed in decides the hour: 21:05 in New York is 18:05 in Los Angeles.
    EXPECT_EQ(time(wall("America/New_York", 2024, 3, 7, 21, 5), clientCalendar(losAngeles)).hour, 18);
}

TEST(StoreCalendar, WeekDayRawValuesNamesAndJson)
{
    EXPECT_FALSE(weekDay(0).has_value());
    EXPECT_FALSE(weekDay(8).has_value());
    EXPECT_EQ(weekDay(7), WeekDay::sun);
    EXPECT_EQ(rawValue(WeekDay::sun), 7);
    // The WeekDay{} argument only selects the overload by its type; its value 0 is not a valid
    // weekday.
    EXPECT_EQ(allCases(WeekDay{}).size(), 7u);
    EXPECT_EQ(allCases(WeekDay{}).front(), WeekDay::mon);
    EXPECT_EQ(dayName(WeekDay::thur).toStdString(), "Thu");
    EXPECT_EQ(json::decode<std::vector<WeekDay>>("[1,4,7]"),
        (std::vector<WeekDay>{WeekDay::mon, WeekDay::thur, WeekDay::sun}));
    // Numbers outside 1 to 7, text and fractions must all raise a decoding error, so no list ever
    // holds an invalid weekday.
    for (const char *bad : {"[0]", "[8]", "[-1]", "[\"1\"]", "[1.5]"})
        EXPECT_THROW(json::decode<std::vector<WeekDay>>(QByteArrayView(bad)), json::DecodingError) << bad;
}

} // namespace
