#include "dto/approvals/approvaltradedto.h"
#include "dto/schedule/shiftdto.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kv::ApprovalPickupDTO;
using kv::ApprovalTradeDTO;
using kv::ApprovalTradeDTOProtocol;
using kv::ApprovalTradeStatus;
using kv::ApprovalTradeType;
using kv::ApprovalTradeWellnessType;
using kv::json::DecodingError;
using kv::json::ErrorKind;

namespace {

/** A shift in its own JSON form, as the server nests it in a trade. */
QByteArray shiftJson(std::int64_t id)
{
    kv::ShiftDTO shift;
    shift.shiftID = id;
    shift.startDate = u"2024-03-07"_s;
    shift.startTime = u"09:00"_s;
    shift.duration = 240;
    return kv::json::encode(shift);
}

/** A release with two pick-ups; `@PREV@` is replaced by a nested shift. */
QByteArray releaseFixture()
{
    QByteArray json = R"([{
        "shiftId": 501, "tradeId": 9001, "releasedById": 12, "creationDate": 1709827200123.5, "type": 0,
        "releasedBy": "Dana Park", "shiftDate": "not a date", "shiftTime": "9:00AM",
        "shiftEndTime": "1:00PM", "dayPartName": "Morning", "shiftJob": "Cashier",
        "hoursScheduled": 32, "overtimeHours": 0.5, "alerts": ["Overtime", "Minor"],
        "violations": {}, "currentCost": {"pay": 12000, "ovtHours": 0}, "updatedCost": {"pay": 13550, "ovtHours": 1.5},
        "previousShift": @PREV@, "nextShift": null, "notListed": {"deep": [1, "two", null]},
        "pickups": [
            {"employeeId": 40, "employeeName": "Lee Ortiz", "status": "none", "overtime": false,
             "pickedUpDateTime": "3/1/2024", "alerts": [], "violations": {"hoursBetweenShiftMin": 8}},
            {"employeeId": 41, "employeeName": "Sam Reed", "status": "denied", "overtime": true,
             "decisionReason": "Too many hours", "updatedCost": {"pay": 1, "ovtHours": 2}}
        ]
    }])";
    return json.replace("@PREV@", shiftJson(77));
}

std::int64_t shiftIdOf(const ApprovalTradeDTOProtocol &shift)
{
    return shift.shiftId;
}

} // namespace

TEST(ApprovalTradeDTO, DecodesReleaseWithPickups)
{
    const auto trades = kv::json::decode<std::vector<ApprovalTradeDTO>>(releaseFixture());
    ASSERT_EQ(trades.size(), 1u);
    const auto &t = trades[0];
    EXPECT_EQ(t.shiftId, 501);
    EXPECT_EQ(t.tradeId, 9001);
    EXPECT_DOUBLE_EQ(t.creationDate, 1709827200123.5);
    EXPECT_EQ(t.type, ApprovalTradeType::release);
    EXPECT_EQ(t.shiftDate, u"not a date"_s);
    EXPECT_FALSE(t.shiftEndDate.has_value());
    EXPECT_EQ(t.shiftEndTime, u"1:00PM"_s);
    EXPECT_EQ(t.hoursScheduled, 32.0);
    EXPECT_EQ(t.alerts, (std::vector<QString>{u"Overtime"_s, u"Minor"_s}));
    ASSERT_TRUE(t.violations.has_value());
    EXPECT_FALSE(t.violations->hoursBetweenShiftMin.has_value());
    ASSERT_TRUE(t.updatedCost.has_value());
    EXPECT_EQ(t.updatedCost->pay - t.currentCost->pay, 1550);
    ASSERT_TRUE(t.previousShift);
    EXPECT_EQ(t.previousShift->shiftID, 77);
    EXPECT_FALSE(t.nextShift);
    EXPECT_FALSE(t.swapShift.has_value());

    ASSERT_TRUE(t.pickups.has_value());
    ASSERT_EQ(t.pickups->size(), 2u);
    const ApprovalPickupDTO &first = (*t.pickups)[0];
    EXPECT_EQ(first.status, ApprovalTradeStatus::none);
    EXPECT_EQ(first.alerts, std::vector<QString>{});
    EXPECT_EQ(first.violations->hoursBetweenShiftMin, 8);
    const ApprovalPickupDTO &second = (*t.pickups)[1];
    EXPECT_EQ(second.status, ApprovalTradeStatus::denied);
    EXPECT_TRUE(second.overtime);
    EXPECT_FALSE(second.alerts.has_value());
    EXPECT_FALSE(second.violations.has_value());
    EXPECT_EQ(second.decisionReason, u"Too many hours"_s);
}

TEST(ApprovalTradeDTO, SwapAndItsOtherShiftAreReadAlike)
{
    const auto trade = kv::json::decode<ApprovalTradeDTO>(
        R"({"shiftId":1,"tradeId":2,"releasedById":3,"creationDate":1709827200000,"type":1,"releasedBy":"A",)"
        R"("shiftDate":"3/7/2024","shiftTime":"9:00AM","violations":null,"pickups":[],)"
        R"("swapShift":{"shiftId":4,"tradeId":2,"releasedById":5,"creationDate":0,"type":1,"releasedBy":"B",)"
        R"("shiftDate":"3/8/2024","shiftTime":"10:00AM","reason":"Family"}})");
    EXPECT_EQ(trade.type, ApprovalTradeType::swap);
    EXPECT_FALSE(trade.violations.has_value());
    ASSERT_TRUE(trade.pickups.has_value());
    EXPECT_TRUE(trade.pickups->empty());
    ASSERT_TRUE(trade.swapShift.has_value());
    EXPECT_EQ(trade.swapShift->reason, u"Family"_s);
    EXPECT_EQ(shiftIdOf(trade), 1);
    EXPECT_EQ(shiftIdOf(*trade.swapShift), 4);
}

