/*
 * Reads task lists, employees and task metadata from server JSON and forms the employees' display
 * texts. The array builders create one object per element and hand it to initWithDictionary(),
 * while processJSONDictionary() picks out the keys. What a missing key does differs by type:
 * employees fall back to fixed defaults, while list entries and task metadata keep the present
 * value of several fields. List entries can also be mapped through a field table, which covers
 * more fields than the hand parser.
 */
#include "models/tasklistentries.h"

#include "models/kvmappedmodel.h"
#include "models/mappedfields.h"

namespace kv::older {

// ---------------------------------------------------------------- list entries

std::vector<TaskListsEntryDTO> TaskListsEntryDTO::buildTaskListsEntriesWithArray(const JSONArray &array)
{
    std::vector<TaskListsEntryDTO> entries;
    entries.reserve(array.size());
    for (const JSONValue &element : array) {
        TaskListsEntryDTO entry;
        entry.initWithDictionary(element);
        entries.push_back(std::move(entry));
    }
    return entries;
}

void TaskListsEntryDTO::processJSONDictionary(const JSONObject &d)
{
    // Passes the field's present value as the fallback, so reading an object that lacks a counter
    // leaves that counter as it was.
    const auto counter = [&](const char16_t *key, std::uint64_t current) {
        return processUnsignedInteger(d.find(QString::fromUtf16(key)), current);
    };
    taskListID = counter(u"id", taskListID);
    name = processString(d.find(QStringLiteral("name")));
    complete = counter(u"complete", complete);
    incomplete = counter(u"incomplete", incomplete);
    optional = counter(u"optional", optional);
    attachmentCount = counter(u"attachmentCount", attachmentCount);
    commentCount = counter(u"commentCount", commentCount);
    followupCount = counter(u"followupCount", followupCount);
    // Unlike the name, which is overwritten even when absent, the schedule type is replaced only
    // by a value that is there.
    if (const auto type = processString(d.find(QStringLiteral("scheduleType"))))
        scheduleType = type;
    // This depends on the two counters read above, so it has to stay after them. The date is read
    // only for a finished list: 5 complete and 0 incomplete qualifies, 5 and 1 does not, and
    // neither does an empty list with 0 and 0. When it is not read, completionDate keeps its
    // earlier value.
    if (complete > 0 && incomplete == 0)
        completionDate = processDate(d.find(QStringLiteral("completionDate")));
    dayFromTime = processDate(d.find(QStringLiteral("dayFromTime")));
    dayToTime = processDate(d.find(QStringLiteral("dayToTime")));
    scheduleDate = processDate(d.find(QStringLiteral("scheduleDate")));
    scheduleEnd = processDate(d.find(QStringLiteral("scheduleEnd")));
    instantiationDate = processDate(d.find(QStringLiteral("instantiationDate")));
}

const json::Fields<TaskListsEntryDTO> &TaskListsEntryDTO::jsonFields()
{
    using T = TaskListsEntryDTO;
    using C = NonZeroMillisecondsCodec;
    // The last three keys, from "employeeCount" on, are read through this table only, and
    // "completionDate" is mapped here without looking at the counters.
    static const json::Fields<T> fields("TaskListsEntryDTO",
        {json::optional("id", &T::taskListID), json::optional("name", &T::name),
            json::optional("complete", &T::complete), json::optional("incomplete", &T::incomplete),
            json::optional("optional", &T::optional), json::optional("attachmentCount", &T::attachmentCount),
            json::optional("commentCount", &T::commentCount), json::optional("followupCount", &T::followupCount),
            json::optional("scheduleType", &T::scheduleType), json::optional<C>("completionDate", &T::completionDate),
            json::optional<C>("dayFromTime", &T::dayFromTime), json::optional<C>("dayToTime", &T::dayToTime),
            json::optional<C>("scheduleDate", &T::scheduleDate), json::optional<C>("scheduleEnd", &T::scheduleEnd),
            json::optional<C>("instantiationDate", &T::instantiationDate),
            json::optional("employeeCount", &T::employeeCount),
            json::optional("completedOfflineCount", &T::completedOfflineCount),
            json::optional("completedOffline", &T::completedOffline)});
    return fields;
}

// ---------------------------------------------------------------- employees

std::vector<TaskListEmployeeDTO> TaskListEmployeeDTO::buildTaskListEmployeesWithJSONArray(const JSONArray &array)
{
    std::vector<TaskListEmployeeDTO> employees;
    employees.reserve(array.size());
    for (const JSONValue &element : array) {
        TaskListEmployeeDTO employee;
        // Each employee is wrapped, as in {"employee": {"id": 7}}. An element without the wrapper
        // still adds an employee with default values, so the result is as long as the array.
        if (const JSONValue *object = element.member(QStringLiteral("employee")))
            employee.initWithDictionary(*object);
        employees.push_back(std::move(employee));
    }
    return employees;
}

std::vector<TaskListEmployeeDTO> TaskListEmployeeDTO::buildTaskListEmployeesWithJSONData(QByteArrayView data)
{
    JSONValue list;
    try {
        list = JSONValue::fromJSON(data);
    } catch (const json::DecodingError &) {
        // Malformed JSON gives an empty list, which the caller cannot tell from a server list
        // without employees.
        return {};
    }
    return buildTaskListEmployeesWithJSONArray(list.toArray());
}

void TaskListEmployeeDTO::processJSONDictionary(const JSONObject &d)
{
    employeeID = processUnsignedInteger(d.find(QStringLiteral("id")), 0);
    // Read as a signed number because -1 is a state of its own, as chooserItemText() shows; a
    // missing value counts as 0, inactive.
    active = processInteger(d.find(QStringLiteral("active")), 0);
    firstName = processString(d.find(QStringLiteral("firstName")));
    lastName = processString(d.find(QStringLiteral("lastName")));
    optional = processBool(d.find(QStringLiteral("optional")), false);
    visible = processBool(d.find(QStringLiteral("visible")), false);
}

QString TaskListEmployeeDTO::fullName() const
{
    QStringList names;
    // Missing and empty parts are skipped before joining, so no stray space appears: "Ann" without
    // a last name gives "Ann", and two missing names give an empty string. The employee chooser
    // sorts by this text.
    for (const auto &name : {firstName, lastName})
        if (name && !name->isEmpty())
            names.append(*name);
    return names.join(QLatin1Char(' '));
}

QString TaskListEmployeeDTO::chooserItemText() const
{
    // Only -1 and 0 get a mark: "Ann Lee" with 0 becomes "Ann Lee [I]", and with 1 stays "Ann
    // Lee".
    if (active == -1)
        return QStringLiteral("%1 [T]").arg(fullName());
    if (active == 0)
        return QStringLiteral("%1 [I]").arg(fullName());
    return fullName();
}

// ---------------------------------------------------------------- task meta

TaskListTaskMetaDTO TaskListTaskMetaDTO::initWithID(std::uint64_t taskID)
{
    TaskListTaskMetaDTO meta;
    meta.taskID = taskID;
    return meta;
}

// Unlike the employee list, bad input is reported here: both malformed JSON and valid JSON of
// another shape end in a MappingError, so callers have one exception type to handle for them.
TaskListTaskMetaDTO TaskListTaskMetaDTO::initWithJSONData(QByteArrayView data)
{
    JSONValue object;
    try {
        object = JSONValue::fromJSON(data);
    } catch (const json::DecodingError &e) {
        throw MappingError(QStringLiteral("TaskListTaskMetaDTO"), QString::fromUtf8(e.what()));
    }
    // A document such as [] parses without error, so the shape needs its own check before the
    // fields are read.
    if (!object.isObject())
        throw MappingError(QStringLiteral("TaskListTaskMetaDTO"), QStringLiteral("expected a dictionary"));
    TaskListTaskMetaDTO meta;
    meta.initWithDictionary(object);
    return meta;
}

void TaskListTaskMetaDTO::processJSONDictionary(const JSONObject &d)
{
    // Both ids keep their present value when the key is absent, so an id set through initWithID()
    // survives; the status is overwritten each time.
    taskID = processUnsignedInteger(d.find(QStringLiteral("id")), taskID);
    followupID = processUnsignedInteger(d.find(QStringLiteral("followupId")), followupID);
    followupStatus = processString(d.find(QStringLiteral("followupStatus")));
}

} // namespace kv::older
