/*
 * Checks the controls and rows of a task list from JSON to objects and back. The factory picks a
 * control type by the kind name that wraps the settings; setters then mark the control dirty and
 * judge its range and follow-up, and the changed values are written out again. The fixture checks
 * address controls by position, so the order in task-list-rows.json is part of what they expect.
 * Range rules are covered by a table for numbers and pH values, and by step sequences for times,
 * whose result depends on the time before. The last part covers attachment downloads from a
 * loopback server and rows that save only changed controls.
 */
#include "models/tasklistcontrolfactory.h"
#include "models/tasklistinputcontrols.h"
#include "models/tasklistlabelattachment.h"
#include "models/tasklistrangecontrols.h"
#include "models/tasklistrows.h"
#include "support/testenv.h"
#include "testserver/testserver.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::older;

namespace {

// Reads the file anew on each call, so a caller may change its array without touching what the
// next one gets.
JSONArray fixtureRows()
{
    return JSONValue::fromJSON(test::readSourceFile(u"testserver/fixtures/tasklist/task-list-rows.json"_s)).toArray();
}

// The task row is the seventh object of the fixture. A row inserted before it shifts the index,
// and the members are dereferenced without a check.
JSONArray fixtureControls()
{
    const JSONArray rows = fixtureRows();
    return rows.at(6).member(u"taskRow"_s)->member(u"controls"_s)->toArray();
}

// The moment of writing differs from run to run; everything else must stay.
JSONValue withoutChangeDates(const JSONValue &value)
{
    // Goes through lists and objects to any depth and drops the member changeDate wherever it
    // occurs. The other members keep their order, which matters where the result is compared as
    // JSON text.
    if (value.isArray()) {
        JSONArray out;
        for (const JSONValue &element : value.toArray())
            out.push_back(withoutChangeDates(element));
        return out;
    }
    // Numbers, texts, booleans and null have nothing inside them and come back as they are; this
    // ends the recursion.
    if (!value.isObject())
        return value;
    JSONObject out;
    for (const auto &[key, member] : value.toObject().members())
        if (key != u"changeDate")
            out.insert(key, withoutChangeDates(member));
    return out;
}

// Gives null when the control is of another kind, so a result can serve as a type check. The
// pointer shares ownership, and a change made through it is seen by everyone who holds the
// control.
template <class C> std::shared_ptr<C> as(const TaskListControlPtr &control)
{
    return std::dynamic_pointer_cast<C>(control);
}

// Kind names are matched with their case: number builds a control, Number does not. Entries that
// build nothing are skipped without stopping the rest.
TEST(TaskListControlFactory, EachKindNameBuildsItsControlAndOthersNothing)
{
    const auto controls = TaskListControlFactory::buildTaskListControlsFromArray(fixtureControls(), 12, 70);
    ASSERT_TRUE(controls);
    ASSERT_EQ(controls->size(), 14u) << "\"Number\" and {} build nothing";
    // The expected controlType for each position of the fixture, in document order.
    const std::vector<unsigned> codes{5, 10, 13, 7, 12, 3, 6, 11, 4, 9, 2, 8, 1, 0};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const TaskListControlPtr &control = controls->at(i);
        EXPECT_EQ(control->controlType, codes[i]) << control->controlTypeName.toStdString();
        EXPECT_EQ(control->taskListId, 12);
        EXPECT_EQ(control->taskRowId, 70);
        EXPECT_FALSE(control->dirty);
        // The indexes of both lists agree only because the entries that build nothing stand behind
        // the fourteen that do.
        EXPECT_EQ(control->originalJSON, fixtureControls().at(i).toObject());
    }
    EXPECT_TRUE(as<TaskListTemperatureControlDTO>(controls->at(1)));
    EXPECT_TRUE(as<TaskListSelectControlDTO>(controls->at(11)));

    EXPECT_FALSE(TaskListControlFactory::buildTaskListControlFromDictionary({{u"Number"_s, JSONObject()}}));
    EXPECT_FALSE(TaskListControlFactory::buildTaskListControlFromDictionary({}));
    // An unknown kind, a bare number and an empty object: none of them yields a control, so the
    // optional itself is empty.
    EXPECT_FALSE(TaskListControlFactory::buildTaskListControlsFromArray(
        JSONArray{JSONObject{{u"footer"_s, JSONObject()}}, 5, JSONObject()}, 1, 2))
        << "nothing built is none, not an empty list";
}

// Runs with two different kinds, since the column has to be read the same way for a label as for
// an input control.
TEST(TaskListControlFactory, AnAbsentOrNullColumnIsColumnZero)
{
    struct Case {
        const char *name;
        JSONObject own;
        std::int64_t column;
    };
    // JSONValue() is JSON null, which is a different input from a member that is absent.
    for (const Case &c : {Case{"absent", JSONObject(), 0}, Case{"null", {{u"columnNumber"_s, JSONValue()}}, 0},
             Case{"set", {{u"columnNumber"_s, 3}}, 3}}) {
        for (const char16_t *kind : {u"label", u"number"}) {
            const auto control
                = TaskListControlFactory::buildTaskListControlFromDictionary({{QString::fromUtf16(kind), c.own}});
            ASSERT_TRUE(control) << c.name;
            EXPECT_EQ(control->columnNumber, c.column) << c.name << " " << QString::fromUtf16(kind).toStdString();
        }
    }
}

