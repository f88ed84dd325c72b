/*
 * Maps the approval list's five arrays to JSON, all optional: a list without a value stays
 * distinct from an empty one, so readers must test each before use.
 */
#include "dto/timeoff/timeoffapprovalsdto.h"

namespace kv {

const json::Fields<TimeOffApprovalsDTO> &TimeOffApprovalsDTO::jsonFields()
{
    using T = TimeOffApprovalsDTO;
    static const json::Fields<T> fields("TimeOffApprovalsDTO",
        {
            json::optional("requestSets", &T::requestSets),
            json::optional("employees", &T::employees),
            json::optional("shifts", &T::shifts),
            json::optional("timeOffTypeInfo", &T::timeOffTypeInfo),
            json::optional("jobs", &T::jobs),
        });
    return fields;
}

} // namespace kv
