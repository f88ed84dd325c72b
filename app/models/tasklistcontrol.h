#pragma once

#include "models/jsonvalue.h"
#include "models/tasklistvalues.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace kv::older {

/** The kinds of task-list controls; the JSON names the kind by the key of the control's object. */
enum class TaskListControlType : unsigned {
    attachment = 0,
    calculated = 1,
    checkbox = 2,
    date = 3,
    employee = 4,
    label = 5,
    na = 6,
    number = 7,
    singleSelect = 8,
    signature = 9,
    temperature = 10,
    text = 11,
    time = 12,
    ph = 13,
};

/**
 * Base of the task-list controls: the common part of a control's own object ("columnNumber",
 * "optional"), the list and row it belongs to, its dirty flag and the server object it came from.
 * The kinds fill in the rest.
 */
class TaskListControlDTO {
public:
    TaskListControlDTO(TaskListControlType controlType, QString controlTypeName);
    virtual ~TaskListControlDTO();
    TaskListControlDTO(const TaskListControlDTO &) = default;
    TaskListControlDTO &operator=(const TaskListControlDTO &) = default;

    /** Reads the control's own object: "columnNumber" (0 when absent or null) and "optional" (true when absent); clean. */
    virtual void initWithDictionary(const JSONObject &dictionary);
    /** The control's value as written to the server; each kind gives its own. */
    [[nodiscard]] virtual JSONObject JSONDictionary() const { return {}; }
    /** The base answers the control's `optional` flag. */
    [[nodiscard]] virtual bool isComplete() const { return optional; }
    [[nodiscard]] virtual bool isEmpty() const { return false; }
    /** Identifies the control in offline operation ids; empty in the base. */
    [[nodiscard]] virtual QString offlineOperationIdSuffix() const { return {}; }
    /**
     * The key of the control's own object its value is read from ("value", "temperature", "ph",
     * "text"); empty for a control without a value. Restoring writes the current value back there.
     */
    [[nodiscard]] virtual QString valueHolderKey() const { return {}; }

    [[nodiscard]] TaskListControlType type() const { return TaskListControlType(controlType); }

    /** Filled only through the key map; the hand parser leaves it 0. */
    std::uint64_t controlId = 0;
    unsigned controlType;
    QString controlTypeName;
    std::int64_t columnNumber = 0;
    bool optional = true;
    std::int64_t taskListId = 0;
    std::int64_t taskRowId = 0;
    bool dirty = false;
    /** The spreadsheet name ("A1") of a control taking part in calculations. */
    QString variableName;
    /** The control's whole server object, with its kind key, as received. */
    JSONObject originalJSON;
};

using TaskListControlPtr = std::shared_ptr<TaskListControlDTO>;

/**
 * A control holding one value object under a key of its own object ("value" → {"numberValue": ...}):
 * complete by its value, written as its value, known offline by its value's id.
 */
class TaskListValueControlDTO : public TaskListControlDTO {
public:
    TaskListValueControlDTO(TaskListControlType controlType, QString controlTypeName, QString valueHolderKey,
        std::unique_ptr<TaskListValueDTO> value);
    TaskListValueControlDTO(const TaskListValueControlDTO &other);
    TaskListValueControlDTO &operator=(const TaskListValueControlDTO &other);

    void initWithDictionary(const JSONObject &dictionary) override;
    [[nodiscard]] JSONObject JSONDictionary() const override { return m_value->JSONDictionary(); }
    [[nodiscard]] bool isComplete() const override { return m_value->isComplete(); }
    [[nodiscard]] QString offlineOperationIdSuffix() const override { return QString::number(m_value->valueID); }
    [[nodiscard]] QString valueHolderKey() const override { return m_valueHolderKey; }

    [[nodiscard]] const TaskListValueDTO &value() const { return *m_value; }

protected:
    template <class V> [[nodiscard]] V &valueAs() { return static_cast<V &>(*m_value); }
    template <class V> [[nodiscard]] const V &valueAs() const { return static_cast<const V &>(*m_value); }

private:
    QString m_valueHolderKey;
    std::unique_ptr<TaskListValueDTO> m_value;
};

} // namespace kv::older
