/*
 * Lists the JSON fields of one availability entry, all of them required.
 */
#include "dto/approvals/approvalavailabilityentrydto.h"

namespace kv {

const json::Fields<ApprovalAvailabilityEntryDTO> &ApprovalAvailabilityEntryDTO::jsonFields()
{
    using T = ApprovalAvailabilityEntryDTO;
    // limitedTime and before are required even when limited is false, although they carry meaning
    // only when it is true.
    static const json::Fields<T> fields("ApprovalAvailabilityEntryDTO",
        {
            json::required("requestId", &T::requestId),
            json::required("shiftId", &T::shiftId),
            json::required("dayOfWeek", &T::dayOfWeek),
            json::required("limitedTime", &T::limitedTime),
            json::required("limited", &T::limited),
            json::required("before", &T::before),
        });
    return fields;
}

} // namespace kv
