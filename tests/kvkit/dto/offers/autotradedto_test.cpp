/*
 * Fixes the behaviour of an automatic trade rule: how it is built and encoded, which inputs are
 * refused, and what it derives from its fields. The trade type follows from the pickup flag and
 * the date text from the list of date numbers, so neither appears in the JSON. A compile-time
 * check guards against the rule becoming editable, and the remaining tests compare exact JSON or
 * the derived values.
 */
#include "dto/offers/autotradedto.h"

#include <QSet>

#include <gtest/gtest.h>

#include <type_traits>

using namespace Qt::StringLiterals;
using kv::AutoTradeDTO;
using kv::json::DecodingError;
using TradeType = AutoTradeDTO::TradeType;

// A rule is built whole, in the order of its keys, and never edited afterwards.
template <class T>
concept RuleFieldWritable = requires(T r) { r.pickup = true; } || requires(T r) { r.id = 1; }
    || requires(T r, std::vector<std::int64_t> v) { r.date = v; } || std::is_default_constructible_v<T>;
// The concept holds as soon as one of the assignments or a default construction compiles, so
// opening up any of them breaks the build here and not at run time.
static_assert(!RuleFieldWritable<AutoTradeDTO>);

TEST(AutoTradeDTO, IsBuiltFromAllTenFieldsInKeyOrder)
{
    // Several neighbouring arguments have the same type, so distinct values such as 3 and 11 make
    // a swap visible in the JSON. The empty jobIds is written as [], while the std::nullopt after
    // it leaves no key.
    const AutoTradeDTO rule(7, 77, 2, std::vector<std::int64_t>{3}, std::vector<std::int64_t>{11},
        std::vector<std::int64_t>{}, std::nullopt, std::vector<std::int64_t>{2024, 3, 7}, false,
        std::vector<std::int64_t>{5005});
    EXPECT_EQ(kv::json::encode(rule),
        R"({"id":7,"employeeId":77,"bufferHours":2,"scheduleIds":[3],"locationIds":[11],"jobIds":[],)"
        R"("date":[2024,3,7],"pickup":false,"clientShiftIDS":[5005]})");
    EXPECT_EQ(rule.tradeType(), TradeType::release);
    // Year, month, day in the list become month/day/year, without leading zeros.
    EXPECT_EQ(rule.dateStr(), u"3/7/2024"_s);
}

TEST(AutoTradeDTO, MinimalRuleHasNoOptionalsAndEncodesOnlyIdAndPickup)
{
    const auto rule = kv::json::decode<AutoTradeDTO>(R"({"id": 5, "pickup": true})");
    EXPECT_EQ(rule.id(), 5);
    EXPECT_EQ(rule.tradeType(), TradeType::pickup);
    EXPECT_TRUE(rule.dateStr().isEmpty());
    // One optional holding a value would make the whole chain true.
    EXPECT_FALSE(rule.employeeId() || rule.bufferHours() || rule.scheduleIds() || rule.locationIds() || rule.jobIds()
        || rule.employeeIds() || rule.date() || rule.clientShiftIDS());
    EXPECT_EQ(kv::json::encode(rule), R"({"id":5,"pickup":true})");
}

TEST(AutoTradeDTO, ListsKeepEmptyVersusMissingAndKeyCase)
{
    // Two keys differ only in the case of their last letter. The list must come from
    // clientShiftIDS, giving 9 and 10, and not from its neighbour with 1.
    const auto rule = kv::json::decode<AutoTradeDTO>(
        R"({"id":6,"pickup":false,"scheduleIds":[],"jobIds":null,"clientShiftIDs":[1],"clientShiftIDS":[9,10],"bufferHours":2})");
    ASSERT_TRUE(rule.scheduleIds().has_value());
    EXPECT_TRUE(rule.scheduleIds()->empty());
    EXPECT_FALSE(rule.jobIds().has_value());
    EXPECT_EQ(rule.clientShiftIDS(), (std::vector<std::int64_t>{9, 10}));
    EXPECT_EQ(rule.tradeType(), TradeType::release);
    // Keys come out in the rule's own order, not the input's: bufferHours was last and is now
    // second. The null jobIds is gone, the empty scheduleIds stays.
    EXPECT_EQ(
        kv::json::encode(rule), R"({"id":6,"bufferHours":2,"scheduleIds":[],"pickup":false,"clientShiftIDS":[9,10]})");

    // Only the exact key counts.
    const auto otherCase = kv::json::decode<AutoTradeDTO>(R"({"id":6,"pickup":false,"clientShiftIDs":[1]})");
    EXPECT_FALSE(otherCase.clientShiftIDS().has_value());
}

