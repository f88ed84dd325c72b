/*
 * Parses JSON text, reporting malformed input as a MappingError that names the class, and shapes
 * dictionaries and arrays for writing, by adding missing keys as null or by leaving out nulls and
 * listed keys.
 */
#include "models/kvmappedmodel.h"

namespace kv::older {

// The arguments have been moved from by the time the message is built, so it uses the members.
// They must stay declared before m_what, as members are initialised in declaration order.
MappingError::MappingError(QString className, QString reason)
    : m_className(std::move(className))
    , m_reason(std::move(reason))
    , m_what((QStringLiteral("Could not map the JSON to ") + m_className + QStringLiteral(": ") + m_reason).toUtf8())
{
}

JSONValue KVMappedModel::parse(QByteArrayView json, const QString &className)
{
    try {
        return JSONValue::fromJSON(json);
    } catch (const json::DecodingError &e) {
        throw MappingError(className, QString::fromUtf8(e.what()));
    }
}

JSONObject KVMappedModel::withEveryKey(const JSONObject &written, const QStringList &keys)
{
    JSONObject dictionary;
    // The list decides both content and order: a written key that is not in it is dropped.
    for (const QString &key : keys) {
        const JSONValue *value = written.find(key);
        dictionary.insert(key, value ? *value : JSONValue());
    }
    return dictionary;
}

JSONObject KVMappedModel::createJSONBodyFromDictionary(
    const JSONObject &dictionary, const std::optional<QStringList> &omitJSONKeys)
{
    // No list means an unchanged copy, nulls included; a list, even an empty one, also removes the
    // nulls.
    if (!omitJSONKeys)
        return dictionary;
    JSONObject body;
    for (const auto &[key, value] : dictionary.members())
        if (!value.isNull() && !omitJSONKeys->contains(key))
            body.insert(key, value);
    return body;
}

// Follows arrays inside objects recursively: with an empty omit list,
// [{"a":null,"b":[{"a":null}]}] becomes [{"b":[{}]}]. An object held directly as a member's value,
// or an array directly inside an array, is copied as it is, nulls included.
JSONArray KVMappedModel::createJSONBodyFromObjects(const JSONArray &objects, const QStringList &omitJSONKeys)
{
    JSONArray body;
    body.reserve(objects.size());
    for (const JSONValue &element : objects) {
        if (!element.isObject()) {
            body.push_back(element);
            continue;
        }
        JSONObject cleaned = createJSONBodyFromDictionary(element.toObject(), omitJSONKeys);
        JSONObject withArrays;
        for (const auto &[key, value] : cleaned.members())
            withArrays.insert(
                key, value.isArray() ? JSONValue(createJSONBodyFromObjects(value.toArray(), omitJSONKeys)) : value);
        body.push_back(std::move(withArrays));
    }
    return body;
}

} // namespace kv::older
