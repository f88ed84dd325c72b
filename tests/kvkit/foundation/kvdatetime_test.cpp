/*
 * Checks the date strings, parsers and calendar arithmetic of `KVDateTime` and its `kv...` free
 * functions against instants built with `wall` and `utc`. Tests that depend on the device pin its
 * zone, locale, first weekday and, where it matters, the current time; the pin has to exist before
 * the call under test and last until its result is taken. Tables of cases feed the parameterized
 * suites, and single tests cover comparisons, arithmetic and moves between the device's clock and
 * a store's. Many expected values sit at clock changes, month ends and day borders, where elapsed
 * time and wall time disagree.
 */
#include "kvkit/foundation/pinneddevice.h"

#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "foundation/kvdatetime.h"
#include "foundation/timezone.h"

#include <gtest/gtest.h>

using namespace kv;
using kv::test::device;
using kv::test::show;
using kv::test::utc;
using kv::test::wall;

namespace {

// ---------------------------------------------------------------- formatting

struct FormatCase {
    // Becomes part of the test's name through the lambda that closes the suite, so it must be
    // unique within the suite and hold just letters, digits and underscores.
    const char *name;
    DeviceEnvironment env;
    // An absolute instant, so the same value can read as different days: 2024-03-08 02:05 UTC is
    // 21:05 on 7 March in New York and 03:05 on 8 March in Berlin.
    Instant date;
    const char *dateString;
    const char *timeString;
};

class KVDateTimeFormatting : public testing::TestWithParam<FormatCase> {};

TEST_P(KVDateTimeFormatting, DeviceZoneAndLocale)
{
    const auto &c = GetParam();
    // Has to outlive the calls below, since the functions take neither a zone nor a locale and
    // read both from the device in force.
    ScopedDeviceEnvironment pinned(c.env);
    // The strings keep their month/day/year order and lower-case am/pm on the German device too;
    // the device's zone moves the text, its locale does not.
    EXPECT_EQ(KVDateTime::dateStringFromDate(c.date).toStdString(), c.dateString);
    EXPECT_EQ(KVDateTime::timeStringFromDate(c.date).toStdString(), c.timeString);
    EXPECT_EQ(kvDateString(c.date), KVDateTime::dateStringFromDate(c.date));
    EXPECT_EQ(kvTimeString(c.date), KVDateTime::timeStringFromDate(c.date));
}

INSTANTIATE_TEST_SUITE_P(All, KVDateTimeFormatting,
    testing::Values(FormatCase{"new_york_evening", device("America/New_York", "en_US"), utc(2024, 3, 8, 2, 5),
                        "3/7/2024", "9:05pm"},
        FormatCase{
            "berlin_next_morning", device("Europe/Berlin", "de_DE", 2), utc(2024, 3, 8, 2, 5), "3/8/2024", "3:05am"},
        FormatCase{
            "new_york_noon", device("America/New_York", "en_US"), utc(2024, 7, 1, 16, 0), "7/1/2024", "12:00pm"}),
    [](const auto &i) { return std::string(i.param.name); });

// Day names go by calendar days, not by 24-hour spans. With now at 18:00 on 7 March, 00:30 on the
// 6th is 41.5 hours back and still "Yesterday", and 23:59 on the 8th is almost 30 hours ahead and
// still "Tomorrow".
TEST(KVDateTime, DateTimeStringNamesTodayAndYesterday)
{
    const Instant now = wall("America/New_York", 2024, 3, 7, 18, 0);
    ScopedDeviceEnvironment pinned(device("America/New_York", "en_US", 0, now));
    EXPECT_EQ(KVDateTime::dateTimeStringFromDate(wall("America/New_York", 2024, 3, 7, 21, 5)).toStdString(),
        "Today, 9:05 PM");
    EXPECT_EQ(KVDateTime::dateTimeStringFromDate(wall("America/New_York", 2024, 3, 6, 0, 30)).toStdString(),
        "Yesterday, 12:30 AM");
    EXPECT_EQ(KVDateTime::dateTimeStringFromDate(wall("America/New_York", 2024, 3, 8, 23, 59)).toStdString(),
        "Tomorrow, 11:59 PM");
    // Other days use the locale's short styles; ICU's narrow space before AM/PM is shown as a plain space.
    EXPECT_EQ(KVDateTime::dateTimeStringFromDate(wall("America/New_York", 2024, 3, 1, 9, 5)).toStdString(),
        "3/1/24, 9:05 AM");
    EXPECT_EQ(kvDateTimeString(wall("America/New_York", 2024, 3, 1, 9, 5)).toStdString(), "3/1/24, 9:05 AM");
}

TEST(KVDateTime, DateTimeStringFollowsDeviceLanguageAndZone)
{
    // 23:30 in New York is already tomorrow in Berlin.
    const Instant now = wall("Europe/Berlin", 2024, 3, 7, 10, 0);
    // New York's 23:30 is 04:30 UTC and 05:30 on 8 March in Berlin, while the pinned now is 7
    // March there. Both the word and the 24-hour time come from the device's locale.
    ScopedDeviceEnvironment pinned(device("Europe/Berlin", "de_DE", 2, now));
    EXPECT_EQ(KVDateTime::dateTimeStringFromDate(wall("America/New_York", 2024, 3, 7, 23, 30)).toStdString(),
        "Morgen, 05:30");
}

TEST(KVDateTime, RelativeDateUsesTheGivenFormattersZone)
{
    const Instant now = wall("America/New_York", 2024, 3, 7, 22, 0); // already 8 March in Berlin
    ScopedDeviceEnvironment pinned(device("America/New_York", "en_US", 0, now));
    DateFormatOptions berlin;
    // Just the zone is set, so the locale falls back to the device's en_US, which gives "Mar"
    // below.
    berlin.timeZone = TimeZone::named(QStringLiteral("Europe/Berlin"));
    const DateFormatter fmt = DateFormatter::withPattern(QStringLiteral("MMM d"), berlin);
    // The formatter's zone decides which day is today. Now is 04:00 on 8 March in Berlin, so noon
    // of 7 March there is "Yesterday", although the New York device still has 7 March.
    EXPECT_EQ(KVDateTime::relativeDateForDate(now, fmt).toStdString(), "Today");
    EXPECT_EQ(
        KVDateTime::relativeDateForDate(wall("Europe/Berlin", 2024, 3, 7, 12, 0), fmt).toStdString(), "Yesterday");
    // Four days ahead has no relative name, so the text comes from the formatter's own pattern.
    EXPECT_EQ(KVDateTime::relativeDateForDate(wall("Europe/Berlin", 2024, 3, 12, 12, 0), fmt).toStdString(), "Mar 12");
}

// ---------------------------------------------------------------- parsing

enum class Parser { dateTime, dateTimeInZone, server, hyphen, serverHyphen, dateOnly };

// One call to a parser: `run` picks the function from `parser`, and arguments that function does
// not take stay empty strings.
struct ParseCase {
    const char *name;
    Parser parser;
    const char *date;
    const char *time;
    const char *zone; // zone argument, when the parser takes one
    // No value means that the parser must refuse the text.
    std::optional<Instant> expected;
};

std::optional<Instant> run(const ParseCase &c)
{
    const QString date = QString::fromUtf8(c.date);
    const QString time = QString::fromUtf8(c.time);
    const QString zone = QString::fromUtf8(c.zone);
    switch (c.parser) {
    case Parser::dateTime:
        return KVDateTime::dateFromDateString(date, time);
    case Parser::dateTimeInZone:
        // The zone is dereferenced without a check, so a case for this parser must name a known
        // zone. The server parsers below take the name itself, which lets a case hand them an
        // unknown one.
        return KVDateTime::dateFromDateString(date, time, *TimeZone::named(zone));
    case Parser::server:
        return KVDateTime::serverDateFromDateString(date, time, zone);
    case Parser::hyphen:
        return KVDateTime::hyphenFromatDateFromDateString(date, time);
    case Parser::serverHyphen:
        return KVDateTime::serverHyphenFromatDateFromDateString(date, time, zone);
    case Parser::dateOnly:
        return KVDateTime::dateFromDateString(date);
    }
    // Reached for no listed `Parser` value. The switch has no default label, so a compiler that
    // checks enum switches can point out a new value without a case.
    return std::nullopt;
}

class KVDateTimeParsing : public testing::TestWithParam<ParseCase> {};

TEST_P(KVDateTimeParsing, InNewYorkDevice)
{
    const auto &c = GetParam();
    ScopedDeviceEnvironment pinned(device("America/New_York", "en_US"));
    const auto got = run(c);
    // Presence is compared first, and a mismatch ends the test here. Once `got` holds a date,
    // `c.expected` holds one too, and both can be dereferenced below.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << (got ? show(*got, "UTC") : "no date");
    if (got) {
        EXPECT_EQ(*got, *c.expected) << show(*got, "UTC") << " vs " << show(*c.expected, "UTC");
    }
}

// Refusals cover stray spaces, cut or trailing text, days that do not exist and hours outside the
// pattern's clock; 24:00 is refused and does not roll into the next day. In New York's spring gap
// 02:30 becomes 03:00, the first valid time, not 03:30. In autumn 01:30 comes twice, at 05:30 and
// 06:30 UTC, and the first is taken. A server zone that is unknown leaves the device's zone in
// force, so "Mars/Base" gives New York time.
INSTANTIATE_TEST_SUITE_P(All, KVDateTimeParsing,
    testing::Values(ParseCase{"date_only_is_device_midnight", Parser::dateOnly, "03/07/2024", "", "",
                        wall("America/New_York", 2024, 3, 7)},
        ParseCase{"date_only_refuses_iso", Parser::dateOnly, "2024-03-07", "", "", std::nullopt},
        ParseCase{"pm", Parser::dateTime, "03/07/2024", "09:05PM", "", wall("America/New_York", 2024, 3, 7, 21, 5)},
        ParseCase{"lower_case_period", Parser::dateTime, "03/07/2024", "09:05pm", "",
            wall("America/New_York", 2024, 3, 7, 21, 5)},
        ParseCase{"space_before_period", Parser::dateTime, "03/07/2024", "09:05 PM", "", std::nullopt},
        ParseCase{"two_spaces", Parser::dateTime, "03/07/2024 ", "09:05PM", "", std::nullopt},
        ParseCase{"leading_space", Parser::dateTime, " 03/07/2024", "09:05PM", "", std::nullopt},
        ParseCase{"trailing_text", Parser::dateTime, "03/07/2024", "09:05PMx", "", std::nullopt},
        ParseCase{"partial_period", Parser::dateTime, "03/07/2024", "09:05P", "", std::nullopt},
        ParseCase{"february_30th", Parser::dateTime, "02/30/2024", "09:05PM", "", std::nullopt},
        ParseCase{"hour_13_on_12_hour_clock", Parser::dateTime, "03/07/2024", "13:05PM", "", std::nullopt},
        ParseCase{"empty", Parser::dateTime, "", "", "", std::nullopt},
        ParseCase{"spring_gap_moves_to_next_valid_time", Parser::dateTime, "03/10/2024", "02:30AM", "",
            wall("America/New_York", 2024, 3, 10, 3, 0)},
        ParseCase{"autumn_repeat_takes_first", Parser::dateTime, "11/03/2024", "01:30AM", "", utc(2024, 11, 3, 5, 30)},
        ParseCase{"given_zone", Parser::dateTimeInZone, "03/07/2024", "09:05PM", "Europe/Berlin",
            wall("Europe/Berlin", 2024, 3, 7, 21, 5)},
        ParseCase{"server_chicago", Parser::server, "03/07/2024", "09:05PM", "America/Chicago",
            wall("America/Chicago", 2024, 3, 7, 21, 5)},
        ParseCase{"server_unknown_zone_keeps_device_zone", Parser::server, "03/07/2024", "09:05PM", "Mars/Base",
            wall("America/New_York", 2024, 3, 7, 21, 5)},
        ParseCase{"hyphen", Parser::hyphen, "2024-03-07", "21:05", "", wall("America/New_York", 2024, 3, 7, 21, 5)},
        ParseCase{"hyphen_refuses_12_hour_text", Parser::hyphen, "2024-03-07", "9:05PM", "", std::nullopt},
        ParseCase{"hyphen_24_00", Parser::hyphen, "2024-03-07", "24:00", "", std::nullopt},
        ParseCase{"server_hyphen_la", Parser::serverHyphen, "2024-03-07", "21:05", "America/Los_Angeles",
            wall("America/Los_Angeles", 2024, 3, 7, 21, 5)},
        // The Brazilian zone skipped midnight in 2018; the day still parses, at its first hour.
        ParseCase{"skipped_midnight_day", Parser::serverHyphen, "2018-11-04", "00:00", "America/Sao_Paulo",
            wall("America/Sao_Paulo", 2018, 11, 4, 1, 0)}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(KVDateTime, ParsingInDeviceLocaleUsesItsDayPeriods)
{
    // A German device shows whether parsing leans on the device's language: 09:05PM must still
    // read as 21:05, and month/day/year text as 7 March, not 3 July.
    ScopedDeviceEnvironment pinned(device("Europe/Berlin", "de_DE", 2));
    const auto berlin = *TimeZone::named(QStringLiteral("Europe/Berlin"));
    EXPECT_EQ(KVDateTime::dateFromDateString(QStringLiteral("03/07/2024"), QStringLiteral("09:05PM"), berlin),
        wall("Europe/Berlin", 2024, 3, 7, 21, 5));
    // The en_US parsers do not depend on the device language.
    EXPECT_EQ(KVDateTime::dateFromDateString(QStringLiteral("03/07/2024")), wall("Europe/Berlin", 2024, 3, 7));
}

// ---------------------------------------------------------------- device calendar

TEST(KVDateTime, TodayIsNoonOfTheDeviceDay)
{
    // 23:30 UTC on 7 March is already 00:30 on 8 March in Berlin, so today is the 8th. Taking the
    // day in UTC would give noon of the 7th.
    ScopedDeviceEnvironment pinned(device("Europe/Berlin", "de_DE", 2, utc(2024, 3, 7, 23, 30)));
    EXPECT_EQ(KVDateTime::today(), wall("Europe/Berlin", 2024, 3, 8, 12, 0));
}

TEST(KVDateTime, DayAndMonthComparisons)
{
    ScopedDeviceEnvironment pinned(device("America/New_York", "en_US"));
    const Instant lateEvening = wall("America/New_York", 2024, 3, 7, 23, 59);
    const Instant morning = wall("America/New_York", 2024, 3, 7, 0, 1);
    const Instant nextDay = wall("America/New_York", 2024, 3, 8, 0, 0);
    // The day decides, not the distance: these two are almost 24 hours apart and match, while
    // 23:59 and the midnight one minute later do not.
    EXPECT_TRUE(KVDateTime::isDate(lateEvening, morning));
    EXPECT_FALSE(KVDateTime::isDate(lateEvening, nextDay));
    // The order is that of the days alone, with the time of day left out: 0 for the same day, -1
    // when the first is earlier, 1 when it is later.
    EXPECT_EQ(KVDateTime::compareDate(morning, lateEvening), 0);
    EXPECT_EQ(KVDateTime::compareDate(lateEvening, nextDay), -1);
    EXPECT_EQ(KVDateTime::compareDate(nextDay, morning), 1);
    EXPECT_TRUE(KVDateTime::areDatesInSameMonth(
        wall("America/New_York", 2024, 1, 1), wall("America/New_York", 2024, 1, 31, 23)));
    // Only the month numbers count: January of one year and January of the next are the same month.
    EXPECT_TRUE(
        KVDateTime::areDatesInSameMonth(wall("America/New_York", 2024, 1, 15), wall("America/New_York", 2025, 1, 15)));
    // Read in UTC both instants fall on 1 February, so this holds only if months are taken in the
    // device's zone, where the first is still 31 January.
    EXPECT_FALSE(KVDateTime::areDatesInSameMonth(wall("America/New_York", 2024, 1, 31, 23), utc(2024, 2, 1, 12)));
}

struct WeekCase {
    const char *name;
    // Counts from 1 for Sunday to 7 for Saturday; 0 leaves the choice to the device's locale,
    // which for en_US is Sunday.
    int firstWeekday;
    Instant date;
    // The first day of the week at the wall time of `date`, not at midnight. With Monday first,
    // Sunday 10 March 15:00 goes back six days to 4 March 15:00; that is 143 elapsed hours, not
    // 144, because the clocks changed in between.
    Instant expected;
};

class KVDateTimeWeekStart : public testing::TestWithParam<WeekCase> {};

TEST_P(KVDateTimeWeekStart, ByDeviceFirstWeekday)
{
    const auto &c = GetParam();
    ScopedDeviceEnvironment pinned(device("America/New_York", "en_US", c.firstWeekday));
    EXPECT_EQ(KVDateTime::firstDateOfWeekWithDate(c.date), c.expected)
        << show(KVDateTime::firstDateOfWeekWithDate(c.date), "America/New_York");
}

// 2024-03-10 is a Sunday and the day clocks spring forward in New York.
INSTANTIATE_TEST_SUITE_P(All, KVDateTimeWeekStart,
    testing::Values(WeekCase{"monday_first_sunday", 2, wall("America/New_York", 2024, 3, 10, 15, 0),
                        wall("America/New_York", 2024, 3, 4, 15, 0)},
        WeekCase{"saturday_first_friday", 7, wall("America/New_York", 2024, 3, 15, 8, 0),
            wall("America/New_York", 2024, 3, 9, 8, 0)},
        WeekCase{"sunday_first_on_sunday", 1, wall("America/New_York", 2024, 3, 10, 15, 0),
            wall("America/New_York", 2024, 3, 10, 15, 0)},
        WeekCase{"sunday_first_across_spring_forward", 1, wall("America/New_York", 2024, 3, 13, 9, 30),
            wall("America/New_York", 2024, 3, 10, 9, 30)},
        WeekCase{"locale_default_is_sunday", 0, wall("America/New_York", 2024, 3, 13, 9, 30),
            wall("America/New_York", 2024, 3, 10, 9, 30)}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(KVDateTime, WorkWeekStartIgnoresDeviceFirstWeekday)
{
    // The device's week starts on Monday, so the calls below that pass 1 or 7 tell the argument
    // apart from the device's setting.
    ScopedDeviceEnvironment pinned(device("Europe/Berlin", "de_DE", 2));
    const Instant sunday = wall("Europe/Berlin", 2024, 3, 10, 15, 0);
    EXPECT_EQ(KVDateTime::firstDateOfWorkWeekWithDate(sunday, 2), wall("Europe/Berlin", 2024, 3, 4, 15, 0));
    // Wednesday goes back to Sunday the 10th; the device's own Monday would have given the 11th.
    EXPECT_EQ(KVDateTime::firstDateOfWorkWeekWithDate(wall("Europe/Berlin", 2024, 3, 13, 7, 0), 1),
        wall("Europe/Berlin", 2024, 3, 10, 7, 0));
    // A date already on the first weekday comes back unchanged, not a week earlier.
    EXPECT_EQ(KVDateTime::firstDateOfWorkWeekWithDate(sunday, 1), sunday);
    // Across the European change on 31 March the wall time stays.
    EXPECT_EQ(KVDateTime::firstDateOfWorkWeekWithDate(wall("Europe/Berlin", 2024, 4, 2, 9, 0), 7),
        wall("Europe/Berlin", 2024, 3, 30, 9, 0));
}

struct CountCase {
    const char *name;
    Instant from;
    Instant to;
    // Counts both ends: one, plus the full calendar days between, plus one more for a remainder
    // that has begun. The same moment gives 1, eight hours give 2, exactly six days give 7, and 25
    // hours give 1 + 1 + 1 = 3.
    int days;
    // Elapsed hours, rounded up by minutes with seconds dropped first: 1:30:00 gives 2, but
    // 1:00:59 counts as exactly one hour and gives 1.
    int hours;
};

class KVDateTimeCounts : public testing::TestWithParam<CountCase> {};

TEST_P(KVDateTimeCounts, InclusiveDaysAndRoundedUpHours)
{
    const auto &c = GetParam();
    ScopedDeviceEnvironment pinned(device("America/New_York", "en_US"));
    EXPECT_EQ(KVDateTime::wholeDaysFromDate(c.from, c.to), c.days);
    EXPECT_EQ(KVDateTime::wholeHoursFromDate(c.from, c.to), c.hours);
}

INSTANTIATE_TEST_SUITE_P(All, KVDateTimeCounts,
    testing::Values(CountCase{"same_time_six_days_apart", wall("America/New_York", 2024, 3, 1, 9),
                        wall("America/New_York", 2024, 3, 7, 9), 7, 144},
        CountCase{"eight_hours_in_one_day", wall("America/New_York", 2024, 3, 1, 9),
            wall("America/New_York", 2024, 3, 1, 17), 2, 8},
        CountCase{
            "overnight_shift", wall("America/New_York", 2024, 3, 1, 22), wall("America/New_York", 2024, 3, 2, 6), 2, 8},
        CountCase{"ninety_minutes", wall("America/New_York", 2024, 3, 1, 9),
            wall("America/New_York", 2024, 3, 1, 10, 30), 2, 2},
        CountCase{
            "exactly_an_hour", wall("America/New_York", 2024, 3, 1, 9), wall("America/New_York", 2024, 3, 1, 10), 2, 1},
        CountCase{"seconds_not_counted", wall("America/New_York", 2024, 3, 1, 9),
            wall("America/New_York", 2024, 3, 1, 10, 0, 59), 2, 1},
        CountCase{"twenty_five_hours", wall("America/New_York", 2024, 3, 1, 9),
            wall("America/New_York", 2024, 3, 2, 10), 3, 25},
        CountCase{
            "same_moment", wall("America/New_York", 2024, 3, 1, 9), wall("America/New_York", 2024, 3, 1, 9), 1, 0},
        // The spring-forward day has 23 hours: Saturday noon to Sunday noon is one calendar day.
        CountCase{"across_spring_forward", wall("America/New_York", 2024, 3, 9, 12),
            wall("America/New_York", 2024, 3, 10, 12), 2, 23}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(KVDateTime, CalendarArithmetic)
{
    ScopedDeviceEnvironment pinned(device("America/New_York", "en_US"));
    const Instant jan31 = wall("America/New_York", 2024, 1, 31, 10, 0);
    // A day that the target month lacks becomes that month's last day: 31 January plus one month
    // is 29 February in leap year 2024. The static functions take the count first, the `kv...`
    // functions the date first, so the arguments swap places between these lines.
    EXPECT_EQ(KVDateTime::addMonths(1, jan31), wall("America/New_York", 2024, 2, 29, 10, 0));
    EXPECT_EQ(kvAddMonths(jan31, -2), wall("America/New_York", 2023, 11, 30, 10, 0));
    // The same clamping applies to years, as 2025 has no 29 February.
    EXPECT_EQ(kvAddYears(wall("America/New_York", 2024, 2, 29, 8), 1), wall("America/New_York", 2025, 2, 28, 8));
    // A day across the spring change keeps the wall time; hours and minutes count elapsed time.
    const Instant saturday = wall("America/New_York", 2024, 3, 9, 10, 0);
    EXPECT_EQ(kvAddDays(saturday, 1), wall("America/New_York", 2024, 3, 10, 10, 0));
    // The day from Saturday 10:00 to Sunday 10:00 has 23 hours, so 24 elapsed hours end an hour
    // later on the clock, at 11:00.
    EXPECT_EQ(kvAddHours(saturday, 24), wall("America/New_York", 2024, 3, 10, 11, 0));
    EXPECT_EQ(kvAddMinutes(saturday, -90), wall("America/New_York", 2024, 3, 9, 8, 30));
    EXPECT_EQ(KVDateTime::addDays(-7, saturday), wall("America/New_York", 2024, 3, 2, 10, 0));
}

TEST(KVDateTime, MillisecondsCutTowardZero)
{
    // Cut, not rounded: rounding .9999 seconds would give the next full second.
    EXPECT_EQ(KVDateTime::milliseconds(Instant{1709845500.9999}), 1709845500999);
    // -1000.5 milliseconds become -1000; rounding down would give -1001.
    EXPECT_EQ(kvMilliseconds(Instant{-1.0005}), -1000);
    // Not-a-number gives 0 and a value beyond the range gives the largest `qint64`. Both need
    // handling of their own, because converting such a double to an integer is undefined in C++.
    EXPECT_EQ(KVDateTime::milliseconds(Instant{std::numeric_limits<double>::quiet_NaN()}), 0);
    EXPECT_EQ(KVDateTime::milliseconds(Instant{1e300}), std::numeric_limits<qint64>::max());
}

TEST(KVDateTime, ComponentsRoundTrip)
{
    ScopedDeviceEnvironment pinned(device("Europe/Berlin", "de_DE", 2));
    // Berlin's clocks jump from 02:00 to 03:00 on this day, so 03:15 lies just after the gap, and
    // the round trip must apply the summer offset.
    const DateComponents c = KVDateTime::componentsFromDate(wall("Europe/Berlin", 2024, 3, 31, 3, 15, 42));
    EXPECT_EQ(c.year, 2024);
    EXPECT_EQ(c.month, 3);
    EXPECT_EQ(c.day, 31);
    EXPECT_EQ(c.hour, 3);
    EXPECT_EQ(c.minute, 15);
    EXPECT_EQ(c.second, 42);
    // The weekday stays unset, so a caller may change the day and build a date again without a
    // stale weekday in the components.
    EXPECT_FALSE(c.weekday.has_value());
    EXPECT_EQ(KVDateTime::dateFromComponents(c), wall("Europe/Berlin", 2024, 3, 31, 3, 15, 42));
    // 02:30 does not exist that night in Berlin: the next valid time is 03:00.
    DateComponents gap = c;
    // Only the time is replaced; the day stays the one with the gap. Seconds go to 0 so that the
    // time asked for is exactly 02:30.
    gap.hour = 2;
    gap.minute = 30;
    gap.second = 0;
    EXPECT_EQ(KVDateTime::dateFromComponents(gap), wall("Europe/Berlin", 2024, 3, 31, 3, 0));
}

// ---------------------------------------------------------------- store zone

TEST(KVDateTime, DayAtClientStartsTheStoreDay)
{
    ScopedDeviceEnvironment pinned(device("Europe/Berlin", "de_DE", 2, utc(2024, 3, 5, 2, 0)));
    // At this instant it is 18:00 on 4 March in Los Angeles but already 5 March on the Berlin
    // device. The result is the store's midnight of the 4th, which at eight hours behind UTC is
    // 08:00 UTC.
    EXPECT_EQ(KVDateTime::dayAtClientForDate(utc(2024, 3, 5, 2, 0), QStringLiteral("America/Los_Angeles")),
        utc(2024, 3, 4, 8, 0));
    // Takes its instant from the pinned now, which equals the date passed above, so both calls
    // must agree.
    EXPECT_EQ(KVDateTime::todayAtClientTimeZone(QStringLiteral("America/Los_Angeles")), utc(2024, 3, 4, 8, 0));
    // An unknown store zone keeps the device zone.
    EXPECT_EQ(KVDateTime::todayAtClientTimeZone(QStringLiteral("Mars/Base")), wall("Europe/Berlin", 2024, 3, 5));
    // A store day whose midnight is skipped starts at its first hour.
    EXPECT_EQ(
        KVDateTime::dayAtClientForDate(wall("America/Sao_Paulo", 2018, 11, 4, 12), QStringLiteral("America/Sao_Paulo")),
        wall("America/Sao_Paulo", 2018, 11, 4, 1));
}

TEST(KVDateTime, WallClockTransfersBetweenDeviceAndStore)
{
    ScopedDeviceEnvironment pinned(device("Europe/Berlin", "de_DE", 2));
    const QString ny = QStringLiteral("America/New_York");
    const Instant berlin = wall("Europe/Berlin", 2024, 3, 7, 10, 15, 42);
    // The clock reading is kept and the instant moves: 10:15 in Berlin is 09:15 UTC, 10:15 in New
    // York is 15:15 UTC. Seconds are dropped, so 10:15:42 arrives as 10:15:00.
    EXPECT_EQ(KVDateTime::dateFromLocalToStore(berlin, ny), wall("America/New_York", 2024, 3, 7, 10, 15));
    EXPECT_EQ(KVDateTime::dateFromStoreToLocal(wall("America/New_York", 2024, 3, 7, 22, 45, 10), ny),
        wall("Europe/Berlin", 2024, 3, 7, 22, 45));
    // The expected time is 10:15, not midnight: the result is the one `dateFromLocalToStore` gives
    // for the same date.
    EXPECT_EQ(KVDateTime::convertQTLDatePickerChosenDateToLocalDateMidnight(berlin, ny),
        wall("America/New_York", 2024, 3, 7, 10, 15));
    // The store's spring gap: 02:30 on the device clock becomes 03:00 at the store.
    EXPECT_EQ(KVDateTime::dateFromLocalToStore(wall("Europe/Berlin", 2024, 3, 10, 2, 30), ny),
        wall("America/New_York", 2024, 3, 10, 3, 0));
}

TEST(KVDateTime, WallClockTransferKeepsTheYearOnNonGregorianDevices)
{
    ScopedDeviceEnvironment pinned(device("Asia/Bangkok", "th_TH", 0));
    // Ends the test unless the device calendar really is Buddhist; on a Gregorian one the checks
    // below would pass without testing the year. That calendar counts 2024 as 2567, and carrying
    // this number into a Gregorian date would land 543 years ahead.
    ASSERT_EQ(Calendar::device().identifier().toStdString(), "buddhist");
    EXPECT_EQ(
        KVDateTime::dateFromLocalToStore(wall("Asia/Bangkok", 2024, 3, 7, 10, 15), QStringLiteral("America/New_York")),
        wall("America/New_York", 2024, 3, 7, 10, 15));
    // The way back needs its own check, since here the fields end on the device's side.
    EXPECT_EQ(KVDateTime::dateFromStoreToLocal(
                  wall("America/New_York", 2024, 3, 7, 10, 15), QStringLiteral("America/New_York")),
        wall("Asia/Bangkok", 2024, 3, 7, 10, 15));
}

struct CentralCase {
    const char *name;
    const char *store;
    // The instant whose clock reading in Chicago is to be kept.
    Instant date;
    // The instant at which the store's clock shows that same reading.
    Instant expected;
};

class KVDateTimeAdjustFromCentral : public testing::TestWithParam<CentralCase> {};

TEST_P(KVDateTimeAdjustFromCentral, MovesServerWallClockToTheStore)
{
    const auto &c = GetParam();
    // "Now" is in winter; the offsets that count are those at the date.
    ScopedDeviceEnvironment pinned(device("America/New_York", "en_US", 0, utc(2024, 1, 15, 12)));
    // In July Phoenix is two hours behind Chicago, in January one. Offsets taken at the pinned
    // winter now would therefore miss the summer case by an hour.
    const Instant got = KVDateTime::adjustFromCentral(c.date, QString::fromLatin1(c.store));
    EXPECT_EQ(got, c.expected) << show(got, "UTC");
}

// 09:00 comes an hour earlier in New York than in Chicago, so that result is the earlier instant.
// The Chicago case has a quarter second, which must survive unchanged. An unknown store counts as
// UTC here, unlike in the server parsers and the store-day functions, which fall back to the
// device's zone.
INSTANTIATE_TEST_SUITE_P(All, KVDateTimeAdjustFromCentral,
    testing::Values(CentralCase{"new_york_winter_one_hour_earlier", "America/New_York",
                        wall("America/Chicago", 2024, 1, 20, 9, 0), wall("America/New_York", 2024, 1, 20, 9, 0)},
        CentralCase{"chicago_unchanged", "America/Chicago", Instant{1721999999.25}, Instant{1721999999.25}},
        CentralCase{"phoenix_in_summer_two_hours_later", "America/Phoenix", wall("America/Chicago", 2024, 7, 1, 12, 0),
            wall("America/Phoenix", 2024, 7, 1, 12, 0)},
        CentralCase{"unknown_store_counts_as_utc", "Mars/Base", wall("America/Chicago", 2024, 7, 1, 12, 0),
            utc(2024, 7, 1, 12, 0)}),
    [](const auto &i) { return std::string(i.param.name); });

} // namespace
