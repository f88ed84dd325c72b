#pragma once

#include "dto/coding/json.h"
#include "dto/schedule/fixedpenalty.h"
#include "dto/schedule/thresholdpenalty.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace kv {

/** How the extra pay of the rest rule is computed; carried. Shared and fixed once built. */
struct HoursRule {
    FixedPenaltyPtr fixedPenalty{}; ///< null when absent
    ThresholdPenaltyPtr thresholdPenalty{}; ///< null when absent

    static const json::Fields<HoursRule> &jsonFields();
};

using HoursRulePtr = std::shared_ptr<const HoursRule>;

} // namespace kv
