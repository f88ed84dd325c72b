/*
 * Parses JSON text and rebuilds it recursively as Qt variants, so the result nests the way the
 * text does. The entry function checks that the root is an object before converting, which is why
 * its closing toMap() has a map to return.
 */
#include "mobilecore/util/asdictionary.h"

#include <QVariantList>

namespace kv::detail {

namespace {

QVariant toVariant(const json::Value &v)
{
    switch (v.kind()) {
    case json::Kind::null:
        return {};
    case json::Kind::boolean:
        return v.boolValue();
    case json::Kind::signedInteger:
        return qint64(v.int64Value());
    // Kept apart from the signed case so that a value above the qint64 range, such as
    // 18446744073709551615, is not forced through a signed type.
    case json::Kind::unsignedInteger:
        return quint64(v.uint64Value());
    case json::Kind::floating:
        return v.doubleValue();
    case json::Kind::string: {
        const std::string_view s = v.stringView();
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    }
    case json::Kind::array: {
        QVariantList list;
        json::ArrayCursor cursor(v);
        json::Value element;
        while (cursor.next(element))
            list.append(toVariant(element));
        return list;
    }
    case json::Kind::object: {
        // QVariantMap sorts by key, so the order of the members in the text is lost.
        QVariantMap map;
        json::ObjectCursor cursor(v);
        std::string_view key;
        json::Value member;
        while (cursor.next(key, member))
            map.insert(QString::fromUtf8(key.data(), qsizetype(key.size())), toVariant(member));
        return map;
    }
    }
    return {};
}

} // namespace

QVariantMap jsonObjectAsDictionary(const QByteArray &json)
{
    const json::Document document(json);
    if (document.root().kind() != json::Kind::object)
        throw InvalidJsonError();
    return toVariant(document.root()).toMap();
}

} // namespace kv::detail
