/*
 * Binds a coworker's id and full name to the JSON keys of the same names; both are required in the
 * record.
 */
#include "dto/schedule/releasepossibleemployeedto.h"

namespace kv {

const json::Fields<ReleasePossibleEmployeeDTO> &ReleasePossibleEmployeeDTO::jsonFields()
{
    static const json::Fields<ReleasePossibleEmployeeDTO> fields("ReleasePossibleEmployeeDTO",
        {
            json::required("id", &ReleasePossibleEmployeeDTO::id),
            json::required("fullName", &ReleasePossibleEmployeeDTO::fullName),
        });
    return fields;
}

} // namespace kv
