#include "models/tasklistvalues.h"

#include "models/kvdto.h"

namespace kv::older {

// ---------------------------------------------------------------- values

TaskListValueDTO::TaskListValueDTO(QString valueType) : valueType(std::move(valueType))
{
}
TaskListValueDTO::~TaskListValueDTO() = default;

void TaskListValueDTO::initWithDictionary(const JSONObject &dictionary)
{
    const JSONValue *id = dictionary.find(QStringLiteral("id"));
    valueID = (id && (id->isNumber() || id->isString())) ? id->toInteger() : 0;
    readFields(dictionary);
}

std::optional<double> TaskListValueDTO::decodeNumber(const JSONValue *value)
{
    if (value && value->isNumber())
        return value->toDouble();
    return std::nullopt;
}

std::optional<QString> TaskListValueDTO::decodeString(const JSONValue *value)
{
    return KVDTO::processString(value);
}

JSONValue TaskListValueDTO::encodeNumber(const std::optional<double> &value)
{
    if (!value)
        return {};
    // Whole numbers go out as integers, as the server wrote them.
    const double v = *value;
    if (v == double(std::int64_t(v)) && v > -9.0e15 && v < 9.0e15)
        return std::int64_t(v);
    return v;
}

JSONValue TaskListValueDTO::encodeString(const std::optional<QString> &value)
{
    return value ? JSONValue(*value) : JSONValue();
}

JSONObject TaskListValueDTO::JSONDictionary() const
{
    JSONObject fields;
    fields.insert(QStringLiteral("changeDate"), std::uint64_t(Instant::now().toUDate()));
    fields.insert(QStringLiteral("id"), valueID);
    writeFields(fields);
    JSONObject wrapped;
    wrapped.insert(valueType, fields);
    return wrapped;
}

void TaskListValueDTO::readFields(const JSONObject &)
{
}
void TaskListValueDTO::writeFields(JSONObject &) const
{
}

TaskListNumberValueDTO::TaskListNumberValueDTO(QString valueType) : TaskListValueDTO(std::move(valueType))
{
}

void TaskListNumberValueDTO::readFields(const JSONObject &d)
{
    number = decodeNumber(d.find(QStringLiteral("number")));
}

void TaskListNumberValueDTO::writeFields(JSONObject &d) const
{
    d.insert(QStringLiteral("number"), encodeNumber(number));
}

TaskListPhValueDTO::TaskListPhValueDTO() : TaskListNumberValueDTO(QStringLiteral("phValue"))
{
}

TaskListTimeValueDTO::TaskListTimeValueDTO() : TaskListValueDTO(QStringLiteral("timeValue"))
{
}

void TaskListTimeValueDTO::readFields(const JSONObject &d)
{
    hour = decodeNumber(d.find(QStringLiteral("hour")));
    minute = decodeNumber(d.find(QStringLiteral("minute")));
}

void TaskListTimeValueDTO::writeFields(JSONObject &d) const
{
    d.insert(QStringLiteral("hour"), encodeNumber(hour));
    d.insert(QStringLiteral("minute"), encodeNumber(minute));
}

TaskListDateValueDTO::TaskListDateValueDTO() : TaskListValueDTO(QStringLiteral("dateValue"))
{
}

void TaskListDateValueDTO::readFields(const JSONObject &d)
{
    year = decodeNumber(d.find(QStringLiteral("year")));
    month = decodeNumber(d.find(QStringLiteral("month")));
    day = decodeNumber(d.find(QStringLiteral("day")));
}

void TaskListDateValueDTO::writeFields(JSONObject &d) const
{
    d.insert(QStringLiteral("year"), encodeNumber(year));
    d.insert(QStringLiteral("month"), encodeNumber(month));
    d.insert(QStringLiteral("day"), encodeNumber(day));
}

TaskListBooleanValueDTO::TaskListBooleanValueDTO() : TaskListValueDTO(QStringLiteral("booleanValue"))
{
}

void TaskListBooleanValueDTO::readFields(const JSONObject &d)
{
    const JSONValue *v = d.find(QStringLiteral("value"));
    if (v && (v->isBool() || v->isNumber()))
        value = v->toBool();
    else
        value.reset();
}

void TaskListBooleanValueDTO::writeFields(JSONObject &d) const
{
    d.insert(QStringLiteral("value"), value ? JSONValue(*value) : JSONValue());
}

TaskListTextValueDTO::TaskListTextValueDTO() : TaskListValueDTO(QStringLiteral("textValue"))
{
}

void TaskListTextValueDTO::readFields(const JSONObject &d)
{
    text = decodeString(d.find(QStringLiteral("text")));
}

void TaskListTextValueDTO::writeFields(JSONObject &d) const
{
    d.insert(QStringLiteral("text"), encodeString(text));
}

// ---------------------------------------------------------------- controls

TaskListControlDTO::TaskListControlDTO(unsigned controlType, QString controlTypeName)
    : controlType(controlType), controlTypeName(std::move(controlTypeName))
{
}

TaskListControlDTO::~TaskListControlDTO() = default;

void TaskListControlDTO::initWithDictionary(const JSONObject &dictionary)
{
    originalJSON = dictionary;
    const JSONValue *column = dictionary.find(QStringLiteral("columnNumber"));
    if (!column)
        columnNumber = 0;
    else if (column->isNull())
        columnNumber = -1;
    else
        columnNumber = column->toInteger();
    optional = KVDTO::processBool(dictionary.find(QStringLiteral("optional")), true);
    dirty = false;
}

TaskListBaseRangeControlDTO::TaskListBaseRangeControlDTO(
    unsigned controlType, QString controlTypeName, std::unique_ptr<TaskListNumberValueDTO> value)
    : TaskListControlDTO(controlType, std::move(controlTypeName)), m_value(std::move(value))
{
}

TaskListBaseRangeControlDTO::TaskListBaseRangeControlDTO(const TaskListBaseRangeControlDTO &other)
    : TaskListControlDTO(other)
    , min(other.min)
    , max(other.max)
    , qualityMin(other.qualityMin)
    , qualityMax(other.qualityMax)
    , triggerFollowUp(other.triggerFollowUp)
    , isOutOfRange(other.isOutOfRange)
    , shouldTrigerFollowUp(other.shouldTrigerFollowUp)
    , m_value(std::make_unique<TaskListNumberValueDTO>(*other.m_value))
{
}

TaskListBaseRangeControlDTO &TaskListBaseRangeControlDTO::operator=(const TaskListBaseRangeControlDTO &other)
{
    if (this != &other) {
        TaskListControlDTO::operator=(other);
        min = other.min;
        max = other.max;
        qualityMin = other.qualityMin;
        qualityMax = other.qualityMax;
        triggerFollowUp = other.triggerFollowUp;
        isOutOfRange = other.isOutOfRange;
        shouldTrigerFollowUp = other.shouldTrigerFollowUp;
        m_value = std::make_unique<TaskListNumberValueDTO>(*other.m_value);
    }
    return *this;
}

void TaskListBaseRangeControlDTO::initWithDictionary(const JSONObject &dictionary)
{
    TaskListControlDTO::initWithDictionary(dictionary);
    min = TaskListValueDTO::decodeNumber(dictionary.find(QStringLiteral("min")));
    max = TaskListValueDTO::decodeNumber(dictionary.find(QStringLiteral("max")));
    qualityMin = TaskListValueDTO::decodeNumber(dictionary.find(QStringLiteral("qualityMin")));
    qualityMax = TaskListValueDTO::decodeNumber(dictionary.find(QStringLiteral("qualityMax")));
    triggerFollowUp = KVDTO::processBool(dictionary.find(QStringLiteral("triggerFollowUp")), false);
    const JSONValue *holder = dictionary.find(valueKey());
    const JSONValue *valueObject = holder ? holder->member(m_value->valueType) : nullptr;
    m_value->initWithDictionary(valueObject ? valueObject->toObject() : JSONObject());
    isOutOfRange = false;
    shouldTrigerFollowUp = false;
}

JSONObject TaskListBaseRangeControlDTO::JSONDictionary() const
{
    return m_value->JSONDictionary();
}

QString TaskListBaseRangeControlDTO::offlineOperationIdSuffix() const
{
    return QString::number(m_value->valueID);
}

bool TaskListBaseRangeControlDTO::isValueOutOfRange(std::optional<double> value)
{
    isOutOfRange = value && ((min && *value < *min) || (max && *value > *max));
    return isOutOfRange;
}

bool TaskListBaseRangeControlDTO::isValueOutOfQualityRange(std::optional<double> value) const
{
    return value && ((qualityMin && *value < *qualityMin) || (qualityMax && *value > *qualityMax));
}

void TaskListBaseRangeControlDTO::trigrerFollowUpIfNeeded(
    std::optional<double> newValue, std::optional<double> oldValue)
{
    dirty = true;
    const bool outOfRange = isValueOutOfRange(newValue);
    shouldTrigerFollowUp
        = newValue.has_value() && triggerFollowUp && (outOfRange || isValueOutOfQualityRange(newValue));
    if (oldValue && newValue && *oldValue == *newValue) {
        dirty = false;
        shouldTrigerFollowUp = false;
    }
}

void TaskListBaseRangeControlDTO::setNumberValue(std::optional<double> value)
{
    const std::optional<double> old = m_value->number;
    m_value->number = value;
    trigrerFollowUpIfNeeded(value, old);
}

TaskListPhControlDTO::TaskListPhControlDTO()
    : TaskListBaseRangeControlDTO(13, QStringLiteral("ph"), std::make_unique<TaskListPhValueDTO>())
{
}

} // namespace kv::older
