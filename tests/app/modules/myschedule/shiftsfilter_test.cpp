/*
 * Checks which open shifts the filter lets through by start time, job, offer state, pending trades
 * and overlap with the user's own shifts. The filter asks a callback for the store's zone and
 * compares start times with the fixed clock, so each test sets the device before it calls. Results
 * are reduced to shift ids or a count, and each rejected shift in a list differs from an accepted
 * one by the condition under test.
 */
#include "myscheduletestsupport.h"

#include "myschedule/shiftsfilter.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

std::vector<std::int64_t> idsOf(const std::vector<ShiftDTOPtr> &shifts)
{
    std::vector<std::int64_t> ids;
    for (const auto &s : shifts)
        ids.push_back(s->shiftID);
    return ids;
}

OfferModelDTO offerOf(std::int64_t shiftId)
{
    OfferModelDTO offer;
    offer.shiftId = shiftId;
    return offer;
}

class OpenShiftFilter : public testing::Test {
protected:
    // 10:00:40 at the store; the device (New York) already reads 13:00.
    ScopedDeviceEnvironment device{deviceAt(wallClock(scheduleZone, 2026, 3, 10, 10, 0, 40))};
    // Kept as a changeable member because the callback below reads it on each call; a test can
    // switch stores without building a new filter.
    QString zone = scheduleZone;
    ShiftsFilter filter{[this] { return zone; }};
    const QString day = QStringLiteral("2026-03-10");
    const std::vector<std::int64_t> jobs{71};
};

TEST_F(OpenShiftFilter, KeepsFutureHouseShiftsOfTheUsersJobsByOfferState)
{
    // Now is 10:00:40, so a 10:00 start has passed and 10:01 is the first that counts. Shift 3
    // appears only among the offered ones, and only when an offer names its id; an offer does not
    // rescue shift 4 with its other job or shift 7 with its past start.
    const std::vector<ShiftDTOPtr> shifts{
        scheduleShift(1, day, QStringLiteral("10:00"), 60, true), // this minute: not after now
        scheduleShift(2, day, QStringLiteral("10:01"), 60, true),
        scheduleShift(3, day, QStringLiteral("11:00"), 60, true, true), // offered
        scheduleShift(4, day, QStringLiteral("12:00"), 60, true, false, 72), // other job
        scheduleShift(5, day, QStringLiteral("12:00"), 60, false), // not a house shift
        scheduleShift(6, day, QStringLiteral("noon"), 60, true), // cannot be timed
        scheduleShift(7, day, QStringLiteral("10:00"), 60, true, true),
    };
    EXPECT_EQ(idsOf(filter.houseShifts(shifts, jobs)), (std::vector<std::int64_t>{2}));
    EXPECT_EQ(idsOf(filter.offeredShifts(shifts, {offerOf(3), offerOf(4), offerOf(7)}, jobs)),
        (std::vector<std::int64_t>{3}));
    EXPECT_TRUE(filter.offeredShifts(shifts, {}, jobs).empty());
    EXPECT_TRUE(filter.houseShifts({}, jobs).empty());
}

TEST_F(OpenShiftFilter, ReadsTheStoreZoneWhenItRuns)
{
    // The same filter and shift are used twice; at 10:00:40 in Los Angeles a 12:00 start is still
    // ahead.
    const std::vector<ShiftDTOPtr> shifts{scheduleShift(1, day, QStringLiteral("12:00"), 60, true)};
    ASSERT_EQ(filter.houseShifts(shifts, jobs).size(), 1U);
    // After a switch to a New York store, 12:00 there has passed (it is 13:00:40 there).
    zone = QStringLiteral("America/New_York");
    EXPECT_TRUE(filter.houseShifts(shifts, jobs).empty());
}

