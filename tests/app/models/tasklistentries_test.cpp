#include "models/kvmappedmodel.h"
#include "models/tasklistentries.h"
#include "support/testenv.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::older;

namespace {

TEST(TaskListsEntryDTO, TheDayFixtureGivesCountsWindowsAndCompletionOnlyWhenFinished)
{
    const JSONValue day = JSONValue::fromJSON(test::readSourceFile(u"testserver/fixtures/tasklist/day-lists.json"_s));
    const auto entries = TaskListsEntryDTO::buildTaskListsEntriesWithArray(day.member(u"list"_s)->toArray());
    ASSERT_EQ(entries.size(), 3u);

    const TaskListsEntryDTO &opening = entries[0];
    EXPECT_EQ(opening.taskListID, 501u);
    EXPECT_EQ(opening.name, u"Opening checks"_s);
    EXPECT_EQ(opening.complete, 5u);
    EXPECT_EQ(opening.optional, 1u);
    EXPECT_EQ(opening.followupCount, 1u);
    EXPECT_EQ(opening.scheduleType, u"Day"_s);
    EXPECT_EQ(opening.completionDate, Instant::fromMilliseconds(1720083600000.0)) << "5 complete, none open";
    EXPECT_EQ(opening.instantiationDate, Instant::fromMilliseconds(1720062000500.0)) << "fractions kept";
    EXPECT_FALSE(opening.scheduleEnd) << "null";
    EXPECT_EQ(opening.employeeCount, 0u) << "the hand parser leaves key-map-only fields";

    EXPECT_FALSE(entries[1].completionDate) << "one task still open";
    EXPECT_EQ(entries[2].taskListID, 0u) << "no id";
    EXPECT_FALSE(entries[2].name) << "a name that is no text";
    EXPECT_EQ(entries[2].complete, 0u) << "a negative count";
}

TEST(TaskListsEntryDTO, TheKeyMapWritesDatesAsMillisecondsAndZeroAsNone)
{
    const auto entry = KVMappedModel::modelOfClass<TaskListsEntryDTO>(QByteArrayView(
        R"({"id": 7, "employeeCount": 4, "completedOffline": true, "dayFromTime": 0, "dayToTime": 1500.5})"));
    EXPECT_EQ(entry.taskListID, 7u);
    EXPECT_EQ(entry.employeeCount, 4u);
    EXPECT_TRUE(entry.completedOffline);
    EXPECT_FALSE(entry.dayFromTime) << "0 is no date";
    const JSONObject written = KVMappedModel::JSONDictionaryFromModel(entry);
    EXPECT_EQ(written.find(u"dayToTime"_s)->toDouble(), 1500.5);
    EXPECT_TRUE(written.find(u"dayFromTime"_s)->isNull());
    EXPECT_EQ(KVMappedModel::modelOfClass<TaskListsEntryDTO>(JSONValue(written)).dayToTime, entry.dayToTime);
}

TEST(TaskListEmployeeDTO, TheFixtureGivesNamesStatesAndDefaults)
{
    const auto employees = TaskListEmployeeDTO::buildTaskListEmployeesWithJSONData(
        test::readSourceFile(u"testserver/fixtures/tasklist/employees.json"_s));
    ASSERT_EQ(employees.size(), 6u);
    EXPECT_EQ(employees[0].chooserItemText(), u"Zoe Park"_s);
    EXPECT_TRUE(employees[0].visible);
    EXPECT_EQ(employees[1].chooserItemText(), u"Anna Berg [I]"_s);
    EXPECT_EQ(employees[2].chooserItemText(), u"Ann Lee [T]"_s);
    EXPECT_EQ(employees[3].fullName(), u"bob"_s) << "no trailing space";
    EXPECT_EQ(employees[4].fullName(), u"Alice"_s);
    EXPECT_EQ(employees[5].employeeID, 0u) << "no employee object";
    EXPECT_EQ(employees[5].fullName(), QString());

    struct Id {
        const char *json;
        std::uint64_t id;
    };
    for (const Id &c : {Id{R"([{"employee": {"id": null}}])", 0}, Id{R"([{"employee": {"id": -5}}])", 0},
             Id{R"([{"employee": {"id": "12"}}])", 12},
             Id{R"([{"employee": {"id": 18446744073709551615}}])", UINT64_MAX}})
        EXPECT_EQ(TaskListEmployeeDTO::buildTaskListEmployeesWithJSONData(c.json).at(0).employeeID, c.id) << c.json;

    for (const char *notAList : {"{}", "", "[1,", "\"x\""})
        EXPECT_TRUE(TaskListEmployeeDTO::buildTaskListEmployeesWithJSONData(notAList).empty()) << notAList;

    TaskListEmployeeDTO again = employees[0];
    again.firstName = u"Zoë"_s;
    EXPECT_EQ(again, employees[0]) << "the same id is the same employee";
    EXPECT_FALSE(employees[0] == employees[1]);
}

TEST(TaskListTaskMetaDTO, NullsLeaveIdsAndBrokenBytesFail)
{
    const auto meta = TaskListTaskMetaDTO::initWithJSONData(R"({"id": 33, "followupId": null, "followupStatus": 4})");
    EXPECT_EQ(meta.taskID, 33u);
    EXPECT_EQ(meta.followupID, 0u);
    EXPECT_FALSE(meta.followupStatus) << "not a text";
    EXPECT_EQ(TaskListTaskMetaDTO::initWithJSONData(R"({"followupId": 8, "followupStatus": "Open"})").followupStatus,
        u"Open"_s);
    EXPECT_EQ(TaskListTaskMetaDTO::initWithID(12).taskID, 12u);
    for (const char *broken : {"[]", "{", "", "12"})
        EXPECT_THROW((void)TaskListTaskMetaDTO::initWithJSONData(broken), MappingError) << broken;
}

} // namespace
