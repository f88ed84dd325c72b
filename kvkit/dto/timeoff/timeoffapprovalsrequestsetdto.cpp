/*
 * Maps a time-off request to JSON and answers whether it still awaits a decision. The status is
 * kept as text, not as an enum, so the check depends on the exact spelling.
 */
#include "dto/timeoff/timeoffapprovalsrequestsetdto.h"

namespace kv {

bool TimeOffApprovalsRequestSetDTO::isPendingApproval() const
{
    // An absent status compares unequal to the literal, so it yields false without a separate
    // test. The comparison is case-sensitive: "pendingapproval" does not count as pending.
    return currentStatus == u"PendingApproval";
}

const json::Fields<TimeOffApprovalsRequestSetDTO> &TimeOffApprovalsRequestSetDTO::jsonFields()
{
    using T = TimeOffApprovalsRequestSetDTO;
    static const json::Fields<T> fields("TimeOffApprovalsRequestSetDTO",
        {
            json::required("id", &T::id),
            json::required("employeeId", &T::employeeId),
            json::optional("timeoffTypeId", &T::timeoffTypeId),
            json::required("startDate", &T::startDate),
            json::required("endDate", &T::endDate),
            json::required("startDateString", &T::startDateString),
            json::required("endDateString", &T::endDateString),
            json::optional("reason", &T::reason),
            json::required("requestType", &T::requestType),
            json::optional("currentStatus", &T::currentStatus),
            json::required("timeStamp", &T::timeStamp),
            json::optional("clientShifts", &T::clientShifts),
        });
    return fields;
}

} // namespace kv
