#pragma once

#include "models/jsonvalue.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace kv::older {

/**
 * Base of the task-list value objects: a value read from its one-key JSON object ("numberValue",
 * "timeValue" ...) and written back the same way with the time of the change.
 */
class TaskListValueDTO {
public:
    explicit TaskListValueDTO(QString valueType);
    virtual ~TaskListValueDTO();
    TaskListValueDTO(const TaskListValueDTO &) = default;
    TaskListValueDTO &operator=(const TaskListValueDTO &) = default;

    /** Reads "id" (0 when absent or null) and the kind's fields from the value's own object. */
    void initWithDictionary(const JSONObject &dictionary);

    /** A number; none for null, absent or another kind. */
    [[nodiscard]] static std::optional<double> decodeNumber(const JSONValue *value);
    [[nodiscard]] static std::optional<QString> decodeString(const JSONValue *value);
    /** JSON null for none. */
    [[nodiscard]] static JSONValue encodeNumber(const std::optional<double> &value);
    [[nodiscard]] static JSONValue encodeString(const std::optional<QString> &value);

    /** {valueType: {"changeDate": now in milliseconds, "id": valueID, the kind's fields}}. */
    [[nodiscard]] JSONObject JSONDictionary() const;
    [[nodiscard]] virtual bool isComplete() const { return true; }

    std::int64_t valueID = 0;
    QString valueType;

protected:
    virtual void readFields(const JSONObject &dictionary);
    virtual void writeFields(JSONObject &dictionary) const;
};

/** "numberValue" with "number"; also the pH value ("phValue"). */
class TaskListNumberValueDTO : public TaskListValueDTO {
public:
    explicit TaskListNumberValueDTO(QString valueType = QStringLiteral("numberValue"));
    [[nodiscard]] bool isComplete() const override { return number.has_value(); }
    std::optional<double> number;

protected:
    void readFields(const JSONObject &dictionary) override;
    void writeFields(JSONObject &dictionary) const override;
};

class TaskListPhValueDTO : public TaskListNumberValueDTO {
public:
    TaskListPhValueDTO();
};

/** "timeValue" with "hour" and "minute". */
class TaskListTimeValueDTO : public TaskListValueDTO {
public:
    TaskListTimeValueDTO();
    [[nodiscard]] bool isComplete() const override { return hour.has_value() && minute.has_value(); }
    std::optional<double> hour;
    std::optional<double> minute;

protected:
    void readFields(const JSONObject &dictionary) override;
    void writeFields(JSONObject &dictionary) const override;
};

/** "dateValue" with "year", "month" and "day". */
class TaskListDateValueDTO : public TaskListValueDTO {
public:
    TaskListDateValueDTO();
    [[nodiscard]] bool isComplete() const override { return year && month && day; }
    std::optional<double> year;
    std::optional<double> month;
    std::optional<double> day;

protected:
    void readFields(const JSONObject &dictionary) override;
    void writeFields(JSONObject &dictionary) const override;
};

/** "booleanValue" with "value"; complete when true. */
class TaskListBooleanValueDTO : public TaskListValueDTO {
public:
    TaskListBooleanValueDTO();
    [[nodiscard]] bool isComplete() const override { return value.value_or(false); }
    std::optional<bool> value;

protected:
    void readFields(const JSONObject &dictionary) override;
    void writeFields(JSONObject &dictionary) const override;
};

/** "textValue" with "text"; complete when not empty. */
class TaskListTextValueDTO : public TaskListValueDTO {
public:
    TaskListTextValueDTO();
    [[nodiscard]] bool isComplete() const override { return text && !text->isEmpty(); }
    std::optional<QString> text;

protected:
    void readFields(const JSONObject &dictionary) override;
    void writeFields(JSONObject &dictionary) const override;
};

/**
 * Base of the task-list controls: the common part of a control's kind object ("columnNumber",
 * "optional"), the ids it is written under and its dirty flag. The kinds fill in the rest.
 */
