/*
 * Binds the release reason and the target employee to their JSON keys; the target may be absent,
 * the reason is required.
 */
#include "dto/schedule/partialreleasedto.h"

namespace kv {

const json::Fields<PartialReleaseDTO> &PartialReleaseDTO::jsonFields()
{
    static const json::Fields<PartialReleaseDTO> fields("PartialReleaseDTO",
        {
            json::required("reason", &PartialReleaseDTO::reason),
            json::optional("targetEmployeeId", &PartialReleaseDTO::targetEmployeeId),
        });
    return fields;
}

} // namespace kv
