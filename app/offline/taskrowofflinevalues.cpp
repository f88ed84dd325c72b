/*
 * Reads and writes the control values of task rows as JSON, and compares and merges them. Reading
 * goes from the parsed root through readRow() and readControlValue() to one reader per kind of
 * value; a missing or wrongly typed member throws, and the public functions turn that into an
 * empty optional, so a caller gets a complete result or none. Writing mirrors this path and leaves
 * out members that are not set. Equality and hash of a control value rest on its first present
 * kind and that kind's id, which is what merge() uses to drop repeats.
 */
#include "offline/taskrowofflinevalues.h"

#include "dto/coding/json.h"
#include "models/jsonvalue.h"
#include "models/tasklistcontrol.h"
#include "offline/prettyjson.h"

#include <QFile>
#include <QStringEncoder>
#include <QUrl>

#include <functional>
#include <unordered_set>

namespace kv {

namespace {

using older::JSONObject;
using older::JSONValue;

// Thrown inside the readers below when a member is missing or of the wrong kind.
struct OfflineValueMismatch {};

// A JSON null counts as missing, so {"day": null} reads like {}. With required set the result is
// non-null and callers may dereference it at once. The pointer refers to a member of the object,
// so the object has to outlive it.
const JSONValue *offlineMember(const JSONObject &object, const char *key, bool required)
{
    const JSONValue *value = object.find(QString::fromLatin1(key));
    if (value && value->isNull())
        value = nullptr;
    if (!value && required)
        throw OfflineValueMismatch{};
    return value;
}

// Goes by how the number is held, not by its value: a number held in another numeric type is
// refused even when it has no fraction.
bool isWhole(const JSONValue &value)
{
    return value.type() == JSONValue::Type::integer || value.type() == JSONValue::Type::unsignedInteger;
}

std::int64_t readInt(const JSONObject &object, const char *key)
{
    const JSONValue *value = offlineMember(object, key, true);
    // An unsigned value beyond the signed range is refused here, because converting it would turn
    // it into a different number.
    if (!isWhole(*value) || (value->type() == JSONValue::Type::unsignedInteger && value->toUnsigned() > INT64_MAX))
        throw OfflineValueMismatch{};
    return value->toInteger();
}

std::optional<std::int64_t> readOptionalInt(const JSONObject &object, const char *key)
{
    // This first look separates absent from wrong: an absent or null member gives none, while one
    // of the wrong kind still throws in readInt().
    if (!offlineMember(object, key, false))
        return std::nullopt;
    return readInt(object, key);
}

std::optional<std::uint64_t> readChangeDate(const JSONObject &object, const char *key)
{
    const JSONValue *value = offlineMember(object, key, false);
    if (!value)
        return std::nullopt;
    // Dates are unsigned milliseconds, so a negative one is a mismatch rather than a huge number
    // after conversion. Values above the signed 64-bit range are accepted, unlike in readInt().
    if (!isWhole(*value) || (value->type() == JSONValue::Type::integer && value->toInteger() < 0))
        throw OfflineValueMismatch{};
    return value->toUnsigned();
}

// An empty string is a present value and stays distinct from an absent one.
std::optional<QString> readOptionalText(const JSONObject &object, const char *key)
{
    const JSONValue *value = offlineMember(object, key, false);
    if (!value)
        return std::nullopt;
    if (!value->isString())
        throw OfflineValueMismatch{};
    return value->toString();
}

// The reference points into the given value, so that value must stay alive while the object is
// read.
const JSONObject &readObject(const JSONValue &value)
{
    if (!value.isObject())
        throw OfflineValueMismatch{};
    return value.toObject();
}

// T is deduced from the reader passed in. An absent kind is fine, but a kind that is present and
// malformed throws and so rejects the whole document.
template <class T> std::optional<T> readKind(const JSONObject &object, const char *key, T (*reader)(const JSONObject &))
{
    const JSONValue *value = offlineMember(object, key, false);
    if (!value)
        return std::nullopt;
    return reader(readObject(*value));
}

BooleanValue readBoolean(const JSONObject &o)
{
    // The boolean itself is required: without it there is no telling an unticked box from a
    // missing answer.
    const JSONValue *value = offlineMember(o, "value", true);
    if (!value->isBool())
        throw OfflineValueMismatch{};
    return {readChangeDate(o, "changeDate"), readInt(o, "id"), value->toBool()};
}

DateValue readDate(const JSONObject &o)
{
    // Filled by position, in the order change date, day, id, month, year. Day, month and year have
    // the same type, so swapping them would still compile.
    return {readChangeDate(o, "changeDate"), readOptionalInt(o, "day"), readInt(o, "id"), readOptionalInt(o, "month"),
        readOptionalInt(o, "year")};
}

Value readValue(const JSONObject &o)
{
    std::optional<float> number;
    if (const JSONValue *value = offlineMember(o, "number", false)) {
        if (!value->isNumber())
            throw OfflineValueMismatch{};
        // Narrowing to float keeps about seven significant digits: 36.6 becomes roughly 36.5999985
        // once writeKind() widens it to double again.
        number = float(value->toDouble());
    }
    return {readChangeDate(o, "changeDate"), readInt(o, "id"), number, readOptionalText(o, "sensed")};
}

TextValue readText(const JSONObject &o)
{
    return {readChangeDate(o, "changeDate"), readInt(o, "id"), readOptionalText(o, "text")};
}

TimeValue readTime(const JSONObject &o)
{
    return {
        readChangeDate(o, "changeDate"), readOptionalInt(o, "hour"), readInt(o, "id"), readOptionalInt(o, "minute")};
}

// Kinds are read independently: none, one or several may be present, and members with other names
// are ignored. An object without any known kind reads as an empty value, not as an error.
ControlValue readControlValue(const JSONObject &o)
{
    ControlValue value;
    value.booleanValue = readKind(o, "booleanValue", readBoolean);
    value.dateValue = readKind(o, "dateValue", readDate);
    value.numberValue = readKind(o, "numberValue", readValue);
    value.temperatureValue = readKind(o, "temperatureValue", readValue);
    value.textValue = readKind(o, "textValue", readText);
    value.timeValue = readKind(o, "timeValue", readTime);
    value.phValue = readKind(o, "phValue", readValue);
    return value;
}

TaskRowOfflineValuesDTO readRow(const JSONObject &o)
{
    TaskRowOfflineValuesDTO row;
    row.id = readInt(o, "id");
    row.completionDate = readChangeDate(o, "completionDate");
    // Required, but the array may be empty; a row without the member is rejected.
    const JSONValue *values = offlineMember(o, "controlValues", true);
    if (!values->isArray())
        throw OfflineValueMismatch{};
    for (const JSONValue &value : values->toArray())
        row.controlValues.push_back(readControlValue(readObject(value)));
    return row;
}

// The overloads leave the key out when there is no value instead of writing null; offlineMember()
// treats both alike on the way back in.
void putOptional(JSONObject &o, const char *key, const std::optional<std::uint64_t> &v)
{
    if (v)
        o.insert(QString::fromLatin1(key), *v);
}
void putOptional(JSONObject &o, const char *key, const std::optional<std::int64_t> &v)
{
    if (v)
        o.insert(QString::fromLatin1(key), *v);
}
void putOptional(JSONObject &o, const char *key, const std::optional<QString> &v)
{
    if (v)
        o.insert(QString::fromLatin1(key), *v);
}

// The writeKind() overloads use the same keys as the readers above, so a key changed in one place
// must be changed in the other.
JSONObject writeKind(const BooleanValue &v)
{
    JSONObject o;
    putOptional(o, "changeDate", v.changeDate);
    o.insert(QStringLiteral("id"), v.id);
    o.insert(QStringLiteral("value"), v.value);
    return o;
}
JSONObject writeKind(const DateValue &v)
{
    JSONObject o;
    putOptional(o, "changeDate", v.changeDate);
    putOptional(o, "day", v.day);
    o.insert(QStringLiteral("id"), v.id);
    putOptional(o, "month", v.month);
    putOptional(o, "year", v.year);
    return o;
}
JSONObject writeKind(const Value &v)
{
    JSONObject o;
    putOptional(o, "changeDate", v.changeDate);
    o.insert(QStringLiteral("id"), v.id);
    if (v.number)
        o.insert(QStringLiteral("number"), double(*v.number));
    putOptional(o, "sensed", v.sensed);
    return o;
}
JSONObject writeKind(const TextValue &v)
{
    JSONObject o;
    putOptional(o, "changeDate", v.changeDate);
    o.insert(QStringLiteral("id"), v.id);
    putOptional(o, "text", v.text);
    return o;
}
JSONObject writeKind(const TimeValue &v)
{
    JSONObject o;
    putOptional(o, "changeDate", v.changeDate);
    putOptional(o, "hour", v.hour);
    o.insert(QStringLiteral("id"), v.id);
    putOptional(o, "minute", v.minute);
    return o;
}

// Overloads of writeKind() have to be declared above this template, since its lookup does not
// reach ones added further down in the unnamed namespace.
template <class T> void putKind(JSONObject &o, const char *key, const std::optional<T> &v)
{
    if (v)
        o.insert(QString::fromLatin1(key), writeKind(*v));
}

JSONObject writeControlValue(const ControlValue &v)
{
    JSONObject o;
    putKind(o, "booleanValue", v.booleanValue);
    putKind(o, "dateValue", v.dateValue);
    putKind(o, "numberValue", v.numberValue);
    putKind(o, "temperatureValue", v.temperatureValue);
    putKind(o, "textValue", v.textValue);
    putKind(o, "timeValue", v.timeValue);
    putKind(o, "phValue", v.phValue);
    return o;
}

JSONObject writeRow(const TaskRowOfflineValuesDTO &row)
{
    JSONObject o;
    o.insert(QStringLiteral("id"), row.id);
    putOptional(o, "completionDate", row.completionDate);
    older::JSONArray values;
    for (const ControlValue &value : row.controlValues)
        values.emplace_back(writeControlValue(value));
    // Written even when empty, because readRow() requires the member.
    o.insert(QStringLiteral("controlValues"), JSONValue(std::move(values)));
    return o;
}

/** The first present kind: its position in the kind order and its id; none without a kind. */
std::optional<std::pair<int, std::int64_t>> firstKind(const ControlValue &v)
{
    // The order of these checks decides which kind stands for a value that has several: a boolean
    // with id 5 and a text with id 9 give {0, 5}. Equality and hash both depend on it.
    if (v.booleanValue)
        return std::pair{0, v.booleanValue->id};
    if (v.dateValue)
        return std::pair{1, v.dateValue->id};
    if (v.numberValue)
        return std::pair{2, v.numberValue->id};
    if (v.temperatureValue)
        return std::pair{3, v.temperatureValue->id};
    if (v.textValue)
        return std::pair{4, v.textValue->id};
    if (v.timeValue)
        return std::pair{5, v.timeValue->id};
    if (v.phValue)
        return std::pair{6, v.phValue->id};
    return std::nullopt;
}

// The standard unordered containers do not call a member hash() by themselves, so this passes it
// on.
struct ControlValueHash {
    std::size_t operator()(const ControlValue &v) const { return v.hash(); }
};

} // namespace

// The content is not compared: a boolean with id 5 set to true equals one with id 5 set to false.
// Two values without a kind are equal as well.
bool ControlValue::operator==(const ControlValue &other) const
{
    return firstKind(*this) == firstKind(other);
}

std::size_t ControlValue::hash() const
{
    // The kind and the id, as equality compares them; the change date stays out so equal values hash alike.
    const auto kind = firstKind(*this);
    // May coincide with the hash of kind 0 and id 0; that is harmless, as equality still tells the
    // two apart.
    if (!kind)
        return std::hash<std::int64_t>()(0);
    // Where the library hashes an integer to itself, a text value (kind 4) with id 5 gives 5 * 31
    // + 4 = 159. Unsigned overflow simply wraps.
    return std::hash<std::int64_t>()(kind->second) * 31 + std::size_t(kind->first);
}

// Malformed JSON, a root that is not an object and a mistyped member end in the same empty result.
std::optional<ControlValue> ControlValue::from(const QByteArray &data)
{
    try {
        return readControlValue(readObject(JSONValue::fromJSON(data)));
    } catch (const OfflineValueMismatch &) {
    } catch (const json::DecodingError &) {
    }
    return std::nullopt;
}

// Takes the control's dictionary directly, with no text to parse, so a mismatch is the one failure
// turned into none here.
std::optional<ControlValue> ControlValue::of(const older::TaskListControlDTO &control)
{
    try {
        return readControlValue(control.JSONDictionary());
    } catch (const OfflineValueMismatch &) {
        return std::nullopt;
    }
}

// Rows with the same id hash alike, whatever their values or completion date.
std::size_t TaskRowOfflineValuesDTO::hash() const
{
    return std::hash<std::int64_t>()(id);
}

// Tells no rows from no answer: "[]" gives an empty vector, while absent data, bad JSON or another
// root gives none. One bad row discards the good ones read before it.
std::optional<std::vector<TaskRowOfflineValuesDTO>> TaskRowOfflineValuesDTO::arrayFrom(
    const std::optional<QByteArray> &data)
{
    if (!data)
        return std::nullopt;
    try {
        const JSONValue root = JSONValue::fromJSON(*data);
        if (!root.isArray())
            return std::nullopt;
        std::vector<TaskRowOfflineValuesDTO> rows;
        for (const JSONValue &row : root.toArray())
            rows.push_back(readRow(readObject(row)));
        return rows;
    } catch (const OfflineValueMismatch &) {
    } catch (const json::DecodingError &) {
    }
    return std::nullopt;
}

// Expects an array even for one row and returns its first; a bare row object gives none. The rows
// after the first must be readable too, as arrayFrom() reads the whole array.
std::optional<TaskRowOfflineValuesDTO> TaskRowOfflineValuesDTO::from(const std::optional<QByteArray> &data)
{
    auto rows = arrayFrom(data);
    if (!rows || rows->empty())
        return std::nullopt;
    return std::move(rows->front());
}

std::optional<std::vector<TaskRowOfflineValuesDTO>> TaskRowOfflineValuesDTO::arrayFromUrl(const QString &url)
{
    const QUrl parsed(url);
    // A file URL is converted to a path and text without a scheme is taken as a path already;
    // another scheme, such as https, leaves the path empty and gives none.
    const QString path = parsed.isLocalFile() ? parsed.toLocalFile() : (parsed.scheme().isEmpty() ? url : QString());
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return arrayFrom(file.readAll());
}

namespace {

std::optional<QByteArray> encodedText(const QString &json, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding);
    // encode() returns a deferred result that runs when it is converted to QByteArray. The type
    // must therefore be spelled out here, and hasError() has a meaning only after this line.
    QByteArray data = encoder.encode(json);
    // A character the encoding cannot hold, such as the euro sign in Latin-1, gives none instead
    // of altered text.
    if (encoder.hasError())
        return std::nullopt;
    return data;
}

} // namespace

