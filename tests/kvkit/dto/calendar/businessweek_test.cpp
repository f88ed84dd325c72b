/*
 * Checks how the start, end and last day of a store's business week are computed from its profile:
 * the time the business day starts, the weekday the week starts on, and one optional setting. A
 * table of cases drives the week start, including daylight saving gaps and unusable start times.
 * Two further tests cover absent inputs and the range functions built around the same start. The
 * calendar is passed in, so the device zone must not affect the results.
 */
#include "kvkit/foundation/pinneddevice.h"

#include "dto/account/clientinfodto.h"
#include "dto/account/clientsettingsdto.h"
#include "dto/calendar/businessweek.h"
#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storeformatters.h"

#include <gtest/gtest.h>

using namespace kv;
using kv::test::device;
using kv::test::wall;

namespace {

// Weekdays count from Sunday as 1, so 2 is Monday and 7 is Saturday in the cases below. The zone
// is fixed to New York to match weekNy().
ClientInfoDTO profile(const char *dayStart, qint64 weekStart, std::map<QString, QString> settings = {})
{
    ClientInfoDTO info;
    info.timeZone = QStringLiteral("America/New_York");
    info.businessDayStart = QString::fromLatin1(dayStart);
    info.weekStart = weekStart;
    info.settings = std::make_shared<const ClientSettingsDTO>(settings);
    return info;
}

Instant weekNy(int month, int day, int hour, int minute = 0)
{
    return wall("America/New_York", 2024, month, day, hour, minute);
}

struct StartCase {
    const char *name;
    const char *dayStart;
    qint64 weekStart;
    const char *endsOnCalendarDay; // setting value, or null when missing
    Instant date;
    std::optional<Instant> start;
};

class BusinessWeekStart : public testing::TestWithParam<StartCase> {};

// With a 05:00 start and Monday weeks, Wednesday 6 March 14:00 gives Monday 4 March 05:00. If
// business_day_ends_on_calendar_day is on, the start moves back a day to Sunday 3 March 05:00; "
// Yes " with its spaces and capital counts as on. Monday 03:00, before opening, gives 05:00 of
// that same Monday, so the result can lie after the date asked about. Start texts such as "5am"
// and "24:00" give no value.
TEST_P(BusinessWeekStart, FromProfileAndSettings)
{
    const auto &c = GetParam();
    // The device is in Europe; everything is computed in the store calendar passed in.
    ScopedDeviceEnvironment pinned(device("Europe/Berlin", "de_DE", 2));
    // The map stays empty for a null setting value, which tests a missing key instead of one with
    // empty text.
    std::map<QString, QString> settings;
    if (c.endsOnCalendarDay)
        settings.emplace(QStringLiteral("business_day_ends_on_calendar_day"), QString::fromLatin1(c.endsOnCalendarDay));
    const ClientInfoDTO info = profile(c.dayStart, c.weekStart, settings);
    EXPECT_EQ(businessWorkWeekStart(clientCalendar(info.timeZone), c.date, &info), c.start);
}

// 6 March 2024 is a Wednesday, 4 March a Monday.
INSTANTIATE_TEST_SUITE_P(All, BusinessWeekStart,
    testing::Values(StartCase{"wednesday_to_monday", "05:00", 2, nullptr, weekNy(3, 6, 14), weekNy(3, 4, 5)},
        StartCase{"monday_before_day_start_gives_later_start", "05:00", 2, nullptr, weekNy(3, 4, 3), weekNy(3, 4, 5)},
        StartCase{"ends_on_calendar_day_yes", "05:00", 2, " Yes ", weekNy(3, 6, 14), weekNy(3, 3, 5)},
        StartCase{"ends_on_calendar_day_false", "05:00", 2, "false", weekNy(3, 6, 14), weekNy(3, 4, 5)},
        StartCase{"sunday_week_half_past", "06:30", 1, nullptr, weekNy(3, 9, 23, 59), weekNy(3, 3, 6, 30)},
        StartCase{"saturday_week_on_saturday", "00:00", 7, nullptr, weekNy(3, 9, 0), weekNy(3, 9, 0)},
        // The spring-forward Sunday has no 02:30: the next valid time is 03:00.
        StartCase{"start_in_the_gap", "02:30", 1, nullptr, weekNy(3, 12, 9), weekNy(3, 10, 3)},
        // The fall-back Sunday (3 November) has 01:30 twice: the first, still on summer time (05:30 UTC).
        StartCase{"start_in_the_repeated_hour", "01:30", 1, nullptr, wall("America/New_York", 2024, 11, 6, 12, 0),
            Instant::fromSecondsSince1970(1730611800)},
        StartCase{"unparsable_start", "5am", 2, nullptr, weekNy(3, 6, 14), std::nullopt},
        StartCase{"hour_24", "24:00", 2, nullptr, weekNy(3, 6, 14), std::nullopt},
        StartCase{"empty_start", "", 2, nullptr, weekNy(3, 6, 14), std::nullopt}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(BusinessWeek, AbsentInputsGiveNothing)
{
    const ClientInfoDTO info = profile("05:00", 2);
    const Calendar cal = clientCalendar(info.timeZone);
    EXPECT_EQ(businessWorkWeekStart(cal, std::nullopt, &info), std::nullopt);
    EXPECT_EQ(businessWorkWeekStart(cal, weekNy(3, 6, 14), nullptr), std::nullopt);
    EXPECT_EQ(businessWeek(cal, weekNy(3, 6, 14), nullptr), std::nullopt);
    // A start time that cannot be parsed must leave the end, the last day and the formatted week
    // empty too, not only the start.
    const ClientInfoDTO bad = profile("x", 2);
    EXPECT_EQ(businessWorkWeekEnd(cal, weekNy(3, 6, 14), &bad), std::nullopt);
    EXPECT_EQ(businessWorkWeekStartOfLastDay(cal, weekNy(3, 6, 14), &bad), std::nullopt);
    EXPECT_EQ(businessWeek(cal, weekNy(3, 6, 14), &bad, dateClientTz(info.timeZone)), std::nullopt);
    // A profile without settings reads the setting as off.
    ClientInfoDTO noSettings = profile("05:00", 2);
    // Here the settings pointer itself is null, unlike the empty settings map that profile() gives
    // by default.
    noSettings.settings.reset();
    EXPECT_EQ(businessWorkWeekStart(cal, weekNy(3, 6, 14), &noSettings), weekNy(3, 4, 5));
}

TEST(BusinessWeek, EndAndLastDayCountCalendarDaysAcrossDaylightSaving)
{
    ScopedDeviceEnvironment pinned(device("America/New_York", "en_US"));
    const ClientInfoDTO info = profile("05:00", 2);
    const Calendar cal = clientCalendar(info.timeZone);
    // The week of Monday 4 March holds the spring change on Sunday 10 March.
    EXPECT_EQ(businessWeek(cal, weekNy(3, 6, 14), &info), (InstantRange{weekNy(3, 4, 5), weekNy(3, 11, 5)}));
    // Adding seven times 24 hours to Monday 05:00 would give 06:00 on 11 March, because the clocks
    // go forward on the 10th. The end must stay at 05:00, so days are counted on the calendar. The
    // last day likewise starts at 05:00 on the 10th, not at 06:00.
    EXPECT_EQ(businessWorkWeekEnd(cal, weekNy(3, 6, 14), &info), weekNy(3, 11, 5));
    EXPECT_EQ(businessWorkWeekStartOfLastDay(cal, weekNy(3, 6, 14), &info), weekNy(3, 10, 5));
    // The week lasts 167 hours, or 601200 seconds, one hour less than usual.
    EXPECT_DOUBLE_EQ(weekNy(3, 11, 5).secondsSince(weekNy(3, 4, 5)), 7 * 86400.0 - 3600.0);
    // This overload returns the two ends as text. The formatter needs the store's zone as well, or
    // the printed hours would be those of another place.
    const auto texts
        = businessWeek(cal, weekNy(3, 6, 14), &info, dateFormatter(QStringLiteral("yyyy-MM-dd HH:mm"), info.timeZone));
    ASSERT_TRUE(texts.has_value());
    EXPECT_EQ(texts->first.toStdString(), "2024-03-04 05:00");
    EXPECT_EQ(texts->second.toStdString(), "2024-03-11 05:00");
}

} // namespace