// Positions count from 0 in the fixture: 1 is the temperature, 4 the time, 5 the date, 9 the
// signature, 11 the select, 12 the calculated value and 13 the attachment.
TEST(TaskListControlFactory, TheFixtureReadsEveryKindsSettingsAndValue)
{
    const auto controls = *TaskListControlFactory::buildTaskListControlsFromArray(fixtureControls(), 12, 70);
    const auto temperature = as<TaskListTemperatureControlDTO>(controls[1]);
    EXPECT_EQ(temperature->numberValue(), 36.5);
    EXPECT_EQ(temperature->sensed(), u"BLUETOOTH"_s);
    EXPECT_EQ(temperature->scale, u"F"_s);
    EXPECT_FALSE(temperature->optional);
    // The suffix is the id of the stored value for a temperature, but the key of the file for an
    // attachment, as checked further down.
    EXPECT_EQ(temperature->offlineOperationIdSuffix(), u"7001"_s);
    EXPECT_EQ(as<TaskListTimeControlDTO>(controls[4])->minValue.hour, 6);
    // Being optional does not make a date complete, whereas the calculated control and the
    // attachment below count as complete for exactly that reason.
    const auto date = as<TaskListDateControlDTO>(controls[5]);
    EXPECT_FALSE(date->isComplete()) << "no day";
    EXPECT_TRUE(date->optional) << "optional, yet completeness is the value's";
    EXPECT_EQ(as<TaskListNAControlDTO>(controls[6])->text, u"Closed today"_s);
    EXPECT_EQ(as<TaskListEmployeeControlDTO>(controls[8])->fullName(), u"Ann Lee"_s);
    EXPECT_TRUE(as<TaskListSignatureControlDTO>(controls[9])->value) << "initials";
    EXPECT_EQ(as<TaskListSignatureControlDTO>(controls[9])->textValue(), u"AL"_s);
    const auto select = as<TaskListSelectControlDTO>(controls[11]);
    EXPECT_EQ(select->selectedOptionIndex(), 0);
    EXPECT_EQ(select->displayType, 1u);
    const auto calculated = as<TaskListCalculatedControlDTO>(controls[12]);
    EXPECT_EQ(calculated->displayString(), u"31.50"_s);
    EXPECT_TRUE(calculated->isComplete()) << "optional";
    const auto attachment = as<TaskListAttachmentControlDTO>(controls[13]);
    EXPECT_EQ(attachment->offlineOperationIdSuffix(), u"lists/12/manual"_s);
    EXPECT_TRUE(attachment->isComplete()) << "the base rule: optional";
    EXPECT_EQ(as<TaskListLabelControlDTO>(controls[0])->text, u"Walk-in cooler"_s);
}

// Goes from JSON to controls, to JSON, and to controls again, first untouched and then after
// edits. Change dates are stripped before most comparisons because writing a value stamps it anew.
TEST(TaskListControlFactory, ARoundTripLosesNothingAndCarriesTheEditedValues)
{
    const auto controls = *TaskListControlFactory::buildTaskListControlsFromArray(fixtureControls(), 12, 70);
    const JSONArray restored = TaskListControlFactory::restoreJSONFromArray(controls);
    ASSERT_EQ(restored.size(), 14u);
    EXPECT_EQ(restored[0], fixtureControls().at(0)) << "a label comes back exactly as received";
    EXPECT_EQ(withoutChangeDates(restored[3]), withoutChangeDates(fixtureControls().at(3)))
        << "a control comes back in the shape it was read in";

    // These are new objects built from the restored JSON, so the edits made to controls further
    // down do not reach them.
    const auto again = *TaskListControlFactory::buildTaskListControlsFromArray(restored, 12, 70);
    ASSERT_EQ(again.size(), controls.size());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        EXPECT_EQ(withoutChangeDates(controls[i]->JSONDictionary()), withoutChangeDates(again[i]->JSONDictionary()))
            << controls[i]->controlTypeName.toStdString();
        EXPECT_EQ(controls[i]->isComplete(), again[i]->isComplete()) << controls[i]->controlTypeName.toStdString();
        EXPECT_EQ(controls[i]->columnNumber, again[i]->columnNumber);
    }
    EXPECT_TRUE(as<TaskListSignatureControlDTO>(again[9])->value) << "the initials flag survives";
    EXPECT_EQ(as<TaskListTemperatureControlDTO>(again[1])->qualityMax, 38);
    EXPECT_EQ(withoutChangeDates(TaskListControlFactory::restoreJSONFromArray(again)), withoutChangeDates(restored));

    // The edits go through shared pointers into the controls of the first list, which is then
    // written out and read a second time.
    as<TaskListPhControlDTO>(controls[2])->setNumberValue(7.8);
    as<TaskListTimeControlDTO>(controls[4])->setMinuteValue(45);
    as<TaskListSelectControlDTO>(controls[11])->setTextValue(u"Broken"_s);
    // The fixture had BLUETOOTH here. Clearing it must remove it from the written JSON too, or the
    // old text would return from the JSON the control was read from.
    as<TaskListTemperatureControlDTO>(controls[1])->setSensed(std::nullopt);
    const auto edited = *TaskListControlFactory::buildTaskListControlsFromArray(
        TaskListControlFactory::restoreJSONFromArray(controls), 12, 70);
    EXPECT_EQ(as<TaskListPhControlDTO>(edited[2])->numberValue(), 7.8);
    EXPECT_EQ(as<TaskListTimeControlDTO>(edited[4])->minuteValue(), 45);
    // Broken is the third option, so its index is 2; before the edit the choice was index 0.
    EXPECT_EQ(as<TaskListSelectControlDTO>(edited[11])->selectedOptionIndex(), 2);
    EXPECT_FALSE(as<TaskListTemperatureControlDTO>(edited[1])->sensed());
    EXPECT_EQ(as<TaskListPhControlDTO>(edited[2])->offlineOperationIdSuffix(), u"7002"_s);
}

