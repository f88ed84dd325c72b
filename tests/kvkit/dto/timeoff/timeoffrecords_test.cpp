/*
 * Checks the time-off records one by one: leave types, balances, the request type, approved time
 * off by range and by day part, and the adjustments body. Most of the checks concern names and
 * types on the wire, where a field's name in the code can differ from its JSON key and a wrong
 * type is refused instead of converted. Several tests encode a decoded value and decode it again
 * to show that the output is accepted as input.
 */
#include "dto/timeoff/adjustmentstimeoffcontainer.h"
#include "dto/timeoff/ptobalancecontainer.h"
#include "dto/timeoff/ptotypedto.h"
#include "dto/timeoff/timeoffbydaypartdto.h"
#include "dto/timeoff/timeoffbyrangedto.h"

#include "kvkit/dto/account/qstringprinter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kv::json::DecodingError;

namespace {

// The bad-list cases replace exact fragments of this text, so its spacing and values have to stay
// in step with them.
constexpr const char *typeFixture = R"({"id": 4, "name": "Vacation", "code": "VAC", "description": "Paid vacation",
    "allowOverrideCutOffLimits": false, "allowOverrideBlockedDays": true, "companyId": 9, "isSystem": false,
    "deleted": false, "allowNegativeBalance": true, "minimumHoursValue": 1, "defaultHoursValue": 8})";

// Wraps the one record in brackets after the replacement, giving a list with a single element. An
// empty pair of arguments changes nothing and yields the valid list.
QByteArray typeListWith(const char *from, const char *to)
{
    QByteArray list = QByteArray(typeFixture).replace(from, to);
    list.prepend('[').append(']');
    return list;
}

} // namespace

TEST(PTOType, DecodesAndEncodesTheDescriptionUnderItsWireKey)
{
    const auto types = kv::json::decode<std::vector<kv::PTOTypeDTOPtr>>(typeListWith("", ""));
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0]->ptoTypeInfoDtoDescription, u"Paid vacation"_s);
    EXPECT_EQ(types[0]->defaultHoursValue, 8);
    const QByteArray encoded = kv::json::encode(types);
    // The key on the wire is description, although the field is called ptoTypeInfoDtoDescription;
    // the longer name must not reach the JSON.
    EXPECT_TRUE(encoded.contains(R"("description":"Paid vacation")"));
    EXPECT_FALSE(encoded.contains("ptoTypeInfoDtoDescription"));
    EXPECT_EQ(kv::json::encode(kv::json::decode<std::vector<kv::PTOTypeDTOPtr>>(encoded)), encoded);
}

struct BadTypeListCase {
    const char *name;
    const char *from;
    const char *to;
};

class BadTypeList : public testing::TestWithParam<BadTypeListCase> {};

TEST_P(BadTypeList, FailsTheWholeList)
{
    EXPECT_THROW((void)kv::json::decode<std::vector<kv::PTOTypeDTOPtr>>(typeListWith(GetParam().from, GetParam().to)),
        DecodingError);
}

// The first case puts the description under the field's own name, so the required description key
// is missing. The others show that nothing is coerced: 0 is not false, 8.5 is not cut to 8, and
// "4" is not read as 4.
INSTANTIATE_TEST_SUITE_P(All, BadTypeList,
    testing::Values(BadTypeListCase{"descriptionUnderFieldName", R"("description")", R"("ptoTypeInfoDtoDescription")"},
        BadTypeListCase{"numberForBoolean", R"("allowNegativeBalance": true)", R"("allowNegativeBalance": 0)"},
        BadTypeListCase{"nullName", R"("Vacation")", "null"},
        BadTypeListCase{"fractionalHours", R"("defaultHoursValue": 8)", R"("defaultHoursValue": 8.5)"},
        BadTypeListCase{"textId", R"("id": 4)", R"("id": "4")"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PTOBalance, ContainerNeedsItsValueArray)
{
    // An empty array is a valid answer with no balances, but a missing or null value fails; unlike
    // the lists in the approvals answer, this one is not optional.
    const auto empty = kv::json::decode<kv::PTOBalanceContainer>(R"({"value": []})");
    EXPECT_TRUE(empty.value.empty());
    EXPECT_THROW((void)kv::json::decode<kv::PTOBalanceContainer>("{}"), DecodingError);
    EXPECT_THROW((void)kv::json::decode<kv::PTOBalanceContainer>(R"({"value": null})"), DecodingError);

    constexpr const char *balances = R"({"value": [{"registerType": "VAC", "carryOverHours": 1.5,
        "accruedHoursYearToDate": 10, "usedHoursYearToDate": 2.25, "availableHours": 7,
        "registerTypeDescription": "Vacation"}]})";
    const auto container = kv::json::decode<kv::PTOBalanceContainer>(balances);
    ASSERT_EQ(container.value.size(), 1u);
    EXPECT_DOUBLE_EQ(container.value[0]->availableHours, 7.0);
    const QByteArray encoded = kv::json::encode(container);
    // A floating-point field holding a whole number is written as 7, not 7.0.
    EXPECT_TRUE(encoded.contains(R"("availableHours":7)")) << encoded.constData();
    // Compares the second encoding with the first, so any field that changed or got lost while
    // being read back would show up as different text.
    EXPECT_EQ(kv::json::encode(kv::json::decode<kv::PTOBalanceContainer>(encoded)), encoded);
    EXPECT_THROW((void)kv::json::decode<kv::PTOBalanceContainer>(
                     QByteArray(balances).replace(R"("availableHours": 7)", R"("availableHours": "7")")),
        DecodingError);
}

