/*
 * Maps a broadcast message to JSON and turns its creation text into a moment on demand. The text
 * is stored as sent and parsed again at each createdDate() call, so nothing is cached in the
 * message.
 */
#include "dto/broadcast/broadcastmessagedto.h"

#include "dto/calendar/storeformatters.h"
#include "foundation/deviceenvironment.h"

#include <array>

namespace kv {

std::span<const BroadcastMessageDTO::TypeDTO> jsonEnumValues(BroadcastMessageDTO::TypeDTO)
{
    static constexpr std::array values{BroadcastMessageDTO::TypeDTO::info, BroadcastMessageDTO::TypeDTO::warning};
    return values;
}

Instant BroadcastMessageDTO::createdDate() const
{
    if (const auto date = iso8601DateTime().date(createdDateStr))
        return *date;
    // The clock is read on each call, so two calls on the same unreadable text can give different
    // moments.
    return DeviceEnvironment::current()->now();
}

const json::Fields<BroadcastMessageDTO> &BroadcastMessageDTO::jsonFields()
{
    using T = BroadcastMessageDTO;
    // Where the key differs from the member, named() carries the member's own name.
    static const json::Fields<T> fields("BroadcastMessageDTO",
        {
            json::required("id", &T::id),
            json::required("msgContent", &T::message).named("message"),
            json::required("msgName", &T::title).named("title"),
            json::required("msgType", &T::type).named("type"),
            json::required("clientId", &T::clientId),
            json::required("createdDate", &T::createdDateStr).named("createdDateStr"),
            json::required("posterId", &T::posterId),
            json::required("expirationDate", &T::expirationDate),
            json::required("msgActiveId", &T::activeId).named("activeId"),
        });
    return fields;
}

} // namespace kv
