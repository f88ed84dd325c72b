#pragma once

#include <QByteArray>
#include <QString>
#include <QStringConverter>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv {

namespace older {
class TaskListControlDTO;
}

// The values of task rows edited on the device, as JSON: per row its id, completion time and one entry
// per changed control. Values of one kind are the same value when their ids are; equality and hashing
// both look at the id alone, so a set keeps one entry per value whatever its change date.

struct BooleanValue {
    std::optional<std::uint64_t> changeDate;
    std::int64_t id = 0;
    bool value = false;
};

struct DateValue {
    std::optional<std::uint64_t> changeDate;
    std::optional<std::int64_t> day;
    std::int64_t id = 0;
    std::optional<std::int64_t> month;
    std::optional<std::int64_t> year;
};

/** A number, temperature or pH value. */
struct Value {
    std::optional<std::uint64_t> changeDate;
    std::int64_t id = 0;
    std::optional<float> number;
    std::optional<QString> sensed;
};

struct TextValue {
    std::optional<std::uint64_t> changeDate;
    std::int64_t id = 0;
    std::optional<QString> text;
};

struct TimeValue {
    std::optional<std::uint64_t> changeDate;
    std::optional<std::int64_t> hour;
    std::int64_t id = 0;
    std::optional<std::int64_t> minute;
};

/** One changed control: at most one kind is normally present. */
struct ControlValue {
    std::optional<BooleanValue> booleanValue;
    std::optional<DateValue> dateValue;
    std::optional<Value> numberValue;
    std::optional<Value> temperatureValue;
    std::optional<TextValue> textValue;
    std::optional<TimeValue> timeValue;
    std::optional<Value> phValue;

    /** At the first kind either side has: equal when both have it with the same id. No kinds: equal. */
    bool operator==(const ControlValue &other) const;
    [[nodiscard]] std::size_t hash() const;

    [[nodiscard]] static std::optional<ControlValue> from(const QByteArray &data);
    /** The value a task-list control writes; none when its dictionary is not a control value. */
    [[nodiscard]] static std::optional<ControlValue> of(const older::TaskListControlDTO &control);
};

/** A task-list control's JSON dictionary as pretty-printed JSON; none when it cannot be written. */
[[nodiscard]] std::optional<QByteArray> valueData(const older::TaskListControlDTO &control);

struct TaskRowOfflineValuesDTO {
    std::int64_t id = 0;
    std::optional<std::uint64_t> completionDate;
    std::vector<ControlValue> controlValues;

    /** Rows are the same row when their ids are. */
    bool operator==(const TaskRowOfflineValuesDTO &other) const { return id == other.id; }
    [[nodiscard]] std::size_t hash() const;

    /** The first row of a JSON array of rows; none for absent data, bad JSON or an empty array. */
    [[nodiscard]] static std::optional<TaskRowOfflineValuesDTO> from(const std::optional<QByteArray> &data);
    [[nodiscard]] static std::optional<std::vector<TaskRowOfflineValuesDTO>> arrayFrom(
        const std::optional<QByteArray> &data);
    /** As from(data), the JSON given as text in `encoding`; none when the text cannot be so encoded. */
    [[nodiscard]] static std::optional<TaskRowOfflineValuesDTO> from(
        const QString &json, QStringConverter::Encoding encoding);
    [[nodiscard]] static std::optional<std::vector<TaskRowOfflineValuesDTO>> arrayFrom(
        const QString &json, QStringConverter::Encoding encoding);
    /** Reads the whole file at a local path or file URL; none when it cannot be read or decoded. */
    [[nodiscard]] static std::optional<std::vector<TaskRowOfflineValuesDTO>> arrayFromUrl(const QString &url);

    /** One JSON object; absent members are left out. */
    [[nodiscard]] QByteArray jsonData() const;
    [[nodiscard]] static QByteArray jsonData(const std::vector<TaskRowOfflineValuesDTO> &rows);
    /** jsonData as UTF-8 text. */
    [[nodiscard]] QString jsonString() const;
    [[nodiscard]] static QString jsonString(const std::vector<TaskRowOfflineValuesDTO> &rows);

    /** Appends the other row's values, each distinct value once, after this row's own, which stay as they are. */
    void merge(const TaskRowOfflineValuesDTO &offlineRow);
};

} // namespace kv