// One row of the table: a control's JSON, the value to enter, and the two flags expected
// afterwards.
struct RangeCase {
    const char *name;
    JSONObject control;
    // Empty stands for clearing the field.
    std::optional<double> value;
    bool outOfRange;
    bool followUp;

    // GoogleTest finds this function by its name and signature and prints the case's name instead
    // of its raw bytes.
    friend void PrintTo(const RangeCase &c, std::ostream *os) { *os << c.name; }
};

// Carries no state of its own; it only ties the table below to the parameterised check.
class TaskListRangeRule : public testing::TestWithParam<RangeCase> {};

// Enters a value through the setter, since that is what sets the flags, and reads them right
// after. Numbers and pH values share the same expectations but not a type, hence the two branches.
TEST_P(TaskListRangeRule, DecidesTheRangeAndTheFollowUp)
{
    const RangeCase &c = GetParam();
    const TaskListControlPtr control = TaskListControlFactory::buildTaskListControlFromDictionary(c.control);
    ASSERT_TRUE(control);
    // A pH control is not a TaskListNumberControlDTO, so this cast gives null for it and the other
    // branch takes over.
    if (const auto number = as<TaskListNumberControlDTO>(control)) {
        number->setNumberValue(c.value);
        EXPECT_EQ(number->isOutOfRange, c.outOfRange);
        EXPECT_EQ(number->shouldTrigerFollowUp, c.followUp);
        // The settings in the table do not say optional, so a number is complete exactly when it
        // has a value.
        EXPECT_EQ(number->isComplete(), c.value.has_value());
    } else {
        const auto ranged = as<TaskListBaseRangeControlDTO>(control);
        ranged->setNumberValue(c.value);
        EXPECT_EQ(ranged->isOutOfRange, c.outOfRange);
        EXPECT_EQ(ranged->shouldTrigerFollowUp, c.followUp);
    }
    // Holds for the empty cases as well: clearing a field that had no value still counts as an
    // entry.
    EXPECT_TRUE(control->dirty);
}

// A default JSONValue passed as a bound is written as null and means that there is no limit on
// that side.
JSONObject numberControl(JSONValue min, JSONValue max, bool trigger)
{
    return {{u"number"_s, JSONObject{{u"min"_s, min}, {u"max"_s, max}, {u"triggerFollowUp"_s, trigger}}}};
}

// Two ranges lie inside each other: 4 to 10 decides what is out of range, and the narrower 6.5 to
// 7.5 decides the follow-up. The value object carries an id but no number, so the control starts
// empty.
JSONObject phControl(bool trigger)
{
    return {{u"ph"_s,
        JSONObject{{u"min"_s, 4}, {u"max"_s, 10}, {u"qualityMin"_s, 6.5}, {u"qualityMax"_s, 7.5},
            {u"triggerFollowUp"_s, trigger}, {u"ph"_s, JSONObject{{u"phValue"_s, JSONObject{{u"id"_s, 3}}}}}}}};
}

