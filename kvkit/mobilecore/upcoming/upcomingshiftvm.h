#pragma once

#include "foundation/instant.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kv {

/** One shift as the intents show it: owner, instants and ready texts in the store's zone. */
struct UpcomingShiftVM {
    std::int64_t shiftId = 0;
    std::int64_t ownerId = 0;
    QString ownerName;
    Instant start;
    Instant end;
    QString shiftStart; ///< start time of day, store zone
    QString shiftEnd; ///< end time of day, store zone
    std::optional<QString> scheduleName;
    std::optional<QString> jobName;
    std::optional<QString> locationName;
    std::optional<QString> timeLeft; ///< until the start; none once the shift has begun
};

} // namespace kv
