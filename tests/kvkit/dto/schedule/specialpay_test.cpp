/*
 * Checks the special pay template: decoding its nested rules, writing them back, the path reported
 * when a part is malformed, and the answers computed from the rules about notice periods and
 * minimum rest. The helpers rebuild one fixture from the inside out, so a case can change one
 * branch and leave the rest valid. The notice window tests also fix the device's clock and zone,
 * because the answer must follow the store's day.
 */
#include "dto/schedule/specialpaytemplatedto.h"
#include "kvkit/dto/schedule/scheduletesthelpers.h"

#include <limits>

#include <gtest/gtest.h>

#include <functional>

using namespace kv;
using kv::test::missing;
using kv::test::with;

namespace {

// Fetches the fixture on each use and returns it by value, so a case can alter its copy without
// affecting another.
QJsonObject templateJson()
{
    return kv::test::fixtureObject(QStringLiteral("specialpaytemplate"));
}

QJsonObject rulesJson()
{
    // toObject() gives an empty object when the key is absent or holds something else. A fixture
    // without rules would therefore show up only later, when the template is decoded.
    return templateJson().value(QStringLiteral("rules")).toObject();
}

QJsonObject editJson()
{
    return rulesJson().value(QStringLiteral("editToPostedSchedule")).toObject();
}

// Replaces the whole rules object. To keep the other rule sets, start from rulesJson(); a fresh
// object drops them.
QJsonObject withRules(const QJsonObject &rules)
{
    return with(templateJson(), QStringLiteral("rules"), rules);
}

QJsonObject withEdit(const QJsonObject &edit)
{
    // JSON objects are values, so changing a nested copy does not reach its parent. The edit is
    // put into the rules first, then the rules into the template.
    return withRules(with(rulesJson(), QStringLiteral("editToPostedSchedule"), edit));
}

SpecialPayTemplateDTOPtr decodeTemplate(const QJsonObject &o)
{
    return json::decode<SpecialPayTemplateDTOPtr>(kv::test::bytesOf(o));
}

} // namespace

TEST(SpecialPayTemplateDTO, DecodesTheWholeTreeAndReadsBack)
{
    const auto t = decodeTemplate(templateJson());
    // Fatal, because the following checks dereference the optional rule set.
    ASSERT_TRUE(t->rules->editToPostedSchedule);
    EXPECT_EQ(t->rules->editToPostedSchedule->startTimeStrategy, StartTimeStrategy::shiftStartDate);
    EXPECT_EQ(t->rules->editToPostedSchedule->conditions.size(), 3u);
    ASSERT_TRUE(t->rules->rightToRest);
    EXPECT_EQ(t->rules->rightToRest->additionalPaymentRule->fixedPenalty->amount, 2500);
    EXPECT_EQ(t->rules->rightToRest->additionalPaymentRule->thresholdPenalty->payHoursAboveThreshold, 2);

    const QByteArray encoded = json::encode(t);
    // Comparing objects ignores the order of keys. The byte comparison after a second pass is
    // stricter and shows that the written form is stable.
    EXPECT_EQ(QJsonDocument::fromJson(encoded).object(), templateJson());
    EXPECT_EQ(json::encode(json::decode<SpecialPayTemplateDTOPtr>(encoded)), encoded);
}

TEST(SpecialPayTemplateDTO, AbsentRuleSetsAreLeftOut)
{
    // One rule set is null and the other is not there at all. Both read as absent, both are
    // omitted on encoding, and the questions that depend on them give no value instead of 0.
    const auto t = decodeTemplate(withRules(QJsonObject{{QStringLiteral("rightToRest"), QJsonValue()}}));
    EXPECT_FALSE(t->rules->editToPostedSchedule);
    EXPECT_FALSE(t->rules->rightToRest);
    EXPECT_FALSE(t->noticePeriodDays(true));
    EXPECT_FALSE(t->minimumRestSeconds());
    EXPECT_EQ(
        QJsonDocument::fromJson(json::encode(t)).object().value(QStringLiteral("rules")).toObject(), QJsonObject{});

    // An empty additionalPaymentRule is different from an absent one: the object is kept, with no
    // penalties in it, and encodes to no keys.
    const auto noPenalties = decodeTemplate(withRules(QJsonObject{{QStringLiteral("rightToRest"),
        QJsonObject{{QStringLiteral("betweenHours"), 8}, {QStringLiteral("earningCode"), QString()},
            {QStringLiteral("additionalPaymentRule"), QJsonObject{}}}}}));
    EXPECT_FALSE(noPenalties->rules->rightToRest->additionalPaymentRule->fixedPenalty);
    EXPECT_EQ(
        kv::test::encodedKeys(json::encode(noPenalties->rules->rightToRest->additionalPaymentRule)), QStringList{});
}

struct StrategyCase {
    const char *name;
    QJsonValue text;
    std::optional<StartTimeStrategy> strategy; ///< none: the template fails
};

class StartTimeStrategyText : public testing::TestWithParam<StrategyCase> {};