// Bounds belong to the range: 2 and 8 pass, 1.99 and 8.01 do not. For pH, 7.8 and 10 lie within 4
// to 10 but outside 6.5 to 7.5, so they ask for a follow-up without being out of range. With the
// trigger off, a value may be out of range and still ask for nothing. A bound given as the text
// "2" is ignored, so 1 passes. The names become part of the test names and must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(All, TaskListRangeRule,
    testing::Values(RangeCase{"number_in_range", numberControl(2, 8, true), 5, false, false},
        RangeCase{"number_lower_bound", numberControl(2, 8, true), 2, false, false},
        RangeCase{"number_upper_bound", numberControl(2, 8, true), 8, false, false},
        RangeCase{"number_just_below", numberControl(2, 8, true), 1.99, true, true},
        RangeCase{"number_just_above", numberControl(2, 8, true), 8.01, true, true},
        RangeCase{"number_empty", numberControl(2, 8, true), std::nullopt, false, false},
        RangeCase{"number_out_without_follow_ups", numberControl(2, 8, false), 9, true, false},
        RangeCase{"number_without_bounds", numberControl({}, {}, true), -1e9, false, false},
        RangeCase{"number_non_numeric_bound", numberControl(u"2"_s, 8, true), 1, false, false},
        RangeCase{"ph_in_both_ranges", phControl(true), 7, false, false},
        RangeCase{"ph_quality_bound", phControl(true), 6.5, false, false},
        RangeCase{"ph_outside_quality_only", phControl(true), 7.8, false, true},
        RangeCase{"ph_safety_bound", phControl(true), 10, false, true},
        RangeCase{"ph_just_above_safety", phControl(true), 10.01, true, true},
        RangeCase{"ph_just_below_safety", phControl(true), 3.99, true, true},
        RangeCase{"ph_empty", phControl(true), std::nullopt, false, false},
        RangeCase{"ph_out_without_follow_ups", phControl(false), 11, true, false}),
    [](const auto &info) { return std::string(info.param.name); });

// The flags describe the latest entry. Entering 7.8 first asks for a follow-up; the same 7.8 again
// changes nothing, so both dirty and the follow-up are off afterwards.
TEST(TaskListRangeRule, APHValueEnteredAgainIsNoChange)
{
    const auto ph
        = as<TaskListPhControlDTO>(TaskListControlFactory::buildTaskListControlFromDictionary(phControl(true)));
    ph->setNumberValue(7.8);
    EXPECT_TRUE(ph->shouldTrigerFollowUp);
    ph->setNumberValue(7.8);
    EXPECT_FALSE(ph->dirty);
    EXPECT_FALSE(ph->shouldTrigerFollowUp);

    // The reading is the text "7", which is not converted to a number but treated as no value.
    const auto reading = as<TaskListNumberControlDTO>(TaskListControlFactory::buildTaskListControlFromDictionary(
        {{u"number"_s, JSONObject{{u"value"_s, JSONObject{{u"numberValue"_s, JSONObject{{u"number"_s, u"7"_s}}}}}}}}));
    EXPECT_FALSE(reading->numberValue()) << "a value that is no number";
    EXPECT_FALSE(reading->isComplete());
}

// Changing one field at a time follows its own rule. Going from inside the range to outside sets
// the follow-up, staying outside clears it, coming back inside leaves it as it was, and losing the
// time clears it.
TEST(TaskListRangeRule, TimesFollowTheStepsTheScreenTakes)
{
    // Builds a time control with a range from 6:00 to 10:00. An hour or minute that is not given
    // is left out of the JSON altogether.
    const auto controlAt = [](std::optional<double> hour, std::optional<double> minute) {
        JSONObject value{{u"id"_s, 4}};
        if (hour)
            value.insert(u"hour"_s, *hour);
        if (minute)
            value.insert(u"minute"_s, *minute);
        return as<TaskListTimeControlDTO>(TaskListControlFactory::buildTaskListControlFromDictionary({{u"time"_s,
            JSONObject{{u"min"_s, JSONObject{{u"timeValue"_s, JSONObject{{u"hour"_s, 6}, {u"minute"_s, 0}}}}},
                {u"max"_s, JSONObject{{u"timeValue"_s, JSONObject{{u"hour"_s, 10}, {u"minute"_s, 0}}}}},
                {u"triggerFollowUp"_s, true}, {u"value"_s, JSONObject{{u"timeValue"_s, value}}}}}}));
    };
    // One entry on the screen: hour tells which field is set, and to is the new value, empty for a
    // cleared field.
    struct Step {
        const char *name;
        bool hour;
        std::optional<double> to;
        bool outOfRange;
        bool followUp;
    };
    // One control goes through the whole list, so each step starts from the time the step before
    // it left. Reordering or removing a step changes what the later ones expect.
    const auto time = controlAt(9, 15);
    // The JSON above does say true, yet the steps below raise follow-ups without this setting.
    EXPECT_FALSE(time->triggerFollowUp) << "never read for times";
    // Traced from 9:15: hour 11 gives 11:15, out, flag on. Minute 30 gives 11:30, still out, flag
    // off. Hour 9 gives 9:30, inside, flag stays off. Hour 10 gives 10:30, out, flag on. Minute 0
    // gives 10:00 and hour 6 gives 6:00, both on a bound and thus inside, so the flag stays on.
    for (const Step &s : {Step{"11:15 leaves the range", true, 11, true, true},
             Step{"11:30 was out and stays out", false, 30, true, false},
             Step{"09:30 back in range keeps the flag", true, 9, false, false},
             Step{"10:30 out again", true, 10, true, true}, Step{"10:00 the upper bound", false, 0, false, true},
             Step{"06:00 the lower bound", true, 6, false, true}, Step{"05:00 just out", true, 5, true, true},
             Step{"no minute is no time", false, std::nullopt, false, false}}) {
        if (s.hour)
            time->setHourValue(s.to);
        else
            time->setMinuteValue(s.to);
        EXPECT_EQ(time->isOutOfRange, s.outOfRange) << s.name;
        EXPECT_EQ(time->shouldTrigerFollowUp, s.followUp) << s.name;
        EXPECT_TRUE(time->dirty);
    }
    EXPECT_FALSE(controlAt(std::nullopt, std::nullopt)->isComplete());
    const auto halfSet = controlAt(std::nullopt, std::nullopt);
    // Hour 11 lies beyond the upper bound of 10:00, but with no minute there is nothing to compare
    // yet.
    halfSet->setHourValue(11);
    EXPECT_FALSE(halfSet->shouldTrigerFollowUp) << "an hour without its minute is no time yet";
}

