#pragma once

#include "dto/coding/json.h"
#include "foundation/instant.h"

#include <QJsonArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv::older {

/**
 * A stretch of time the store blocks for requests, from its start to its end moment (the blocked
 * ranges asked for when requests carry times of day). Dates are milliseconds since 1970, as in the
 * other request sets; a range without a start or an end, or with a value of the wrong kind, fails to
 * decode.
 */
struct RangedBlockedRequestSet {
    std::optional<std::int64_t> requestId;
    std::optional<std::int64_t> clientId;
    std::optional<std::int64_t> blockedById;
    std::optional<Instant> createDate;
    Instant startDate;
    Instant endDate;
    std::optional<QString> reason;
    /** Set on the pieces of a range split into days: the first and the last of them. */
    bool isStartOfBlock = false;
    bool isEndOfBlock = false;

    static const json::Fields<RangedBlockedRequestSet> &jsonFields();

    /**
     * The range as one entry per store day when it is not whole days and crosses a midnight: each piece
     * ends at the next midnight or at the range's end; the first is marked the block's start and the last
     * its end. Otherwise the range itself.
     */
    [[nodiscard]] std::vector<RangedBlockedRequestSet> splitBlockedDay(const QString &timeZoneName) const;
    /** Its day and its times at the store: "Tue, Jul 14, 2026 9:00 AM - 5:00 PM". */
    [[nodiscard]] QString displayString(const QString &timeZoneName) const;

    /** The entries of the server's list that decode; an unreadable entry is logged and left out. */
    [[nodiscard]] static std::vector<RangedBlockedRequestSet> listFromJSON(const QJsonArray &entries);
};

} // namespace kv::older
