// The earnings the day-details cards show: pending pick-ups priced by their traded part, at the end
// of the shift the trade's sign names, and the schedule's own records never written.
#include "myschedule/daydetails/daydetailscosts.h"

#include "kvkit/mobilecore/session/awaittask.h"
#include "myscheduletestsupport.h"
#include "services/estimatedearingsservice.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using namespace Qt::Literals::StringLiterals;

/** Prices every shift at 100 a minute from 9:00 on and remembers what it was asked to price. */
class MinutePricer final : public EstimatedEaringsServiceProtocol {
public:
    QCoro::Task<void> updateWithCost(std::vector<ShiftDTOPtr> shifts) override
    {
        for (const auto &shift : shifts) {
            priced.push_back(shift->startDate + u' ' + shift->startTime + u'+' + QString::number(shift->duration));
            shift->totalCost = shift->duration * 100;
        }
        co_return;
    }
    QCoro::Task<void> updateWithCost(ShiftDTOPtr own, std::vector<ShiftDTOPtr> swaps) override
    {
        for (const auto &shift : swaps) {
            swapsPriced.push_back({own ? own->shiftID : 0, shift->shiftID});
            shift->totalCost = 7;
        }
        co_return;
    }
    QCoro::Task<void> updateOfferedShiftWithCost(std::vector<ShiftDTOPtr>) override { co_return; }
    QCoro::Task<void> updateWithCost(std::vector<OlderShiftPtr>) override { co_return; }
    QCoro::Task<void> updateWithCost(OlderShiftPtr, std::vector<OlderShiftPtr>) override { co_return; }

    QStringList priced;
    /** Each swap priced: the user's shift passed along, and the coworker's shift priced. */
    std::vector<std::pair<std::int64_t, std::int64_t>> swapsPriced;
};

ShiftDTOPtr pendingPickup(std::int64_t id, const QString &start, std::int64_t minutes,
    std::optional<std::int64_t> traded, ShiftTradeType type = ShiftTradeType::pendingApproval)
{
    auto shift = scheduleShift(id, u"2026-03-10"_s, start, minutes);
    ShiftTradeDTO trade;
    trade.type = type;
    if (traded)
        trade.source = tradeSource(900 + id, 77, id, *traded);
    shift->trades = {trade};
    shift->totalCost = 555;
    return shift;
}

struct PickupCopyCase {
    const char *name;
    QString start;
    std::int64_t minutes;
    std::optional<std::int64_t> traded;
    ShiftTradeType type;
    /** "yyyy-MM-dd HH:mm+minutes" of the copy priced, or empty when none is. */
    const char *copy;
};

class PendingPickupCopy : public testing::TestWithParam<PickupCopyCase> {};

TEST_P(PendingPickupCopy, PricesTheTradedPartWhereItIsWorked)
{
    const auto &c = GetParam();
    const auto shift = pendingPickup(1, c.start, c.minutes, c.traded, c.type);
    const ShiftDTOPtr copy = DayDetailsCosts::pendingPickupCopy(*shift, scheduleZone);
    const QString text
        = copy ? copy->startDate + u' ' + copy->startTime + u'+' + QString::number(copy->duration) : QString();
    EXPECT_EQ(text, QString::fromUtf8(c.copy));
    EXPECT_EQ(shift->duration, c.minutes) << "the shift itself is left as it was";
}

