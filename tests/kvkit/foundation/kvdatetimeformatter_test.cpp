/*
 * Checks the formatter's factories against exact strings, instants and components while a chosen
 * device environment is pinned. Table-driven suites carry a formatter factory or a date per row,
 * and plain tests cover held settings, parsing, calendars and hour truncation. Expected instants
 * come from the wall-clock helper, which asks Qt's zone database and not the formatter. A test
 * pins its environment first and builds formatters afterwards, because locale, zone and clock are
 * taken from the device wherever a kind does not fix its own. Device, server, store and UTC zones
 * are kept distinct so that a result shows which one was used.
 */
#include "kvkit/foundation/pinneddevice.h"

#include "foundation/kvdatetimeformatter.h"

#include <gtest/gtest.h>

using namespace kv;
using kv::test::device;
using kv::test::utc;
using kv::test::wall;

namespace {

using F = KVDateTimeFormatter;

// Stands in for the store zone. At the shared test instant it is still Thursday 18:05 here but
// already Friday in Berlin and UTC, so a formatter that picks the wrong zone usually shows another
// day as well as another hour.
const QString losAngeles = QStringLiteral("America/Los_Angeles");
// Thursday 7 March 2024, 21:05:09 in New York.
const Instant evening = wall("America/New_York", 2024, 3, 7, 21, 5, 9);

// One row of the formatting table. The name becomes part of the test's name, so it must be unique
// in the suite and hold just letters, digits and underscores.
struct KindCase {
    const char *name;
    DeviceEnvironment env;
    // A function pointer and not a ready formatter, so that construction waits until the row's
    // environment is pinned. Lambdas in the table convert to it only while they capture nothing;
    // they can still use the zone constant because it has namespace scope.
    KVDateTimeFormatter (*make)();
    const char *expected;
};

// Empty fixture: it gives the suite its name and its parameter type, and the environment is pinned
// inside the test body.
class KVDateTimeFormatterKinds : public testing::TestWithParam<KindCase> {};

TEST_P(KVDateTimeFormatterKinds, Format)
{
    const auto &c = GetParam();
    // Must stay a named local declared before the factory call. An unnamed temporary would be
    // destroyed at the end of its own statement, before the formatter is made.
    ScopedDeviceEnvironment pinned(c.env);
    EXPECT_EQ(c.make().stringFromDate(evening).toStdString(), c.expected);
}

// None of these three devices passes a time, so no fixed clock is set. Tests that use them hand an
// explicit instant to the code; a test that depends on the current time has to pin its own clock.
const DeviceEnvironment newYorkDevice = device("America/New_York", "en_US");
const DeviceEnvironment berlinDevice = device("Europe/Berlin", "de_DE", 2);
const DeviceEnvironment bangkokDevice = device("Asia/Bangkok", "th_TH");

// The shared instant reads 18:05 in Los Angeles, 20:05 in Chicago, 21:05 in New York, all on 7
// March, and 02:05 UTC, 03:05 in Berlin and 09:05 in Bangkok on 8 March. The expected hour or day
// therefore tells which zone a kind uses. Names do not settle it: server_time_1 gives the device's
// 9:05 PM, while server_time_3 gives Chicago's 8:05 PM. In the Bangkok rows, 2024 is Buddhist year
// 2567, hence 67 on the device calendar and 24 on the store's.
INSTANTIATE_TEST_SUITE_P(All, KVDateTimeFormatterKinds,
    testing::Values(
        KindCase{"iso_timezone", berlinDevice, F::initISO8601DateTimezoneFormatter, "2024-03-08T02:05:09.000GMT"},
        KindCase{"iso_date", berlinDevice, F::initISO8601DateFormatter, "2024-03-08"},
        KindCase{"store_iso_in_la", berlinDevice,
            [] { return F::initMonthDayYearHourMinuteClientTimeZone(losAngeles); }, "2024-03-07T18:05:09.000GMT-08:00"},
        KindCase{"weekday_month_day_named", berlinDevice, [] { return F::initWeekdayMonthDayTimeZone(losAngeles); },
            "Do., 7. März"},
        KindCase{"weekday_month_day_year_named", newYorkDevice,
            [] { return F::initWeekdayMonthDayYearTimeZone(losAngeles); }, "Thu, Mar 7, 2024"},
        KindCase{"weekday_month_day_on_server", newYorkDevice, F::initWeekdayMonthDayOnServer, "Thu, Mar 7"},
        KindCase{"weekday_month_day_on_device", berlinDevice, F::initWeekdayMonthDay3, "Fr., 8. März"},
        KindCase{"weekday_at_time_server", newYorkDevice, F::initWeekdayMonthDayHourMinutePeriodServerTimeZone,
            "Thu, Mar 7 @ 8:05PM"},
        KindCase{"weekday_at_time_store", newYorkDevice,
            [] { return F::initWeekdayMonthDayHourMinutePeriodClientTimeZone(losAngeles); }, "Thu, Mar 7 @ 6:05PM"},
        KindCase{"day_part_server_posix_pattern_device_names", berlinDevice,
            F::initWeekdayMonthDayYearHourMinuteDayPartServerTimeZone, "Do., 3/7/24, 8:05 PM"},
        KindCase{"day_part_store", newYorkDevice,
            [] { return F::initWeekdayMonthDayYearHourMinuteDayPartClientTimeZone(losAngeles); },
            "Thu, 3/7/24, 6:05 PM"},
        KindCase{"weekday_date_server", newYorkDevice, F::initWeekdayMonthDayYearServerTimeZone, "Thu, 3/7/24"},
        KindCase{"weekday_date_store", berlinDevice,
            [] { return F::initWeekdayMonthDayYearClientTimeZone(losAngeles); }, "Do., 7.3.24"},
        KindCase{"month_year", berlinDevice, [] { return F::initMonthYearTimeZone(losAngeles); }, "März 2024"},
        KindCase{
            "month_day_year", newYorkDevice, [] { return F::initMonthDayYearTimeZone(losAngeles); }, "Mar 7, 2024"},
        KindCase{"numeric_date", newYorkDevice,
            [] { return F::initMonthDayYear2TimeZone(QStringLiteral("Europe/Berlin")); }, "3/8/2024"},
        KindCase{"short_date_device", berlinDevice, F::initMonthDayYear3, "08.03.24"},
        KindCase{"short_date_server", berlinDevice, F::initMonthDayYearServerTimeZone, "07.03.24"},
        KindCase{
            "short_date_store", newYorkDevice, [] { return F::initMonthDayYearClientTimeZone(losAngeles); }, "3/7/24"},
        // The device calendar is Buddhist; the store kind computes on the Gregorian store calendar.
        KindCase{"short_date_buddhist_device", bangkokDevice, F::initMonthDayYear3, "8/3/67"},
        KindCase{"short_date_store_gregorian", bangkokDevice,
            [] { return F::initMonthDayYearClientTimeZone(losAngeles); }, "7/3/24"},
        KindCase{
            "time_named", newYorkDevice, [] { return F::initHourMinutePeriodAtClientTimeZone(losAngeles); }, "6:05 PM"},
        KindCase{"time_on_device", newYorkDevice, F::initHourMinutePeriodOnDevice, "9:05 PM"},
        KindCase{"short_time_device", berlinDevice, F::initHourMinutePeriod3, "03:05"},
        KindCase{
            "short_time_named", newYorkDevice, [] { return F::initHourMinutePeriod4TimeZone(losAngeles); }, "6:05 PM"},
        KindCase{"date_time_skeleton", newYorkDevice,
            [] { return F::initMonthDayYearHourMinutePeriodTimeZone(losAngeles); }, "3/7/2024, 6:05 PM"},
        KindCase{"date_at_time_pattern", newYorkDevice,
            [] { return F::initMonthDayYearHourMinutePeriod2TimeZone(losAngeles); }, "3/7/2024 @ 6:05PM"},
        KindCase{"short_date_time_device", newYorkDevice, F::initMonthDayYearHourMinutePeriod3, "3/7/24, 9:05 PM"},
        KindCase{"short_date_time_named", berlinDevice,
            [] { return F::initMonthDayYearHourMinutePeriod4TimeZone(losAngeles); }, "07.03.24, 18:05"},
        KindCase{"server_date", berlinDevice, F::initServerDate, "3/8/2024"},
        KindCase{"server_time_utc", berlinDevice, F::initServerTimeWithDeviceLocaleAndUTCTimezone, "02:05"},
        KindCase{"server_time_1", newYorkDevice, F::initServerTime1, "9:05 PM"},
        KindCase{"server_time_2", newYorkDevice, F::initServerTime2, "9:05PM"},
        KindCase{"server_time_3", newYorkDevice, F::initServerTime3, "8:05 PM"},
        KindCase{"client_time_long", newYorkDevice, [] { return F::initClientTime(losAngeles); }, "6:05:09 PM PST"},
        KindCase{"client_time_absent_name_is_device_zone", newYorkDevice,
            [] { return F::initClientTime(std::nullopt); }, "9:05:09 PM EST"},
        KindCase{"client_time_zone_abbreviation", newYorkDevice,
            [] { return F::initClientTimeHoursMinutesTimezone(losAngeles); }, "6:05PM PST"},
        KindCase{"utc_weekday_date", newYorkDevice, F::initUTCWeekdayDate, "Fri, 3/8/24"}),
    [](const auto &i) { return std::string(i.param.name); });

// Monday 28 December 2026 already lies in the first week of 2027: a date shows the year it is in.
TEST(KVDateTimeFormatter, ADateAtAYearsEndShowsItsOwnYear)
{
    // US weeks start on Sunday and week one is the one holding 1 January. That day is a Friday in
    // 2027, so its week begins on 27 December 2026, and a pattern using the week-based year would
    // print 27 where 26 is expected.
    const struct {
        const char *name;
        KVDateTimeFormatter (*make)();
        const char *expected;
    } cases[] = {
        {"day_part_server", F::initWeekdayMonthDayYearHourMinuteDayPartServerTimeZone, "Mon, 12/28/26, 11:00 AM"},
        {"day_part_store", [] { return F::initWeekdayMonthDayYearHourMinuteDayPartClientTimeZone(losAngeles); },
            "Mon, 12/28/26, 9:00 AM"},
        {"utc_weekday_date", F::initUTCWeekdayDate, "Mon, 12/28/26"},
        {"weekday_date_server", F::initWeekdayMonthDayYearServerTimeZone, "Mon, 12/28/26"},
    };
    // The US locale matters here: under ISO week rules the same Monday falls in week 53 of 2026,
    // and both kinds of year would print 26.
    ScopedDeviceEnvironment pinned(newYorkDevice);
    // Noon in New York is 11:00 in Chicago, 9:00 in Los Angeles and 17:00 UTC, so the date is the
    // same in all four zones and the rows differ only in hour and layout.
    const Instant noon = wall("America/New_York", 2026, 12, 28, 12, 0, 0);
    // One test covers all rows, and a failed expectation does not stop the loop, so the row name
    // is streamed to tell which one failed.
    for (const auto &c : cases)
        EXPECT_EQ(c.make().stringFromDate(noon).toStdString(), c.expected) << c.name;
}

TEST(KVDateTimeFormatter, HeldLocaleAndZone)
{
    ScopedDeviceEnvironment pinned(berlinDevice);
    EXPECT_FALSE(F::initISO8601DateFormatter().timeZone().has_value());
    EXPECT_FALSE(F::initMonthDayYearHourMinuteClientTimeZone(losAngeles).timeZone().has_value());
    // This kind carries its zone on the inner date formatter. The outer zone stays empty, yet
    // formatting follows Los Angeles, so an empty outer zone does not by itself mean the device
    // zone is used.
    EXPECT_EQ(
        F::initMonthDayYearHourMinuteClientTimeZone(losAngeles).dateFormatter().timeZone().identifier(), losAngeles);
    // The reported locale is the fixed POSIX one, although the same kind prints a German weekday
    // on this device, as the table's "Do., 3/7/24, 8:05 PM" shows.
    EXPECT_EQ(F::initWeekdayMonthDayYearHourMinuteDayPartServerTimeZone().locale().toStdString(), "en_US_POSIX");
    EXPECT_EQ(F::initWeekdayMonthDayTimeZone(losAngeles).locale().toStdString(), "de_DE");
    EXPECT_EQ(F::initWeekdayMonthDayYearClientTimeZone(losAngeles).timeZone()->identifier(), losAngeles);
    // A name that names no zone: nothing held, the device zone formats.
    const F unknown = F::initWeekdayMonthDayYearClientTimeZone(QStringLiteral("Mars/Base"));
    EXPECT_FALSE(unknown.timeZone().has_value());
    // Berlin reads Friday 03:05 at this instant, hence the 8th. With Los Angeles as a valid name
    // the same kind gives "Do., 7.3.24".
    EXPECT_EQ(unknown.stringFromDate(evening).toStdString(), "Fr., 8.3.24");
    EXPECT_FALSE(F::initMonthYearTimeZone(QStringLiteral("Mars/Base")).timeZone().has_value());
}

TEST(KVDateTimeFormatter, ComponentsUseTheHeldZoneOrTheDevice)
{
    ScopedDeviceEnvironment pinned(berlinDevice);
    // This local hides the helper function of the same name for the rest of the test. The
    // formatter holds no zone, so the components are Berlin's: 03:05 on the 8th.
    const DateComponents device = F::initISO8601DateFormatter().componentsFromDate(evening);
    EXPECT_EQ(device.day, 8);
    EXPECT_EQ(device.hour, 3);
    const DateComponents store = F::initHourMinutePeriodAtClientTimeZone(losAngeles).componentsFromDate(evening);
    EXPECT_EQ(store.day, 7);
    EXPECT_EQ(store.hour, 18);
    EXPECT_EQ(store.second, 9);
    // The weekday is left unset rather than filled with a default, so callers must check it before
    // reading it.
    EXPECT_FALSE(store.weekday.has_value());
}

TEST(KVDateTimeFormatter, ParsesWhatItFormats)
{
    ScopedDeviceEnvironment pinned(newYorkDevice);
    const F time1 = F::initServerTime1();
    // A string with no date lands on 1 January 1970, in the device's zone here because this kind
    // is read on the device's clock.
    EXPECT_EQ(time1.dateFromString(QStringLiteral("9:05 PM")), wall("America/New_York", 1970, 1, 1, 21, 5));
    // U+202F is the narrow no-break space that some locale data puts before AM and PM. It has to
    // parse like a plain space.
    EXPECT_EQ(time1.dateFromString(QStringLiteral("9:05") + QChar(0x202F) + QStringLiteral("PM")),
        wall("America/New_York", 1970, 1, 1, 21, 5));
    // Dropping the separator altogether is refused with an empty result, not a partly parsed time.
    EXPECT_EQ(time1.dateFromString(QStringLiteral("9:05PM")), std::nullopt);
    const F iso = F::initISO8601DateTimezoneFormatter();
    EXPECT_EQ(iso.dateFromString(QStringLiteral("2024-03-08T02:05:09.000GMT")), Instant{1709863509});
    // 21:05:09 at five hours behind GMT is 02:05:09 GMT the next day, so both spellings must give
    // the same instant.
    EXPECT_EQ(iso.dateFromString(QStringLiteral("2024-03-07T21:05:09.000GMT-05:00")), Instant{1709863509});
    const F day = F::initMonthDayYearTimeZone(losAngeles);
    // A date without a time means midnight in the held zone, not on the New York device, where
    // midnight comes three hours earlier. US clocks change at 02:00 on this day, so midnight still
    // has the winter offset, eight hours behind UTC.
    EXPECT_EQ(day.dateFromString(QStringLiteral("Mar 10, 2024")), wall("America/Los_Angeles", 2024, 3, 10));
}

TEST(KVDateTimeFormatter, ClassLevelCalendarsAndZones)
{
    ScopedDeviceEnvironment pinned(berlinDevice);
    EXPECT_EQ(F::serverCalendar().timeZone().identifier().toStdString(), "America/Chicago");
    EXPECT_EQ(F::serverCalendar().localeIdentifier().toStdString(), "en_US");
    EXPECT_EQ(F::serverTimeZone().identifier().toStdString(), "America/Chicago");
    EXPECT_EQ(F::serverLocale().toStdString(), "en_US");
    EXPECT_EQ(F::clientCalendar(losAngeles).timeZone().identifier(), losAngeles);
    // A calendar must have some zone, so an unknown name falls back to the device's. The zone
    // lookup below differs: an absent name gives the device zone, but an unknown name gives
    // nothing.
    EXPECT_EQ(F::clientCalendar(QStringLiteral("Mars/Base")).timeZone().identifier().toStdString(), "Europe/Berlin");
    EXPECT_EQ(F::clientTimeZone(std::nullopt)->identifier().toStdString(), "Europe/Berlin");
    EXPECT_FALSE(F::clientTimeZone(QStringLiteral("Mars/Base")).has_value());
    // Compares the offset and not the identifier, so the test does not depend on how the zone is
    // spelled.
    EXPECT_EQ(F::calendarUTC().timeZone().secondsFromGMT(evening), 0);
    EXPECT_EQ(F::calendarUTC().localeIdentifier().toStdString(), "de_DE");
}

TEST(KVDateTimeFormatter, StartOfTheCurrentHour)
{
    // The clock is fixed because the functions under test take no date. 14:37:12 in Los Angeles is
    // 16:37:12 in Chicago and 23:37:12 in Berlin; cutting each to its hour gives 14:00, 16:00 and
    // 23:00, which are all 22:00 UTC.
    ScopedDeviceEnvironment pinned(
        device("Europe/Berlin", "de_DE", 2, wall("America/Los_Angeles", 2024, 3, 7, 14, 37, 12)));
    EXPECT_EQ(F::todayClientWithHourTimeZone(losAngeles), wall("America/Los_Angeles", 2024, 3, 7, 14, 0));
    EXPECT_EQ(F::todayServerWithHour(), wall("America/Chicago", 2024, 3, 7, 16, 0));
    EXPECT_EQ(F::todayClientWithHourTimeZone(std::nullopt), wall("Europe/Berlin", 2024, 3, 7, 23, 0));
}

struct BusinessCase {
    const char *name;
    // Hour on the store's clock at which its business day starts. Zero puts the start at midnight,
    // so no time of day comes before it.
    unsigned adjustment;
    Instant date;
    Instant expected;
};

class KVDateTimeFormatterBusinessDate : public testing::TestWithParam<BusinessCase> {};

TEST_P(KVDateTimeFormatterBusinessDate, EarlyHoursBelongToThePreviousDay)
{
    const auto &c = GetParam();
    // The device is deliberately in another zone than the store: 03:00 in New York is 09:00 in
    // Berlin, past a start of 5, so reading the device's clock would leave the first case unmoved.
    ScopedDeviceEnvironment pinned(berlinDevice);
    EXPECT_EQ(F::adjustToKVQTLBusinessDate(c.date, c.adjustment, QStringLiteral("America/New_York")), c.expected);
}

// A time before the start moves to noon of the previous calendar day, whatever its own hour; the
// start itself already belongs to the new day. The hour is compared on the clock, not as time
// elapsed: on 10 March 2024, 04:30 is three and a half hours after midnight yet counts as past a
// start of 4. Noon is likewise a clock time: from 05:30 on 14 March 2027 it lies 16.5 hours back,
// not the usual 17.5, so subtracting fixed hours would miss it.
INSTANTIATE_TEST_SUITE_P(All, KVDateTimeFormatterBusinessDate,
    testing::Values(BusinessCase{"before_start_is_previous_noon", 5, wall("America/New_York", 2024, 3, 7, 3, 0),
                        wall("America/New_York", 2024, 3, 6, 12, 0)},
        BusinessCase{"after_start_unchanged", 5, wall("America/New_York", 2024, 3, 7, 6, 0),
            wall("America/New_York", 2024, 3, 7, 6, 0)},
        BusinessCase{"exactly_at_start_unchanged", 5, wall("America/New_York", 2024, 3, 7, 5, 0),
            wall("America/New_York", 2024, 3, 7, 5, 0)},
        BusinessCase{"zero_adjustment_unchanged", 0, wall("America/New_York", 2024, 3, 7, 0, 10),
            wall("America/New_York", 2024, 3, 7, 0, 10)},
        // The clock changes: the business day still starts at its hour on the store's clock, though the
        // spring day's 06:30 is only five hours after midnight and the autumn day's 05:30 is six.
        BusinessCase{"spring_forward_after_start", 6, wall("America/New_York", 2027, 3, 14, 6, 30),
            wall("America/New_York", 2027, 3, 14, 6, 30)},
        BusinessCase{"spring_forward_before_start", 6, wall("America/New_York", 2027, 3, 14, 5, 30),
            wall("America/New_York", 2027, 3, 13, 12, 0)},
        BusinessCase{"spring_forward_night", 4, wall("America/New_York", 2024, 3, 10, 4, 30),
            wall("America/New_York", 2024, 3, 10, 4, 30)},
        BusinessCase{"fall_back_before_start", 6, wall("America/New_York", 2027, 11, 7, 5, 30),
            wall("America/New_York", 2027, 11, 6, 12, 0)},
        BusinessCase{"fall_back_after_start", 6, wall("America/New_York", 2027, 11, 7, 6, 0),
            wall("America/New_York", 2027, 11, 7, 6, 0)}),
    [](const auto &i) { return std::string(i.param.name); });

} // namespace
