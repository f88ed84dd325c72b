/*
 * Converts between the server's control objects and typed controls. Building picks the class by
 * the object's key, lets the control read its own part, and then stores the key and the whole
 * received object on it. Restoring relies on both: it starts from the stored object and writes the
 * current value over the old one.
 */
#include "models/tasklistcontrolfactory.h"

#include "models/tasklistinputcontrols.h"
#include "models/tasklistlabelattachment.h"
#include "models/tasklistrangecontrols.h"

#include <functional>

namespace kv::older {

namespace {

TaskListControlPtr controlOfKind(const QString &kind)
{
    // A new kind needs an entry here besides its class and enum value; without one its objects are
    // skipped when a row is built.
    static const std::vector<std::pair<QString, std::function<TaskListControlPtr()>>> kinds{
        {QStringLiteral("attachment"), [] { return std::make_shared<TaskListAttachmentControlDTO>(); }},
        {QStringLiteral("calculated"), [] { return std::make_shared<TaskListCalculatedControlDTO>(); }},
        {QStringLiteral("checkbox"), [] { return std::make_shared<TaskListCheckboxControlDTO>(); }},
        {QStringLiteral("date"), [] { return std::make_shared<TaskListDateControlDTO>(); }},
        {QStringLiteral("employee"), [] { return std::make_shared<TaskListEmployeeControlDTO>(); }},
        {QStringLiteral("label"), [] { return std::make_shared<TaskListLabelControlDTO>(); }},
        {QStringLiteral("na"), [] { return std::make_shared<TaskListNAControlDTO>(); }},
        {QStringLiteral("number"), [] { return std::make_shared<TaskListNumberControlDTO>(); }},
        {QStringLiteral("singleSelect"), [] { return std::make_shared<TaskListSelectControlDTO>(); }},
        {QStringLiteral("signature"), [] { return std::make_shared<TaskListSignatureControlDTO>(); }},
        {QStringLiteral("temperature"), [] { return std::make_shared<TaskListTemperatureControlDTO>(); }},
        {QStringLiteral("text"), [] { return std::make_shared<TaskListTextControlDTO>(); }},
        {QStringLiteral("time"), [] { return std::make_shared<TaskListTimeControlDTO>(); }},
        {QStringLiteral("ph"), [] { return std::make_shared<TaskListPhControlDTO>(); }},
    };
    for (const auto &[name, make] : kinds)
        if (name == kind)
            return make();
    return nullptr;
}

} // namespace

TaskListControlPtr TaskListControlFactory::buildTaskListControlFromDictionary(const JSONObject &dictionary)
{
    if (dictionary.isEmpty())
        return nullptr;
    // Only the first member decides the kind; any further ones have no influence on which control
    // is built.
    const auto &[kind, own] = dictionary.members().front();
    TaskListControlPtr control = controlOfKind(kind);
    if (!control)
        return nullptr;
    control->initWithDictionary(own.toObject());
    // Set after reading, so the name is the very key found in the object. restoreJSONFromArray()
    // uses it to find the control's own part in originalJSON.
    control->controlTypeName = kind;
    control->originalJSON = dictionary;
    return control;
}

std::optional<std::vector<TaskListControlPtr>> TaskListControlFactory::buildTaskListControlsFromArray(
    const JSONArray &array, std::int64_t taskListId, std::int64_t taskRowId)
{
    std::vector<TaskListControlPtr> controls;
    for (const JSONValue &element : array) {
        TaskListControlPtr control = buildTaskListControlFromDictionary(element.toObject());
        // Unknown kinds and empty objects are dropped, so the result can be shorter than the array
        // and indexes need not match: "number", "foo", "ph" give two controls, with "ph" at index
        // 1.
        if (!control)
            continue;
        // The ids come from the caller and not from the control's JSON.
        control->taskListId = taskListId;
        control->taskRowId = taskRowId;
        controls.push_back(std::move(control));
    }
    // Callers have to test the optional first: an empty array and one with nothing but unknown
    // kinds both give nullopt.
    if (controls.empty())
        return std::nullopt;
    return controls;
}

JSONArray TaskListControlFactory::restoreJSONFromArray(const std::vector<TaskListControlPtr> &controls)
{
    JSONArray restored;
    restored.reserve(controls.size());
    for (const TaskListControlPtr &control : controls) {
        // Labels skip the merge below, so changes made to a label control do not show up in the
        // result.
        if (control->type() == TaskListControlType::label) {
            restored.push_back(control->originalJSON);
            continue;
        }
        // A control that was not built from JSON has nothing stored here and starts from an empty
        // object, which then holds at most its value.
        const JSONValue *received = control->originalJSON.find(control->controlTypeName);
        JSONObject own = received ? received->toObject() : JSONObject();
        // The current value goes where it is read from, so the object reads back as the control it came from.
        if (const QString holder = control->valueHolderKey(); !holder.isEmpty())
            own.insert(holder, control->JSONDictionary());
        // The merge works on a copy, so originalJSON keeps the received value. For a "ph" control
        // with {"columnNumber": 2, "ph": old}, the result is {"ph": {"columnNumber": 2, "ph":
        // new}}.
        restored.push_back(JSONObject{{control->controlTypeName, own}});
    }
    return restored;
}

} // namespace kv::older
