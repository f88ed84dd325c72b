/*
 * Checks how shift-trade records, swap texts and release candidates are read from JSON and written
 * back, and which malformed inputs are refused. Two valid base objects, one for a trade source and
 * one for a trade target, feed both the round trips and the table of failures; a variant replaces
 * or removes a key in a copy. A refusal is judged by its error path and often by its kind too, so
 * both are part of what callers may rely on. Other tests pin down when two trade states are equal
 * and the exact wording of a trade's description.
 */
#include "dto/schedule/releasepossibleemployeedto.h"
#include "dto/schedule/shifttradedto.h"
#include "dto/schedule/shifttradesdto.h"
#include "dto/schedule/swapshiftdto.h"
#include "kvkit/dto/schedule/scheduletesthelpers.h"

#include <gtest/gtest.h>

using namespace kv;
using kv::test::missing;
using kv::test::with;

namespace {

// The half second in timeStamp would expose a loss of precision in the round trip. The re-encoded
// object is compared with this one as a whole, so a key added here must also be written by
// ShiftTradeSourceDTO.
const QJsonObject sourceJson{{QStringLiteral("id"), 17}, {QStringLiteral("clientId"), 99},
    {QStringLiteral("ownerId"), 42}, {QStringLiteral("sourceId"), 1001}, {QStringLiteral("tradeDurationMinutes"), 240},
    {QStringLiteral("type"), 3}, {QStringLiteral("reason"), QStringLiteral("Exam")},
    {QStringLiteral("timeStamp"), 1717243200.5}};

// The codes matter to the assertions below: targetType 1 reads as swap and decision 2 as approved.
// The reason is an empty text, which is a value and survives the round trip.
const QJsonObject targetJson{{QStringLiteral("id"), 5}, {QStringLiteral("tradeId"), 17},
    {QStringLiteral("targetId"), 1002}, {QStringLiteral("decisionId"), 8}, {QStringLiteral("deciderId"), 7},
    {QStringLiteral("decision"), 2}, {QStringLiteral("targetType"), 1}, {QStringLiteral("accepted"), 1},
    {QStringLiteral("ownerId"), 43}, {QStringLiteral("clientId"), 99}, {QStringLiteral("reason"), QString()},
    {QStringLiteral("timeStamp"), 1717243300}};

} // namespace

TEST(ShiftTradeRecords, DecodeAndReadBack)
{
    const auto source = json::decode<ShiftTradeSourceDTO>(kv::test::bytesOf(sourceJson));
    EXPECT_EQ(source.sourceId, 1001);
    EXPECT_EQ(source.timeStamp, 1717243200.5);
    EXPECT_EQ(QJsonDocument::fromJson(json::encode(source)).object(), sourceJson);

    const auto target = json::decode<ShiftTradeTargetDTO>(kv::test::bytesOf(targetJson));
    EXPECT_EQ(target.type, ShiftTradeTargetDTO::TradeType::swap);
    EXPECT_EQ(target.decision, ShiftTradeTargetDTO::Decision::approved);
    EXPECT_EQ(target.decisionId, 8);
    EXPECT_EQ(QJsonDocument::fromJson(json::encode(target)).object(), targetJson);

    // Covers both ways of having no decision: decisionId is removed, deciderId is an explicit
    // null. Both read as empty optionals and neither key is written again, so a null does not come
    // back as a null.
    QJsonObject undecided
        = with(with(targetJson, QStringLiteral("decisionId"), missing), QStringLiteral("deciderId"), QJsonValue());
    const auto open = json::decode<ShiftTradeTargetDTO>(kv::test::bytesOf(undecided));
    EXPECT_FALSE(open.decisionId);
    EXPECT_FALSE(open.deciderId);
    const QStringList keys = kv::test::encodedKeys(json::encode(open));
    EXPECT_FALSE(keys.contains(QStringLiteral("decisionId")));
    EXPECT_FALSE(keys.contains(QStringLiteral("deciderId")));
    EXPECT_TRUE(keys.contains(QStringLiteral("targetType")));

    // The kind travels under "targetType" only: the field's own name is not read in its place.
    QJsonObject renamed = with(targetJson, QStringLiteral("targetType"), missing);
    renamed.insert(QStringLiteral("type"), 1);
    const auto renamedError = kv::test::decodeError<ShiftTradeTargetDTO>(kv::test::bytesOf(renamed));
    // A fatal assertion, because the next lines dereference the optional error.
    ASSERT_TRUE(renamedError);
    EXPECT_EQ(renamedError->kind(), json::ErrorKind::keyNotFound);
    EXPECT_EQ(renamedError->pathString(), QStringLiteral("targetType"));

    // Both targets carry id 5, yet both stay in the list: nothing is merged by id.
    const ShiftTradesDTO both{.sources = {source}, .targets = {target, open}};
    EXPECT_EQ(both.targets.size(), 2u);
}