// setTimeValue takes hour and minute together and compares the new time with the old one in a
// single step.
TEST(TaskListRangeRule, AWholeTimeIsJudgedAgainstTheTimeBeforeIt)
{
    // A screen's five-minute steps across an hour: field by field, the half-changed time would count.
    struct Case {
        const char *name;
        int fromHour, fromMinute, toHour, toMinute;
        bool outOfRange;
        bool followUp;
    };
    // Field by field, 6:00 to 5:55 would pass through 5:00 and end with the flag off, since 5:55
    // would count as staying out. Likewise 9:55 to 10:00 would pass through 10:55, which is out,
    // and keep that flag on return. Set as a whole, the first asks for a follow-up and the second
    // does not.
    for (const Case &c : {Case{"06:00 down to 05:55 leaves the range", 6, 0, 5, 55, true, true},
             Case{"09:55 up to 10:00 stays in it", 9, 55, 10, 0, false, false},
             Case{"10:55 up to 11:00 was out and stays out", 10, 55, 11, 0, true, false},
             Case{"09:00 to 09:05 in range", 9, 0, 9, 5, false, false}}) {
        const auto time
            = as<TaskListTimeControlDTO>(TaskListControlFactory::buildTaskListControlFromDictionary({{u"time"_s,
                JSONObject{{u"min"_s, JSONObject{{u"timeValue"_s, JSONObject{{u"hour"_s, 6}, {u"minute"_s, 0}}}}},
                    {u"max"_s, JSONObject{{u"timeValue"_s, JSONObject{{u"hour"_s, 10}, {u"minute"_s, 0}}}}},
                    {u"value"_s,
                        JSONObject{{u"timeValue"_s,
                            JSONObject{{u"id"_s, 4}, {u"hour"_s, c.fromHour}, {u"minute"_s, c.fromMinute}}}}}}}}));
        ASSERT_TRUE(time) << c.name;
        time->setTimeValue(c.toHour, c.toMinute);
        EXPECT_EQ(time->hourValue(), c.toHour) << c.name;
        EXPECT_EQ(time->minuteValue(), c.toMinute) << c.name;
        EXPECT_EQ(time->isOutOfRange, c.outOfRange) << c.name;
        EXPECT_EQ(time->shouldTrigerFollowUp, c.followUp) << c.name;
        EXPECT_TRUE(time->dirty) << c.name;
        // Clearing both fields leaves no time to judge, so a follow-up raised by the entry before
        // is withdrawn.
        time->setTimeValue(std::nullopt, std::nullopt);
        EXPECT_FALSE(time->shouldTrigerFollowUp) << c.name << ": cleared";
    }

    // Out of the window and straight back: the time inside it calls for nothing.
    const auto time = as<TaskListTimeControlDTO>(TaskListControlFactory::buildTaskListControlFromDictionary({{u"time"_s,
        JSONObject{{u"min"_s, JSONObject{{u"timeValue"_s, JSONObject{{u"hour"_s, 6}, {u"minute"_s, 0}}}}}}}}));
    // There was no time before this one; a first entry outside the range asks for a follow-up just
    // like a move out of it.
    time->setTimeValue(5, 55);
    EXPECT_TRUE(time->shouldTrigerFollowUp);
    // Here coming back inside clears the flag, while the setters for a single field would leave it
    // on.
    time->setTimeValue(6, 0);
    EXPECT_FALSE(time->shouldTrigerFollowUp);
    EXPECT_FALSE(time->isOutOfRange);
}

