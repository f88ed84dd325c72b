/*
 * Holds the last-seen moment as text and parses it on request. Unlike the creation date of a
 * message, an unreadable text gives none, not the current time.
 */
#include "dto/broadcast/broadcastmessageslastseendto.h"

#include "dto/calendar/storeformatters.h"

namespace kv {

std::optional<Instant> BroadcastMessagesLastSeenDTO::lastSeenDate() const
{
    return iso8601DateTime().date(lastSeenDateStr);
}

const json::Fields<BroadcastMessagesLastSeenDTO> &BroadcastMessagesLastSeenDTO::jsonFields()
{
    using T = BroadcastMessagesLastSeenDTO;
    static const json::Fields<T> fields("BroadcastMessagesLastSeenDTO",
        {json::required("last_broadcast_date", &T::lastSeenDateStr).named("lastSeenDateStr")});
    return fields;
}

} // namespace kv
