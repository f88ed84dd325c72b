#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace kv {

/** A rest-pay penalty by hours threshold; carried, not evaluated. Shared and fixed once built. */
struct ThresholdPenalty {
    std::int64_t thresholdHours{};
    std::int64_t payHoursWithinThreshold{};
    std::int64_t payHoursAboveThreshold{};

    static const json::Fields<ThresholdPenalty> &jsonFields();
};

using ThresholdPenaltyPtr = std::shared_ptr<const ThresholdPenalty>;

} // namespace kv
