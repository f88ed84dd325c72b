/*
 * Holds what task-list controls share: reading the common fields, and owning and copying a value
 * object for the kinds that have one.
 */
#include "models/tasklistcontrol.h"

#include "models/kvdto.h"

namespace kv::older {

TaskListControlDTO::TaskListControlDTO(TaskListControlType controlType, QString controlTypeName)
    : controlType(unsigned(controlType)), controlTypeName(std::move(controlTypeName))
{
}

TaskListControlDTO::~TaskListControlDTO() = default;

void TaskListControlDTO::initWithDictionary(const JSONObject &dictionary)
{
    // An absent or null column is column 0, as the server reads it.
    columnNumber = KVDTO::processInteger(dictionary.find(QStringLiteral("columnNumber")), 0);
    optional = KVDTO::processBool(dictionary.find(QStringLiteral("optional")), true);
    // Freshly read data counts as unchanged, so edits made before this call lose their mark.
    dirty = false;
}

TaskListValueControlDTO::TaskListValueControlDTO(TaskListControlType controlType, QString controlTypeName,
    QString valueHolderKey, std::unique_ptr<TaskListValueDTO> value)
    : TaskListControlDTO(controlType, std::move(controlTypeName))
    , m_valueHolderKey(std::move(valueHolderKey))
    , m_value(std::move(value))
{
}

// The value is cloned because each control owns its own; editing a copy leaves the source alone.
// The value must not be null. Declaring the copy operations also rules out implicit moves, so
// moving from a control clones too and leaves its value in place.
TaskListValueControlDTO::TaskListValueControlDTO(const TaskListValueControlDTO &other)
    : TaskListControlDTO(other), m_valueHolderKey(other.m_valueHolderKey), m_value(other.m_value->clone())
{
}

TaskListValueControlDTO &TaskListValueControlDTO::operator=(const TaskListValueControlDTO &other)
{
    if (this != &other) {
        TaskListControlDTO::operator=(other);
        m_valueHolderKey = other.m_valueHolderKey;
        m_value = other.m_value->clone();
    }
    return *this;
}

void TaskListValueControlDTO::initWithDictionary(const JSONObject &dictionary)
{
    TaskListControlDTO::initWithDictionary(dictionary);
    // A value object is always there; without one in the JSON it is empty, with id 0.
    const JSONValue *holder = dictionary.find(m_valueHolderKey);
    // The value sits two levels down, first under the holder key and then under the value's type
    // name, as in {"value": {"numberValue": {...}}}.
    const JSONValue *valueObject = holder ? holder->member(m_value->valueType) : nullptr;
    m_value->initWithDictionary(valueObject ? valueObject->toObject() : JSONObject());
}

} // namespace kv::older
