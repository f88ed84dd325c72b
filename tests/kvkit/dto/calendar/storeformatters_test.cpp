/*
 * Checks the store's date, time and currency formatters against fixed texts and instants. Several
 * tests pin a German device in Berlin, then build a formatter for New York, so a zone or language
 * taken from the device shows up as a wrong text. Two tables drive parameterised tests, one for
 * formatting and one for reading ISO text. The single tests cover daylight saving changes, fresh
 * versus shared formatters, threads and the currency pattern.
 */
#include "kvkit/foundation/pinneddevice.h"

#include "dto/calendar/storeformatters.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace kv;
using kv::test::device;
using kv::test::utc;
using kv::test::wall;

namespace {

const QString formattersNewYork = QStringLiteral("America/New_York");

// New Year's Eve in New York, already New Year's Day in UTC: week-based years and
// zone handling both show.
const Instant newYearsEve = wall("America/New_York", 2024, 12, 31, 21, 5, 9);

// One row for a factory that takes a zone name and returns a formatter by value. The name becomes
// the test's suffix, so it must be unique in the table.
struct FormatterCase {
    const char *name;
    DateFormatter (*make)(const QString &);
    const char *expected;
};

class StoreFormatters : public testing::TestWithParam<FormatterCase> {};

TEST_P(StoreFormatters, FormatInTheStoreZoneWithPosixNames)
{
    // The device language must not leak into the store formatters.
    ScopedDeviceEnvironment pinned(device("Europe/Berlin", "de_DE", 2));
    // The instant is 21:05:09 on 31 December in New York but 03:05:09 on 1 January in Berlin, so a
    // formatter that used the device zone would print 2025-01-01 or 03:05 and fail.
    EXPECT_EQ(GetParam().make(formattersNewYork).string(newYearsEve).toStdString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(All, StoreFormatters,
    testing::Values(FormatterCase{"dateClientTz", dateClientTz, "2024-12-31"},
        FormatterCase{"timeFormatterClientTz", timeFormatterClientTz, "21:05"},
        FormatterCase{"timeFormatter", timeFormatter, "9:05 PM"},
        FormatterCase{"hourMinuteFormatter", hourMinuteFormatter, "9:05 PM"},
        FormatterCase{"shortTimeFormatter", shortTimeFormatter, "9:05 PM"},
        FormatterCase{"shortTimeFormatter2", shortTimeFormatter2, "9:05PM"},
        FormatterCase{"mediumDateFormatter", mediumDateFormatter, "Tue, Dec 31, 2024"},
        FormatterCase{"medium2DateFormatter", medium2DateFormatter, "Tue, Dec 31 2024"},
        FormatterCase{"medium3DateFormatter", medium3DateFormatter, "Tue @ 9:05 PM"},
        FormatterCase{"monthYearDateFormatter", monthYearDateFormatter, "December 2024"},
        FormatterCase{"monthDayYearFormatter", monthDayYearFormatter, "12/31/2024"},
        FormatterCase{"monthDayYearHourMinuteFormatter", monthDayYearHourMinuteFormatter, "12/31/2024 @ 9:05 PM"},
        FormatterCase{"monthDayYearHourMinute2Formatter", monthDayYearHourMinute2Formatter, "12/31/2024 9:05PM"},
        FormatterCase{"weekDayShortFormatter", weekDayShortFormatter, "Tue 12/31/2024"},
        FormatterCase{"weekMonthShortFormatter", weekMonthShortFormatter, "Tue, Dec 31"},
        FormatterCase{"weekMonthTimeShortFormatter", weekMonthTimeShortFormatter, "Tue, Dec 31 9:05 PM"},
        FormatterCase{"monthDayFormatter", monthDayFormatter, "Dec 31"},
        FormatterCase{"monthFormatter", monthFormatter, "Dec, 31"},
        FormatterCase{"dayNameFormatter", dayNameFormatter, "Tue"},
        // The date's own year, not that of its week (the week holding 1 January is 2025's).
        FormatterCase{"dayNameDateFormatter", dayNameDateFormatter, "Tue, 12/31/24"},
        FormatterCase{"dayInMonth", dayInMonth, "31"},
        FormatterCase{"iso8601DateTimeClient", iso8601DateTimeClient, "2024-12-31T21:05:09-05:00"},
        FormatterCase{"iso8601DateTimeWithoutZ", iso8601DateTimeWithoutZ, "2024-12-31T21:05:09"}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(StoreFormattersTest, ShortDateStyleFollowsTheDeviceLocale)
{
    {
        ScopedDeviceEnvironment pinned(device("Europe/Berlin", "de_DE", 2));
        EXPECT_EQ(dateFormatter(formattersNewYork).string(newYearsEve).toStdString(), "31.12.24");
    }
    ScopedDeviceEnvironment pinned(device("America/New_York", "en_US"));
    EXPECT_EQ(dateFormatter(formattersNewYork).string(newYearsEve).toStdString(), "12/31/24");
    // An unknown zone name still yields a working formatter. The expected text fits the pinned
    // device's New York zone; in UTC the date would already be 1 January.
    EXPECT_EQ(dateFormatter(QStringLiteral("Mars/Base")).string(newYearsEve).toStdString(), "12/31/24");
}

TEST(StoreFormattersTest, SharedIsoFormattersUseOffsetZero)
{
    ScopedDeviceEnvironment pinned(device("Europe/Berlin", "de_DE", 2));
    EXPECT_EQ(iso8601DateTime().string(newYearsEve).toStdString(), "2025-01-01T02:05:09.000Z");
    EXPECT_EQ(iso8601DateTimeFSFree().string(newYearsEve).toStdString(), "2025-01-01T02:05:09Z");
    EXPECT_EQ(iso8601DateTimeOffer().string(newYearsEve).toStdString(), "2025-01-01T02:05:09.000");
    EXPECT_EQ(iso8601Date().string(newYearsEve).toStdString(), "2025-01-01");
    // Equal addresses show that both calls return the same shared object.
    EXPECT_EQ(&iso8601DateTime(), &iso8601DateTime());
}

struct IsoParseCase {
    const char *name;
    const DateFormatter &(*formatter)();
    const char *text;
    std::optional<Instant> expected;
};

class StoreIsoParsing : public testing::TestWithParam<IsoParseCase> {};

TEST_P(StoreIsoParsing, AcceptsZOrOffsetAndNothingElse)
{
    const auto &c = GetParam();
    EXPECT_EQ(c.formatter().date(QString::fromLatin1(c.text)), c.expected);
}

// 1709845500 is 2024-03-07 21:05:00 in UTC, so 16:05 at -05:00 and 22:05 at +01:00 name the same
// moment. The quarter second is exact in binary, which lets the rows compare for equality. 30
// February must be refused, not rolled over to 1 March.
INSTANTIATE_TEST_SUITE_P(All, StoreIsoParsing,
    testing::Values(IsoParseCase{"z", iso8601DateTime, "2024-03-07T21:05:00.250Z", Instant{1709845500.25}},
        IsoParseCase{"offset", iso8601DateTime, "2024-03-07T16:05:00.250-05:00", Instant{1709845500.25}},
        IsoParseCase{"missing_fraction", iso8601DateTime, "2024-03-07T21:05:00Z", std::nullopt},
        IsoParseCase{"fraction_free", iso8601DateTimeFSFree, "2024-03-07T22:05:00+01:00", Instant{1709845500}},
        IsoParseCase{"space_for_t", iso8601DateTimeFSFree, "2024-03-07 21:05:00Z", std::nullopt},
        IsoParseCase{"offer_is_utc", iso8601DateTimeOffer, "2024-03-07T21:05:00.000", Instant{1709845500}},
        IsoParseCase{"offer_refuses_zone", iso8601DateTimeOffer, "2024-03-07T21:05:00.000Z", std::nullopt},
        IsoParseCase{"date", iso8601Date, "2024-03-07", utc(2024, 3, 7)},
        IsoParseCase{"date_out_of_range", iso8601Date, "2024-02-30", std::nullopt},
        IsoParseCase{"date_trailing", iso8601Date, "2024-03-07T", std::nullopt}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(StoreFormattersTest, ParsingScheduleTextsInTheStoreZone)
{
    ScopedDeviceEnvironment pinned(device("Europe/Berlin", "de_DE", 2));
    const DateFormatter dayAndTime = dateFormatter(QStringLiteral("yyyy-MM-dd HH:mm"), formattersNewYork);
    EXPECT_EQ(dayAndTime.date(QStringLiteral("2024-03-07 21:05")), wall("America/New_York", 2024, 3, 7, 21, 5));
    // New York clocks jump from 02:00 to 03:00 on this day, so 02:30 does not exist. The result is
    // the first moment after the gap, 03:00, and not 03:30.
    EXPECT_EQ(dayAndTime.date(QStringLiteral("2024-03-10 02:30")), wall("America/New_York", 2024, 3, 10, 3, 0));
    // 01:30 occurs twice on this day, at 05:30 UTC in summer time and at 06:30 UTC in standard
    // time. The earlier one is expected.
    EXPECT_EQ(dayAndTime.date(QStringLiteral("2024-11-03 01:30")), utc(2024, 11, 3, 5, 30));
    EXPECT_EQ(dayAndTime.date(QStringLiteral("2024-03-07 9:05 PM")), std::nullopt);
    EXPECT_EQ(dateClientTz(formattersNewYork).date(QStringLiteral("2024-03-07")), wall("America/New_York", 2024, 3, 7));
    // A text without a date is placed on 1 January 1970 in the formatter's zone.
    EXPECT_EQ(timeFormatterClientTz(formattersNewYork).date(QStringLiteral("21:05")),
        wall("America/New_York", 1970, 1, 1, 21, 5));
    EXPECT_EQ(timeFormatter(formattersNewYork).date(QStringLiteral("9:05") + QChar(0x202F) + QStringLiteral("PM")),
        wall("America/New_York", 1970, 1, 1, 21, 5));
    // The Z in the text wins over the formatter's own New York zone.
    EXPECT_EQ(
        iso8601DateTimeClient(formattersNewYork).date(QStringLiteral("2024-03-07T21:05:00Z")), utc(2024, 3, 7, 21, 5));
    EXPECT_EQ(iso8601DateTimeWithoutZ(formattersNewYork).date(QStringLiteral("2024-03-07T21:05:00")),
        wall("America/New_York", 2024, 3, 7, 21, 5));
}

TEST(StoreFormattersTest, EachCallGivesAnIndependentFormatter)
{
    // The factory returns by value, so moving this copy to Tokyo, where the instant is 11:05 on 1
    // January, must leave the next call's formatter in New York.
    DateFormatter mine = dateClientTz(formattersNewYork);
    mine.setTimeZone(*TimeZone::named(QStringLiteral("Asia/Tokyo")));
    EXPECT_EQ(mine.string(newYearsEve).toStdString(), "2025-01-01");
    EXPECT_EQ(dateClientTz(formattersNewYork).string(newYearsEve).toStdString(), "2024-12-31");
}

TEST(StoreFormattersTest, SharedFormatterAcrossThreads)
{
    std::atomic<int> mismatches = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The loop variable t is captured by value because the loop goes on changing it while the
        // threads run; the atomic counter is shared by reference.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 400; ++i) {
                // The factor i * 4 + t gives every thread its own hours: t = 1 and i = 2 make hour
                // 9, which no other pair makes. The eighth of a second prints as .125 and is exact
                // in binary, so the round trip can demand equality.
                const Instant at{1709845500.125 + 3600.0 * (i * 4 + t)};
                if (iso8601DateTime().date(iso8601DateTime().string(at)) != at)
                    ++mismatches;
            }
        });
    }
    // All threads must be joined before the counter is read, and a std::thread destroyed while
    // still joinable ends the program.
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, 0);
}

TEST(StoreFormattersTest, CurrencyFormatterIsPosixCurrency)
{
    ScopedDeviceEnvironment pinned(device("Europe/Berlin", "de_DE", 2));
    const NumberFormatter fmt = currencyFormatter();
    EXPECT_TRUE(fmt.usesGroupingSeparator());
    // The POSIX pattern has no grouping size and a no-break space after the symbol.
    EXPECT_EQ(fmt.string(1234.5), QStringLiteral("$\u00A01234.50"));
    // The minus sign stands before the currency symbol, not between symbol and digits.
    EXPECT_EQ(fmt.string(-12.5), QStringLiteral("-$\u00A012.50"));
    EXPECT_TRUE(fmt.string(std::nan("")).isEmpty());
}

} // namespace