// Goes through the kinds that have no numeric range: the valid choices decide for a select, the
// ticked state for a checkbox. It also covers what an N/A box writes and how a calculated value is
// shown.
TEST(TaskListControls, ChoicesBoxesAndCaptionsFollowTheirRules)
{
    const auto select
        = as<TaskListSelectControlDTO>(TaskListControlFactory::buildTaskListControlFromDictionary({{u"singleSelect"_s,
            JSONObject{{u"options"_s, JSONArray{u"Clean"_s, u"Dirty"_s, 4}}, {u"validOptions"_s, JSONArray{u"Clean"_s}},
                {u"triggerFollowUp"_s, true}}}}));
    EXPECT_EQ(select->options, (QStringList{u"Clean"_s, u"Dirty"_s})) << "only texts are options";
    // Dirty can be chosen but is missing from validOptions, which is what asks for the follow-up.
    select->setTextValue(u"Dirty"_s);
    EXPECT_TRUE(select->shouldTrigerFollowUp);
    select->setTextValue(u"Clean"_s);
    EXPECT_FALSE(select->shouldTrigerFollowUp);
    // The setter takes a text that is not among the options; only the index lookup comes back
    // empty.
    select->setTextValue(u"Other"_s);
    EXPECT_FALSE(select->selectedOptionIndex()) << "not an option";
    select->setTextValue(u""_s);
    EXPECT_FALSE(select->shouldTrigerFollowUp) << "nothing chosen";
    EXPECT_FALSE(select->isComplete());
    EXPECT_TRUE(
        TaskListControlFactory::buildTaskListControlFromDictionary({{u"singleSelect"_s, JSONObject()}})->isEmpty());

    const auto box = as<TaskListCheckboxControlDTO>(TaskListControlFactory::buildTaskListControlFromDictionary(
        {{u"checkbox"_s, JSONObject{{u"triggerFollowUp"_s, true}}}}));
    // An unticked box is a value that was entered, yet it leaves the control incomplete and asks
    // for a follow-up.
    box->setBoolValue(false);
    EXPECT_TRUE(box->shouldTrigerFollowUp) << "not the valid state";
    EXPECT_FALSE(box->isComplete());
    box->setBoolValue(true);
    EXPECT_FALSE(box->shouldTrigerFollowUp);
    EXPECT_TRUE(box->isComplete());

    const auto na = as<TaskListNAControlDTO>(TaskListControlFactory::buildTaskListControlFromDictionary(
        {{u"na"_s, JSONObject{{u"value"_s, JSONObject{{u"booleanValue"_s, JSONObject{{u"id"_s, 9}}}}}}}}));
    na->setBoolValue(true);
    const JSONObject written = na->JSONDictionary();
    // The id 9 comes from the value that was read and must be written back with the new state. The
    // change date is taken out here and checked by type below, because its value differs on each
    // run.
    EXPECT_EQ(withoutChangeDates(written).toJSON(), QByteArray(R"({"booleanValue":{"id":9,"value":true}})"));
    EXPECT_TRUE(written.find(u"booleanValue"_s)->member(u"changeDate"_s)->type() == JSONValue::Type::unsignedInteger);

    const auto calculated = as<TaskListCalculatedControlDTO>(TaskListControlFactory::buildTaskListControlFromDictionary(
        {{u"calculated"_s, JSONObject{{u"optional"_s, false}}}}));
    // Not a number is stored as no value at all, so the text falls back to zero with the usual
    // digits.
    calculated->setNumberValue(std::nan(""));
    EXPECT_EQ(calculated->displayString(), u"0.0000"_s) << "four digits by default; not a number shows 0";
    EXPECT_FALSE(calculated->numberValue());
    EXPECT_TRUE(calculated->isEmpty()) << "no equation";
    EXPECT_FALSE(calculated->isComplete()) << "never while required";

    // In the device's locale: its decimal mark, and no grouping even for large values.
    const QLocale before;
    // The default locale is shared by the whole process. The QLocale made just before holds the
    // current default, so that it can be put back at the end and later tests see no German
    // numbers.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    calculated->setNumberValue(12345.5);
    EXPECT_EQ(calculated->displayString(), u"12345,5000"_s);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The value was not set again: the text is formed when it is asked for and follows the locale
    // of that moment.
    EXPECT_EQ(calculated->displayString(), u"12345.5000"_s);
    QLocale::setDefault(before);
}

// An empty input gives no list at all, while an input whose objects hold no label gives a list
// that is empty. Callers can tell the two apart.
TEST(TaskListLabelsAndAttachments, LabelsBuildFromTheirObjectsOnly)
{
    EXPECT_FALSE(TaskListLabelControlDTO::buildTaskListLabelControlsFromArray({}));
    const auto none = TaskListLabelControlDTO::buildTaskListLabelControlsFromArray({JSONObject{{u"text"_s, u"x"_s}}});
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    const auto label = TaskListLabelControlDTO::buildTaskListLabelControlsFromArray(
        {JSONObject{{u"label"_s, JSONObject{{u"columnNumber"_s, 2}}}}});
    EXPECT_TRUE(label->at(0)->isEmpty()) << "no text";
    EXPECT_TRUE(label->at(0)->isComplete()) << "optional when the JSON says nothing";
    EXPECT_FALSE(label->at(0)->shouldWrapText);
}

