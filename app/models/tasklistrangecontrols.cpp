/*
 * Reads the range-checked task-list controls (pH, temperature, number, time) from JSON and
 * decides, on each newly set value, whether the control is dirty, out of range and due a
 * follow-up. Loading fills the bounds and clears the flags; the setters then store into the held
 * value object, run the range test and update shouldTrigerFollowUp. isValueOutOfRange is not a
 * pure query: it records its answer in isOutOfRange, so the last call made decides what that field
 * says. The three families differ in how they use the previous value: the base range control
 * compares for equality, the number control ignores it, and the time control asks whether it was
 * already out of range.
 */
#include "models/tasklistrangecontrols.h"

#include "models/kvdto.h"

namespace kv::older {

// ---------------------------------------------------------------- safety and quality ranges

TaskListBaseRangeControlDTO::TaskListBaseRangeControlDTO(TaskListControlType controlType, QString controlTypeName,
    QString valueHolderKey, std::unique_ptr<TaskListNumberValueDTO> value)
    : TaskListValueControlDTO(controlType, std::move(controlTypeName), std::move(valueHolderKey), std::move(value))
{
}

// A value that arrives with the dictionary is not tested here: both flags start false, and a
// received reading outside the bounds shows as out of range once isValueOutOfRange has been run on
// it.
void TaskListBaseRangeControlDTO::initWithDictionary(const JSONObject &dictionary)
{
    TaskListValueControlDTO::initWithDictionary(dictionary);
    // A bound that is absent or not a number becomes none, which leaves that side open.
    min = TaskListValueDTO::decodeNumber(dictionary.find(QStringLiteral("min")));
    max = TaskListValueDTO::decodeNumber(dictionary.find(QStringLiteral("max")));
    qualityMin = TaskListValueDTO::decodeNumber(dictionary.find(QStringLiteral("qualityMin")));
    qualityMax = TaskListValueDTO::decodeNumber(dictionary.find(QStringLiteral("qualityMax")));
    triggerFollowUp = KVDTO::processBool(dictionary.find(QStringLiteral("triggerFollowUp")), false);
    isOutOfRange = false;
    shouldTrigerFollowUp = false;
}

// With min 1 and max 5, a value of 5 passes and 5.1 is out. With no value the result is false, so
// clearing a reading also clears isOutOfRange.
bool TaskListBaseRangeControlDTO::isValueOutOfRange(std::optional<double> value)
{
    isOutOfRange = value && ((min && *value < *min) || (max && *value > *max));
    return isOutOfRange;
}

// Const, unlike the safety test: the result is not recorded, so a reading outside just the quality
// range leaves isOutOfRange false.
bool TaskListBaseRangeControlDTO::isValueOutOfQualityRange(std::optional<double> value) const
{
    return value && ((qualityMin && *value < *qualityMin) || (qualityMax && *value > *qualityMax));
}

// With min 1, qualityMin 2 and triggerFollowUp set, a change from 3 to 1.5 leaves isOutOfRange
// false but makes a follow-up due, because 1.5 misses the quality range.
void TaskListBaseRangeControlDTO::trigrerFollowUpIfNeeded(
    std::optional<double> newValue, std::optional<double> oldValue)
{
    dirty = true;
    // Kept in its own variable so that the test runs, and isOutOfRange is refreshed, even when the
    // condition below stops early on a missing value or a control without follow-ups.
    const bool outOfRange = isValueOutOfRange(newValue);
    shouldTrigerFollowUp
        = newValue.has_value() && triggerFollowUp && (outOfRange || isValueOutOfQualityRange(newValue));
    // Both values must be present to count as equal; going from none to none stays dirty.
    // isOutOfRange keeps the result of the test above in either case.
    if (oldValue && newValue && *oldValue == *newValue) {
        dirty = false;
        shouldTrigerFollowUp = false;
    }
}

void TaskListBaseRangeControlDTO::setNumberValue(std::optional<double> value)
{
    auto &held = valueAs<TaskListNumberValueDTO>();
    // The old number has to be copied out first, since held refers to the stored object and the
    // next line overwrites it.
    const std::optional<double> old = held.number;
    held.number = value;
    trigrerFollowUpIfNeeded(value, old);
}

TaskListPhControlDTO::TaskListPhControlDTO()
    : TaskListBaseRangeControlDTO(
        TaskListControlType::ph, QStringLiteral("ph"), QStringLiteral("ph"), std::make_unique<TaskListPhValueDTO>())
{
}

TaskListTemperatureControlDTO::TaskListTemperatureControlDTO()
    : TaskListBaseRangeControlDTO(TaskListControlType::temperature, QStringLiteral("temperature"),
        QStringLiteral("temperature"), std::make_unique<TaskListTemperatureValueDTO>())
{
}

void TaskListTemperatureControlDTO::initWithDictionary(const JSONObject &dictionary)
{
    TaskListBaseRangeControlDTO::initWithDictionary(dictionary);
    scale = KVDTO::processString(dictionary.find(QStringLiteral("scale")));
}

// Marks the control dirty without comparing with the earlier text. When a reading sets both parts,
// call this after setNumberValue: an unchanged number there sets dirty back to false, and the new
// sensed text would then not count as a change.
void TaskListTemperatureControlDTO::setSensed(std::optional<QString> sensed)
{
    valueAs<TaskListTemperatureValueDTO>().sensed = std::move(sensed);
    dirty = true;
}

// ---------------------------------------------------------------- numbers

TaskListNumberControlDTO::TaskListNumberControlDTO()
    : TaskListValueControlDTO(TaskListControlType::number, QStringLiteral("number"), QStringLiteral("value"),
        std::make_unique<TaskListNumberValueDTO>())
{
}

void TaskListNumberControlDTO::initWithDictionary(const JSONObject &dictionary)
{
    TaskListValueControlDTO::initWithDictionary(dictionary);
    min = TaskListValueDTO::decodeNumber(dictionary.find(QStringLiteral("min")));
    max = TaskListValueDTO::decodeNumber(dictionary.find(QStringLiteral("max")));
    triggerFollowUp = KVDTO::processBool(dictionary.find(QStringLiteral("triggerFollowUp")), false);
    isOutOfRange = false;
    shouldTrigerFollowUp = false;
}

bool TaskListNumberControlDTO::isValueOutOfRange(std::optional<double> value)
{
    isOutOfRange = value && ((min && *value < *min) || (max && *value > *max));
    return isOutOfRange;
}

// No old value is looked at, so entering the same number again still marks the control dirty and,
// if it is out of range, calls for a follow-up again.
void TaskListNumberControlDTO::setNumberValue(std::optional<double> value)
{
    valueAs<TaskListNumberValueDTO>().number = value;
    dirty = true;
    const bool outOfRange = isValueOutOfRange(value);
    shouldTrigerFollowUp = value.has_value() && triggerFollowUp && outOfRange;
}

// ---------------------------------------------------------------- times

TaskListTimeControlDTO::TaskListTimeControlDTO()
    : TaskListValueControlDTO(TaskListControlType::time, QStringLiteral("time"), QStringLiteral("value"),
        std::make_unique<TaskListTimeValueDTO>())
{
}

void TaskListTimeControlDTO::initWithDictionary(const JSONObject &dictionary)
{
    TaskListValueControlDTO::initWithDictionary(dictionary);
    // A bound sits one level deeper than in the number controls: the key leads to a holder whose
    // "timeValue" member has the hour and minute. When either level is missing, an empty object is
    // read instead, which clears any bound left from an earlier load.
    const auto bound = [&](const char16_t *key, TaskListTimeValueDTO &into) {
        const JSONValue *holder = dictionary.find(QString::fromUtf16(key));
        const JSONValue *object = holder ? holder->member(into.valueType) : nullptr;
        into.initWithDictionary(object ? object->toObject() : JSONObject());
    };
    bound(u"min", minValue);
    bound(u"max", maxValue);
    isOutOfRange = false;
    shouldTrigerFollowUp = false;
}

// 06:30 becomes 6 * 60 + 30 = 390, so times within one day compare as plain numbers. An hour
// without a minute gives none rather than a full hour.
std::optional<double> TaskListTimeControlDTO::comparableTime(std::optional<double> hour, std::optional<double> minute)
{
    if (!hour || !minute)
        return std::nullopt;
    return *hour * 60 + *minute;
}

// The bounds are converted on each call, so changes to minValue or maxValue take effect at the
// next test. A range whose lower bound is later than its upper one is not treated as running over
// midnight.
bool TaskListTimeControlDTO::isValueOutOfRange(std::optional<double> comparable)
{
    const auto lower = comparableTime(minValue.hour, minValue.minute);
    const auto upper = comparableTime(maxValue.hour, maxValue.minute);
    isOutOfRange = comparable && ((lower && *comparable < *lower) || (upper && *comparable > *upper));
    return isOutOfRange;
}

// Expects the new fields to be stored already and the time before them as the argument. A move
// between two times inside the range leaves shouldTrigerFollowUp as it was.
void TaskListTimeControlDTO::updateFollowUp(std::optional<double> oldComparable)
{
    dirty = true;
    const std::optional<double> newComparable = comparableTime(hourValue(), minuteValue());
    // The old time must be tested first: each test overwrites isOutOfRange, and the field has to
    // end up describing the new time.
    const bool oldOut = isValueOutOfRange(oldComparable);
    const bool newOut = isValueOutOfRange(newComparable);
    if (!newComparable || (oldOut && newOut))
        shouldTrigerFollowUp = false;
    else if (newOut)
        shouldTrigerFollowUp = true;
}

void TaskListTimeControlDTO::setHourValue(std::optional<double> hour)
{
    // Taken before the store below, because afterwards the previous time can no longer be worked
    // out.
    const std::optional<double> old = comparableTime(hourValue(), minuteValue());
    valueAs<TaskListTimeValueDTO>().hour = hour;
    updateFollowUp(old);
}

void TaskListTimeControlDTO::setMinuteValue(std::optional<double> minute)
{
    const std::optional<double> old = comparableTime(hourValue(), minuteValue());
    valueAs<TaskListTimeValueDTO>().minute = minute;
    updateFollowUp(old);
}

// With a lower bound of 06:00, going from 06:00 (360) to 05:55 (355) is one step from inside to
// outside, so a follow-up is due. Through setHourValue and then setMinuteValue, the second step
// would start from 05:00 (300), already outside, and cancel it.
void TaskListTimeControlDTO::setTimeValue(std::optional<double> hour, std::optional<double> minute)
{
    const std::optional<double> old = comparableTime(hourValue(), minuteValue());
    auto &held = valueAs<TaskListTimeValueDTO>();
    held.hour = hour;
    held.minute = minute;
    updateFollowUp(old);
    // Kept while a time is set field by field (its first half may have left the range); a whole time
    // inside the range calls for nothing.
    if (!isOutOfRange)
        shouldTrigerFollowUp = false;
}

} // namespace kv::older