TEST_P(StartTimeStrategyText, OnlyExactShiftStartDateCountsAsSuch)
{
    const auto &c = GetParam();
    const QJsonObject o = withEdit(with(editJson(), QStringLiteral("startTimeStrategy"), c.text));
    // A case without a strategy expects the decode to fail, so there is no template left to
    // inspect.
    if (!c.strategy) {
        EXPECT_EQ(kv::test::decodeError<SpecialPayTemplateDTOPtr>(kv::test::bytesOf(o))->pathString(),
            QStringLiteral("rules.editToPostedSchedule.startTimeStrategy"));
        return;
    }
    const auto t = decodeTemplate(o);
    EXPECT_EQ(t->rules->editToPostedSchedule->startTimeStrategy, *c.strategy);
    // Writing uses the fixed text of the strategy, not the text that was received:
    // "shift_start_date" comes back as WORK_WEEK_START.
    const QString written = QJsonDocument::fromJson(json::encode(t->rules->editToPostedSchedule))
                                .object()
                                .value(QStringLiteral("startTimeStrategy"))
                                .toString();
    EXPECT_EQ(written,
        *c.strategy == StartTimeStrategy::shiftStartDate ? QStringLiteral("SHIFT_START_DATE")
                                                         : QStringLiteral("WORK_WEEK_START"));
}

// The match is exact and case-sensitive. Another text, even an empty one, falls back to
// workWeekStart, while a number or a null fails the whole template.
INSTANTIATE_TEST_SUITE_P(All, StartTimeStrategyText,
    testing::Values(StrategyCase{"shiftStart", QStringLiteral("SHIFT_START_DATE"), StartTimeStrategy::shiftStartDate},
        StrategyCase{"workWeek", QStringLiteral("WORK_WEEK_START"), StartTimeStrategy::workWeekStart},
        StrategyCase{"lowerCaseShiftStart", QStringLiteral("shift_start_date"), StartTimeStrategy::workWeekStart},
        StrategyCase{"empty", QString(), StartTimeStrategy::workWeekStart}, StrategyCase{"number", 0, std::nullopt},
        StrategyCase{"null", QJsonValue(), std::nullopt}),
    [](const auto &i) { return std::string(i.param.name); });

struct TemplateFailureCase {
    const char *name;
    // A function, so the fixture is read when the case runs and not while the suite is being
    // registered during static initialisation.
    std::function<QJsonObject()> json;
    const char *path;
};

class SpecialPayTemplateDecodingFails : public testing::TestWithParam<TemplateFailureCase> {};

TEST_P(SpecialPayTemplateDecodingFails, AsAWhole)
{
    const auto &c = GetParam();
    const auto error = kv::test::decodeError<SpecialPayTemplateDTOPtr>(kv::test::bytesOf(c.json()));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->pathString(), QLatin1String(c.path));
}

// An absent or null rightToRest is accepted elsewhere, but an array in its place is an error at
// that key. An empty conditions list is valid, whereas a missing one is not.
INSTANTIATE_TEST_SUITE_P(All, SpecialPayTemplateDecodingFails,
    testing::Values(TemplateFailureCase{"withoutRules",
                        [] { return with(templateJson(), QStringLiteral("rules"), missing); }, "rules"},
        TemplateFailureCase{"conditionWithoutNoticeDays",
            [] {
                // The first condition is valid and the second is empty, so the path must point at
                // conditions[1].
                return withEdit(with(editJson(), QStringLiteral("conditions"),
                    QJsonArray{QJsonObject{{QStringLiteral("noticeDays"), 3}}, QJsonObject{}}));
            },
            "rules.editToPostedSchedule.conditions[1].noticeDays"},
        TemplateFailureCase{"conditionsMissing",
            [] { return withEdit(with(editJson(), QStringLiteral("conditions"), missing)); },
            "rules.editToPostedSchedule.conditions"},
        TemplateFailureCase{"restRuleNotAnObject",
            [] { return withRules(with(rulesJson(), QStringLiteral("rightToRest"), QJsonArray{})); },
            "rules.rightToRest"},
        TemplateFailureCase{"penaltyAmountAsText",
            [] {
                // The sibling keys are valid, so the decode gets as far as the innermost value.
                // The text "25" is not converted into an amount.
                return withRules(with(rulesJson(), QStringLiteral("rightToRest"),
                    QJsonObject{{QStringLiteral("betweenHours"), 11}, {QStringLiteral("earningCode"), QString()},
                        {QStringLiteral("additionalPaymentRule"),
                            QJsonObject{{QStringLiteral("fixedPenalty"),
                                QJsonObject{{QStringLiteral("amount"), QStringLiteral("25")}}}}}}));
            },
            "rules.rightToRest.additionalPaymentRule.fixedPenalty.amount"}),
    [](const auto &i) { return std::string(i.param.name); });

