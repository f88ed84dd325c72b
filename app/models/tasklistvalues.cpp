/*
 * Reads and writes the typed values that task-list controls hold. The base class fixes the frame:
 * initWithDictionary reads the id and calls the virtual readFields, while JSONDictionary writes
 * the change time and id, calls writeFields and wraps the result under valueType. The subclasses
 * supply just their own fields, mostly through the shared decode and encode helpers, which map a
 * missing value to none on the way in and to JSON null on the way out. Reading takes the inner
 * object without its wrapper, whereas writing produces the wrapper as well.
 */
#include "models/tasklistvalues.h"

#include "models/kvdto.h"

namespace kv::older {

// ---------------------------------------------------------------- values

TaskListValueDTO::TaskListValueDTO(QString valueType) : valueType(std::move(valueType))
{
}
TaskListValueDTO::~TaskListValueDTO() = default;

// Takes the object found under the valueType key, not the wrapper around it; the caller unwraps
// first, as the time control does for its bounds.
void TaskListValueDTO::initWithDictionary(const JSONObject &dictionary)
{
    const JSONValue *id = dictionary.find(QStringLiteral("id"));
    // An id may come as a number or as a string; another kind, or no id, gives 0.
    valueID = (id && (id->isNumber() || id->isString())) ? id->toInteger() : 0;
    readFields(dictionary);
}

// Strict about the kind: the string "5" gives none and is not converted to 5.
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

// 7.0 goes out as 7 and 7.5 as 7.5.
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

// The change date is the moment of this call, not of the edit, so two calls on an unchanged value
// can give different objects.
JSONObject TaskListValueDTO::JSONDictionary() const
{
    JSONObject fields;
    fields.insert(QStringLiteral("changeDate"), std::uint64_t(Instant::now().toUDate()));
    fields.insert(QStringLiteral("id"), valueID);
    writeFields(fields);
    JSONObject wrapped;
    // valueType is the outer key, so a value built with another type name is written under that
    // name with the same fields.
    wrapped.insert(valueType, fields);
    return wrapped;
}

// Copies just the base part. A subclass without its own override would lose its fields in the
// copy, which is why each one below has one.
std::unique_ptr<TaskListValueDTO> TaskListValueDTO::clone() const
{
    return std::make_unique<TaskListValueDTO>(*this);
}

// Empty defaults, so a plain base value carries nothing but its id.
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

TaskListTemperatureValueDTO::TaskListTemperatureValueDTO() : TaskListNumberValueDTO(QStringLiteral("temperatureValue"))
{
}

// The parent call is what reads "number"; an override that leaves it out would keep the old
// reading. writeFields follows the same pattern.
void TaskListTemperatureValueDTO::readFields(const JSONObject &d)
{
    TaskListNumberValueDTO::readFields(d);
    sensed = decodeString(d.find(QStringLiteral("sensed")));
}

void TaskListTemperatureValueDTO::writeFields(JSONObject &d) const
{
    TaskListNumberValueDTO::writeFields(d);
    d.insert(QStringLiteral("sensed"), encodeString(sensed));
}

std::unique_ptr<TaskListValueDTO> TaskListNumberValueDTO::clone() const
{
    return std::make_unique<TaskListNumberValueDTO>(*this);
}

// Needed although the class adds no fields: the inherited version would return a
// TaskListNumberValueDTO, still labelled "phValue" but no longer of this type.
std::unique_ptr<TaskListValueDTO> TaskListPhValueDTO::clone() const
{
    return std::make_unique<TaskListPhValueDTO>(*this);
}

// The inherited version would drop sensed from the copy.
std::unique_ptr<TaskListValueDTO> TaskListTemperatureValueDTO::clone() const
{
    return std::make_unique<TaskListTemperatureValueDTO>(*this);
}

std::unique_ptr<TaskListValueDTO> TaskListTimeValueDTO::clone() const
{
    return std::make_unique<TaskListTimeValueDTO>(*this);
}

std::unique_ptr<TaskListValueDTO> TaskListDateValueDTO::clone() const
{
    return std::make_unique<TaskListDateValueDTO>(*this);
}

std::unique_ptr<TaskListValueDTO> TaskListBooleanValueDTO::clone() const
{
    return std::make_unique<TaskListBooleanValueDTO>(*this);
}

std::unique_ptr<TaskListValueDTO> TaskListTextValueDTO::clone() const
{
    return std::make_unique<TaskListTextValueDTO>(*this);
}

TaskListTimeValueDTO::TaskListTimeValueDTO() : TaskListValueDTO(QStringLiteral("timeValue"))
{
}

// Each part is read on its own and without a range check: a time may have an hour and no minute,
// in which case isComplete is false, and an hour of 25 is kept as it is.
void TaskListTimeValueDTO::readFields(const JSONObject &d)
{
    hour = decodeNumber(d.find(QStringLiteral("hour")));
    minute = decodeNumber(d.find(QStringLiteral("minute")));
}

// A missing part is written as null and its key stays present, so a half-entered time still goes
// out with both keys.
void TaskListTimeValueDTO::writeFields(JSONObject &d) const
{
    d.insert(QStringLiteral("hour"), encodeNumber(hour));
    d.insert(QStringLiteral("minute"), encodeNumber(minute));
}

TaskListDateValueDTO::TaskListDateValueDTO() : TaskListValueDTO(QStringLiteral("dateValue"))
{
}

// The three parts are independent numbers; whether they form a real calendar date is not checked.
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
    // A number is accepted as well as a boolean. Other kinds, strings included, clear the value,
    // so a reused object does not keep an earlier answer.
    if (v && (v->isBool() || v->isNumber()))
        value = v->toBool();
    else
        value.reset();
}

void TaskListBooleanValueDTO::writeFields(JSONObject &d) const
{
    // Three states are written: true, false and null for a box that was never answered. False and
    // null both count as incomplete.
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
    // Empty text goes out as an empty string and missing text as null, though isComplete is false
    // for both.
    d.insert(QStringLiteral("text"), encodeString(text));
}

} // namespace kv::older
