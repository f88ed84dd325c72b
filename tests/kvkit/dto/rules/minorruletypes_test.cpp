/*
 * Pins the JSON form of minor-work rules and of the rules a shift violates, and the lookups that
 * tie the two together. Most tests decode a literal text, compare the fields, then encode again
 * and compare bytes, so key order and the omission of absent limits are fixed as well. The failure
 * table decodes a list and checks both the error kind and the path to the offending key. The last
 * tests link RuleType to the config: its raw text is the JSON key of a limit, its index gives the
 * sort group and its message is a template.
 */
#include "dto/rules/minorruledto.h"
#include "dto/rules/violatedrulesdto.h"

#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>

using namespace Qt::StringLiterals;
using kv::MinorRuleDTO;
using kv::ViolatedRulesDTO;
using kv::json::DecodingError;
using kv::json::ErrorKind;
using RuleType = ViolatedRulesDTO::RuleType;

namespace {

// Shared by the decode test and the round-trip test, so a change here must be followed in both
// expectations. It holds the three forms a limit can take: set, explicitly null and left out. The
// unknown key carries a nested value, which the decoder has to skip as a whole without an error.
constexpr const char *ruleFixture = R"({
    "id": 11, "minorRuleId": 3, "ageFrom": 14, "ageTo": 15, "unknown": [1, {"x": null}],
    "config": {
        "sessionWeeklyMaxDays": 5,
        "sessionWeeklyMaxHours": 20,
        "sessionDailyHoursFollowedSchoolDay": 3.5,
        "sessionSchoolDayEarliestStart": "07:00",
        "nonSessionDailyLatestEnd": "21:00",
        "nonSessionWeeklyMaxConsecutiveDays": null,
        "strictEnforcementEnabled": true
    }
})";

} // namespace

// A rule is built whole and never edited: no field can be set, and there is no empty rule.
template <class T>
concept RuleFieldWritable = requires(T r) { r.ageFrom = 1; } || requires(T r) { r.ageTo = 1; }
    || requires(T r, kv::MinorRuleConfigDTO c) { r.config = c; } || std::is_default_constructible_v<T>;
// The concept is true as soon as one of its four alternatives compiles, so the negation holds only
// if none does. Making a field public or adding a default constructor stops the build here instead
// of failing a test at run time.
static_assert(!RuleFieldWritable<MinorRuleDTO>);

// Covers the constructor without the decoder. A config with a single limit writes just that key,
// and the value 4 appears without a fraction.
TEST(MinorRuleDTO, IsBuiltFromItsFiveFields)
{
    kv::MinorRuleConfigDTO limits;
    limits.nonSessionDailyMaxHours = 4;
    const MinorRuleDTO rule(1, 2, 14, 15, limits);
    EXPECT_EQ(kv::json::encode(rule),
        R"({"id":1,"minorRuleId":2,"ageFrom":14,"ageTo":15,"config":{"nonSessionDailyMaxHours":4}})");
}

TEST(MinorRuleDTO, DecodesRuleAndPresentLimits)
{
    const auto rule = kv::json::decode<MinorRuleDTO>(ruleFixture);
    EXPECT_EQ(rule.id(), 11);
    EXPECT_EQ(rule.minorRuleId(), 3);
    EXPECT_EQ(rule.ageFrom(), 14);
    EXPECT_EQ(rule.ageTo(), 15);
    // The limits are optionals. Comparing one with a plain value is true only if it holds that
    // value, so an absent limit fails the check without being dereferenced.
    EXPECT_EQ(rule.config().sessionWeeklyMaxDays, 5);
    // An integral JSON number is a valid double limit.
    EXPECT_EQ(rule.config().sessionWeeklyMaxHours, 20.0);
    EXPECT_EQ(rule.config().sessionDailyHoursFollowedSchoolDay, 3.5);
    EXPECT_EQ(rule.config().sessionSchoolDayEarliestStart, u"07:00"_s);
    EXPECT_EQ(rule.config().nonSessionDailyLatestEnd, u"21:00"_s);
    // This limit is null in the fixture and the next one is not mentioned there. Both end as an
    // empty optional, so null and absent can't be told apart after decoding.
    EXPECT_FALSE(rule.config().nonSessionWeeklyMaxConsecutiveDays.has_value());
    EXPECT_FALSE(rule.config().nonSessionWeeklyMaxHours.has_value());
    // Compared with true on purpose: an optional that holds false would itself convert to true in
    // a bare condition.
    EXPECT_EQ(rule.config().strictEnforcementEnabled, true);
}

