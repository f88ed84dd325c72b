#include "models/eventscalendarevent.h"
#include "models/kvmappedmodel.h"
#include "models/todoitem.h"
#include "support/testenv.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::older;

namespace {

std::vector<ToDoItemDTO> fixtureToDos()
{
    return ToDoItemDTO::buildToDoWithJSONData(test::readSourceFile(u"testserver/fixtures/logbook/todos.json"_s));
}

TEST(ToDoItemDTO, TheFixtureReadsStatesDatesReminderRecurrenceCommentsAndPhotos)
{
    const auto toDos = fixtureToDos();
    ASSERT_EQ(toDos.size(), 3u);
    const ToDoItemDTO &napkins = toDos[0];
    EXPECT_EQ(napkins.toDoId, 901);
    EXPECT_EQ(napkins.status, 1u);
    EXPECT_EQ(napkins.dueDate, Instant::fromMilliseconds(1720112400000.0));
    EXPECT_FALSE(napkins.completionDate) << "null";
    EXPECT_TRUE(napkins.reminder);
    EXPECT_EQ(napkins.reminderUnit, 1) << "HOUR matches Hour ignoring case";
    EXPECT_EQ(napkins.reminderValue, 2u);
    ASSERT_TRUE(napkins.recurringItem);
    EXPECT_EQ(napkins.recurringItem->recurrenceType(), 1);
    ASSERT_TRUE(napkins.comments);
    EXPECT_EQ(napkins.comments->at(0).text, u"On it"_s);
    ASSERT_TRUE(napkins.photoInfo);
    EXPECT_EQ(napkins.photoInfo->at(0).key, u"todos/901/a"_s);
    EXPECT_EQ(napkins.photoInfo->at(0).timestamp, 1720000000123u);

    EXPECT_EQ(toDos[1].completionDate, Instant::fromMilliseconds(1720030000000.0));
    EXPECT_FALSE(toDos[1].reminderSetting) << "not a map";
    EXPECT_FALSE(toDos[1].recurringItem);

    const ToDoItemDTO &audit = toDos[2];
    EXPECT_FALSE(audit.completionDate) << "a missing completion date stays absent, not 1970";
    EXPECT_EQ(audit.dueDate, Instant()) << "a missing due date reads as 1970";
    EXPECT_FALSE(audit.comments);
    EXPECT_FALSE(audit.photoInfo);

    for (const char *broken : {"{", "{}", "[1]", "[{\"id\":1}, \"x\"]", ""})
        EXPECT_THROW((void)ToDoItemDTO::buildToDoWithJSONData(broken), MappingError) << broken;
    EXPECT_THROW((void)ToDoItemDTO::initWithJSONData("[]"), MappingError);
}

TEST(ToDoItemDTO, WritesTheBodyItReadsBackWithoutPhotos)
{
    ToDoItemDTO napkins = fixtureToDos()[0];
    const JSONObject body = napkins.JSONDictionary();
    EXPECT_EQ(body.find(u"reminderSetting"_s)->toJSON(), QByteArray(R"({"unit":"Hour","value":2})"));
    EXPECT_EQ(body.find(u"completionDate"_s)->toUnsigned(), 0u) << "none is written as 0";
    EXPECT_EQ(body.find(u"dueDate"_s)->toUnsigned(), 1720112400000u);
    EXPECT_EQ(body.find(u"recur"_s)->toJSON(), QByteArray(R"({"weekly":{"every":1,"days":[2,4]}})"));
    EXPECT_FALSE(body.contains(u"attachments"_s)) << "photos travel on their own";

    const ToDoItemDTO again = ToDoItemDTO::initWithJSONData(napkins.JSONData());
    EXPECT_EQ(again.subject, napkins.subject);
    EXPECT_EQ(again.reminderUnit, napkins.reminderUnit);
    EXPECT_EQ(again.recurringItem, napkins.recurringItem);
    EXPECT_EQ(again.comments, napkins.comments);
    EXPECT_EQ(again.assigneeName, napkins.assigneeName);

    ToDoItemDTO blank;
    blank.reminder = false;
    const JSONObject blankBody = blank.JSONDictionary();
    EXPECT_FALSE(blankBody.contains(u"subject"_s));
    EXPECT_FALSE(blankBody.contains(u"reminderSetting"_s));
    EXPECT_FALSE(blankBody.contains(u"comment"_s));
}

TEST(ToDoItemDTO, MergingTakesTheFresherCopysListFieldsAndDetails)
{
    const auto toDos = fixtureToDos();
    ToDoItemDTO cached = toDos[0];
    ToDoItemDTO fresher = toDos[2];
    fresher.subject = u"Restock napkins and cups"_s;
    cached.updateFromObject(fresher);
    EXPECT_EQ(cached.subject, u"Restock napkins and cups"_s);
    EXPECT_EQ(cached.status, 0u);
    EXPECT_EQ(cached.recurringId, -1) << "no recurrence in the fresher copy";
    EXPECT_FALSE(cached.recurringItem);
    EXPECT_FALSE(cached.reminder);
    EXPECT_FALSE(cached.reminderSetting);
    EXPECT_TRUE(cached.comments) << "comments are kept when the fresher copy has none";
    EXPECT_FALSE(cached.hasPhotos);
    EXPECT_FALSE(cached.photoInfo);

    ToDoItemDTO other = toDos[2];
    other.reminderUnit = 3;
    JSONObject odd{{u"unit"_s, u"FORTNIGHT"_s}, {u"value"_s, 1}};
    ToDoItemDTO withOddUnit;
    withOddUnit.reminderSetting = odd;
    other.updateDetailsFromObject(withOddUnit);
    EXPECT_EQ(other.reminderUnit, 3) << "an unknown unit leaves the index";
    EXPECT_TRUE(other.reminder);
}

TEST(ToDoItemDTO, ListOrderPutsCompleteLastThenDueDateThenSubject)
{
    auto toDo = [](const char16_t *subject, std::uint64_t status, double due) {
        ToDoItemDTO t;
        t.subject = QString::fromUtf16(subject);
        t.status = status;
        t.dueDate = Instant::fromSecondsSince1970(due);
        return t;
    };
    struct Case {
        const char *name;
        ToDoItemDTO a;
        ToDoItemDTO b;
        int expected;
    };
    for (const Case &c :
        {Case{"complete after open despite an earlier due date", toDo(u"a", 2, 1), toDo(u"b", 0, 9), 1},
            Case{"two open by due date", toDo(u"b", 1, 1), toDo(u"a", 0, 9), -1},
            Case{"same due date by subject ignoring case", toDo(u"apple", 0, 5), toDo(u"Banana", 1, 5), -1},
            Case{"two complete by due date", toDo(u"z", 2, 1), toDo(u"a", 2, 2), -1},
            Case{"equal", toDo(u"Same", 0, 5), toDo(u"same", 0, 5), 0}})
        EXPECT_EQ(c.a.compare(c.b), c.expected) << c.name;
}

TEST(EventsCalendarEventDTO, ReadsDefaultsAndWritesOnlyWhatIsSet)
{
    const JSONValue list = JSONValue::fromJSON(test::readSourceFile(u"testserver/fixtures/logbook/events.json"_s));
    auto events = EventsCalendarEventDTO::buildEventsWithArray(list.toArray());
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].eventID, 61u);
    EXPECT_EQ(events[0].startTime, Instant::fromMilliseconds(1720087200000.0));
    EXPECT_TRUE(events[0].editable) << "absent editable";
    EXPECT_TRUE(events[0].fixedTime) << "absent fixedTime";
    EXPECT_TRUE(events[1].editable) << "null editable";
    EXPECT_FALSE(events[1].fixedTime);
    EXPECT_EQ(events[2].eventID, 0u) << "a negative id keeps the default";
    EXPECT_FALSE(events[2].eventTitle) << "a title that is no text";

    EXPECT_EQ(JSONValue(events[0].dictionary()).toJSON(),
        QByteArray(R"({"title":"Inventory","description":"Count the back room","startTime":1720087200000,)"
                   R"("endTime":1720094400000,"allDay":false})"));
    EXPECT_EQ(JSONValue(events[1].dictionary()).toJSON(), QByteArray(R"({"title":"Holiday hours","allDay":true})"));

    events[1].updateWithDictionary(JSONObject{{u"id"_s, 62}});
    EXPECT_FALSE(events[1].eventTitle) << "an update reads every field again";
    EXPECT_FALSE(events[1].allDay);
}

