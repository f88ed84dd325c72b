/*
 * Runs ShiftTradesMapper over hand-built shifts and trade records and checks which shifts come
 * out, in what order and with which trades. The fixture holds the clock at 08:00 on 10 March 2026,
 * so shift 1 on 11 March is still ahead and shifts of 9 March are past. Sources and targets join
 * by trade id (100 with 100), and the mapper reports through a recorder that the tests read
 * afterwards. GoogleTest builds a new fixture for each test, so reports and shifts never carry
 * over.
 */
#include "myscheduletestsupport.h"

#include "myschedule/shifttradesmapper.h"

#include "mobilecore/network/nonfatalreporter.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using Decision = ShiftTradeTargetDTO::Decision;
using TargetType = ShiftTradeTargetDTO::TradeType;
using StateKind = ShiftTradeState::Kind;

class RecordingReporter : public NonFatalReporter {
public:
    // Keeps the error text alone, which is what the tests compare.
    void record(const NonFatalReport &report) override { reports.push_back(report.error); }
    std::vector<QString> reports;
};

class TradesMapper : public testing::Test {
protected:
    // Members are built in declaration order: the fixed clock comes before everything else, and
    // session and reporter must precede the mapper that takes them.
    ScopedDeviceEnvironment device{deviceAt(wallClock(scheduleZone, 2026, 3, 10, 8))};
    std::shared_ptr<FixedSession> session = std::make_shared<FixedSession>();
    std::shared_ptr<RecordingReporter> reporter = std::make_shared<RecordingReporter>();
    ShiftTradesMapper mapper{session, reporter};
    ShiftDTOPtr own = scheduleShift(1, QStringLiteral("2026-03-11"), QStringLiteral("09:00"), 480);

    /** The one trade the user's own shift gets. */
    std::optional<ShiftTradeDTO> tradeOf(const ShiftTradesDTO &trades)
    {
        // The own shift goes in both as the user's shift and as a trade shift. Any result other
        // than one shift with one trade gives nullopt, so callers must assert before
        // dereferencing.
        const auto out = mapper.map({own}, {own}, trades);
        if (out.size() != 1 || out.front()->trades.size() != 1)
            return std::nullopt;
        return out.front()->trades.front();
    }
};

struct ReleaseCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char *name;
    // 0 stands for the whole shift; 120 gives a partial release.
    std::int64_t tradedMinutes;
    std::optional<Decision> answer; // none: released to anyone
    ShiftTradeType type;
    // Empty when the trade should carry no state, as after an approval.
    std::optional<StateKind> state;
};

class OwnRelease : public TradesMapper, public testing::WithParamInterface<ReleaseCase> {};

TEST_P(OwnRelease, TakesTypeFromTheMinutesAndStateFromTheAnswer)
{
    const auto &c = GetParam();
    ShiftTradesDTO trades;
    trades.sources = {tradeSource(100, 42, 1, c.tradedMinutes)};
    // No target at all differs from a target with Decision::none: the first is pending pick-up,
    // the second pending approval.
    if (c.answer)
        trades.targets = {tradeTarget(100, 77, 77, TargetType::pickup, *c.answer)};
    const auto trade = tradeOf(trades);
    ASSERT_TRUE(trade);
    EXPECT_EQ(trade->type, c.type);
    // Compares kinds only, turning a missing state into nullopt so that the approved case can
    // match.
    EXPECT_EQ(trade->state ? std::optional(trade->state->kind) : std::nullopt, c.state);
}

// A denied answer puts the release back to pending pick-up, the same state as when nobody has
// answered.
INSTANTIATE_TEST_SUITE_P(All, OwnRelease,
    testing::Values(
        ReleaseCase{"to_anyone", 0, std::nullopt, ShiftTradeType::release, StateKind::releasedPendingPickup},
        ReleaseCase{
            "part_to_anyone", 120, std::nullopt, ShiftTradeType::partialRelease, StateKind::releasedPendingPickup},
        ReleaseCase{"answered", 0, Decision::none, ShiftTradeType::release, StateKind::releasedPendingApproval},
        ReleaseCase{"denied", 0, Decision::denied, ShiftTradeType::release, StateKind::releasedPendingPickup},
        ReleaseCase{"approved", 0, Decision::approved, ShiftTradeType::release, std::nullopt}),
    [](const auto &i) { return std::string(i.param.name); });

TEST_F(TradesMapper, SwapsPreferTheUsersOwnAnswerAndMarkInitiatedRequests)
{
    ShiftTradesDTO trades;
    trades.sources = {tradeSource(100, 42, 1)};
    // User 42's target is placed second, so a mapper that simply took the first would return 500
    // instead of 501.
    trades.targets = {tradeTarget(100, 500, 77, TargetType::swap), tradeTarget(100, 501, 42, TargetType::swap)};
    auto trade = tradeOf(trades);
    ASSERT_TRUE(trade);
    EXPECT_EQ(trade->target->targetId, 501);
    EXPECT_EQ(trade->state, ShiftTradeState::swappedPendingApproval(false));

    trades.targets = {tradeTarget(100, 500, 77, TargetType::swap, Decision::none, QStringLiteral("INIT_SWAP_REASON"))};
    trade = tradeOf(trades);
    ASSERT_TRUE(trade);
    EXPECT_EQ(trade->state, ShiftTradeState::of(StateKind::swappedPendingAcceptance));

    // An ordinary reason moves the swap on to pending approval, here with true, where the user's
    // own answer above gave false.
    trades.targets = {tradeTarget(100, 500, 77, TargetType::swap, Decision::none, QStringLiteral("Family"))};
    trade = tradeOf(trades);
    ASSERT_TRUE(trade);
    EXPECT_EQ(trade->state, ShiftTradeState::swappedPendingApproval(true));
}

