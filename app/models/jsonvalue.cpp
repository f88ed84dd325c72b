/*
 * Holds a JSON tree whose values can be read as another kind without failing, and moves it to and
 * from JSON text. fromJSON() and toJSON() go through json::decode and json::encode, and the Codec
 * at the end walks the tree recursively. The converting readers choose the stored member by
 * m_type; a kind they cannot convert gives false, 0 or something empty. Texts go through the three
 * ValueOfText functions, which read a leading part and ignore the rest. JSONObject is a plain list
 * of members whose insert() keeps the keys unique.
 */
#include "models/jsonvalue.h"

#include <cmath>
#include <limits>

namespace kv::older {

namespace {

const JSONArray &emptyArray()
{
    // Static because toArray() returns a reference to it, which must outlive the call.
    static const JSONArray empty;
    return empty;
}

const JSONObject &emptyObject()
{
    static const JSONObject empty;
    return empty;
}

qsizetype skipBlanks(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    return i;
}

} // namespace

JSONObject::JSONObject(std::initializer_list<Member> members)
{
    // Going through insert() keeps keys unique: for a repeated key the last value wins, at the
    // first one's place.
    for (const auto &member : members)
        insert(member.first, member.second);
}

// Searches from the front, so the cost grows with the number of members. The pointer leads into
// m_members: a later insert() or remove() may leave it dangling.
const JSONValue *JSONObject::find(const QString &key) const
{
    for (const auto &member : m_members)
        if (member.first == key)
            return &member.second;
    return nullptr;
}

void JSONObject::insert(const QString &key, JSONValue value)
{
    for (auto &member : m_members) {
        if (member.first == key) {
            member.second = std::move(value);
            return;
        }
    }
    m_members.emplace_back(key, std::move(value));
}

void JSONObject::remove(const QString &key)
{
    std::erase_if(m_members, [&](const Member &member) { return member.first == key; });
}

QStringList JSONObject::keys() const
{
    QStringList keys;
    for (const auto &member : m_members)
        keys.append(member.first);
    return keys;
}

bool JSONObject::operator==(const JSONObject &other) const
{
    // Members compare as a set: the order of keys carries no meaning in JSON.
    if (m_members.size() != other.m_members.size())
        return false;
    // One direction is enough: keys are unique and the counts match, so once each member is found
    // in the other object, that object can hold no extra ones.
    for (const auto &member : m_members) {
        const JSONValue *theirs = other.find(member.first);
        if (!theirs || !(*theirs == member.second))
            return false;
    }
    return true;
}

JSONValue JSONValue::fromJSON(QByteArrayView json)
{
    return json::decode<JSONValue>(json);
}

QByteArray JSONValue::toJSON() const
{
    return json::encode(*this);
}

JSONValue::JSONValue(JSONArray v) : m_type(Type::array), m_array(std::move(v))
{
}
JSONValue::JSONValue(JSONObject v) : m_type(Type::object), m_object(std::move(v))
{
}

bool JSONValue::toBool() const
{
    switch (m_type) {
    case Type::boolean:
        return m_bool;
    case Type::integer:
        return m_integer != 0;
    case Type::unsignedInteger:
        return m_unsigned != 0;
    case Type::floating:
        return m_double != 0;
    // Only the first character after the blanks counts, so the text "-1" is false while the number
    // -1 is true.
    case Type::string:
        return boolValueOfText(m_string);
    default:
        return false;
    }
}

std::int64_t JSONValue::toInteger() const
{
    switch (m_type) {
    case Type::boolean:
        return m_bool ? 1 : 0;
    case Type::integer:
        return m_integer;
    case Type::unsignedInteger:
        return m_unsigned > std::uint64_t(std::numeric_limits<std::int64_t>::max())
            ? std::numeric_limits<std::int64_t>::max()
            : std::int64_t(m_unsigned);
    // The bounds below are 2^63 and -2^63. The largest std::int64_t, 2^63 - 1, has no exact
    // double, so the upper test must already catch 2^63 itself.
    case Type::floating:
        // NaN would slip past both range checks, and converting it to an integer is undefined.
        if (std::isnan(m_double))
            return 0;
        // Cut towards zero, held inside the range instead of overflowing.
        if (m_double >= 9.2233720368547758e18)
            return std::numeric_limits<std::int64_t>::max();
        if (m_double <= -9.2233720368547758e18)
            return std::numeric_limits<std::int64_t>::min();
        return std::int64_t(m_double);
    case Type::string:
        return integerValueOfText(m_string);
    default:
        return 0;
    }
}

// Flags, fractions and texts are not converted here, unlike in toInteger(): the text "5" gives 0,
// and so does the floating number 5.0.
std::uint64_t JSONValue::toUnsigned() const
{
    if (m_type == Type::unsignedInteger)
        return m_unsigned;
    if (m_type == Type::integer)
        return m_integer >= 0 ? std::uint64_t(m_integer) : 0;
    return 0;
}

double JSONValue::toDouble() const
{
    switch (m_type) {
    case Type::boolean:
        return m_bool ? 1 : 0;
    case Type::integer:
        return double(m_integer);
    case Type::unsignedInteger:
        return double(m_unsigned);
    case Type::floating:
        return m_double;
    case Type::string:
        return doubleValueOfText(m_string);
    default:
        return 0;
    }
}

QString JSONValue::toString() const
{
    return m_type == Type::string ? m_string : QString();
}

const JSONArray &JSONValue::toArray() const
{
    return m_type == Type::array ? m_array : emptyArray();
}

const JSONObject &JSONValue::toObject() const
{
    return m_type == Type::object ? m_object : emptyObject();
}

const JSONValue *JSONValue::member(const QString &key) const
{
    return m_type == Type::object ? m_object.find(key) : nullptr;
}

bool JSONValue::operator==(const JSONValue &other) const
{
    const bool wholeHere = m_type == Type::integer || m_type == Type::unsignedInteger;
    const bool wholeThere = other.m_type == Type::integer || other.m_type == Type::unsignedInteger;
    // The same number can be stored as either whole kind, such as 5 from an int and 5 from a
    // std::uint64_t. The sign test is needed because -1 cast to unsigned would equal
    // 18446744073709551615.
    if (wholeHere && wholeThere && m_type != other.m_type) {
        const std::int64_t i = m_type == Type::integer ? m_integer : other.m_integer;
        const std::uint64_t u = m_type == Type::unsignedInteger ? m_unsigned : other.m_unsigned;
        return i >= 0 && std::uint64_t(i) == u;
    }
    // A whole number and a floating one do not match, so 1 and 1.0 differ.
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case Type::null:
        return true;
    case Type::boolean:
        return m_bool == other.m_bool;
    case Type::integer:
        return m_integer == other.m_integer;
    case Type::unsignedInteger:
        return m_unsigned == other.m_unsigned;
    case Type::floating:
        return m_double == other.m_double;
    case Type::string:
        return m_string == other.m_string;
    case Type::array:
        return m_array == other.m_array;
    case Type::object:
        return m_object == other.m_object;
    }
    return false;
}

