/*
 * Binds the one JSON key of a trade violation to its member as optional, in a table built on first
 * use.
 */
#include "dto/approvals/approvaltradeviolationdto.h"

namespace kv {

const json::Fields<ApprovalTradeViolationDTO> &ApprovalTradeViolationDTO::jsonFields()
{
    using T = ApprovalTradeViolationDTO;
    static const json::Fields<T> fields(
        "ApprovalTradeViolationDTO", {json::optional("hoursBetweenShiftMin", &T::hoursBetweenShiftMin)});
    return fields;
}

} // namespace kv
