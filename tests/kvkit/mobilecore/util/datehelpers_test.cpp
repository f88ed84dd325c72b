/*
 * Pins the date helpers to instants whose local reading is awkward: days that last 23 hours, times
 * that a clock change skips or repeats, and zones that disagree about the date. Expected instants
 * are built with at() from a zone and wall-clock fields; results are compared as instants or
 * turned back into local text by wallTime(). The IsToday test first pins the device's clock and
 * zone, because its answer depends on both. The overlap cases at the end are table driven and
 * share one fixed interval, and the first test covers the earnings label.
 */
#include "kvkit/dto/calendar/storewalltime.h"

#include "dto/calendar/storecalendar.h"
#include "dto/calendar/storeformatters.h"
#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "foundation/deviceenvironment.h"
#include "mobilecore/util/datehelpers.h"
#include "mobilecore/util/dateinterval.h"
#include "mobilecore/util/estimatedearningsformatter.h"

#include <gtest/gtest.h>

namespace kv {
using namespace Qt::Literals::StringLiterals;
namespace {

const QString newYork = QStringLiteral("America/New_York");

using test::at;

// Turns an instant back into local text, so a result moved by an hour over a clock change shows up
// as a wrong hour.
QString wallTime(const QString &zone, Instant date)
{
    return dateFormatter(QStringLiteral("yyyy-MM-dd HH:mm:ss"), zone).string(date);
}

TEST(EstimatedEarnings, FormatsCentsAfterTheLabelAndNothingBelowOneCent)
{
    // Zero and negative cents give neither label nor separator; one cent, shown as 0.01, is the
    // smallest amount that does.
    EXPECT_EQ(EstimatedEarningsFormatter::format(0), QString());
    EXPECT_EQ(EstimatedEarningsFormatter::format(-5), QString());
    EXPECT_EQ(EstimatedEarningsFormatter::format(1), u" | Estimated Earning "_s + currencyFormatter().string(0.01));
    EXPECT_EQ(
        EstimatedEarningsFormatter::format(12345), u" | Estimated Earning "_s + currencyFormatter().string(123.45));
    // The store formatter's currency text for "en_US_POSIX": a no-break space after the symbol, no grouping.
    EXPECT_EQ(EstimatedEarningsFormatter::format(12345), u" | Estimated Earning $\u00A0123.45"_s);
}

TEST(DatesBetween, ListsEachDayAtTheFirstDatesTimeAcrossADaylightSavingChange)
{
    const Instant first = at(newYork, 2024, 3, 9, 10, 15);
    // The end lies at 08:00, before the 10:15 that each listed day carries, yet March 12 is still
    // listed: the end counts by day, not by instant. Clocks go forward on March 10, so adding 24
    // hours to the first date would give 11:15 on the 10th instead of 10:15.
    const auto dates = datesBetween(first, at(newYork, 2024, 3, 12, 8), true, newYork);
    // Must stop the test on a mismatch, because the checks below index up to dates[3].
    ASSERT_EQ(dates.size(), 4u);
    EXPECT_EQ(wallTime(newYork, dates[0]), QStringLiteral("2024-03-09 10:15:00"));
    EXPECT_EQ(wallTime(newYork, dates[1]), QStringLiteral("2024-03-10 10:15:00"));
    EXPECT_EQ(wallTime(newYork, dates[3]), QStringLiteral("2024-03-12 10:15:00"));

    EXPECT_EQ(datesBetween(first, at(newYork, 2024, 3, 9, 23), true, newYork).size(), 1u);
    EXPECT_EQ(datesBetween(first, at(newYork, 2024, 3, 1), true, newYork).size(), 1u) << "an earlier day ends the walk";
}

TEST(DatesBetween, OutsideATimeRangeCountsDaysInTheServerZone)
{
    // 23:30 in New York is already the next day nowhere near Chicago, but 00:30 in New York is the
    // previous day in Chicago: the two dates lie on one server day.
    const Instant first = at(newYork, 2024, 5, 1, 0, 30);
    const Instant second = at(newYork, 2024, 4, 30, 23, 50);
    // In Chicago the two dates read 22:50 and 23:30 on April 30, hence one day. With the flag set
    // the named zone counts, and there they fall on April 30 and May 1.
    EXPECT_EQ(datesBetween(second, first, false, newYork).size(), 1u);
    EXPECT_EQ(datesBetween(second, first, true, newYork).size(), 2u);
}

TEST(CalendarSpans, WholeDaysAndHoursFollowTheCalendar)
{
    const Calendar calendar = clientCalendar(newYork);
    EXPECT_TRUE(isAllDayLong(at(newYork, 2024, 6, 1), at(newYork, 2024, 6, 3), calendar));
    // One second short of a day fails, and so does the 25-hour span below: only a whole number of
    // calendar days passes.
    EXPECT_FALSE(isAllDayLong(at(newYork, 2024, 6, 1), at(newYork, 2024, 6, 1, 23, 59, 59), calendar));
    EXPECT_FALSE(isAllDayLong(at(newYork, 2024, 6, 1), at(newYork, 2024, 6, 2, 1), calendar));
    EXPECT_TRUE(isAllDayLong(at(newYork, 2024, 3, 10), at(newYork, 2024, 3, 11), calendar))
        << "a 23-hour day is one day";

    EXPECT_EQ(daysBetween(at(newYork, 2024, 3, 10), at(newYork, 2024, 3, 11), calendar), 1);
    EXPECT_EQ(hoursBetween(at(newYork, 2024, 3, 10), at(newYork, 2024, 3, 11), calendar), 23);
    // The count is signed: an end two days before the start gives -2.
    EXPECT_EQ(daysBetween(at(newYork, 2024, 6, 3), at(newYork, 2024, 6, 1), calendar), -2);
}

TEST(GetDate, PutsTheTimeOnTheDayAndResolvesSkippedTimesForward)
{
    const Calendar calendar = clientCalendar(newYork);
    const DateFormatter day = dateClientTz(newYork);
    const DateFormatter time = timeFormatterClientTz(newYork);
    const auto regular = getDate(QStringLiteral("2024-06-01"), QStringLiteral("17:45"), day, time, calendar);
    ASSERT_TRUE(regular);
    EXPECT_EQ(wallTime(newYork, *regular), QStringLiteral("2024-06-01 17:45:00"));

    const auto skipped = getDate(QStringLiteral("2024-03-10"), QStringLiteral("02:30"), day, time, calendar);
    ASSERT_TRUE(skipped);
    // Clocks jump from 02:00 to 03:00 on this day, so 02:30 does not exist. The result is the
    // first valid moment, 03:00, and not 03:30, which carrying the minutes over would give.
    EXPECT_EQ(wallTime(newYork, *skipped), QStringLiteral("2024-03-10 03:00:00"));

    const auto repeated = getDate(QStringLiteral("2024-11-03"), QStringLiteral("01:30"), day, time, calendar);
    ASSERT_TRUE(repeated);
    // Daylight time here is four hours behind UTC, so the first 01:30 is 05:30 UTC; the second one
    // would be 06:30 UTC.
    EXPECT_EQ(*repeated, at(QStringLiteral("UTC"), 2024, 11, 3, 5, 30)) << "the first 01:30, still daylight time";

    // Text that does not fit its formatter's pattern gives no value, whether it is the time or the
    // day.
    EXPECT_FALSE(getDate(QStringLiteral("2024-06-01"), QStringLiteral("5pm"), day, time, calendar));
    EXPECT_FALSE(getDate(QStringLiteral("06/01/2024"), QStringLiteral("17:45"), day, time, calendar));
}

TEST(IsToday, ComparesWithTheDeviceDayOrTheStoreDay)
{
    DeviceEnvironment pinned = DeviceEnvironment::system();
    pinned.timeZoneId = newYork;
    // Half an hour before midnight in New York, chosen so that the device's zone and Tokyo
    // disagree about which day is today.
    pinned.clock = fixedClock(at(newYork, 2024, 6, 1, 23, 30));
    const ScopedDeviceEnvironment scope(pinned);

    const Instant earlyToday = at(newYork, 2024, 6, 1, 0, 10);
    EXPECT_TRUE(isToday(earlyToday));
    EXPECT_FALSE(isToday(at(newYork, 2024, 6, 2, 0, 10)));
    // In Tokyo it is already June 2 at noon, and that early New York time was June 1 in Tokyo too.
    EXPECT_FALSE(isToday(earlyToday, QStringLiteral("Asia/Tokyo")));
    // This is 12:45 on June 2 in Tokyo and 15 minutes after the pinned clock: a moment still to
    // come counts as long as the day matches.
    EXPECT_TRUE(isToday(at(newYork, 2024, 6, 1, 23, 45), QStringLiteral("Asia/Tokyo")));
    EXPECT_TRUE(isToday(earlyToday, QStringLiteral("Not/AZone"))) << "an unknown zone is the device's";
}

TEST(PickerDate, DropsSecondsAndFractionsInTheNamedZone)
{
    const Instant chosen = at(newYork, 2024, 6, 1, 9, 41, 37).addingSeconds(0.25);
    // Only the 37.25 seconds go; hour and minute stay, so the result is 09:41:00 and not midnight.
    EXPECT_EQ(convertQTLDatePickerChosenDateToLocalDateMidnight(chosen, newYork), at(newYork, 2024, 6, 1, 9, 41));
    // Kolkata is 30 minutes off the hour: dropping seconds there gives the same minute boundary.
    EXPECT_EQ(convertQTLDatePickerChosenDateToLocalDateMidnight(chosen, QStringLiteral("Asia/Kolkata")),
        at(newYork, 2024, 6, 1, 9, 41));
    // An unknown zone name is no failure: the result is the same minute.
    EXPECT_EQ(convertQTLDatePickerChosenDateToLocalDateMidnight(chosen, QStringLiteral("Nowhere/Zone")),
        at(newYork, 2024, 6, 1, 9, 41));
}

// One interval in hours to hold against 9 to 12. The name becomes the test's suffix, so it has to
// be unique and use only letters, digits and underscores.
struct OverlapCase {
    const char *name;
    double bStartHour;
    double bEndHour;
    bool overlaps;
};

class IntervalOverlap : public testing::TestWithParam<OverlapCase> {};

TEST_P(IntervalOverlap, AgainstNineToNoon)
{
    const auto hour = [](double h) { return Instant::fromSecondsSince1970(h * 3600); };
    const DateInterval a{hour(9), hour(12)};
    const auto &c = GetParam();
    EXPECT_EQ(a.overlaps(DateInterval{hour(c.bStartHour), hour(c.bEndHour)}), c.overlaps);
}

// Intervals that merely touch share no time, so 12 to 13 and 8 to 9 do not overlap 9 to 12. An
// empty interval differs: placed on either edge, as 9 to 9 or 12 to 12, it does overlap.
INSTANTIATE_TEST_SUITE_P(Cases, IntervalOverlap,
    testing::Values(OverlapCase{"touching_after", 12, 13, false}, OverlapCase{"touching_before", 8, 9, false},
        OverlapCase{"across_end", 11, 13, true}, OverlapCase{"across_start", 8, 10, true},
        OverlapCase{"around", 8, 14, true}, OverlapCase{"inside", 10, 11, true}, OverlapCase{"same", 9, 12, true},
        OverlapCase{"empty_at_start", 9, 9, true}, OverlapCase{"empty_at_end", 12, 12, true},
        OverlapCase{"far_after", 13, 14, false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kv
