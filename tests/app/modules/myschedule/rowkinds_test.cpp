/*
 * Checks how schedule rows turn a shift, its trade or a day part into store-local times, labels
 * and identity, and how a push payload's moment becomes a date. Helpers build a shift, optionally
 * hang one trade on it, and flatten an interval into text so that a missing result compares like
 * any other. Table-driven tests cover the time arithmetic, and plain tests cover row equality,
 * start dates and texts. Tests that depend on the current time or the device's zone first hold a
 * scoped device environment, which must be a named local to last through the checks.
 */
#include "myscheduletestsupport.h"

#include "myschedule/myscheduleconstants.h"
#include "myschedule/myscheduleconverter.h"
#include "myschedule/shiftitemtype.h"

#include "dto/calendar/storeformatters.h"
#include "uicomponents/theme/userinterfaceidiom.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Flattens the optional so one string comparison covers both outcomes. The pattern includes the
// date because an interval may end on the next day, and the formatter is pinned to the store's
// zone rather than the device's.
QString storeTimes(const std::optional<ShiftItemType::Interval> &interval)
{
    if (!interval)
        return QStringLiteral("none");
    const DateFormatter f = dateFormatter(QStringLiteral("yyyy-MM-dd HH:mm"), scheduleZone);
    return f.string(interval->first) + QStringLiteral(" / ") + f.string(interval->second);
}

// Changes the shift behind the pointer and hands the same pointer back, so pass a freshly built
// shift. Without minutes the trade keeps no source, which is a different case from a source with 0
// minutes.
ShiftDTOPtr withTrade(ShiftDTOPtr shift, ShiftTradeType type, std::optional<std::int64_t> tradedMinutes)
{
    ShiftTradeDTO trade;
    trade.type = type;
    if (tradedMinutes)
        trade.source = tradeSource(1, 42, shift->shiftID, *tradedMinutes);
    // Replaces any earlier trades, leaving exactly one for the code under test to find.
    shift->trades = {trade};
    return shift;
}

struct PartialCase {
    const char *name;
    // Positive minutes count from the shift's start, while negative or zero minutes count back
    // from its end.
    std::int64_t tradedMinutes;
    const char *traded;
    const char *kept;
};

class PartialTimes : public testing::TestWithParam<PartialCase> {};

TEST_P(PartialTimes, SplitTheShiftAtTheTradedMinutes)
{
    const auto &c = GetParam();
    const auto shift = withTrade(scheduleShift(5, QStringLiteral("2026-03-10"), QStringLiteral("09:00"), 480),
        ShiftTradeType::partialRelease, c.tradedMinutes);
    // The last argument picks the side of the split: false gives the traded part, true the part
    // that is kept.
    EXPECT_EQ(storeTimes(ShiftItemType::partialDuration(*shift, scheduleZone, false)), QString::fromUtf8(c.traded));
    EXPECT_EQ(storeTimes(ShiftItemType::partialDuration(*shift, scheduleZone, true)), QString::fromUtf8(c.kept));
}

// A 09:00 to 17:00 shift with 120 splits at 09:00 + 2 h = 11:00, and with -30 at 17:00 - 30 min =
// 16:30. Zero puts the split at the end, so the traded part is empty (17:00 / 17:00) and the kept
// part is the whole shift. The names become test names, so they must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(All, PartialTimes,
    testing::Values(PartialCase{"first_two_hours", 120, "2026-03-10 09:00 / 2026-03-10 11:00",
                        "2026-03-10 11:00 / 2026-03-10 17:00"},
        PartialCase{
            "last_half_hour", -30, "2026-03-10 16:30 / 2026-03-10 17:00", "2026-03-10 09:00 / 2026-03-10 16:30"},
        PartialCase{"nothing_traded", 0, "2026-03-10 17:00 / 2026-03-10 17:00", "2026-03-10 09:00 / 2026-03-10 17:00"}),
    [](const auto &i) { return std::string(i.param.name); });

struct TimesCase {
    const char *name;
    const char *day;
    const char *start;
    std::int64_t minutes;
    const char *expected; // store wall clock of start and end
};