std::optional<TaskRowOfflineValuesDTO> TaskRowOfflineValuesDTO::from(
    const QString &json, QStringConverter::Encoding encoding)
{
    // A failed encoding arrives as an empty optional, which arrayFrom() passes on as none.
    return from(encodedText(json, encoding));
}

std::optional<std::vector<TaskRowOfflineValuesDTO>> TaskRowOfflineValuesDTO::arrayFrom(
    const QString &json, QStringConverter::Encoding encoding)
{
    return arrayFrom(encodedText(json, encoding));
}

QString TaskRowOfflineValuesDTO::jsonString() const
{
    return QString::fromUtf8(jsonData());
}

QString TaskRowOfflineValuesDTO::jsonString(const std::vector<TaskRowOfflineValuesDTO> &rows)
{
    return QString::fromUtf8(jsonData(rows));
}

std::optional<QByteArray> valueData(const older::TaskListControlDTO &control)
{
    try {
        // Writes the control's whole dictionary, not just the kinds ControlValue knows.
        return prettyPrintedJSON(JSONValue(control.JSONDictionary()).toJSON());
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// Gives a single object, while the overload for several rows gives an array, which is the form
// arrayFrom() reads.
QByteArray TaskRowOfflineValuesDTO::jsonData() const
{
    return JSONValue(writeRow(*this)).toJSON();
}

QByteArray TaskRowOfflineValuesDTO::jsonData(const std::vector<TaskRowOfflineValuesDTO> &rows)
{
    older::JSONArray array;
    for (const auto &row : rows)
        array.emplace_back(writeRow(row));
    return JSONValue(std::move(array)).toJSON();
}

// Appends the offline row's values after this row's own and leaves the id and completion date
// alone. The argument must be a different row, since growing the vector being walked would
// invalidate the loop.
void TaskRowOfflineValuesDTO::merge(const TaskRowOfflineValuesDTO &offlineRow)
{
    // Starts empty, so repeats are detected within the offline row, not against values this row
    // already holds. Merging boolean 5 true, boolean 5 false and text 9 into a row holding text 9
    // gives text 9, boolean 5 true, text 9: the first of equal values wins.
    std::unordered_set<ControlValue, ControlValueHash> seen;
    for (const ControlValue &value : offlineRow.controlValues) {
        if (seen.insert(value).second)
            controlValues.push_back(value);
    }
}

} // namespace kv
