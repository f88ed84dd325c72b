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
    [[nodiscard]] virtual std::unique_ptr<TaskListValueDTO> clone() const;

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
    [[nodiscard]] std::unique_ptr<TaskListValueDTO> clone() const override;
    std::optional<double> number;

protected:
    void readFields(const JSONObject &dictionary) override;
    void writeFields(JSONObject &dictionary) const override;
};

class TaskListPhValueDTO : public TaskListNumberValueDTO {
public:
    TaskListPhValueDTO();
    [[nodiscard]] std::unique_ptr<TaskListValueDTO> clone() const override;
};

/** "temperatureValue" with "number" and "sensed" (how the reading was taken, "BLUETOOTH" from a probe). */
class TaskListTemperatureValueDTO : public TaskListNumberValueDTO {
public:
    TaskListTemperatureValueDTO();
    [[nodiscard]] std::unique_ptr<TaskListValueDTO> clone() const override;
    std::optional<QString> sensed;

protected:
    void readFields(const JSONObject &dictionary) override;
    void writeFields(JSONObject &dictionary) const override;
};

/** "timeValue" with "hour" and "minute". */
class TaskListTimeValueDTO : public TaskListValueDTO {
public:
    TaskListTimeValueDTO();
    [[nodiscard]] bool isComplete() const override { return hour.has_value() && minute.has_value(); }
    [[nodiscard]] std::unique_ptr<TaskListValueDTO> clone() const override;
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
    [[nodiscard]] std::unique_ptr<TaskListValueDTO> clone() const override;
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
    [[nodiscard]] std::unique_ptr<TaskListValueDTO> clone() const override;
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
    [[nodiscard]] std::unique_ptr<TaskListValueDTO> clone() const override;
    std::optional<QString> text;

protected:
    void readFields(const JSONObject &dictionary) override;
    void writeFields(JSONObject &dictionary) const override;
};

} // namespace kv::older
