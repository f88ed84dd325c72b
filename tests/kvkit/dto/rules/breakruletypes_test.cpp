/*
 * Checks the break rule tree, in which a set holds rules and a rule holds configs, along with the
 * BreakType enum and the mapping from employee to rule. One JSON fixture feeds most of the set
 * tests through decodeSet; the failure suite edits a single spot in it and expects a certain error
 * kind and path. Lists keep their order in both directions. BreakType treats any text other than
 * the exact word MEAL as a rest break, whereas non-text values fail.
 */
#include "dto/rules/breakruleemployeemapping.h"
#include "dto/rules/breakruleset.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kv::BreakRuleConfig;
using kv::BreakRuleEmployeeMapping;
using kv::BreakRuleSet;
using kv::BreakType;
using kv::json::DecodingError;
using kv::json::ErrorKind;

namespace {

// The failure cases search this text literally, spaces included, and replace the first match, so
// changing its layout or the order of its values can break them. "stores" stands before
// "breakRules" here although the encoder writes it last, and dateModified is deliberately not a
// date, because it is kept as plain text.
constexpr const char *ruleSetFixture = R"({
    "id": 9, "companyId": 4, "nodeId": 5, "name": "Default set", "defaultRuleId": 31,
    "dateModified": "not a date", "applyToShifts": false, "stores": [101, 102],
    "breakRules": [
        {"id": 31, "ruleSetId": 9, "name": "Adults", "ruleType": 1, "configs": [
            {"id": 1, "ruleId": 31, "breakType": "MEAL", "length": 30, "paid": false, "requireWaiver": true,
             "maxWaiver": 0, "minWaiver": 0.5, "maxHours": 4, "minHours": 6, "recurring": true},
            {"id": 2, "ruleId": 31, "breakType": "BREAK", "length": 7.5, "paid": true, "requireWaiver": false,
             "maxWaiver": 0, "minWaiver": 0, "maxHours": 0, "minHours": 3.5, "recurring": false}
        ]},
        {"id": 32, "ruleSetId": 9, "name": "Minors", "ruleType": 2, "configs": []}
    ]
})";

// Takes a null-terminated string; a caller with a QByteArray passes constData() and must keep the
// array alive during the call.
std::shared_ptr<const BreakRuleSet> decodeSet(const char *json)
{
    return kv::json::decode<std::shared_ptr<const BreakRuleSet>>(json);
}

} // namespace

struct BreakTypeTextCase {
    const char *name;
    const char *json;
    BreakType expected;
};

class BreakTypeText : public testing::TestWithParam<BreakTypeTextCase> {};

