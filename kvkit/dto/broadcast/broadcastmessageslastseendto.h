#pragma once

#include "dto/coding/json.h"
#include "foundation/instant.h"

#include <QString>

#include <optional>

namespace kv {

/** The moment up to which the user has seen the store's broadcast messages. */
struct BroadcastMessagesLastSeenDTO {
    /** ISO-8601 form, as sent. */
    QString lastSeenDateStr;

    /** The moment `lastSeenDateStr` denotes; none when it does not parse. */
    [[nodiscard]] std::optional<Instant> lastSeenDate() const;

    static const json::Fields<BroadcastMessagesLastSeenDTO> &jsonFields();
};

} // namespace kv