// The local name is the last non-empty part of the key plus the last suffix of the file name. So
// lists/12/ with a.jpg becomes 12.jpg, and plain with x.tar.gz becomes plain.gz.
TEST(TaskListLabelsAndAttachments, TheLocalCopyIsNamedSafelyInsideItsFolder)
{
    struct Case {
        std::optional<QString> key;
        QString fileName;
        std::optional<QString> local;
    };
    // The key ../../etc/passwd loses its folders and gives passwd.txt. No name results when the
    // last part is . or .., when nothing is left, or when a backslash remains in the key or the
    // suffix, since that separates folders on Windows.
    for (const Case &c :
        {Case{u"lists/12/manual"_s, u"Manual.PDF"_s, u"manual.PDF"_s}, Case{u"lists/12/"_s, u"a.jpg"_s, u"12.jpg"_s},
            Case{u"plain"_s, u"x.tar.gz"_s, u"plain.gz"_s}, Case{u"../../etc/passwd"_s, u"a.txt"_s, u"passwd.txt"_s},
            Case{std::nullopt, u"a.txt"_s, std::nullopt}, Case{u""_s, u"a.txt"_s, std::nullopt},
            Case{u"."_s, u"a.txt"_s, std::nullopt}, Case{u".."_s, u"a.txt"_s, std::nullopt},
            Case{u"lists/.."_s, u"a.txt"_s, std::nullopt}, Case{u"/"_s, u"a.txt"_s, std::nullopt},
            Case{u"lists\\..\\evil"_s, u"a.txt"_s, std::nullopt}, Case{u"ok"_s, u"a.x\\y"_s, std::nullopt}}) {
        TaskListAttachmentControlDTO attachment;
        attachment.key = c.key;
        attachment.filename = c.fileName;
        EXPECT_EQ(attachment.localFileName(), c.local) << c.key.value_or(u"(none)"_s).toStdString();
        const QString folder = test::makeTempDir(u"attachments-names"_s);
        const auto path = attachment.localFilePath(folder);
        // The path exists exactly when the name does, so a refused name cannot turn into the
        // folder itself.
        EXPECT_EQ(path.has_value(), c.local.has_value());
        if (path) {
            // The parent of the path must be the folder itself, not merely some place below it.
            EXPECT_EQ(QFileInfo(*path).absolutePath(), QDir(folder).absolutePath());
        }
    }
    TaskListAttachmentControlDTO withoutType;
    withoutType.initWithDictionary({{u"key"_s, u"k"_s}, {u"fileName"_s, u"f.pdf"_s}});
    EXPECT_TRUE(withoutType.isEmpty()) << "no media type";
}

// The body of a 2xx answer of the loopback server; none for anything else.
QCoro::Task<std::optional<QByteArray>> attachmentDownload(QNetworkAccessManager *network, QUrl url)
{
    // The url is a parameter by value on purpose: a coroutine goes on after its caller has moved
    // along, and a reference could then point nowhere. The network manager is only pointed to and
    // must outlive the download.
    QNetworkReply *reply = network->get(QNetworkRequest(url));
    // The coroutine may resume from inside the reply's own finished signal, where deleting the
    // reply at once is not allowed. deleteLater puts that off until the event loop runs again, on
    // every way out.
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owned(
        reply, [](QNetworkReply *r) { r->deleteLater(); });
    // A reply that has already finished will not send the signal again, and waiting for it would
    // never end.
    if (!reply->isFinished()) {
        auto finished = qCoro(reply, &QNetworkReply::finished);
        co_await std::move(finished);
    }
    // Without an HTTP answer the attribute is empty and gives 0, which the check below rejects.
    // The division keeps the first digit: 204 / 100 is 2, 404 / 100 is 4.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status / 100 != 2)
        co_return std::nullopt;
    co_return reply->readAll();
}

// Counts the calls of the fetch function to tell a download from a cached file, and looks in the
// folder for what was written.
TEST(TaskListLabelsAndAttachments, CachingDownloadsOnceAndWritesNothingOnFailure)
{
    testserver::TestServer server;
    ASSERT_TRUE(server.listen());
    server.addRoute(testserver::Method::Get, u"/files/manual"_s,
        [](const testserver::Request &) { return testserver::Response::text(u"%PDF manual"_s); });
    server.addRoute(testserver::Method::Get, u"/files/gone"_s,
        [](const testserver::Request &) { return testserver::Response(404); });

    QNetworkAccessManager network;
    int fetched = 0;
    // Captures the counter and the network by reference. Both are declared before it, and each
    // task is waited for before the test ends.
    const TaskListAttachmentControlDTO::Fetch fetch = [&](QUrl url) {
        ++fetched;
        return attachmentDownload(&network, std::move(url));
    };

    const QString folder = test::makeTempDir(u"attachments-cache"_s);
    TaskListAttachmentControlDTO manual;
    manual.key = u"lists/12/manual"_s;
    manual.filename = u"Manual.PDF"_s;
    manual.url = server.url(u"/files/manual"_s);
    {
        // The control may go while its download runs: the caching holds what it needs.
        auto control = std::make_unique<TaskListAttachmentControlDTO>(manual);
        auto caching = control->cacheAttachment(fetch, folder);
        // The control is destroyed before its task is waited for, so a task that still used the
        // control's members would read freed memory.
        control.reset();
        QCoro::waitFor(std::move(caching));
    }
    QFile cached(QDir(folder).filePath(u"manual.PDF"_s));
    ASSERT_TRUE(cached.open(QIODevice::ReadOnly));
    EXPECT_EQ(cached.readAll(), QByteArray("%PDF manual"));
    EXPECT_EQ(manual.previewItemURL(folder), cached.fileName());
    // This control is another object with the same key: the file in the folder is what stops the
    // second download, not a note inside the control.
    QCoro::waitFor(manual.cacheAttachment(fetch, folder));
    EXPECT_EQ(fetched, 1) << "a cached file is not fetched again";

    // A copy of manual with another key, so its local name would be gone.PDF.
    TaskListAttachmentControlDTO gone = manual;
    gone.key = u"lists/12/gone"_s;
    gone.url = server.url(u"/files/gone"_s);
    QCoro::waitFor(gone.cacheAttachment(fetch, folder));
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(u"gone.PDF"_s)));
    QCoro::waitFor(gone.cacheAttachment(fetch, folder));
    // One download of the manual plus two attempts at the file that answers 404. A failure leaves
    // neither a file nor a mark that would stop the next attempt.
    EXPECT_EQ(fetched, 3) << "a failed download is tried again";

    TaskListAttachmentControlDTO escaping = manual;
    escaping.key = u"lists/.."_s;
    // The local name is settled before anything is fetched, so the counter stays at 3.
    QCoro::waitFor(escaping.cacheAttachment(fetch, folder));
    EXPECT_EQ(fetched, 3) << "a key that cannot name a file downloads nothing";
}

