/*
 * Maps a consenting employee to and from JSON as an object with one required id.
 */
#include "dto/preconsent/preconsentrecorddto.h"

namespace kv {

const json::Fields<PreConsentRecordDTO> &PreConsentRecordDTO::jsonFields()
{
    static const json::Fields<PreConsentRecordDTO> fields("PreConsentRecordDTO",
        {
            json::required("employeeId", &PreConsentRecordDTO::employeeId),
        });
    return fields;
}

} // namespace kv