TEST(TimeOffRequestType, IsItsIntegerOnTheWire)
{
    EXPECT_EQ(kv::json::decode<kv::TimeOffRequestType>("3"), kv::TimeOffRequestType::toWork);
    EXPECT_EQ(kv::json::encode(kv::TimeOffRequestType::paid), "1");
    EXPECT_EQ(kv::timeOffRequestTypeFromRawValue(2), kv::TimeOffRequestType::off);
    // The raw-value lookup reports an unknown number through an empty result, whereas decoding the
    // same 4 throws.
    EXPECT_FALSE(kv::timeOffRequestTypeFromRawValue(4));
    try {
        (void)kv::json::decode<kv::TimeOffRequestType>("4");
        FAIL() << "decoded";
    } catch (const DecodingError &e) {
        // An unknown number is corrupted data: 4 has the right JSON type but stands for no request
        // type. The description has to quote the value that was refused.
        EXPECT_EQ(e.kind(), kv::json::ErrorKind::dataCorrupted);
        EXPECT_TRUE(e.debugDescription().contains(u"4"_s));
    }
    // The enumerator's name is not accepted as text; "paid" must arrive as 1.
    EXPECT_THROW((void)kv::json::decode<kv::TimeOffRequestType>(R"("paid")"), DecodingError);
    EXPECT_THROW((void)kv::json::decode<kv::TimeOffRequestType>("null"), DecodingError);
}

TEST(ApprovedTimeOff, RangeAndDayPartRecordsUseTheirWireKeys)
{
    const auto ranges = kv::json::decode<std::vector<kv::TimeOffByRangeDTO>>(
        R"([{"id": 1, "startDateTime": "2024-01-02T09:00:00.000-05:00", "endDateTime": "2024-01-02T17:00:00.000-05:00",
             "requestType": 1}])");
    ASSERT_EQ(ranges.size(), 1u);
    // The JSON key startDateTime fills the field startDate, and the text is kept exactly as sent,
    // offset included.
    EXPECT_EQ(ranges[0].startDate, u"2024-01-02T09:00:00.000-05:00"_s);
    EXPECT_EQ(ranges[0].requestType, kv::TimeOffRequestType::paid);
    EXPECT_EQ(kv::json::encode(ranges[0]),
        R"({"id":1,"startDateTime":"2024-01-02T09:00:00.000-05:00","endDateTime":"2024-01-02T17:00:00.000-05:00","requestType":1})");
    // Here the keys are the field names instead of the wire names, so the required keys are
    // missing.
    EXPECT_THROW((void)kv::json::decode<kv::TimeOffByRangeDTO>(
                     R"({"id": 1, "startDate": "a", "endDate": "b", "requestType": 1})"),
        DecodingError);

    const kv::TimeOffByDayPartDTO dayPart(7, 3, u"2024-01-05"_s, kv::TimeOffRequestType::off);
    const QByteArray encoded = kv::json::encode(dayPart);
    EXPECT_EQ(encoded, R"({"id":7,"dayPartId":3,"date":"2024-01-05","requestType":2})");
    EXPECT_EQ(kv::json::decode<kv::TimeOffByDayPartDTO>(encoded).dayPartId, 3);
    // Request type 9 is unknown, and that one record fails the whole list.
    EXPECT_THROW((void)kv::json::decode<std::vector<kv::TimeOffByDayPartDTO>>(
                     R"([{"id": 7, "dayPartId": 3, "date": "2024-01-05", "requestType": 9}])"),
        DecodingError);
}

TEST(Adjustments, EqualityAndApprovalBody)
{
    // The values are positional, and the encoded body at the end shows their order: endDate
    // (1.7e12) comes before the reason, while startDate (1.5e12) comes after adjustmentDate
    // (1.6e12). Reordering the members would silently swap dates of the same type.
    kv::AdjustmentTimeOffDTO a{1, 2, 3, 4, 8, 1.7e12, u"caf\u00E9"_s, 5, 1.6e12, 1.5e12, 6, 1.4e12};
    kv::AdjustmentTimeOffDTO b = a;
    b.reason = u"cafe\u0301"_s; // the same text, decomposed
    // QString's own comparison works on code units and would tell these two apart, so the record's
    // equality has to treat a composed and a decomposed é as the same text.
    EXPECT_EQ(a, b);
    // The records were equal up to here, so creationDate alone decides the next result.
    b.creationDate += 1;
    EXPECT_NE(a, b);

    kv::AdjustmentsTimeOffContainer empty;
    // Lists with nothing in them are written as [] and not left out.
    EXPECT_EQ(kv::json::encode(empty), R"({"deletedAdjustments":[],"newAdjustments":[],"modifiedAdjustments":[]})");
    kv::AdjustmentsTimeOffContainer body;
    body.newAdjustments = {a};
    EXPECT_NE(body, empty);
    // Times held as 1.7e12 must come out as plain digits, 1700000000000, with no exponent, and the
    // é goes out as itself instead of as an escape.
    EXPECT_EQ(QString::fromUtf8(kv::json::encode(body)),
        QString::fromUtf8(
            R"({"deletedAdjustments":[],"newAdjustments":[{"clientId":1,"empId":2,"requestSetId":3,"timeoffTypeId":4,)"
            R"("hours":8,"endDate":1700000000000,"reason":"café","creatorId":5,"adjustmentDate":1600000000000,)"
            R"("startDate":1500000000000,"jobId":6,"creationDate":1400000000000}],"modifiedAdjustments":[]})"));
}
