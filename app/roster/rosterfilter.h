#pragma once

#include "roster/rostershiftviewmodel.h"

#include <optional>
#include <vector>

namespace kv {

struct ShiftsFilterDTO;

/**
 * The rows that pass the manager's stored filter, in their order: by day part, then schedules,
 * jobs and wellness states where chosen (the wellness filter drops rows without an employee). No
 * filter, or a default one, passes every row.
 */
[[nodiscard]] std::vector<RosterShiftViewModel> filtered(
    std::vector<RosterShiftViewModel> rows, const std::optional<ShiftsFilterDTO> &filter);

} // namespace kv
