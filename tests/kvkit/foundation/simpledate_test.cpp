/*
 * Pins down calendar-day arithmetic, formatting and conversion to moments, then the overlap and
 * clock helpers for time ranges. Tests that depend on zone, locale or the current time first
 * create a ScopedDeviceEnvironment, and that object has to stay in scope while the expectations
 * run. Expected moments are built separately with wall() for a named zone or utc(), so a wrong
 * zone shows up as a different instant. Key texts and overlaps run from parameter tables.
 */
#include "kvkit/foundation/pinneddevice.h"

#include "foundation/daterange.h"
#include "foundation/simpledate.h"

#include <gtest/gtest.h>

using namespace kv;
using kv::test::device;
using kv::test::utc;
using kv::test::wall;

namespace {

// Takes year, month, day, while initFromDate takes month, day, year; the swap here keeps the tests
// readable in ISO order.
SimpleDate day(qint64 y, qint64 m, qint64 d)
{
    return SimpleDate::initFromDate(m, d, y);
}

// One date with both of its texts: key is day.month.year and url is month.day.year, so 7 March
// 2024 gives 7.3.2024 and 3.7.2024.
struct KeyCase {
    const char *name;
    SimpleDate date;
    const char *key;
    const char *url;
};

class SimpleDateKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(SimpleDateKeys, NoLeadingZeros)
{
    EXPECT_EQ(GetParam().date.key().toStdString(), GetParam().key);
    EXPECT_EQ(GetParam().date.urlDateFormat().toStdString(), GetParam().url);
}

// Month 13 and day 0 must come out as given: neither construction nor formatting normalizes the
// fields.
INSTANTIATE_TEST_SUITE_P(All, SimpleDateKeys,
    testing::Values(KeyCase{"march", day(2024, 3, 7), "7.3.2024", "3.7.2024"},
        KeyCase{"november", day(2024, 11, 12), "12.11.2024", "11.12.2024"},
        KeyCase{"unchecked_fields", day(2024, 13, 0), "0.13.2024", "13.0.2024"}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(SimpleDate, EqualityAndHash)
{
    const SimpleDate feb1 = day(2024, 2, 1);
    const SimpleDate jan2 = day(2024, 1, 2);
    // The hash is the plain sum of the fields, 2024 + 2 + 1 = 2027, so swapping day and month
    // collides. Equality therefore has to compare the fields and not the hash.
    EXPECT_EQ(feb1.hash(), 2027);
    EXPECT_EQ(feb1.hash(), jan2.hash());
    EXPECT_FALSE(feb1.isEqualToSimpleDate(jan2));
    EXPECT_TRUE(feb1 == day(2024, 2, 1));
    const SimpleDate copy = feb1;
    EXPECT_EQ(copy, feb1);
}

TEST(SimpleDate, MomentsInTheDeviceZoneOrAnAbbreviatedOne)
{
    ScopedDeviceEnvironment pinned(device("Europe/Berlin", "de_DE", 2));
    EXPECT_EQ(day(2024, 3, 7).getNSDate(), wall("Europe/Berlin", 2024, 3, 7));
    // An abbreviation overrides the device zone: EST means midnight in New York, five hours behind
    // UTC on this date.
    EXPECT_EQ(day(2024, 3, 7).getNSDate(QStringLiteral("EST")), wall("America/New_York", 2024, 3, 7));
    EXPECT_EQ(day(2024, 3, 7).getNSDate(QStringLiteral("GMT")), utc(2024, 3, 7));
    // An unknown abbreviation falls back to the device zone instead of failing.
    EXPECT_EQ(day(2024, 3, 7).getNSDate(QStringLiteral("XYZ")), wall("Europe/Berlin", 2024, 3, 7));
    // Overflowing days are built as the calendar builds them.
    EXPECT_EQ(day(2023, 2, 31).getNSDate(), wall("Europe/Berlin", 2023, 3, 3));
    // 2024 is a leap year, so 31 February runs two days past the 29th, to 2 March; in 2023 it runs
    // three days past the 28th.
    EXPECT_EQ(day(2024, 2, 31).getNSDate(), wall("Europe/Berlin", 2024, 3, 2));
    // The date-only form is noon UTC and ignores the pinned Berlin zone.
    EXPECT_EQ(dateOnlyFromComponents(2024, 3, 7), utc(2024, 3, 7, 12));
}

TEST(SimpleDate, DayOfAMomentAndToday)
{
    // The clock stands at 23:30 UTC, which is already 00:30 on 8 March in Berlin, so a day taken
    // in UTC would be one too early.
    ScopedDeviceEnvironment pinned(device("Europe/Berlin", "de_DE", 2, utc(2024, 3, 7, 23, 30)));
    EXPECT_EQ(SimpleDate::initFromNSDate(utc(2024, 3, 7, 23, 30)), day(2024, 3, 8));
    EXPECT_EQ(SimpleDate::getToday(), day(2024, 3, 8));
}

TEST(SimpleDate, GregorianFieldsOnABuddhistDevice)
{
    // The Thai locale counts years in the Buddhist era, where 2024 is 2567. The fields must stay
    // Gregorian in both directions and through addDays().
    ScopedDeviceEnvironment pinned(device("Asia/Bangkok", "th_TH"));
    const SimpleDate d = SimpleDate::initFromNSDate(wall("Asia/Bangkok", 2024, 3, 7, 10));
    EXPECT_EQ(d, day(2024, 3, 7));
    EXPECT_EQ(d.getNSDate(), wall("Asia/Bangkok", 2024, 3, 7));
    EXPECT_EQ(d.addDays(1), day(2024, 3, 8));
}

TEST(SimpleDate, DayArithmetic)
{
    ScopedDeviceEnvironment pinned(device("America/New_York", "en_US"));
    EXPECT_EQ(day(2024, 2, 28).addDays(2), day(2024, 3, 1));
    EXPECT_EQ(day(2024, 1, 1).addDays(-1), day(2023, 12, 31));
    EXPECT_EQ(day(2024, 3, 9).addDays(1), day(2024, 3, 10)); // the spring-forward day
    EXPECT_EQ(day(2024, 3, 1).dateDifference(day(2024, 3, 8)), 7);
    // The difference is a distance without sign: swapping the dates gives 7 again, not -7.
    EXPECT_EQ(day(2024, 3, 8).dateDifference(day(2024, 3, 1)), 7);
    // The clock change on 10 March makes these two weeks one hour short, 335 hours. Dividing by 24
    // and cutting off would give 13.
    EXPECT_EQ(day(2024, 3, 3).dateDifference(day(2024, 3, 17)), 14); // across the change
    // 7 March 2024 is a Thursday, which is 5 when Sunday counts as 1.
    EXPECT_EQ(day(2024, 3, 7).getWeekday(), 5);
    EXPECT_TRUE(day(2024, 3, 8).after(day(2024, 3, 7)));
    EXPECT_TRUE(day(2024, 3, 7).before(day(2024, 3, 8)));
    EXPECT_FALSE(day(2024, 3, 7).after(day(2024, 3, 7)));
    EXPECT_FALSE(day(2024, 3, 7).before(day(2024, 3, 7)));
}

TEST(SimpleDate, FormattingFollowsTheDeviceLocale)
{
    {
        ScopedDeviceEnvironment pinned(device("America/New_York", "en_US"));
        EXPECT_EQ(day(2024, 3, 7).formatDate().toStdString(), "Thu, Mar 7");
        EXPECT_EQ(day(2024, 3, 7).description().toStdString(), "Thu, Mar 7");
        EXPECT_EQ(day(2024, 3, 7).formatDate(QStringLiteral("yMd")).toStdString(), "3/7/2024");
    }
    ScopedDeviceEnvironment pinned(device("Europe/Berlin", "de_DE", 2));
    EXPECT_EQ(day(2024, 3, 7).formatDate().toStdString(), "Do., 7. März");
}

// ---------------------------------------------------------------- date ranges

struct OverlapCase {
    // Names the case in the test output, so it has to be unique within the table and made of
    // letters, digits and underscores.
    const char *name;
    int aFrom, aTo, bFrom, bTo; // hours
    bool overlaps;
    bool strong;
};

class DateOverlaps : public testing::TestWithParam<OverlapCase> {};

TEST_P(DateOverlaps, TouchingCountsOnlyAsStrong)
{
    const auto &c = GetParam();
    // Turns hours into seconds, so hours past 24 simply mean the next day.
    auto h = [](int hour) { return Instant{3600.0 * hour}; };
    EXPECT_EQ(areDatesOverlaps(h(c.aFrom), h(c.aTo), h(c.bFrom), h(c.bTo)), c.overlaps);
    EXPECT_EQ(areDatesStrongOverlaps(h(c.aFrom), h(c.aTo), h(c.bFrom), h(c.bTo)), c.strong);
}

// Touching ranges such as 9-10 and 10-11 overlap only in the strong sense. Overnight, 22-30 ends
// at 6 in the morning and meets 29-33, which starts at 5. In the reversed case the second range
// comes first and ends where the first begins, so the order of arguments must not matter.
INSTANTIATE_TEST_SUITE_P(All, DateOverlaps,
    testing::Values(OverlapCase{"touching", 9, 10, 10, 11, false, true},
        OverlapCase{"inside", 9, 17, 10, 11, true, true}, OverlapCase{"apart", 9, 10, 11, 12, false, false},
        OverlapCase{"overnight_into_morning", 22, 30, 29, 33, true, true},
        OverlapCase{"reversed_order", 11, 12, 9, 11, false, true}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(DateRange, PastAndMinutes)
{
    ScopedDeviceEnvironment pinned(device("America/New_York", "en_US", 0, Instant{1000}));
    EXPECT_TRUE(isInPast(Instant{999.5}));
    // The pinned moment itself is not past; the comparison is strict.
    EXPECT_FALSE(isInPast(Instant{1000}));
    EXPECT_FALSE(isInPast(Instant{1001}));
    // Minutes are elapsed time: 1:30 plus 45 would read 2:15, an hour the clock skips that night,
    // so it reads 3:15.
    EXPECT_EQ(dateByAddingMinutes(wall("America/New_York", 2024, 3, 10, 1, 30), 45),
        wall("America/New_York", 2024, 3, 10, 3, 15));
}

} // namespace
