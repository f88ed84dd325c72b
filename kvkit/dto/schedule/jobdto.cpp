/*
 * Compares jobs and binds them to their JSON keys. Three keys differ from their members: id,
 * defaultScheduleId and locationList fill jobID, defaultScheduleID and locationListDTO, and
 * named() carries the member's name.
 */
#include "dto/schedule/jobdto.h"

namespace kv {

bool JobDTO::isEqual(const JobDTO *other) const
{
    // The null test must stay first: && stops there, before `other` is dereferenced. The id and
    // the flag are compared before the name text.
    return other && jobID == other->jobID && visible == other->visible && name == other->name && type == other->type;
}

const json::Fields<JobDTO> &JobDTO::jsonFields()
{
    static const json::Fields<JobDTO> fields("JobDTO",
        {
            json::required("id", &JobDTO::jobID).named("jobID"),
            json::required("name", &JobDTO::name),
            json::required("type", &JobDTO::type),
            json::required("disabled", &JobDTO::disabled),
            json::required("updateable", &JobDTO::updateable),
            json::required("visible", &JobDTO::visible),
            json::required("errorCode", &JobDTO::errorCode),
            json::required("success", &JobDTO::success),
            json::required("defaultScheduleId", &JobDTO::defaultScheduleID).named("defaultScheduleID"),
            json::required("externalRef", &JobDTO::externalRef),
            json::required("payRate", &JobDTO::payRate),
            json::required("locationList", &JobDTO::locationListDTO).named("locationListDTO"),
            json::optional("errorString", &JobDTO::errorString),
        });
    return fields;
}

} // namespace kv
