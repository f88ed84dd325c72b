#pragma once

#include "dto/schedule/shiftdto.h"
#include "foundation/instant.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace kv {

/**
 * Where a shift the user is about to take overlaps one of the user's own shifts of that day. No
 * tolerance applies, but shifts that only touch do not overlap: 9-13 and 13-17 can both be worked.
 */
class ShiftOverlaps {
public:
    using Interval = std::pair<Instant, Instant>;

    /**
     * The first of `dayShifts`, in the server's order, that meets `shift`, leaving out those whose
     * id is in `excluded`; shifts whose times cannot be worked out, or end before they start, are
     * skipped.
     */
    [[nodiscard]] static std::optional<Interval> firstOverlap(const ShiftDTO &shift,
        const std::vector<ShiftDTOPtr> &dayShifts, const std::vector<ShiftDTOPtr> &excluded, const QString &timeZone);

    /** "This shift overlaps from 2:00 PM to 3:30 PM", in the store's zone. */
    [[nodiscard]] static QString bannerTitle(const Interval &interval, const QString &timeZone);
};

} // namespace kv
