#pragma once

#include "dto/approvals/approvalpickupdto.h"
#include "dto/approvals/approvalswapdto.h"
#include "dto/approvals/approvaltradedtoprotocol.h"
#include "dto/coding/json.h"

#include <optional>
#include <vector>

namespace kv {

/** One shift trade waiting for a manager's decision: a release with its pick-ups, or a swap. */
struct ApprovalTradeDTO : ApprovalTradeDTOProtocol {
    ApprovalTradeDTO() = default;

    /** For a release: the employees who picked the shift up. */
    std::optional<std::vector<ApprovalPickupDTO>> pickups;
    /** For a swap: the other employee's shift. */
    std::optional<ApprovalSwapDTO> swapShift;

    static const json::Fields<ApprovalTradeDTO> &jsonFields();
};

} // namespace kv
