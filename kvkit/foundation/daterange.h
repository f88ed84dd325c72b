#pragma once

#include "foundation/instant.h"

namespace kv {

/** Strictly before the current moment. */
[[nodiscard]] bool isInPast(Instant date);
/** The date plus minutes in the device calendar. */
[[nodiscard]] Instant dateByAddingMinutes(Instant date, int minutes);
/** start < otherEnd and otherStart < end: ranges that only touch do not overlap. */
[[nodiscard]] bool areDatesOverlaps(
    Instant startDate, Instant endDate, Instant oveplapStartDate, Instant overlapEndDate);
/** start <= otherEnd and otherStart <= end: ranges that touch overlap. */
[[nodiscard]] bool areDatesStrongOverlaps(
    Instant startDate, Instant endDate, Instant oveplapStartDate, Instant overlapEndDate);

} // namespace kv