struct TradeFailureCase {
    const char *name;
    bool target; ///< else a source
    const char *key;
    // missing takes the key out of the object, while a default QJsonValue() leaves it there as a
    // JSON null. The two give different error kinds for a required key.
    QJsonValue value;
    json::ErrorKind kind;
    // Counted from the root of the list, so it includes the index of the failing element.
    const char *path;
};

class ShiftTradeDecodingFails : public testing::TestWithParam<TradeFailureCase> {};

TEST_P(ShiftTradeDecodingFails, FailsTheList)
{
    const auto &c = GetParam();
    const QJsonObject base = c.target ? targetJson : sourceJson;
    // The unaltered record comes first and the altered one second, which is why the expected paths
    // begin with [1]. For example, decision 3 gives [1].decision. One bad element fails the whole
    // list; it is not skipped.
    const QByteArray list = kv::test::bytesOf(QJsonArray{base, with(base, QLatin1String(c.key), c.value)});
    const auto error = c.target ? kv::test::decodeError<std::vector<ShiftTradeTargetDTO>>(list)
                                : kv::test::decodeError<std::vector<ShiftTradeSourceDTO>>(list);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), c.kind) << error->what();
    EXPECT_EQ(error->pathString(), QLatin1String(c.path));
}

// An unknown number for an enum is dataCorrupted, a wrong JSON type is typeMismatch, and a null in
// a required field is valueNotFound. decisionId may be absent, but when present it must be a
// number: the text "8" is not converted.
INSTANTIATE_TEST_SUITE_P(All, ShiftTradeDecodingFails,
    testing::Values(
        TradeFailureCase{"unknownTargetType", true, "targetType", 2, json::ErrorKind::dataCorrupted, "[1].targetType"},
        TradeFailureCase{"unknownDecision", true, "decision", 3, json::ErrorKind::dataCorrupted, "[1].decision"},
        TradeFailureCase{
            "typeInsteadOfTargetType", true, "targetType", missing, json::ErrorKind::keyNotFound, "[1].targetType"},
        TradeFailureCase{"decisionIdAsText", true, "decisionId", QStringLiteral("8"), json::ErrorKind::typeMismatch,
            "[1].decisionId"},
        TradeFailureCase{
            "sourceReasonNull", false, "reason", QJsonValue(), json::ErrorKind::valueNotFound, "[1].reason"},
        TradeFailureCase{"sourceTimeStampAsText", false, "timeStamp", QStringLiteral("now"),
            json::ErrorKind::typeMismatch, "[1].timeStamp"}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(ShiftTradeState, OnlyTheSwapApprovalCarriesItsFlag)
{
    EXPECT_NE(ShiftTradeState::swappedPendingApproval(true), ShiftTradeState::swappedPendingApproval(false));
    EXPECT_EQ(ShiftTradeState::swappedPendingApproval(true), ShiftTradeState::swappedPendingApproval(true));
    const auto pickup = ShiftTradeState::of(ShiftTradeState::Kind::releasedPendingPickup);
    EXPECT_EQ(pickup, pickup);
    // The aggregate can be built with the flag set for any kind, but for releasedPendingPickup it
    // must still equal the value from of(). The extra parentheses keep the preprocessor from
    // splitting the macro argument at the comma inside the braces.
    EXPECT_EQ(pickup, (ShiftTradeState{ShiftTradeState::Kind::releasedPendingPickup, true}));
    EXPECT_NE(pickup, ShiftTradeState::of(ShiftTradeState::Kind::swapRequest));
}

TEST(SwapShiftDTO, StartAndEndTextsUseTheShiftDay)
{
    // Every value is text, the ids and clock parts included. The number 9 for the start hour is
    // refused as a typeMismatch further down.
    const QJsonObject o{{QStringLiteral("tradeId"), QStringLiteral("17")},
        {QStringLiteral("swapJob"), QStringLiteral("Cook")}, {QStringLiteral("swaplocation"), QStringLiteral("Grill")},
        {QStringLiteral("swapShiftPartId"), QStringLiteral("2")},
        {QStringLiteral("swapShiftDate"), QStringLiteral("3/5/2024")},
        {QStringLiteral("swapShiftStartHour"), QStringLiteral("9")},
        {QStringLiteral("swapShiftStartMinute"), QStringLiteral("00")},
        {QStringLiteral("swapShiftStartAmpm"), QStringLiteral("AM")},
        {QStringLiteral("swapShiftEndHour"), QStringLiteral("5")},
        {QStringLiteral("swapShiftEndMinute"), QStringLiteral("30")},
        {QStringLiteral("swapShiftEndAmpm"), QStringLiteral("PM")}};
    const auto swap = json::decode<SwapShiftDTO>(kv::test::bytesOf(o));
    EXPECT_EQ(swap.locationName, QStringLiteral("Grill"));
    // The parts are joined as they were sent, as day, hour:minute and half of the day. "3/5/2024",
    // "9", "00" and "AM" become "3/5/2024 9:00 AM", with no leading zero added to the hour.
    EXPECT_EQ(swap.startDate(), QStringLiteral("3/5/2024 9:00 AM"));
    EXPECT_EQ(swap.endDate(), QStringLiteral("3/5/2024 5:30 PM"));
    EXPECT_EQ(QJsonDocument::fromJson(json::encode(swap)).object(), o);

    // The end text takes the shift's own day even when the shift passes midnight. From 10:00 PM to
    // 2:00 AM it still reads 3/5/2024, so the two texts do not give the order of start and end.
    SwapShiftDTO night = swap;
    night.shiftStartHour = QStringLiteral("10");
    night.shiftStartAmpm = QStringLiteral("PM");
    night.shiftEndHour = QStringLiteral("2");
    night.shiftEndMinute = QStringLiteral("00");
    night.shiftEndAmpm = QStringLiteral("AM");
    EXPECT_EQ(night.endDate(), QStringLiteral("3/5/2024 2:00 AM"));

    // The key has a lower-case l; the camel-case spelling is not read.
    QJsonObject camel = with(o, QStringLiteral("swaplocation"), missing);
    camel.insert(QStringLiteral("swapLocation"), QStringLiteral("Grill"));
    EXPECT_EQ(
        kv::test::decodeError<SwapShiftDTO>(kv::test::bytesOf(camel))->pathString(), QStringLiteral("swaplocation"));
    EXPECT_EQ(kv::test::decodeError<SwapShiftDTO>(kv::test::bytesOf(with(o, QStringLiteral("swapShiftStartHour"), 9)))
                  ->kind(),
        json::ErrorKind::typeMismatch);
}

TEST(ReleasePossibleEmployeeDTO, NeedsItsName)
{
    EXPECT_EQ(json::decode<ReleasePossibleEmployeeDTO>(R"({"id":4,"fullName":"Bo Chan"})").fullName,
        QStringLiteral("Bo Chan"));
    // The first element is complete and the second lacks fullName, so the path shows that the
    // index is reported and that the valid neighbour does not rescue the list.
    EXPECT_EQ(kv::test::decodeError<std::vector<ReleasePossibleEmployeeDTO>>(R"([{"id":4,"fullName":"Bo"},{"id":5}])")
                  ->pathString(),
        QStringLiteral("[1].fullName"));
}

TEST(ShiftTradeDTO, DescribesItselfInsideAShift)
{
    QString text;
    describeShiftTrade(
        ShiftTradeDTO{.type = ShiftTradeType::partialRelease, .state = ShiftTradeState::swappedPendingApproval(true)},
        text);
    // Compared character for character, labels included. The source and target left unset appear
    // as nil, and the state prints its flag because this kind carries one.
    EXPECT_EQ(text,
        QStringLiteral("ShiftTradeDTO(source: nil, target: nil, type: partialRelease, "
                       "state: swappedPendingApproval(isIntitiator: true))"));
}