// The fallback to rest covers other case, empty text, unknown words and a trailing space; the
// input is neither trimmed nor case-folded.
TEST_P(BreakTypeText, OnlyExactMealIsAMeal)
{
    EXPECT_EQ(kv::json::decode<BreakType>(GetParam().json), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(All, BreakTypeText,
    testing::Values(BreakTypeTextCase{"meal", R"("MEAL")", BreakType::meal},
        BreakTypeTextCase{"breakWord", R"("BREAK")", BreakType::rest},
        BreakTypeTextCase{"mealOtherCase", R"("Meal")", BreakType::rest},
        BreakTypeTextCase{"empty", R"("")", BreakType::rest},
        BreakTypeTextCase{"otherWord", R"("LUNCH")", BreakType::rest},
        BreakTypeTextCase{"mealWithSpace", R"("MEAL ")", BreakType::rest}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BreakType, NonTextFailsAndRawValuesAreZeroAndOne)
{
    // 0 is the raw value of meal but is not accepted as JSON. The leniency applies to text alone,
    // so null and true throw as well.
    EXPECT_THROW((void)kv::json::decode<BreakType>("0"), DecodingError);
    EXPECT_THROW((void)kv::json::decode<BreakType>("null"), DecodingError);
    EXPECT_THROW((void)kv::json::decode<BreakType>("true"), DecodingError);
    EXPECT_EQ(kv::json::encode(BreakType::meal), R"("MEAL")");
    // The enumerator is called rest, but its wire text is "BREAK".
    EXPECT_EQ(kv::json::encode(BreakType::rest), R"("BREAK")");
    EXPECT_EQ(kv::breakTypeFromRawValue(0), BreakType::meal);
    EXPECT_EQ(kv::breakTypeFromRawValue(1), BreakType::rest);
    // Unlike unknown text, a raw value outside 0 and 1 has no fallback and gives an empty
    // optional.
    EXPECT_FALSE(kv::breakTypeFromRawValue(2));
    EXPECT_FALSE(kv::breakTypeFromRawValue(-1));
    // Three elements go in and two remain, because raw value 0 yields meal a second time.
    EXPECT_EQ((QSet<BreakType>{BreakType::meal, BreakType::rest, *kv::breakTypeFromRawValue(0)}).size(), 2);
}

TEST(BreakRuleSet, DecodesNestedRulesAndConfigsInServerOrder)
{
    const auto set = decodeSet(ruleSetFixture);
    EXPECT_EQ(set->id(), 9);
    EXPECT_EQ(set->name(), u"Default set"_s);
    EXPECT_EQ(set->defaultRuleId(), 31);
    EXPECT_EQ(set->dateModified(), u"not a date"_s);
    EXPECT_FALSE(set->applyToShifts());
    EXPECT_EQ(set->stores(), (std::vector<std::int64_t>{101, 102}));
    // Fatal, like the size check on configs below, since the indexing that follows relies on both
    // sizes.
    ASSERT_EQ(set->breakRules().size(), 2u);
    const auto &adults = *set->breakRules()[0];
    EXPECT_EQ(adults.name(), u"Adults"_s);
    // A rule with no configs is valid and yields an empty list.
    EXPECT_TRUE(set->breakRules()[1]->configs().empty());
    ASSERT_EQ(adults.configs().size(), 2u);
    const auto &meal = *adults.configs()[0];
    EXPECT_EQ(meal.breakType(), BreakType::meal);
    EXPECT_DOUBLE_EQ(meal.length(), 30.0);
    // A fractional 0.5 must survive, so the waiver and hour limits cannot be treated as integers.
    EXPECT_DOUBLE_EQ(meal.minWaiver(), 0.5);
    EXPECT_TRUE(meal.recurring());
    EXPECT_TRUE(meal.requireWaiver());
    const auto &rest = *adults.configs()[1];
    EXPECT_EQ(rest.breakType(), BreakType::rest);
    EXPECT_DOUBLE_EQ(rest.length(), 7.5);
    EXPECT_DOUBLE_EQ(rest.minHours(), 3.5);
}

TEST(BreakRuleSet, EncodesEveryKeyAndReadsBackTheSame)
{
    const auto set = decodeSet(ruleSetFixture);
    const QByteArray bytes = kv::json::encode(set);
    // Only the start and end of the output are compared literally. Together they show that
    // breakRules directly follows applyToShifts and that stores comes last, unlike in the fixture.
    EXPECT_TRUE(bytes.startsWith(R"({"id":9,"companyId":4,"nodeId":5,"name":"Default set","defaultRuleId":31,)"
                                 R"("dateModified":"not a date","applyToShifts":false,"breakRules":[{"id":31,)"))
        << bytes.constData();
    EXPECT_TRUE(bytes.endsWith(R"("configs":[]}],"stores":[101,102]})")) << bytes.constData();
    // Decoding the encoder's own output and encoding it again must give identical bytes, which
    // also covers the middle part not compared above.
    EXPECT_EQ(kv::json::encode(decodeSet(bytes.constData())), bytes);
}

TEST(BreakRuleConfig, UnknownPauseTextIsWrittenBackAsBreak)
{
    // Decoding loses the original word: "Lunch" becomes rest and is written as "BREAK". Reading
    // and re-encoding a config is therefore not neutral for unknown texts.
    const auto config = kv::json::decode<std::shared_ptr<const BreakRuleConfig>>(
        R"({"id":1,"ruleId":2,"breakType":"Lunch","length":15,"paid":true,"requireWaiver":false,)"
        R"("maxWaiver":1,"minWaiver":2,"maxHours":3,"minHours":4,"recurring":false})");
    EXPECT_EQ(kv::json::encode(config),
        R"({"id":1,"ruleId":2,"breakType":"BREAK","length":15,"paid":true,"requireWaiver":false,)"
        R"("maxWaiver":1,"minWaiver":2,"maxHours":3,"minHours":4,"recurring":false})");
}

TEST(BreakRuleEmployeeMapping, RoundTripsThroughJson)
{
    // The four ids differ from each other, so swapped constructor arguments or getters would be
    // noticed.
    const auto mapping = std::make_shared<const BreakRuleEmployeeMapping>(7, 8, 9, 31);
    const QByteArray bytes = kv::json::encode(mapping);
    EXPECT_EQ(bytes, R"({"id":7,"clientId":8,"employeeId":9,"ruleId":31})");
    const auto back = kv::json::decode<std::shared_ptr<const BreakRuleEmployeeMapping>>(bytes);
    EXPECT_EQ(back->id(), 7);
    EXPECT_EQ(back->clientId(), 8);
    EXPECT_EQ(back->employeeId(), 9);
    EXPECT_EQ(back->ruleId(), 31);
}

struct SetFailCase {
    const char *name;
    const char *from; ///< replaced once in the fixture
    const char *to;
    ErrorKind kind;
    // Expected path from the root of the set, such as "breakRules[0].configs[1].length".
    const char *path;
};

class BreakRuleSetDecodeFailure : public testing::TestWithParam<SetFailCase> {};

// Swaps one piece of the fixture for another and expects the decode of the whole set to throw,
// however deep the bad value lies.
TEST_P(BreakRuleSetDecodeFailure, FailsTheWholeSet)
{
    const auto &c = GetParam();
    QByteArray json(ruleSetFixture);
    // Takes the first match, and the expected path depends on which one that is: "paid": false
    // first occurs in configs[0], while "breakType": "BREAK" first occurs in configs[1].
    const qsizetype at = json.indexOf(c.from);
    // Without this check a search text that no longer occurs would pass -1 to replace and leave
    // the cause of the failure unclear.
    ASSERT_GE(at, 0) << c.from;
    json.replace(at, qsizetype(qstrlen(c.from)), c.to);
    try {
        (void)decodeSet(json.constData());
        FAIL() << "decoded";
    } catch (const DecodingError &e) {
        EXPECT_EQ(e.kind(), c.kind) << e.what();
        EXPECT_EQ(e.pathString(), QString::fromUtf8(c.path)) << e.what();
    }
}

// Where a key is removed, the search text includes one adjoining comma so that the result remains
// valid JSON. The fractional 2.5 is a number and gives dataCorrupted, whereas text in place of a
// number gives typeMismatch. "configs": [] matches the second rule only, because the first rule's
// list has content after its bracket.
INSTANTIATE_TEST_SUITE_P(All, BreakRuleSetDecodeFailure,
    testing::Values(SetFailCase{"missingStores", R"("stores": [101, 102],)", "", ErrorKind::keyNotFound, "stores"},
        SetFailCase{"nullName", R"("name": "Default set")", R"("name": null)", ErrorKind::valueNotFound, "name"},
        SetFailCase{"paidAsText", R"("paid": false)", R"("paid": "true")", ErrorKind::typeMismatch,
            "breakRules[0].configs[0].paid"},
        SetFailCase{"breakTypeAsNumber", R"("breakType": "BREAK")", R"("breakType": 1)", ErrorKind::typeMismatch,
            "breakRules[0].configs[1].breakType"},
        SetFailCase{"lengthAsText", R"("length": 7.5)", R"("length": "7.5")", ErrorKind::typeMismatch,
            "breakRules[0].configs[1].length"},
        SetFailCase{"missingRecurring", R"(, "recurring": false)", "", ErrorKind::keyNotFound,
            "breakRules[0].configs[1].recurring"},
        SetFailCase{"fractionalRuleType", R"("ruleType": 2)", R"("ruleType": 2.5)", ErrorKind::dataCorrupted,
            "breakRules[1].ruleType"},
        SetFailCase{"storeAsText", "[101, 102]", R"([101, "102"])", ErrorKind::typeMismatch, "stores[1]"},
        SetFailCase{"configsNull", R"("configs": [])", R"("configs": null)", ErrorKind::valueNotFound,
            "breakRules[1].configs"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BreakRuleSet, EmptyStoresListIsValid)
{
    QByteArray json(ruleSetFixture);
    // This overload replaces every match, but the text occurs just once in the fixture.
    json.replace("[101, 102]", "[]");
    EXPECT_TRUE(decodeSet(json.constData())->stores().empty());
}