struct DateCase {
    const char *name;
    std::optional<std::vector<std::int64_t>> date;
    const char16_t *expected;
};

class AutoTradeDateStr : public testing::TestWithParam<DateCase> {};

TEST_P(AutoTradeDateStr, IsMonthDayYear)
{
    // Each {} stands for an absent optional, so the date is the only thing that varies between
    // rows.
    const AutoTradeDTO rule(1, {}, {}, {}, {}, {}, {}, GetParam().date, true, {});
    EXPECT_EQ(rule.dateStr(), QString::fromUtf16(GetParam().expected));
}

// At least three numbers are needed and only the first three are used, so the 99 is ignored.
// Anything shorter gives an empty text, never a partial date.
INSTANTIATE_TEST_SUITE_P(All, AutoTradeDateStr,
    testing::Values(DateCase{"plain", std::vector<std::int64_t>{2024, 3, 7}, u"3/7/2024"},
        DateCase{"yearEnd", std::vector<std::int64_t>{2023, 12, 31}, u"12/31/2023"},
        DateCase{"extraNumbersIgnored", std::vector<std::int64_t>{2024, 1, 2, 99}, u"1/2/2024"},
        DateCase{"missing", std::nullopt, u""}, DateCase{"empty", std::vector<std::int64_t>{}, u""},
        DateCase{"twoNumbers", std::vector<std::int64_t>{2024, 3}, u""},
        DateCase{"oneNumber", std::vector<std::int64_t>{2024}, u""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AutoTradeDTO, DecodedDateGivesDateStr)
{
    const auto rule = kv::json::decode<AutoTradeDTO>(R"({"id": 5, "pickup": false, "date": [2023, 12, 31]})");
    EXPECT_EQ(rule.tradeType(), TradeType::release);
    EXPECT_EQ(rule.dateStr(), u"12/31/2023"_s);
}

// Optional fields are strict too: a text employeeId, texts in date or a single 2.5 among jobIds
// refuse the rule. The last entry shows that a good first rule does not save the list.
TEST(AutoTradeDTO, FailuresFailTheWholeList)
{
    for (const char *json : {
             R"([{"id":5}])",
             R"([{"pickup":true}])",
             R"([{"id":null,"pickup":true}])",
             R"([{"id":5,"pickup":null}])",
             R"([{"id":5,"pickup":"true"}])",
             R"([{"id":5,"pickup":true,"date":["2024","3","7"]}])",
             R"([{"id":5,"pickup":true,"jobIds":[1,2.5]}])",
             R"([{"id":5,"pickup":true,"employeeId":"7"}])",
             R"([{"id":5,"pickup":true},{"id":6}])",
         }) {
        // Streaming the input names the entry that was wrongly accepted, as the loop has no test
        // names of its own.
        EXPECT_THROW((void)kv::json::decode<std::vector<AutoTradeDTO>>(json), DecodingError) << json;
    }
}

TEST(AutoTradeDTO, TradeTypeCodes)
{
    // The codes run opposite to the flag: pickup is code 0 but pickup = true, release is code 1
    // but pickup = false. An unknown code such as 2 gives no value.
    EXPECT_EQ(kv::autoTradeTypeFromRawValue(0), TradeType::pickup);
    EXPECT_EQ(kv::autoTradeTypeFromRawValue(1), TradeType::release);
    EXPECT_FALSE(kv::autoTradeTypeFromRawValue(2));
    // Three insertions leave two entries because the converted code 1 hashes and compares equal to
    // release.
    EXPECT_EQ((QSet<TradeType>{TradeType::pickup, TradeType::release, *kv::autoTradeTypeFromRawValue(1)}).size(), 2);
}
