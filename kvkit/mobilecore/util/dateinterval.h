#pragma once

#include "foundation/instant.h"

namespace kv {

/** A span of time from `start` to `end`. */
struct DateInterval {
    Instant start;
    Instant end;

    /**
     * True when `with` starts before this span and ends inside or after its start, lies within it, or
     * starts inside it and ends after it. Spans that only touch do not overlap; an empty span at or
     * inside the bounds does.
     */
    [[nodiscard]] constexpr bool overlaps(const DateInterval &with) const
    {
        return (with.start < start && with.end > start) || (with.start >= start && with.end <= end)
            || (with.start < end && with.end > end);
    }

    constexpr bool operator==(const DateInterval &) const = default;
};

} // namespace kv