// Reads " -12abc" as -12: the sign is kept aside, the digits build up a positive value, and the
// first other character ends the number.
std::int64_t integerValueOfText(QStringView text)
{
    qsizetype i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        // The limit is tested before multiplying, so nothing overflows. With 922337203685477580
        // read so far, a digit 7 still fits, as (max - 7) / 10 is that very number; for an 8 the
        // limit is one lower and the end of the range is returned. The text "-9223372036854775808"
        // gets its exact value through this branch.
        const int digit = text[i].unicode() - u'0';
        // The older code holds an overflowing number at the end of the range.
        if (value > (std::numeric_limits<std::int64_t>::max() - digit) / 10)
            return negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

double doubleValueOfText(QStringView text)
{
    const qsizetype start = skipBlanks(text);
    qsizetype end = start;
    if (end < text.size() && (text[end] == u'+' || text[end] == u'-'))
        ++end;
    while (end < text.size() && text[end].isDigit())
        ++end;
    if (end < text.size() && text[end] == u'.') {
        ++end;
        while (end < text.size() && text[end].isDigit())
            ++end;
    }
    if (end < text.size() && (text[end] == u'e' || text[end] == u'E')) {
        // The exponent is taken only when a digit follows: "2e3" gives 2000, while "2em" stops
        // before the e and gives 2.
        qsizetype exp = end + 1;
        if (exp < text.size() && (text[exp] == u'+' || text[exp] == u'-'))
            ++exp;
        if (exp < text.size() && text[exp].isDigit()) {
            end = exp;
            while (end < text.size() && text[end].isDigit())
                ++end;
        }
    }
    bool ok = false;
    const double value = text.mid(start, end - start).toDouble(&ok);
    // A lone sign or point fails to convert and gives 0. So does "1e999", too large for a double:
    // unlike integerValueOfText(), this does not hold an overflowing number at the end of the
    // range.
    return ok && std::isfinite(value) ? value : 0;
}

bool boolValueOfText(QStringView text)
{
    const qsizetype i = skipBlanks(text);
    if (i >= text.size())
        return false;
    const QChar c = text[i];
    // One character decides: "10" is true, but "01" and "+1" are false although
    // integerValueOfText() reads both as 1.
    return c == u'Y' || c == u'y' || c == u'T' || c == u't' || (c >= u'1' && c <= u'9');
}

} // namespace kv::older