TEST_F(OpenShiftFilter, PendingPickUpsAreTheUsersRequestsOnHouseShifts)
{
    const std::vector<ShiftDTOPtr> shifts{scheduleShift(1, day, QStringLiteral("12:00"), 60, true),
        scheduleShift(2, day, QStringLiteral("13:00"), 60, true),
        scheduleShift(3, day, QStringLiteral("14:00"), 60, true),
        scheduleShift(4, day, QStringLiteral("15:00"), 60, true, true)};
    // Sources and targets join on their first number. Only trade 100 meets every condition: 101 is
    // aimed at user 43, 102 has a source with 9 instead of -1, and the shift of 103 is already
    // offered.
    ShiftTradesDTO trades;
    trades.sources
        = {tradeSource(100, -1, 1), tradeSource(101, -1, 2), tradeSource(102, 9, 3), tradeSource(103, -1, 4)};
    trades.targets
        = {tradeTarget(100, 42, 42), tradeTarget(101, 43, 43), tradeTarget(102, 42, 42), tradeTarget(103, 42, 42)};
    EXPECT_EQ(idsOf(filter.houseShiftsPendingApproval(shifts, jobs, trades, 42)), (std::vector<std::int64_t>{1}));
}

struct OverlapCase {
    const char *name;
    const char *houseStart;
    std::int64_t houseMinutes;
    const char *ownStart;
    std::int64_t ownMinutes;
    // Minutes of overlap that are tolerated; an overlap up to this length keeps the shift unless
    // one shift lies inside the other.
    std::int64_t allowance;
    bool kept;
};

class OverlapRule : public testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapRule, DropsClashesBeyondTheAllowance)
{
    const ScopedDeviceEnvironment device(deviceAt(wallClock(scheduleZone, 2026, 3, 1, 8)));
    const auto &c = GetParam();
    const QString day = QStringLiteral("2026-03-10");
    ShiftsFilter filter([] { return scheduleZone; });
    // The user's own shifts go first and the house shifts second; only house shifts are returned.
    const auto kept = filter.validHouseShifts({scheduleShift(1, day, QString::fromUtf8(c.ownStart), c.ownMinutes)},
        {scheduleShift(2, day, QString::fromUtf8(c.houseStart), c.houseMinutes, true)}, c.allowance);
    EXPECT_EQ(kept.size(), c.kept ? 1U : 0U);
}

// Own shifts of 480 minutes run from 09:00 to 17:00. A house shift at 16:30 overlaps by 30 minutes
// and passes an allowance of 60; one from 15:00 to 19:00 overlaps by 120 and is dropped. A house
// shift from 10:00 to 10:30 also overlaps by just 30, but lies wholly inside the own shift and is
// dropped all the same.
INSTANTIATE_TEST_SUITE_P(All, OverlapRule,
    testing::Values(OverlapCase{"no_allowance_any_overlap", "16:59", 60, "09:00", 480, 0, false},
        OverlapCase{"no_allowance_touching", "17:00", 60, "09:00", 480, 0, true},
        OverlapCase{"half_hour_within_an_hour", "16:30", 120, "09:00", 480, 60, true},
        OverlapCase{"more_than_allowed", "15:00", 240, "09:00", 480, 60, false},
        OverlapCase{"house_inside_own", "10:00", 30, "09:00", 480, 60, false},
        OverlapCase{"own_inside_house", "08:00", 240, "09:00", 30, 60, false},
        OverlapCase{"apart", "18:00", 60, "09:00", 480, 0, true}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(OverlapRule, CutsSecondsOnACopyAndLeavesTheSharedRecord)
{
    const ScopedDeviceEnvironment device(deviceAt(wallClock(scheduleZone, 2026, 3, 1, 8)));
    ShiftsFilter filter([] { return scheduleZone; });
    // The pointer is kept so the input can be checked afterwards: other holders of the record must
    // still see its seconds.
    const auto house = scheduleShift(2, QStringLiteral("2026-03-10"), QStringLiteral("18:00:00"), 60, true);
    const auto kept = filter.validHouseShifts({}, {house}, 0);
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_EQ(kept.front()->startTime, QStringLiteral("18:00"));
    EXPECT_EQ(kept.front()->shiftID, 2);
    EXPECT_EQ(house->startTime, QStringLiteral("18:00:00"));
}

} // namespace
} // namespace kv::test
