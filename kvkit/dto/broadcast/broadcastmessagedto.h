#pragma once

#include "dto/coding/json.h"
#include "foundation/instant.h"

#include <QString>

#include <cstdint>
#include <span>

namespace kv {

/** One message posted to everyone in a store; identified in lists by `id`. */
struct BroadcastMessageDTO {
    enum class TypeDTO : std::int64_t {
        info = 0,
        warning = 1,
    };

    std::int64_t id = 0;
    QString message;
    QString title;
    TypeDTO type = TypeDTO::info;
    std::int64_t clientId = 0;
    /** Creation moment in ISO-8601 form, as sent. */
    QString createdDateStr;
    /** Employee id of the poster. */
    std::int64_t posterId = 0;
    /** Expiry as the server wrote it. */
    QString expirationDate;
    std::int64_t activeId = 0;

    /** The moment `createdDateStr` denotes; the current moment when it does not parse. */
    [[nodiscard]] Instant createdDate() const;

    static const json::Fields<BroadcastMessageDTO> &jsonFields();
};

std::span<const BroadcastMessageDTO::TypeDTO> jsonEnumValues(BroadcastMessageDTO::TypeDTO);

} // namespace kv