namespace kv::json {

using kv::older::JSONArray;
using kv::older::JSONObject;
using kv::older::JSONValue;

JSONValue Codec<JSONValue>::decode(const Value &v, Decoder &d)
{
    switch (v.kind()) {
    case Kind::null:
        return {};
    case Kind::boolean:
        return v.boolValue();
    case Kind::signedInteger:
        return v.int64Value();
    case Kind::unsignedInteger:
        return v.uint64Value();
    case Kind::floating:
        return v.doubleValue();
    case Kind::string:
        return d.readString(v);
    case Kind::array: {
        JSONArray array;
        ArrayCursor cursor(v);
        Value element;
        int index = 0;
        while (cursor.next(element)) {
            Decoder::IndexScope scope(d, index++);
            array.push_back(decode(element, d));
        }
        return array;
    }
    case Kind::object: {
        JSONObject object;
        ObjectCursor cursor(v);
        std::string_view key;
        Value member;
        while (cursor.next(key, member)) {
            const QString name = QString::fromUtf8(key.data(), qsizetype(key.size()));
            // A repeated key keeps its first value, as the facade's records do.
            if (object.contains(name))
                continue;
            // Without the check above, insert() would replace the value and {"a":1,"a":2} would
            // give 2 instead of 1. A skipped value is not decoded into the tree at all.
            Decoder::KeyScope scope(d, key);
            object.insert(name, decode(member, d));
        }
        return object;
    }
    }
    return {};
}

// Each accessor is called only for its own kind, so it converts nothing. Unsigned numbers need
// their own case because toInteger() would cap one above the signed range.
void Codec<JSONValue>::encode(const JSONValue &v, Writer &w)
{
    switch (v.type()) {
    case JSONValue::Type::null:
        w.null();
        return;
    case JSONValue::Type::boolean:
        w.boolean(v.toBool());
        return;
    case JSONValue::Type::integer:
        w.integer(v.toInteger());
        return;
    case JSONValue::Type::unsignedInteger:
        w.unsignedInteger(v.toUnsigned());
        return;
    case JSONValue::Type::floating:
        w.number(v.toDouble());
        return;
    case JSONValue::Type::string:
        w.string(v.toString());
        return;
    case JSONValue::Type::array:
        w.beginArray();
        for (const auto &element : v.toArray())
            encode(element, w);
        w.endArray();
        return;
    case JSONValue::Type::object:
        w.beginObject();
        for (const auto &[key, member] : v.toObject().members()) {
            w.key(key.toStdString());
            encode(member, w);
        }
        w.endObject();
        return;
    }
}

// Only a null at the top reads "nil"; one inside an array or object is written by toJSON() with
// the rest.
void Codec<JSONValue>::describe(const JSONValue &v, QString &out, bool nested)
{
    if (v.isString()) {
        describeString(v.toString(), out, nested);
        return;
    }
    if (v.isNull()) {
        out += QStringLiteral("nil");
        return;
    }
    out += QString::fromUtf8(v.toJSON());
}

} // namespace kv::json