TEST(ApprovalTradeDTO, MissingListsStayMissing)
{
    const auto trade = kv::json::decode<ApprovalTradeDTO>(
        R"({"shiftId":1,"tradeId":2,"releasedById":3,"creationDate":5,"type":0,"releasedBy":"A","shiftDate":"",)"
        R"("shiftTime":""})");
    EXPECT_FALSE(trade.pickups.has_value());
    EXPECT_FALSE(trade.swapShift.has_value());
    EXPECT_FALSE(trade.alerts.has_value());
    EXPECT_FALSE(trade.previousShift);
}

struct TradeFailCase {
    const char *name;
    const char *from; ///< replaced once in the release fixture
    const char *to;
    ErrorKind kind;
    const char *path;
};

class ApprovalTradeDecodeFailure : public testing::TestWithParam<TradeFailCase> {};

TEST_P(ApprovalTradeDecodeFailure, FailsTheWholeList)
{
    const auto &c = GetParam();
    QByteArray json = releaseFixture();
    const qsizetype at = json.indexOf(c.from);
    ASSERT_GE(at, 0) << c.from;
    json.replace(at, qsizetype(qstrlen(c.from)), c.to);
    try {
        (void)kv::json::decode<std::vector<ApprovalTradeDTO>>(json);
        FAIL() << "decoded";
    } catch (const DecodingError &e) {
        EXPECT_EQ(e.kind(), c.kind) << e.what();
        EXPECT_TRUE(e.pathString().startsWith(QString::fromUtf8(c.path))) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(All, ApprovalTradeDecodeFailure,
    testing::Values(TradeFailCase{"unknownType", R"("type": 0)", R"("type": 2)", ErrorKind::dataCorrupted, "[0].type"},
        TradeFailCase{"typeAsText", R"("type": 0)", R"("type": "0")", ErrorKind::typeMismatch, "[0].type"},
        TradeFailCase{"statusInCapitals", R"("status": "denied")", R"("status": "DENIED")", ErrorKind::dataCorrupted,
            "[0].pickups[1].status"},
        TradeFailCase{
            "pickupWithoutOvertime", R"(, "overtime": false)", "", ErrorKind::keyNotFound, "[0].pickups[0].overtime"},
        TradeFailCase{"creationDateAsText", R"(1709827200123.5)", R"("1709827200123.5")", ErrorKind::typeMismatch,
            "[0].creationDate"},
        TradeFailCase{
            "fractionalShiftId", R"("shiftId": 501)", R"("shiftId": 501.5)", ErrorKind::dataCorrupted, "[0].shiftId"},
        TradeFailCase{
            "missingReleasedBy", R"("releasedBy": "Dana Park",)", "", ErrorKind::keyNotFound, "[0].releasedBy"},
        TradeFailCase{"nullShiftTime", R"("9:00AM")", "null", ErrorKind::valueNotFound, "[0].shiftTime"},
        TradeFailCase{"alertNotText", R"("Minor")", "3", ErrorKind::typeMismatch, "[0].alerts[1]"},
        TradeFailCase{"optionalTextAsNumber", R"("Morning")", "7", ErrorKind::typeMismatch, "[0].dayPartName"},
        TradeFailCase{"costWithoutPay", R"("pay": 1, )", "", ErrorKind::keyNotFound, "[0].pickups[1].updatedCost.pay"},
        TradeFailCase{"violationNotObject", R"("violations": {})", R"("violations": [])", ErrorKind::typeMismatch,
            "[0].violations"},
        TradeFailCase{"badNestedShift", R"("nextShift": null)", R"("nextShift": {"id": 1})", ErrorKind::keyNotFound,
            "[0].nextShift"},
        TradeFailCase{
            "pickupsNotList", R"("pickups": [)", R"("pickups": 1, "x": [)", ErrorKind::typeMismatch, "[0].pickups"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ApprovalTradeEnums, CodesAndRawTexts)
{
    EXPECT_EQ(kv::approvalTradeTypeFromRawValue(0), ApprovalTradeType::release);
    EXPECT_EQ(kv::approvalTradeTypeFromRawValue(1), ApprovalTradeType::swap);
    EXPECT_FALSE(kv::approvalTradeTypeFromRawValue(2));
    EXPECT_EQ(kv::approvalTradeStatusFromRawValue(u"approved"), ApprovalTradeStatus::approved);
    EXPECT_FALSE(kv::approvalTradeStatusFromRawValue(u"Approved"));
    EXPECT_EQ(kv::rawValue(ApprovalTradeStatus::denied), u"denied"_s);
    EXPECT_EQ(kv::approvalTradeWellnessTypeFromRawValue(3), ApprovalTradeWellnessType::undefined);
    EXPECT_FALSE(kv::approvalTradeWellnessTypeFromRawValue(4));
    EXPECT_FALSE(kv::approvalTradeWellnessTypeFromRawValue(-1));
    EXPECT_EQ(
        (QSet<ApprovalTradeStatus>{ApprovalTradeStatus::none, *kv::approvalTradeStatusFromRawValue(u"none")}).size(),
        1);
    EXPECT_EQ(
        (QSet<ApprovalTradeWellnessType>{ApprovalTradeWellnessType::safe, ApprovalTradeWellnessType::notSafe}).size(),
        2);
    EXPECT_EQ(kv::json::decode<ApprovalTradeWellnessType>("2"), ApprovalTradeWellnessType::noConsent);
    EXPECT_THROW((void)kv::json::decode<ApprovalTradeWellnessType>("4"), DecodingError);
    EXPECT_THROW((void)kv::json::decode<ApprovalTradeWellnessType>(R"("safe")"), DecodingError);
}