// Follows the fixture's rows from building to saving: the JSON as received can be put together
// again, while the body to save holds only what has changed.
TEST(TaskListRows, RowsBuildByKindKeepTheirJSONAndSaveOnlyChangedControls)
{
    const JSONArray objects = fixtureRows();
    const auto rows = TaskListRowDTO::buildTaskListRowsWithArray(objects, 12);
    ASSERT_EQ(rows.size(), 6u) << "footer is left out";
    QStringList kinds;
    for (const auto &row : rows)
        kinds.append(row->rowType);
    EXPECT_EQ(
        kinds, (QStringList{u"header"_s, u"subheader"_s, u"instruction"_s, u"spacer"_s, u"hidden"_s, u"taskRow"_s}));
    // static_pointer_cast does not check the type, so these casts rely on the order of kinds
    // compared above. A spacer is held as an instruction row too, with a dash as its text.
    EXPECT_EQ(std::static_pointer_cast<TaskListInstructionRowDTO>(rows[3])->text, u"-"_s);
    const auto header = std::static_pointer_cast<TaskListHeaderRowDTO>(rows[0]);
    EXPECT_EQ(header->heading, u"Opening"_s);
    ASSERT_EQ(header->labels.size(), 2u);
    EXPECT_TRUE(header->labels[0]->shouldWrapText);
    EXPECT_EQ(rows[5]->taskListId, 12u);

    JSONArray expected = objects;
    // The footer is the fifth object and built no row, so it cannot be written back and must leave
    // the expected list as well.
    expected.erase(expected.begin() + 4);
    EXPECT_EQ(TaskListRowDTO::buildOriginalJSONWithArray(rows), expected) << "written back exactly as received";

    const auto task = std::static_pointer_cast<TaskListTaskRowDTO>(rows[5]);
    EXPECT_EQ(task->taskID, 70u);
    EXPECT_EQ(task->controls.size(), 14u);
    EXPECT_EQ(task->controls[3]->taskRowId, 70);
    EXPECT_FALSE(task->JSONDictionary()) << "nothing changed";
    EXPECT_FALSE(task->selectedNAControl());
    // Ticking the box changes one of the fourteen controls. From here on the row has a body to
    // save and a selected N/A control.
    as<TaskListNAControlDTO>(task->controls[6])->setBoolValue(true);
    EXPECT_EQ(task->selectedNAControl(), task->controls[6]);
    const auto body = task->JSONDictionary();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->find(u"id"_s)->toUnsigned(), 70u);
    // Just the ticked box is written, with the id 7006 it was read with; the thirteen untouched
    // controls are left out.
    EXPECT_EQ(withoutChangeDates(*body->find(u"controlValues"_s)).toJSON(),
        QByteArray(R"([{"booleanValue":{"id":7006,"value":true}}])"));
    EXPECT_FALSE(body->contains(u"completionDate"_s));

    // restoredJSON gives the complete row with current values, in the form the row builder reads,
    // unlike the short body to save.
    const auto reread = std::static_pointer_cast<TaskListTaskRowDTO>(
        TaskListRowDTO::buildTaskListRowFromDictionary(task->restoredJSON(), 12));
    EXPECT_TRUE(reread->selectedNAControl()) << "the row's own JSON carries the ticked box";
    // Cleaning takes away the dirty marks, so that what has been saved is not written out a second
    // time.
    task->cleanDirtyControls();
    EXPECT_FALSE(task->hasDirtyControls());
    EXPECT_FALSE(TaskListRowDTO::buildTaskListRowFromDictionary({}, 1));
}

} // namespace
