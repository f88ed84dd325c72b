/*
 * Gives the swap shift exactly the shared shift fields, under its own type name and with no
 * additions.
 */
#include "dto/approvals/approvalswapdto.h"

#include "dto/approvals/approvalshiftfields_p.h"

namespace kv {

const json::Fields<ApprovalSwapDTO> &ApprovalSwapDTO::jsonFields()
{
    static const json::Fields<ApprovalSwapDTO> fields
        = approvals_p::approvalShiftFields<ApprovalSwapDTO>("ApprovalSwapDTO");
    return fields;
}

} // namespace kv
