#include "dto/schedule/userjobeffectivedatesdto.h"

namespace kv {

const json::Fields<UserJobEffectiveDatesDTO> &UserJobEffectiveDatesDTO::jsonFields()
{
    static const json::Fields<UserJobEffectiveDatesDTO> fields("UserJobEffectiveDatesDTO",
        {
            json::required("id", &UserJobEffectiveDatesDTO::id),
            json::required("clientId", &UserJobEffectiveDatesDTO::clientId),
            json::required("employeeId", &UserJobEffectiveDatesDTO::employeeId),
            json::required("jobId", &UserJobEffectiveDatesDTO::jobId),
            json::required("userJobId", &UserJobEffectiveDatesDTO::userJobId),
            json::required("startDate", &UserJobEffectiveDatesDTO::startDate),
            json::required("endDate", &UserJobEffectiveDatesDTO::endDate),
            json::required("regRate", &UserJobEffectiveDatesDTO::regRate),
            json::required("isPrimaryTruthy", &UserJobEffectiveDatesDTO::isPrimaryTruthy),
        });
    return fields;
}

} // namespace kv
