#include "models/tasklistrangecontrols.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::older;

namespace {

struct ValueCase {
    const char *name;
    std::function<std::unique_ptr<TaskListValueDTO>()> make;
    JSONObject read;
    bool complete;
    /** The written fields besides "changeDate". */
    QByteArray written;

    friend void PrintTo(const ValueCase &c, std::ostream *os) { *os << c.name; }
};

class TaskListValue : public testing::TestWithParam<ValueCase> {};

TEST_P(TaskListValue, ReadsItsFieldsAndWritesThemUnderItsKind)
{
    const ValueCase &c = GetParam();
    auto value = c.make();
    value->initWithDictionary(c.read);
    EXPECT_EQ(value->isComplete(), c.complete);
    JSONObject written = value->JSONDictionary();
    ASSERT_EQ(written.keys(), QStringList{value->valueType});
    JSONObject fields = written.find(value->valueType)->toObject();
    const JSONValue *changed = fields.find(u"changeDate"_s);
    ASSERT_TRUE(changed && changed->type() == JSONValue::Type::unsignedInteger);
    EXPECT_NEAR(double(changed->toUnsigned()), Instant::now().toUDate(), 60000.0);
    fields.remove(u"changeDate"_s);
    EXPECT_EQ(JSONValue(fields).toJSON(), c.written);
}

INSTANTIATE_TEST_SUITE_P(All, TaskListValue,
    testing::Values(ValueCase{"number", [] { return std::make_unique<TaskListNumberValueDTO>(); },
                        {{u"id"_s, 5}, {u"number"_s, 7.25}}, true, R"({"id":5,"number":7.25})"},
        ValueCase{"number_null", [] { return std::make_unique<TaskListNumberValueDTO>(); },
            {{u"id"_s, JSONValue()}, {u"number"_s, JSONValue()}}, false, R"({"id":0,"number":null})"},
        ValueCase{"ph", [] { return std::make_unique<TaskListPhValueDTO>(); }, {{u"id"_s, 6}, {u"number"_s, 7}}, true,
            R"({"id":6,"number":7})"},
        ValueCase{"time_half", [] { return std::make_unique<TaskListTimeValueDTO>(); }, {{u"id"_s, 7}, {u"hour"_s, 9}},
            false, R"({"id":7,"hour":9,"minute":null})"},
        ValueCase{"date", [] { return std::make_unique<TaskListDateValueDTO>(); },
            {{u"year"_s, 2024}, {u"month"_s, 7}, {u"day"_s, 4}}, true, R"({"id":0,"year":2024,"month":7,"day":4})"},
        ValueCase{"boolean_false", [] { return std::make_unique<TaskListBooleanValueDTO>(); },
            {{u"id"_s, 8}, {u"value"_s, false}}, false, R"({"id":8,"value":false})"},
        ValueCase{"boolean_true", [] { return std::make_unique<TaskListBooleanValueDTO>(); },
            {{u"id"_s, 8}, {u"value"_s, true}}, true, R"({"id":8,"value":true})"},
        ValueCase{"text_empty", [] { return std::make_unique<TaskListTextValueDTO>(); },
            {{u"id"_s, 9}, {u"text"_s, u""_s}}, false, R"({"id":9,"text":""})"}),
    [](const auto &info) { return std::string(info.param.name); });

TaskListPhControlDTO phControl(const JSONObject &extra)
{
    JSONObject d{{u"columnNumber"_s, 3}, {u"min"_s, 6.5}, {u"max"_s, 8.5}, {u"qualityMin"_s, 7.0},
        {u"qualityMax"_s, 8.0}, {u"ph"_s, JSONObject{{u"phValue"_s, JSONObject{{u"id"_s, 41}, {u"number"_s, 7.2}}}}}};
    for (const auto &[key, value] : extra.members())
        d.insert(key, value);
    TaskListPhControlDTO control;
    control.initWithDictionary(d);
    return control;
}

TEST(TaskListRangeControl, RangesAreStrictAndCallForAFollowUpOnlyWhenConfigured)
{
    TaskListPhControlDTO control = phControl({{u"triggerFollowUp"_s, true}});
    EXPECT_EQ(control.columnNumber, 3);
    EXPECT_TRUE(control.optional) << "optional when the server says nothing";
    EXPECT_EQ(control.numberValue(), 7.2);
    EXPECT_EQ(control.offlineOperationIdSuffix(), u"41"_s);
    EXPECT_FALSE(control.dirty);

    struct Case {
        std::optional<double> value;
        bool outOfRange;
        bool outOfQuality;
    };
    for (const Case &c : {Case{6.5, false, true}, Case{6.4, true, true}, Case{8.5, false, true}, Case{8.6, true, true},
             Case{7.5, false, false}, Case{std::nullopt, false, false}}) {
        EXPECT_EQ(control.isValueOutOfRange(c.value), c.outOfRange) << c.value.value_or(-1);
        EXPECT_EQ(control.isOutOfRange, c.outOfRange);
        EXPECT_EQ(control.isValueOutOfQualityRange(c.value), c.outOfQuality) << c.value.value_or(-1);
    }

    control.setNumberValue(6.9);
    EXPECT_TRUE(control.dirty);
    EXPECT_TRUE(control.shouldTrigerFollowUp) << "inside the safety range but outside the quality range";
    control.setNumberValue(6.9);
    EXPECT_FALSE(control.dirty) << "the same value again";
    EXPECT_FALSE(control.shouldTrigerFollowUp);
    control.setNumberValue(std::nullopt);
    EXPECT_FALSE(control.shouldTrigerFollowUp) << "no value calls for nothing";

    TaskListPhControlDTO quiet = phControl({});
    quiet.setNumberValue(9.9);
    EXPECT_TRUE(quiet.isOutOfRange);
    EXPECT_FALSE(quiet.shouldTrigerFollowUp) << "the control does not call for follow-ups";

    TaskListPhControlDTO unplaced = phControl({{u"columnNumber"_s, JSONValue()}, {u"optional"_s, false}});
    EXPECT_EQ(unplaced.columnNumber, 0) << "a null column is column 0";
    EXPECT_FALSE(unplaced.optional);
    const JSONObject written = unplaced.JSONDictionary();
    EXPECT_EQ(written.find(u"phValue"_s)->member(u"number"_s)->toDouble(), 7.2);
}

} // namespace