// Each limit may be absent but the config object may not: {} is accepted here, while the
// missingConfig case below expects keyNotFound.
TEST(MinorRuleDTO, EmptyConfigHasNoLimitsAndEncodesEmpty)
{
    const auto rule = kv::json::decode<MinorRuleDTO>(R"({"id":1,"minorRuleId":2,"ageFrom":0,"ageTo":17,"config":{}})");
    EXPECT_EQ(kv::json::encode(rule.config()), "{}");
    EXPECT_EQ(kv::json::encode(rule), R"({"id":1,"minorRuleId":2,"ageFrom":0,"ageTo":17,"config":{}})");
}

TEST(MinorRuleDTO, EncodesOnlyPresentLimitsAndRoundTrips)
{
    const auto rule = kv::json::decode<MinorRuleDTO>(ruleFixture);
    const QByteArray bytes = kv::json::encode(rule);
    // The bytes differ from the fixture: the unknown key and the null limit are gone, 20 stays 20
    // although the field is a double, and 3.5 keeps its fraction.
    EXPECT_EQ(bytes,
        R"({"id":11,"minorRuleId":3,"ageFrom":14,"ageTo":15,"config":{"sessionWeeklyMaxDays":5,"sessionWeeklyMaxHours":20,)"
        R"("sessionDailyHoursFollowedSchoolDay":3.5,"sessionSchoolDayEarliestStart":"07:00","nonSessionDailyLatestEnd":"21:00",)"
        R"("strictEnforcementEnabled":true}})");
    // The first encoding must already be the stable form, so decoding it and encoding again
    // changes nothing.
    EXPECT_EQ(kv::json::encode(kv::json::decode<MinorRuleDTO>(bytes)), bytes);
}

// One text that must not decode, with the error expected from it. The name becomes part of the
// test name, so it has to be unique and made of letters, digits or underscores. The path counts
// from the root of the list.
struct FailCase {
    const char *name;
    const char *json;
    ErrorKind kind;
    const char *path;
};

class MinorRuleDecodeFailure : public testing::TestWithParam<FailCase> {};

TEST_P(MinorRuleDecodeFailure, FailsNamingTheKey)
{
    const auto &c = GetParam();
    // The rule is decoded inside a vector so that the path begins with the element's index, as in
    // [0].ageTo.
    try {
        (void)kv::json::decode<std::vector<MinorRuleDTO>>(c.json);
        // Reached only if decoding succeeded; without it, a decoder that accepts the bad text
        // would let the test pass without a check.
        FAIL() << "decoded";
    } catch (const DecodingError &e) {
        EXPECT_EQ(e.kind(), c.kind) << e.what();
        EXPECT_EQ(e.pathString(), QString::fromUtf8(c.path)) << e.what();
    }
}

