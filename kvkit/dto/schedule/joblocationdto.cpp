/*
 * Compares job locations and binds them to their JSON keys, where id fills locationID and
 * errorString alone is optional.
 */
#include "dto/schedule/joblocationdto.h"

namespace kv {

bool JobLocationDTO::isEqual(const JobLocationDTO *other) const
{
    // A null `other` ends the chain before a member is read; operator== passes an address, so it
    // does not take that path.
    return other && locationID == other->locationID && visible == other->visible && name == other->name
        && type == other->type;
}

const json::Fields<JobLocationDTO> &JobLocationDTO::jsonFields()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // reference.
    static const json::Fields<JobLocationDTO> fields("JobLocationDTO",
        {
            json::required("id", &JobLocationDTO::locationID).named("locationID"),
            json::required("name", &JobLocationDTO::name),
            json::required("type", &JobLocationDTO::type),
            json::required("disabled", &JobLocationDTO::disabled),
            json::required("updateable", &JobLocationDTO::updateable),
            json::required("visible", &JobLocationDTO::visible),
            json::required("errorCode", &JobLocationDTO::errorCode),
            json::required("success", &JobLocationDTO::success),
            json::optional("errorString", &JobLocationDTO::errorString),
        });
    return fields;
}

} // namespace kv
