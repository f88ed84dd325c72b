#pragma once

#include "dto/coding/json.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace kv::older {

class JSONValue;
using JSONArray = std::vector<JSONValue>;

/** A JSON object as the older models keep it: members in document order, one value per key. */
class JSONObject {
public:
    using Member = std::pair<QString, JSONValue>;

    JSONObject() = default;
    JSONObject(std::initializer_list<Member> members);

    /** The value of the key; null when the key is missing. */
    [[nodiscard]] const JSONValue *find(const QString &key) const;
    [[nodiscard]] bool contains(const QString &key) const { return find(key) != nullptr; }
    /** Sets the key, keeping its place when it is there already. */
    void insert(const QString &key, JSONValue value);
    void remove(const QString &key);
    [[nodiscard]] QStringList keys() const;
    [[nodiscard]] qsizetype size() const;
    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] const std::vector<Member> &members() const { return m_members; }

    bool operator==(const JSONObject &other) const;

private:
    std::vector<Member> m_members;
};

/**
 * One JSON value of the older models, which read loosely typed answers and write dictionaries:
 * null, a boolean, a whole number (signed or beyond the signed range), a floating number, a text,
 * an array or an object. Read and written through the kit's coding facade only.
 */
class JSONValue {
public:
    enum class Type { null, boolean, integer, unsignedInteger, floating, string, array, object };

    JSONValue() = default;
    JSONValue(std::nullptr_t) {}
    JSONValue(bool v) : m_type(Type::boolean), m_bool(v) {}
    JSONValue(int v) : m_type(Type::integer), m_integer(v) {}
    JSONValue(std::int64_t v) : m_type(Type::integer), m_integer(v) {}
    JSONValue(std::uint64_t v) : m_type(Type::unsignedInteger), m_unsigned(v) {}
    JSONValue(double v) : m_type(Type::floating), m_double(v) {}
    JSONValue(QString v) : m_type(Type::string), m_string(std::move(v)) {}
    JSONValue(const char16_t *v) : m_type(Type::string), m_string(QString::fromUtf16(v)) {}
    JSONValue(JSONArray v);
    JSONValue(JSONObject v);

    /** Parses JSON text (a top-level fragment is allowed); throws json::DecodingError for malformed text. */
    [[nodiscard]] static JSONValue fromJSON(QByteArrayView json);
    /** Compact JSON; throws json::EncodingError for a number JSON cannot hold. */
    [[nodiscard]] QByteArray toJSON() const;

    [[nodiscard]] Type type() const { return m_type; }
    [[nodiscard]] bool isNull() const { return type() == Type::null; }
    [[nodiscard]] bool isBool() const { return type() == Type::boolean; }
    /** A number of any kind; a boolean is not one. */
    [[nodiscard]] bool isNumber() const
    {
        return type() == Type::integer || type() == Type::unsignedInteger || type() == Type::floating;
    }
    [[nodiscard]] bool isString() const { return type() == Type::string; }
    [[nodiscard]] bool isArray() const { return type() == Type::array; }
    [[nodiscard]] bool isObject() const { return type() == Type::object; }

    /** The value read as a flag the way the older code reads values: numbers by != 0, texts by their first sign. */
    [[nodiscard]] bool toBool() const;
    /** Numbers (fractions cut towards zero), booleans and texts (their leading whole number) as an integer; else 0. */
    [[nodiscard]] std::int64_t toInteger() const;
    /** A whole number at or above 0 exactly (beyond the signed range too); 0 for anything else. */
    [[nodiscard]] std::uint64_t toUnsigned() const;
    /** Numbers, booleans and texts (their leading number) as a double; else 0. */
    [[nodiscard]] double toDouble() const;
    /** The text; empty for any other kind. */
    [[nodiscard]] QString toString() const;
    /** The array; empty for any other kind. */
    [[nodiscard]] const JSONArray &toArray() const;
    /** The object; empty for any other kind. */
    [[nodiscard]] const JSONObject &toObject() const;
    [[nodiscard]] JSONArray *arrayPointer() { return m_type == Type::array ? &m_array : nullptr; }
    [[nodiscard]] JSONObject *objectPointer() { return m_type == Type::object ? &m_object : nullptr; }

    /** Member of an object; null for a missing key or when this is not an object. */
    [[nodiscard]] const JSONValue *member(const QString &key) const;

    /** Same kind and same content; whole numbers of both kinds compare by value. */
    bool operator==(const JSONValue &other) const;

private:
    // Plain members rather than a variant: GCC 12 misreads moves of such a variant as uninitialised reads.
    Type m_type = Type::null;
    bool m_bool = false;
    std::int64_t m_integer = 0;
    std::uint64_t m_unsigned = 0;
    double m_double = 0;
    QString m_string;
    JSONArray m_array;
    JSONObject m_object;
};

// Defined once JSONValue is complete: the members' pair type may not be used before (clang refuses it).
inline qsizetype JSONObject::size() const
{
    return qsizetype(m_members.size());
}
inline bool JSONObject::isEmpty() const
{
    return m_members.empty();
}

/** The integer value of a text as the older code reads it: leading blanks, a sign, digits; 0 without digits. */
[[nodiscard]] std::int64_t integerValueOfText(QStringView text);
/** The number at the start of a text (blanks, sign, digits, a fraction, an exponent); 0 without one. */
[[nodiscard]] double doubleValueOfText(QStringView text);
/**
 * The flag value of a text as the older code reads it: true when, after leading blanks, it begins
 * with Y or T in either case or with a digit from 1 to 9; false otherwise.
 */
[[nodiscard]] bool boolValueOfText(QStringView text);

} // namespace kv::older

namespace kv::json {

template <> struct Codec<kv::older::JSONValue> {
    static kv::older::JSONValue decode(const Value &v, Decoder &d);
    static void encode(const kv::older::JSONValue &v, Writer &w);
    static void describe(const kv::older::JSONValue &v, QString &out, bool nested);
};

} // namespace kv::json