TEST(LibraryCategoryDTO, SortsNamedBeforeUnnumberedAndComparesByNameAndId)
{
    const JSONValue list
        = JSONValue::fromJSON(test::readSourceFile(u"testserver/fixtures/logbook/library-categories.json"_s));
    auto categories = LibraryCategoryDTO::buildObjectsWithArray(list.toArray());
    EXPECT_FALSE(categories[2].editable) << "null editable";
    EXPECT_TRUE(categories[0].companyLevel);
    LibraryCategoryDTO::sortCategories(categories);
    QStringList order;
    for (const auto &c : categories)
        order.append(QStringLiteral("%1 (%2)").arg(*c.name).arg(c.categoryID));
    EXPECT_EQ(order, (QStringList{u"Food (1)"_s, u"food (2)"_s, u"Safety (4)"_s, u"Misc (0)"_s}));

    LibraryCategoryDTO a;
    a.name = u"Food"_s;
    a.categoryID = 1;
    LibraryCategoryDTO b = a;
    b.categoryID = 2;
    EXPECT_FALSE(a == b);
    EXPECT_EQ(qHash(a), qHash(b));
    LibraryCategoryDTO unnamed;
    LibraryCategoryDTO unnamedToo;
    EXPECT_FALSE(unnamed == unnamedToo) << "a category without a name equals no other";
    EXPECT_TRUE(unnamed == unnamed);
}

} // namespace
