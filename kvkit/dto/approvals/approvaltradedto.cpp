/*
 * Extends the shared shift fields with the two that only a trade has, pickups and swapShift, which
 * come last in the table.
 */
#include "dto/approvals/approvaltradedto.h"

#include "dto/approvals/approvalshiftfields_p.h"

namespace kv {

const json::Fields<ApprovalTradeDTO> &ApprovalTradeDTO::jsonFields()
{
    using T = ApprovalTradeDTO;
    static const json::Fields<T> fields = approvals_p::approvalShiftFields<T>(
        "ApprovalTradeDTO", json::optional("pickups", &T::pickups), json::optional("swapShift", &T::swapShift));
    return fields;
}

} // namespace kv