class TaskListControlDTO {
public:
    explicit TaskListControlDTO(unsigned controlType, QString controlTypeName);
    virtual ~TaskListControlDTO();
    TaskListControlDTO(const TaskListControlDTO &) = default;
    TaskListControlDTO &operator=(const TaskListControlDTO &) = default;

    /** Reads the kind's object: "columnNumber" (0 when absent, -1 when null) and "optional" (true when absent). */
    virtual void initWithDictionary(const JSONObject &dictionary);
    /** The control's value as written to the server; each kind gives its own. */
    [[nodiscard]] virtual JSONObject JSONDictionary() const { return {}; }
    /** The base answers the control's `optional` flag. */
    [[nodiscard]] virtual bool isComplete() const { return optional; }
    [[nodiscard]] virtual bool isEmpty() const { return false; }
    /** Identifies the control in offline operation ids: its value's id in decimal; empty without a value. */
    [[nodiscard]] virtual QString offlineOperationIdSuffix() const { return {}; }

    unsigned controlType;
    QString controlTypeName;
    std::int64_t columnNumber = 0;
    bool optional = true;
    std::int64_t taskListId = 0;
    std::int64_t taskRowId = 0;
    bool dirty = false;
    QString variableName;
    JSONObject originalJSON;
};

/**
 * Base of the controls with a safety range and a quality range (temperature and pH): "min", "max",
 * "qualityMin", "qualityMax" (numbers or absent) and "triggerFollowUp" (false when absent).
 */
class TaskListBaseRangeControlDTO : public TaskListControlDTO {
public:
    TaskListBaseRangeControlDTO(
        unsigned controlType, QString controlTypeName, std::unique_ptr<TaskListNumberValueDTO> value);
    TaskListBaseRangeControlDTO(const TaskListBaseRangeControlDTO &other);
    TaskListBaseRangeControlDTO &operator=(const TaskListBaseRangeControlDTO &other);

    void initWithDictionary(const JSONObject &dictionary) override;
    [[nodiscard]] JSONObject JSONDictionary() const override;
    [[nodiscard]] bool isComplete() const override { return numberValue().has_value(); }
    [[nodiscard]] QString offlineOperationIdSuffix() const override;

    /** Below `min` or above `max` (strictly); kept as `isOutOfRange`. */
    bool isValueOutOfRange(std::optional<double> value);
    /** Below `qualityMin` or above `qualityMax` (strictly). */
    [[nodiscard]] bool isValueOutOfQualityRange(std::optional<double> value) const;
    /**
     * A new value was set: the control is dirty, the range test runs, and a follow-up is due when a value
     * is set, the control calls for follow-ups and the value is outside either range. A value equal to
     * the old one leaves the control clean and calls for nothing.
     */
    void trigrerFollowUpIfNeeded(std::optional<double> newValue, std::optional<double> oldValue);

    [[nodiscard]] std::optional<double> numberValue() const { return m_value->number; }
    /** Sets the value and runs trigrerFollowUpIfNeeded with the old one. */
    void setNumberValue(std::optional<double> value);
    [[nodiscard]] const TaskListNumberValueDTO &value() const { return *m_value; }

    std::optional<double> min;
    std::optional<double> max;
    std::optional<double> qualityMin;
    std::optional<double> qualityMax;
    bool triggerFollowUp = false;
    bool isOutOfRange = false;
    bool shouldTrigerFollowUp = false;

protected:
    /** The key of the value object inside the kind's object ("temperature", "ph"). */
    [[nodiscard]] virtual QString valueKey() const = 0;

private:
    std::unique_ptr<TaskListNumberValueDTO> m_value;
};

/** The pH control (kind 13): its value under "ph" as a "phValue". */
class TaskListPhControlDTO : public TaskListBaseRangeControlDTO {
public:
    TaskListPhControlDTO();

protected:
    [[nodiscard]] QString valueKey() const override { return QStringLiteral("ph"); }
};

} // namespace kv::older
