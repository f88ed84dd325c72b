/*
 * Converts between header enumerators and their names by scanning one shared table in either
 * direction, so both functions work from the same spelling.
 */
#include "mobilecore/network/kvhttpheaders.h"

#include <array>
#include <utility>

namespace kv {

namespace {
// A new enumerator needs a row here and a larger array size; without a row, rawValue() returns a
// null string for it.
constexpr std::array<std::pair<KVHTTPHeaders, const char *>, 5> names{{
    {KVHTTPHeaders::clientPod, "Client-Pod"},
    {KVHTTPHeaders::clientID, "Client-Id"},
    {KVHTTPHeaders::authorization, "Authorization"},
    {KVHTTPHeaders::applicationType, "Application-Type"},
    {KVHTTPHeaders::userId, "User-Id"},
}};
} // namespace

QString rawValue(KVHTTPHeaders header)
{
    for (const auto &[value, name] : names)
        if (value == header)
            return QString::fromLatin1(name);
    return {};
}

std::optional<KVHTTPHeaders> kvHTTPHeadersFromRawValue(const QString &raw)
{
    for (const auto &[value, name] : names)
        if (raw == QLatin1String(name))
            return value;
    return std::nullopt;
}

} // namespace kv
