#include "dto/schedule/userjobeffectivedatesdto.h"

#include "dto/calendar/storeformatters.h"
#include "foundation/dateformatter.h"

namespace kv {

bool isJobAvailable(const std::vector<UserJobEffectiveDatesDTOPtr> &records, std::int64_t employeeId,
    std::int64_t jobId, Instant day, const QString &timeZoneName)
{
    for (const auto &r : records) {
        if (!r || r->employeeId != employeeId || r->jobId != jobId)
            continue;
        const auto first = dateClientTz(timeZoneName).date(r->startDate);
        return !first || !(day < *first);
    }
    return true;
}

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