class StoreTimes : public testing::TestWithParam<TimesCase> {};

// The device is in New York; every time is the store's, on both daylight-saving nights and across store midnight.
TEST_P(StoreTimes, AreTheStoresWallClock)
{
    const ScopedDeviceEnvironment device(deviceAt(wallClock(scheduleZone, 2026, 3, 1, 12)));
    const auto &c = GetParam();
    const auto shift = scheduleShift(1, QString::fromUtf8(c.day), QString::fromUtf8(c.start), c.minutes);
    EXPECT_EQ(storeTimes(ShiftItemType::duration(*shift, scheduleZone)), QString::fromUtf8(c.expected));
}

// Minutes are elapsed time, not clock-hand movement: 240 minutes from 00:00 end at 05:00 when the
// clock skips an hour, and at 03:00 when it repeats one. A start of 02:30 inside the spring gap
// moves to 03:00, the first valid time, not to 03:30, and the 60 minutes run from there. An
// unreadable day or time yields no interval at all.
INSTANTIATE_TEST_SUITE_P(All, StoreTimes,
    testing::Values(TimesCase{"plain", "2026-03-10", "09:00", 480, "2026-03-10 09:00 / 2026-03-10 17:00"},
        TimesCase{"over_store_midnight", "2026-03-10", "22:00", 240, "2026-03-10 22:00 / 2026-03-11 02:00"},
        TimesCase{"spring_gap_moves_on", "2026-03-08", "02:30", 60, "2026-03-08 03:00 / 2026-03-08 04:00"},
        TimesCase{"spring_night_is_shorter", "2026-03-08", "00:00", 240, "2026-03-08 00:00 / 2026-03-08 05:00"},
        TimesCase{"autumn_night_is_longer", "2026-11-01", "00:00", 240, "2026-11-01 00:00 / 2026-11-01 03:00"},
        TimesCase{"bad_time", "2026-03-10", "9am", 60, "none"},
        TimesCase{"bad_date", "10/03/2026", "09:00", 60, "none"}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(ShiftTimeTexts, ShowStartAloneOrBothEndsAndThePartialOrKeptPart)
{
    const auto plain = scheduleShift(1, QStringLiteral("2026-03-10"), QStringLiteral("09:00"), 480);
    EXPECT_EQ(ShiftItemType::durationInfo(*plain, scheduleZone, false), QStringLiteral("9:00 AM"));
    EXPECT_EQ(ShiftItemType::durationInfo(*plain, scheduleZone, true), QStringLiteral("9:00 AM - 5:00 PM"));
    // With no trade there is no kept part, so the result is absent rather than an empty text.
    EXPECT_EQ(ShiftItemType::remainderDurationInfo(*plain, scheduleZone, true), std::nullopt);

    const auto partial = withTrade(scheduleShift(2, QStringLiteral("2026-03-10"), QStringLiteral("09:00"), 480),
        ShiftTradeType::partialRelease, 120);
    EXPECT_EQ(ShiftItemType::durationInfo(*partial, scheduleZone, true), QStringLiteral("9:00 AM - 11:00 AM"));
    EXPECT_EQ(ShiftItemType::remainderDurationInfo(*partial, scheduleZone, true), QStringLiteral("11:00 AM - 5:00 PM"));

    // A pending pick-up of a whole shift shows its full times; one without a source cannot be timed.
    const auto pendingWhole = withTrade(scheduleShift(3, QStringLiteral("2026-03-10"), QStringLiteral("09:00"), 480),
        ShiftTradeType::pendingApproval, 0);
    // Zero minutes here mean the whole shift, unlike the partial split above, where zero gives an
    // empty traded part.
    EXPECT_EQ(ShiftItemType::durationInfo(*pendingWhole, scheduleZone, true), QStringLiteral("9:00 AM - 5:00 PM"));
    const auto pendingBare = withTrade(scheduleShift(4, QStringLiteral("2026-03-10"), QStringLiteral("09:00"), 480),
        ShiftTradeType::pendingApproval, std::nullopt);
    // QString equality treats null and empty alike, so this only requires that no text is shown,
    // even though the shift has its own valid times.
    EXPECT_EQ(ShiftItemType::durationInfo(*pendingBare, scheduleZone, true), QString());
}

TEST(ShiftRows, IdentityFollowsKindAndShiftNotDayPart)
{
    const auto breakfast = scheduleDayPart(1, 6);
    const auto lunch = scheduleDayPart(2, 11);
    const auto a = scheduleShift(10, QStringLiteral("2026-03-10"), QStringLiteral("09:00"), 60);
    const auto b = scheduleShift(11, QStringLiteral("2026-03-10"), QStringLiteral("10:00"), 60);

    const auto regularA = ShiftItemType::regular(breakfast, a);
    const auto regularB = ShiftItemType::regular(breakfast, b);
    // The id is shared by rows of one kind, here two different shifts; telling those apart is left
    // to equality.
    EXPECT_EQ(regularA.id(), regularB.id());
    EXPECT_FALSE(regularA == regularB);
    EXPECT_NE(regularA.id(), ShiftItemType::offered(breakfast, a).id());
    EXPECT_FALSE(regularA == ShiftItemType::offered(breakfast, a));
    // The same shift under another day part is still the same row.
    EXPECT_TRUE(regularA == ShiftItemType::regular(lunch, a));

    const auto openAB = ShiftItemType::available(breakfast, {a, b});
    const auto openBA = ShiftItemType::available(lunch, {b, a});
    EXPECT_TRUE(openAB == openBA);
    // Equality ignores the order of the open shifts, so the hash must too, or equal rows would be
    // lost in hashed containers.
    EXPECT_EQ(qHash(openAB), qHash(openBA));
    EXPECT_FALSE(openAB == ShiftItemType::available(breakfast, {a}));
    // One role per shift, with duplicates kept.
    EXPECT_EQ(openAB.roleIds(), (std::vector<std::int64_t>{31, 31}));

    const Instant day = wallClock(scheduleZone, 2026, 3, 10);
    // An empty row has no shift to compare, so its day counts, down to a single second.
    EXPECT_FALSE(ShiftItemType::empty(day, breakfast) == ShiftItemType::empty(day.addingSeconds(1), breakfast));
    EXPECT_TRUE(ShiftItemType::empty(day, breakfast).roleIds().empty());
    EXPECT_EQ(ShiftItemType::empty(day, breakfast).shift(), nullptr);
}

TEST(ShiftRows, StartAtTheDayPartOrTheShiftInTheStoreZone)
{
    // Half an hour before store midnight, when a device further east can already be on the 10th.
    // This exposes a fallback that takes the day from the device's calendar.
    const ScopedDeviceEnvironment device(deviceAt(wallClock(scheduleZone, 2026, 3, 9, 23, 30)));
    const auto dinner = scheduleDayPart(3, 16, 30);
    const auto shift = scheduleShift(10, QStringLiteral("2026-03-10"), QStringLiteral("18:00"), 60);
    const DateFormatter f = dateFormatter(QStringLiteral("yyyy-MM-dd HH:mm"), scheduleZone);

    EXPECT_EQ(f.string(*ShiftItemType::empty(wallClock(scheduleZone, 2026, 3, 10), dinner).startDate(scheduleZone)),
        QStringLiteral("2026-03-10 16:30"));
    // An open-shifts row takes only the day from its shift; the time is the day part's 16:30, not
    // the shift's 18:00.
    EXPECT_EQ(f.string(*ShiftItemType::available(dinner, {shift}).startDate(scheduleZone)),
        QStringLiteral("2026-03-10 16:30"));
    // No shift to take the day from: the store's current day, which is still the 9th in the store.
    EXPECT_EQ(
        f.string(*ShiftItemType::available(dinner, {}).startDate(scheduleZone)), QStringLiteral("2026-03-09 16:30"));
    EXPECT_EQ(
        f.string(*ShiftItemType::regular(dinner, shift).startDate(scheduleZone)), QStringLiteral("2026-03-10 18:00"));
    EXPECT_EQ(ShiftItemType::regular(dinner, scheduleShift(11, QStringLiteral("x"), QStringLiteral("18:00"), 60))
                  .startDate(scheduleZone),
        std::nullopt);
}

struct ConvertCase {
    const char *name;
    std::optional<QVariant> actionId; // none: no payload key
    const char *zone;
    // None means the conversion must give no date.
    std::optional<double> expectedSeconds;
};

class PushDates : public testing::TestWithParam<ConvertCase> {};

TEST_P(PushDates, ReadTheStoresWallClockAtTheMoment)
{
    // Converting in summer must not lend the summer offset to a winter moment.
    const ScopedDeviceEnvironment device(deviceAt(wallClock(scheduleZone, 2026, 7, 1, 12)));
    const auto &c = GetParam();
    QVariantMap payload;
    if (c.actionId)
        payload.insert(QStringLiteral("action_id"), *c.actionId);
    const auto date = MyScheduleConverter::convert(payload, QString::fromUtf8(c.zone));
    if (!c.expectedSeconds) {
        EXPECT_EQ(date, std::nullopt);
        return;
    }
    // Stops the test here on a missing date, before the next line dereferences it.
    ASSERT_TRUE(date);
    EXPECT_DOUBLE_EQ(date->secondsSince1970, *c.expectedSeconds);
}

// The payload is text in milliseconds, and the result is seconds shifted by the zone's offset at
// that moment: "90000" is 90 s, and three hours behind UTC gives 90 - 10800 = -10710. Parsing is
// strict: surrounding spaces are refused, and so is a numeric variant, although Qt could turn it
// into text.
INSTANTIATE_TEST_SUITE_P(All, PushDates,
    testing::Values(ConvertCase{"utc", QVariant(QStringLiteral("90000")), "UTC", 90.0},
        ConvertCase{"three_hours_behind", QVariant(QStringLiteral("90000")), "America/Sao_Paulo", 90.0 - 3 * 3600},
        ConvertCase{"fraction_kept", QVariant(QStringLiteral("90000.5")), "UTC", 90.0005},
        // 2026-01-15T12:00:00Z is 04:00 in the store (winter, UTC-8) though the conversion runs in summer.
        ConvertCase{"winter_moment_in_summer", QVariant(QStringLiteral("1768478400000")), "America/Los_Angeles",
            1768478400.0 - 8 * 3600},
        ConvertCase{
            "summer_moment", QVariant(QStringLiteral("1783080000000")), "America/Los_Angeles", 1783080000.0 - 7 * 3600},
        ConvertCase{"leading_space", QVariant(QStringLiteral(" 90000")), "UTC", std::nullopt},
        ConvertCase{"trailing_space", QVariant(QStringLiteral("90000 ")), "UTC", std::nullopt},
        ConvertCase{"not_a_number", QVariant(QStringLiteral("soon")), "UTC", std::nullopt},
        ConvertCase{"number_not_text", QVariant(90000), "UTC", std::nullopt},
        ConvertCase{"missing", std::nullopt, "UTC", std::nullopt},
        ConvertCase{"unknown_zone", QVariant(QStringLiteral("90000")), "Mars/Olympus", std::nullopt}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(PushDates, NoPayloadGivesNoDate)
{
    EXPECT_EQ(MyScheduleConverter::convert(std::optional<QVariantMap>(), QStringLiteral("UTC")), std::nullopt);
}

TEST(ScheduleTexts, MissingEntriesShowTheirKeysAndTheChunkFollowsTheIdiom)
{
    EXPECT_EQ(MyScheduleTextConstants::today(), QStringLiteral("TodayKey"));
    // Compares the text with its own upper case, so the check holds whatever wording is returned.
    EXPECT_EQ(MyScheduleTextConstants::thisWeek(), MyScheduleTextConstants::thisWeek().toUpper());
    EXPECT_EQ(MyScheduleUIConstants::weekLoadChunk(UserInterfaceIdiom::phone), 3);
    EXPECT_EQ(MyScheduleUIConstants::weekLoadChunk(UserInterfaceIdiom::pad), 4);
}

} // namespace
} // namespace kv::test
