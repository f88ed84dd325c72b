#pragma once

#include "dto/coding/json.h"
#include "dto/timeoff/adjustmenttimeoffdto.h"

#include <vector>

namespace kv {

/** The body of a paid time-off approval: adjustments to remove, add and change. */
struct AdjustmentsTimeOffContainer {
    std::vector<AdjustmentTimeOffDTO> deletedAdjustments;
    std::vector<AdjustmentTimeOffDTO> newAdjustments;
    std::vector<AdjustmentTimeOffDTO> modifiedAdjustments;

    friend bool operator==(const AdjustmentsTimeOffContainer &, const AdjustmentsTimeOffContainer &) = default;

    static const json::Fields<AdjustmentsTimeOffContainer> &jsonFields();
};

} // namespace kv