INSTANTIATE_TEST_SUITE_P(DayDetailsCosts, PendingPickupCopy,
    testing::Values(PickupCopyCase{"beginningTraded", u"09:00"_s, 480, 120, ShiftTradeType::pendingApproval,
                        "2026-03-10 09:00+120"},
        PickupCopyCase{"endTraded", u"09:00"_s, 480, -120, ShiftTradeType::pendingApproval, "2026-03-10 15:00+120"},
        PickupCopyCase{
            "endTradedPastMidnight", u"22:00"_s, 480, -180, ShiftTradeType::possiblePickup, "2026-03-11 03:00+180"},
        PickupCopyCase{"wholeShiftNotCut", u"09:00"_s, 480, 0, ShiftTradeType::pendingApproval, ""},
        PickupCopyCase{"noSourcePricesNothing", u"09:00"_s, 480, std::nullopt, ShiftTradeType::pendingApproval,
            "2026-03-10 09:00+0"},
        PickupCopyCase{"notAPickup", u"09:00"_s, 480, -120, ShiftTradeType::release, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DayDetailsCosts, PendingPickupsTakeAPriceAboveZeroAndKeepTheirCostOtherwise)
{
    MinutePricer pricer;
    auto earnings = std::shared_ptr<EstimatedEaringsServiceProtocol>(&pricer, [](auto *) {});
    const auto endTraded = pendingPickup(1, u"09:00"_s, 480, -90);
    const auto wholeShift = pendingPickup(2, u"09:00"_s, 480, 0);
    const auto noSource = pendingPickup(3, u"12:00"_s, 240, std::nullopt);
    await(DayDetailsCosts::pricePendingPickups(earnings, {endTraded, wholeShift, noSource}, scheduleZone));
    EXPECT_EQ(pricer.priced, (QStringList{u"2026-03-10 15:30+90"_s, u"2026-03-10 12:00+0"_s}));
    EXPECT_EQ(endTraded->totalCost, 9000) << "priced for the 90 traded minutes, never a negative length";
    EXPECT_EQ(wholeShift->totalCost, 555) << "left out of the update";
    EXPECT_EQ(noSource->totalCost, 555) << "a price of 0 keeps the cost";
}

TEST(DayDetailsCosts, RefreshPricesCopiesAndLeavesTheScheduleRecords)
{
    MinutePricer pricer;
    auto earnings = std::shared_ptr<EstimatedEaringsServiceProtocol>(&pricer, [](auto *) {});
    const auto open = scheduleShift(5, u"2026-03-10"_s, u"17:00"_s, 240, true);
    const auto pending = pendingPickup(6, u"09:00"_s, 480, 60);
    const auto row = ShiftItemType::available(scheduleDayPart(1, 9), {open, pending});
    const ShiftItemType priced = DayDetailsCosts::copied(row);
    await(DayDetailsCosts::refresh(earnings, priced, {}, scheduleZone));
    ASSERT_EQ(priced.shifts().size(), 2U);
    EXPECT_EQ(priced.shifts()[0]->totalCost, 24000);
    EXPECT_EQ(priced.shifts()[1]->totalCost, 6000) << "the pending pick-up by its traded hour";
    EXPECT_EQ(open->totalCost, 0);
    EXPECT_EQ(pending->totalCost, 555);

    // Without the service (no signed-in session) the server's figures stay.
    const ShiftItemType unpriced = DayDetailsCosts::copied(row);
    await(DayDetailsCosts::refresh(nullptr, unpriced, {}, scheduleZone));
    EXPECT_EQ(unpriced.shifts()[1]->totalCost, 555);
}

// A pending release, whole or partial, shows the shift's estimated cost as the earnings service works it
// out; a plain own shift keeps the server's figure.
TEST(DayDetailsCosts, PendingReleasesArePricedAndPlainShiftsKeepTheServersFigure)
{
    MinutePricer pricer;
    auto earnings = std::shared_ptr<EstimatedEaringsServiceProtocol>(&pricer, [](auto *) {});
    for (const auto &[type, cost] : {std::pair(ShiftTradeType::release, 48000),
             std::pair(ShiftTradeType::partialRelease, 48000), std::pair(ShiftTradeType::pickup, 555)}) {
        const auto shift = pendingPickup(7, u"09:00"_s, 480, -120, type);
        const ShiftItemType priced = DayDetailsCosts::copied(ShiftItemType::regular(scheduleDayPart(1, 9), shift));
        await(DayDetailsCosts::refresh(earnings, priced, {}, scheduleZone));
        EXPECT_EQ(priced.shift()->totalCost, cost) << int(type);
        EXPECT_EQ(shift->totalCost, 555) << "the schedule's own record is left alone";
    }
}

// A swap the user asked for prices the coworker's shift its card shows, with the user's shift passed
// along, before the card is made: the shift asked for, or the one the trade names as its source when
// its target is the user's own shift.
TEST(DayDetailsCosts, ASwapTheUserAskedForPricesTheCoworkersShiftOfItsCard)
{
    struct Case {
        const char *name;
        std::int64_t targetId;
        std::int64_t sourceId;
    };
    for (const Case &c :
        {Case{"the target is the coworker's", 6001, 5001}, Case{"the target is the user's", 5001, 6001}}) {
        SCOPED_TRACE(c.name);
        MinutePricer pricer;
        auto earnings = std::shared_ptr<EstimatedEaringsServiceProtocol>(&pricer, [](auto *) {});
        auto own = scheduleShift(5001, u"2026-03-10"_s, u"09:00"_s, 480);
        ShiftTradeDTO trade;
        trade.type = ShiftTradeType::swapInitiator;
        trade.source = tradeSource(904, 77, c.sourceId);
        trade.target = tradeTarget(904, c.targetId, 83, ShiftTradeTargetDTO::TradeType::swap);
        own->trades = {trade};
        const auto theirs = scheduleShift(6001, u"2026-03-11"_s, u"13:00"_s, 240);
        const auto unrelated = scheduleShift(6002, u"2026-03-11"_s, u"17:00"_s, 240);
        const ShiftItemType priced = DayDetailsCosts::copied(ShiftItemType::regular(scheduleDayPart(1, 9), own));
        await(DayDetailsCosts::refresh(earnings, priced, {unrelated, theirs}, scheduleZone));
        EXPECT_EQ(pricer.swapsPriced, (std::vector<std::pair<std::int64_t, std::int64_t>>{{5001, 6001}}));
        EXPECT_EQ(theirs->totalCost, 7) << "the card reads the priced shift";
        EXPECT_EQ(unrelated->totalCost, 0);
    }
}

} // namespace
} // namespace kv::test
