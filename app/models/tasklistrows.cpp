/*
 * Turns the server's array of one-key row objects into typed rows and turns task rows back into
 * JSON, either as a save body or as a full server object. The static builders choose the class
 * from the key, hand over the list id and let the processJSONDictionary overrides read the fields.
 * Each row keeps the object it came from in originalJSON, which restoredJSON later uses as its
 * base. Saving is driven by the dirty flags of the controls: JSONDictionary collects the dirty
 * ones and leaves the flags alone, so cleanDirtyControls is a separate step.
 */
#include "models/tasklistrows.h"

#include "models/tasklistcontrolfactory.h"
#include "models/tasklistinputcontrols.h"
#include "models/tasklistlabelattachment.h"

#include <cmath>

namespace kv::older {

// Elements that build no row are dropped, so an index into the result need not match the index in
// the array. The result holds no null pointers, which buildOriginalJSONWithArray relies on.
std::vector<TaskListRowPtr> TaskListRowDTO::buildTaskListRowsWithArray(const JSONArray &array, std::uint64_t taskListId)
{
    std::vector<TaskListRowPtr> rows;
    for (const JSONValue &element : array)
        if (TaskListRowPtr row = buildTaskListRowFromDictionary(element.toObject(), taskListId))
            rows.push_back(std::move(row));
    return rows;
}

TaskListRowPtr TaskListRowDTO::buildTaskListRowFromDictionary(const JSONObject &dictionary, std::uint64_t taskListId)
{
    if (dictionary.isEmpty())
        return nullptr;
    // Just the first member counts: its key picks the class and its value is the row's own object.
    // Further members are not read, though originalJSON keeps them.
    const auto &[kind, own] = dictionary.members().front();
    TaskListRowPtr row;
    if (kind == u"header" || kind == u"subheader")
        row = std::make_shared<TaskListHeaderRowDTO>();
    else if (kind == u"instruction" || kind == u"spacer")
        row = std::make_shared<TaskListInstructionRowDTO>();
    else if (kind == u"taskRow")
        row = std::make_shared<TaskListTaskRowDTO>();
    else if (kind == u"hidden")
        row = std::make_shared<TaskListHiddenRowDTO>();
    else
        return nullptr;
    // Must be set before initWithDictionary, because a task row passes the list id to the control
    // factory while it reads its fields.
    row->taskListId = taskListId;
    row->initWithDictionary(own);
    // Replaces the constructor's default, so that a "subheader" or "spacer" keeps its own kind
    // although it shares a class with "header" or "instruction". restoredJSON looks up
    // originalJSON by this key.
    row->rowType = kind;
    row->originalJSON = dictionary;
    return row;
}

// Dereferences each row without a check, so the rows must not be null. Edits made to controls
// since loading do not show up here.
JSONArray TaskListRowDTO::buildOriginalJSONWithArray(const std::vector<TaskListRowPtr> &rows)
{
    JSONArray original;
    original.reserve(rows.size());
    for (const TaskListRowPtr &row : rows)
        original.push_back(row->originalJSON);
    return original;
}

void TaskListRowDTO::processJSONDictionary(const JSONObject &d)
{
    rowId = processUnsignedInteger(d.find(QStringLiteral("id")), 0);
}

TaskListInstructionRowDTO::TaskListInstructionRowDTO()
{
    rowType = QStringLiteral("instruction");
}

void TaskListInstructionRowDTO::processJSONDictionary(const JSONObject &d)
{
    TaskListRowDTO::processJSONDictionary(d);
    text = processString(d.find(QStringLiteral("text")));
}

TaskListHeaderRowDTO::TaskListHeaderRowDTO()
{
    rowType = QStringLiteral("header");
}

void TaskListHeaderRowDTO::processJSONDictionary(const JSONObject &d)
{
    TaskListRowDTO::processJSONDictionary(d);
    heading = processString(d.find(QStringLiteral("heading")));
    // A missing "labels" array and a builder that returns none both end as an empty vector, so
    // labels needs no presence check.
    labels = TaskListLabelControlDTO::buildTaskListLabelControlsFromArray(
        processArray(d.find(QStringLiteral("labels"))).value_or(JSONArray()))
                 .value_or(std::vector<std::shared_ptr<TaskListLabelControlDTO>>());
}

TaskListHiddenRowDTO::TaskListHiddenRowDTO()
{
    rowType = QStringLiteral("hidden");
}

TaskListTaskRowDTO::TaskListTaskRowDTO()
{
    rowType = QStringLiteral("taskRow");
}

void TaskListTaskRowDTO::processJSONDictionary(const JSONObject &d)
{
    TaskListRowDTO::processJSONDictionary(d);
    // Read before the controls, since the factory call below takes the task id along with the list
    // id.
    taskID = processUnsignedInteger(d.find(QStringLiteral("taskId")), 0);
    completionDate = processDate(d.find(QStringLiteral("completionDate")));
    completedOffline = processBool(d.find(QStringLiteral("completedOffline")), false);
    controls = TaskListControlFactory::buildTaskListControlsFromArray(
        processArray(d.find(QStringLiteral("controls"))).value_or(JSONArray()), std::int64_t(taskListId),
        std::int64_t(taskID))
                   .value_or(std::vector<TaskListControlPtr>());
}

void TaskListTaskRowDTO::cleanDirtyControls()
{
    for (const TaskListControlPtr &control : controls)
        control->dirty = false;
}

bool TaskListTaskRowDTO::hasDirtyControls() const
{
    for (const TaskListControlPtr &control : controls)
        if (control->dirty)
            return true;
    return false;
}

// The flags stay set, so a second call before cleanDirtyControls collects the same controls again.
// A completionDate without any dirty control produces no body.
std::optional<JSONObject> TaskListTaskRowDTO::JSONDictionary() const
{
    if (!hasDirtyControls())
        return std::nullopt;
    JSONArray values;
    for (const TaskListControlPtr &control : controls)
        if (control->dirty)
            values.push_back(control->JSONDictionary());
    // The "id" sent is taskID, read from "taskId", and not the row's own rowId.
    JSONObject body{{QStringLiteral("id"), taskID}, {QStringLiteral("controlValues"), values}};
    // The date goes out in whole milliseconds, with any fraction cut off: 1500.9 becomes 1500.
    if (completionDate)
        body.insert(QStringLiteral("completionDate"), std::int64_t(std::trunc(completionDate->toUDate())));
    return body;
}

// Starts from a copy of the received object, so fields that this class never reads survive the
// round trip. A row that was not built from JSON yields an object with just its controls.
JSONObject TaskListTaskRowDTO::restoredJSON() const
{
    const JSONValue *received = originalJSON.find(rowType);
    JSONObject own = received ? received->toObject() : JSONObject();
    own.insert(QStringLiteral("controls"), TaskListControlFactory::restoreJSONFromArray(controls));
    return JSONObject{{rowType, own}};
}

TaskListControlPtr TaskListTaskRowDTO::selectedNAControl() const
{
    // The type test has to come first: static_pointer_cast does no check at run time, so casting
    // another kind of control would be undefined behaviour.
    for (const TaskListControlPtr &control : controls)
        if (control->type() == TaskListControlType::na
            && std::static_pointer_cast<TaskListNAControlDTO>(control)->boolValue())
            return control;
    return nullptr;
}

} // namespace kv::older