// The kinds separate four situations: a key that is not there, a required key that is null, a
// value of the wrong JSON type, and a value of the right type that doesn't fit. So "5" for a day
// count is a typeMismatch, but 4.5 is dataCorrupted, because it is a number yet not a whole one.
// The flag takes no 1 for true. In secondElementBad the first rule is valid, so the index in the
// path must move on to 1.
INSTANTIATE_TEST_SUITE_P(All, MinorRuleDecodeFailure,
    testing::Values(FailCase{"missingAgeTo", R"([{"id":1,"minorRuleId":2,"ageFrom":0,"config":{}}])",
                        ErrorKind::keyNotFound, "[0].ageTo"},
        FailCase{"nullId", R"([{"id":null,"minorRuleId":2,"ageFrom":0,"ageTo":1,"config":{}}])",
            ErrorKind::valueNotFound, "[0].id"},
        FailCase{"missingConfig", R"([{"id":1,"minorRuleId":2,"ageFrom":0,"ageTo":1}])", ErrorKind::keyNotFound,
            "[0].config"},
        FailCase{"configNotObject", R"([{"id":1,"minorRuleId":2,"ageFrom":0,"ageTo":1,"config":[]}])",
            ErrorKind::typeMismatch, "[0].config"},
        FailCase{"daysAsText",
            R"([{"id":1,"minorRuleId":2,"ageFrom":0,"ageTo":1,"config":{"sessionWeeklyMaxDays":"5"}}])",
            ErrorKind::typeMismatch, "[0].config.sessionWeeklyMaxDays"},
        FailCase{"fractionalDays",
            R"([{"id":1,"minorRuleId":2,"ageFrom":0,"ageTo":1,"config":{"nonSessionWeeklyMaxDays":4.5}}])",
            ErrorKind::dataCorrupted, "[0].config.nonSessionWeeklyMaxDays"},
        FailCase{"timeAsNumber",
            R"([{"id":1,"minorRuleId":2,"ageFrom":0,"ageTo":1,"config":{"nonSessionDailyEarliestStart":700}}])",
            ErrorKind::typeMismatch, "[0].config.nonSessionDailyEarliestStart"},
        FailCase{"flagAsNumber",
            R"([{"id":1,"minorRuleId":2,"ageFrom":0,"ageTo":1,"config":{"strictEnforcementEnabled":1}}])",
            ErrorKind::typeMismatch, "[0].config.strictEnforcementEnabled"},
        FailCase{"secondElementBad",
            R"([{"id":1,"minorRuleId":2,"ageFrom":0,"ageTo":1,"config":{}},{"id":"2","minorRuleId":2,"ageFrom":0,"ageTo":1,"config":{}}])",
            ErrorKind::typeMismatch, "[1].id"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ViolatedRulesDTO, DecodesAndEncodesRuleTypesAsRawTexts)
{
    constexpr const char *json
        = R"({"shiftId":77,"violatedRules":["nonSessionDailyLatestEnd","sessionWeeklyMaxHours"]})";
    const auto result = kv::json::decode<ViolatedRulesDTO>(json);
    EXPECT_EQ(result.shiftId, 77);
    ASSERT_EQ(result.violatedRules.size(), 2u);
    EXPECT_EQ(result.violatedRules[0], RuleType::nonSessionDailyLatestEnd);
    EXPECT_EQ(result.violatedRules[1], RuleType::sessionWeeklyMaxHours);
    // The literal has no spaces and follows the encoder's key order, which lets one text serve as
    // both input and expected output.
    EXPECT_EQ(kv::json::encode(result), json);
}

TEST(ViolatedRulesDTO, RejectsTextsThatAreNoRuleType)
{
    // The texts fail for different reasons: a config key that is no rule type, a wrong first
    // letter case, a missing list, a missing shiftId and a number in place of a text. One unknown
    // rule fails the whole object; it is not dropped from the list.
    for (const char *json : {R"({"shiftId":1,"violatedRules":["sessionWeeklyMaxDays","strictEnforcementEnabled"]})",
             R"({"shiftId":1,"violatedRules":["SessionWeeklyMaxDays"]})", R"({"shiftId":1})", R"({"violatedRules":[]})",
             R"({"shiftId":1,"violatedRules":[5]})"}) {
        EXPECT_THROW((void)kv::json::decode<ViolatedRulesDTO>(json), DecodingError) << json;
    }
    // The loop has already required this text to throw, so the catch block is reached. Element 0
    // is a valid rule, hence the error must point at element 1.
    try {
        (void)kv::json::decode<ViolatedRulesDTO>(
            R"({"shiftId":1,"violatedRules":["sessionWeeklyMaxDays","strictEnforcementEnabled"]})");
    } catch (const DecodingError &e) {
        EXPECT_EQ(e.kind(), ErrorKind::dataCorrupted);
        EXPECT_EQ(e.pathString(), u"violatedRules[1]"_s);
    }
}

TEST(RuleType, RawValueNamesTheMatchingLimitOfTheConfig)
{
    // The shift form finds the limit for a message by the rule's raw text.
    const auto &limits = kv::MinorRuleConfigDTO::jsonFields().fields();
    int count = 0;
    // The RuleType{} argument only selects the overload by its type; its value plays no part. The
    // unqualified call is resolved by argument-dependent lookup.
    for (const auto &[rule, text] : jsonEnumStrings(RuleType{})) {
        ++count;
        // The length is passed along with the pointer, so the comparison doesn't depend on a
        // terminating zero.
        EXPECT_EQ(kv::rawValue(rule), QString::fromLatin1(text.data(), qsizetype(text.size())));
        EXPECT_EQ(kv::ruleTypeFromRawValue(kv::rawValue(rule)), rule);
        const bool isLimit = std::any_of(limits.begin(), limits.end(), [&](const auto &f) { return f->key == text; });
        EXPECT_TRUE(isLimit) << text;
    }
    // Without the count, an empty table would pass the loop with nothing checked. A new rule type
    // needs this number raised and a config limit with the same key.
    EXPECT_EQ(count, 19);
    // Two equal rules must collapse into one set entry, which requires their hash to agree with
    // their equality.
    EXPECT_EQ(
        (QSet<RuleType>{RuleType::sessionWeeklyMaxDays, *kv::ruleTypeFromRawValue(u"sessionWeeklyMaxDays")}).size(), 1);
    // The match runs one way only: each rule type names a config key, but this config key names no
    // rule type.
    EXPECT_FALSE(kv::ruleTypeFromRawValue(u"strictEnforcementEnabled"));
    EXPECT_FALSE(kv::ruleTypeFromRawValue(u""));
}

TEST(RuleType, MessagesSortByGroupKeepingServerOrderWithinAGroup)
{
    // The two latest-end rules stand at positions 0 and 4, with rules of other groups between
    // them. They must come out side by side in that same order.
    std::vector<RuleType> rules{RuleType::nonSessionDailyLatestEnd, RuleType::sessionWeeklyMaxDays,
        RuleType::sessionWeeklyMaxHours, RuleType::nonSessionDailyEarliestStart, RuleType::sessionSchoolDayLatestEnd,
        RuleType::nonSessionDailyMaxHours, RuleType::sessionWeeklyMaxConsecutiveDays};
    // Rules of one group have equal indexes, and std::sort would be free to swap them; the stable
    // sort keeps the order they came in.
    std::stable_sort(rules.begin(), rules.end(), [](RuleType a, RuleType b) { return kv::index(a) < kv::index(b); });
    const std::vector<RuleType> expected{RuleType::nonSessionDailyEarliestStart, RuleType::nonSessionDailyMaxHours,
        RuleType::sessionWeeklyMaxHours, RuleType::nonSessionDailyLatestEnd, RuleType::sessionSchoolDayLatestEnd,
        RuleType::sessionWeeklyMaxConsecutiveDays, RuleType::sessionWeeklyMaxDays};
    EXPECT_EQ(rules, expected);

    // The text follows the kind of limit, not the kind of day, so this rule and the next share one
    // message. The %@ placeholder is still in it: the limit's value is not filled in by message.
    EXPECT_EQ(kv::message(RuleType::sessionSchoolDayFollowedNonSchoolDayLatestEnd), u"Shift can't end after %@."_s);
    EXPECT_EQ(kv::message(RuleType::nonSessionDailyLatestEnd), u"Shift can't end after %@."_s);
    EXPECT_EQ(
        kv::message(RuleType::sessionNonSchoolDayFollowedSchoolDayEarliestStart), u"Shift can't start before %@."_s);
    EXPECT_EQ(kv::message(RuleType::sessionDailyHoursFollowedNonSchoolDay), u"Max hours for the day can only be %@."_s);
    EXPECT_EQ(kv::message(RuleType::nonSessionWeeklyMaxHours), u"Max hours for the week can only be %@."_s);
    EXPECT_EQ(kv::message(RuleType::nonSessionWeeklyMaxConsecutiveDays),
        u"Max consecutive days per week can only be %@ consecutive days."_s);
    EXPECT_EQ(kv::message(RuleType::nonSessionWeeklyMaxDays), u"Max days per week can only be %@ days."_s);
}
