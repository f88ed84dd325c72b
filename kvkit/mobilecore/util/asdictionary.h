#pragma once

#include "dto/coding/json.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <exception>

namespace kv {

/** The top level of an encoded value was not a JSON object (domain "Invalid JSON", code 0). */
class InvalidJsonError : public std::exception {
public:
    static constexpr auto domain = u"Invalid JSON";
    [[nodiscard]] int code() const { return 0; }
    [[nodiscard]] const char *what() const noexcept override { return "Invalid JSON"; }
};

namespace detail {
/** Parses JSON text whose top level must be an object; throws json::DecodingError or InvalidJsonError. */
QVariantMap jsonObjectAsDictionary(const QByteArray &json);
} // namespace detail

/**
 * A JSON-encodable value as a dictionary of its encoded keys (numbers, texts, booleans, null as an
 * invalid QVariant, lists and nested dictionaries). Throws json::EncodingError, json::DecodingError,
 * or InvalidJsonError when the value does not encode as an object.
 */
template <class T> [[nodiscard]] QVariantMap asDictionary(const T &value)
{
    return detail::jsonObjectAsDictionary(json::encode(value));
}

} // namespace kv
