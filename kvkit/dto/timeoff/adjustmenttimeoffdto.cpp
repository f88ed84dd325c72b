#include "dto/timeoff/adjustmenttimeoffdto.h"

#include "dto/account/accountcoding.h"

namespace kv {

bool operator==(const AdjustmentTimeOffDTO &a, const AdjustmentTimeOffDTO &b)
{
    return a.clientId == b.clientId && a.empId == b.empId && a.requestSetId == b.requestSetId
        && a.timeoffTypeId == b.timeoffTypeId && a.hours == b.hours && a.endDate == b.endDate
        && a.reason.normalized(QString::NormalizationForm_C) == b.reason.normalized(QString::NormalizationForm_C)
        && a.creatorId == b.creatorId && a.adjustmentDate == b.adjustmentDate && a.startDate == b.startDate
        && a.jobId == b.jobId && a.creationDate == b.creationDate;
}

const json::Fields<AdjustmentTimeOffDTO> &AdjustmentTimeOffDTO::jsonFields()
{
    using T = AdjustmentTimeOffDTO;
    using Millis = accountcoding::WholeNumberCodec;
    static const json::Fields<T> fields("AdjustmentTimeOffDTO",
        {
            json::required("clientId", &T::clientId),
            json::required("empId", &T::empId),
            json::required("requestSetId", &T::requestSetId),
            json::required("timeoffTypeId", &T::timeoffTypeId),
            json::required("hours", &T::hours),
            json::required<Millis>("endDate", &T::endDate),
            json::required("reason", &T::reason),
            json::required("creatorId", &T::creatorId),
            json::required<Millis>("adjustmentDate", &T::adjustmentDate),
            json::required<Millis>("startDate", &T::startDate),
            json::required("jobId", &T::jobId),
            json::required<Millis>("creationDate", &T::creationDate),
        });
    return fields;
}

} // namespace kv
