#pragma once

#include "models/tasklistcontrol.h"

#include <optional>

namespace kv::older {

/**
 * Base of the controls with a safety range and a quality range (temperature and pH): "min", "max",
 * "qualityMin", "qualityMax" (numbers or absent) and "triggerFollowUp" (false when absent).
 */
class TaskListBaseRangeControlDTO : public TaskListValueControlDTO {
public:
    TaskListBaseRangeControlDTO(TaskListControlType controlType, QString controlTypeName, QString valueHolderKey,
        std::unique_ptr<TaskListNumberValueDTO> value);

    void initWithDictionary(const JSONObject &dictionary) override;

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

    [[nodiscard]] std::optional<double> numberValue() const { return valueAs<TaskListNumberValueDTO>().number; }
    /** Sets the value and runs trigrerFollowUpIfNeeded with the old one. */
    void setNumberValue(std::optional<double> value);

    std::optional<double> min;
    std::optional<double> max;
    std::optional<double> qualityMin;
    std::optional<double> qualityMax;
    bool triggerFollowUp = false;
    bool isOutOfRange = false;
    bool shouldTrigerFollowUp = false;
};

/** The pH control: its value under "ph" as a "phValue". */
class TaskListPhControlDTO : public TaskListBaseRangeControlDTO {
public:
    TaskListPhControlDTO();
};

/** The temperature control: "scale" and its value under "temperature" as a "temperatureValue". */
class TaskListTemperatureControlDTO : public TaskListBaseRangeControlDTO {
public:
    TaskListTemperatureControlDTO();

    void initWithDictionary(const JSONObject &dictionary) override;

    /** How the reading was taken ("BLUETOOTH" from a probe); kept with the value. */
    [[nodiscard]] std::optional<QString> sensed() const { return valueAs<TaskListTemperatureValueDTO>().sensed; }
    void setSensed(std::optional<QString> sensed);

    /** The unit letter. */
    std::optional<QString> scale;
};

/** The number control: "min", "max" and "triggerFollowUp", its value under "value" as a "numberValue". */
class TaskListNumberControlDTO : public TaskListValueControlDTO {
public:
    TaskListNumberControlDTO();

    void initWithDictionary(const JSONObject &dictionary) override;

    [[nodiscard]] std::optional<double> numberValue() const { return valueAs<TaskListNumberValueDTO>().number; }
    /** Stores the value (dirty), runs the range test, and calls for a follow-up on a value out of range. */
    void setNumberValue(std::optional<double> value);
    /** Below `min` or above `max` (a bound itself is in range); kept as `isOutOfRange`. */
    bool isValueOutOfRange(std::optional<double> value);

    std::optional<double> min;
    std::optional<double> max;
    bool triggerFollowUp = false;
    bool isOutOfRange = false;
    bool shouldTrigerFollowUp = false;
};

/**
 * The time control: bounds under "min" and "max" and its value under "value", each a "timeValue".
 * It never reads "triggerFollowUp": a time out of range always calls for a follow-up.
 */
class TaskListTimeControlDTO : public TaskListValueControlDTO {
public:
    TaskListTimeControlDTO();

    void initWithDictionary(const JSONObject &dictionary) override;

    [[nodiscard]] std::optional<double> hourValue() const { return valueAs<TaskListTimeValueDTO>().hour; }
    [[nodiscard]] std::optional<double> minuteValue() const { return valueAs<TaskListTimeValueDTO>().minute; }
    /**
     * Store one field (dirty), then decide the follow-up: none without a whole time or when the time was
     * out of range before and after; called for when the new time is out of range; otherwise unchanged.
     */
    void setHourValue(std::optional<double> hour);
    void setMinuteValue(std::optional<double> minute);
    /**
     * Stores a whole time at once and decides the follow-up between the time before and the time after:
     * none without a time, when it was out of range already or when it is inside the range; called for
     * when it leaves the range. A screen that picks a whole time uses this: set field by field, the
     * half-changed time in between (05:00 on the way from 06:00 to 05:55) would count as the time before.
     */
    void setTimeValue(std::optional<double> hour, std::optional<double> minute);

    /** A number that orders times of day (minutes since midnight); none unless both parts are there. */
    [[nodiscard]] static std::optional<double> comparableTime(std::optional<double> hour, std::optional<double> minute);
    /** Before the lower or after the upper bound; a bound counts only with both its parts. Kept as `isOutOfRange`. */
    bool isValueOutOfRange(std::optional<double> comparable);

    TaskListTimeValueDTO minValue;
    TaskListTimeValueDTO maxValue;
    /** Always false for times. */
    bool triggerFollowUp = false;
    bool isOutOfRange = false;
    bool shouldTrigerFollowUp = false;

private:
    void updateFollowUp(std::optional<double> oldComparable);
};

} // namespace kv::older
