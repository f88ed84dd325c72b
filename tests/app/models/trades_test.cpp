/*
 * Decodes literal JSON into approvals, trades and costs, and checks the results field by field.
 * One answer with four trades covers hours, placeholder texts, costs and pick-ups; a table covers
 * the shapes a cost may take; the last test reads server times under a German device. Hours are
 * compared through their text, so a figure that lost digits on the way would show.
 */
#include "foundation/deviceenvironment.h"
#include "foundation/localized.h"
#include "models/approvalrequests.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::older;

namespace {

TEST(TradeApproval, TradesAndPickupsCarryExactHoursAndTheDecision)
{
    // The four trades differ in one thing each: a full release, a null pick-up list, an empty one,
    // and a trade of the other type with nothing but its id.
    const ApprovalRequestsDTO approvals = ApprovalRequestsDTO::initWithJSONData(R"json({"trades": [
      {"type": 0, "tradeId": 40, "shiftId": 700, "shiftLocation": "(null)", "hoursScheduled": 37.5,
       "shiftDurationHours": 7.75, "shiftDurationMinutes": 465, "projectedHoursWithShift": 45.25,
       "overtimeHours": null, "currentCost": {"pay": 9000}, "updatedCost": {"pay": 9900, "ovtHours": 0.1},
       "pickups": [{"employeeId": "81", "employeeName": "Omar", "employeeSkill": null, "hoursScheduled": 30.5,
                    "hoursScheduledWithShift": "38.25", "projectedHoursWithShift": 41, "overtimeHours": 1.25,
                    "overtime": true, "status": "denied", "decisionDate": "07/02/2024",
                    "deciderEmployeeName": "Zoe Park", "decisionReason": "Overtime"}]},
      {"type": 0, "tradeId": 41, "shiftLocation": "null", "pickups": null},
      {"type": 0, "tradeId": 42, "shiftLocation": "Patio", "pickups": []},
      {"type": 1, "tradeId": 43}
    ]})json");
    // Asserted, because the references and indexes below would reach past the end of a shorter
    // list.
    ASSERT_EQ(approvals.trades.size(), 4u);
    const Trade &release = approvals.trades[0];
    EXPECT_EQ(release.shiftLocation, localized("none")) << "\"(null)\"";
    EXPECT_EQ(approvals.trades[1].shiftLocation, localized("none")) << "\"null\"";
    EXPECT_EQ(approvals.trades[2].shiftLocation, u"Patio"_s);
    EXPECT_EQ(release.hoursScheduled->toString(), u"37.5"_s);
    EXPECT_EQ(release.shiftDurationHours->toString(), u"7.75"_s);
    EXPECT_EQ(release.projectedHoursWithShift->toString(), u"45.25"_s);
    EXPECT_TRUE(release.overtimeHours.isZero()) << "null is 0";
    // The one pick-up is marked "denied" and the count still reads 0, so it is no tally of the
    // list's statuses.
    EXPECT_EQ(release.deniedPickups, 0);
    EXPECT_FALSE(release.currentCost) << "a cost without ovtHours";
    EXPECT_EQ(release.updatedCost->ovtHours.toString(), u"0.1"_s) << "exactly";

    ASSERT_EQ(release.pickupTargets.size(), 1u);
    const Pickup &pickup = release.pickupTargets[0];
    // The two hours arrive in different forms, 30.5 as a number and "38.25" as a string, and both
    // end up as text.
    EXPECT_EQ(pickup.hoursScheduled, u"30.5"_s) << "a number kept as its text";
    EXPECT_EQ(pickup.hoursWithShift, u"38.25"_s);
    EXPECT_EQ(pickup.overtimeHours.toString(), u"1.25"_s);
    EXPECT_TRUE(pickup.overtime);
    EXPECT_EQ(pickup.deciderName, u"Zoe Park"_s);
    EXPECT_EQ(pickup.decisionReason, u"Overtime"_s);
    // The JSON says nothing about wellness, so 3 is what a pick-up holds when none is sent.
    EXPECT_EQ(pickup.wellnessStatus, 3);

    EXPECT_TRUE(approvals.trades[1].pickupTargets.empty()) << "null pick-ups";
    EXPECT_TRUE(approvals.trades[2].pickupTargets.empty()) << "no pick-ups";
    EXPECT_TRUE(approvals.trades[3].swapTargets.empty()) << "a swap without its other side";
}

TEST(TradeApproval, CostsNeedBothFiguresOfTheirKind)
{
    struct Case {
        const char *json;
        bool decodes;
    };
    // A cost is all or nothing: a missing, null or wrongly typed figure rejects the whole value.
    // Even "120" as a string fails, although a pick-up's hours may come as strings.
    for (const Case &c : {Case{R"({"pay": 120, "ovtHours": 1.5})", true}, Case{R"({"pay": 120})", false},
             Case{R"({"ovtHours": 1.5})", false}, Case{R"({"pay": "120", "ovtHours": 1.5})", false},
             Case{R"({"pay": 120, "ovtHours": null})", false}, Case{R"([120, 1.5])", false}, Case{R"(7)", false}}) {
        const auto cost = TradeCost::decodeWithJson(JSONValue::fromJSON(c.json));
        EXPECT_EQ(cost.has_value(), c.decodes) << c.json;
        if (cost) {
            EXPECT_EQ(cost->pay, 120);
            EXPECT_EQ(cost->ovtHours.toString(), u"1.5"_s);
        }
    }
}

TEST(TradeApproval, ServerTimesShowInTheDevicesClock)
{
    // The German locale calls for a 24-hour clock. The hours are rewritten but not moved into
    // Berlin's zone: 9:30PM becomes 21:30.
    const ScopedDeviceEnvironment device({u"Europe/Berlin"_s, u"de_DE"_s, 0, {}});
    EXPECT_EQ(Trade::localizedTimeString(u"12:05AM"_s), u"00:05"_s);
    EXPECT_EQ(Trade::localizedTimeString(u"9:30PM"_s), u"21:30"_s);
    // Input must carry AM or PM; a time already in 24-hour form gives no value.
    EXPECT_FALSE(Trade::localizedTimeString(u"21:30"_s));
}

} // namespace
