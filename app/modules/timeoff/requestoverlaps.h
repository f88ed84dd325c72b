#pragma once

#include "foundation/instant.h"
#include "models/requestslist.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

/**
 * Whether a new or changed request may be saved: it collides with a blocked day or with another of the
 * employee's requests. Dates compare in the server's calendar, to the minute with time ranges and by
 * day otherwise, both ends included.
 */
struct RequestOverlapRules {
    using Request = std::shared_ptr<const older::UserRequestSet>;

    std::vector<Request> requests;
    /** The states of the time-off requests among them, by the list's own objects. */
    std::map<const older::UserRequestSet *, QString> statuses;
    std::vector<older::BlockedRequestSet> blocked;
    /** Client permission 30: requests carry times of day. */
    bool useTimeRanges = false;

    [[nodiscard]] static bool isBetween(Instant date, Instant start, Instant end, bool useHours);
    [[nodiscard]] static bool areDatesOverlapping(
        Instant start, Instant end, Instant otherStart, Instant otherEnd, bool useHours);

    [[nodiscard]] std::optional<QString> statusOf(const older::UserRequestSet &request) const;
    [[nodiscard]] bool isDenied(const older::UserRequestSet &request) const;
    /** Every request whose dates overlap the request's, in list order (itself included when listed). */
    [[nodiscard]] std::vector<Request> overlappingRequests(const older::UserRequestSet &request) const;
    /**
     * The blocked days whose dates overlap the request's: with time ranges each such day, otherwise each
     * once for every shift it shares with the request.
     */
    [[nodiscard]] std::vector<older::BlockedRequestSet> overlappingBlockedDays(
        const older::UserRequestSet &request) const;
    /**
     * A blocked day refuses it unless it is a request to work or of a reason type that overrides blocked
     * days; another request that is neither denied nor itself refuses it when they overlap (with time
     * ranges) or share a shift on a shared day.
     */
    [[nodiscard]] bool requestOverlaps(const older::UserRequestSet &request) const;
};

} // namespace kv
