#include "dto/schedule/userjobdto.h"

namespace kv {

const json::Fields<UserJobDTO> &UserJobDTO::jsonFields()
{
    static const json::Fields<UserJobDTO> fields("UserJobDTO",
        {
            json::required("employeeId", &UserJobDTO::employeeId),
            json::required("jobId", &UserJobDTO::jobId),
            json::optional("skillLevel", &UserJobDTO::skillLevel),
            json::required("payRate", &UserJobDTO::payRate),
            json::required("primary", &UserJobDTO::primary),
        });
    return fields;
}

} // namespace kv
