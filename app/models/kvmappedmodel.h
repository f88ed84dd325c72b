#pragma once

#include "models/jsonvalue.h"

#include <QStringList>

#include <exception>
#include <optional>
#include <vector>

namespace kv::older {

/** The JSON did not fit the model's class: which class, and why (the decoder's path and reason). */
class MappingError : public std::exception {
public:
    MappingError(QString className, QString reason);

    [[nodiscard]] const QString &className() const { return m_className; }
    [[nodiscard]] const QString &reason() const { return m_reason; }
    [[nodiscard]] const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_className;
    QString m_reason;
    QByteArray m_what;
};

/**
 * The mapping base of the key-mapped older models. A key-mapped model is a record with a field table
 * (`jsonFields()`): the table is the class's map from property to JSON key, and a subclass's table
 * starts with its base's fields. Reading goes through the kit's coding facade; the JSON map of a model
 * holds every mapped key, absent values as JSON null.
 */
class KVMappedModel {
public:
    KVMappedModel() = delete;

    /** One model from a JSON object; throws MappingError when the value is no object or does not fit. */
    template <class T> [[nodiscard]] static T modelOfClass(const JSONValue &dictionary)
    {
        if (!dictionary.isObject())
            throw MappingError(typeName<T>(), QStringLiteral("expected a dictionary"));
        return decodeAs<T>(dictionary.toJSON());
    }

    /** One model from JSON text; throws MappingError. */
    template <class T> [[nodiscard]] static T modelOfClass(QByteArrayView json)
    {
        return modelOfClass<T>(parse(json, typeName<T>()));
    }

    /** Models from a JSON array of objects; throws MappingError when the value is no array or one element does not fit. */
    template <class T> [[nodiscard]] static std::vector<T> modelsOfClass(const JSONValue &array)
    {
        if (!array.isArray())
            throw MappingError(typeName<T>(), QStringLiteral("expected an array of dictionaries"));
        std::vector<T> models;
        models.reserve(array.toArray().size());
        for (const JSONValue &element : array.toArray())
            models.push_back(modelOfClass<T>(element));
        return models;
    }

    template <class T> [[nodiscard]] static std::vector<T> modelsOfClass(QByteArrayView json)
    {
        return modelsOfClass<T>(parse(json, typeName<T>()));
    }

    /** The model's JSON map: every mapped key in table order, absent values as JSON null. */
    template <class T> [[nodiscard]] static JSONObject JSONDictionaryFromModel(const T &model)
    {
        const JSONValue written = JSONValue::fromJSON(json::encode(model));
        QStringList keys;
        for (const auto &field : T::jsonFields().fields())
            if (field->presence != json::Presence::local)
                keys.append(QString::fromUtf8(field->key.data(), qsizetype(field->key.size())));
        return withEveryKey(written.toObject(), keys);
    }

    /**
     * The request body of a map: with a key list, a copy without those keys and without every key
     * whose value is JSON null; without a list, the map unchanged.
     */
    [[nodiscard]] static JSONObject createJSONBodyFromDictionary(
        const JSONObject &dictionary, const std::optional<QStringList> &omitJSONKeys);

    /**
     * The same for an array: every object of it loses the listed keys and its null values, and so do
     * the objects of arrays nested in those objects (nested objects are left as they are).
     */
    [[nodiscard]] static JSONArray createJSONBodyFromObjects(const JSONArray &objects, const QStringList &omitJSONKeys);

private:
    template <class T> static QString typeName()
    {
        const std::string_view name = T::jsonFields().typeName();
        return QString::fromUtf8(name.data(), qsizetype(name.size()));
    }
    template <class T> static T decodeAs(const QByteArray &json)
    {
        try {
            return json::decode<T>(json);
        } catch (const json::DecodingError &e) {
            throw MappingError(typeName<T>(), QString::fromUtf8(e.what()));
        }
    }
    static JSONValue parse(QByteArrayView json, const QString &className);
    static JSONObject withEveryKey(const JSONObject &written, const QStringList &keys);
};

} // namespace kv::older