TEST_F(TradesMapper, SwapRequestsForTheUsersShiftNeedTheirOfferedShiftAhead)
{
    const auto offeredAhead = scheduleShift(8, QStringLiteral("2026-03-12"), QStringLiteral("09:00"), 60);
    const auto offeredPast = scheduleShift(9, QStringLiteral("2026-03-09"), QStringLiteral("09:00"), 60);
    ShiftTradesDTO trades;
    // Both trades ask for shift 1; trade 100 offers shift 8 of 12 March and trade 101 offers shift
    // 9 of 9 March, so only 100 may remain.
    trades.sources = {tradeSource(100, 77, 8), tradeSource(101, 78, 9)};
    const QString init = QStringLiteral("INIT_SWAP_REASON");
    trades.targets = {tradeTarget(100, 1, 42, TargetType::swap, Decision::none, init),
        tradeTarget(101, 1, 42, TargetType::swap, Decision::none, init)};
    const auto out = mapper.map({own}, {own, offeredAhead, offeredPast}, trades);
    ASSERT_GE(out.size(), 1U);
    // Looked up by id because the result may hold other shifts too.
    const auto mine = std::ranges::find_if(out, [](const ShiftDTOPtr &s) { return s->shiftID == 1; });
    ASSERT_NE(mine, out.end());
    ASSERT_EQ((*mine)->trades.size(), 1U);
    EXPECT_EQ((*mine)->trades.front().type, ShiftTradeType::swapAcceptor);
    EXPECT_EQ((*mine)->trades.front().source->id, 100);
    // A swap dropped for its past offer is no error, so nothing is reported.
    EXPECT_TRUE(reporter->reports.empty());
}

TEST_F(TradesMapper, AnOwnTradeShiftThatFitsNoRuleIsLeftOutAndReported)
{
    ShiftTradesDTO trades;
    // No source has id 555, so no rule can place the trade; the shift is then missing from the
    // result even though it is also in the user's own list.
    trades.targets = {tradeTarget(555, 1, 42, TargetType::swap, Decision::none, QStringLiteral("INIT_SWAP_REASON"))};
    EXPECT_TRUE(mapper.map({own}, {own}, trades).empty());
    ASSERT_EQ(reporter->reports.size(), 1U);
    EXPECT_EQ(reporter->reports.front(),
        QStringLiteral("Trade shift without TAG: clientId = 7310, userId = 42, shiftId = 1, 2026-03-11 09:00 "));
}

TEST_F(TradesMapper, JoinsTradeShiftsFirstThenTheRestAsCopies)
{
    const auto past = scheduleShift(2, QStringLiteral("2026-03-09"), QStringLiteral("09:00"), 60);
    // Starts at 07:00, before the 08:00 clock, yet is expected in the result: house shifts are cut
    // off by day, not by hour.
    const auto houseToday = scheduleShift(3, QStringLiteral("2026-03-10"), QStringLiteral("07:00"), 60, true);
    const auto houseYesterday = scheduleShift(4, QStringLiteral("2026-03-09"), QStringLiteral("07:00"), 60, true);
    const auto othersRelease = scheduleShift(5, QStringLiteral("2026-03-12"), QStringLiteral("09:00"), 60);
    ShiftTradesDTO trades;
    // Trade 101 is user 9's release of shift 5, which user 42 answers below; trade 102 belongs to
    // the past shift 2 and must not show up on it.
    trades.sources = {tradeSource(100, 42, 1), tradeSource(101, 9, 5), tradeSource(102, 42, 2)};
    trades.targets = {tradeTarget(101, 42, 42)};

    const auto out = mapper.map({past, own, houseToday, houseYesterday}, {past, othersRelease, own}, trades);
    std::vector<std::int64_t> ids;
    for (const auto &s : out)
        ids.push_back(s->shiftID);
    // Trade shifts in their order (the past one skipped), then the rest: the past own shift unchanged,
    // today's house shift as a possible pick-up, yesterday's dropped.
    EXPECT_EQ(ids, (std::vector<std::int64_t>{5, 1, 2, 3}));
    EXPECT_EQ(out[0]->trades.front().state, ShiftTradeState::of(StateKind::pickedUpPendingApproval));
    EXPECT_TRUE(out[2]->trades.empty());
    EXPECT_EQ(out[3]->trades.front().type, ShiftTradeType::possiblePickup);
    // The inputs are shared pointers, so trades must be attached to copies; otherwise one mapping
    // would leak into the caller's shifts.
    EXPECT_TRUE(own->trades.empty());
    EXPECT_TRUE(houseToday->trades.empty());
    EXPECT_NE(out[1].get(), own.get());
}

} // namespace
} // namespace kv::test
