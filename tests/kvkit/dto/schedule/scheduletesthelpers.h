#pragma once

// Small helpers for the schedule record tests: fixtures read from the source tree, one-key
// mutations of a fixture, and the decoding error a text raises.

#include "dto/coding/json.h"
#include "foundation/deviceenvironment.h"
#include "foundation/instant.h"
#include "support/testenv.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <optional>

namespace kv::test {

inline QJsonObject fixtureObject(const QString &name)
{
    const QByteArray bytes
        = readSourceFile(QStringLiteral("tests/kvkit/dto/schedule/fixtures/") + name + QStringLiteral(".json"));
    return QJsonDocument::fromJson(bytes).object();
}

inline QByteArray bytesOf(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

inline QByteArray bytesOf(const QJsonArray &a)
{
    return QJsonDocument(a).toJson(QJsonDocument::Compact);
}

/** `o` with `key` set to `value`; an undefined value removes the key. */
inline QJsonObject with(QJsonObject o, const QString &key, const QJsonValue &value)
{
    if (value.isUndefined())
        o.remove(key);
    else
        o.insert(key, value);
    return o;
}

inline const QJsonValue missing{QJsonValue::Undefined};

/** The error decoding `bytes` as T raises, or nothing when it decodes. */
template <class T> std::optional<json::DecodingError> decodeError(const QByteArray &bytes)
{
    try {
        (void)json::decode<T>(bytes);
        return std::nullopt;
    } catch (const json::DecodingError &e) {
        return e;
    }
}

/** The keys of an encoded JSON object. */
inline QStringList encodedKeys(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object().keys();
}

inline Instant instantAt(const char *isoUtc)
{
    return Instant::fromSecondsSince1970(
        double(QDateTime::fromString(QLatin1String(isoUtc), Qt::ISODate).toSecsSinceEpoch()));
}

inline QString isoUtc(Instant at)
{
    return QDateTime::fromSecsSinceEpoch(qint64(at.secondsSince1970), Qt::UTC).toString(Qt::ISODate);
}

/** A device environment in `zone` whose clock reads `now`. */
inline DeviceEnvironment deviceAt(const char *zone, Instant now)
{
    DeviceEnvironment env = DeviceEnvironment::system();
    env.timeZoneId = QLatin1String(zone);
    env.clock = fixedClock(now);
    return env;
}

} // namespace kv::test
