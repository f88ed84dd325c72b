#pragma once

#include "dto/approvals/approvaltradedtoprotocol.h"
#include "dto/coding/json.h"

namespace kv {

/** One shift of a trade waiting for approval; for a swap, the other employee's shift. */
struct ApprovalSwapDTO : ApprovalTradeDTOProtocol {
    ApprovalSwapDTO() = default;

    static const json::Fields<ApprovalSwapDTO> &jsonFields();
};

} // namespace kv
