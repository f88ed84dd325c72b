/*
 * Lists the JSON fields of an availability request, whose current and pending entries have their
 * own table in ApprovalAvailabilityEntryDTO.
 */
#include "dto/approvals/approvalavailabilitydto.h"

namespace kv {

const json::Fields<ApprovalAvailabilityDTO> &ApprovalAvailabilityDTO::jsonFields()
{
    using T = ApprovalAvailabilityDTO;
    // An absent current or pending list stays distinct from an empty one, since both members are
    // optional vectors.
    static const json::Fields<T> fields("ApprovalAvailabilityDTO",
        {
            json::required("requestId", &T::requestId),
            json::required("employeeId", &T::employeeId),
            json::required("creationDate", &T::creationDate),
            json::optional("reason", &T::reason),
            json::optional("current", &T::current),
            json::optional("pending", &T::pending),
        });
    return fields;
}

} // namespace kv
