/*
 * Gives the models their entry point and a set of static readers that tolerate odd values.
 * initWithDictionary() hands an object to the model's processJSONDictionary() override, which can
 * pass the result of find(), null for a missing key, straight to a reader. A reader checks the
 * kind first, then returns the value, nothing, or the caller's default.
 */
#include "models/kvdto.h"

namespace kv::older {

KVDTO::~KVDTO() = default;

void KVDTO::initWithDictionary(const JSONValue &dictionary)
{
    // A value of another kind leaves the fields as they were, so a model that is already filled
    // keeps its old contents.
    if (dictionary.isObject())
        processJSONDictionary(dictionary.toObject());
}

void KVDTO::processJSONDictionary(const JSONObject &)
{
}

std::optional<QString> KVDTO::processString(const JSONValue *value)
{
    if (value && value->isString())
        return value->toString();
    return std::nullopt;
}

std::optional<JSONValue> KVDTO::processNumber(const JSONValue *value)
{
    if (value && (value->isNumber() || value->isBool()))
        return *value;
    return std::nullopt;
}

std::optional<JSONArray> KVDTO::processArray(const JSONValue *value)
{
    if (value && value->isArray())
        return value->toArray();
    return std::nullopt;
}

std::optional<JSONObject> KVDTO::processDictionary(const JSONValue *value)
{
    if (value && value->isObject())
        return value->toObject();
    return std::nullopt;
}

bool KVDTO::processBool(const JSONValue *value, bool def)
{
    // The default does not cover texts without a meaning: "abc" gives false even when `def` is
    // true.
    if (!value || !(value->isBool() || value->isNumber() || value->isString()))
        return def;
    return value->toBool();
}

std::int64_t KVDTO::processInteger(const JSONValue *value, std::int64_t def)
{
    if (!value || !(value->isBool() || value->isNumber() || value->isString()))
        return def;
    return value->toInteger();
}

std::uint64_t KVDTO::processUnsignedInteger(const JSONValue *value, std::uint64_t def)
{
    if (!value || !(value->isBool() || value->isNumber() || value->isString()))
        return def;
    // toInteger() would cap a value above the signed range, so this kind is returned directly.
    if (value->type() == JSONValue::Type::unsignedInteger)
        return value->toUnsigned();
    // A negative number would turn into a huge one: it counts as no value.
    const std::int64_t signedValue = value->toInteger();
    return signedValue < 0 ? def : std::uint64_t(signedValue);
}

std::optional<Instant> KVDTO::processDate(const JSONValue *value)
{
    // A flag gives no date. A text without a leading number does not count as missing: it is read
    // as 0 milliseconds.
    if (!value || !(value->isNumber() || value->isString()))
        return std::nullopt;
    return Instant::fromMilliseconds(value->toDouble());
}

} // namespace kv::older
