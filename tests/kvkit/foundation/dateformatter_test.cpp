#include "kvkit/foundation/pinneddevice.h"

#include "foundation/calendar.h"
#include "foundation/dateformatter.h"
#include "foundation/timezone.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace kv;
using kv::test::device;
using kv::test::wall;

namespace {

constexpr QChar narrowNoBreakSpace(0x202F);

DateFormatOptions options(const char *locale, const char *zone)
{
    DateFormatOptions o;
    o.locale = QString::fromLatin1(locale);
    o.timeZone = TimeZone::named(QString::fromLatin1(zone));
    return o;
}

TEST(DateFormatter, DayPeriodIsPrecededByAPlainSpaceAndParsingAcceptsBoth)
{
    const Instant t = wall("America/New_York", 2024, 3, 7, 21, 5);
    const auto o = options("en_US", "America/New_York");
    const DateFormatter skeleton = DateFormatter::withSkeleton(QStringLiteral("h:mma"), o);
    const DateFormatter styles = DateFormatter::withStyles(DateStyle::none, DateStyle::shortStyle, o);
    EXPECT_EQ(skeleton.string(t).toStdString(), "9:05 PM");
    EXPECT_EQ(styles.string(t).toStdString(), "9:05 PM");
    EXPECT_FALSE(skeleton.pattern().contains(narrowNoBreakSpace));
    EXPECT_FALSE(DateFormatter::withStyles(DateStyle::shortStyle, DateStyle::longStyle, o)
                     .string(t)
                     .contains(narrowNoBreakSpace));

    const Instant expected = wall("America/New_York", 1970, 1, 1, 21, 5);
    EXPECT_EQ(skeleton.date(QStringLiteral("9:05 PM")), expected);
    EXPECT_EQ(skeleton.date(QStringLiteral("9:05") + narrowNoBreakSpace + QStringLiteral("PM")), expected);
    EXPECT_EQ(skeleton.date(QStringLiteral("9:05  PM")), std::nullopt);
    EXPECT_EQ(skeleton.date(QStringLiteral("9:05PM")), std::nullopt);
}

TEST(DateFormatter, SkeletonFollowsTheLocaleAndPatternLocaleCanDiffer)
{
    const Instant t = wall("Europe/Berlin", 2024, 3, 7, 21, 5);
    EXPECT_EQ(DateFormatter::withSkeleton(QStringLiteral("EEE, MMM d"), options("de_DE", "Europe/Berlin"))
                  .string(t)
                  .toStdString(),
        "Do., 7. März");
    auto o = options("de_DE", "Europe/Berlin");
    o.patternLocale = QStringLiteral("en_US_POSIX");
    EXPECT_EQ(DateFormatter::withSkeleton(QStringLiteral("EEE, MMM d"), o).string(t).toStdString(), "Do., März 7");
}

TEST(DateFormatter, InvalidPatternFormatsAndParsesNothing)
{
    const DateFormatter bad = DateFormatter::withPattern(QStringLiteral("yyyy-MM-ddTHH"), options("en_US", "UTC"));
    EXPECT_TRUE(bad.pattern().isEmpty());
    EXPECT_TRUE(bad.string(Instant{0}).isEmpty());
    EXPECT_EQ(bad.date(QStringLiteral("2024-03-07T10")), std::nullopt);
}

TEST(DateFormatter, CopiesAreIndependentAndZoneFollowsTheFormatter)
{
    const Instant t = wall("UTC", 2024, 3, 7, 12, 0);
    const DateFormatter utc = DateFormatter::withPattern(QStringLiteral("HH:mm"), options("en_US", "UTC"));
    DateFormatter tokyo = utc;
    tokyo.setTimeZone(*TimeZone::named(QStringLiteral("Asia/Tokyo")));
    EXPECT_EQ(utc.string(t).toStdString(), "12:00");
    EXPECT_EQ(tokyo.string(t).toStdString(), "21:00");
    EXPECT_EQ(tokyo.timeZone().identifier().toStdString(), "Asia/Tokyo");
    // A new formatter of the same kind starts from the cached prototype, not from the changed copy.
    EXPECT_EQ(
        DateFormatter::withPattern(QStringLiteral("HH:mm"), options("en_US", "UTC")).string(t).toStdString(), "12:00");
}

TEST(DateFormatter, DefaultsAreTheDeviceZoneAndLocale)
{
    ScopedDeviceEnvironment pinned(device("Europe/Berlin", "de_DE", 2));
    const DateFormatter fmt = DateFormatter::withPattern(QStringLiteral("EEEE HH:mm"));
    EXPECT_EQ(fmt.localeIdentifier().toStdString(), "de_DE");
    EXPECT_EQ(fmt.string(wall("Europe/Berlin", 2024, 3, 7, 21, 5)).toStdString(), "Donnerstag 21:05");
}

TEST(DateFormatter, AdoptedCalendarKeepsWallTimeRules)
{
    DateFormatter fmt = DateFormatter::withPattern(QStringLiteral("yyyy-MM-dd HH:mm"), options("en_US_POSIX", "UTC"));
    fmt.setCalendar(
        Calendar::gregorian(QStringLiteral("en_US_POSIX"), *TimeZone::named(QStringLiteral("America/New_York"))));
    EXPECT_EQ(fmt.date(QStringLiteral("2024-03-10 02:30")), wall("America/New_York", 2024, 3, 10, 3, 0));
    EXPECT_EQ(fmt.date(QStringLiteral("2024-11-03 01:30")), kv::test::utc(2024, 11, 3, 5, 30));
}

TEST(DateFormatter, OneFormatterServesSeveralThreads)
{
    const DateFormatter shared
        = DateFormatter::withPattern(QStringLiteral("yyyy-MM-dd HH:mm"), options("en_US_POSIX", "America/Chicago"));
    std::vector<std::thread> threads;
    std::atomic<int> mismatches = 0;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) {
                const Instant at{1699999980.0 + 60.0 * (i * 4 + t)};
                const auto back = shared.date(shared.string(at));
                if (!back || *back != at)
                    ++mismatches;
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, 0);
}

} // namespace