TEST(SpecialPayTemplateDTO, NoticePeriodIsTheLargestConditionWithThePermission)
{
    const auto t = decodeTemplate(templateJson());
    // The argument selects which conditions count: the fixture gives 7 days with the permission
    // and nothing without it. No match and an empty list both give an empty optional, which
    // callers can tell apart from a notice of zero days.
    EXPECT_EQ(t->noticePeriodDays(true), 7);
    EXPECT_FALSE(t->noticePeriodDays(false));
    const auto none = decodeTemplate(withEdit(with(editJson(), QStringLiteral("conditions"), QJsonArray{})));
    EXPECT_FALSE(none->noticePeriodDays(true));
}

struct RestCase {
    const char *name;
    QJsonValue betweenHours;
    std::int64_t restSeconds;
    bool warning;
};

class RightToRestWarning : public testing::TestWithParam<RestCase> {};

TEST_P(RightToRestWarning, WhenTheRestIsShorterThanTheRule)
{
    const auto &c = GetParam();
    // Replaces the whole rest rule and leaves out additionalPaymentRule, which is not needed for
    // the warning.
    const auto t = decodeTemplate(withRules(with(rulesJson(), QStringLiteral("rightToRest"),
        QJsonObject{{QStringLiteral("betweenHours"), c.betweenHours}, {QStringLiteral("earningCode"), QString()}})));
    EXPECT_EQ(t->isRestTooShort(c.restSeconds), c.warning);
}

// The limit is betweenHours times 3600 and the comparison is strict: for 11 hours it is 39600
// seconds, so 39540 warns and 39600 does not. Zero or negative hours switch the rule off. With
// 2^60 hours the product exceeds 64 bits and its low 64 bits are all 0, so a wrapped product would
// look like no rule; the limit has to stop at the maximum, and a rest one second below that still
// warns.
INSTANTIATE_TEST_SUITE_P(All, RightToRestWarning,
    testing::Values(RestCase{"oneMinuteShort", 11, std::int64_t{11} * 3600 - 60, true},
        RestCase{"exactlyTheRule", 11, std::int64_t{11} * 3600, false}, RestCase{"zeroHoursMeansNoRule", 0, 0, false},
        RestCase{"negativeHoursMeansNoRule", -4, 0, false},
        RestCase{
            "absurdHoursSaturate", QJsonValue(qint64(1) << 60), std::numeric_limits<std::int64_t>::max() - 1, true}),
    [](const auto &i) { return std::string(i.param.name); });

struct NoticeWindowCase {
    const char *name;
    const char *strategy;
    const char *shiftStart;
    const char *workWeekStart; ///< nullptr: not found
    bool permission;
    bool within;
};

class NoticePeriodWindow : public testing::TestWithParam<NoticeWindowCase> {};

TEST_P(NoticePeriodWindow, EndsNoticeDaysAfterTheStartOfTheStoresToday)
{
    const auto &c = GetParam();
    // Monday 3 June 2024, noon in New York; the device is elsewhere. Seven days' notice: the
    // window ends at 00:00 on 10 June in the store's zone (04:00 UTC).
    ScopedDeviceEnvironment env(kv::test::deviceAt("Asia/Tokyo", kv::test::instantAt("2024-06-03T16:00:00Z")));
    const auto t
        = decodeTemplate(withEdit(with(editJson(), QStringLiteral("startTimeStrategy"), QLatin1String(c.strategy))));
    std::optional<Instant> weekStart;
    if (c.workWeekStart)
        weekStart = kv::test::instantAt(c.workWeekStart);
    // The store's zone is passed explicitly. At the fixed instant it is already 01:00 on 4 June in
    // Tokyo, so counting from the device's day would move the window by a day.
    EXPECT_EQ(t->isWithinNoticePeriod(
                  kv::test::instantAt(c.shiftStart), weekStart, c.permission, QStringLiteral("America/New_York")),
        c.within);
}

// For SHIFT_START_DATE the end is inclusive: 04:00 UTC is inside, 04:01 is not. For
// WORK_WEEK_START only the start of the week counts, and it has one more minute: 04:01 is inside,
// even with the shift on 20 June, and 04:02 is not. An unknown week start gives false, however
// near the shift is.
INSTANTIATE_TEST_SUITE_P(All, NoticePeriodWindow,
    testing::Values(
        NoticeWindowCase{"shiftAtTheLimit", "SHIFT_START_DATE", "2024-06-10T04:00:00Z", nullptr, true, true},
        NoticeWindowCase{"shiftAfterTheLimit", "SHIFT_START_DATE", "2024-06-10T04:01:00Z", nullptr, true, false},
        NoticeWindowCase{"withoutPermission", "SHIFT_START_DATE", "2024-06-04T04:00:00Z", nullptr, false, false},
        NoticeWindowCase{"weekStartsAMinuteAfterTheLimit", "WORK_WEEK_START", "2024-06-20T04:00:00Z",
            "2024-06-10T04:01:00Z", true, true},
        NoticeWindowCase{
            "weekStartsLater", "WORK_WEEK_START", "2024-06-10T05:00:00Z", "2024-06-10T04:02:00Z", true, false},
        NoticeWindowCase{"weekStartUnknown", "WORK_WEEK_START", "2024-06-04T04:00:00Z", nullptr, true, false}),
    [](const auto &i) { return std::string(i.param.name); });
