/*
 * Describes the JSON form of a time-off type in the approval list. It uses the same twelve keys as
 * PTOTypeDTO, all required, but as a separate type with its own table. Here the member is itself
 * called `description`, so no entry needs named().
 */
#include "dto/timeoff/timeofftypeinfodto.h"

namespace kv {

const json::Fields<TimeOffTypeInfoDTO> &TimeOffTypeInfoDTO::jsonFields()
{
    using T = TimeOffTypeInfoDTO;
    static const json::Fields<T> fields("TimeOffTypeInfoDTO",
        {
            json::required("id", &T::id),
            json::required("name", &T::name),
            json::required("code", &T::code),
            json::required("description", &T::description),
            json::required("allowOverrideCutOffLimits", &T::allowOverrideCutOffLimits),
            json::required("allowOverrideBlockedDays", &T::allowOverrideBlockedDays),
            json::required("companyId", &T::companyId),
            json::required("isSystem", &T::isSystem),
            json::required("deleted", &T::deleted),
            json::required("allowNegativeBalance", &T::allowNegativeBalance),
            json::required("minimumHoursValue", &T::minimumHoursValue),
            json::required("defaultHoursValue", &T::defaultHoursValue),
        });
    return fields;
}

} // namespace kv
